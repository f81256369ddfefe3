#!/bin/sh
# Installs into a fresh prefix and runs the installed program from elsewhere: it finds its
# data next to itself, and the desktop entry and icons are where desktops look.
# Usage: install_check.sh BUILD_DIR
set -e
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" > /dev/null
test -x "$prefix/bin/haulway"
test -f "$prefix/share/applications/haulway.desktop"
for s in 64 128 256; do test -f "$prefix/share/icons/hicolor/${s}x${s}/apps/haulway.png"; done
grep -q '^Exec=haulway' "$prefix/share/applications/haulway.desktop"
cd "$prefix"
HAULWAY_ASSETS= "$prefix/bin/haulway" --help | grep -q "read from $prefix/share/haulway/assets"
HAULWAY_ASSETS= "$prefix/bin/haulway" --check-scenes | grep -q '^scenes ok'
"$prefix/bin/haulway" --version | grep -q '^haulway '
# The window and sound come from the installed module, opened only when a window is wanted.
HAULWAY_ASSETS= "$prefix/bin/haulway" --help | grep -q "window and sound are loaded from $prefix/"
# In the sanitizer build this run checks memory errors but not leaks: Mesa's driver is
# unloaded with the last GL context and what it keeps for the process then shows as
# unnamed leaks (the display tests hold it loaded; the installed program does not).
if command -v xvfb-run > /dev/null; then
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    xvfb-run -a -s "-screen 0 640x360x24" "$prefix/bin/haulway" --data-dir "$prefix/data" --frames 2 > /dev/null 2>&1
fi
