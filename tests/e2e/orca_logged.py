#!/usr/bin/python3 -B

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Orca, as its own launcher starts it, with its debug log written line by line.

    orca_logged.py LOG ORCA_ARGUMENT...

Orca's --debug-file is written through a buffer that reaches the file only now and then, so a
test reading what Orca said would wait for lines Orca has long spoken. Here the log is the same,
at Orca's full debug level, but every line is in the file as soon as it is written.
"""
import runpy
import sys

import orca.debug as debug


def main():
    log = sys.argv[1]
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log, "w", buffering=1, encoding="utf-8")
    sys.argv = ["orca"] + sys.argv[2:]
    runpy.run_path("/usr/bin/orca", run_name="__main__")


if __name__ == "__main__":
    main()
