#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The packages package_build.sh made under umask 022, made again from their own source package
# in another folder, later and under umask 002: byte-identical source and binary packages.
# Usage: reproducible.sh <source dir> <package dir>
set -euo pipefail
sources=$1 packages=$2
# package_build.sh skips where the build dependencies are missing; so do the checks of its work.
if [ ! -d "$packages" ] && [ -z "${CI:-}" ]; then
    echo "no packages were built, skipping"
    exit 77
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

first=()
for f in "$packages"/ampermetr*.deb "$packages"/ampermetr_*.dsc "$packages"/ampermetr_*.tar.xz; do
    [ -f "$f" ] && first+=("$f")
done
[ ${#first[@]} -eq 4 ] || fail "expected two .deb, a .dsc and a .tar.xz in $packages: ${first[*]}"

# The second build starts from the first one's source package, unpacked under umask 002 in a
# folder of another name and depth, its files group-writable as in a checkout made under that
# umask: what a rebuilder does, and it proves the source package is whole.
tree=$tmp/second-build/deeper/src
mkdir -p "$(dirname "$tree")"
dsc=$(ls "$packages"/ampermetr_*.dsc)
(umask 002 && dpkg-source --no-check -x "$dsc" "$tree" >"$tmp/unpack.log" 2>&1) \
    || { cat "$tmp/unpack.log" >&2; fail "dpkg-source could not unpack $dsc"; }
chmod -R g+w "$tree"
(umask 002 && bash "$sources/packaging/debian_package.sh" "$tree" "$tmp/out" >/dev/null) \
    || fail "the second build failed"

different=0
for f in "${first[@]}"; do
    name=$(basename "$f")
    if ! cmp -s "$f" "$tmp/out/$name"; then
        different=1
        echo "FAIL: $name differs between the two builds" >&2
        case $name in
        *.deb)
            # Which files differ, to start looking.
            dpkg-deb -R "$f" "$tmp/x-1" && dpkg-deb -R "$tmp/out/$name" "$tmp/x-2"
            diff -r "$tmp/x-1" "$tmp/x-2" >&2 || true
            rm -rf "$tmp/x-1" "$tmp/x-2"
            ;;
        *.tar.xz) diff <(tar -tvJf "$f") <(tar -tvJf "$tmp/out/$name") >&2 || true ;;
        *) diff "$f" "$tmp/out/$name" >&2 || true ;;
        esac
    fi
done
[ "$different" -eq 0 ] || exit 1
for f in "${first[@]}"; do
    echo "reproducible: $(basename "$f") sha256 $(sha256sum "$f" | cut -c1-16)…"
done
