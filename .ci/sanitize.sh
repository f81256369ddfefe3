#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in its
# own build folder: the same CTest run as the normal job, so every test added later runs
# here too. Any memory error, leak or undefined behaviour fails the job.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${HAULWAY_JOBS:-$(nproc)}"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAULWAY_WERROR=ON \
  -DHAULWAY_SANITIZE=ON -DHAULWAY_BENCH=OFF >/dev/null
ninja -C build-sanitize -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
