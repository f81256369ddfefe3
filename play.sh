#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: a window where there is a
# display, the headless autopilot demo where there is none.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/haulway "$@"
else
  exec build/haulway --headless --autopilot --data-dir "$(mktemp -d)" "$@"
fi
