# SPDX-License-Identifier: MIT
"""Windows programs under Wine on the harness's virtual desktops: a desktop with no Wine process of
an earlier one, a script that starts a program for the harness's program runner, the release's
files, the portable zip unpacked."""

import glob
import os
import subprocess
import zipfile

from harness.desktop import Desktop, DesktopError


def wine_desktop(window_manager=True, resources=None):
    """A desktop of its own, with every Wine process of an earlier one ended first: Wine keeps its
    processes on the X display they started on."""
    subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL, check=False)
    subprocess.run(["wineserver", "-w"], check=False)
    return Desktop(window_manager, resources)


def launcher(folder, exe_windows_path):
    """A script that starts a Windows program under Wine, for the desktop tests' program runner."""
    path = os.path.join(folder, "start-kalvex.sh")
    with open(path, "w", encoding="utf-8") as script:
        script.write(f"#!/bin/sh\nexec wine '{exe_windows_path}'\n")
    os.chmod(path, 0o755)
    return path


def release_file(build, ending):
    """The one file of the Windows release in the build folder whose name ends so."""
    path, = glob.glob(os.path.join(build, f"Kalvex-*-{ending}"))
    return path


def unpack_portable(archive, scratch):
    """The zip unpacked under scratch; returns the path of its one kalvex.exe."""
    folder = os.path.join(scratch, "portable")
    with zipfile.ZipFile(archive) as zipped:
        zipped.extractall(folder)
    exe = glob.glob(os.path.join(folder, "*", "kalvex.exe"))
    if len(exe) != 1:
        raise DesktopError(f"the zip holds no single folder with kalvex.exe: {exe}")
    return exe[0]


def user_machine_environment():
    """What a user's machine has: no Qt or runtime folders on the search path, no Qt settings."""
    for name in [name for name in os.environ if name.startswith("WINEQT_") or name == "WINEPATH"]:
        del os.environ[name]
