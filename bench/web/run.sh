#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The web build's start-up and download beside the bare window's (first_frame.js):
#     run.sh WEB_BUILD OUT
# WEB_BUILD is build/web (its site/ and bare-site/); both are served gzip'd on the loopback by
# the lab's own server. Playwright comes from NODE_PATH. Prints the table; asserts nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run.sh WEB_BUILD OUT}" && pwd)
out=${2:?usage: run.sh WEB_BUILD OUT}
mkdir -p "$out"
servers=()
stop_servers() {
    [ ${#servers[@]} -eq 0 ] || kill "${servers[@]}" 2>/dev/null || true
}
trap stop_servers EXIT
urls=()
for folder in site bare-site; do
    python3 "$here/../../packaging/web/serve.py" "$build/$folder" 127.0.0.1 0 >"$out/$folder.log" 2>&1 &
    servers+=($!)
    url=
    for _ in $(seq 100); do
        url=$(head -n 1 "$out/$folder.log")
        [ -n "$url" ] && break
        sleep 0.1
    done
    [ -n "$url" ] || { echo "web benchmark: the server did not start" >&2; exit 1; }
    urls+=("${url}index.html")
done
echo "The web build in Chromium on $(nproc) processors:"
node "$here/first_frame.js" "${urls[@]}" | tee "$out/first_frame.txt"
