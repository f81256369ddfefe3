#!/bin/sh
# Makes every world prop again: assets/models/props/*.glb from the scripts beside this
# file, with Debian's blender run headless. The .glb files are committed; the game's
# build never runs this.
set -e
here=$(cd "$(dirname "$0")" && pwd)
for script in buildings trees street gates camp parking; do
    blender -b --factory-startup --python "$here/$script.py" 2>&1 | grep -E "^model |Error|Traceback" || true
done
