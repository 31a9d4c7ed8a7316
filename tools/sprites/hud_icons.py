"""The levels' HUD icons, as distance functions on the 128 x 128 grid of make_sprites.py (y grows
downwards): heat and police, pause, the bell, the jump arrows, sneaking, the street camera's zoom
magnifiers, the candy's needle, the race's lamp and the dot of the candy's progress ring."""

import math

from make_sprites import rounded_box, segment


def polygon(x, y, corners):
    """Signed distance to any simple polygon: negative inside (even-odd rule)."""
    distance = math.inf
    inside = False
    for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]):
        distance = min(distance, segment(x, y, ax, ay, bx, by, 0.0))
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return -distance if inside else distance


def star(cx, cy, outer, inner, points=5):
    corners = []
    for i in range(points * 2):
        angle = math.radians(-90 + 180.0 * i / points)
        r = inner if i % 2 else outer
        corners.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return corners


def flame(x, y):
    """A flame with a hollow heart: the heat a ring raises."""
    tongues = [(32, 80), (36, 40), (50, 58), (60, 8), (76, 44), (88, 30), (96, 80)]
    outer = min(math.hypot(x - 64, y - 80) - 32, polygon(x, y, tongues))
    heart = min(math.hypot(x - 64, y - 90) - 14,
                polygon(x, y, [(50, 90), (62, 56), (78, 90)]))
    return max(outer, -heart)


def police(x, y):
    """A police badge: a shield with a star cut out of it."""
    shield = polygon(x, y, [(64, 10), (108, 26), (102, 76), (64, 118), (26, 76), (20, 26)])
    return max(shield, -polygon(x, y, star(64, 62, 30, 13)))


def pause(x, y):
    return min(rounded_box(x, y, 44, 64, 12, 40, 5), rounded_box(x, y, 84, 64, 12, 40, 5))


def bell(x, y):
    dome = min(math.hypot(x - 64, y - 50) - 30, polygon(x, y, [(34, 50), (94, 50), (104, 90),
                                                                (24, 90)]))
    rim = rounded_box(x, y, 64, 92, 46, 7, 6)
    knob = math.hypot(x - 64, y - 18) - 8
    clapper = math.hypot(x - 64, y - 106) - 10
    return min(dome, rim, knob, clapper)


def arrow_right(x, y):
    shaft = rounded_box(x, y, 50, 64, 32, 12, 5)
    head = polygon(x, y, [(66, 28), (110, 64), (66, 100)])
    return min(shaft, head)


def arrow_left(x, y):
    return arrow_right(128 - x, y)


def footprint(x, y, cx, cy, tilt):
    """A bare foot seen from above: the sole and three toes, turned by tilt radians."""
    c, s = math.cos(tilt), math.sin(tilt)
    u, v = c * (x - cx) + s * (y - cy), -s * (x - cx) + c * (y - cy)
    sole = math.hypot(u / 15.0, v / 25.0) * 15.0 - 15.0
    toes = min(math.hypot(u - dx, v + 34) - r for dx, r in ((-10, 6.5), (1, 6), (11, 5)))
    return min(sole, toes)


def sneak(x, y):
    """Two footprints on tiptoe."""
    return min(footprint(x, y, 40, 84, -0.25), footprint(x, y, 88, 52, 0.2))


def magnifier(x, y):
    """A lens ring with its handle down to the right, the lens left open for a sign."""
    ring = abs(math.hypot(x - 54, y - 54) - 32) - 8
    handle = segment(x, y, 82, 82, 110, 110, 11)
    return min(ring, handle)


def zoom_out(x, y):
    """The magnifier with a minus: farther, to see more of the street."""
    return min(magnifier(x, y), rounded_box(x, y, 54, 54, 16, 5, 2))


def zoom_in(x, y):
    """The magnifier with a plus, the minus crossed: closer."""
    return min(zoom_out(x, y), rounded_box(x, y, 54, 54, 5, 16, 2))


def needle(x, y):
    """A sewing needle, its point down at the left (the cursor's hot spot), its eye up right."""
    shaft = segment(x, y, 24, 104, 104, 24, 5)
    point = polygon(x, y, [(10, 118), (20, 100), (28, 108)])
    # The eye: a slot along the needle near its blunt end.
    along = ((x - 92) - (y - 36)) / math.sqrt(2)
    across = ((x - 92) + (y - 36)) / math.sqrt(2)
    eye = math.hypot(along / 9.0, across / 2.2) - 1.0
    return max(min(shaft, point), -eye)


def dot(x, y):
    return math.hypot(x - 64, y - 64) - 56


def lamp(x, y):
    """A lit lamp: a disc whose glow fades out around it (an alpha, not a distance)."""
    r = math.hypot(x - 64, y - 64)
    if r <= 40:
        return 1.0
    return max(0.0, 1.0 - (r - 40) / 24.0) ** 2 * 0.6


HUD_SPRITES = {"Heat": flame, "Police": police, "Pause": pause, "Bell": bell,
               "ArrowLeft": arrow_left, "ArrowRight": arrow_right, "Sneak": sneak,
               "ZoomIn": zoom_in, "ZoomOut": zoom_out, "Needle": needle, "Dot": dot}
# Drawn from an alpha function rather than a distance.
HUD_GLOWS = {"Lamp": lamp}
