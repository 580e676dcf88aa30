#!/usr/bin/env bash
# Installs the Debian packages that building and testing Tessam needs. Idempotent.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  juce-modules-source juce-tools fst-dev
  libflac-dev libvorbis-dev libogg-dev zlib1g-dev
  libasound2-dev libfreetype-dev libfontconfig1-dev libcurl4-openssl-dev
  libpng-dev libjpeg-dev libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev libxext-dev libgl-dev
  libgtest-dev libgmock-dev xvfb xauth x11-utils
  clang-22 libclang-rt-22-dev llvm-22
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "${missing[@]}"
fi
