#!/usr/bin/env bash
# Checks the Windows build: builds the libraries for Windows
# (build-windows-libs.sh), cross-builds every target for x86-64 Windows with
# MinGW-w64 and the same options as on Linux, runs every suite under Wine
# with the offscreen platform, and runs rv820-cli.exe beside the Linux build's
# rv820-cli on generated instrument files: import, calc, show and batch must
# give the same output, exit status and projects byte for byte, report --pdf
# the same text (pdftotext) and export the same cells (openpyxl). Last, the
# check of the installer, scripts/test-windows-installer.sh, when it is there.
# Installs what it needs (run as root on Debian 12).
#   test-windows.sh [--without-qt] [BUILD_DIR]   (build-windows by default)
#   test-windows.sh --build-only [BUILD_DIR]      only build; the last line
#                                                 printed is the Windows build folder
# --without-qt checks the core, the export and rv820-cli without reports
# (no window, no report suites, no installer): the check that needs no
# Qt for Windows.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_only=false
with_qt=true
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) build_only=true ;;
    --without-qt) with_qt=false ;;
    *) break ;;
  esac
  shift
done
out=$(mkdir -p "${1:-$here/build-windows}" && cd "${1:-$here/build-windows}" && pwd)
# Both builds compile through ccache, hashed relative to the checkout.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
timer=$(date +%s)
# Prints how long the part before took.
lap() {
  echo "   ($1: $(($(date +%s) - timer)) s)"
  timer=$(date +%s)
}

bash "$here/scripts/install-deps.sh"
bash "$here/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix wine wine64 googletest icoutils \
  fonts-noto-cjk fonts-wqy-microhei poppler-utils python3-openpyxl

echo "== the libraries for Windows"
libs_options=()
$with_qt || libs_options=(--without-qt)
libs=$(bash "$here/scripts/build-windows-libs.sh" "${libs_options[@]}" | tee /dev/stderr | tail -1)
lap "libraries"

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
toolchain=(-DCMAKE_TOOLCHAIN_FILE="$here/scripts/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release)
# The options of the Linux build, given also to a tree that an earlier
# check configured without Qt.
options=(-DRV820_WITH_QT=$($with_qt && echo ON || echo OFF) -DRV820_WITH_EXPORT=ON -DRV820_BENCHMARKS=OFF)

# A Wine of our own, started once and kept running while the suites start
# one program after another; arguments and file names reach it as UTF-8.
# The Windows programs find Qt's DLLs and the compiler's runtime DLLs on
# Wine's PATH; Wine passes no variable named QT_... on, but WINEQT_... as
# QT_...: the offscreen platform takes its fonts from one folder, which holds
# the CJK fonts of the Linux build's machine (Noto Sans CJK, which the suites
# expect where it is installed, and WenQuanYi Micro Hei).
export WINEPREFIX="$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
mkdir -p "$WINEPREFIX" "$out/fonts" "$out/temp"
ln -sf /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc \
  /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$out/fonts/"
wine=/usr/lib/wine/wine64
echo "== start Wine"
# A server that an interrupted run left behind goes first.
/usr/lib/wine/wineserver -k 2>/dev/null || true
/usr/lib/wine/wineserver -p
trap '/usr/lib/wine/wineserver -k || true' EXIT
"$wine" wineboot --init >/dev/null 2>&1
windows_path() { /usr/bin/winepath -w "$1" 2>/dev/null; }
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread=$(dirname "$(x86_64-w64-mingw32-gcc-posix -print-file-name=libwinpthread-1.dll)")
WINEPATH="$(windows_path "$libs/bin");$(windows_path "$runtime");$(windows_path "$pthread")"
WINEQT_QPA_FONTDIR=$(windows_path "$out/fonts")
export WINEPATH WINEQT_QPA_FONTDIR
# Temporary files on the drive of the build tree, whose paths the suites
# were built with, so that a test in its temporary folder still finds them.
for name in TEMP TMP; do
  "$wine" reg add 'HKCU\Environment' /v "$name" /t REG_SZ /d "$(windows_path "$out/temp")" /f >/dev/null 2>&1
done
lap "Wine"

echo "== GoogleTest and the JSON headers for Windows"
prefix="$out/prefix"
cmake -S /usr/src/googletest -B "$out/googletest" "${toolchain[@]}" "${launcher[@]}" \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF >/dev/null
cmake --build "$out/googletest" -j2 --target install >/dev/null
# Header-only: its package files find the headers next to themselves.
mkdir -p "$prefix/share/cmake" "$prefix/include"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"

echo "== build every target for Windows"
# CMake keeps where it found the libraries: a tree built against another
# folder of them starts anew.
if [ "$(cat "$out/windows/libraries" 2>/dev/null)" != "$libs" ]; then
  rm -rf "$out/windows"
  mkdir -p "$out/windows"
  echo "$libs" >"$out/windows/libraries"
fi
# Qt's tools (moc, rcc) are the host's, of the same version.
PKG_CONFIG_LIBDIR="$libs/lib/pkgconfig" cmake -S "$here" -B "$out/windows" "${toolchain[@]}" "${launcher[@]}" \
  "${options[@]}" -DCMAKE_FIND_ROOT_PATH="$prefix;$libs" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >/dev/null
cmake --build "$out/windows" -j2
lap "Windows build"
if $build_only; then
  echo "$out/windows"
  exit 0
fi

echo "== rv820-cli and the samples tool for Linux"
# Built as the test command builds them, so that ccache has their objects.
cmake -S "$here" -B "$out/linux" "${launcher[@]}" "${options[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$out/linux" -j2 --target rv820-cli rv820-samples
lap "Linux build"

echo "== every suite under Wine"
# The layer test reads the sources with CMake on the host; it runs in the
# Linux build, where every file belongs to a target.
ctest --test-dir "$out/windows" -j2 --output-on-failure -E '^layers$'
lap "suites under Wine"

echo "== rv820-cli.exe against rv820-cli"
linux_cli="$out/linux/cli/rv820-cli"
windows_cli="$out/windows/cli/rv820-cli.exe"
work="$out/compare"
rm -rf "$work"
mkdir -p "$work/linux" "$work/windows"
"$out/linux/tools/rv820-samples" "$work/given" >/dev/null
# A folder and a file named in Chinese, as users name them.
mkdir -p "$work/given/回弹 数据"
cp "$work/given/samples/KZ-1.R82" "$work/given/回弹 数据/一层柱.R82"
# The shipped templates where the program looks first: beside the project.
mkdir -p "$work/given/Report/测区" "$work/given/Report/构件"
cp "$here"/templates/area/*.xml "$work/given/Report/测区/"
cp "$here"/templates/component/*.xml "$work/given/Report/构件/"

failures=0
# Runs one command line on both builds, each in its own folder holding a copy
# of the given files, and compares standard output, standard error and the
# exit status.
compare() {
  local name=$1
  shift
  for side in linux windows; do
    local status=0
    (
      cd "$work/$side"
      if [ "$side" = linux ]; then "$linux_cli" "$@"; else "$wine" "$windows_cli" "$@"; fi
    ) >"$work/$side/$name.out" 2>"$work/$side/$name.err" || status=$?
    echo "$status" >"$work/$side/$name.status"
  done
  for part in out err status; do
    if ! cmp -s "$work/linux/$name.$part" "$work/windows/$name.$part"; then
      echo "DIFFERENT: $name ($part)"
      diff <(od -c "$work/linux/$name.$part") <(od -c "$work/windows/$name.$part") | head -20 || true
      failures=$((failures + 1))
    fi
  done
  echo "$name: exit $(cat "$work/linux/$name.status"), $(wc -c <"$work/linux/$name.out") bytes out"
}
# Compares what the two builds wrote into a file, as the reader given
# (cat: the bytes) shows it.
same_file() {
  local reader=$1 file=$2
  if ! diff <($reader "$work/linux/$file") <($reader "$work/windows/$file") >"$work/$file.diff"; then
    echo "DIFFERENT: $file"
    head -20 "$work/$file.diff"
    failures=$((failures + 1))
  fi
}
# The Windows build draws with another CJK font: its glyphs' widths move
# the blanks of the layout, so texts compare without them.
pdf_text() { pdftotext -layout "$1" - | tr -d ' \f' | grep -v '^$'; }
workbook_cells() { /usr/bin/python3 "$here/tests/export/read_workbook.py" "$1"; }

for side in linux windows; do cp -r "$work/given/." "$work/$side/"; done
instruments=(samples/KZ-1.R82 samples/KZ-2.R82 samples/L-3.R82 samples/B-4.R82 "回弹 数据/一层柱.R82")
compare import import new.prj "${instruments[@]}"
same_file cat new.prj
compare import-missing import bad.prj samples/KZ-1.R82 "回弹 数据/没有.R82"
same_file cat bad.prj
compare calc calc new.prj 计算后.prj
same_file cat 计算后.prj
compare calc-in-place calc new.prj
same_file cat new.prj
compare show show 计算后.prj
compare show-json show --json 计算后.prj
compare show-sample show --json sample.prj
compare batch batch --json sample.prj
compare batch-table batch sample.prj
compare batch-no batch --json --no 计算后.prj
if $with_qt; then
  compare report-component report sample.prj --pdf 构件报告.pdf --kind component
  same_file pdf_text 构件报告.pdf
  compare report-area report sample.prj --pdf 测区报告.pdf --kind area
  same_file pdf_text 测区报告.pdf
fi
compare export export 计算后.prj 导出.xlsx
same_file workbook_cells 导出.xlsx
compare export-csv export 计算后.prj 测区.csv --areas
same_file cat 测区.csv
compare usage --help
lap "comparisons"

if [ "$failures" -ne 0 ]; then
  echo "test-windows: $failures differences"
  exit 1
fi
echo "test-windows: the Windows build agrees with the Linux build"

if $with_qt && [ -f "$here/scripts/test-windows-installer.sh" ]; then
  bash "$here/scripts/test-windows-installer.sh" "$out/windows" "$libs"
  lap "installer"
fi
