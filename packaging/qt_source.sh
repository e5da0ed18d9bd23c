#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's own qtbase source of the installed qt6-base-dev version, unpacked into WORK/source:
#     qt_source.sh CACHE WORK
# The host tools (moc, rcc, uic) that a cross build of Qt runs must be of the source's version.
# Runs as any user: the source comes through an apt configuration of its own in CACHE/apt, made
# from the deb entries of this machine's apt sources.
set -euo pipefail
cache=${1:?usage: qt_source.sh CACHE WORK}
work=${2:?usage: qt_source.sh CACHE WORK}
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)

apt_dir=$cache/apt
rm -rf "$apt_dir"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f"
done >"$apt_dir/parts/machine.list"
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822: each stanza's Types becomes deb-src.
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
done
apt_options=(
    -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o Debug::NoLocking=1 -o APT::Sandbox::User=root
)
if [ "$(id -u)" -ne 0 ]; then
    apt_options+=(-o APT::Sandbox::User="$(id -un)")
fi
rm -rf "$work"
mkdir -p "$work"
echo "Qt: fetching qt6-base $version's source" >&2
apt-get "${apt_options[@]}" -qq update >&2
(cd "$work" && apt-get "${apt_options[@]}" -qq source --download-only "qt6-base=$version" >&2)
(cd "$work" && dpkg-source --no-check -x ./*.dsc source >&2)
