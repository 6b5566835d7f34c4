#!/usr/bin/env bash
# Installs the packages the build and the tests need (Debian 12), both
# architectures: x86-64 and i386.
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
  libcairo2-dev libcairo2-dev:i386 \
  poppler-utils clang-format qemu-user
