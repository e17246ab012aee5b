#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed. As root it installs
# what is missing (after apt-get update); otherwise it prints the install line.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
          libjansson-dev libsqlite3-dev libcurl4-openssl-dev libpugixml-dev libgtest-dev
          libgmock-dev libbenchmark-dev zlib1g-dev libdeflate-dev default-jdk-headless xvfb ccache ninja-build clang
          lld libclang-rt-dev libpng-dev)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "missing packages; install them with:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi
