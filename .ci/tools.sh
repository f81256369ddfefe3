#!/usr/bin/env bash
# The tools only CI's fuzz job needs: clang with libFuzzer and its sanitizer runtimes.
# Kept out of scripts/setup.sh so that players building the game get no compiler toolchain.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang-14 libclang-rt-14-dev
