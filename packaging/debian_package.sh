#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian source and binary packages for the Debian release this machine runs, with
# Debian's own tools (dpkg-buildpackage, debhelper), from a copy of the sources in OUT_DIR: the
# build writes into its source folder, and the tree it was called on stays as it was.
#
#   debian_package.sh SOURCE_DIR OUT_DIR
#
# Prints the files it made, one a line, the binary package first. The build dependencies must be
# installed (scripts/lab package installs them).
set -euo pipefail
sources=$(cd "${1:?usage: debian_package.sh SOURCE_DIR OUT_DIR}" && pwd)
out=${2:?usage: debian_package.sh SOURCE_DIR OUT_DIR}

fail() {
    echo "debian_package: $*" >&2
    exit 1
}

version=$(dpkg-parsechangelog -l "$sources/debian/changelog" -S Version)
upstream=${version%%[~+]*}

# debian/ is written for the newest stable release. An older one gets the package rebuilt as
# Debian's backports are: a version below the main one, so that the release upgrade replaces it,
# and the policy version its own lintian knows.
# release: version suffix, distribution, Standards-Version
declare -A rebuilds=(
    [12]="~deb12u1 bookworm 4.6.2"
)
release=$(. /etc/os-release && echo "${VERSION_ID:-}")

mkdir -p "$out"
out=$(cd "$out" && pwd)
tree=$out/ampermetr-$upstream
rm -rf "$tree"
mkdir "$tree"

# The files git would commit, as the working tree has them (uncommitted changes included, no
# build folder); every file of a tree that is no git checkout.
if git -C "$sources" rev-parse --show-toplevel >/dev/null 2>&1; then
    (cd "$sources" && git ls-files -z --cached --others --exclude-standard) |
        (cd "$sources" && while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done) |
        (cd "$sources" && xargs -0 cp --parents -t "$tree")
else
    (cd "$sources" && find . -path ./build -prune -o ! -type d -print0 | xargs -0 cp --parents -t "$tree")
fi

read -r suffix distribution standards <<<"${rebuilds[$release]:-}"
# A source package of this rebuild, unpacked, is rebuilt as it is.
if [ -n "$suffix" ] && [[ $version != *"$suffix" ]]; then
    # Dated a second after the entry it rebuilds: later, as a changelog must be, and the same on
    # every build, as SOURCE_DATE_EPOCH must be.
    maintainer=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Maintainer)
    date=$(LC_ALL=C date -u -R -d "@$(($(dpkg-parsechangelog -l "$tree/debian/changelog" -S Timestamp) + 1))")
    version=$version$suffix
    {
        printf 'ampermetr (%s) %s; urgency=medium\n\n' "$version" "$distribution"
        printf '  * Rebuilt for Debian %s.\n\n' "$release"
        printf ' -- %s  %s\n\n' "$maintainer" "$date"
        cat "$tree/debian/changelog"
    } >"$tree/debian/changelog.new"
    mv "$tree/debian/changelog.new" "$tree/debian/changelog"
    sed -i "s/^Standards-Version: .*/Standards-Version: $standards/" "$tree/debian/control"
fi

# The modes git keeps (644, 755), whatever umask the tree was checked out under: the source
# package records them.
chmod -R u=rwX,go=rX "$tree"

arch=$(dpkg --print-architecture)
rm -f "$out"/ampermetr_* "$out"/ampermetr-dbgsym_*
log=$out/build.log
# --sanitize-env: the umask and locale Debian builds with, whatever the caller's.
if ! (cd "$tree" && dpkg-buildpackage --sanitize-env -us -uc -J) >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    fail "dpkg-buildpackage failed; the whole log: $log"
fi
rm -rf "$tree"

made=("$out/ampermetr_${version}_$arch.deb" "$out/ampermetr-dbgsym_${version}_$arch.deb"
    "$out/ampermetr_$version.dsc" "$out/ampermetr_$version.tar.xz"
    "$out/ampermetr_${version}_$arch.changes")
for f in "${made[@]}"; do
    [ -f "$f" ] || fail "dpkg-buildpackage did not make $f; it made: $(cd "$out" && echo *)"
    echo "$f"
done
