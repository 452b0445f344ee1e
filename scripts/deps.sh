#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Idempotent and non-interactive.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev glslang-tools
  libsdl2-dev libx11-dev libsdl2-mixer-dev libepoxy-dev libgl1-mesa-dri libegl1 libegl-mesa0 xvfb xauth x11-utils
  libfreetype-dev libfontconfig-dev fonts-wqy-microhei fonts-dejavu-core
  libcairo2-dev libpango1.0-dev
  libpng-dev libjpeg-dev zlib1g-dev
  libcurl4-openssl-dev libssl-dev openssl
  lldb python3 strace
  libclang-14-dev libclang-cpp14-dev llvm-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
