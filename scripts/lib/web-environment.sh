# SPDX-License-Identifier: MIT
# Library, sourced by the web build scripts: how Debian's emscripten is run here.
# emscripten's JavaScript optimizer needs Debian's acorn, which a Node from outside Debian does not find
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# emscripten's tools are Python: run them with Debian's interpreter, not a slower shim earlier on PATH
export EMSDK_PYTHON=/usr/bin/python3
