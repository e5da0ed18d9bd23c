#!/usr/bin/python3 -B

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The program's controls as a screen reader finds them, one line each, for a shell script.

    lab_nodes.py PID

Finds the program with process id PID on the accessibility bus and prints, for every node of
each of its windows that is showing (a list or a table itself, not its items), a line of
tab-separated fields:

    window  role  name  x  y  width  height  states  text

window is the caption of the top-level window the node is in; role one of our own short words
(button, radio, text, label, combo, check, table, dialog, frame, other), by the role's pyatspi
number, which at-spi2-core 2.56 did not renumber; x, y, width and height its place on the screen;
states the letters f (focused), c (checked), e (enabled); text what a text node holds, or a
table's number of rows. Tabs and line breaks inside a field are printed as spaces. Exit 0, or 1
with a message when the program is not on the bus.
"""
import sys

import pyatspi

import atspi_lab
from atspi_lab import find_application

atspi_lab.prefix = "lab nodes"

ROLES = {
    pyatspi.ROLE_PUSH_BUTTON: "button",
    pyatspi.ROLE_RADIO_BUTTON: "radio",
    pyatspi.ROLE_TEXT: "text",
    pyatspi.ROLE_LABEL: "label",
    pyatspi.ROLE_COMBO_BOX: "combo",
    pyatspi.ROLE_CHECK_BOX: "check",
    pyatspi.ROLE_TABLE: "table",
    pyatspi.ROLE_DIALOG: "dialog",
    pyatspi.ROLE_FRAME: "frame",
}


# Shown, but not walked into: a file dialog's empty list of files, asked for its cells, has Qt
# print a warning for each, and the table's rows are counted without them.
VIEWS = (pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE,
         pyatspi.ROLE_TABLE)


def nodes_of(node):
    yield node
    if node.getRole() in VIEWS:
        return
    for child in node:
        if child is not None:
            yield from nodes_of(child)


def field(value):
    return " ".join(str(value).replace("\t", " ").splitlines())


def text_of(node, role):
    try:
        if role == "table":
            return str(node.queryTable().nRows)
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def line(window, node):
    role = ROLES.get(node.getRole(), "other")
    state = node.getState()
    states = "".join(letter for letter, held in (
        ("f", state.contains(pyatspi.STATE_FOCUSED)),
        ("c", state.contains(pyatspi.STATE_CHECKED)),
        ("e", state.contains(pyatspi.STATE_ENABLED))) if held)
    try:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        place = (box.x, box.y, box.width, box.height)
    except NotImplementedError:
        place = (-1, -1, 0, 0)
    return "\t".join(field(v) for v in (window.name, role, node.name, *place, states,
                                         text_of(node, role)))


def main():
    app = find_application(int(sys.argv[1]))
    lines = []
    for window in app:
        if window is None:
            continue
        for node in nodes_of(window):
            if node.getState().contains(pyatspi.STATE_SHOWING):
                lines.append(line(window, node))
    print("\n".join(lines))


if __name__ == "__main__":
    main()
