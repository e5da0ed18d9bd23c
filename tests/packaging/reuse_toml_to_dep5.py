#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The annotations of REUSE.toml written as a .reuse/dep5, for a reuse older than 4.0, which
reads only the latter. Usage: reuse_toml_to_dep5.py REUSE.toml >.reuse/dep5

What dep5 cannot say is refused rather than written otherwise. A dep5 "*" also crosses "/",
so there a REUSE.toml "*" matches files in subfolders too."""

import sys
import tomllib

HEADER = {
    "SPDX-PackageName": "Upstream-Name",
    "SPDX-PackageSupplier": "Upstream-Contact",
    "SPDX-PackageDownloadLocation": "Source",
}
ANNOTATION = {"path", "precedence", "SPDX-FileCopyrightText", "SPDX-License-Identifier"}


def fail(text):
    sys.exit(f"reuse_toml_to_dep5: {text}")


def listed(value):
    return [value] if isinstance(value, str) else list(value)


def field(name, values):
    # Continuation lines of a Debian control field start with a space.
    return f"{name}: " + "\n ".join(values)


def dep5(toml):
    if toml.get("version") != 1:
        fail(f"REUSE.toml version {toml.get('version')!r}, not 1")
    unknown = set(toml) - set(HEADER) - {"version", "annotations"}
    if unknown:
        fail(f"no dep5 header field for {', '.join(sorted(unknown))}")
    lines = ["Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"]
    lines += [field(HEADER[key], [toml[key]]) for key in HEADER if key in toml]
    for annotation in toml.get("annotations", []):
        unknown = set(annotation) - ANNOTATION
        if unknown:
            fail(f"dep5 has nothing for {', '.join(sorted(unknown))}")
        # dep5's information adds to what a file says of itself.
        if annotation.get("precedence", "closest") not in ("closest", "aggregate"):
            fail(f"dep5 cannot override a file's own header: {annotation['path']}")
        paths = listed(annotation["path"])
        if any(c in path for path in paths for c in " \\"):
            fail(f"dep5 cannot write a space or an escape in {paths}")
        licences = listed(annotation["SPDX-License-Identifier"])
        licence = " AND ".join(f"({one})" for one in licences) if len(licences) > 1 else licences[0]
        lines += [
            "",
            field("Files", [" ".join(path.replace("**", "*") for path in paths)]),
            field("Copyright", listed(annotation["SPDX-FileCopyrightText"])),
            field("License", [licence]),
        ]
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    if len(sys.argv) != 2:
        fail("usage: reuse_toml_to_dep5.py REUSE.toml")
    with open(sys.argv[1], "rb") as file:
        try:
            sys.stdout.write(dep5(tomllib.load(file)))
        except (tomllib.TOMLDecodeError, KeyError, TypeError) as error:
            fail(f"{sys.argv[1]}: {error!r}")
