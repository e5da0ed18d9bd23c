#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The lab's web folder in headless Chromium (lab_page.js, with Playwright), after a check that its
# fonts hold every letter of the lab's texts (font_coverage.py):
#     run.sh SITE TOOLS OUT
# SITE is the folder `scripts/lab web` writes, TOOLS this machine's build with the test tools
# (lab_layout_dump, lab_bench_reference), OUT where the screenshots, the desktop's references and
# the logs go. The folder is served on the loopback by the lab's own server (packaging/web/
# serve.py), gzip'd as a school's server sends it; Playwright comes from NODE_PATH.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "${1:?usage: run.sh SITE TOOLS OUT}" && pwd)
tools=$(cd "${2:?usage: run.sh SITE TOOLS OUT}" && pwd)
out=${3:?usage: run.sh SITE TOOLS OUT}
rm -rf "$out"
mkdir -p "$out/references"

# Every letter of the lab's texts in the fonts the page carries (Debian's Python, with fonttools).
/usr/bin/python3 "$here/font_coverage.py" "$site/../src/platform/fonts" "$here/../../src" \
    "$here/../../translations"

# The desktop build at the same state: the experiment page, 1 Ω, the switch closed.
clicks=(337,644 680,176 680,200 680,224 96,246)
export QT_QPA_PLATFORM=offscreen
"$tools/tests/e2e/lab_layout_dump" >"$out/layout.txt"
"$tools/tests/web/lab_bench_reference" --report-layout >>"$out/layout.txt"
"$tools/tests/web/lab_bench_reference" "$out/references/full@1.png" "${clicks[@]}"
QT_SCALE_FACTOR=2 "$tools/tests/web/lab_bench_reference" "$out/references/full@2.png" "${clicks[@]}"
unset QT_QPA_PLATFORM

server=
stop_server() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
}
trap stop_server EXIT
python3 "$here/../../packaging/web/serve.py" "$site" 127.0.0.1 0 >"$out/server.log" 2>&1 &
server=$!
for _ in $(seq 100); do
    url=$(head -n 1 "$out/server.log")
    [ -n "$url" ] && break
    sleep 0.1
done
[ -n "$url" ] || { echo "web test: the server did not start" >&2; cat "$out/server.log" >&2; exit 1; }
node "$here/lab_page.js" "${url}index.html" "$out/layout.txt" "$out/references" "$out"
