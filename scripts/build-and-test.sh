#!/usr/bin/env bash
# Installs the build dependencies, then builds and runs every test:
# the Release build with the format tests on the built plug-ins, the unit tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the realtime-sanitizer test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

jobs="$(nproc)"
export CCACHE_BASEDIR="$root"

run_suite() {
  local name="$1"; shift
  local build="$root/build/$name"
  cmake -S "$root" -B "$build" -G Ninja -DTESSAM_WERROR=ON "$@"
  cmake --build "$build" --parallel "$jobs"
  ctest --test-dir "$build" --output-on-failure --no-tests=error --parallel "$jobs" --timeout 600
}

# The options are given in full: build/release is shared with the install script, whose cache
# would otherwise leave the tests out.
run_suite release -DCMAKE_BUILD_TYPE=Release -DTESSAM_BUILD_TESTS=ON -DTESSAM_BUILD_PLUGINS=ON
run_suite sanitize -DCMAKE_BUILD_TYPE=Debug -DTESSAM_SANITIZE=ON -DTESSAM_BUILD_TESTS=ON -DTESSAM_BUILD_PLUGINS=OFF
# Real-time safety of the audio thread, with clang's sanitizer: only its own test is built.
run_suite rtsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-22 -DCMAKE_CXX_COMPILER=clang++-22 \
  -DTESSAM_RTSAN=ON -DTESSAM_BUILD_TESTS=ON -DTESSAM_BUILD_PLUGINS=OFF -DTESSAM_BUILD_BENCH=OFF
