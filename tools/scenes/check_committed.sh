#!/bin/sh
# Runs every scene writer into a temporary folder and checks that each file it writes is the
# committed one under assets/: the committed scenes are what their writers make today.
set -u
here=$(cd "$(dirname "$0")" && pwd)
assets="$here/../../assets"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for writer in shell_scenes street_scenes race_scene glass_scene candy_scene; do
    SCENES_OUTPUT="$out" python3 "$here/$writer.py" || { echo "$writer.py failed"; exit 1; }
done
status=0
cd "$out"
for file in $(find . -type f | sort); do
    if ! cmp -s "$file" "$assets/$file"; then
        echo "not what its writer makes today: assets/${file#./}"
        status=1
    fi
done
exit $status
