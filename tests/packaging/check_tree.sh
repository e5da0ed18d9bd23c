# Checks of an installed tree, shared by the install and package tests (sourced, not run).
# check_tree <root> <build dir> <app id> <version>: <root>/usr holds what the install put there.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Width, height, bit depth and colour type from the PNG signature and IHDR chunk.
png_header() {
    local bytes
    bytes=$(od -An -v -tx1 -N26 "$1" | tr -d ' \n')
    [ "${bytes:0:16}" = 89504e470d0a1a0a ] || { echo "not-png"; return; }
    [ "${bytes:24:8}" = 49484452 ] || { echo "no-ihdr"; return; }
    echo "$((16#${bytes:32:8}))x$((16#${bytes:40:8})) depth $((16#${bytes:48:2})) type $((16#${bytes:50:2}))"
}

# Value of a key in the [Desktop Entry] group.
desktop_value() {
    awk -v key="$2" -F= '
        /^\[/ { group = $0; next }
        group == "[Desktop Entry]" && $1 == key { sub(/^[^=]*=/, ""); print; exit }' "$1"
}

check_tree() {
    local root=$1 build=$2 id=$3 version=$4
    local usr=$root/usr
    local bin=$usr/bin/ampermetr
    local desktop=$usr/share/applications/$id.desktop
    local metainfo=$usr/share/metainfo/$id.metainfo.xml
    local svg=$usr/share/icons/hicolor/scalable/apps/$id.svg
    local png=$usr/share/icons/hicolor/48x48/apps/$id.png

    # Exactly these files: a missing one breaks the menu entry, a stray one (a test binary, a
    # file under an absolute build path) should not reach pupils' machines.
    local expected actual
    expected=$(printf '%s\n' "$bin" "$desktop" "$metainfo" "$svg" "$png" | sed "s|^$root/||" | sort)
    actual=$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)
    [ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"

    [ -x "$bin" ] || fail "$bin is not executable"
    [ "$(od -An -tx1 -N4 "$bin" | tr -d ' \n')" = 7f454c46 ] || fail "$bin is not an ELF file"
    if command -v readelf >/dev/null; then
        ! readelf -d "$bin" | grep -E 'R(UN)?PATH' | grep -qF "$build" \
            || fail "$bin still looks for libraries in the build tree"
    fi

    grep -q '<svg' "$svg" || fail "$svg is not an SVG picture"
    local header
    header=$(png_header "$png")
    [ "$header" = "48x48 depth 8 type 6" ] || fail "$png: expected a 48x48 8-bit RGBA PNG, got '$header'"

    # The entry must start what is installed and show the icon installed under the same id.
    [ "$(desktop_value "$desktop" Exec)" = ampermetr ] || fail "Exec does not start bin/ampermetr"
    [ "$(desktop_value "$desktop" Icon)" = "$id" ] || fail "Icon is not $id"
    local title="Измерение силы тока амперметром"
    [ "$(desktop_value "$desktop" Name)" = "$title" ] || fail "Name is not the lab's Russian title"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
    else
        echo "note: desktop-file-validate not installed (desktop-file-utils); the entry is checked by appstreamcli only"
    fi

    grep -qF "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
    grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        || fail "metainfo does not launch $id.desktop"
    grep -qE "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"" "$metainfo" \
        || fail "metainfo has no dated release $version"
    grep -qF '<binary>ampermetr</binary>' "$metainfo" || fail "metainfo does not provide the binary"
    grep -qF "<name xml:lang=\"ru\">$title</name>" "$metainfo" \
        || fail "metainfo's Russian name differs from the menu entry's"
    # --strict: infos fail too, so a new remark of the validator is seen at once.
    appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli rejects $metainfo"
    appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli rejects the tree $root"
}
