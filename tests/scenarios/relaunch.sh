#!/bin/sh
# A first launch along the main road, a run that turns the sound off, and a second
# launch, all on one fresh data folder. Usage: relaunch.sh HAULWAY SCRIPTS_DIR
set -e
bin=$1
dir=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$bin" --headless --data-dir "$data" --script "$dir/main_road.console"
"$bin" --headless --data-dir "$data" --script "$dir/sound_off.console"
"$bin" --headless --data-dir "$data" --script "$dir/relaunch.console"
