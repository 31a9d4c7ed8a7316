"""Writes the studio's own copy of its web server's promotion data, shipped with the game so a
fresh install has cross-promotion and a rate link with no network: this game's remote settings,
the creative group, the apps list and each listed game's promotional pictures (drawn here), under
assets/promo/wp-content/ as the server lays them out, and the settings asset "ZORV_Settings".
The output is committed; running this again changes no byte.
Run from the repository root: python3 tools/promo/make_promo_data.py [OUTPUT_ASSETS_FOLDER]"""

import json
import math
import pathlib
import struct
import sys
import zlib

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"
GAME_NAME = "Doorbell Dash"
CREATIVE_GROUP = "Studio Picks"
STORE = "https://play.google.com/store/apps/details?id={}&hl=en"
APP_STORE = "https://apps.apple.com/app/id{}"
PICTURE_SIZE = 192
SAMPLES = 2

# The ad network's published test units: a build with them shows only test ads.
REMOTE_SETTINGS = {
    "unityAdsIOS": "5000001",
    "unityAdsGP": "5000000",
    "admobIOSAppID": "ca-app-pub-3940256099942544~1458002511",
    "admobIOSInterstitial": "ca-app-pub-3940256099942544/4411468910",
    "admobIOSRewarded": "ca-app-pub-3940256099942544/1712485313",
    "admobIOSBanner": "ca-app-pub-3940256099942544/2934735716",
    "admobIOSNative": "ca-app-pub-3940256099942544/3986624511",
    "admobGPAppID": "ca-app-pub-3940256099942544~3347511713",
    "admobGPInterstitial": "ca-app-pub-3940256099942544/1033173712",
    "admobGPRewarded": "ca-app-pub-3940256099942544/5224354917",
    "admobGPBanner": "ca-app-pub-3940256099942544/6300978111",
    "admobGPNative": "ca-app-pub-3940256099942544/2247696110",
    "creativeGroup": CREATIVE_GROUP,
}


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def box(x, y, cx, cy, hw, hh):
    dx, dy = abs(x - cx) - hw, abs(y - cy) - hh
    return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0)


def bell(x, y):
    dome = max(circle(x, y, 96, 92, 44), y - 110)
    rim = box(x, y, 96, 116, 56, 8)
    return min(dome, rim, circle(x, y, 96, 134, 10))


def pancakes(x, y):
    stack = min(box(x, y, 96, 136 - 22 * i, 58 - 3 * i, 9) for i in range(4))
    return min(stack, box(x, y, 96, 58, 14, 6))


def mower(x, y):
    body = box(x, y, 92, 112, 46, 18)
    handle = max(abs((x - 124) - (112 - y) * 0.8) - 4, y - 112, 52 - y)
    wheels = min(circle(x, y, 62, 136, 14), circle(x, y, 122, 136, 14))
    return min(body, handle, wheels)


def kite(x, y):
    diamond = abs(x - 96) / 40 + abs(y - 78) / 52 - 1
    tail = abs((x - 96) - math.sin((y - 130) / 9) * 10) - 3 if 130 < y < 180 else 1e9
    return min(diamond * 30, tail)


def snow_fort(x, y):
    wall = box(x, y, 96, 130, 66, 28)
    towers = min(box(x, y, 46, 96, 16, 18), box(x, y, 146, 96, 16, 18))
    ball = circle(x, y, 96, 62, 16)
    return min(wall, towers, ball)


# name, package id, iOS id, pictures: (top colour, bottom colour, shape colour) each.
GAMES = [
    (GAME_NAME, "games.doorbelldash.doorbelldash", "1000000001", bell,
     [((27, 38, 49), (93, 109, 126), (245, 176, 65))]),
    ("Pancake Tower", "games.doorbelldash.pancaketower", "1000000002", pancakes,
     [((241, 196, 15), (230, 126, 34), (120, 66, 18)),
      ((133, 193, 233), (52, 152, 219), (243, 156, 18)),
      ((250, 219, 216), (236, 112, 99), (110, 44, 0))]),
    ("Lawn Mower Rush", "games.doorbelldash.lawnmowerrush", "1000000003", mower,
     [((130, 224, 170), (30, 132, 73), (192, 57, 43)),
      ((171, 235, 198), (39, 174, 96), (41, 128, 185))]),
    ("Kite Festival", "games.doorbelldash.kitefestival", "1000000004", kite,
     [((174, 214, 241), (93, 173, 226), (231, 76, 60)),
      ((215, 189, 226), (142, 68, 173), (244, 208, 63)),
      ((252, 243, 207), (243, 156, 18), (40, 116, 166))]),
    ("Snow Fort Siege", "games.doorbelldash.snowfortsiege", "1000000005", snow_fort,
     [((214, 234, 248), (133, 193, 233), (253, 254, 254)),
      ((44, 62, 80), (93, 109, 126), (236, 240, 241))]),
]


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def picture(shape, top, bottom, ink):
    """A vertical gradient with the game's emblem on it, its edges smoothed by 2x2 samples."""
    rows = []
    for py in range(PICTURE_SIZE):
        t = py / (PICTURE_SIZE - 1)
        ground = [round(a + (b - a) * t) for a, b in zip(top, bottom)]
        row = []
        for px in range(PICTURE_SIZE):
            inside = sum(1 for sy in range(SAMPLES) for sx in range(SAMPLES)
                         if shape(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES) <= 0)
            cover = inside / (SAMPLES * SAMPLES)
            row += [round(g + (i - g) * cover) for g, i in zip(ground, ink)]
        rows.append(row)
    return png(PICTURE_SIZE, PICTURE_SIZE, rows)


def slug(name):
    return name.lower().replace(" ", "-")


def text(content):
    return json.dumps(content, indent=1) + "\n"


def write_all(assets):
    server = assets / "promo" / "wp-content"
    (server / "appsremotesettings").mkdir(parents=True, exist_ok=True)
    (server / "creatives").mkdir(parents=True, exist_ok=True)
    (server / "images").mkdir(parents=True, exist_ok=True)
    (assets / "resources").mkdir(parents=True, exist_ok=True)
    game_list = []
    for name, package, ios_id, shape, pictures in GAMES:
        urls = []
        for number, colours in enumerate(pictures, start=1):
            file_name = "%s-%d.png" % (slug(name), number)
            (server / "images" / file_name).write_bytes(picture(shape, *colours))
            # Relative to the list, so the same folder serves from the assets and from a server.
            urls.append("images/" + file_name)
        game_list.append({"name": name, "playStoreLink": STORE.format(package),
                          "appStoreLink": APP_STORE.format(ios_id), "imageUrls": urls})
    names = [name for name, *_ in GAMES]
    (server / "appsremotesettings" / (GAME_NAME.replace(" ", "_") + ".txt")).write_text(
        text(REMOTE_SETTINGS))
    (server / "creatives" / (CREATIVE_GROUP + ".txt")).write_text(
        text({"appNames_GP": names, "appNames_IOS": names}))
    (server / "AppsList.txt").write_text(text({"gameList": game_list}))
    (assets / "resources" / "ZORV_Settings.json").write_text(
        text({"asset": "ZORV_Kit.ZORV_Settings_Data", "fields": {"gameName": GAME_NAME}}))


if __name__ == "__main__":
    write_all(pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ASSETS)
