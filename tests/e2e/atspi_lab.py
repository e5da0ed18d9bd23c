# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the accessibility checks share: the lab on the AT-SPI bus, and its tree of nodes."""
import sys
import time

import pyatspi

TIMEOUT_S = 20

# The name a check's messages begin with.
prefix = "atspi"


def fail(message):
    print(f"{prefix}: {message}", file=sys.stderr)
    sys.exit(1)


def find_application(pid):
    """The application with process id `pid`, once it shows something on the bus."""
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        time.sleep(0.1)
    fail(f"no application with process id {pid} on the accessibility bus")


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)
