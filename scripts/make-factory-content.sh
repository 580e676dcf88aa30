#!/usr/bin/env bash
# Builds the factory preset collection into resources/factory/Factory with bench/factory, then
# renders every preset with bench/render and checks each rendering with sox: audible, not
# clipping, no DC offset. Needs sox.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
command -v sox >/dev/null || { echo "make-factory-content: sox is needed" >&2; exit 1; }

export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSAM_BUILD_BENCH=ON
cmake --build "$build" --target factory render

"$build/bench/factory" "$root/resources/factory"

renders="$(mktemp -d)"
trap 'rm -rf "$renders"' EXIT
status=0
while IFS= read -r -d '' preset; do
  name="$(basename "$preset" .kvpreset)"
  wav="$renders/$name.wav"
  "$build/bench/render" --preset "$preset" --out "$wav" --rate 48000 --tail 2 >/dev/null
  stats="$(sox "$wav" -n stats 2>&1)"
  field() { awk -v key="$1" 'index($0, key) == 1 { print $(NF - 2) }' <<<"$stats"; }
  peak="$(field 'Pk lev dB')"
  rms="$(field 'RMS lev dB')"
  dc="$(field 'DC offset')"
  verdict="ok"
  awk -v p="$peak" -v r="$rms" -v d="$dc" 'BEGIN { exit !(p < -0.5 && r > -40 && d < 0.01 && d > -0.01) }' || verdict="FAIL"
  [ "$verdict" = ok ] || status=1
  printf '%-28s peak %6s dB  rms %6s dB  dc %8s  %s\n' "$name" "$peak" "$rms" "$dc" "$verdict"
done < <(find "$root/resources/factory" -name '*.kvpreset' -print0 | sort -z)
exit "$status"
