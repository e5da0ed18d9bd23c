#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Puts the lab's package and every package it needs into one folder, for computers without
# internet that run the same Debian release:
#
#   offline_bundle.sh PACKAGE.deb FOLDER
#
# The dependencies are resolved as for a machine with nothing installed, so the folder serves
# any machine of the release, however little it has; there `apt install ./*.deb` in the folder
# installs the lab and takes from the folder only what the machine lacks. Needs current package
# lists (`apt update`) and, as a user, no root: apt only downloads.
set -euo pipefail
deb=$(realpath "${1:?usage: offline_bundle.sh PACKAGE.deb FOLDER}")
folder=${2:?usage: offline_bundle.sh PACKAGE.deb FOLDER}

mkdir -p "$folder/partial"
folder=$(cd "$folder" && pwd)
# An empty list of installed packages; nothing is installed, so no lock is needed either.
apt-get install --download-only --yes --quiet=2 \
    -o Dir::State::status=/dev/null -o Debug::NoLocking=true \
    -o Dir::Cache::archives="$folder" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= \
    "$deb"
rm -rf "$folder/partial" "$folder/lock"
cp "$deb" "$folder/"
echo "$(find "$folder" -maxdepth 1 -name '*.deb' | wc -l) packages, $(du -sh "$folder" | cut -f1), in $folder"
