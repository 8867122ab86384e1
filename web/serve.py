#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Serves the browser's site on 127.0.0.1 with the two headers that make a page cross-origin
isolated, which the race's threads need; also used by the browser tests.

Usage: serve.py FOLDER PORT"""

import functools
import http.server
import sys


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    """Files of the site, sent with the cross-origin headers unless isolate is false (a host that
    cannot send them), and never cached, so a rebuilt site is what the browser gets."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}
    isolate = True

    def end_headers(self):
        if self.isolate:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def server(site, port=0, isolate=True):
    """An HTTP server for the folder on 127.0.0.1 (port 0: a free one); serve_forever() runs it."""
    handler = type("Handler", (IsolatedHandler,), {"isolate": isolate})
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(handler, directory=site))


if __name__ == "__main__":
    server(sys.argv[1], int(sys.argv[2])).serve_forever()
