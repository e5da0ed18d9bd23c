#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the binary package built by package_build.sh: its control fields, its debug symbols
# package, and, unpacked, the checks of check_tree.sh.
# Usage: deb_package.sh <package dir> <app id> <version> <source dir>
set -euo pipefail
packages=$1 id=$2 version=$3 sources=$4
# package_build.sh skips where the build dependencies are missing; so do the checks of its work.
if [ ! -d "$packages" ] && [ -z "${CI:-}" ]; then
    echo "no packages were built, skipping"
    exit 77
fi
source "$(dirname "$0")/check_tree.sh"

arch=$(dpkg --print-architecture)
debs=("$packages"/ampermetr_*_"$arch".deb)
[ -f "${debs[0]}" ] || fail "no package in $packages: $(ls "$packages" 2>&1)"
deb=${debs[0]}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = ampermetr ] || fail "Package is '$(field Package)'"
# The release's rebuild keeps the version and adds a suffix below it: 1.0.0~deb12u1.
package_version=$(field Version)
[ "${package_version%%[~+]*}" = "$version" ] || fail "Version is '$package_version'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"

# Package names of Depends, one a line, without versions or alternatives' separators.
depends=$(field Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g' | sed '/^$/d')
# The libraries prove dpkg-shlibdeps ran (Qt Core is libqt6core6t64 from Debian 13 on); the last
# two are loaded at run time, never linked. GIO is loaded when the calculator is asked for: it
# comes with GLib, which Qt Core depends on.
for p in 'libqt6core6(t64)?' libqt6widgets6 libqt6svg6 libxcb1 libxcb-randr0 \
    fonts-liberation qt6-translations-l10n; do
    grep -qxE "$p" <<<"$names" || fail "Depends lacks $p: $depends"
done
# Qt's Wayland platform is wanted, not needed: without it the lab runs on X11. The Wayland
# client library, loaded only on a Wayland desktop, comes with it.
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends is '$(field Recommends)'"
for p in qt6-wayland 'libwayland-client0(t64)?'; do
    ! grep -qxE "$p" <<<"$names" || fail "Depends names $p: $depends"
done

# Every file of the package has the time of the sources, not of the build.
stamps=$(dpkg-deb --fsys-tarfile "$deb" | tar -t -v --full-time | awk '{ print $4, $5 }' | sort -u)
[ "$(wc -l <<<"$stamps")" -eq 1 ] || fail "the package's files carry different times: $stamps"

dpkg -x "$deb" "$tmp/root"
check_tree "$tmp/root" "$id" "$version" "$sources" ON

# The debugging symbols come apart, in the -dbgsym package, under the program's build id.
dbgsym=$packages/ampermetr-dbgsym_${package_version}_$arch.deb
[ -f "$dbgsym" ] || fail "no debug symbols package $dbgsym"
build_id=$(readelf -nW "$tmp/root/usr/bin/ampermetr" | sed -n 's/.*Build ID: *//p')
[ -n "$build_id" ] || fail "the program has no build id"
symbols=$(dpkg-deb -c "$dbgsym")
grep -q "/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug$" <<<"$symbols" \
    || fail "$dbgsym has no symbols for build id $build_id"
echo "package OK: $(basename "$deb"), Depends: $depends"
