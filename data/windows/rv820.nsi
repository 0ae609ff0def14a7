; The Windows installer of rv820, made by scripts/package-windows.sh with
; Debian's NSIS:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0 -DLAYOUT=folder -DFILES=files.nsh
;            -DICONS=folder -DOUTFILE=setup.exe rv820.nsi
; LAYOUT is the program folder as the user gets it; FILES lists its files and
; folders for the uninstaller (generated from LAYOUT), so that the uninstaller
; removes exactly what was installed and leaves whatever else the folder holds.
; The user's settings, templates and projects live elsewhere and are never
; touched. /S installs or uninstalls silently.
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define PRODUCT "RV820-数显回弹仪分析软件"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\rv820"
!define PROJECT_TYPE "rv820.project"
!define COMPONENT_TYPE "rv820.component"
!define SHORTCUT "RV820 数显回弹仪.lnk"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\RV820"
; Installing again (a newer version) goes to the folder of the installed one.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "the authors of rv820"

!define MUI_ICON "${ICONS}\rv820.ico"
!define MUI_UNICON "${ICONS}\rv820.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\rv820.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; A file type: its name, its icon (a numbered icon of rv820.exe) and the
; command of a double-click, which hands the file to rv820.exe as its
; command line does.
!macro FILE_TYPE EXTENSION TYPE DESCRIPTION ICON
  WriteRegStr HKLM "Software\Classes\${EXTENSION}" "" "${TYPE}"
  WriteRegStr HKLM "Software\Classes\${EXTENSION}\OpenWithProgids" "${TYPE}" ""
  WriteRegStr HKLM "Software\Classes\${TYPE}" "" "${DESCRIPTION}"
  WriteRegStr HKLM "Software\Classes\${TYPE}\DefaultIcon" "" "$INSTDIR\rv820.exe,${ICON}"
  WriteRegStr HKLM "Software\Classes\${TYPE}\shell\open\command" "" '"$INSTDIR\rv820.exe" "%1"'
!macroend

; Removes a file type; the extension is left to another program that has
; taken it over since.
!macro REMOVE_FILE_TYPE EXTENSION TYPE
  DeleteRegKey HKLM "Software\Classes\${TYPE}"
  DeleteRegValue HKLM "Software\Classes\${EXTENSION}\OpenWithProgids" "${TYPE}"
  DeleteRegKey /ifempty HKLM "Software\Classes\${EXTENSION}\OpenWithProgids"
  ReadRegStr $0 HKLM "Software\Classes\${EXTENSION}" ""
  StrCmp $0 "${TYPE}" 0 +2
    DeleteRegValue HKLM "Software\Classes\${EXTENSION}" ""
  DeleteRegKey /ifempty HKLM "Software\Classes\${EXTENSION}"
!macroend

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "${PRODUCT}" SecProgram
  SectionIn RO
  SetShellVarContext all
  ; An installed version's uninstaller takes away its program files first
  ; (a newer version may ship other files); the user's settings stay.
  IfFileExists "$INSTDIR\uninstall.exe" 0 +2
    ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  SetOutPath "$INSTDIR"
  File /r "${LAYOUT}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The Start-menu entry starts the program in its folder.
  CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\rv820.exe"

  !insertmacro FILE_TYPE ".prj" "${PROJECT_TYPE}" "RV820 回弹检测工程" "-2"
  !insertmacro FILE_TYPE ".R82" "${COMPONENT_TYPE}" "RV820 构件回弹数据" "-3"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\rv820.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section /o "桌面快捷方式" SecDesktop
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\rv820.exe"
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${SHORTCUT}"
  Delete "$DESKTOP\${SHORTCUT}"
  !insertmacro REMOVE_FILE_TYPE ".prj" "${PROJECT_TYPE}"
  !insertmacro REMOVE_FILE_TYPE ".R82" "${COMPONENT_TYPE}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
