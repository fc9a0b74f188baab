#!/usr/bin/env bash
# Start-up and exit of the game in a window, beside a bare SDL2 program, interleaved round by round:
#   tools/window_startup.sh [-r ROUNDS] [-s SCENE] [-m SHOWN | -p PROBE_SO -n PRESENT] [-b BEFORE_ROOST] ROOST BARE_WINDOW
# Needs DISPLAY (Xvfb is fine). Each round runs the bare program, then the game twice with one fresh home
# folder (HOME, and XDG_CACHE_HOME inside it): a first start, then a second one that finds whatever the first
# left there. Each run is one frame (--frames 1) in a fresh data directory; with -m, as many frames as it takes
# the scene SHOWN to come on screen (the default start's loading screen hands over to the menu, SampleScene).
# Reported per run kind: process start to the first frame on screen (the `first_frame_epoch_ms=` each one
# prints; with -m, the `scene_frame_epoch_ms=` of SHOWN), and the last frame to the end of the process;
# medians, and the ratio to the bare program's start. Mesa keeps compiled shaders in the cache directory
# too; that cache is not the game's, so every run, the bare program's included, shares one kept warm.
# With -p and -n, a game's start ends at its PRESENT-th present instead, stamped and ended there by the
# frame probe of ../shared/peers (frame_probe.so, LD_PRELOAD): the main menu of a default start is the 3rd.
# With -b, each round also runs another build of the game (its first and second start, on a cache of its
# own) right after this one's, for before-and-after figures from the same moments.
set -euo pipefail
rounds=9 scene= shown= before= probe= present=
while getopts r:s:m:b:p:n: opt; do
  case $opt in
    p) probe=$OPTARG ;;
    n) present=$OPTARG ;;
    r) rounds=$OPTARG ;;
    s) scene=$OPTARG ;;
    m) shown=$OPTARG ;;
    b) before=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || { sed -n '2,15p' "$0" >&2; exit 2; }
roost=$1 bare=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
results=$work/results
export MESA_SHADER_CACHE_DIR=$work/mesa
frames=1
[ -z "$shown" ] || frames=8
[ -z "$probe" ] || frames=60

now() { date +%s%3N; }
# run LABEL COMMAND...: prints "LABEL start_ms exit_ms" from the command's own frame stamps
run() {
  local label=$1
  shift
  local start end first last
  start=$(now)
  if [ -n "$probe" ] && [ "$label" != bare ]; then
    LD_PRELOAD=$probe PROBE_PRESENT_N=$present PROBE_EXIT=1 "$@" >"$work/out" 2>&1 || true
  else
    "$@" >"$work/out" 2>&1 || true
  fi
  end=$(now)
  if [ -n "$probe" ] && [ "$label" != bare ]; then
    first=$(grep -o 'first_frame_epoch_ms=[0-9]* present=' "$work/out" | head -1 | cut -d= -f2 | cut -d' ' -f1 || true)
  elif [ -n "$shown" ] && [ "$label" != bare ]; then
    first=$(grep -o "Scene $shown, on screen at scene_frame_epoch_ms=[0-9]*" "$work/out" | head -1 | cut -d= -f2 || true)
  else
    first=$(grep -o 'first_frame_epoch_ms=[0-9]*' "$work/out" | head -1 | cut -d= -f2 || true)
  fi
  last=$(grep -o 'last_frame_epoch_ms=[0-9]*' "$work/out" | tail -1 | cut -d= -f2 || true)
  [ -n "$first" ] || { echo "$label: no first frame reported" >&2; cat "$work/out" >&2; return; }
  last=${last:-$first}
  echo "$label $((first - start)) $((end - last))" | tee -a "$results"
}

# Mesa's shader cache warmed, untimed.
"$bare" >/dev/null 2>&1 || true
XDG_CACHE_HOME=$work/warm "$roost" --frames "$frames" --data-dir "$work/warmdata" ${scene:+--scene "$scene"} >/dev/null 2>&1 || true
[ -z "$before" ] || XDG_CACHE_HOME=$work/warm "$before" --frames "$frames" --data-dir "$work/warmdata" ${scene:+--scene "$scene"} >/dev/null 2>&1 || true

for ((round = 1; round <= rounds; round++)); do
  rm -rf "$work/home" "$work/home-b" "$work/data1" "$work/data2"
  mkdir -p "$work/home" "$work/home-b"
  run bare "$bare"
  HOME=$work/home XDG_CACHE_HOME=$work/home/.cache run first "$roost" --frames "$frames" --data-dir "$work/data1" ${scene:+--scene "$scene"}
  HOME=$work/home XDG_CACHE_HOME=$work/home/.cache run second "$roost" --frames "$frames" --data-dir "$work/data2" ${scene:+--scene "$scene"}
  if [ -n "$before" ]; then
    rm -rf "$work/data1" "$work/data2"
    HOME=$work/home-b XDG_CACHE_HOME=$work/home-b/.cache run b-first "$before" --frames "$frames" --data-dir "$work/data1" ${scene:+--scene "$scene"}
    HOME=$work/home-b XDG_CACHE_HOME=$work/home-b/.cache run b-second "$before" --frames "$frames" --data-dir "$work/data2" ${scene:+--scene "$scene"}
  fi
done

python3 - "$results" <<'PY'
import collections, statistics, sys
runs = collections.OrderedDict()
for line in open(sys.argv[1]):
    label, start, leave = line.split()
    runs.setdefault(label, []).append((int(start), int(leave)))
floor = statistics.median(s for s, _ in runs.get("bare", [(1, 0)]))
print("medians (ms): start to first frame [min-max], ratio to bare; last frame to exit [min-max]")
for label, v in runs.items():
    s = [a for a, _ in v]; e = [b for _, b in v]
    print(f"  {label:8} {statistics.median(s):6.0f} [{min(s)}-{max(s)}]  {statistics.median(s) / floor:.2f}x"
          f"   exit {statistics.median(e):5.0f} [{min(e)}-{max(e)}]")
PY
