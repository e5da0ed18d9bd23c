#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The same sources built in two different folders give byte-identical packages. Each copy is
# configured as the release build is (Debian's flags), builds the program and the package only,
# with SOURCE_DATE_EPOCH taken from the last commit.
# Usage: reproducible.sh <source dir> <version>
set -euo pipefail
sources=$1 version=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The files git would commit, as the working tree has them: the test works on uncommitted
# changes too, and takes no build folder along. One snapshot, taken first, feeds both builds.
files=$(git -C "$sources" ls-files --cached --others --exclude-standard) || fail "$sources is no git checkout"
SOURCE_DATE_EPOCH=$(git -C "$sources" log -1 --format=%ct)
export SOURCE_DATE_EPOCH
mkdir "$tmp/snapshot"
(cd "$sources" && while IFS= read -r f; do [ -e "$f" ] && printf '%s\0' "$f"; done <<<"$files" \
    | xargs -0 cp --parents -t "$tmp/snapshot")
# Folders of different depth and name, files of different times, and builds under different
# umasks, so nothing of the place or the moment leaks in. The package itself is made under
# umask 022, as dpkg-buildpackage does: cpack gives the archive's members the umask's modes.
dirs=("$tmp/one/ampermetr" "$tmp/second-build/deeper/src")
masks=(022 002)
jobs=$(nproc)
for i in 0 1; do
    dir=${dirs[$i]}
    mkdir -p "$(dirname "$dir")"
    cp -r "$tmp/snapshot" "$dir"
    (
        umask "${masks[$i]}"
        cd "$dir"
        cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DLAB_DEBIAN_BUILD=ON \
            -DLAB_BUILD_TESTS=OFF -DLAB_BUILD_BENCHMARKS=OFF >"$tmp/configure-$i.log" 2>&1
        cmake --build build --parallel "$jobs" >"$tmp/build-$i.log" 2>&1
        cd build && umask 022 && cpack -G DEB -B "$tmp/out-$i" >"$tmp/cpack-$i.log" 2>&1
    ) || { cat "$tmp"/*-"$i".log | tail -n 40 >&2; fail "build $((i + 1)) failed"; }
done

deb=ampermetr_${version}_$(dpkg --print-architecture).deb
if ! cmp "$tmp/out-0/$deb" "$tmp/out-1/$deb"; then
    # Which files differ, to start looking.
    for i in 0 1; do
        mkdir "$tmp/x-$i"
        dpkg-deb -R "$tmp/out-$i/$deb" "$tmp/x-$i"
    done
    diff -r "$tmp/x-0" "$tmp/x-1" >&2 || true
    fail "the two packages differ"
fi
echo "reproducible: $deb from ${dirs[0]#"$tmp"/} and ${dirs[1]#"$tmp"/} is byte for byte the same" \
    "(sha256 $(sha256sum "$tmp/out-0/$deb" | cut -c1-16)…, SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
