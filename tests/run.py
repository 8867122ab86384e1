#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs one of the project's Python test programs with the test search path, set here and nowhere
else: tests/ (the harness), tests/web/ (the browser's drivers), resources/ (the layout facts) and
web/ (the site's own server). The path goes into PYTHONPATH, so that a program the test starts
again (under a session bus of its own, say) finds the same modules.

Usage: tests/run.py SCRIPT [ARGUMENTS...]   e.g. tests/run.py tests/desktop/random_user.py --actions 200"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PROJECT = os.path.dirname(HERE)
SEARCH_PATH = [HERE, os.path.join(HERE, "web"), os.path.join(PROJECT, "resources"), os.path.join(PROJECT, "web")]


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    inherited = [part for part in os.environ.get("PYTHONPATH", "").split(os.pathsep) if part]
    os.environ["PYTHONPATH"] = os.pathsep.join(SEARCH_PATH + [part for part in inherited if part not in SEARCH_PATH])
    script = os.path.abspath(sys.argv[1])
    os.execv(sys.executable, [sys.executable, script, *sys.argv[2:]])
    return 0


if __name__ == "__main__":
    sys.exit(main())
