#!/usr/bin/env bash
# Checks the Windows installer under Wine, as a Windows user meets it:
# installs dist/rv820-<version>-setup.exe silently into a fresh Wine prefix;
# checks that the registry holds the two file types; opens a generated
# project with a Chinese name through its file type (a double-click) under
# Xvfb and keeps a screenshot of the window (installer-check/window.png);
# compares the installed rv820-cli.exe's report PDFs (pdftotext) and
# workbook (openpyxl) with those of the Linux build for the same project and
# templates; installs again over the installed program; then uninstalls
# silently and checks that the program files and the file types are gone and
# the user's settings are not. Called by test-windows.sh after the suites.
#   test-windows-installer.sh WINDOWS_BUILD LIBS_PREFIX [LINUX_BUILD]
# LINUX_BUILD is a Linux build with Qt and export (its rv820-cli and
# rv820-samples); by default the one beside WINDOWS_BUILD (test-windows.sh's
# linux), else one is built there.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
prefix=$2

bash "$here/scripts/install-deps.sh" wine wine64 xvfb xauth x11-utils xdotool imagemagick fonts-wqy-microhei \
  poppler-utils python3-openpyxl
setup=$(bash "$here/scripts/package-windows.sh" "$build" "$prefix" | tail -n 1)

check="$build/installer-check"
rm -rf "$check"
mkdir -p "$check/linux" "$check/windows"

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
linux=${3:-}
# test-windows.sh keeps such a build beside the Windows one.
if [ -z "$linux" ] && [ -x "$build/../linux/cli/rv820-cli" ] && [ -x "$build/../linux/tools/rv820-samples" ]; then
  linux=$(cd "$build/../linux" && pwd)
fi
if [ -z "$linux" ]; then
  linux="$build/../installer-linux"
  echo "== rv820-cli for Linux in $linux"
  cmake -S "$here" -B "$linux" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DRV820_BENCHMARKS=OFF >/dev/null
  cmake --build "$linux" -j2 --target rv820-cli rv820-samples
fi

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# A Wine prefix and a server of this check's own, and nothing of the
# suites' environment that test-windows.sh hands on: the installed program
# finds its DLLs in its own folder (WINEPATH would hide a missing one) and
# its fonts among those of Windows (WINEQT_QPA_FONTDIR would give it others).
unset WINEPATH $(compgen -e | grep '^WINEQT_' || true)
export WINEPREFIX="$check/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
export WINEARCH=win64
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
echo "== a fresh Wine prefix"
"$wineserver" -k 2>/dev/null || true
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wine" wineboot --init >/dev/null 2>&1
# A Chinese font of Debian in the prefix's fonts folder, and standing in for
# the Chinese faces of Windows in Wine's own texts (title bars, its dialogs).
fonts="$WINEPREFIX/drive_c/windows/Fonts"
cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$fonts/"
for face in "Microsoft YaHei" "SimSun" "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "宋体" "微软雅黑"; do
  "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "WenQuanYi Micro Hei" /f >/dev/null
done

# Runs a registry query; its output, with the line ends of Linux.
reg_query() { "$wine" reg query "$@" 2>/dev/null | tr -d '\r'; }
windows_path() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
unix_path() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }

echo "== install $(basename "$setup") silently"
"$wine" "$setup" /S
program_files=$(unix_path 'C:\Program Files')
installed="$program_files/RV820"
for file in rv820.exe rv820-cli.exe uninstall.exe Config.ini qt.conf platforms/qwindows.dll \
  "Report/测区/测区强度检测报告.xml" "Report/构件/构件强度检测报告.xml" manual.md docs/templates.md; do
  [ -f "$installed/$file" ] || fail "not installed: $file"
done
for type in '.prj:rv820.project' '.R82:rv820.component'; do
  extension=${type%%:*}
  name=${type#*:}
  reg_query "HKLM\\Software\\Classes\\$extension" /ve | grep -q "$name" || fail "file type $extension not registered"
  reg_query "HKLM\\Software\\Classes\\$name\\shell\\open\\command" /ve | grep -qi 'rv820.exe" "%1"' ||
    fail "no open command for $extension"
  reg_query "HKLM\\Software\\Classes\\$name\\DefaultIcon" /ve | grep -qi 'rv820.exe,-' || fail "no icon for $extension"
done
reg_query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\rv820' /v UninstallString | grep -q uninstall.exe ||
  fail "not listed among the installed programs"
shortcut="$(unix_path 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs')/RV820 数显回弹仪.lnk"
[ -f "$shortcut" ] || fail "no Start-menu entry"

echo "== the generated project and the Linux build's report and workbook"
"$linux/tools/rv820-samples" "$check/given" >/dev/null
project="$check/given/一层 工程.prj"
cp "$check/given/sample.prj" "$project"
# The Linux build prints with the shipped templates and the same font as
# the Windows one (fontconfig sees only WenQuanYi Micro Hei), so that the
# texts are laid out alike.
cat >"$check/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/wqy</dir><cachedir>$check/fontconfig</cachedir></fontconfig>
CONF
for kind in component area; do
  template="$here/templates/component/构件强度检测报告.xml"
  [ "$kind" = component ] || template="$here/templates/area/测区强度检测报告.xml"
  (cd "$check/linux" && FONTCONFIG_FILE="$check/fonts.conf" QT_QPA_PLATFORM=offscreen \
    "$linux/cli/rv820-cli" report "$project" --kind "$kind" --template "$template" --pdf "$kind.pdf")
  # The installed program, started outside any program folder, takes the
  # user's settings (a copy of the installed ones), which name the same
  # templates, and finds them among the installed ones.
  (cd "$check/windows" && "$wine" "$installed/rv820-cli.exe" report "$(windows_path "$project")" --kind "$kind" \
    --pdf "$kind.pdf") || fail "rv820-cli.exe report --kind $kind"
  for side in linux windows; do pdftotext "$check/$side/$kind.pdf" "$check/$side/$kind.txt" || true; done
  cmp -s "$check/linux/$kind.txt" "$check/windows/$kind.txt" ||
    { fail "the $kind report's text differs"; diff "$check/linux/$kind.txt" "$check/windows/$kind.txt" | head -20 || true; }
  # Every font of the PDF embedded (the column emb, counted from the end as
  # the type may hold a space).
  pdffonts "$check/windows/$kind.pdf" 2>/dev/null | awk 'NR > 2 { n++; if ($(NF - 4) != "yes") bad++ } END { exit !(n > 0 && !bad) }' ||
    fail "the $kind report does not embed its fonts"
done
(cd "$check/linux" && "$linux/cli/rv820-cli" export "$project" figures.xlsx)
(cd "$check/windows" && "$wine" "$installed/rv820-cli.exe" export "$(windows_path "$project")" figures.xlsx) ||
  fail "rv820-cli.exe export"
for side in linux windows; do
  /usr/bin/python3 "$here/tests/export/read_workbook.py" "$check/$side/figures.xlsx" >"$check/$side/figures.json" || true
done
cmp -s "$check/linux/figures.json" "$check/windows/figures.json" || fail "the workbooks' cells differ"

# The user's settings: a copy of the installed Config.ini made at the first
# start, in the user's application data folder.
user_settings="$(unix_path "$("$wine" cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')")/rv820/Config.ini"
# The user gives the reports a page header of their own (the settings are
# GBK text); the window saves it again as it starts.
user_header() { iconv -f GBK -t UTF-8 "$user_settings" 2>/dev/null | grep -q '^页眉=本单位的页眉'; }
if [ -f "$user_settings" ]; then
  iconv -f GBK -t UTF-8 "$user_settings" | sed 's/^页眉=/页眉=本单位的页眉/' | iconv -f UTF-8 -t GBK >"$check/Config.ini"
  cp "$check/Config.ini" "$user_settings"
  user_header || fail "the user's settings could not be changed"
else
  fail "no user's settings at $user_settings"
fi

echo "== the project opened by its file type, under Xvfb"
# Wine's desktop process, started without a display so far, starts again
# on Xvfb's.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
cat >"$check/window.sh" <<'SHOT'
#!/usr/bin/env bash
# Starts the project as a double-click does and waits for the main window,
# whose title names the project's file. An information box on the way (the
# first start's "选用默认的第一个模版。", titled with the program's name
# alone) is kept as a screenshot and answered as a user does, with Enter.
# Keeps a screenshot of the main window and leaves the program running.
set -u
cd "$CHECK/given" && "$WINE" start /unix "$PROJECT" >/dev/null 2>&1
main="\"$(basename "$PROJECT") - RV820 数显回弹仪"
boxes=0
for _ in $(seq 90); do
  xwininfo -root -tree >"$CHECK/windows.txt" 2>&1
  grep -qF "$main" "$CHECK/windows.txt" && break
  box=$(grep -F '"RV820 数显回弹仪"' "$CHECK/windows.txt" | awk '{ print $1; exit }')
  if [ -n "$box" ]; then
    sleep 2
    boxes=$((boxes + 1))
    import -window root "$CHECK/box-$boxes.png"
    xdotool key Return
    # Gone before the next look.
    for _ in $(seq 10); do
      xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || break
      sleep 1
    done
  fi
  sleep 1
done
sleep 5
xwininfo -root -tree >"$CHECK/windows.txt" 2>&1
import -window root "$CHECK/window.png"
SHOT
WINE="$wine" PROJECT="$project" CHECK="$check" xvfb-run -a -s "-screen 0 1280x900x24" bash "$check/window.sh"
"$wineserver" -k 2>/dev/null || true
grep -qF "\"$(basename "$project") - RV820 数显回弹仪" "$check/windows.txt" ||
  fail "the main window did not appear with the project"
! grep -qF '"RV820 数显回弹仪"' "$check/windows.txt" || fail "an information box stayed open"
[ -s "$check/window.png" ] || fail "no screenshot"
for box in "$check"/box-*.png; do
  [ ! -f "$box" ] || echo "an information box on the way: $box"
done
echo "screenshot: $check/window.png"
# The window, started by its file type, kept to the user's settings.
[ ! -d "$installed/Setting" ] || fail "settings were written into the program folder"

echo "== install again over the installed program"
"$wine" "$setup" /S
[ -f "$installed/rv820.exe" ] || fail "the program is gone after installing again"
user_header || fail "installing again changed the user's settings"

echo "== uninstall silently"
# The uninstaller copies itself away and returns at once: wait for the
# copy to end.
"$wine" "$installed/uninstall.exe" /S
"$wineserver" -w
# (The folder itself may outlive the uninstaller by a moment: it goes once
# the uninstaller's first process, which started the copy, has ended.)
[ -z "$(find "$installed" -type f 2>/dev/null)" ] ||
  fail "program files left: $(cd "$installed" && find . -type f | head -5 | tr '\n' ' ')"
for type in .prj .R82 rv820.project rv820.component; do
  ! reg_query "HKLM\\Software\\Classes\\$type" /ve | grep -q rv820 || fail "file type $type left in the registry"
done
! reg_query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\rv820' >/dev/null 2>&1 ||
  fail "still listed among the installed programs"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left"
user_header || fail "the uninstaller removed or changed the user's settings"

if [ "$failures" -ne 0 ]; then
  echo "test-windows-installer: $failures failures"
  exit 1
fi
echo "test-windows-installer: the installer, the installed program and the uninstaller work"
