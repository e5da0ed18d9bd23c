#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian packages of the sources under umask 022 into a folder that the package tests
# read (a fixture: they run after it).
# Usage: package_build.sh <source dir> <package dir>
set -euo pipefail
sources=$1 packages=$2

if ! unmet=$(cd "$sources" && dpkg-checkbuilddeps 2>&1); then
    [ -z "${CI:-}" ] || { echo "FAIL: $unmet" >&2; exit 1; }
    echo "$unmet: skipping"
    exit 77
fi
rm -rf "$packages"
umask 022
bash "$sources/packaging/debian_package.sh" "$sources" "$packages"
