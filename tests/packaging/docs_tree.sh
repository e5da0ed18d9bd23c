#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Markdown pages as a newcomer meets them: the README starts with the two set-up commands and
# fits one screen, every link and picture leads to a file (and a heading) that exists, every
# screenshot is shown, and CHANGELOG.md's last release is debian/changelog's, version, date and
# words.
# Usage: docs_tree.sh <source dir> <version>
set -euo pipefail
sources=$1 version=$2
cd "$sources"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# One screen of a terminal or of the project's page, with the picture.
readme_lines=40
[ "$(wc -l <README.md)" -le "$readme_lines" ] \
    || fail "README.md has $(wc -l <README.md) lines, more than a screen ($readme_lines): the rest belongs in docs/"
# The title, then at once the two commands that do all the set-up.
start=$(grep -v '^$' README.md | head -n 5)
[[ $(sed -n 1p <<<"$start") == "# "* ]] || fail "README.md does not start with its title"
[ "$(sed -n 2p <<<"$start")" = '```sh' ] || fail "README.md's title is not followed by the commands"
[[ $(sed -n 3p <<<"$start") =~ ^'bash scripts/lab run'( |$) ]] || fail "README.md's first command is not 'bash scripts/lab run'"
[[ $(sed -n 4p <<<"$start") =~ ^'bash scripts/lab test'( |$) ]] || fail "README.md's second command is not 'bash scripts/lab test'"
[ "$(sed -n 5p <<<"$start")" = '```' ] || fail "README.md's first block holds more than the two commands"

pages=(README.md HACKING.md CHANGELOG.md docs/*.md)

# A page's text outside code: fenced blocks and code spans hold examples, not links.
prose() {
    awk '/^ *```/ { fenced = !fenced; next } !fenced' "$1" | sed -z 's/`[^`]*`//g'
}

# A heading's anchor as the project's forge makes it: lower case, no punctuation, a hyphen for
# each space.
anchors() {
    prose "$1" | sed -n 's/^#\{1,6\} \+//p' | sed 's/.*/\L&/; s/[^[:alnum:] _-]//g; s/ /-/g'
}

shown=()
for page in "${pages[@]}"; do
    dir=$(dirname "$page")
    while IFS= read -r target; do
        [[ $target =~ ^[a-z]+: ]] && continue
        path=${target%%#*}
        anchor=
        [[ $target == *"#"* ]] && anchor=${target#*#}
        if [ -z "$path" ]; then
            file=$page
        else
            file=$(realpath -m --relative-to=. "$dir/$path")
            [ -e "$file" ] || fail "$page links to $target, and there is no $file"
            [[ $file == docs/screenshots/* ]] && shown+=("$file")
        fi
        if [ -n "$anchor" ]; then
            [[ $file == *.md ]] || fail "$page links to a heading of $file, which is no page"
            anchors "$file" | grep -qxF -- "$anchor" || fail "$page links to $target: $file has no heading #$anchor"
        fi
    done < <(prose "$page" | grep -oE '\]\([^)[:space:]]+\)' | sed 's/^](//; s/)$//')
done
for shot in docs/screenshots/*.png; do
    printf '%s\n' "${shown[@]}" | grep -qxF "$shot" || fail "no page shows $shot"
done

# CHANGELOG.md's newest release, "## 1.0.0 – 2026-12-22", against debian/changelog's last entry.
heading=$(grep -m 1 -E '^## [0-9]+\.[0-9]+\.[0-9]+ ' CHANGELOG.md) || fail "CHANGELOG.md names no release"
released=$(awk '{ print $2 }' <<<"$heading")
day=$(grep -oE '[0-9]{4}-[0-9]{2}-[0-9]{2}$' <<<"$heading") || fail "CHANGELOG.md does not date $released: $heading"
[ "$released" = "$version" ] || fail "CHANGELOG.md's last release is $released, the project's version $version"
debian=$(dpkg-parsechangelog -l debian/changelog -S Version)
[ "${debian%%[~+]*}" = "$released" ] || fail "debian/changelog's last version is $debian, CHANGELOG.md's $released"
debian_day=$(date -u -d "$(dpkg-parsechangelog -l debian/changelog -S Date)" +%F)
[ "$debian_day" = "$day" ] || fail "debian/changelog dates $released $debian_day, CHANGELOG.md $day"
# The same words, without Markdown's emphasis and code marks and either list's bullets.
words() {
    tr -s ' \n' '\n\n' | sed 's/\*\*//g; s/`//g' | grep -vxE '[-*]?'
}
entry=$(awk -v heading="$heading" '$0 == heading { inside = 1; next } inside && /^## / { exit } inside' CHANGELOG.md | words)
# Its Changes field: the entry's heading line, then its text, a lone "." for each empty line.
debian_entry=$(dpkg-parsechangelog -l debian/changelog -S Changes | sed 's/^ //; /^ampermetr (/d; /^\.$/d' | words)
[ "$entry" = "$debian_entry" ] || fail "debian/changelog's entry for $debian does not say what CHANGELOG.md says of $released:
$(diff <(echo "$entry") <(echo "$debian_entry"))"
echo "docs OK: ${#pages[@]} pages, their links, $(ls docs/screenshots/*.png | wc -l) screenshots shown, changelog $released"
