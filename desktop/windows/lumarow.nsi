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

; The Start-menu shortcut and the registration are those of the one
; installation whose folder InstallLocation names. Sets $R1 to that folder
; and $R0 to "here" when it is $INSTDIR; $R3 is $INSTDIR's short name, for
; comparing a folder however it was written (long or short name).
!macro RegisteredHere
    StrCpy $R0 ""
    GetFullPathName /SHORT $R3 "$INSTDIR"
    ReadRegStr $R1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCmp $R1 "" registered_elsewhere
    GetFullPathName /SHORT $R2 "$R1"
    StrCmp $R2 "" registered_elsewhere
    StrCmp $R2 $R3 0 registered_elsewhere
    StrCpy $R0 here
registered_elsewhere:
!macroend

Section "Lumarow"
    SetRegView 64
    SetShellVarContext all
    !insertmacro RefuseWhileRunning
    ; A Lumarow installed in another folder is uninstalled first, so that
    ; one installation remains: its uninstaller left behind would later
    ; take away this one's shortcut and registration. Run in place (_?=),
    ; to wait for it; then its own file and its folder are the caller's to
    ; remove. Earlier releases' uninstallers exit 2 whenever run in place,
    ; so what it left says whether it did its work, not its exit code.
    !insertmacro RegisteredHere
    StrCmp $R0 here no_other
    StrCmp $R1 "" no_other
    IfFileExists "$R1\uninstall.exe" 0 no_other
    ExecWait '"$R1\uninstall.exe" /S _?=$R1'
    IfFileExists "$R1\lumarow.exe" other_kept
    IfFileExists "$R1\README.txt" other_kept
    IfFileExists "$R1\LICENSE.txt" other_kept
    Delete "$R1\uninstall.exe"
    RMDir "$R1"
    Goto no_other
other_kept:
    MessageBox MB_OK|MB_ICONSTOP "The Lumarow in $R1 could not be uninstalled. Close it, or uninstall it, then try again." /SD IDOK
    SetErrorLevel 2
    Abort "The Lumarow in $R1 could not be uninstalled."
no_other:
    ; Only now, so that a refusal leaves no new folder behind.
    SetOutPath "$INSTDIR"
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
; the files is left, so that what remains can still be uninstalled. The
; shortcut and the registration go only when they are this folder's: a
; copy left in another folder removes its own files alone.
Section "Uninstall"
    SetRegView 64
    SetShellVarContext all
    !insertmacro RefuseWhileRunning
    !insertmacro RegisteredHere
    StrCmp $R0 here 0 +2
    Delete "$SMPROGRAMS\Lumarow.lnk"
    Delete "$INSTDIR\lumarow.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    IfFileExists "$INSTDIR\lumarow.exe" kept
    IfFileExists "$INSTDIR\README.txt" kept
    IfFileExists "$INSTDIR\LICENSE.txt" kept
    ; Run in place (_?=), the uninstaller cannot delete its own file: the
    ; caller removes it, and the folder.
    GetFullPathName /SHORT $R4 "$EXEDIR"
    StrCmp $R4 $R3 own_file_left
    IfFileExists "$INSTDIR\uninstall.exe" kept
own_file_left:
    StrCmp $R0 here 0 +2
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    Return
kept:
    MessageBox MB_OK|MB_ICONSTOP "Some files of Lumarow could not be removed from $INSTDIR." /SD IDOK
    SetErrorLevel 2
SectionEnd
