"""Draws the game's UI pictures: white icons on a clear ground, tinted by the images that show
them. Each is drawn from distance functions with 4x4 samples per pixel, so edges are smooth, and
written as an RGBA PNG. The output is committed; running this again changes no byte.
Run from the repository root: python3 tools/sprites/make_sprites.py [OUTPUT_FOLDER]"""

import math
import pathlib
import struct
import sys
import zlib

SIZE = 128
SAMPLES = 4
OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "sprites"


def box(x, y, cx, cy, hw, hh):
    dx, dy = abs(x - cx) - hw, abs(y - cy) - hh
    return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0)


def rounded_box(x, y, cx, cy, hw, hh, r):
    return box(x, y, cx, cy, hw - r, hh - r) - r


def segment(x, y, ax, ay, bx, by, half_width):
    px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - vx * t, py - vy * t) - half_width


def arc(x, y, cx, cy, radius, half_width, half_angle):
    """A ring piece opening to the right (+x), half_angle either side."""
    angle = math.atan2(y - cy, x - cx)
    if abs(angle) > half_angle:
        ends = [(cx + radius * math.cos(a), cy + radius * math.sin(a))
                for a in (half_angle, -half_angle)]
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - half_width
    return abs(math.hypot(x - cx, y - cy) - radius) - half_width


def speaker(x, y):
    body = box(x, y, 34, 64, 12, 14)
    # The cone: a trapezoid widening to the right, cut by three half planes.
    cone = max(abs(y - 64) - 14 - (x - 46) * 0.9, x - 66, 46 - x)
    return min(body, cone)


def sound_on(x, y):
    return min(speaker(x, y), arc(x, y, 62, 64, 20, 4, 0.9), arc(x, y, 62, 64, 36, 4, 0.9))


def sound_off(x, y):
    cross = min(segment(x, y, 78, 46, 110, 82, 5), segment(x, y, 78, 82, 110, 46, 5))
    return min(speaker(x, y), cross)


def phone(x, y):
    outline = abs(rounded_box(x, y, 64, 64, 20, 34, 6)) - 4
    button = math.hypot(x - 64, y - 88) - 4
    return min(outline, button)


def vibration_on(x, y):
    marks = min(segment(x, y, 30, 48, 30, 80, 3.5), segment(x, y, 18, 54, 18, 74, 3.5),
                segment(x, y, 98, 48, 98, 80, 3.5), segment(x, y, 110, 54, 110, 74, 3.5))
    return min(phone(x, y), marks)


def vibration_off(x, y):
    return min(phone(x, y), segment(x, y, 26, 104, 102, 24, 5))


def convex(x, y, corners):
    """Inside a convex polygon (negative) by its edges' half planes, oriented by the centre."""
    cx = sum(px for px, _ in corners) / len(corners)
    cy = sum(py for _, py in corners) / len(corners)
    distance = -math.inf
    for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]):
        nx, ny = by - ay, ax - bx
        length = math.hypot(nx, ny)
        side = ((x - ax) * nx + (y - ay) * ny) / length
        if (cx - ax) * nx + (cy - ay) * ny > 0:
            side = -side
        distance = max(distance, side)
    return distance


def diamond(x, y):
    """A cut gem: its table on top, the girdle across, the point below; a line marks the girdle."""
    gem = convex(x, y, [(42, 30), (86, 30), (108, 52), (64, 104), (20, 52)])
    girdle = abs(y - 52) - 2.5
    return max(gem, -girdle)


def gear(x, y):
    """Eight square teeth round a wheel with a hole through its middle."""
    angle = math.atan2(y - 64, x - 64)
    radius = math.hypot(x - 64, y - 64)
    tooth = (angle * 8 / (2 * math.pi)) % 1.0
    along = abs(tooth - 0.5) * 2 * math.pi * radius / 8
    teeth = max(radius - 54, along - 9, 38 - radius)
    wheel = radius - 42
    return max(min(wheel, teeth), 17 - radius)


def bell(x, y):
    """A door bell: the dome flaring to its rim, the clapper under it, the knob on top."""
    height = (y - 26) / 62
    half = 16 + 22 * max(0.0, min(1.0, height)) ** 2
    dome = max(abs(x - 64) - half, 26 - y, y - 88)
    top = math.hypot(x - 64, (y - 30) * 1.2) - 17
    rim = rounded_box(x, y, 64, 89, 44, 6, 5)
    clapper = math.hypot(x - 64, y - 102) - 8
    knob = math.hypot(x - 64, y - 15) - 6
    return min(min(dome, top), rim, clapper, knob)


def ringing_bell(x, y):
    """The game's logo: the bell tipped as it swings, with its ring drawn either side."""
    tilt = math.radians(-14)
    dx, dy = x - 64, y - 64
    bx = 64 + dx * math.cos(tilt) - dy * math.sin(tilt)
    by = 64 + dx * math.sin(tilt) + dy * math.cos(tilt)
    body = bell(64 + (bx - 64) / 0.66, 62 + (by - 64) / 0.66) * 0.66
    waves = min(arc(abs(x - 64) + 64, y, 64, 62, 42, 3.5, 0.5),
                arc(abs(x - 64) + 64, y, 64, 62, 54, 3.5, 0.45))
    return min(body, waves)


def disc(x, y):
    return math.hypot(x - 64, y - 64) - 62


def coverage(shape, px, py, scale=1.0):
    inside = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) * scale
            y = (py + (sy + 0.5) / SAMPLES) * scale
            if shape(x, y) <= 0.0:
                inside += 1
    return inside / (SAMPLES * SAMPLES)


def png(pixels, size=SIZE):
    rows = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def draw(shape, size=SIZE, opacity=None):
    """Shapes are drawn on a 128 unit square; a larger size draws it finer, for big pictures.
    opacity: in place of the shape's coverage, a function giving each pixel's alpha (0 to 1) at
    its centre, for glows."""
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            if opacity is not None:
                alpha = round(255 * opacity(px + 0.5, py + 0.5))
            else:
                alpha = round(255 * coverage(shape, px, py, SIZE / size))
            row += [255, 255, 255, alpha]
        pixels.append(row)
    return png(pixels, size)


SPRITES = {"SoundOn": sound_on, "SoundOff": sound_off, "VibrationOn": vibration_on,
           "VibrationOff": vibration_off, "Diamond": diamond, "Gear": gear, "Disc": disc}
# Shown large (the logo on the splash and the menu): drawn at more pixels.
LARGE_SPRITES = {"Logo": (ringing_bell, 256)}

if __name__ == "__main__":
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else OUT
    out.mkdir(parents=True, exist_ok=True)
    for name, shape in SPRITES.items():
        (out / (name + ".png")).write_bytes(draw(shape))
    for name, (shape, size) in LARGE_SPRITES.items():
        (out / (name + ".png")).write_bytes(draw(shape, size))
    from hud_icons import HUD_GLOWS, HUD_SPRITES
    for name, shape in HUD_SPRITES.items():
        (out / (name + ".png")).write_bytes(draw(shape))
    for name, glow in HUD_GLOWS.items():
        (out / (name + ".png")).write_bytes(draw(None, opacity=glow))
