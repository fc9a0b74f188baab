#!/usr/bin/env bash
# Formats our C++ sources with the repository's .clang-format.
#   tools/format.sh          rewrites every file that is not formatted
#   tools/format.sh --check  changes nothing; lists what is not formatted and fails if anything is
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
# Every C++ file of ours: what git tracks (or, away from git, what is there outside the build folders).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' |
        while IFS= read -r -d '' f; do [ -f "$f" ] && printf '%s\0' "$f"; done)
else
    mapfile -d '' files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) \
        -printf '%P\0' | sort -z)
fi

if [ "${1:-}" = "--check" ]; then
    if ! "$clang_format" --dry-run -Werror "${files[@]}"; then
        echo "format: the files above are not formatted; run tools/format.sh to fix them" >&2
        exit 1
    fi
    echo "format: checked ${#files[@]} files, none needs formatting (nothing was changed)"
else
    "$clang_format" -i "${files[@]}"
fi
