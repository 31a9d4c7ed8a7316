"""Takes the game's screens at their key moments in the desktop build (under a virtual display
when there is none) and tiles them into one picture, so the whole game can be looked at at once.
Run from the repository root after a build:

    python3 tools/contact_sheet.py [OUTPUT.png]      (default build/contact_sheet.png)

Each shot is a fresh run of build/default/app/game with --screenshot and --frames, on a fresh
save (a few quick headless menu visits first where a shot needs them); the numbered tiles are
listed, with what each shows, on standard output and beside the sheet in a .txt file. Without a
display the script runs itself again under xvfb-run. Only the Python standard library is used."""

import concurrent.futures
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[1]
GAME = ROOT / "build" / "default" / "app" / "game"

# What each tile shows: a caption, the game's arguments (frames at 60 per second) and how many
# times the menu was opened before on that save (its promotion turn: the second visit offers
# No Ads, the fifth opens the settings).
SHOTS = [
    ("First launch, frame 1: consent over the splash", "--frames 1", 0),
    ("Consent popup", "--frames 70", 0),
    ("Splash", "--accept-consent --frames 120", 0),
    ("Loading overlay, bar filling", "--accept-consent --frames 186", 0),
    ("Menu, frame 1", "--scene 1 --frames 1", 0),
    ("Menu", "--accept-consent --frames 300", 0),
    ("Menu, the walker waves at the camera", "--scene 1 --frames 45", 0),
    ("Menu, the walker rings", "--scene 1 --frames 330", 0),
    ("Menu, the walker dances", "--scene 1 --frames 480", 0),
    ("Menu, No Ads offer", "--scene 1 --frames 60", 1),
    ("Menu, settings open", "--scene 1 --frames 60", 4),
    ("Street 1, frame 1", "--scene 2 --frames 1", 0),
    ("Street 1", "--scene 2 --frames 120", 0),
    ("Street 1, the bot rings", "--scene 2 --autoplay --frames 700", 0),
    ("Street 1, the careless bot is caught", "--scene 2 --autoplay --careless --frames 640", 0),
    ("Street 1, won: the completed screen held", "--scene 2 --autoplay --hold-end-screen "
     "--frames 2450", 0),
    ("Street 2", "--scene 3 --frames 120", 0),
    ("Street 3", "--scene 4 --frames 120", 0),
    ("Street 4", "--scene 5 --frames 120", 0),
    ("Street 5", "--scene 6 --frames 120", 0),
    ("Race, frame 1", "--scene 7 --frames 1", 0),
    ("Race, tap to start", "--scene 7 --frames 60", 0),
    ("Race, running", "--scene 7 --autoplay --frames 600", 0),
    ("Race, shot on red (careless)", "--scene 7 --autoplay --careless --frames 760", 0),
    ("Race, won: the reward screen held", "--scene 7 --autoplay --hold-end-screen --frames 2300",
     0),
    ("Glass bridge, tap to play", "--scene 8 --frames 60", 0),
    ("Glass bridge, the hint", "--scene 8 --autoplay --frames 300", 0),
    ("Glass bridge, jumping", "--scene 8 --autoplay --frames 900", 0),
    ("Glass bridge, across", "--scene 8 --autoplay --frames 1250", 0),
    ("Glass bridge, won: the completed screen held", "--scene 8 --autoplay --hold-end-screen "
     "--frames 1500", 0),
    ("Candy, start", "--scene 9 --frames 60", 0),
    ("Candy, carving", "--scene 9 --autoplay --frames 150", 0),
    ("Candy, won: the completed screen held", "--scene 9 --autoplay --hold-end-screen "
     "--frames 650", 0),
    ("Bonus street (Play)", "--scene 10 --frames 120", 0),
]

TILE_WIDTH = 240
COLUMNS = 6
GAP = 8
BACKGROUND = (24, 24, 28)


def read_png(path):
    """8-bit RGB or RGBA, not interlaced (what the game's screenshots are): (width, height,
    rows of RGB bytes)."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(str(path) + " is not a PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(str(path) + ": only 8-bit RGB(A) pictures are read")
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else
                                      up if pb <= pc else corner)) & 255
        previous = line
        rows.append(bytes(line) if channels == 3 else
                    bytes(b for i in range(0, stride, 4) for b in line[i:i + 3]))
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    path.write_bytes(b"\x89PNG\r\n\x1a\n" +
                     chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def shrink(width, height, rows, tile_width):
    """Box-filtered down to tile_width, keeping the picture's shape."""
    factor = width / tile_width
    tile_height = round(height / factor)
    out = []
    for ty in range(tile_height):
        y0, y1 = int(ty * factor), max(int(ty * factor) + 1, int((ty + 1) * factor))
        line = bytearray()
        for tx in range(tile_width):
            x0, x1 = int(tx * factor), max(int(tx * factor) + 1, int((tx + 1) * factor))
            total, count = [0, 0, 0], 0
            for y in range(y0, min(y1, height), 2):
                row = rows[y]
                for x in range(x0, min(x1, width), 2):
                    total[0] += row[3 * x]
                    total[1] += row[3 * x + 1]
                    total[2] += row[3 * x + 2]
                    count += 1
            line += bytes(value // max(count, 1) for value in total)
        out.append(bytes(line))
    return tile_height, out


# 3x5 digits, to number the tiles.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111",
          "101101111001001", "111100111001111", "111100111101111", "111001001001001",
          "111101111101111", "111101111001111"]


def stamp_number(rows, number, scale=4):
    """Writes the number in white on a black box at the tile's top left."""
    text = str(number)
    box_width, box_height = (4 * len(text) + 1) * scale, 7 * scale
    for y in range(box_height):
        line = bytearray(rows[y])
        for x in range(box_width):
            cx, cy = x // scale - 1, y // scale - 1
            lit = False
            if 0 <= cy < 5 and cx >= 0 and cx % 4 < 3:
                digit = cx // 4
                if digit < len(text):
                    lit = DIGITS[int(text[digit])][cy * 3 + cx % 4] == "1"
            line[3 * x:3 * x + 3] = b"\xff\xff\xff" if lit else b"\x00\x00\x00"
        rows[y] = bytes(line)


def shoot(folder, index, arguments, visits):
    """One fresh run of the game on its own save; the PNG's path, or None."""
    picture = folder / ("shot%02d.png" % index)
    data = folder / ("data%02d" % index)
    environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    for _ in range(visits):
        subprocess.run([str(GAME), "--headless", "--scene", "1", "--frames", "3", "--data-dir",
                        str(data)], env=environment, capture_output=True, timeout=120)
    command = [str(GAME), *arguments.split(), "--seed", "3", "--data-dir", str(data),
               "--screenshot", str(picture)]
    run = subprocess.run(command, env=environment, capture_output=True, text=True, timeout=600)
    if run.returncode not in (0, 1) or not picture.exists():
        sys.stderr.write("contact sheet: %s failed (%d):\n%s\n" % (arguments, run.returncode,
                                                                    run.stdout[-2000:]))
        return None
    return picture


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "contact_sheet.png"
    if not GAME.exists():
        sys.exit("contact sheet: build the game first (%s is missing)" % GAME)
    if not os.environ.get("DISPLAY") and not os.environ.get("CONTACT_SHEET_NESTED"):
        if not shutil.which("xvfb-run"):
            sys.exit("contact sheet: no display and no xvfb-run (tools/setup installs it)")
        os.environ["CONTACT_SHEET_NESTED"] = "1"
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable,
                               __file__, str(out)])
    os.environ.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp())
    with tempfile.TemporaryDirectory() as scratch:
        folder = pathlib.Path(scratch)
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            pictures = list(pool.map(lambda each: shoot(folder, each[0], each[1][1], each[1][2]),
                                     enumerate(SHOTS)))
        tiles = []
        for picture in pictures:
            if picture is None:
                tiles.append(None)
                continue
            width, height, rows = read_png(picture)
            tiles.append(shrink(width, height, rows, TILE_WIDTH))
    tile_height = max(tile[0] for tile in tiles if tile is not None)
    lines = (len(tiles) + COLUMNS - 1) // COLUMNS
    sheet_width = COLUMNS * TILE_WIDTH + (COLUMNS + 1) * GAP
    sheet_height = lines * tile_height + (lines + 1) * GAP
    blank = bytes(BACKGROUND) * sheet_width
    sheet = [bytearray(blank) for _ in range(sheet_height)]
    for number, tile in enumerate(tiles, start=1):
        if tile is None:
            continue
        height, rows = tile
        rows = list(rows)
        stamp_number(rows, number)
        left = GAP + ((number - 1) % COLUMNS) * (TILE_WIDTH + GAP)
        top = GAP + ((number - 1) // COLUMNS) * (tile_height + GAP)
        for y, row in enumerate(rows):
            sheet[top + y][3 * left:3 * (left + TILE_WIDTH)] = row
    out.parent.mkdir(parents=True, exist_ok=True)
    write_png(out, sheet_width, sheet_height, [bytes(row) for row in sheet])
    legend = "".join("%2d  %s%s\n" % (number, caption, "" if tile else "  (failed)")
                     for number, ((caption, _, _), tile) in enumerate(zip(SHOTS, tiles), start=1))
    out.with_suffix(".txt").write_text(legend)
    sys.stdout.write(legend + "contact sheet: " + str(out) + "\n")
    return 0 if all(tiles) else 1


if __name__ == "__main__":
    sys.exit(main())
