# SPDX-License-Identifier: MIT
"""The layout facts of layout.env beside this file, for Python: LAYOUT["THREADS_AREA_WIDTH"] is 250,
LAYOUT["THREADS_TITLE"] is ".. Threads"; numbers as int, titles as str."""

import os
import shlex

LAYOUT_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "layout.env")


def read_layout(path=LAYOUT_FILE):
    facts = {}
    with open(path, encoding="utf-8") as source:
        for line in source:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, value = line.split("=", 1)
            value = shlex.split(value)[0]
            facts[name] = int(value) if value.isdigit() else value
    return facts


LAYOUT = read_layout()
