#!/usr/bin/env bash
# Plays every scenario script with two builds of the game and compares what each printed, line for line:
# a change meant to keep the game's behaviour (a faster engine, a cache) must leave every output alike.
#   tools/compare_scripts.sh BEFORE_ROOST AFTER_ROOST [SCRIPTS_DIR]   (default tests/scripts)
# Each run is headless with --seed 1 in a fresh data directory; the line naming the asset folder is left out.
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,5p' "$0" >&2; exit 2; }
before=$1 after=$2 dir=${3:-$(dirname "$0")/../tests/scripts}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
same=0 differ=0
play() { # BINARY SCRIPT OUT
  rm -rf "$work/data" && mkdir -p "$work/data"
  local status=0
  (cd "$work/data" && timeout 300 "$1" --headless --data-dir "$work/data" --seed 1 --script "$2") >"$3.raw" 2>&1 ||
    status=$?
  grep -v "Assets from" "$3.raw" >"$3" || true
  echo "exit status $status" >>"$3"
}
while IFS= read -r script; do
  play "$before" "$script" "$work/before"
  play "$after" "$script" "$work/after"
  if cmp -s "$work/before" "$work/after"; then
    same=$((same + 1))
  else
    differ=$((differ + 1))
    echo "differs: $script"
    diff "$work/before" "$work/after" | head -20
  fi
done < <(find "$dir" -name '*.roost' | sort)
echo "scripts alike: $same, differing: $differ"
[ "$differ" -eq 0 ]
