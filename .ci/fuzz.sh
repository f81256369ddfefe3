#!/usr/bin/env bash
# Each fuzz target for HAULWAY_FUZZ_SECONDS (default 60) from its committed corpus in
# fuzz/corpus/. A crash, a leak or an input slower than 10 s fails the job; the input is
# left in build-fuzz/artifacts/. Copy it into the target's corpus folder (keeping its
# crash-/leak-/timeout- name) once fixed: it is then replayed by every test run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${HAULWAY_FUZZ_SECONDS:-60}"
jobs="${HAULWAY_JOBS:-$(nproc)}"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHAULWAY_WERROR=ON -DHAULWAY_FUZZ=ON -DHAULWAY_TESTS=OFF -DHAULWAY_BENCH=OFF >/dev/null
ninja -C build-fuzz -j "$jobs" SceneFuzz ConsoleFuzz PrefsFuzz
mkdir -p build-fuzz/artifacts
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in scene console prefs; do
  program="build-fuzz/fuzz/$(echo "${target:0:1}" | tr a-z A-Z)${target:1}Fuzz"
  found="build-fuzz/found-$target"  # new inputs go here; the committed corpus is only read
  rm -rf "$found"
  mkdir -p "$found"
  echo "fuzz: $target for ${seconds}s"
  "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/$target-" "$found" "fuzz/corpus/$target" 2>"build-fuzz/$target.log" ||
    { tail -n 60 "build-fuzz/$target.log"; echo "fuzz: $target failed; the input is in build-fuzz/artifacts/"; exit 1; }
  grep -E '^stat::number_of_executed_units|^Done' "build-fuzz/$target.log" || true
done
