#!/usr/bin/env python3
"""Fails when a source file includes a header from a layer above its own, or from a level kind
beside its own. The build runs it (target layer_check), so an include that points the wrong way
breaks the build. Tests, fuzz targets, benchmarks and tools may include anything.

Usage: check_layers.py <source root> [<stamp file to touch on success>]
"""

import pathlib
import re
import sys

# Each folder and the folders its files may include from (its own always included). Longest
# prefix wins. A new folder must be placed here before its files can build.
PLATFORM = ["platform/engine/log", "platform/engine/math", "platform/services", "platform/engine"]
GAME_KIT = PLATFORM + ["gamekit"]
FACADES = GAME_KIT + ["sdk"]
GAME_CODE = FACADES + ["ads", "analytics", "shell", "economy", "promo"]
LEVEL_KIT = GAME_CODE + ["levels/common"]

ALLOWED = {
    "platform/engine/log": [],
    "platform/engine/math": ["platform/engine/log"],
    "platform/services": ["platform/engine/log", "platform/engine/math"],
    "platform/engine": PLATFORM,
    "gamekit": PLATFORM,
    "sdk": GAME_KIT,
    "ads": FACADES,
    "analytics": FACADES,
    "economy": FACADES + ["ads", "analytics", "shell"],
    "promo": FACADES + ["ads", "analytics", "shell", "economy"],
    "shell": FACADES + ["ads", "analytics"],
    "levels/common": GAME_CODE,
    "levels/ringbell": LEVEL_KIT,
    "levels/redlight": LEVEL_KIT,
    "levels/glassbridge": LEVEL_KIT,
    "levels/candy": LEVEL_KIT,
    "app": None,
}
UNCHECKED = ("tests/", "bench/", "tools/", "build/", "fuzz/")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(path):
    best = None
    for folder in ALLOWED:
        if (path == folder or path.startswith(folder + "/")) and (
            best is None or len(folder) > len(best)
        ):
            best = folder
    return best


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    problems = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp", ".inl") or not file.is_file():
            continue
        relative = file.relative_to(root).as_posix()
        if relative.startswith(UNCHECKED) or relative.startswith("."):
            continue
        layer = layer_of(relative)
        if layer is None:
            problems.append(f"{relative}: its folder has no place in tools/check_layers.py")
            continue
        if ALLOWED[layer] is None:
            continue
        for included in INCLUDE.findall(file.read_text(errors="replace")):
            if included.startswith(UNCHECKED):
                problems.append(f"{relative}: includes {included}, which is not game code")
                continue
            target = layer_of(included)
            if target is None or target == layer or target in ALLOWED[layer]:
                continue
            problems.append(f"{relative}: includes {included}, from {target}, above or beside {layer}")
    if problems:
        print("Includes must point down the layers (design.md, Layers):", file=sys.stderr)
        for problem in problems:
            print("  " + problem, file=sys.stderr)
        return 1
    if len(sys.argv) > 2:
        pathlib.Path(sys.argv[2]).touch()
    return 0


if __name__ == "__main__":
    sys.exit(main())
