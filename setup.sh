#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine: installs what is missing, configures, builds, and then
#   ./setup.sh play [roost options...]   plays the game (a window when there is a display, else a headless demo);
#                                        installs and builds only what the game needs
#   ./setup.sh test                      checks the format, builds the release build and the web page, then
#                                        plays the page in headless Chromium beside the rest: the release tests,
#                                        clang-tidy, the sanitizer build and its tests, each fuzz target a while;
#                                        a line as each gate ends and a table of their times at the end
#   ./setup.sh build                     only builds the release binary
#   ./setup.sh package                   builds the Debian package from debian/ (build-package/roost_<version>_<arch>.deb)
#   ./setup.sh web                       builds the game as a web page into build-web/ (docs/WEB.md)
set -euo pipefail
cd "$(dirname "$0")"

# What the game needs to build and run (libvorbis-dev: the sounds are encoded as Ogg Vorbis at build time;
# libspng-dev: screenshots are written as PNG; python3-fonttools: the shipped fonts are cut down to the
# characters the game shows), and what only the tests, the benchmarks and the checks need.
game_packages=(g++ cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  libvorbis-dev libspng-dev python3-fonttools
  libbox2d-dev nlohmann-json3-dev libcli11-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format clang-tidy libclang-rt-14-dev lld
  xvfb xauth xdotool)

mode=${1:-play}
[ $# -gt 0 ] && shift
case "$mode" in
  play | test | build | package | web) ;;
  *)
    echo "usage: $0 play|test|build|package|web" >&2
    exit 2
    ;;
esac
packages=("${game_packages[@]}")
case "$mode" in
  play) ;;
  # The package's own build tools come from debian/control, in the package case below.
  package) packages+=("${test_packages[@]}") ;;
  *) packages+=("${test_packages[@]}") ;;
esac
# The web build: emscripten, dpkg-dev for apt-get source, and Chromium with its driver for the page's test.
if [ "$mode" = web ] || [ "$mode" = test ]; then
  packages+=(emscripten dpkg-dev chromium chromium-driver python3-selenium)
fi

missing_packages() {
  local p
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$p"
    fi
  done
}
install_failed() {
  echo "setup: could not install the Debian packages this needs: ${missing[*]}" >&2
  echo "setup: install them yourself (as root: apt-get install ${missing[*]}) and run ./setup.sh $mode again." >&2
  exit 1
}

mapfile -t missing < <(missing_packages)
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "setup: these Debian packages are missing and I can neither run apt-get as root nor use sudo." >&2
    install_failed
  fi
  # Each step is checked on its own: a refused sudo or a failed download stops here, not at a missing cmake.
  if ! "${as_root[@]}" apt-get update -qq; then
    echo "setup: apt-get update failed (see above)." >&2
    install_failed
  fi
  # A player's command takes only what the game's build needs, without what those packages merely recommend
  # (python3-fonttools alone recommends scipy and its kin).
  lean=()
  [ "$mode" = play ] && lean=(--no-install-recommends)
  if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${lean[@]}" "${missing[@]}"; then
    echo "setup: apt-get install failed (see above)." >&2
    install_failed
  fi
  mapfile -t missing < <(missing_packages)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: apt-get finished but these are still not installed." >&2
    install_failed
  fi
fi

# ROOST_JOBS caps the parallel jobs on a shared machine (default: one per processor).
jobs=${ROOST_JOBS:-$(nproc 2>/dev/null || echo 2)}

# ccache hits across clones of the project (CI builds in a fresh clone every time): paths under the clone are
# hashed relative to it, and the folder a compiler runs in is not part of the key. CMakeLists.txt passes the
# same to ccache itself; these cover a compiler ccache is called for by hand.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

# The gates' times: one line as each one ends, and the table at the end (wall and CPU time of each; the CPU
# time is what the gate's processes used, all their children included). A gate that mostly waits (the web
# page plays in real time) runs beside the gates after it; its output and its line come when it has ended, and
# a failure there fails the command as any gate's does.
gate_rows=()
gates_dir=""  # the gates' results and the output of those beside, made with the first gate
cleanup=()
hz=$(getconf CLK_TCK 2>/dev/null || echo 100)
gates_start=$SECONDS
gates_cpu=0
bg_names=() bg_pids=() bg_logs=()
kill_tree() { # pid: the process and everything it started
  local child
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
stop_background() {
  local pid
  for pid in "${bg_pids[@]}"; do [ -n "$pid" ] && kill_tree "$pid"; done
  bg_pids=()
}
trap 'stop_background; [ ${#cleanup[@]} -eq 0 ] || rm -rf "${cleanup[@]}"' EXIT
gates_folder() {
  if [ -z "$gates_dir" ]; then
    gates_dir=$(mktemp -d "${TMPDIR:-/tmp}/roost-gates.XXXXXX")
    cleanup+=("$gates_dir")
  fi
}
print_table() {
  [ ${#gate_rows[@]} -gt 0 ] || return 0
  echo "setup: gate                 wall s    CPU s"
  local row
  for row in "${gate_rows[@]}"; do echo "setup: $row"; done
  printf 'setup: %-20s %7d %8d\n' "all gates" $((SECONDS - gates_start)) "$gates_cpu"
}
timed() { # result-file command...: runs the command, then writes its status, wall and CPU time (this
  # subshell's finished children: every process the command started) to the file
  local out=$1
  shift
  local t0=$SECONDS rc=0 stat
  "$@" || rc=$?
  read -r stat </proc/$BASHPID/stat
  stat=${stat##*) }
  read -r -a f <<<"$stat"
  echo "$rc $((SECONDS - t0)) $(((f[13] + f[14]) / hz))" >"$out"
}
gate_ended() { # name result-file: the gate's line and row; a failed gate stops everything with the table so far
  local name=$1 rc wall cpu
  read -r rc wall cpu <"$2" || { rc=1 wall=0 cpu=0; }
  gates_cpu=$((gates_cpu + cpu))
  gate_rows+=("$(printf '%-20s %7d %8d%s' "$name" "$wall" "$cpu" "$([ "$rc" -eq 0 ] || echo '  FAILED')")")
  echo "setup: $name $([ "$rc" -eq 0 ] && echo done || echo FAILED), ${wall} s (CPU ${cpu} s)"
  if [ "$rc" -ne 0 ]; then
    stop_background
    print_table
    exit "$rc"
  fi
}
background_ended() { # wait: waits for every gate still running beside; else reports only those that ended
  local i
  for i in "${!bg_pids[@]}"; do
    [ -n "${bg_pids[$i]}" ] || continue
    # The result is written as the gate's command ends.
    [ "${1:-}" = wait ] || [ -f "${bg_logs[$i]}.result" ] || continue
    wait "${bg_pids[$i]}" || true
    bg_pids[i]=""
    echo "setup: --- the output of ${bg_names[$i]} ---"
    cat "${bg_logs[$i]}"
    gate_ended "${bg_names[$i]}" "${bg_logs[$i]}.result"
  done
}
gate() { # name command...: runs one gate, timed
  local name=$1
  shift
  gates_folder
  local result=$gates_dir/gate.result
  echo "setup: $name ..."
  (timed "$result" "$@")
  gate_ended "$name" "$result"
  background_ended
}
gate_beside() { # name command...: starts a gate that runs beside the next ones
  local name=$1
  shift
  gates_folder
  local log=$gates_dir/beside-${#bg_names[@]}.log
  echo "setup: $name ... (beside the next gates; its output follows when it ends)"
  (timed "$log.result" "$@") >"$log" 2>&1 &
  bg_pids+=($!)
  bg_names+=("$name")
  bg_logs+=("$log")
}

# A build's progress line (Ninja's status): the preset, steps done of all, seconds so far.
build_preset() { # preset [cmake -D options...] -- [cmake --build options...]
  local preset=$1
  shift
  local configure=() build=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do configure+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  build=("$@")
  cmake --preset "$preset" "${configure[@]}" >/dev/null &&
    NINJA_STATUS="setup: $preset build %f/%t steps, %e s: " cmake --build --preset "$preset" -j "$jobs" "${build[@]}"
}
configure_and_build() { build_preset "$1" -DBUILD_TESTING=ON; }

# The tests' throwaway folders (data directories, the screen checker's, the install test's prefix) go on a
# tmpfs where the machine has one: the game flushes every save to its disk, and on a disk the tests would spend
# most of their time waiting for those flushes. The flushing itself is what the storage tests check.
# ROOST_TEST_TMPDIR names the folder to use instead.
test_tmpdir() {
  local d
  for d in "${ROOST_TEST_TMPDIR:-}" /dev/shm "${XDG_RUNTIME_DIR:-}"; do
    [ -n "$d" ] && [ -d "$d" ] && [ -w "$d" ] || continue
    if [ -z "${ROOST_TEST_TMPDIR:-}" ]; then
      [ "$(stat -f -c %T "$d" 2>/dev/null)" = tmpfs ] || continue
      # At least 1 GiB free, so the tests do not fill the machine's memory.
      [ "$(df -Pk "$d" 2>/dev/null | awk 'NR == 2 { print $4 }')" -ge 1048576 ] 2>/dev/null || continue
    fi
    mktemp -d "$d/roost-test.XXXXXX" && return 0
  done
  return 1
}

# --- the web build: the libraries from Debian's sources (built once, cached), then the page in build-web/ ---
# The page ships the desktop build's assets (its synthesised sounds, cut fonts, icons), so those come first.
build_web() {
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs" --target roost_sounds roost_icons
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  ROOST_WEB_PREFIX=$(ROOST_JOBS=$jobs tools/web/libs.sh | tail -n1)
  export ROOST_WEB_PREFIX
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs"
}
case "$mode" in
  build)
    gate "release build" configure_and_build release
    ;;
  play)
    # Only the game: no tests, no benchmarks, no test tools.
    build_preset release -DBUILD_TESTING=OFF -- --target roost
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      exec ./build/roost "$@"
    else
      echo "setup: no display found, running the headless demo (see README for options)"
      exec ./build/roost --headless --demo "$@"
    fi
    ;;
  package)
    # The Debian package, built as Debian builds it: dpkg-buildpackage from debian/ (Debian's compilers and
    # flags, the tests that need no display run during the build) with the build dependencies that
    # debian/control names, in a clean copy of this tree, as dpkg-buildpackage writes its results beside the
    # tree it builds. Leaves build-package/roost_<version>_<arch>.deb with the source package (.dsc, .tar.xz),
    # the .buildinfo and the .changes.
    as_root() {
      if [ "$(id -u)" -eq 0 ]; then "$@"; elif command -v sudo >/dev/null 2>&1; then sudo "$@"; else
        echo "setup: run as root, or install sudo, to install the packaging tools: $*" >&2; exit 1; fi
    }
    if ! command -v dpkg-buildpackage >/dev/null || ! dpkg-query -W -f='${Status}' debhelper 2>/dev/null |
      grep -q "install ok installed"; then
      as_root apt-get update -qq
      as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq dpkg-dev debhelper
    fi
    if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
      as_root env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq ./
    fi
    version=$(dpkg-parsechangelog -S Version)
    rm -rf build-package && mkdir -p "build-package/roost-$version"
    # What git tracks or would track (a change not yet committed is built too); without git, all but the builds.
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
      git ls-files -z --cached --others --exclude-standard |
        tar --null --ignore-failed-read -T - -cf - | tar -xf - -C "build-package/roost-$version"
    else
      tar --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "build-package/roost-$version"
    fi
    # The compiler cache of this machine, which debhelper's own HOME would hide (debian/rules keeps it from
    # rewriting paths, so the package is the one a build without it makes).
    if command -v ccache >/dev/null; then export CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir)}; fi
    (cd "build-package/roost-$version" && dpkg-buildpackage -us -uc -j"$jobs")
    ls -l build-package/*.deb
    ;;
  web)
    build_web
    echo "setup: the page is in build-web/; serve it with: python3 web/serve.py (see README)"
    ;;
  test)
    if scratch=$(test_tmpdir); then
      cleanup+=("$scratch")
      echo "setup: the tests' throwaway folders are in $scratch"
    else
      scratch=${TMPDIR:-/tmp}
      echo "setup: no tmpfs found; the tests' throwaway folders are in $scratch, on a disk, which is slower"
    fi
    # The gates: the format, the release build (warnings are errors), the web build (it takes the release
    # build's sounds and icons), then the web page's test, which plays the game in Debian's headless Chromium
    # in real time and so mostly waits, beside the rest: the release tests, clang-tidy over the release
    # build's sources, the sanitizer build, the fuzz targets and the sanitizer tests. The page's test fails,
    # saying why, where Chromium cannot start.
    gate format tools/format.sh --check
    gate "release build" configure_and_build release
    gate "web build" build_web
    gate_beside "web page" env TMPDIR="$scratch" /usr/bin/python3 web/test_page.py build-web
    gate "release tests" env TMPDIR="$scratch" ctest --preset release -j "$jobs"
    gate tidy tools/tidy.sh build
    gate "sanitizer build" configure_and_build sanitize
    # Each fuzz target runs for ROOST_FUZZ_SECONDS (a cache setting, 20 by default), starting from fuzz/corpus/<name>.
    gate "fuzz build" build_preset fuzz
    gate "fuzz run" env TMPDIR="$scratch" ctest --preset fuzz -j "$jobs"
    gate "sanitizer tests" env TMPDIR="$scratch" ctest --preset sanitize -j "$jobs"
    background_ended wait
    print_table
    ;;
esac
