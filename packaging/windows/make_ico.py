#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Packs PNG pictures into one Windows icon file, each stored as PNG (read by Windows Vista on).

Usage: make_ico.py OUTPUT.ico PICTURE.png...   (each picture square, at most 256 pixels)
"""
import struct
import sys


def png_size(data: bytes) -> tuple[int, int]:
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", data[16:24])


def main() -> int:
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    pictures = []
    for path in sys.argv[2:]:
        with open(path, "rb") as file:
            data = file.read()
        width, height = png_size(data)
        if width != height or width > 256:
            print(f"make_ico.py: {path} is {width}x{height}; icons are square, at most 256", file=sys.stderr)
            return 1
        pictures.append((width, data))
    pictures.sort(key=lambda picture: picture[0])
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    directory = b""
    for size, data in pictures:
        # a size of 256 is written as 0; 32 bits per pixel, one plane
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as file:
        file.write(header + directory + b"".join(data for _, data in pictures))
    return 0


if __name__ == "__main__":
    sys.exit(main())
