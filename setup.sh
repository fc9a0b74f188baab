#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine: installs what is missing, configures, builds, and then
#   ./setup.sh play [roost options...]   plays the game (a window when there is a display, else a headless demo)
#   ./setup.sh test                      checks the format, builds and tests the release build, runs clang-tidy,
#                                        builds and tests the sanitizer build, and runs each fuzz target a while
#   ./setup.sh build                     only builds the release binary
#   ./setup.sh package                   builds the Debian package from debian/ (build-package/roost_<version>_<arch>.deb)
set -euo pipefail
cd "$(dirname "$0")"

# libvorbis-dev: the sounds are encoded as Ogg Vorbis at build time; zlib1g-dev: screenshots are written
# with zlib; python3-fonttools: the shipped fonts are cut down to the characters the game shows.
packages=(g++ cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  libvorbis-dev zlib1g-dev python3-fonttools
  libbox2d-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format clang-tidy libclang-rt-14-dev
  xvfb xauth xdotool)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "setup: these Debian packages are missing and I can neither run apt-get as root nor use sudo:" >&2
    echo "  ${missing[*]}" >&2
    echo "setup: install them (apt-get install ${missing[*]}) and run this again." >&2
    exit 1
  fi
fi

# ROOST_JOBS caps the parallel jobs on a shared machine (default: one per processor).
jobs=${ROOST_JOBS:-$(nproc 2>/dev/null || echo 2)}

configure_and_build() { # preset (release, sanitize or fuzz; see CMakePresets.json)
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
}

mode=${1:-play}
[ $# -gt 0 ] && shift
case "$mode" in
  build)
    configure_and_build release
    ;;
  play)
    configure_and_build release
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
  test)
    # The gates first, from the quickest: the format, then the release build (warnings are errors) and its tests,
    # clang-tidy over the release build's sources, the sanitizer build and its tests, and the fuzz targets.
    tools/format.sh --check
    configure_and_build release
    ctest --preset release -j "$jobs"
    tools/tidy.sh build
    configure_and_build sanitize
    ctest --preset sanitize -j "$jobs"
    # Each fuzz target runs for ROOST_FUZZ_SECONDS (a cache setting, 20 by default), starting from fuzz/corpus/<name>.
    configure_and_build fuzz
    ctest --preset fuzz -j "$jobs"
    ;;
  *)
    echo "usage: $0 play|test|build|package" >&2
    exit 2
    ;;
esac
