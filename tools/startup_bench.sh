#!/usr/bin/env bash
# Time from process start to the first drawn frame, and the peak memory of a headless run.
#   tools/startup_bench.sh [path/to/roost] [runs] [scene]
# Each run starts roost headless in a fresh data directory, steps one frame, draws it and writes it as PNG,
# so the time covers start-up, building the scene, rasterising its pictures and texts, and the PNG.
set -euo pipefail
roost=${1:-build/roost}
runs=${2:-10}
scene=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
args=(--headless --frames 1 --screenshot "$work/first.png" --seed 1)
[ -n "$scene" ] && args+=(--scene "$scene")

times=()
for i in $(seq "$runs"); do
  rm -rf "$work/data"
  start=$(date +%s%N)
  "$roost" "${args[@]}" --data-dir "$work/data" >/dev/null 2>&1
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" '
  { t[NR] = $1; sum += $1 }
  END { printf "first frame: mean %.1f ms, median %.1f ms, min %.1f ms, max %.1f ms (%d runs)\n",
        sum / NR / 1000, t[int((NR + 1) / 2)] / 1000, t[1] / 1000, t[NR] / 1000, runs }'

rm -rf "$work/data"
/usr/bin/time -v "$roost" "${args[@]}" --data-dir "$work/data" 2>&1 >/dev/null |
  awk -F': ' '/Maximum resident set size/ { printf "peak memory (1 frame): %.1f MB\n", $2 / 1024 }'
rm -rf "$work/data"
/usr/bin/time -v "$roost" --headless --frames 600 --seed 1 --data-dir "$work/data" ${scene:+--scene "$scene"} \
  --screenshot "$work/last.png" 2>&1 >/dev/null |
  awk -F': ' '/Maximum resident set size/ { printf "peak memory (600 frames): %.1f MB\n", $2 / 1024 }'
