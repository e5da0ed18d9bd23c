# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The setup program for Windows, in Russian, for all users of the computer. Made on Debian:
#     makensis -V2 -DVERSION=1.0.0 -DSTAGE=/abs/stage -DOUTFILE=/abs/ampermetr-1.0.0-setup.exe \
#         [-DICON=/abs/ampermetr.ico] setup.nsi
# STAGE is the installed program as it runs. `setup.exe /S [/D=C:\path]` installs without a
# question, as for a whole classroom, and replaces an earlier install.

# The 32-bit stub would put the program under WOW64's file and registry views.
Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!ifndef VERSION | STAGE | OUTFILE
    !error "Give -DVERSION=X.Y.Z -DSTAGE=folder -DOUTFILE=setup.exe"
!endif
!if ! /FileExists "${STAGE}/ampermetr.exe"
    !error "${STAGE} holds no ampermetr.exe"
!endif

!define TITLE "Измерение силы тока амперметром"
!define PUBLISHER "Ampermetr contributors"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ampermetr"
!define SHORTCUT "$SMPROGRAMS\${TITLE}.lnk"

# The pages' texts name the program inside a sentence: in quotes, as Russian wants a title there.
Name "${TITLE}" "«${TITLE}»"
BrandingText "Версия ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Ampermetr"
# An upgrade goes where the last install went, unless /D says otherwise.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" InstallLocation
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!ifdef ICON
    !define MUI_ICON "${ICON}"
    !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING
# Two lines do not hold the title with the program's name.
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_TITLE_3LINES

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} ProductName "${TITLE}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} FileDescription "Установка: ${TITLE}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} LegalCopyright "© 2026 ${PUBLISHER}, GPL-3.0-or-later"

# The uninstaller deletes the stage's own files by name, listed here when the setup program is
# made, rather than the whole folder: a folder chosen with /D may hold files of the school's, and
# those stay. Directories deepest first, as RMDir takes only empty ones. makensis turns every
# backslash of !system into a slash, so awk makes Windows' separator and the quote from their
# codes; a `$` in a name is doubled, as NSIS strings want.
!define STAGE_LIST_LINES `awk 'BEGIN { b = sprintf("%c", 92); q = sprintf("%c", 34) } { \
    gsub(/[$]/, "$$"); n = split(substr($0, 3), piece, "/"); path = ""; \
    for (i = 1; i <= n; i++) path = path b piece[i]; print verb " " q "$INSTDIR" path q }'`
!tempfile STAGE_LIST
!system `cd "${STAGE}" && { \
    find . -mindepth 1 ! -type d | LC_ALL=C sort | ${STAGE_LIST_LINES} verb=Delete; \
    find . -mindepth 1 -type d | LC_ALL=C sort -r | ${STAGE_LIST_LINES} verb=RMDir; \
    } >"${STAGE_LIST}"` = 0

# Windows keeps a running program's files: the upgrade would leave old ones, the uninstall some
# behind. Such a file does not open for writing. Silent, the setup program stops with exit code 2.
!macro LAB_WAIT_CLOSED FOLDER
    ${Do}
        ${IfNot} ${FileExists} "${FOLDER}\ampermetr.exe"
            ${Break}
        ${EndIf}
        ClearErrors
        FileOpen $9 "${FOLDER}\ampermetr.exe" a
        ${IfNot} ${Errors}
            FileClose $9
            ${Break}
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "Программа $(^NameDA) открыта. Закройте её и нажмите «Повтор»." /SD IDCANCEL IDRETRY +2
        Abort "Программа $(^NameDA) открыта."
    ${Loop}
!macroend

Function .onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Section
    # The earlier version's own uninstaller takes away its files, which this version may no longer
    # have. `_?=` runs it in place, so that ExecWait waits for it; it cannot delete itself then.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" InstallLocation
    !insertmacro LAB_WAIT_CLOSED "$INSTDIR"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
        !insertmacro LAB_WAIT_CLOSED "$0"
        DetailPrint "Удаление прежней версии из $0"
        ExecWait '"$0\uninstall.exe" /S _?=$0' $1
        ${If} $1 != 0
            Abort "Прежняя версия в $0 не удалилась (код $1)."
        ${EndIf}
        Delete "$0\uninstall.exe"
        RMDir "$0"
    ${EndIf}

    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    # The shortcut's working folder is SetOutPath's.
    CreateShortcut "${SHORTCUT}" "$INSTDIR\ampermetr.exe" "" "$INSTDIR\ampermetr.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "${TITLE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\ampermetr.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

Section "Uninstall"
    !insertmacro LAB_WAIT_CLOSED "$INSTDIR"
    !include /CHARSET=UTF8 "${STAGE_LIST}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "${SHORTCUT}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

!delfile "${STAGE_LIST}"
