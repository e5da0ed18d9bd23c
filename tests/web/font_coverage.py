#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every letter the lab's sources and translations hold has a glyph in the fonts the web build
carries, in each of their four faces (a browser offers Qt no font of its own to fall back on):

    font_coverage.py FONTS_DIR SOURCE_DIR...

FONTS_DIR holds the build's LiberationSans-*.ttf and the DejaVuSans*.ttf Qt falls back to."""

import pathlib
import sys

from fontTools.ttLib import TTFont

FACES = {
    'regular': ('LiberationSans-Regular.ttf', 'DejaVuSans.ttf'),
    'bold': ('LiberationSans-Bold.ttf', 'DejaVuSans-Bold.ttf'),
    # Qt slants the upright fallback for an italic.
    'italic': ('LiberationSans-Italic.ttf', 'DejaVuSans.ttf'),
    'bold italic': ('LiberationSans-BoldItalic.ttf', 'DejaVuSans-Bold.ttf'),
}
SUFFIXES = {'.cpp', '.h', '.ts'}
# Not drawn as glyphs: line ends, tabs, the zero-width no-break space some editors write.
IGNORED = {'\n', '\r', '\t', '\ufeff'}


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    fonts = pathlib.Path(sys.argv[1])
    letters = set()
    for folder in sys.argv[2:]:
        for path in pathlib.Path(folder).rglob('*'):
            if path.suffix in SUFFIXES and path.is_file():
                letters |= set(path.read_text(encoding='utf-8'))
    letters -= IGNORED
    missing = {}
    for face, files in FACES.items():
        covered = set()
        for name in files:
            covered |= set(TTFont(fonts / name).getBestCmap())
        lacking = sorted(c for c in letters if ord(c) not in covered)
        if lacking:
            missing[face] = lacking
    for face, lacking in missing.items():
        shown = ' '.join(f'{c} U+{ord(c):04X}' for c in lacking)
        print(f'FAIL: the {face} face has no glyph for {shown}')
    if missing:
        sys.exit(1)
    print(f'PASS: {len(letters)} letters, each in every face')


if __name__ == '__main__':
    main()
