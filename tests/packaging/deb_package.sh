#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the .deb from a finished build into a temporary directory, checks its control fields,
# unpacks it and runs the checks of check_tree.sh on what it holds.
# Usage: deb_package.sh <build dir> <app id> <version> <source dir> <debian build ON|OFF>
set -euo pipefail
build=$1 id=$2 version=$3 sources=$4 debian=$5
source "$(dirname "$0")/check_tree.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
make_deb "$build" "$tmp"
arch=$(dpkg --print-architecture)

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = ampermetr ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"

# Package names of Depends, one a line, without versions or alternatives' separators.
depends=$(field Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g' | sed '/^$/d')
# The libraries prove dpkg-shlibdeps ran; the last three are loaded at run time, never linked.
for p in libqt6widgets6 libqt6svg6 libxcb1 libwayland-client0 \
    fonts-liberation qt6-qpa-plugins qt6-translations-l10n; do
    grep -qx "$p" <<<"$names" || fail "Depends lacks $p: $depends"
done
# Qt's Wayland platform is wanted, not needed: without it the lab runs on X11.
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends is '$(field Recommends)'"
! grep -qx qt6-wayland <<<"$names" || fail "Depends names qt6-wayland: $depends"

# Every file of the package has the time of the sources, not of the build.
stamps=$(dpkg-deb --fsys-tarfile "$deb" | tar -t -v --full-time | awk '{ print $4, $5 }' | sort -u)
[ "$(wc -l <<<"$stamps")" -eq 1 ] || fail "the package's files carry different times: $stamps"

dpkg -x "$deb" "$tmp/root"
check_tree "$tmp/root" "$build" "$id" "$version" "$sources" "$debian"
echo "package OK: Depends: $depends"
