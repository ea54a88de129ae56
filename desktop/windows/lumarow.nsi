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

; A running game holds lumarow.exe: Windows lets no one write or delete
; the file of a program while it runs. Both the installer and the
; uninstaller find that out before they change anything, and refuse: with
; a message, or in silent mode with exit code 2 alone.
!macro RefuseWhileRunning
    IfFileExists "$INSTDIR\lumarow.exe" 0 not_running
    ClearErrors
    FileOpen $0 "$INSTDIR\lumarow.exe" a
    IfErrors running
    FileClose $0
    Goto not_running
running:
    MessageBox MB_OK|MB_ICONSTOP "Lumarow is running. Close it, then try again." /SD IDOK
    SetErrorLevel 2
    Abort "Lumarow is running."
not_running:
!macroend

Section "Lumarow"
    SetRegView 64
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    !insertmacro RefuseWhileRunning
    ; A file that cannot be written (the game started meanwhile, a disk
    ; full) stops the installation as a failure, never as a success.
    SetOverwrite try
    ClearErrors
    File "/oname=lumarow.exe" "${EXE}"
    File "/oname=README.txt" "${README}"
    File "/oname=LICENSE.txt" "${LICENSE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    IfErrors 0 written
    MessageBox MB_OK|MB_ICONSTOP "Not all files of Lumarow could be written to $INSTDIR." /SD IDOK
    SetErrorLevel 2
    Abort "Not all files could be written."
written:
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
; when nothing else was left in it, and the registration only when none of
; the files is left, so that what remains can still be uninstalled.
Section "Uninstall"
    SetRegView 64
    SetShellVarContext all
    !insertmacro RefuseWhileRunning
    Delete "$SMPROGRAMS\Lumarow.lnk"
    Delete "$INSTDIR\lumarow.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    IfFileExists "$INSTDIR\lumarow.exe" kept
    IfFileExists "$INSTDIR\README.txt" kept
    IfFileExists "$INSTDIR\LICENSE.txt" kept
    IfFileExists "$INSTDIR\uninstall.exe" kept
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    Return
kept:
    MessageBox MB_OK|MB_ICONSTOP "Some files of Lumarow could not be removed from $INSTDIR." /SD IDOK
    SetErrorLevel 2
SectionEnd
