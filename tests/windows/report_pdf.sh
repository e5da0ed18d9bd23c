#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The reports the Windows build wrote under Wine (tst_report, with LAB_REPORT_FOLDER), read here
# with poppler's tools as a teacher's PDF viewer would: their text, Cyrillic included, and the
# first page drawn, with the diagrams on it.
#     report_pdf.sh FOLDER
# The page drawn is left in FOLDER as page-drawn-1.png.
set -euo pipefail
folder=$(cd "${1:?usage: report_pdf.sh FOLDER}" && pwd)

fail() {
    echo "report_pdf: $*" >&2
    exit 1
}

for tool in pdftotext pdftoppm convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is needed (poppler-utils, imagemagick)"
done

# The text with every blank left out, as the layout may space or wrap the words anywhere.
squeezed() {
    pdftotext -layout -enc UTF-8 "$1" - | tr -d ' \n\f\t'
}

# FILE|WORDS: the words stand in that file's text.
cases=(
    "drawn.pdf|Измерение силы тока амперметром"
    "drawn.pdf|Ученик: Иванов Пётр, класс: 8Б"
    "drawn.pdf|Дата: воскресенье, 3 января 2027"
    "drawn.pdf|Показания амперметра; погрешность ±0,025 А (половина цены деления)"
    "drawn.pdf|R, Ом I1, А I2, А I3, А"
    "drawn.pdf|5 0,40 0,40 0,40"
    "drawn.pdf|10 0,20 0,20 —"
    "drawn.pdf|Вывод: Сила тока одинакова в любом месте последовательной цепи."
    "drawn.pdf|Проверка вывода: верно, попыток: 2."
    "drawn.pdf|Задание 1: проверок: 4, из них неверных: 1."
    "drawn.pdf|Задание 2: проверок: 2, из них неверных: 0."
    "drawn.pdf|Задание 3: проверок: 7, из них неверных: 3."
    "english.pdf|Pupil: Иванов Пётр, class: 8Б"
    "english.pdf|Date: Sunday, 3 January 2027"
    "english.pdf|5 0.40 0.40 —"
    "long.pdf|40 4,0 4,0 4,0"
    "Пётр 'Шарик', «8Б», 2027-01-03.pdf|Ученик: \"Пётр\" 'Шарик', класс: «8Б»"
)
for case in "${cases[@]}"; do
    file=$folder/${case%%|*}
    words=${case#*|}
    [ -f "$file" ] || fail "no $file"
    squeezed "$file" | grep -qF -- "$(tr -d ' ' <<<"$words")" ||
        fail "«$words» not in $file:"$'\n'"$(pdftotext -layout -enc UTF-8 "$file" -)"
done
# Under English nothing Russian but the pupil's own name.
! pdftotext -enc UTF-8 "$folder/english.pdf" - | grep -q 'Ученик' || fail "Russian in english.pdf"
# The long table goes on to a second page, the checks on it.
pages=$(pdftotext -enc UTF-8 "$folder/long.pdf" - | tr -cd '\f' | wc -c)
[ "$pages" -eq 2 ] || fail "long.pdf has $pages pages, not 2"

# The first page drawn: text on it, and the diagrams, where the same page with blank pictures
# in their place stays white.
for name in drawn blank; do
    pdftoppm -r 60 -png -f 1 -l 1 -singlefile "$folder/$name.pdf" "$folder/page-$name-1"
done
dark=$(convert "$folder/page-drawn-1.png" -colorspace Gray -threshold 50% \
    -format '%[fx:round(w*h*(1-mean))]' info:)
[ "$dark" -gt 3000 ] || fail "the page drawn is nearly blank: $dark dark pixels"
# At 60 dpi the three diagrams, 56 mm wide, are about 130 by 75 pixels each.
differing=$(compare -metric AE -fuzz 20% "$folder/page-drawn-1.png" "$folder/page-blank-1.png" \
    null: 2>&1 || true)
[ "${differing%%.*}" -gt 1200 ] 2>/dev/null ||
    fail "the diagrams are missing: $differing pixels differ from the page without them"
echo "report_pdf: ${#cases[@]} texts found; the page drawn has $dark dark pixels, the diagrams $differing"
