#!/usr/bin/env bash
# tools/tidy.sh's memory of clean files, on a small tree of its own: a file is taken from the cache only while
# nothing it includes has changed, a finding is reported on every run, and a second clone finds the first's keys.
#   tests/TidyCache.sh SOURCE_TREE WORK_DIR
set -uo pipefail
src=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
export ROOST_TIDY_CACHE=$work/cache ROOST_JOBS=1

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# tree DIR: a project with one file, a.cpp, including "a.h" (in src/) and "b.h", which the include path finds in
# second/ unless first/ has one.
tree() {
  local t=$1
  mkdir -p "$t/tools" "$t/src" "$t/first" "$t/second" "$t/b"
  cp "$src/tools/tidy.sh" "$t/tools/"
  printf "Checks: '-*,modernize-use-nullptr'\nWarningsAsErrors: '*'\n" >"$t/.clang-tidy"
  printf '#include "a.h"\n#include "b.h"\nint Sum() { return A() + B(); }\n' >"$t/src/a.cpp"
  printf '#pragma once\ninline int A() { return 1; }\n' >"$t/src/a.h"
  printf '#pragma once\ninline int B() { return 2; }\n' >"$t/second/b.h"
  cat >"$t/b/compile_commands.json" <<JSON
[{"directory": "$t/b", "file": "$t/src/a.cpp",
  "command": "clang++ -std=c++20 -I$t/first -I$t/second -o a.o -c $t/src/a.cpp"}]
JSON
}

# run TREE WANT (pass|fail) CHECKED (how many files clang-tidy had to check) WHAT
run() {
  local t=$1 want=$2 checked=$3 what=$4 out rc
  out=$("$t/tools/tidy.sh" "$t/b" 2>&1)
  rc=$?
  if [ "$want" = pass ] && [ $rc -ne 0 ]; then fail "$what: tidy failed: $out"; return; fi
  if [ "$want" = fail ] && [ $rc -eq 0 ]; then fail "$what: tidy passed: $out"; return; fi
  if [ "$want" = pass ] && ! grep -q "($checked checked," <<<"$out"; then fail "$what: not $checked checked: $out"; fi
  LAST=$out
}

one=$work/one
tree "$one"
run "$one" pass 1 "a clean file, first run"
run "$one" pass 0 "the same file again"

# A header's change is a change of the file: a fault in it is found, and again on the next run.
printf '#pragma once\ninline int A() { return 1; }\ninline int* Nowhere() { return 0; }\n' >"$one/src/a.h"
run "$one" fail 1 "a finding in an included header"
grep -q "a.h:3:.*modernize-use-nullptr" <<<"$LAST" || fail "the finding does not name a.h:3: $LAST"
run "$one" fail 1 "the same finding, second run"
printf '#pragma once\ninline int A() { return 1; }\ninline int* Nowhere() { return 0; } // NOLINT\n' >"$one/src/a.h"
run "$one" pass 1 "the finding marked NOLINT"
run "$one" pass 0 "the NOLINT, second run"

# A header added where no include finds it sends the file back to clang, which finds the same headers.
printf '#pragma once\n' >"$one/src/unused.h"
run "$one" pass 0 "a header added that nothing includes"

# A new header that the include path finds before the one used so far.
printf '#pragma once\ninline int* B() { return 0; }\n' >"$one/first/b.h"
run "$one" fail 1 "a new header found first by the include path"
grep -q "first/b.h:2:.*modernize-use-nullptr" <<<"$LAST" || fail "the finding does not name first/b.h:2: $LAST"
rm "$one/first/b.h"
run "$one" pass 0 "the new header removed again"

# A second clone of the same tree, elsewhere, with the same cache.
two=$work/two
tree "$two"
printf '#pragma once\ninline int A() { return 1; }\ninline int* Nowhere() { return 0; } // NOLINT\n' >"$two/src/a.h"
run "$two" pass 0 "a second clone of the same tree"

if [ $failures -ne 0 ]; then
  echo "$failures of the tidy cache's checks failed"
  exit 1
fi
echo "the tidy cache re-checks what changed and keeps what did not"
