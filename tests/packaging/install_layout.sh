#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake --install of a finished build into a temporary prefix, then the checks of check_tree.sh.
# Usage: install_layout.sh <build dir> <app id> <version> <source dir> <debian build ON|OFF>
set -euo pipefail
build=$1 id=$2 version=$3 sources=$4 debian=$5
source "$(dirname "$0")/check_tree.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A DESTDIR from the caller's environment would send the files elsewhere.
unset DESTDIR
# Stripped, as a distribution installs.
cmake --install "$build" --prefix "$tmp/root/usr" --strip >"$tmp/install.log" 2>&1 \
    || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
check_tree "$tmp/root" "$build" "$id" "$version" "$sources" "$debian"
echo "install layout OK"
