#!/usr/bin/env bash
# Builds the libraries that the Windows program links, for x86-64 Windows with
# Debian's MinGW-w64, from Debian's source packages: Qt 6 (Core, Gui, Widgets,
# PrintSupport, Test; the windows and offscreen platforms), zlib,
# libxlsxwriter and libqrencode. They are installed into one folder outside
# the checkout, named by a key of the versions, the options, the patches and
# the compilers; a second run finds it complete and builds nothing, and any
# change of those builds a new one. The folder is the last line printed.
#   build-windows-libs.sh                  build (if needed); print the folder
#   build-windows-libs.sh --print-prefix   only print the folder
# Installs what it needs (run as root on Debian 12).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
patches="$here/scripts/windows-patches"
toolchain="$here/scripts/mingw-w64-x86_64.cmake"

# The Debian source packages built.
qt_source=qt6-base=6.4.2+dfsg-10
zlib_source=zlib=1:1.2.13.dfsg-1+deb12u1
xlsxwriter_source=libxlsxwriter=1.1.4-2
qrencode_source=qrencode=4.1.1-1

# Only what the program uses, with Qt's own copies of the libraries it needs.
# Debian's source lacks the Wintab headers, which tablet events and Direct2D
# need.
qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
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
  dpkg-dev patch xz-utils qt6-base-dev qt6-base-dev-tools

# The recipe: everything that decides what the folder holds.
recipe() {
  printf '%s\n' "$qt_source" "$zlib_source" "$xlsxwriter_source" "$qrencode_source" \
    "${qt_options[@]}" "${library_options[@]}"
  dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix \
    gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev qt6-base-dev qt6-base-dev-tools
  cat "$toolchain" "$patches"/*
}
key=$(recipe | sha256sum | cut -c1-16)
prefix="${XDG_CACHE_HOME:-$HOME/.cache}/rv820-windows/qt6.4.2-$key"
if [ "${1:-}" = --print-prefix ]; then
  echo "$prefix"
  exit 0
fi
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

work="$prefix.work"
mkdir -p "$work" "$prefix"
cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix")

# Unpacks a Debian source package (NAME=VERSION) into $work/NAME, with
# Debian's patches when its Debian part can be fetched, else its original
# tarball alone; then applies our patches for it.
unpack() {
  local name=${1%%=*} version=${1#*=}
  local upstream=${version#*:}
  upstream=${upstream%-*}
  [ -d "$work/$name" ] && return
  mkdir -p "$work/download"
  (cd "$work/download" && apt-get source --download-only "$1" >/dev/null 2>&1 || true)
  local dsc="$work/download/${name}_${upstream}-${version##*-}.dsc"
  rm -rf "$work/$name.tmp"
  if [ -f "$dsc" ] && ls "$work/download/${name}_${upstream}"-*.debian.tar.* >/dev/null 2>&1; then
    dpkg-source --no-check -x "$dsc" "$work/$name.tmp" >/dev/null
  else
    local orig
    orig=$(ls "$work/download/${name}_${upstream}".orig.tar.*)
    mkdir -p "$work/$name.tmp"
    tar -xf "$orig" -C "$work/$name.tmp" --strip-components=1
  fi
  for p in "$patches/$name"-*.patch; do
    [ -f "$p" ] && patch -d "$work/$name.tmp" -p1 <"$p"
  done
  mv "$work/$name.tmp" "$work/$name"
}

# Runs one step once: its output goes to a log, shown when it fails.
step() {
  local name=$1
  shift
  [ -f "$work/$name.done" ] && return
  echo "== $name ($(date -u +%T))"
  if ! "$@" >"$work/$name.log" 2>&1; then
    tail -40 "$work/$name.log"
    echo "$name failed: $work/$name.log"
    exit 1
  fi
  touch "$work/$name.done"
}

build_zlib() {
  unpack "$zlib_source"
  # The static library: the makefile's shared one needs a resource file that
  # Debian's source lacks.
  make -C "$work/zlib" -f win32/Makefile.gcc PREFIX=x86_64-w64-mingw32- libz.a
  make -C "$work/zlib" -f win32/Makefile.gcc SHARED_MODE=0 install \
    INCLUDE_PATH="$prefix/include" LIBRARY_PATH="$prefix/lib" BINARY_PATH="$prefix/bin"
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/zlib.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: zlib
Description: zlib compression library
Version: $(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$work/zlib/zlib.h")
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
EOF
}

build_qrencode() {
  unpack "$qrencode_source"
  cmake -S "$work/qrencode" -B "$work/qrencode-build" "${cross[@]}" "${library_options[@]}" \
    -DWITH_TOOLS=OFF -DWITH_TESTS=OFF
  cmake --build "$work/qrencode-build" --target install -j2
}

build_xlsxwriter() {
  unpack "$xlsxwriter_source"
  cmake -S "$work/libxlsxwriter" -B "$work/libxlsxwriter-build" "${cross[@]}" "${library_options[@]}" \
    -DZLIB_ROOT="$prefix" -DUSE_STANDARD_TMPFILE=ON
  cmake --build "$work/libxlsxwriter-build" --target install -j2
}

build_qt() {
  unpack "$qt_source"
  cmake -S "$work/qt6-base" -B "$work/qt6-base-build" "${cross[@]}" "${qt_options[@]}" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  nice -n 5 cmake --build "$work/qt6-base-build" -j2
  cmake --install "$work/qt6-base-build"
}

started=$(date +%s)
step zlib build_zlib
step qrencode build_qrencode
step xlsxwriter build_xlsxwriter
step qt build_qt
echo "== the libraries for Windows took $(( ($(date +%s) - started) / 60 )) min"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
