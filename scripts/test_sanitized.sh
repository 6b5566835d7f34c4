#!/usr/bin/env bash
# The third test configuration: the 64-bit build with AddressSanitizer and
# UndefinedBehaviorSanitizer, leak detection on, and the whole test suite run
# on it; any finding fails its test. Builds only what the tests need (no
# benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
cmake -S . -B build-sanitize -DTORVANE_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTORVANE_SANITIZE=ON -DTORVANE_BENCH=OFF
cmake --build build-sanitize -j "$JOBS"
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-sanitize --output-on-failure -j "$JOBS"
