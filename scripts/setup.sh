#!/usr/bin/env bash
# Installs the packages the build, the tests and the benchmarks need (Debian
# 12), both architectures: x86-64 and i386; valgrind for
# bench/calculate_instructions.sh; mkfs.ext4 and mount for a test that mounts
# a small ext4 image; jemalloc, an allocator a test preloads in place of the
# C library's.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO dpkg --add-architecture i386
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  g++ g++-multilib cmake make pkg-config git \
  googletest libbenchmark-dev \
  zlib1g-dev zlib1g-dev:i386 \
  libcairo2-dev libcairo2-dev:i386 libfontconfig-dev libfontconfig-dev:i386 \
  libfreetype-dev libfreetype-dev:i386 \
  libgdk-pixbuf-2.0-dev libgdk-pixbuf-2.0-dev:i386 \
  libjpeg-dev libjpeg-dev:i386 libpng-dev libpng-dev:i386 \
  poppler-utils clang-format qemu-user valgrind e2fsprogs mount \
  libjemalloc2 libjemalloc2:i386

# gdk-pixbuf reads GIF pictures through a loader module listed in a cache that
# an i386 program writes; where the kernel cannot run i386 programs, the
# package left the i386 list empty, so write it under qemu-i386.
i386_pixbuf=/usr/lib/i386-linux-gnu/gdk-pixbuf-2.0
if [ ! -s "$i386_pixbuf/2.10.0/loaders.cache" ]; then
  $SUDO qemu-i386 -L / "$i386_pixbuf/gdk-pixbuf-query-loaders" --update-cache
fi
