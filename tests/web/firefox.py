# SPDX-License-Identifier: MIT
"""Debian's Firefox ESR driven through WebDriver BiDi over its own WebSocket, headless on an Xvfb
display of its own (without a display it has no WebGL, which the program needs): navigation, the
page's JavaScript, real key input (input.performActions goes through Firefox's own input handling)
and every error the page logs, collected so that a test can fail on it."""

import itertools
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

import websocket

from browser import BrowserError, free_port, poll

FIREFOX = "/usr/lib/firefox-esr/firefox-esr"
START_TIMEOUT = 60
# WebDriver's codes for the keys the tests type
KEYS = {"Tab": "\ue004", "Enter": "\ue007", "Space": " ", "Escape": "\ue00c", "ArrowLeft": "\ue012"}


class Firefox:
    def __init__(self, width=1280, height=800):
        self.scratch = tempfile.mkdtemp(prefix="kalvex-firefox-")
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", f"{width}x{height}x24", "-nolisten",
                                      "tcp"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True)
        display = self.xvfb.stdout.readline().decode().strip()
        port = free_port()
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--no-remote", f"--remote-debugging-port={port}", "--profile", self.scratch,
             "about:blank"], env=dict(os.environ, DISPLAY=f":{display}"), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, start_new_session=True)
        self.ids = itertools.count(1)
        self.errors = []
        self.socket = self._connect(port)
        self.command("session.new", capabilities={})
        self.command("session.subscribe", events=["log.entryAdded"])
        self.context = self.command("browsingContext.getTree")["contexts"][0]["context"]
        self.command("browsingContext.setViewport", context=self.context, viewport={"width": width, "height": height})

    def _connect(self, port):
        deadline = time.monotonic() + START_TIMEOUT
        while True:
            try:
                return websocket.create_connection(f"ws://127.0.0.1:{port}/session", timeout=START_TIMEOUT,
                                                   suppress_origin=True)
            except OSError:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise BrowserError("Firefox did not start")
                time.sleep(0.2)

    def _note(self, message):
        if message.get("method") == "log.entryAdded" and message["params"].get("level") == "error":
            self.errors.append(f"{message['params'].get('type')}: {message['params'].get('text')}")

    def command(self, method, **params):
        number = next(self.ids)
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == number:
                if message.get("type") == "error":
                    raise BrowserError(f"{method}: {message.get('error')}: {message.get('message')}")
                return message["result"]
            self._note(message)

    def navigate(self, url):
        self.command("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def evaluate(self, expression):
        result = self.command("script.evaluate", expression=expression, target={"context": self.context},
                              awaitPromise=True, serializationOptions={"maxObjectDepth": 4})
        if result.get("type") == "exception":
            raise BrowserError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return plain(result["result"])

    def key(self, name):
        value = KEYS[name]
        self.command("input.performActions", context=self.context, actions=[
            {"type": "key", "id": "keyboard", "actions": [{"type": "keyDown", "value": value},
                                                           {"type": "keyUp", "value": value}]}])

    def wait_until(self, probe, timeout=START_TIMEOUT, what="a condition"):
        return poll(probe, timeout, what, lambda: time.sleep(0.05))

    def close(self):
        try:
            self.socket.close()
        finally:
            for process in (self.process, self.xvfb):
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait()
            shutil.rmtree(self.scratch, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def plain(value):
    """A BiDi remote value as Python's own."""
    kind = value.get("type")
    if kind in ("array", "set"):
        return [plain(item) for item in value.get("value", [])]
    if kind == "object":
        return {key: plain(item) for key, item in value.get("value", [])}
    if kind in ("undefined", "null"):
        return None
    return value.get("value")
