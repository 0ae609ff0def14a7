#!/usr/bin/env bash
# Makes the Windows installer, dist/rv820-<version>-setup.exe: lays out the
# program folder as a Windows user gets it (the two programs, the DLLs they
# load and no others, Qt's plugins, the templates, the default settings and
# the documentation) and packs it with Debian's NSIS (data/windows/rv820.nsi).
#   package-windows.sh [WINDOWS_BUILD LIBS_PREFIX]
# Without arguments it builds the Windows programs first (test-windows.sh
# --build-only) with the libraries of build-windows-libs.sh. Prints the
# installer's path on its last line. Installs what it needs (run as root on
# Debian 12).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

bash "$here/scripts/install-deps.sh" nsis icoutils g++-mingw-w64-x86-64-posix qt6-translations-l10n >&2
if [ $# -ge 2 ]; then
  build=$(cd "$1" && pwd)
  prefix=$2
else
  build=$(bash "$here/scripts/test-windows.sh" --build-only | tail -n 1)
  prefix=$(bash "$here/scripts/build-windows-libs.sh" --print-prefix)
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

layout="$build/package/rv820"
rm -rf "$build/package"
mkdir -p "$layout"

# The DLLs come from Qt's folder and from MinGW-w64's runtime; a DLL found
# in neither is one of Windows' own.
dll_folders=("$prefix/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
find_dll() {
  local folder
  for folder in "${dll_folders[@]}"; do
    find "$folder" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null
  done | head -n 1
}

echo "== the program folder $layout" >&2
cp "$build/ui/rv820.exe" "$build/cli/rv820-cli.exe" "$layout/"
# Qt's plugins in the folders where Qt looks beside the program: the
# platforms (the desktop, and the offscreen one of rv820-cli), the styles,
# the print support and the image formats that the templates accept.
for kind in platforms styles printsupport imageformats; do
  [ -d "$prefix/plugins/$kind" ] || continue
  mkdir -p "$layout/$kind"
  if [ "$kind" = platforms ]; then
    cp "$prefix/plugins/platforms/qwindows.dll" "$prefix/plugins/platforms/qoffscreen.dll" "$layout/platforms/"
  else
    cp "$prefix/plugins/$kind/"*.dll "$layout/$kind/"
  fi
done

# Every DLL that a program or a plugin imports, and those that they import
# in turn, read from the PE import tables.
queue=("$layout"/*.exe "$layout"/*/*.dll)
declare -A seen=()
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r name; do
    key=${name,,}
    [ -z "${seen[$key]:-}" ] || continue
    seen[$key]=1
    dll=$(find_dll "$name")
    [ -n "$dll" ] || continue
    cp "$dll" "$layout/"
    queue+=("$layout/$(basename "$dll")")
  done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
done

# Qt finds its plugins beside the program and its Chinese texts (those of
# its file dialogs) in translations.
printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' >"$layout/qt.conf"
mkdir -p "$layout/translations"
cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$layout/translations/"

mkdir -p "$layout/Report/测区" "$layout/Report/构件" "$layout/docs"
cp -r "$here/templates/area/." "$layout/Report/测区/"
cp -r "$here/templates/component/." "$layout/Report/构件/"
cp "$here/data/Config.ini" "$layout/"
# The manual beside the templates, where F1 looks for it; the template
# reference among the documents.
cp "$here/docs/manual.md" "$layout/"
cp "$here/docs/templates.md" "$layout/docs/"

# What the uninstaller removes: the files, then the folders, deepest first
# (a folder that the user has put files into stays).
files="$build/package/files.nsh"
{
  printf '\xEF\xBB\xBF'
  (cd "$layout" && find . -type f | sort) | sed 's|^\./||; s|/|\\|g; s|.*|Delete "$INSTDIR\\&"|'
  (cd "$layout" && find . -mindepth 1 -type d | sort -r) | sed 's|^\./||; s|/|\\|g; s|.*|RMDir "$INSTDIR\\&"|'
} >"$files"

mkdir -p "$here/dist"
setup="$here/dist/rv820-$version-setup.exe"
echo "== the installer $setup" >&2
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DLAYOUT="$layout" -DFILES="$files" \
  -DICONS="$build/data/windows" -DOUTFILE="$setup" -DSIZE_KB="$(du -sk "$layout" | cut -f1)" \
  "$here/data/windows/rv820.nsi" >&2
echo "$setup"
