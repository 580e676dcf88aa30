#!/usr/bin/env bash
# Installs the build dependencies, then builds and runs every test:
# the Release build with the format tests on the built plug-ins, the unit tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the realtime-sanitizer test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

jobs="$(nproc)"

# The editor's tests and the format tests open windows: without a display they get a virtual one.
if [ -z "${DISPLAY:-}" ]; then
  Xvfb :47 -screen 0 2560x1600x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
  export DISPLAY=:47
  for _ in $(seq 50); do
    xdpyinfo -display :47 >/dev/null 2>&1 && break
    sleep 0.1
  done
fi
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
