#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws a list of points as a printable handout: the drawing area of the Threads window at half a
millimetre a pixel, a grid every 10 pixels (stronger every 50, numbered), and each point as the
program's red mark with its clicking order and coordinates, so that a class can place the same
points by hand or check where the lecturer clicked.

Usage: scripts/lesson/point-handout.py POINTS_FILE SVG_FILE
  POINTS_FILE  one x,y a line in clicking order; lines starting with # are left out"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources"))

from layout import LAYOUT  # noqa: E402

AREA_WIDTH = LAYOUT["THREADS_AREA_WIDTH"]
AREA_HEIGHT = LAYOUT["THREADS_AREA_HEIGHT"]
MARGIN = 30
MILLIMETRES_PER_PIXEL = 0.5
MARK_SIZE = 6
RED = "#ff0000"


def read_points(path):
    points = []
    with open(path, encoding="utf-8") as source:
        for line in source:
            line = line.strip()
            if line and not line.startswith("#"):
                x, y = (int(value) for value in line.split(","))
                points.append((x, y))
    return points


def grid_lines():
    lines = []
    for x in range(0, AREA_WIDTH + 1, 10):
        strong = x % 50 == 0
        lines.append(f'<line x1="{x}" y1="0" x2="{x}" y2="{AREA_HEIGHT}" class="{"major" if strong else "minor"}"/>')
        if strong:
            lines.append(f'<text x="{x}" y="-6" class="axis" text-anchor="middle">{x}</text>')
    for y in range(0, AREA_HEIGHT + 1, 10):
        strong = y % 50 == 0
        lines.append(f'<line x1="0" y1="{y}" x2="{AREA_WIDTH}" y2="{y}" class="{"major" if strong else "minor"}"/>')
        if strong:
            lines.append(f'<text x="-5" y="{y + 3}" class="axis" text-anchor="end">{y}</text>')
    return lines


def point_marks(points):
    marks = []
    for order, (x, y) in enumerate(points, start=1):
        # the program's mark: a square of six pixels around the point
        half = MARK_SIZE // 2
        marks.append(f'<rect x="{x - half}" y="{y - half}" width="{MARK_SIZE}" height="{MARK_SIZE}" fill="{RED}"/>')
        # the label on the side away from the nearer edge
        anchor, dx = ("end", -6) if x > AREA_WIDTH - 60 else ("start", 6)
        marks.append(f'<text x="{x + dx}" y="{y + 3}" class="label" text-anchor="{anchor}">'
                     f'<tspan class="order">{order}</tspan> ({x}, {y})</text>')
    return marks


def handout(points):
    width = AREA_WIDTH + 2 * MARGIN
    height = AREA_HEIGHT + 2 * MARGIN
    summary = ", ".join(f"{order}: ({x}, {y})" for order, (x, y) in enumerate(points, start=1))
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width * MILLIMETRES_PER_PIXEL}mm" '
        f'height="{height * MILLIMETRES_PER_PIXEL}mm" viewBox="{-MARGIN} {-MARGIN} {width} {height}" '
        'role="img" aria-labelledby="title description">',
        '<title id="title">Kalvex 2.0: points of the worked race</title>',
        f'<desc id="description">A drawing area of {AREA_WIDTH} by {AREA_HEIGHT} pixels with a grid every 10 pixels and '
        f'{len(points)} points in clicking order: {summary}.</desc>',
        '<style>',
        '.minor { stroke: #d0d0d0; stroke-width: 0.3; }',
        '.major { stroke: #808080; stroke-width: 0.6; }',
        '.axis { font: 7px "DejaVu Sans", sans-serif; fill: #404040; }',
        '.label { font: 7px "DejaVu Sans", sans-serif; fill: #000000; }',
        '.order { font-weight: bold; }',
        '</style>',
        f'<rect x="{-MARGIN}" y="{-MARGIN}" width="{width}" height="{height}" fill="#ffffff"/>',
        *grid_lines(),
        f'<rect x="0" y="0" width="{AREA_WIDTH}" height="{AREA_HEIGHT}" fill="none" stroke="#000000" stroke-width="0.8"/>',
        f'<text x="{AREA_WIDTH / 2}" y="{AREA_HEIGHT + 16}" class="axis" text-anchor="middle">x →</text>',
        f'<text x="{-MARGIN + 6}" y="{AREA_HEIGHT / 2}" class="axis">y ↓</text>',
        *point_marks(points),
        '</svg>',
        '',
    ])


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[2], "w", encoding="utf-8") as output:
        output.write(handout(read_points(sys.argv[1])))


if __name__ == "__main__":
    main()
