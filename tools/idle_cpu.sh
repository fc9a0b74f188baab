#!/usr/bin/env bash
# CPU a window costs while it sits still: each command is started in turn (interleaved rounds, so a noisy
# machine hits them alike), left to settle, and its CPU time (user + system, every thread, from /proc) is read
# over a span; then it is stopped by its pid. Medians at the end, and each one's ratio to the first command.
#   tools/idle_cpu.sh [-r ROUNDS] [-s SECONDS] [-w SETTLE] LABEL='COMMAND ...' ...
# e.g. under Xvfb (DISPLAY set):
#   tools/idle_cpu.sh floor='./bare-idle --seconds 30' menu="build/roost --data-dir $(mktemp -d)" \
#     pick="build/roost --scene Game --data-dir $(mktemp -d)"
set -euo pipefail
rounds=5 secs=10 settle=4
while getopts r:s:w: opt; do
  case $opt in
    r) rounds=$OPTARG ;;
    s) secs=$OPTARG ;;
    w) settle=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { sed -n '2,8p' "$0" >&2; exit 2; }
tick=$(getconf CLK_TCK)
results=$(mktemp)
trap 'rm -f "$results"' EXIT
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

for ((round = 1; round <= rounds; round++)); do
  for entry in "$@"; do
    label=${entry%%=*}
    read -r -a argv <<<"${entry#*=}"
    "${argv[@]}" >/dev/null 2>&1 &
    pid=$!
    sleep "$settle"
    a=$(ticks "$pid")
    sleep "$secs"
    b=$(ticks "$pid")
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v l="$label" -v r="$round" -v t=$((b - a)) -v k="$tick" -v s="$secs" \
      'BEGIN { printf "%s round %d: %.2f CPU s in %d s (%.1f%% of a core)\n", l, r, t / k, s, 100 * t / k / s }'
    echo "$label $(((b - a)))" >>"$results"
  done
done

python3 - "$results" "$tick" "$secs" <<'PY'
import collections, statistics, sys
ticks = collections.OrderedDict()
for line in open(sys.argv[1]):
    label, t = line.split()
    ticks.setdefault(label, []).append(int(t) / int(sys.argv[2]))
first = statistics.median(next(iter(ticks.values())))
print(f"medians, CPU seconds per {sys.argv[3]} s (ratio to {next(iter(ticks))}):")
for label, v in ticks.items():
    m = statistics.median(v)
    ratio = f"{m / first:.2f}x" if first > 0 else "-"
    print(f"  {label:12} {m:.2f} s  [{min(v):.2f}-{max(v):.2f}]  {ratio}")
PY
