#!/usr/bin/python3 -B

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks the lab's splash page through the AT-SPI bus and presses "Закрыть" there.

    press_close.py PID

Finds the program with process id PID on the accessibility bus, checks that its window shows the
splash page (its two pictures showing, the procedure page's diagrams not), and presses the
"Закрыть" button through its Press action: the one input that reaches a window on a compositor
without a seat. Exit 0 when the press was accepted, 1 with a message otherwise.
"""
import sys

import pyatspi

import atspi_lab
from atspi_lab import descendants, fail, find_application

atspi_lab.prefix = "press-close"


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def main():
    window = find_application(int(sys.argv[1]))[0]
    if window.name != "Измерение силы тока амперметром":
        fail(f"the window is named {window.name!r}")
    by_name = {}
    for node in descendants(window):
        by_name.setdefault(node.name, []).append(node)

    for name in ("Фотография щитового амперметра", "Измерение силы тока амперметром"):
        if not any(showing(n) for n in by_name.get(name, [])):
            fail(f"the splash page's picture {name!r} is not showing")
    if any(showing(n) for n in by_name.get("Схема цепи задания 1", [])):
        fail("the procedure page shows over the splash page")

    # By the role's number: its name is "button" in newer at-spi2-core, "push button" before.
    buttons = [n for n in by_name.get("Закрыть", [])
               if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    if not buttons:
        fail("no push button named 'Закрыть'")
    action = buttons[0].queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"'Закрыть' offers no Press action, only {names}")
    if not action.doAction(names.index("Press")):
        fail("the Press action of 'Закрыть' was refused")
    print("press-close: the splash page shows; 'Закрыть' pressed")


if __name__ == "__main__":
    main()
