#!/usr/bin/env bash
# Builds both deliverables and runs the whole test suite on each.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
for arch in 64 32; do
  options=(-DTORVANE_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  if [ "$arch" = 32 ]; then options+=(-DTORVANE_32BIT=ON); fi
  cmake -S . -B "build$arch" "${options[@]}"
  cmake --build "build$arch" -j "$JOBS"
  ctest --test-dir "build$arch" --output-on-failure -j "$JOBS"
done
