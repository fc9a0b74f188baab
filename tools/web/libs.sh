#!/usr/bin/env bash
# Builds the libraries of the web build from Debian's own sources with emscripten, once, into a prefix kept
# outside the source tree. The prefix is named by the source versions, so a new Debian version of any of them
# builds a new prefix and an unchanged set is reused as it is.
#
#   tools/web/libs.sh            prints the prefix on its last line (building it first when it is missing)
#
# ROOST_WEB_CACHE (default ~/.cache/roost-web) holds the sources and the prefixes. The system's apt
# configuration is not touched: a private one adds deb-src lines for the very mirrors apt already uses.
set -euo pipefail

cache=${ROOST_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/roost-web}
jobs=${ROOST_JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
sources=(zlib freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer box2d nlohmann-json3 cli11)

log() { echo "web-libs: $*" >&2; }

# --- a private apt that knows the source packages -------------------------------------------------------
apt_dir=$cache/apt
mkdir -p "$apt_dir"/lists/partial "$apt_dir"/archives/partial "$apt_dir"/sources.list.d
: >"$apt_dir/sources.list"
# Every "deb" entry of the system's lists, as a "deb-src" entry for the same mirror and suites.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f" >>"$apt_dir/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed -e 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
cat >"$apt_dir/apt.conf" <<CONF
Dir::Etc::sourcelist "$apt_dir/sources.list";
Dir::Etc::sourceparts "$apt_dir/sources.list.d";
Dir::State::lists "$apt_dir/lists";
Dir::Cache::archives "$apt_dir/archives";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
APT::Sandbox::User "root";
CONF
export APT_CONFIG=$apt_dir/apt.conf
# A list older than a day is fetched again; the mirror is Debian's own.
if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 2>/dev/null)" ]; then
  log "fetching the source lists of the system's mirrors"
  apt-get update -qq >&2
fi

version_of() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -n1; }
key=""
declare -A version
for s in "${sources[@]}"; do
  v=$(version_of "$s")
  [ -n "$v" ] || { log "Debian has no source package $s on the configured mirrors"; exit 1; }
  version[$s]=$v
  key+="$s=$v "
done
key+="emcc=$(emcc --version 2>/dev/null | head -n1 | sed 's/.*) \([0-9.]*\).*/\1/')"
hash=$(echo "$key" | sha256sum | cut -c1-12)
prefix=$cache/prefix-$hash
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log "building into $prefix ($key)"
rm -rf "$prefix"
mkdir -p "$prefix" "$cache/src"
work=$cache/src
toolchain_flags=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="node;--no-experimental-fetch"
  -G Ninja)
export CFLAGS="-O2" CXXFLAGS="-O2"
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig

fetch() { # source package -> unpacked folder
  local s=$1 v=${version[$1]} dir
  dir=$work/$s-$v
  if [ ! -d "$dir" ]; then
    rm -rf "$work/tmp-$s" && mkdir -p "$work/tmp-$s"
    (cd "$work/tmp-$s" && apt-get source -qq "$s=$v" >&2)
    mv "$(find "$work/tmp-$s" -mindepth 1 -maxdepth 1 -type d | head -n1)" "$dir"
    rm -rf "$work/tmp-$s"
  fi
  echo "$dir"
}

cmake_lib() { # folder, options...
  local dir=$1
  shift
  rm -rf "$dir/build-web"
  emcmake cmake -S "$dir" -B "$dir/build-web" "${toolchain_flags[@]}" "$@" >"$dir/build-web.log" 2>&1 ||
    { tail -n 40 "$dir/build-web.log" >&2; exit 1; }
  cmake --build "$dir/build-web" -j "$jobs" >>"$dir/build-web.log" 2>&1 || { tail -n 40 "$dir/build-web.log" >&2; exit 1; }
  cmake --install "$dir/build-web" >>"$dir/build-web.log" 2>&1
}

start=$(date +%s)
# zlib: its CMake script does not get along with Debian's tree; its own configure does.
d=$(fetch zlib)
log "zlib ${version[zlib]}"
(cd "$d" && make distclean >/dev/null 2>&1 || true
  emconfigure ./configure --static --prefix="$prefix" >"$d/build-web.log" 2>&1 &&
  emmake make -j "$jobs" libz.a >>"$d/build-web.log" 2>&1 && emmake make install >>"$d/build-web.log" 2>&1) ||
  { tail -n 40 "$d/build-web.log" >&2; exit 1; }

d=$(fetch freetype)
log "freetype ${version[freetype]}"
cmake_lib "$d" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

d=$(fetch libsdl2)
log "SDL2 ${version[libsdl2]} (its configure runs a few hundred checks: minutes)"
cmake_lib "$d" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_LOADSO=OFF

d=$(fetch libsdl2-image)
log "SDL2_image ${version[libsdl2-image]}"
cmake_lib "$d" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"

d=$(fetch libsdl2-ttf)
log "SDL2_ttf ${version[libsdl2-ttf]}"
cmake_lib "$d" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

d=$(fetch libsdl2-mixer)
log "SDL2_mixer ${version[libsdl2-mixer]}"
cmake_lib "$d" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"

d=$(fetch box2d)
log "box2d ${version[box2d]}"
cmake_lib "$d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

d=$(fetch nlohmann-json3)
log "nlohmann-json ${version[nlohmann-json3]}"
cmake_lib "$d" -DJSON_BuildTests=OFF -DJSON_Install=ON

d=$(fetch cli11)
log "CLI11 ${version[cli11]}"
cmake_lib "$d" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF

echo "$key" >"$prefix/versions"
touch "$prefix/.complete"
log "done in $(($(date +%s) - start)) s"
echo "$prefix"
