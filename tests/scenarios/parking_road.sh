#!/bin/sh
# The parking road on a fresh data folder. Usage: parking_road.sh HAULWAY SCRIPTS_DIR
set -e
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$1" --headless --data-dir "$data" --script "$2/parking_road.console"
