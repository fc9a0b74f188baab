#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over our C++ sources, several files at a time.
#   tools/tidy.sh [BUILD_DIR] [FILE...]
# BUILD_DIR is a configured build with compile_commands.json (default: build, the release build). Without FILEs it
# checks every source file of ours in that build: the game's folders, the tests, the tools and the benchmarks.
# Prints the findings of each file that has any and fails if any file has one.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

build=${1:-build}
[ $# -gt 0 ] && shift
if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy: $build/compile_commands.json is missing; configure first (cmake --preset release)" >&2
    exit 2
fi

clang_tidy=${CLANG_TIDY:-clang-tidy}
jobs=${ROOST_JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ $# -gt 0 ]; then
    files=("$@")
else
    # Our own translation units: under the source tree and not generated into a build folder.
    mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
        grep "^$root/" | grep -v "^$root/build" | sort -u)
fi
if [ ${#files[@]} -eq 0 ]; then
    echo "tidy: no source files found in $build/compile_commands.json" >&2
    exit 2
fi

# The build's flags are GCC's; clang does not know a few of them (-Wno-restrict), which is no finding of ours.
# Headers are checked when they are ours (under the source tree), never the system's.
export clang_tidy build root
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$jobs" sh -c '
    out=$("$clang_tidy" -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option \
          --header-filter="^$root/" "$1" 2>&1) && exit 0
    printf "%s\n" "$out" | grep -v -e "warnings\{0,1\} generated\.$" -e "^Suppressed [0-9]* warnings" \
        -e "^Use -header-filter=" >&2
    exit 1' tidy || {
    echo "tidy: the findings above are errors; fix them (see .clang-tidy for the checks)" >&2
    exit 1
}
echo "tidy: ${#files[@]} files clean"
