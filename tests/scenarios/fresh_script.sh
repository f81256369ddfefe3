#!/bin/sh
# Runs a console script on a fresh data folder. Usage: fresh_script.sh HAULWAY SCRIPT
set -e
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$1" --headless --data-dir "$data" --script "$2"
