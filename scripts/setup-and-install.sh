#!/usr/bin/env bash
# Installs the build dependencies, builds Tessam in Release and installs the plug-ins for this
# user: Tessam.vst3 into ~/.vst3 and the VST2 library into ~/.vst (Ardour finds it there only once
# ~/.vst is on its VST2 path, see the README); and the factory presets into the data folder's
# "Factory" (the user's presets in "User" are never touched).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSAM_BUILD_TESTS=OFF -DTESSAM_BUILD_PLUGINS=ON \
  -DTESSAM_WERROR=OFF -DTESSAM_SANITIZE=OFF
cmake --build "$build" --target Tessam_VST3 Tessam_VST

artefacts="$build/formats/Tessam_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/Tessam.vst3"
cp -r "$artefacts/VST3/Tessam.vst3" "$HOME/.vst3/"
cp "$artefacts/VST/libTessam.so" "$HOME/.vst/Tessam.so"
# Earlier installs also linked the library from ~/.lxvst, which Ardour 7 does not read either; a
# host that scans both folders would list the plug-in twice. Only that very link goes.
if [ -L "$HOME/.lxvst/Tessam.so" ] && [ "$(readlink "$HOME/.lxvst/Tessam.so")" = "$HOME/.vst/Tessam.so" ]; then
  rm "$HOME/.lxvst/Tessam.so"
  rmdir --ignore-fail-on-non-empty "$HOME/.lxvst"
fi
echo "Installed $HOME/.vst3/Tessam.vst3 and $HOME/.vst/Tessam.so"

# The data folder the plug-in uses: the per-user application data folder + Kelvorn/Tessam.
data="${XDG_CONFIG_HOME:-$HOME/.config}/Kelvorn/Tessam"
mkdir -p "$data/Factory"
cp -R "$root/resources/factory/Factory/." "$data/Factory/"
echo "Installed the factory presets in $data/Factory"
