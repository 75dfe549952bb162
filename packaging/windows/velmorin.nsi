; The Windows installer: both programs under Program Files, a Start-menu
; entry, .PC3 files and plans (.vplan) opening with Velmorin, and an
; uninstaller.
; makensis -DVERSION=X.Y.Z -DBINARIES=DIR -DSOURCE=REPO -DOUTFILE=FILE velmorin.nsi
; (tools/package-windows.sh passes the project's version from the build)
; A 64-bit installer for the 64-bit programs.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define PRODUCT "Velmorin"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmorin"
!define FILE_CLASS "Velmorin.PC3"
!define PLAN_CLASS "Velmorin.Plan"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
RequestExecutionLevel admin
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 the Velmorin developers"

!define MUI_ICON "${SOURCE}/resources/aaaa.ico"
!define MUI_UNICON "${SOURCE}/resources/aaaa.ico"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Velmorin"
  SetOutPath "$INSTDIR"
  File "${BINARIES}/velmorin.exe"
  File "${BINARIES}/velmorin-cli.exe"
  File "${BINARIES}/README.txt"
  File "${BINARIES}/LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\velmorin.exe"

  ; .PC3 files open with Velmorin, which takes each file as an argument;
  ; several chosen together are handed over to one Velmorin.
  WriteRegStr HKLM "Software\Classes\.PC3" "" "${FILE_CLASS}"
  WriteRegStr HKLM "Software\Classes\${FILE_CLASS}" "" "PC3 file"
  WriteRegStr HKLM "Software\Classes\${FILE_CLASS}\DefaultIcon" "" "$INSTDIR\velmorin.exe,0"
  WriteRegStr HKLM "Software\Classes\${FILE_CLASS}\shell\open\command" "" '"$INSTDIR\velmorin.exe" "%1"'
  WriteRegStr HKLM "Software\Classes\${FILE_CLASS}\shell\open" "MultiSelectModel" "Player"

  ; A plan opens on its own: one Velmorin for each plan chosen.
  WriteRegStr HKLM "Software\Classes\.vplan" "" "${PLAN_CLASS}"
  WriteRegStr HKLM "Software\Classes\.vplan" "PerceivedType" "text"
  WriteRegStr HKLM "Software\Classes\${PLAN_CLASS}" "" "Velmorin plan"
  WriteRegStr HKLM "Software\Classes\${PLAN_CLASS}\DefaultIcon" "" "$INSTDIR\velmorin.exe,0"
  WriteRegStr HKLM "Software\Classes\${PLAN_CLASS}\shell\open\command" "" '"$INSTDIR\velmorin.exe" "%1"'

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmorin.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\velmorin.exe"
  Delete "$INSTDIR\velmorin-cli.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  ; .PC3 and .vplan are given back only if they are still ours.
  ReadRegStr $0 HKLM "Software\Classes\.PC3" ""
  StrCmp $0 "${FILE_CLASS}" 0 +2
    DeleteRegKey HKLM "Software\Classes\.PC3"
  DeleteRegKey HKLM "Software\Classes\${FILE_CLASS}"
  ReadRegStr $0 HKLM "Software\Classes\.vplan" ""
  StrCmp $0 "${PLAN_CLASS}" 0 +2
    DeleteRegKey HKLM "Software\Classes\.vplan"
  DeleteRegKey HKLM "Software\Classes\${PLAN_CLASS}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
