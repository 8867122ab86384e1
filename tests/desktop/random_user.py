#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The seeded random user (harness.random_user) at a real desktop: XTest input against the real
program under Xvfb and openbox, bursts held with SIGSTOP so the program reads them in one batch,
close requests through the window manager. At the end Sair must end the program with exit code 0,
and its output must hold no sanitizer report.

Usage: tests/run.py tests/desktop/random_user.py [--program PATH] [--seed N] [--actions N]
       [--liveness-every N] [--about-seconds S] [--answer-timeout S] [--keep DIR]
Environment defaults: KALVEX_DESKTOP_PROGRAM, KALVEX_DESKTOP_SEED, KALVEX_DESKTOP_ACTIONS."""

import argparse
import os
import sys
import time

from harness.desktop import WINDOW_TIMEOUT
from harness.random_user import Failure, RandomUser
from harness.session import desktop_session


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", default=os.environ.get("KALVEX_DESKTOP_PROGRAM", "build/kalvex"))
    parser.add_argument("--seed", type=int, default=int(os.environ.get("KALVEX_DESKTOP_SEED", time.time_ns() % 10**9)))
    parser.add_argument("--actions", type=int, default=int(os.environ.get("KALVEX_DESKTOP_ACTIONS", "200")))
    parser.add_argument("--liveness-every", type=int, default=30)
    parser.add_argument("--about-seconds", type=float, default=float(os.environ.get("KALVEX_DESKTOP_ABOUT_SECONDS", "2")),
                        help="how long the menu may take to open About in a liveness check")
    parser.add_argument("--answer-timeout", type=float, default=WINDOW_TIMEOUT,
                        help="how long the program may take to handle the input of one action")
    parser.add_argument("--keep", default=os.environ.get("TMPDIR", "/tmp"),
                        help="where a failed run leaves its screenshot")
    arguments = parser.parse_args()
    arguments.program = os.path.abspath(arguments.program)
    return arguments


def main():
    arguments = parse_arguments()
    with desktop_session(arguments.program) as session:
        user = RandomUser(session, arguments.seed, arguments.answer_timeout, arguments.about_seconds)
        try:
            user.run(arguments.actions, arguments.liveness_every)
            outcome = "passed"
        except Failure as failure:
            outcome = f"FAILED {failure}"
            session.keep_screenshot(os.path.join(arguments.keep, f"random-user-{arguments.seed}.png"))
        print(f"random user: seed {arguments.seed}, program {arguments.program}")
        print(f"  {user.summary()}")
        print(f"  outcome: {outcome}")
        if outcome != "passed":
            print("  last actions:\n    " + "\n    ".join(user.trail))
            print(session.failure_details())
            report = session.program.sanitizer_report()
            print(report if report else f"  program output ends:\n{session.program.log()[-4000:]}")
            print(f"  replay: tests/run.py tests/desktop/random_user.py --program {arguments.program} "
                  f"--seed {arguments.seed} --actions {user.counts['actions'] + 1}")
        sys.stdout.flush()
        return 0 if outcome == "passed" else 1


if __name__ == "__main__":
    sys.exit(main())
