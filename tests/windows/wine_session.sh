# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Wine for the Windows tests, sourced by them: a 64-bit prefix of the test's own, the processes
# started in it, and snapshots of its files and registry.
#     source tests/windows/wine_session.sh
#     wine_prefix_new "$tmp/prefix"      # exports WINEPREFIX and the rest
#     wine_run 'C:\path\program.exe' /S  # waits for the program
#     wine_snapshot "$tmp/before"        # $tmp/before.files, $tmp/before.reg
#     wine_stop
# Debian 12's wine64 package has no /usr/bin/wine: WINE and WINESERVER may name others.

WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-$(dirname "$WINE")/wineserver}
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver || true)
# A program that waits for a click no one gives (a message box of a silent setup program) would
# hold a test for ever: after this many seconds wine_run and wine_wait give up. Not a measure of
# speed; a second is the usual time.
WINE_HANG_SECONDS=${WINE_HANG_SECONDS:-600}
# The processes wine_start left running, and the prefix wine_prefix_new made, for wine_stop: a
# WINEPREFIX from the caller's environment is not ours to end.
WINE_PIDS=()
WINE_OWN_PREFIX=
WINE_LC_ALL=${LC_ALL:-}

wine_fail() {
    echo "wine_session: $*" >&2
    return 1
}

# A fresh prefix at DIR, a folder not there yet or empty. Mono and Gecko are declined, or wineboot would offer
# to download them; winemenubuilder is off, or each Start-menu shortcut would become a menu entry
# of this machine's own desktop, outside the prefix.
wine_prefix_new() {
    local dir=${1:?usage: wine_prefix_new DIR}
    [ -x "$WINE" ] || wine_fail "no Wine at $WINE (Debian: apt-get install wine64)" || return
    [ -x "$WINESERVER" ] || wine_fail "no wineserver beside $WINE" || return
    mkdir -p "$dir"
    [ -z "$(ls -A "$dir")" ] || wine_fail "$dir is not empty" || return
    export WINEPREFIX
    WINEPREFIX=$(cd "$dir" && pwd)
    WINE_OWN_PREFIX=$WINEPREFIX
    export WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    # Wine names the prefix's files in the locale's character set: in the C locale it cannot
    # make a Cyrillic one (the Start-menu shortcut), so its processes get C.UTF-8 then.
    WINE_LC_ALL=${LC_ALL:-}
    [ "$(locale charmap 2>/dev/null)" = UTF-8 ] || WINE_LC_ALL=C.UTF-8
    wine_run wineboot -i >"$WINEPREFIX/wineboot.log" 2>&1 ||
        { cat "$WINEPREFIX/wineboot.log" >&2; wine_fail "wineboot -i failed in $WINEPREFIX"; return; }
    wine_wait || return
    # The user's Desktop, Documents and the like link to this machine's home folder: made plain
    # folders, what a program under test writes there stays in the prefix.
    local link
    for link in "$WINEPREFIX"/drive_c/users/*/*; do
        if [ -L "$link" ]; then
            rm "$link"
            mkdir "$link"
        fi
    done
}

# The prefix's C: drive, for paths on the Unix side.
wine_drive_c() {
    echo "$WINEPREFIX/drive_c"
}

# Runs a Windows program to its end and returns its exit code. A program that starts another and
# returns (an NSIS uninstaller without _?=, which wine_run cannot give it: see wine_run_line) is
# waited for by wine_wait.
wine_run() {
    local status=0
    LC_ALL=$WINE_LC_ALL timeout --kill-after=10 "$WINE_HANG_SECONDS" "$WINE" "$@" || status=$?
    [ "$status" -ne 124 ] || wine_fail "$* still ran after $WINE_HANG_SECONDS s" || return
    return "$status"
}

# Runs one Windows command line as it stands and returns its exit code. wine_run's arguments are
# quoted anew by Wine, which hides `_?=C:\Program Files\…` from an NSIS uninstaller; a batch
# file hands the line to Windows as it is, and cmd waits for a windowed program too. ASCII only,
# as cmd reads the file in the OEM code page; & | < > ^ are cmd's own there, a % is doubled.
wine_run_line() {
    local line=${1:?usage: wine_run_line 'COMMAND LINE'}
    LC_ALL=C grep -q '^[[:print:]]*$' <<<"$line" || wine_fail "not ASCII: $line" || return
    local bat=$WINEPREFIX/drive_c/wine-run-line.bat status=0
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "${line//%/%%}" >"$bat"
    wine_run cmd /c 'C:\wine-run-line.bat' || status=$?
    rm -f "$bat"
    return "$status"
}

# Starts a Windows program in the background, for wine_stop to end.
wine_start() {
    LC_ALL=$WINE_LC_ALL "$WINE" "$@" &
    WINE_PIDS+=($!)
}

# Waits until every process of the prefix has ended and the registry is written to its files.
wine_wait() {
    timeout "$WINE_HANG_SECONDS" "$WINESERVER" -w ||
        wine_fail "the prefix's processes still ran after $WINE_HANG_SECONDS s" || return
}

# Ends every process of the prefix, then those wine_start began, by their ids.
wine_stop() {
    if [ -n "$WINE_OWN_PREFIX" ] && [ -d "$WINE_OWN_PREFIX" ]; then
        WINEPREFIX=$WINE_OWN_PREFIX "$WINESERVER" -k 2>/dev/null || true
        WINEPREFIX=$WINE_OWN_PREFIX "$WINESERVER" -w 2>/dev/null || true
    fi
    local pid
    for pid in "${WINE_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    WINE_PIDS=()
}

# Liberation Sans under Arial's name, as Windows' Arial has the same metrics: Qt's font database
# on Windows lists GDI's families, and Wine lists a replacement as a family of its own. The files
# are copied into the prefix and registered, as Windows installs a font, so that they are there
# whatever this machine's fontconfig finds. Checked under Wine 8 with a small GDI program, in a
# fresh prefix whose fontconfig configuration listed no folder: before, EnumFontFamiliesEx found
# no "Arial" and no font at all; after, it found "Arial", and a CreateFont of "Arial" had the
# face "Arial", the outline face name "Liberation Sans" and Liberation Sans' text widths.
wine_arial_from_liberation() {
    local from=/usr/share/fonts/truetype/liberation
    local fonts=$WINEPREFIX/drive_c/windows/Fonts
    [ -f "$from/LiberationSans-Regular.ttf" ] ||
        wine_fail "no $from/LiberationSans-Regular.ttf (Debian: apt-get install fonts-liberation)" ||
        return
    cp "$from"/LiberationSans-{Regular,Bold,Italic,BoldItalic}.ttf "$fonts/"
    local reg=$WINEPREFIX/drive_c/arial.reg
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n'
        printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\r\n'
        printf '"Liberation Sans (TrueType)"="LiberationSans-Regular.ttf"\r\n'
        printf '"Liberation Sans Bold (TrueType)"="LiberationSans-Bold.ttf"\r\n'
        printf '"Liberation Sans Italic (TrueType)"="LiberationSans-Italic.ttf"\r\n'
        printf '"Liberation Sans Bold Italic (TrueType)"="LiberationSans-BoldItalic.ttf"\r\n\r\n'
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
        printf '"Arial"="Liberation Sans"\r\n'
    } >"$reg"
    wine_run regedit /S 'C:\arial.reg' || wine_fail "regedit could not import $reg" || return
    rm "$reg"
    wine_wait
}

# Writes the registry to OUT, or only KEY and the keys under it (HKEY_LOCAL_MACHINE\Software\…),
# as one line per key and one per value, each value led by its key and a tab, sorted, in UTF-8.
# regedit's own export, so that names come as Windows has them, not as Wine's files escape them.
wine_registry() {
    local out=${1:?usage: wine_registry OUT [KEY]}
    local export=$WINEPREFIX/drive_c/registry-export.reg
    rm -f "$export"
    # regedit exits 0 when the key is not there, and writes nothing.
    wine_run regedit /E 'C:\registry-export.reg' ${2:+"$2"} >/dev/null 2>&1 || true
    wine_wait || return
    [ -s "$export" ] || wine_fail "regedit could not export ${2:-the registry}" || return
    # The first line names the format; values that go on over several lines end their lines with a
    # backslash.
    iconv -f UTF-16 -t UTF-8 "$export" | tr -d '\r' |
        awk '/^\[/ { key = $0; print key; next }
             key == "" || /^$/ { next }
             { line = line $0 }
             /\\$/ { sub(/\\$/, "", line); next }
             { print key "\t" line; line = "" }' |
        LC_ALL=C sort >"$out"
    rm "$export"
}

# Writes OUT.files, the paths under the prefix's C: drive, one a line and sorted, the temporary
# folders left out, and OUT.reg, the whole registry as wine_registry writes it: two snapshots
# compare with comm or diff.
wine_snapshot() {
    local out=${1:?usage: wine_snapshot OUT}
    wine_wait || return
    (cd "$WINEPREFIX/drive_c" && find . -mindepth 1 -printf '%P\n') |
        grep -v -E '^(users/[^/]+/Temp|users/[^/]+/AppData/Local/Temp|windows/temp)/' |
        LC_ALL=C sort >"$out.files"
    wine_registry "$out.reg"
}
