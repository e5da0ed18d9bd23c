#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The setup program under Wine, used as a school's administrator would: silently over an earlier
# version, then silently removed the way Programs and Features removes it.
#     setup_program.sh SETUP_EXE [STAGE]
# STAGE, the folder the setup program was made of, lets the installed files be compared with it,
# and an earlier version be made with makensis from packaging/windows/setup.nsi, with a file this
# one no longer has. A name ampermetr-VERSION-setup.exe gives the version to expect.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
usage="usage: setup_program.sh SETUP_EXE [STAGE]"
setup=$(realpath "${1:?$usage}")
stage=
if [ -n "${2:-}" ]; then
    stage=$(cd "$2" && pwd)
fi
nsi=$here/../../packaging/windows/setup.nsi
# shellcheck source=wine_session.sh
source "$here/wine_session.sh"

fail() {
    echo "setup_program: $*" >&2
    exit 1
}

[ -f "$setup" ] || fail "no $setup"
# As the other tests: a machine without Wine skips, CI (which installs it) fails.
if [ ! -x "$WINE" ]; then
    [ -z "${CI:-}" ] || fail "no Wine at $WINE"
    echo "no Wine at $WINE, skipping"
    exit 77
fi
version=
if [[ $(basename "$setup") =~ ^ampermetr-(.+)-setup\.exe$ ]]; then
    version=${BASH_REMATCH[1]}
fi
title="Измерение силы тока амперметром"
key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ampermetr'
# The program's names as they may stand in a path or a value; grep -i for the Latin one only, as
# the C locale folds no Cyrillic.
mentions() {
    LC_ALL=C grep -i -e ampermetr "$@" || LC_ALL=C grep -e амперметр -e Амперметр "$@"
}

tmp=$(mktemp -d)
trap 'wine_stop; rm -rf "$tmp"' EXIT
wine_prefix_new "$tmp/prefix"
c=$(wine_drive_c)
folder="$c/Program Files/Ampermetr"
shortcut="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/$title.lnk"
wine_snapshot "$tmp/before"
# Else the check after the uninstall would prove nothing.
! mentions -q "$tmp/before.files" "$tmp/before.reg" || fail "a fresh prefix already names the lab"

# NSIS exits 0 when all went well, 2 when an error stopped it.
run_setup() {
    local status=0
    wine_run "$1" /S || status=$?
    [ "$status" -eq 0 ] || fail "$(basename "$1") /S exited with $status"
    wine_wait
}

# What the Uninstall key holds: value NAME as regedit exports it, "text" or dword:0000000f.
value() {
    awk -F '\t' -v key="[$key]" -v name="\"$1\"" '
        $1 == key && index($2, name "=") == 1 { print substr($2, length(name) + 2) }' \
        "$tmp/key.reg"
}
expect_value() {
    local got
    got=$(value "$1")
    [ "$got" = "$2" ] || fail "$key: $1 is '$got', not '$2'"
}

if [ -n "$stage" ] && command -v makensis >/dev/null; then
    cp -a "$stage" "$tmp/earlier-stage"
    mkdir "$tmp/earlier-stage/dropped"
    echo "a plugin this version no longer has" >"$tmp/earlier-stage/dropped/plugin.dll"
    # zlib makes it in a quarter of LZMA's time; how it is packed is not under test.
    makensis -V1 '-XSetCompressor /FINAL zlib' -DVERSION=0.0.1 -DSTAGE="$tmp/earlier-stage" \
        -DOUTFILE="$tmp/ampermetr-0.0.1-setup.exe" "$nsi" >"$tmp/makensis.log" 2>&1 ||
        { cat "$tmp/makensis.log" >&2; fail "makensis could not make the earlier version"; }
    run_setup "$tmp/ampermetr-0.0.1-setup.exe"
    [ -f "$folder/dropped/plugin.dll" ] || fail "the earlier version did not install"
    wine_registry "$tmp/key.reg" "$key" || fail "the earlier version wrote no $key"
    expect_value DisplayVersion '"0.0.1"'
else
    echo "setup_program: no STAGE or no makensis, so the upgrade is over the same version"
    run_setup "$setup"
fi

# The upgrade.
run_setup "$setup"
[ -f "$folder/ampermetr.exe" ] || fail "no $folder/ampermetr.exe"
[ -f "$folder/uninstall.exe" ] || fail "no $folder/uninstall.exe"
if [ -n "$stage" ]; then
    # The same names and kinds, and the same bytes; the uninstaller besides. A file of the earlier
    # version left here would be left for ever: this version's uninstaller does not know it.
    tree() { (cd "$1" && find . -mindepth 1 -printf '%P\t%y\n' | LC_ALL=C sort); }
    diff <( { tree "$stage"; printf 'uninstall.exe\tf\n'; } | LC_ALL=C sort) <(tree "$folder") \
        >"$tmp/tree.diff" || { cat "$tmp/tree.diff" >&2; fail "$folder is not $stage (< stage, > installed)"; }
    while IFS= read -r -d '' file; do
        cmp -s "$stage/$file" "$folder/$file" || fail "$folder/$file differs from $stage/$file"
    done < <(cd "$stage" && find . -type f -printf '%P\0')
fi
# The guides for teachers, as docs/ has them, named for Notepad; in the zip beside the setup
# program too, which is made of the same stage.
guides=("$(cd "$here/../.." && pwd)"/docs/*.ru.md)
[ -f "${guides[0]}" ] || fail "no guide for teachers in docs/"
zip=${setup%-setup.exe}-windows.zip
if [ -f "$zip" ]; then
    mkdir "$tmp/zip"
    (cd "$tmp/zip" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
fi
for guide in "${guides[@]}"; do
    name=docs/$(basename "$guide" .md).txt
    cmp -s "$guide" "$folder/$name" || fail "$folder/$name is not $guide as it stands"
    if [ -f "$zip" ]; then
        cmp -s "$guide" "$tmp/zip/$(basename "$zip" -windows.zip)/$name" ||
            fail "$(basename "$zip") has no $name as $guide stands"
    fi
done
[ -f "$shortcut" ] || fail "no shortcut $shortcut"
grep -qaF 'C:\Program Files\Ampermetr\ampermetr.exe' "$shortcut" ||
    fail "$shortcut does not lead to C:\\Program Files\\Ampermetr\\ampermetr.exe"

wine_registry "$tmp/key.reg" "$key" || fail "no $key after the upgrade"
if [ -n "$version" ]; then
    expect_value DisplayVersion "\"$version\""
else
    [[ $(value DisplayVersion) =~ ^\"[0-9]+\.[0-9]+\.[0-9]+\"$ ]] ||
        fail "$key: DisplayVersion is '$(value DisplayVersion)'"
fi
expect_value DisplayName "\"$title\""
expect_value Publisher '"Ampermetr contributors"'
expect_value InstallLocation '"C:\\Program Files\\Ampermetr"'
expect_value DisplayIcon '"C:\\Program Files\\Ampermetr\\ampermetr.exe,0"'
expect_value UninstallString '"\"C:\\Program Files\\Ampermetr\\uninstall.exe\""'
expect_value QuietUninstallString '"\"C:\\Program Files\\Ampermetr\\uninstall.exe\" /S"'
expect_value NoModify dword:00000001
expect_value NoRepair dword:00000001
# In KiB, as Windows shows it: the files' sizes added up, give or take a KiB each.
size=$(value EstimatedSize)
[[ $size =~ ^dword:[0-9a-f]{8}$ ]] || fail "$key: EstimatedSize is '$size'"
size=$((16#${size#dword:}))
bytes=$(find "$folder" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
files=$(find "$folder" -type f | wc -l)
((size * 1024 >= bytes - files * 1024 && size * 1024 <= bytes + files * 1024)) ||
    fail "$key: EstimatedSize is $size KiB for $bytes bytes in $files files"

# The quiet uninstall as Windows runs it: that command line as it stands. Without `_?=` the
# uninstaller copies itself into Temp, starts the copy and returns at once; wine_wait waits for
# the copy, so what is checked next is what it left. Its empty folder in Temp is NSIS's own, as
# on Windows, and the snapshots leave Temp out.
quiet=$(value QuietUninstallString | sed -e 's/^"//; s/"$//; s/\\"/"/g; s/\\\\/\\/g')
status=0
wine_run_line "$quiet" || status=$?
[ "$status" -eq 0 ] || fail "$quiet exited with $status"
wine_wait

wine_snapshot "$tmp/after"
if ! diff "$tmp/before.files" "$tmp/after.files" >"$tmp/files.diff"; then
    cat "$tmp/files.diff" >&2
    fail "the uninstall left C: otherwise than before the install (< before, > after)"
fi
# Keys, not values: Wine itself changes a few values (a driver's date) as it starts.
if ! diff <(grep -v $'\t' "$tmp/before.reg") <(grep -v $'\t' "$tmp/after.reg") >"$tmp/keys.diff"; then
    cat "$tmp/keys.diff" >&2
    fail "the uninstall left the registry's keys otherwise than before the install"
fi
if mentions "$tmp/after.files" "$tmp/after.reg" >"$tmp/left.txt"; then
    cat "$tmp/left.txt" >&2
    fail "the uninstall left these behind"
fi
echo "setup program OK: $(basename "$setup") installed over an earlier install and removed without a trace"
