#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake --install of a finished build into a temporary prefix, then the checks of check_tree.sh.
# Usage: install_layout.sh <build dir> <app id> <version> <source dir>
set -euo pipefail
build=$1 id=$2 version=$3 sources=$4
source "$(dirname "$0")/check_tree.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A DESTDIR from the caller's environment would send the files elsewhere.
unset DESTDIR
cmake --install "$build" --prefix "$tmp/root/usr" >"$tmp/install.log" 2>&1 \
    || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
check_tree "$tmp/root" "$id" "$version" "$sources" OFF
echo "install layout OK"
