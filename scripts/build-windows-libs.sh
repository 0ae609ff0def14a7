#!/usr/bin/env bash
# Builds the libraries that the Windows program links, for x86-64 Windows with
# Debian's MinGW-w64, from Debian's source packages: Qt 6 (Core, Gui, Widgets,
# PrintSupport, Test; the windows and offscreen platforms), zlib,
# libxlsxwriter and libqrencode. They are installed into one folder outside
# the checkout, named by a key of the versions, the options, the patches and
# the compilers; a second run finds it complete and builds nothing, and any
# change of those builds a new one. Qt, the long part, has a folder of its own
# keyed by Qt's part alone, so that a change of the other libraries reuses it.
# The folder is the last line printed.
#   build-windows-libs.sh [--without-qt]                 build (if needed); print the folder
#   build-windows-libs.sh [--without-qt] --print-prefix  only print the folder
# --without-qt builds zlib, libxlsxwriter and libqrencode alone, for the
# core, the export and the command line without reports.
# Installs what it needs (run as root on Debian 12).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
patches="$here/scripts/windows-patches"
toolchain="$here/scripts/mingw-w64-x86_64.cmake"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/rv820-windows"

# The Debian source packages built.
qt_source=qt6-base=6.4.2+dfsg-10
zlib_source=zlib=1:1.2.13.dfsg-1
xlsxwriter_source=libxlsxwriter=1.1.4-2
qrencode_source=qrencode=4.1.1-1

# Only what the program uses, with Qt's own copies of the libraries it needs.
# Debian's source lacks the Wintab headers, which tablet events and Direct2D
# need. OpenGL is off from the input on: else Qt keeps its dynamic OpenGL,
# which the Windows platform plugin then compiles against.
qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_system_libb2=OFF -DFEATURE_system_textmarkdownreader=OFF
  -DFEATURE_testlib=ON -DFEATURE_printsupport=ON -DFEATURE_widgets=ON
  -DFEATURE_png=ON -DFEATURE_jpeg=ON -DFEATURE_gif=ON -DFEATURE_ico=ON
)
library_options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF)

bash "$here/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix cmake ninja-build \
  dpkg-dev patch xz-utils bzip2 qt6-base-dev qt6-base-dev-tools

# Unpacks a Debian source package (NAME=VERSION) into WORK/NAME, with
# Debian's patches when its Debian part can be fetched, else its original
# tarball alone; then applies our patches for it.
unpack() {
  local work=$1 name=${2%%=*} version=${2#*=}
  local upstream=${version#*:}
  upstream=${upstream%-*}
  [ -d "$work/$name" ] && return
  mkdir -p "$work/download"
  (cd "$work/download" && apt-get source --download-only "$2" >/dev/null 2>&1 || true)
  local dsc="$work/download/${name}_${upstream}-${version##*-}.dsc"
  rm -rf "$work/$name.tmp"
  if [ -f "$dsc" ] && ls "$work/download/${name}_${upstream}"-*.debian.tar.* >/dev/null 2>&1; then
    dpkg-source --no-check -x "$dsc" "$work/$name.tmp" >/dev/null
  else
    echo "the Debian part of $2 is missing: its original tarball alone"
    mkdir -p "$work/$name.tmp"
    tar -xf "$(ls "$work/download/${name}_${upstream}".orig.tar.*)" -C "$work/$name.tmp" --strip-components=1
  fi
  for p in "$patches/$name"-*.patch; do
    if [ -f "$p" ]; then patch -d "$work/$name.tmp" -p1 <"$p"; fi
  done
  mv "$work/$name.tmp" "$work/$name"
}

# Runs one step once: its output goes to a log, shown when it fails. The step
# runs as a job of its own so that its first failing command ends it.
step() {
  local work=$1 name=$2
  shift 2
  [ -f "$work/$name.done" ] && return
  echo "== $name ($(date -u +%T))"
  "$@" >"$work/$name.log" 2>&1 &
  if ! wait $!; then
    tail -40 "$work/$name.log"
    echo "$name failed: $work/$name.log"
    exit 1
  fi
  touch "$work/$name.done"
}

# Configures for Windows, installing into the folder given.
cross() {
  echo -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$1" \
    -DCMAKE_FIND_ROOT_PATH="$1" -DCMAKE_PREFIX_PATH="$1"
}

build_qt() {
  local work=$qt_prefix.work
  unpack "$work" "$qt_source"
  # shellcheck disable=SC2046
  cmake -S "$work/qt6-base" -B "$work/build" $(cross "$qt_prefix") "${qt_options[@]}" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  nice -n 5 cmake --build "$work/build" -j2
  cmake --install "$work/build"
}

build_zlib() {
  unpack "$work" "$zlib_source"
  # The static library alone: its build files make the DLL from a resource
  # file that Debian's source lacks.
  local sources=(adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback
    inffast inflate inftrees trees uncompr zutil)
  mkdir -p "$prefix/lib" "$prefix/include"
  (
    cd "$work/zlib"
    for s in "${sources[@]}"; do x86_64-w64-mingw32-gcc-posix -O2 -c "$s.c"; done
    x86_64-w64-mingw32-ar rcs "$prefix/lib/libz.a" "${sources[@]/%/.o}"
  )
  cp "$work/zlib/zlib.h" "$work/zlib/zconf.h" "$prefix/include/"
}

build_qrencode() {
  unpack "$work" "$qrencode_source"
  # shellcheck disable=SC2046
  cmake -S "$work/qrencode" -B "$work/qrencode-build" $(cross "$prefix") "${library_options[@]}" \
    -DWITH_TOOLS=OFF -DWITH_TESTS=OFF
  cmake --build "$work/qrencode-build" --target install -j2
}

build_xlsxwriter() {
  unpack "$work" "$xlsxwriter_source"
  # shellcheck disable=SC2046
  cmake -S "$work/libxlsxwriter" -B "$work/libxlsxwriter-build" $(cross "$prefix") "${library_options[@]}" \
    -DZLIB_ROOT="$prefix"
  cmake --build "$work/libxlsxwriter-build" --target install -j2
}

# What decides Qt's build: its source, options and patches, the compilers,
# the host's Qt (its tools build the target's Qt).
qt_recipe() {
  printf '%s\n' "$qt_source" "${qt_options[@]}"
  dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix \
    gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev qt6-base-dev qt6-base-dev-tools
  cat "$toolchain" "$patches"/qt6-base-*
}
with_qt=true
print_prefix=false
for argument in "$@"; do
  case $argument in
    --without-qt) with_qt=false ;;
    --print-prefix) print_prefix=true ;;
    *) echo "usage: build-windows-libs.sh [--without-qt] [--print-prefix]" >&2; exit 2 ;;
  esac
done
# What decides the whole folder: Qt's build (where it has Qt) and the other
# libraries', their build commands among them.
recipe() {
  if $with_qt; then qt_recipe; fi
  printf '%s\n' "$zlib_source" "$xlsxwriter_source" "$qrencode_source" "${library_options[@]}"
  declare -f build_zlib build_qrencode build_xlsxwriter
  cat "$patches"/*
}
qt_prefix="$cache/qt6.4.2-$(qt_recipe | sha256sum | cut -c1-16)"
prefix="$cache/libs-$($with_qt || echo without-qt-)$(recipe | sha256sum | cut -c1-16)"
if $print_prefix; then
  echo "$prefix"
  exit 0
fi
# One build of a folder at a time: a second run waits, then finds the folder
# complete. Qt, which folders with Qt share, has a lock of its own.
mkdir -p "$cache"
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "== the libraries for Windows are built already"
  echo "$prefix"
  exit 0
fi

# Debian's sources come from the archive that apt uses already.
debian_sources=/etc/apt/sources.list.d/debian.sources
source_list=/etc/apt/sources.list.d/rv820-deb-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f "$debian_sources" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$debian_sources" >"$source_list"
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"${source_list%.sources}.list"
  fi
  apt-get update
fi

started=$(date +%s)
if $with_qt; then
  exec 8>"$qt_prefix.lock"
  flock 8
fi
if $with_qt && [ ! -f "$qt_prefix/.complete" ]; then
  mkdir -p "$qt_prefix.work"
  step "$qt_prefix.work" qt build_qt
  touch "$qt_prefix/.complete"
  rm -rf "$qt_prefix.work"
fi
# The other libraries build in a minute or two: from the start every time.
work="$prefix.work"
rm -rf "$prefix" "$work"
mkdir -p "$work"
mkdir -p "$prefix"
if $with_qt; then
  cp -a "$qt_prefix/." "$prefix/"
  rm "$prefix/.complete"
fi
step "$work" zlib build_zlib
step "$work" qrencode build_qrencode
step "$work" xlsxwriter build_xlsxwriter
echo "== the libraries for Windows took $(( ($(date +%s) - started) / 60 )) min"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
