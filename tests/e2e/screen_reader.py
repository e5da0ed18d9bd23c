#!/usr/bin/python3 -B

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a screen reader finds in the lab window, through the real AT-SPI bus.

    screen_reader.py PID

Finds the program with process id PID on the accessibility bus, checks that the window and its
controls carry their names, presses the power switch through its "Press" action, as a screen
reader's user would, and waits until the switch announces that it is now on. Exit 0 when all of
that holds, 1 with a message otherwise.
"""
import sys

import pyatspi
from gi.repository import GLib

import atspi_lab
from atspi_lab import TIMEOUT_S, descendants, fail, find_application

atspi_lab.prefix = "screen reader"


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def main():
    app = find_application(int(sys.argv[1]))
    window = app[0]
    if window.name != "Измерение силы тока амперметром":
        fail(f"the window is named {window.name!r}")
    if window.getRole() not in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW):
        fail(f"the window is a {window.getRole()}")

    by_name = {}
    for node in descendants(window):
        by_name.setdefault(node.name, []).append(node)

    # Roles by number: their names changed wording between at-spi2-core versions
    # ("push button" became "button").
    expected = {
        "Выключатель питания": pyatspi.ROLE_CHECK_BOX,
        "Сопротивление магазина: 10 Ом": pyatspi.ROLE_LABEL,
        "Стрелка амперметра": pyatspi.ROLE_IMAGE,
        "Лабораторный стенд: источник тока, ключ, магазин сопротивлений и амперметр":
            pyatspi.ROLE_IMAGE,
        "Схема цепи задания 1": pyatspi.ROLE_IMAGE,
        # The one beside the bench tells how its switch stands.
        "Схема цепи задания 1, ключ разомкнут": pyatspi.ROLE_IMAGE,
        "Текущее показание амперметра, А": pyatspi.ROLE_TEXT,
        "штепсель 1": pyatspi.ROLE_CHECK_BOX,
        "Таблица показаний амперметра, погрешность ±0,025 А": pyatspi.ROLE_TABLE,
        # A checkable button, the current task checked: Qt 6.4 shows it as a check box.
        "задание 2": pyatspi.ROLE_CHECK_BOX,
        "Проверить": pyatspi.ROLE_PUSH_BUTTON,
        "Закрыть": pyatspi.ROLE_PUSH_BUTTON,
    }
    for name, role in expected.items():
        roles = [node.getRole() for node in by_name.get(name, [])]
        if role not in roles:
            fail(f"no {role} named {name!r} (found: {[str(r) for r in roles] or 'nothing'})")

    switch = next(n for n in by_name["Выключатель питания"]
                  if n.getRole() == pyatspi.ROLE_CHECK_BOX)
    if checked(switch):
        fail("the switch says it is on before anyone pressed it")
    action = switch.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"the switch offers no Press action, only {names}")

    heard = []
    running = False

    def on_state_changed(event):
        if event.source is not None and event.source.name == "Выключатель питания" \
                and event.detail1 == 1 and not heard:
            heard.append(event)
            if running:
                pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_state_changed, "object:state-changed:checked")
    if not action.doAction(names.index("Press")):
        fail("the switch's Press action was refused")
    # The announcement may already have come in while the action's reply was awaited.
    if not heard:
        running = True
        GLib.timeout_add_seconds(TIMEOUT_S, pyatspi.Registry.stop)
        pyatspi.Registry.start()
    if not heard:
        fail("the switch did not announce that it is on")
    if not checked(switch):
        fail("the switch does not say it is on after the press")
    print("screen reader: named window and controls; the switch pressed through its action "
          "announced that it is on")


if __name__ == "__main__":
    main()
