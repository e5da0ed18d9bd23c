#!/usr/bin/env bash
# Builds the .deb from a finished build into a temporary directory, checks its control fields,
# unpacks it and runs the checks of check_tree.sh on what it holds.
# Usage: deb_package.sh <build dir> <app id> <version>
set -euo pipefail
build=$1 id=$2 version=$3
source "$(dirname "$0")/check_tree.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unset DESTDIR
cd "$tmp"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 \
    || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }

arch=$(dpkg --print-architecture)
deb=$tmp/out/ampermetr_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$tmp/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = ampermetr ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"

# Package names of Depends, one a line, without versions or alternatives' separators.
depends=$(field Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g' | sed '/^$/d')
# The libraries prove dpkg-shlibdeps ran; the last three are loaded at run time, never linked.
for p in libqt6widgets6 libqt6svg6 libxcb1 \
    fonts-liberation qt6-qpa-plugins qt6-translations-l10n; do
    grep -qx "$p" <<<"$names" || fail "Depends lacks $p: $depends"
done

dpkg -x "$deb" "$tmp/root"
check_tree "$tmp/root" "$build" "$id" "$version"
echo "package OK: Depends: $depends"
