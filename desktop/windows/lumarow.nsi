; The Windows installer of Lumarow, made by scripts/package-windows with
; makensis -DVERSION=x.y.z -DEXE=... -DREADME=... -DLICENSE=... -DOUTFILE=...
; A 64-bit installer into Program Files\Lumarow, with a Start-menu
; shortcut and an uninstaller registered with Windows; /S runs it silently.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumarow"

Name "Lumarow ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Lumarow"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Lumarow"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Lumarow installer"
VIAddVersionKey "CompanyName" "The Lumarow developers"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 The Lumarow developers (MIT licence)"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Lumarow"
    SetRegView 64
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File "/oname=lumarow.exe" "${EXE}"
    File "/oname=README.txt" "${README}"
    File "/oname=LICENSE.txt" "${LICENSE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Lumarow.lnk" "$INSTDIR\lumarow.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Lumarow"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\lumarow.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Lumarow developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes exactly what the installer put in place; the folder goes only
; when nothing else was left in it.
Section "Uninstall"
    SetRegView 64
    SetShellVarContext all
    Delete "$SMPROGRAMS\Lumarow.lnk"
    Delete "$INSTDIR\lumarow.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
