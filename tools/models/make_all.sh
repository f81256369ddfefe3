#!/bin/sh
# Regenerates every model of assets/models from its script here with Debian's blender
# (headless). The .glb files are committed: building and testing never need blender.
#   tools/models/make_all.sh            every model (the vehicles, the person, the props)
#   tools/models/make_all.sh car van    just those
set -eu
here=$(cd "$(dirname "$0")" && pwd)
command -v blender >/dev/null 2>&1 || { echo "make_all: blender is not installed (apt-get install blender)" >&2; exit 1; }
all=no
if [ $# -eq 0 ]; then
  all=yes
  # Every script that exports a model (the shared modules export nothing).
  set -- $(cd "$here" && grep -l '^main(build' ./*.py | sed 's|^\./||; s|\.py$||' | sort)
fi
status=0
for name in "$@"; do
  log=$(mktemp)
  if blender -b --factory-startup --python "$here/$name.py" >"$log" 2>&1 && grep -q "^model $name:" "$log"; then
    grep "^model " "$log"
  else
    echo "make_all: $name failed:" >&2
    tail -20 "$log" >&2
    status=1
  fi
  rm -f "$log"
done
# The world's props have their own kit and list.
if [ $all = yes ]; then
  "$here/props/make.sh" || status=1
fi
exit $status
