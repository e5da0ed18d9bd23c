# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced: `. emsdk.sh CACHE` points the shell at Debian's emscripten the way Qt for WebAssembly
# expects an emsdk. Qt reads $EMSDK/.emscripten for the compiler's folder and runs
# $EMSDK/upstream/emscripten/emcc, so CACHE/emsdk is a small folder of that shape over
# Debian's emscripten: its commands from /usr/bin, the rest from /usr/share/emscripten. emcc's own JavaScript tools need Debian's node modules, which a node
# that is not Debian's does not look in.
emsdk=${1:?usage: . emsdk.sh CACHE}/emsdk
rm -rf "$emsdk"
mkdir -p "$emsdk/upstream/emscripten"
for entry in /usr/share/emscripten/*; do
    ln -s "$entry" "$emsdk/upstream/emscripten/"
done
for command in emcc em++ emar emranlib emcmake emconfigure emmake; do
    [ -x "/usr/bin/$command" ] && ln -sf "/usr/bin/$command" "$emsdk/upstream/emscripten/$command"
done
# shellcheck disable=SC2016 # Python, for emsdk's own parser
printf '%s\n' "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"
export EMSDK=$emsdk
export EMSCRIPTEN=/usr/share/emscripten
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Debian's emscripten cache is read-only and holds every library the lab needs; a second one
# would be built from scratch.
unset EM_CACHE
