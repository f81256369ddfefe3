#!/bin/sh
# Makes every world prop again: the props' .glb files in assets/models from the scripts
# beside this file, with Debian's blender run headless. The .glb files are committed; the
# game's build never runs this. A script that fails stops with its last lines shown.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for script in buildings trees street gates camp parking car_park; do
    log=$(mktemp)
    if blender -b --factory-startup --python-exit-code 1 --python "$here/$script.py" >"$log" 2>&1; then
        grep "^model " "$log" || true
        rm -f "$log"
    else
        echo "props/make: $script failed:" >&2
        tail -20 "$log" >&2
        rm -f "$log"
        exit 1
    fi
done
