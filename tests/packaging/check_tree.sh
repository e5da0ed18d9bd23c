# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks of an installed tree and the making of the package, shared by the install and package
# tests (sourced, not run).
# check_tree <root> <app id> <version> <source dir> <package ON|OFF>:
# <root>/usr holds what the install put there; ON when it is the Debian package's tree, which has
# Debian's documents and a program built and stripped as Debian builds.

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

# A gzip file as Debian wants it: best compression (XFL 2), no file name, no time stamp.
check_gzip() {
    local header
    gzip -t "$1" || fail "$1 is not a sound gzip file"
    header=$(od -An -v -tx1 -N10 "$1" | tr -d ' \n')
    [ "${header:6:2}" = 00 ] || fail "$1 stores a file name or other extras (flags ${header:6:2})"
    [ "${header:8:8}" = 00000000 ] || fail "$1 stores a time stamp"
    [ "${header:16:2}" = 02 ] || fail "$1 is not compressed at gzip's best (-9)"
}

# The program looks for libraries nowhere but where the system keeps them, and needs neither the
# Wayland client library nor GIO to start: it loads the one on a Wayland desktop, the other when
# the calculator is asked for. As Debian builds it, it is position-independent, its relocations
# read-only and bound at start, with stack protector and fortified calls, and stripped.
check_program() {
    local bin=$1 package=$2 dynamic
    command -v readelf >/dev/null || fail "readelf is not installed (binutils)"
    dynamic=$(readelf -dW "$bin")
    ! grep -qE '\(R(UN)?PATH\)' <<<"$dynamic" || fail "$bin has a search path: $(grep -E 'R(UN)?PATH' <<<"$dynamic")"
    local linked
    linked=$(grep -E '\(NEEDED\).*\[lib(wayland-client|gio-2\.0)\.so' <<<"$dynamic" | tr -s ' ') || true
    [ -z "$linked" ] || fail "$bin links what it loads only when asked:$linked"
    [ "$package" = ON ] || return 0
    readelf -hW "$bin" | grep -q 'Type:[[:space:]]*DYN' || fail "$bin is not position-independent"
    grep -qE 'FLAGS_1.*\bPIE\b' <<<"$dynamic" || fail "$bin is not marked PIE"
    grep -qE '\(FLAGS\).*BIND_NOW' <<<"$dynamic" || fail "$bin is not linked with -z now"
    readelf -lW "$bin" | grep -q GNU_RELRO || fail "$bin has no read-only relocations (-z relro)"
    local symbols sections
    symbols=$(readelf --dyn-syms -W "$bin")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$bin is built without the stack protector"
    grep -qE '__[a-z]+_chk@' <<<"$symbols" || fail "$bin calls no fortified functions (_FORTIFY_SOURCE)"
    sections=$(readelf -SW "$bin")
    ! grep -qE '\.(symtab|debug_|comment)' <<<"$sections" \
        || fail "$bin is not stripped as Debian strips: $(grep -oE '\.(symtab|debug_[a-z]+|comment)' <<<"$sections" | sort -u | tr '\n' ' ')"
}

check_tree() {
    local root=$1 id=$2 version=$3 sources=$4 package=$5
    local usr=$root/usr
    local bin=$usr/bin/ampermetr
    local desktop=$usr/share/applications/$id.desktop
    local metainfo=$usr/share/metainfo/$id.metainfo.xml
    local svg=$usr/share/icons/hicolor/scalable/apps/$id.svg
    local png=$usr/share/icons/hicolor/48x48/apps/$id.png
    local man_en=$usr/share/man/man1/ampermetr.1.gz
    local man_ru=$usr/share/man/ru/man1/ampermetr.1.gz
    local doc=$usr/share/doc/ampermetr

    # Exactly these files: a missing one breaks the menu entry, a stray one (a test binary, a
    # file under an absolute build path) should not reach pupils' machines.
    local expected actual docs=() guide
    [ "$package" = ON ] && docs=("$doc/copyright" "$doc/changelog.gz")
    for guide in "$sources"/docs/*.ru.md; do
        docs+=("$(guide_file "$doc" "$guide" "$package")")
    done
    expected=$(printf '%s\n' "$bin" "$desktop" "$metainfo" "$svg" "$png" "$man_en" "$man_ru" \
        "${docs[@]}" | sed "s|^$root/||" | sort)
    actual=$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)
    [ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"

    [ -x "$bin" ] || fail "$bin is not executable"
    [ "$(od -An -tx1 -N4 "$bin" | tr -d ' \n')" = 7f454c46 ] || fail "$bin is not an ELF file"
    check_program "$bin" "$package"

    grep -q '<svg' "$svg" || fail "$svg is not an SVG picture"
    local header
    header=$(png_header "$png")
    [ "$header" = "48x48 depth 8 type 6" ] || fail "$png: expected a 48x48 8-bit RGBA PNG, got '$header'"

    # The entry must start what is installed and show the icon installed under the same id.
    [ "$(desktop_value "$desktop" Exec)" = ampermetr ] || fail "Exec does not start bin/ampermetr"
    [ "$(desktop_value "$desktop" Icon)" = "$id" ] || fail "Icon is not $id"
    local title="Измерение силы тока амперметром"
    [ "$(desktop_value "$desktop" Name)" = "$title" ] || fail "Name is not the lab's Russian title"
    # One main category, so the lab shows once in a menu: Education, with Physics beside it.
    [ "$(desktop_value "$desktop" Categories)" = "Education;Physics;" ] \
        || fail "Categories are '$(desktop_value "$desktop" Categories)'"
    local said
    said=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate rejects $desktop: $said"
    [ -z "$said" ] || fail "desktop-file-validate remarks on $desktop: $said"

    grep -qF "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
    grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        || fail "metainfo does not launch $id.desktop"
    grep -qE "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"" "$metainfo" \
        || fail "metainfo has no dated release $version"
    grep -qF '<binary>ampermetr</binary>' "$metainfo" || fail "metainfo does not provide the binary"
    grep -qF "<name xml:lang=\"ru\">$title</name>" "$metainfo" \
        || fail "metainfo's Russian name differs from the menu entry's"
    grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" \
        || fail "metainfo does not declare the project's licence GPL-3.0-or-later"
    grep -qF '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" \
        || fail "metainfo's own licence is not CC0-1.0"
    # Every screenshot of docs/screenshots (docs_tree checks that a page shows each), at its real
    # size, with a Russian caption.
    local shots=0 url name size
    while read -r size url; do
        name=${url##*/}
        [ -f "$sources/docs/screenshots/$name" ] || fail "metainfo shows $url, not in docs/screenshots"
        [ "$(png_header "$sources/docs/screenshots/$name" | cut -d' ' -f1)" = "$size" ] \
            || fail "metainfo gives $name the size $size, the picture is $(png_header "$sources/docs/screenshots/$name")"
        shots=$((shots + 1))
    done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*|\1x\2 \3|p' "$metainfo")
    [ "$shots" -eq "$(ls "$sources"/docs/screenshots/*.png | wc -l)" ] \
        || fail "metainfo shows $shots screenshots, docs/screenshots holds $(ls "$sources"/docs/screenshots/*.png | wc -l)"
    [ "$(grep -c '<caption xml:lang="ru">' "$metainfo")" -eq "$shots" ] \
        || fail "not every screenshot has a Russian caption"
    grep -qE '^  <url type="homepage">https?://[^<]+</url>$' "$metainfo" || fail "metainfo has no homepage"
    local developers
    developers=$(developer_names "$metainfo") || exit 1
    grep -qxF "ru=Авторы программы «Амперметр»" <<<"$developers" \
        || fail "metainfo's developer has no Russian name: $developers"
    # Every language of translations/ names the lab in the menu and in the software centre.
    local ts language languages=1
    for ts in "$sources"/translations/ampermetr_*.ts; do
        language=$(sed -n 's/.*<TS [^>]* language="\([^"]*\)".*/\1/p' "$ts")
        [ -n "$language" ] || fail "$ts names no language"
        grep -q "^Name\[$language\]=." "$desktop" || fail "the menu entry has no Name[$language]"
        grep -q "^Comment\[$language\]=." "$desktop" || fail "the menu entry has no Comment[$language]"
        if [ "$language" = en ]; then
            grep -q '^  <name>Measuring current with an ammeter</name>$' "$metainfo" \
                || fail "metainfo's untranslated name is not the English one"
            grep -qxF "=Ampermetr contributors" <<<"$developers" \
                || fail "metainfo's developer is not untranslated English: $developers"
        else
            grep -qF "<name xml:lang=\"$language\">" "$metainfo" || fail "metainfo has no $language name"
            grep -q "^$language=." <<<"$developers" || fail "metainfo's developer has no $language name"
        fi
        languages=$((languages + 1))
    done
    [ "$(wc -l <<<"$developers")" -eq "$languages" ] \
        || fail "metainfo's developer has $(wc -l <<<"$developers") names for $languages languages: $developers"
    # --strict --pedantic: infos and pedantic remarks fail too, so a new remark is seen at once.
    appstreamcli validate --no-net --strict --pedantic "$metainfo" || fail "appstreamcli rejects $metainfo"
    appstreamcli validate-tree --no-net --strict --pedantic "$root" || fail "appstreamcli rejects the tree $root"
    if appstreamcli compose --help >/dev/null 2>&1; then
        check_compose "$root" "$id"
    else
        [ -z "${CI:-}" ] || fail "appstreamcli compose is not installed (appstream-compose)"
        echo "note: appstreamcli compose not installed (appstream-compose); the catalogue is not composed"
    fi

    check_manuals "$man_en" "$man_ru"
    check_guides "$doc" "$sources" "$package"
    [ "$package" = OFF ] || check_doc "$doc" "$version" "$metainfo"
}

# The developer's names in the metainfo, one "LANGUAGE=NAME" line each, the untranslated one
# with no language; in the form this machine's AppStream reads, as its validator is the one the
# package meets: a <developer> block from 1.0 on, <developer_name> before.
developer_names() {
    local metainfo=$1 said version
    said=$(LC_ALL=C appstreamcli --version 2>&1)
    version=$(sed -n 's/^AppStream library version: //p' <<<"$said")
    [ -n "$version" ] || version=$(sed -n 's/^AppStream version: //p' <<<"$said")
    [ -n "$version" ] || fail "appstreamcli --version names no version: $said"
    if dpkg --compare-versions "$version" lt 1.0; then
        ! grep -q '^ *<developer[ >]' "$metainfo" \
            || fail "metainfo has a <developer> block, which AppStream $version does not know"
        sed -n 's|^  <developer_name\( xml:lang="\([^"]*\)"\)\{0,1\}>\(.*\)</developer_name>$|\2=\3|p' "$metainfo"
    else
        ! grep -q '^ *<developer_name' "$metainfo" \
            || fail "metainfo has <developer_name>, which AppStream $version deprecates"
        [ "$(grep -c '^  <developer id="[^"]*">$' "$metainfo")" -eq 1 ] \
            || fail "metainfo has no single <developer id=...> block for AppStream $version"
        sed -n '/^  <developer id=/,/^  <\/developer>$/s|^    <name\( xml:lang="\([^"]*\)"\)\{0,1\}>\(.*\)</name>$|\2=\3|p' "$metainfo"
    fi
}

# What a distribution's catalogue makes of the tree: one component, with its icons, and not a
# single hint. Without the network the screenshots are not fetched.
check_compose() {
    local root=$1 id=$2 out report
    out=$(mktemp -d)
    report=$(appstreamcli compose --no-net --no-color --prefix=/usr --origin=ampermetr \
        --result-root="$out/result" --hints-dir="$out/hints" --print-report=full "$root" 2>&1)
    grep -q '^Success!' <<<"$report" || { rm -rf "$out"; fail "appstreamcli compose failed: $report"; }
    if grep -qE '^[[:space:]]+[EWIP]: ' <<<"$report" || ! grep -q 'Hints: \[\]' "$out"/hints/*.yaml; then
        rm -rf "$out"
        fail "appstreamcli compose has hints: $report"
    fi
    local catalogue
    catalogue=$(zcat "$out"/result/usr/share/swcatalog/xml/ampermetr.xml.gz)
    rm -rf "$out"
    grep -qF "<id>$id</id>" <<<"$catalogue" || fail "the composed catalogue lacks $id"
    grep -q '<icon type="cached"' <<<"$catalogue" || fail "the composed catalogue has no icon for $id"
}

check_manuals() {
    local page
    for page in "$@"; do
        check_gzip "$page"
    done
    zcat "$1" | grep -q '^\.SH NAME' || fail "$1 has no NAME section"
    zcat "$2" | grep -q '^\.SH ИМЯ' || fail "$2 is not the Russian page"
    if command -v man >/dev/null; then
        local said
        for page in "$@"; do
            said=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
            [ -z "$said" ] || fail "man warns about $page: $said"
        done
    fi
}

# Where a guide for teachers of docs/ is installed: in the doc folder, compressed in the package
# as dh_compress does it to what is larger than 4 KiB.
guide_file() {
    local doc=$1 guide=$2 package=$3
    if [ "$package" = ON ] && [ "$(stat -c %s "$guide")" -gt 4096 ]; then
        echo "$doc/$(basename "$guide").gz"
    else
        echo "$doc/$(basename "$guide")"
    fi
}

# Every guide for teachers as it stands in docs/, so the teacher reads what the sources say.
check_guides() {
    local doc=$1 sources=$2 package=$3 guide installed
    for guide in "$sources"/docs/*.ru.md; do
        installed=$(guide_file "$doc" "$guide" "$package")
        if [[ $installed == *.gz ]]; then
            check_gzip "$installed"
            zcat "$installed" | cmp -s - "$guide" || fail "$installed is not $guide as it stands"
        else
            cmp -s "$installed" "$guide" || fail "$installed is not $guide as it stands"
        fi
    done
}

# The copyright file in the machine-readable format, naming a licence paragraph for every licence
# it uses; the changelog Debian reads for this very version (a rebuild for an older release adds
# a suffix to it, ~deb12u1).
check_doc() {
    local doc=$1 version=$2 metainfo=$3
    head -n 1 "$doc/copyright" \
        | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
        || fail "$doc/copyright is not in the machine-readable format"
    awk '
        /^Files:/ { files = 1 }
        /^License:/ {
            name = $2
            if (files) used[name] = 1; else if (NF == 2) defined[name] = 1
            files = 0
        }
        /^$/ { files = 0 }
        END {
            for (n in used) if (!(n in defined)) { print "no licence paragraph for " n; bad = 1 }
            exit bad
        }' "$doc/copyright" || fail "$doc/copyright is incomplete"
    awk '/^Files:/ { print $2; exit }' "$doc/copyright" | grep -qx '\*' || fail "$doc/copyright does not start with Files: *"
    grep -q '^License: GPL-3+$' "$doc/copyright" || fail "$doc/copyright does not give GPL-3+"
    local text
    for text in $(grep -o '/usr/share/common-licenses/[A-Za-z0-9.+-]*' "$doc/copyright"); do
        [ -f "$text" ] || fail "$doc/copyright refers to $text, which this system lacks"
    done

    check_gzip "$doc/changelog.gz"
    local changelog
    changelog=$(mktemp)
    zcat "$doc/changelog.gz" >"$changelog"
    local parsed
    parsed=$(dpkg-parsechangelog -l "$changelog" 2>&1) || { rm -f "$changelog"; fail "dpkg-parsechangelog: $parsed"; }
    rm -f "$changelog"
    local last
    last=$(sed -n 's/^Version: //p' <<<"$parsed")
    [ "${last%%[~+]*}" = "$version" ] || fail "the changelog's last version is not $version: $parsed"
    # The release date AppStream shows is the changelog's.
    local day
    day=$(date -u -d "$(sed -n 's/^Date: //p' <<<"$parsed")" +%F)
    grep -qF "<release version=\"$version\" date=\"$day\"" "$metainfo" \
        || fail "the changelog dates $version $day, the metainfo otherwise"
}
