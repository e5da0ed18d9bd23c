#!/usr/bin/python3 -B

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Where the keyboard's focus goes in the lab window, as a screen reader learns it.

    keyboard_focus.py PID KEY EXPECTED [KEY EXPECTED ...]

Finds the program with process id PID on the accessibility bus; for each pair, presses KEY on the
X display with xdotool ("-" presses nothing) and waits until the control that has the focus, by
its AT-SPI focused state, is the one named EXPECTED. "NAME|checked" and "NAME|unchecked" also ask
for its checked state. Exit 0 when every pair holds, 1 with a message naming the first that does
not.
"""
import subprocess
import sys
import time

import pyatspi

import atspi_lab
from atspi_lab import descendants, fail, find_application

atspi_lab.prefix = "keyboard"

WAIT_S = 5


def focused(window):
    """Every node that says it has the focus: a table may say so with its current cell."""
    return [node for node in descendants(window)
            if node.getState().contains(pyatspi.STATE_FOCUSED)]


def describe(node):
    checked = node.getState().contains(pyatspi.STATE_CHECKED)
    return f"{node.name}|{'checked' if checked else 'unchecked'}"


def holds(nodes, expected):
    name, _, state = expected.partition("|")
    for node in nodes:
        if node.name != name:
            continue
        if not state or describe(node) == expected:
            return True
    return False


def main():
    app = find_application(int(sys.argv[1]))
    window = app[0]
    pairs = sys.argv[2:]
    if not pairs or len(pairs) % 2:
        fail("usage: keyboard_focus.py PID KEY EXPECTED [KEY EXPECTED ...]")
    walked = []
    for key, expected in zip(pairs[::2], pairs[1::2]):
        if key != "-":
            subprocess.run(["xdotool", "key", key], check=True)
        deadline = time.monotonic() + WAIT_S
        nodes = focused(window)
        while not holds(nodes, expected) and time.monotonic() < deadline:
            time.sleep(0.05)
            nodes = focused(window)
        if not holds(nodes, expected):
            seen = [describe(node) for node in nodes] or "nothing"
            fail(f"after {walked + [key]}: the focus should be on {expected!r}, it is on {seen}")
        walked.append(key)
    print(f"keyboard: the focus where expected, {len(walked)} time{'s' if len(walked) != 1 else ''}")


if __name__ == "__main__":
    main()
