#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws the two figures of the teacher's guide's proofs, in English and in Portuguese, from the
race that kalvex_growth replays over the four points of exercise 6:
  proof-box      the rectangle 2δ wide and δ high above p on the last strip's line, its eight squares
                 of side δ/2, the closest pair q, p and the strip points scanned between them, with the
                 proof's lengths a, w and H and the places where step 1 puts the points between;
  proof-slots    the four points, the dividing line and the drawn band of δ on each side of it, the
                 scan order, and what two and three slots hold when each point is scanned.
Writes docs/guide/proof-box.svg, proof-slots.svg and their .pt_BR.svg versions, and each as a PNG.

Usage: scripts/docs/proof-figures.py [--growth PATH] [DIR]
  PATH  kalvex_growth, build/kalvex_growth unless given
  DIR   docs/guide unless given"""

import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
# the four points of exercise 6, in clicking order, into the left area
POINTS = ["110,100", "130,190", "30,165", "215,130"]
PNG_ZOOM = "1.5"
RED, YELLOW, BAND, BAND_EDGE, GRAY = "#ff0000", "#d4a000", "#cfe3ff", "#5aaaff", "#808080"

WORDS = {
    "en": {
        "decimal": ".",
        "box_title": "Kalvex 2.0: the rectangle of the slot proof",
        "slots_title": "Kalvex 2.0: two slots miss the closest pair, three find it",
        "line": "dividing line x = {}",
        "left_half": "left half",
        "right_half": "right half",
        "step1_left": "step 1: a left point scanned between q and p lies left of q",
        "step1_right": "the same mirrored: a right point scanned between them lies right of p",
        "box_caption": "δ = {} px, the unit: a = {}, w = {}, H = {}, d = {}",
        "box_note": "the eight squares of side δ/2 hold at most one point each",
        "band": "band: δ = {} on each side of the line",
        "order": "scan order, top to bottom",
        "scanned": "scanned",
        "two": "two slots hold",
        "three": "three slots hold",
        "empty": "empty",
        "found": "tests q: {}",
        "missed": "q has left: {} stays",
        "box_desc": ("The last strip of the four points of exercise 6: the dividing line at x = {line}, δ = {delta}. "
                     "A rectangle 2δ wide and δ high, its bottom edge through p = {p}, cut into eight squares of "
                     "side δ/2. q = {q}, the first point of the closest pair, lies above p, {d} from it. The two "
                     "strip points scanned between them, {left} of the left half and {right} of the right half, lie "
                     "in the shaded parts: left of q and right of p."),
        "slots_desc": ("The four points of exercise 6 with the dividing line at x = {line} and the band of "
                       "δ = {delta} on each side of it. The scan takes {order}, top to bottom. When p = {p} comes, "
                       "two slots hold {two} and miss q = {q}, so the search ends at {missed}; three slots still "
                       "hold q and find the closest pair at {d}."),
    },
    "pt_BR": {
        "decimal": ",",
        "box_title": "Kalvex 2.0: o retângulo da prova das posições",
        "slots_title": "Kalvex 2.0: duas posições perdem o par mais próximo, três o acham",
        "line": "linha divisória x = {}",
        "left_half": "metade esquerda",
        "right_half": "metade direita",
        "step1_left": "passo 1: um ponto esquerdo varrido entre q e p fica à esquerda de q",
        "step1_right": "o mesmo espelhado: um ponto direito varrido entre eles fica à direita de p",
        "box_caption": "δ = {} px, a unidade: a = {}, w = {}, H = {}, d = {}",
        "box_note": "os oito quadrados de lado δ/2 têm no máximo um ponto cada",
        "band": "banda: δ = {} de cada lado da linha",
        "order": "ordem da varredura, de cima para baixo",
        "scanned": "varrido",
        "two": "duas posições guardam",
        "three": "três posições guardam",
        "empty": "vazias",
        "found": "testa q: {}",
        "missed": "q já saiu: fica em {}",
        "box_desc": ("A última faixa dos quatro pontos do exercício 6: a linha divisória em x = {line}, δ = {delta}. "
                     "Um retângulo de largura 2δ e altura δ, com o lado de baixo passando por p = {p}, cortado em "
                     "oito quadrados de lado δ/2. q = {q}, o primeiro ponto do par mais próximo, fica acima de p, a "
                     "{d} dele. Os dois pontos da faixa varridos entre eles, {left} da metade esquerda e {right} da "
                     "metade direita, ficam nas partes sombreadas: à esquerda de q e à direita de p."),
        "slots_desc": ("Os quatro pontos do exercício 6 com a linha divisória em x = {line} e a banda de δ = {delta} "
                       "de cada lado dela. A varredura põe na faixa {order}, de cima para baixo. Quando vem p = {p}, duas "
                       "posições guardam {two} e perdem q = {q}, então a busca termina em {missed}; três posições "
                       "ainda guardam q e acham o par mais próximo a {d}."),
    },
}


def replay(growth, slots):
    """the last strip scan and the divide-and-conquer side's end of the race with this many slots"""
    text = subprocess.run([growth, "--slots", str(slots), "--race", "1000", *POINTS], check=True,
                          capture_output=True, text=True).stdout
    rows = [line.split(",") for line in text.splitlines()]
    scan = [row for row in rows if len(row) == 10 and row[0].isdigit()][-1]
    end = next(row for row in rows if len(row) == 10 and row[0] == "cp")
    point = lambda text: tuple(int(value) for value in text.split(":"))  # noqa: E731
    return {
        "middle": float(scan[2]), "delta": float(scan[3]), "delta_text": scan[3],
        "order": [point(item) for item in scan[7].split()],
        "pair": (point(end[7]), point(end[8])), "distance": end[9],
    }


def number(value, words, places=2):
    return f"{value:.{places}f}".replace(".", words["decimal"]).replace("-", "−")


def shown(point):
    return f"({point[0]}, {point[1]})"


def svg(width, height, title, description, body):
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}" '
        'role="img" aria-labelledby="title description">',
        f'<title id="title">{title}</title>',
        f'<desc id="description">{description}</desc>',
        '<style>',
        'text { font-family: "DejaVu Sans", sans-serif; fill: #000000; }',
        '.small { font-size: 13px; } .label { font-size: 15px; } .name { font-size: 17px; font-weight: bold; }',
        '.head { font-size: 14px; font-weight: bold; }',
        '</style>',
        f'<rect x="0" y="0" width="{width}" height="{height}" fill="#ffffff"/>',
        *body,
        '</svg>',
        '',
    ])


def mark(x, y, colour=RED):
    return f'<rect x="{x - 4:.1f}" y="{y - 4:.1f}" width="8" height="8" fill="{colour}"/>'


def box_figure(race, words):
    """the rectangle 2δ by δ above p, in area pixels scaled by 2.4"""
    scale, left, top = 2.4, 40, 70
    delta, middle = race["delta"], race["middle"]
    p, q = max(race["pair"], key=lambda point: point[1]), min(race["pair"], key=lambda point: point[1])
    between = [point for point in race["order"] if q[1] < point[1] < p[1] or (point[1] == q[1] and point != q)]
    lefts = [point for point in between if point[0] <= middle]
    rights = [point for point in between if point[0] > middle]
    x = lambda value: left + (value - (middle - delta)) * scale  # noqa: E731
    y = lambda value: top + (value - (p[1] - delta)) * scale  # noqa: E731
    width, height = round(2 * delta * scale + 2 * left), round(delta * scale + top + 150)
    body = [
        # where step 1 puts the points scanned between q and p: left of q, right of p
        f'<rect x="{x(middle - delta):.1f}" y="{y(q[1]):.1f}" width="{(q[0] - middle + delta) * scale:.1f}" '
        f'height="{(p[1] - q[1]) * scale:.1f}" fill="#ffe9c7"/>',
        f'<rect x="{x(p[0]):.1f}" y="{y(q[1]):.1f}" width="{(middle + delta - p[0]) * scale:.1f}" '
        f'height="{(p[1] - q[1]) * scale:.1f}" fill="#e4f4da"/>',
    ]
    for step in range(1, 4):
        at = middle - delta + step * delta / 2
        body.append(f'<line x1="{x(at):.1f}" y1="{y(p[1] - delta):.1f}" x2="{x(at):.1f}" y2="{y(p[1]):.1f}" '
                    f'stroke="{GRAY}" stroke-dasharray="5 4"/>')
    body.append(f'<line x1="{x(middle - delta):.1f}" y1="{y(p[1] - delta / 2):.1f}" x2="{x(middle + delta):.1f}" '
                f'y2="{y(p[1] - delta / 2):.1f}" stroke="{GRAY}" stroke-dasharray="5 4"/>')
    body += [
        f'<rect x="{x(middle - delta):.1f}" y="{y(p[1] - delta):.1f}" width="{2 * delta * scale:.1f}" '
        f'height="{delta * scale:.1f}" fill="none" stroke="#000000" stroke-width="2"/>',
        f'<line x1="{x(middle):.1f}" y1="{top - 30}" x2="{x(middle):.1f}" y2="{y(p[1]) + 25:.1f}" '
        'stroke="#000000" stroke-width="2" stroke-dasharray="10 6"/>',
        f'<text x="{x(middle) + 6:.1f}" y="{top - 38}" class="label">{words["line"].format(round(middle))}</text>',
        f'<text x="{x(middle - delta):.1f}" y="{top - 8}" class="label">{words["left_half"]}</text>',
        f'<text x="{x(middle + delta):.1f}" y="{top - 8}" class="label" text-anchor="end">{words["right_half"]}</text>',
        # the lengths of the proof: w across, H down, and the pair's distance d
        f'<line x1="{x(q[0]):.1f}" y1="{y(q[1]):.1f}" x2="{x(p[0]):.1f}" y2="{y(p[1]):.1f}" stroke="{YELLOW}" '
        'stroke-width="3"/>',
        f'<line x1="{x(q[0]):.1f}" y1="{y(q[1]):.1f}" x2="{x(q[0]):.1f}" y2="{y(p[1]):.1f}" stroke="#000000" '
        'stroke-dasharray="2 3"/>',
        f'<text x="{x(q[0]) - 6:.1f}" y="{(y(q[1]) + y(p[1])) / 2:.1f}" class="name" text-anchor="end">H</text>',
        f'<text x="{(x(q[0]) + x(p[0])) / 2:.1f}" y="{y(p[1]) + 20:.1f}" class="name" text-anchor="middle">w</text>',
        f'<text x="{(x(q[0]) + x(p[0])) / 2 + 10:.1f}" y="{(y(q[1]) + y(p[1])) / 2:.1f}" class="name">d</text>',
        f'<line x1="{x(q[0]):.1f}" y1="{y(q[1]) - 14:.1f}" x2="{x(middle):.1f}" y2="{y(q[1]) - 14:.1f}" '
        'stroke="#000000"/>',
        f'<text x="{(x(q[0]) + x(middle)) / 2:.1f}" y="{y(q[1]) - 18:.1f}" class="name" text-anchor="middle">a</text>',
    ]
    for point, name in [(q, "q"), (p, "p"), *[(point, "l") for point in lefts], *[(point, "r") for point in rights]]:
        colour = YELLOW if name in "qp" else RED
        anchor, dx = ("end", -8) if point[0] > middle + delta / 2 or name == "q" else ("start", 8)
        body += [mark(x(point[0]), y(point[1]), colour),
                 f'<text x="{x(point[0]) + dx:.1f}" y="{y(point[1]) - 6:.1f}" class="label" text-anchor="{anchor}">'
                 f'<tspan class="name">{name}</tspan> {shown(point)}</text>']
    unit = lambda value: number(value / delta, words)  # noqa: E731
    caption = words["box_caption"].format(number(delta, words), unit(q[0] - middle), unit(p[0] - q[0]),
                                          unit(p[1] - q[1]), unit(float(race["distance"])))
    body += [
        f'<text x="{left}" y="{y(p[1]) + 55:.1f}" class="label">{caption}</text>',
        f'<text x="{left}" y="{y(p[1]) + 78:.1f}" class="small">{words["box_note"]}</text>',
        f'<rect x="{left}" y="{y(p[1]) + 90:.1f}" width="14" height="14" fill="#ffe9c7" stroke="{GRAY}"/>',
        f'<text x="{left + 22}" y="{y(p[1]) + 102:.1f}" class="small">{words["step1_left"]}</text>',
        f'<rect x="{left}" y="{y(p[1]) + 112:.1f}" width="14" height="14" fill="#e4f4da" stroke="{GRAY}"/>',
        f'<text x="{left + 22}" y="{y(p[1]) + 124:.1f}" class="small">{words["step1_right"]}</text>',
    ]
    description = words["box_desc"].format(
        line=round(middle), delta=number(delta, words), p=shown(p), q=shown(q), d=race["distance"].replace(".", words["decimal"]),
        left=", ".join(map(shown, lefts)), right=", ".join(map(shown, rights)))
    return svg(width, height, words["box_title"], description, body)


def slots_figure(four, two, words):
    """the strip of the four points and the slots at each point's turn, with two and with three"""
    scale, left, top = 1.2, 30, 40
    middle, delta = four["middle"], four["delta"]
    area_width, area_height = 250, 341
    x = lambda value: left + value * scale  # noqa: E731
    y = lambda value: top + value * scale  # noqa: E731
    q, p = min(four["pair"], key=lambda point: point[1]), max(four["pair"], key=lambda point: point[1])
    band_left, band_right = max(0.0, middle - delta), min(float(area_width), middle + delta)
    name_of = lambda point: " q" if point == q else " p" if point == p else ""  # noqa: E731
    body = [
        f'<rect x="{x(0)}" y="{y(0)}" width="{area_width * scale}" height="{area_height * scale}" fill="#000000"/>',
        f'<rect x="{x(band_left):.1f}" y="{y(0)}" width="{(band_right - band_left) * scale:.1f}" '
        f'height="{area_height * scale}" fill="{BAND_EDGE}" fill-opacity="0.35" stroke="{BAND_EDGE}"/>',
        f'<line x1="{x(middle):.1f}" y1="{y(0)}" x2="{x(middle):.1f}" y2="{y(area_height)}" stroke="#ffffff" '
        'stroke-width="2" stroke-dasharray="10 6"/>',
        f'<text x="{x(0)}" y="{top - 22}" class="small">{words["band"].format(number(delta, words))}</text>',
        f'<text x="{x(0)}" y="{top - 6}" class="small">{words["line"].format(round(middle))}</text>',
    ]
    for order, point in enumerate(four["order"], start=1):
        colour = YELLOW if point in (p, q) else RED
        anchor, dx = ("end", -9) if point[0] > area_width - 60 else ("start", 9)
        body += [mark(x(point[0]), y(point[1]), colour),
                 f'<text x="{x(point[0]) + dx:.1f}" y="{y(point[1]) + 5:.1f}" class="name" '
                 f'style="fill:#ffffff" text-anchor="{anchor}">{order}{name_of(point)}</text>']
    # the table: one row per point scanned, the slots it is tested against with two and with three
    column = [x(area_width) + 30, x(area_width) + 175, x(area_width) + 405]
    row_height, first_row = 62, top + 40
    body += [f'<text x="{column[0]}" y="{top + 10}" class="head">{words["scanned"]}</text>',
             f'<text x="{column[1]}" y="{top + 10}" class="head">{words["two"]}</text>',
             f'<text x="{column[2]}" y="{top + 10}" class="head">{words["three"]}</text>']
    for index, point in enumerate(four["order"]):
        at = first_row + index * row_height
        named = f' <tspan class="name">{name_of(point).strip()}</tspan>' if name_of(point) else ""
        body.append(f'<text x="{column[0]}" y="{at}" class="label"><tspan class="name">{index + 1}</tspan> '
                    f'{shown(point)}{named}</text>')
        for slot_count, where in [(2, column[1]), (3, column[2])]:
            held = four["order"][max(0, index - slot_count):index]
            body.append(f'<text x="{where}" y="{at}" class="label">'
                        f'{" ".join(map(shown, held)) if held else words["empty"]}</text>')
            if point == p:
                text, colour = ((words["found"].format(four["distance"].replace(".", words["decimal"])), "#207020")
                                if q in held else (words["missed"].format(two["distance"].replace(".", words["decimal"])),
                                                   "#c00000"))
                body.append(f'<text x="{where}" y="{at + 22}" class="head" style="fill:{colour}">{text}</text>')
    body.append(f'<text x="{column[0]}" y="{first_row + 4 * row_height + 10}" class="small">{words["order"]}</text>')
    width, height = round(column[2] + 270), round(y(area_height) + 20)
    missed = two["distance"].replace(".", words["decimal"])
    description = words["slots_desc"].format(
        line=round(middle), delta=number(delta, words), order=", ".join(map(shown, four["order"])), p=shown(p),
        q=shown(q), two=" ".join(map(shown, four["order"][-3:-1])), missed=missed,
        d=four["distance"].replace(".", words["decimal"]))
    return svg(width, height, words["slots_title"], description, body)


def main():
    arguments = sys.argv[1:]
    growth = os.path.join(ROOT, "build", "kalvex_growth")
    while arguments and arguments[0].startswith("--"):
        if arguments[0] == "--growth" and len(arguments) > 1:
            growth, arguments = arguments[1], arguments[2:]
        else:
            sys.exit(__doc__)
    directory = arguments[0] if arguments else os.path.join(ROOT, "docs", "guide")
    four, two = replay(growth, 4), replay(growth, 2)
    if four["pair"] == two["pair"]:
        sys.exit("proof-figures.py: two slots find the closest pair of these points; the figure needs a miss")
    for language, suffix in [("en", ""), ("pt_BR", ".pt_BR")]:
        words = WORDS[language]
        for name, text in [("proof-box", box_figure(four, words)), ("proof-slots", slots_figure(four, two, words))]:
            path = os.path.join(directory, f"{name}{suffix}.svg")
            with open(path, "w", encoding="utf-8") as output:
                output.write(text)
            subprocess.run(["rsvg-convert", "--zoom", PNG_ZOOM, "--output", path[:-4] + ".png", path], check=True)
            print(f"{path}")


if __name__ == "__main__":
    main()
