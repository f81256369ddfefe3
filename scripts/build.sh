#!/usr/bin/env bash
# Configures and builds Haulway into build/ (warnings are errors under CI).
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAULWAY_WERROR="$werror" >/dev/null
# HAULWAY_JOBS caps the parallel jobs (a shared machine); ninja picks otherwise.
ninja -C build ${HAULWAY_JOBS:+-j "$HAULWAY_JOBS"}
