#!/usr/bin/python3 -B

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A screen reader's edits of the answer fields, through the real AT-SPI bus.

    answer_fields.py PID

Finds the program with process id PID on the accessibility bus, on the experiment page of task 1
with the power on at 10 Ω (0,2 A). Presses "Сброс" through its action, then writes into the
three answer fields through their EditableText interface, as a screen reader's user does, and
after each edit checks what the field holds: a number is taken with its full stop made a comma,
anything that could not be typed is refused whole, an offset past the end means the end. Then
presses "Проверить" through its action and waits for the verdict "Правильно", with no message
box, and reads the reading in the table of readings under its column's caption. Exit 0 when all
of that holds, 1 with a message otherwise.
"""
import sys
import time

import pyatspi

import atspi_lab
from atspi_lab import TIMEOUT_S, descendants, fail, find_application

atspi_lab.prefix = "answer fields"

DIVISION = "Цена деления амперметра, А/дел"
READING = "Текущее показание амперметра, А"
LIMIT = "Предел измерения амперметра, А"
VERDICTS = ("Правильно", "Неправильно")
TABLE = "Таблица показаний амперметра, погрешность ±0,025 А"
CAPTIONS = ["R, Ом", "I₁, А", "I₂, А", "I₃, А"]
ROW = ["10", "0,20", "не измерено", "не измерено"]

# (field, edit, arguments, what the field then holds). An edit that is refused leaves the field
# as the row before left it.
EDITS = [
    (DIVISION, "setTextContents", ("7",), "7"),
    (DIVISION, "setTextContents", ("abc",), "7"),
    (DIVISION, "setTextContents", ("-0,05",), "7"),
    (DIVISION, "setTextContents", ("0.05",), "0,05"),
    (READING, "setTextContents", ("abc",), ""),
    (READING, "setTextContents", ("0.2",), "0,2"),
    (READING, "insertText", (3, ".5"), "0,2"),
    (READING, "insertText", (0, "abc"), "0,2"),
    (LIMIT, "setTextContents", ("1.",), "1,"),
    (LIMIT, "insertText", (99, "0"), "1,0"),
    (LIMIT, "insertText", (1, "2 "), "1,0"),
    (LIMIT, "deleteText", (0, 99), ""),
    (LIMIT, "insertText", (0, "2"), "2"),
]


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"{node.name!r} offers no Press action, only {names}")
    if not action.doAction(names.index("Press")):
        fail(f"the Press action of {node.name!r} was refused")


def text_of(node):
    return node.queryText().getText(0, -1)


def edit(node, name, arguments):
    editable = node.queryEditableText()
    if name == "insertText":
        offset, text = arguments
        editable.insertText(offset, text, len(text))
    else:
        getattr(editable, name)(*arguments)


def verdicts(window):
    return [node.name for node in descendants(window)
            if node.getRole() == pyatspi.ROLE_LABEL and node.name in VERDICTS]


def other_windows(app, window):
    return [child for child in app if child is not None and child != window]


def wait_for(what, condition):
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.1)
    fail(f"{what} within {TIMEOUT_S} s")


def main():
    app = find_application(int(sys.argv[1]))
    window = app[0]
    nodes = {}
    for node in descendants(window):
        if node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON):
            nodes.setdefault(node.name, node)
    for name in (DIVISION, READING, LIMIT, "Сброс", "Проверить"):
        if name not in nodes:
            fail(f"no field or button named {name!r}")

    press(nodes["Сброс"])
    wait_for("the reset did not clear the answers",
             lambda: not verdicts(window)
             and all(text_of(nodes[name]) == "" for name in (DIVISION, READING, LIMIT)))

    for field, name, arguments, expected in EDITS:
        node = nodes[field]
        edit(node, name, arguments)
        held = text_of(node)
        if held != expected:
            called = f"{name}({', '.join(map(repr, arguments))})"
            fail(f"{called} into {field!r}: the field holds {held!r}, not {expected!r}")

    press(nodes["Проверить"])

    def answered():
        boxes = other_windows(app, window)
        if boxes:
            said = [n.name for box in boxes for n in descendants(box) if n.name]
            fail(f"a message box came up instead of a verdict: {said}")
        return bool(verdicts(window))

    wait_for("no verdict came", answered)
    if verdicts(window) != ["Правильно"]:
        fail(f"the verdict is {verdicts(window)}, not 'Правильно'")

    # The reading judged right is in the table, where a screen reader reads it cell by cell with
    # its column's caption.
    tables = [node for node in descendants(window)
              if node.getRole() == pyatspi.ROLE_TABLE and node.name == TABLE]
    if not tables:
        fail(f"no table named {TABLE!r}")
    table = tables[0].queryTable()
    wait_for("the table did not get its row", lambda: table.nRows == 1)
    cells = [table.getAccessibleAt(0, column).name for column in range(table.nColumns)]
    captions = [table.getColumnDescription(column) for column in range(table.nColumns)]
    if cells != ROW or captions != CAPTIONS:
        fail(f"the table reads {list(zip(captions, cells))}, not {list(zip(CAPTIONS, ROW))}")
    print("answer fields: a screen reader's edits are taken as a paste is, full stop made a "
          "comma, letters, signs and a second comma refused whole, an offset past the end "
          "meaning the end; \"Проверить\" says \"Правильно\", and the table reads the "
          "reading under its caption")


if __name__ == "__main__":
    main()
