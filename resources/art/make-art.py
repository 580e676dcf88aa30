#!/usr/bin/python3
"""Makes Tessam's SVG artwork in this folder.

The panel is laid out in the editor's layout unit u (editor width / 100): the editor draws the
900 x 560 panel fitted into 100 u x 62 u, so one u is 560 / 62 art units and the drawing sits
centred, (100 - 900 / k) / 2 u in from the left. Every position below is the one the editor uses
for its knobs, buttons, texts and pad, in u.

Words in the art are outlines of the embedded typeface (no SVG text: hosts lack the fonts), and
the files keep to what JUCE's drawable reader understands: path, rect, circle, g and plain
fill and stroke attributes.

Run with Python 3 and Debian's fonttools: ./make-art.py
"""

import math
import pathlib

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

HERE = pathlib.Path(__file__).resolve().parent
FONT = HERE.parent / "fonts" / "DejaVuSans-Latin1.ttf"

WINDOW = "#282c37"
PANEL = "#1f222d"
INACTIVE = "#4a515e"
TEXT = "#f4f4f4"
ACCENT = "#63a7bc"
CORAL = "#f35153"


def num(value, places=2):
    text = f"{value:.{places}f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def attributes(**values):
    """Attributes keep four places: some sizes are given that exactly (the knob face's 0.7087)."""
    return "".join(f' {key.replace("_", "-")}="{num(v, 4) if isinstance(v, float) else v}"'
                   for key, v in values.items() if v is not None)


class Svg:
    """One drawing. JUCE fits a drawable by the bounds of its shapes, not by its view box, so every
    drawing starts with an unpainted rectangle over the whole view box and keeps its ink inside it."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.elements = [f'<rect x="0" y="0" width="{width}" height="{height}" fill="none"/>']

    def add(self, element):
        self.elements.append(element)

    def rect(self, x, y, w, h, r=0.0, **style):
        corner = attributes(rx=float(r)) if r > 0 else ""
        self.add(f'<rect{attributes(x=float(x), y=float(y), width=float(w), height=float(h))}{corner}'
                 f'{attributes(**style)}/>')

    def circle(self, cx, cy, r, **style):
        self.add(f'<circle{attributes(cx=float(cx), cy=float(cy), r=float(r))}{attributes(**style)}/>')

    def path(self, d, **style):
        self.add(f'<path d="{d}"{attributes(**style)}/>')

    def write(self, name):
        body = "\n".join(self.elements)
        text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n{body}\n</svg>\n')
        (HERE / name).write_text(text)


def polyline(points, closed=False):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def stroke(colour, width, **extra):
    return dict(fill="none", stroke=colour, stroke_width=float(width), stroke_linecap="round",
                stroke_linejoin="round", **extra)


class Lettering:
    """Turns words into outline paths of the embedded typeface."""

    def __init__(self, path):
        font = TTFont(str(path))
        self.glyphs = font.getGlyphSet()
        self.cmap = font.getBestCmap()
        self.metrics = font["hmtx"]
        self.em = font["head"].unitsPerEm
        self.cap = 1493.0 / self.em  # height of 'H' in em

    def width(self, text, cap_height, tracking=0.0):
        size = cap_height / self.cap
        advances = sum(self.metrics[self.cmap[ord(c)]][0] for c in text) / self.em
        return size * (advances + tracking * (len(text) - 1))

    def outline(self, text, x, baseline, cap_height, tracking=0.0, anchor="start"):
        """Path data for text whose capitals are cap_height tall, baseline at y; tracking in em."""
        size = cap_height / self.cap
        width = self.width(text, cap_height, tracking)
        x -= {"start": 0.0, "middle": width / 2, "end": width}[anchor]
        pen = SVGPathPen(self.glyphs, ntos=num)
        for c in text:
            name = self.cmap[ord(c)]
            scale = size / self.em
            self.glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x, baseline)))
            x += size * (self.metrics[name][0] / self.em + tracking)
        return pen.getCommands()


LETTERS = Lettering(FONT)

# ---------------------------------------------------------------------------------------------
# The main panel, 900 x 560, in u.

K = 560.0 / 62.0
LEFT = (100.0 - 900.0 / K) / 2.0


def ax(x):
    return (x - LEFT) * K


def ay(y):
    return y * K


def al(length):
    return length * K


TITLE_CAP = 0.9      # section titles, u
TITLE_TRACKING = 0.1
LABEL_CAP = 0.72     # small labels, u
LABEL_TRACKING = 0.1
HAIRLINE = 0.12      # frames and rules, u
DECK_TOP, DECK_BOTTOM = 34.35, 60.8
CORNER = 0.6
TITLE_CLEARANCE = 0.45  # straight frame left between a corner and a title's gap, u
TITLE_PAD = 0.3         # gap between the frame and the letters, u

# Sections of the deck below the page area: title, left and right edge in u.
SECTIONS = [
    ("OSCILLATOR", 0.5, 12.9),
    ("NOISE", 13.4, 20.6),
    ("GRANULATOR", 21.1, 54.6),
    ("FILTERS", 55.1, 81.1),
    ("OUTPUT", 81.6, 99.5),
]

FILTER_PAD = (56.0, 36.5, 24.2, 10.8)


def rounded_frame_with_gap(x0, y0, x1, y1, r, gap_from, gap_to):
    """A rounded rectangle outline whose top edge is open between gap_from and gap_to."""
    return (f"M{num(gap_to)} {num(y0)} L{num(x1 - r)} {num(y0)} "
            f"Q{num(x1)} {num(y0)} {num(x1)} {num(y0 + r)} L{num(x1)} {num(y1 - r)} "
            f"Q{num(x1)} {num(y1)} {num(x1 - r)} {num(y1)} L{num(x0 + r)} {num(y1)} "
            f"Q{num(x0)} {num(y1)} {num(x0)} {num(y1 - r)} L{num(x0)} {num(y0 + r)} "
            f"Q{num(x0)} {num(y0)} {num(x0 + r)} {num(y0)} L{num(gap_from)} {num(y0)}")


def section(svg, title, x0, x1):
    """A frame whose title sits in a gap of its top edge, with straight frame left on both sides
    of the gap, so that the rounded corners never run into the letters."""
    title_x = x0 + CORNER + TITLE_CLEARANCE + TITLE_PAD
    width = LETTERS.width(title, TITLE_CAP, TITLE_TRACKING)
    gap_to = title_x + width + TITLE_PAD
    if gap_to > x1 - CORNER - TITLE_CLEARANCE:
        raise ValueError(f"the title {title} does not fit between its frame's corners")
    svg.path(rounded_frame_with_gap(ax(x0), ay(DECK_TOP), ax(x1), ay(DECK_BOTTOM), al(CORNER),
                                    ax(title_x - TITLE_PAD), ax(gap_to)),
             **stroke(INACTIVE, al(HAIRLINE)))
    svg.path(LETTERS.outline(title, ax(title_x), ay(DECK_TOP + TITLE_CAP / 2), al(TITLE_CAP), TITLE_TRACKING),
             fill=ACCENT)


def label(svg, text, x, y_centre, anchor="start"):
    """A small label in the colour of the editor's value texts (text at half opacity)."""
    svg.path(LETTERS.outline(text, ax(x), ay(y_centre + LABEL_CAP / 2), al(LABEL_CAP), LABEL_TRACKING, anchor),
             fill=TEXT, fill_opacity=0.5)


def filter_pad(svg):
    x, y, w, h = FILTER_PAD
    bezel = 0.35
    svg.rect(ax(x - bezel), ay(y - bezel), al(w + 2 * bezel), al(h + 2 * bezel), al(0.6),
             fill=PANEL, stroke=INACTIVE, stroke_width=al(HAIRLINE))
    svg.rect(ax(x), ay(y), al(w), al(h), fill=PANEL)
    grid = []
    for i in range(1, 8):
        gx = ax(x + w * i / 8)
        grid.append(f"M{num(gx)} {num(ay(y))} L{num(gx)} {num(ay(y + h))}")
    for j in range(1, 4):
        gy = ay(y + h * j / 4)
        grid.append(f"M{num(ax(x))} {num(gy)} L{num(ax(x + w))} {num(gy)}")
    svg.path(" ".join(grid), fill="none", stroke=INACTIVE, stroke_width=al(0.07), opacity=0.45)


def filter_labels(svg):
    # Type rows at 50.5 u and 55.5 u, the routing toggle at 59 u; each label sits left of or above
    # its row, its dot in the colour of that filter's handle on the pad.
    for number, row_y, colour in ((1, 50.5, CORAL), (2, 55.5, ACCENT)):
        centre = row_y - 1.15
        svg.circle(ax(56.3), ay(centre), al(0.28), fill=colour)
        label(svg, f"FILTER {number}", 56.95, centre)
    label(svg, "ROUTING", 56.0, 60.0)


def noise_emblem(svg):
    """The noise section's emblem above its knobs: a small scope screen, framed like the filter
    pad, showing a burst of noise in the accent colour."""
    centre_x, centre_y, width, height = 16.75, 40.0, 5.0, 6.6
    x0, y0 = centre_x - width / 2, centre_y - height / 2
    svg.rect(ax(x0), ay(y0), al(width), al(height), al(0.6), fill=PANEL, stroke=INACTIVE,
             stroke_width=al(HAIRLINE))
    svg.path(f"M{num(ax(x0))} {num(ay(centre_y))} L{num(ax(x0 + width))} {num(ay(centre_y))}", fill="none",
             stroke=INACTIVE, stroke_width=al(0.07), opacity=0.45)

    # A dense zigzag of random heights, evenly loud as noise is; only the ends taper.
    left, right, amplitude, steps = x0 + 0.45, x0 + width - 0.45, 2.5, 30
    state, points = 0x2545, []
    for i in range(steps + 1):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        taper = min(1.0, 5.0 * i / steps, 5.0 * (steps - i) / steps)
        value = (1 if i % 2 else -1) * (0.3 + 0.7 * state / 0x7FFFFFFF) * taper
        points.append((ax(left + (right - left) * i / steps), ay(centre_y - amplitude * value)))
    trace = polyline(points)
    svg.path(trace, **stroke(ACCENT, al(0.4), opacity=0.15))
    svg.path(trace, **stroke(ACCENT, al(0.12)))


def panel():
    svg = Svg(900, 560)
    svg.rect(0, 0, 900, 560, fill=WINDOW)
    for title, x0, x1 in SECTIONS:
        section(svg, title, x0, x1)
    noise_emblem(svg)
    filter_pad(svg)
    filter_labels(svg)
    svg.write("panel.svg")


# ---------------------------------------------------------------------------------------------
# Page tabs, 72 x 58: a framed tab with the page's pictogram above the caption the editor writes
# into its lower part.

def page_pictogram(page):
    if page == "sample":
        heights = [5, 11, 19, 13, 23, 9, 16, 7, 3]
        return " ".join(f"M{num(20 + 4 * i)} {num(20.5 - h / 2)} L{num(20 + 4 * i)} {num(20.5 + h / 2)}"
                        for i, h in enumerate(heights))
    if page == "feg":
        return polyline([(15, 31), (24, 10), (34, 20), (47, 20), (57, 31)])
    if page == "flfo":
        points = [(15 + 42 * t / 48, 20.5 - 10 * math.sin(2 * math.pi * 1.25 * t / 48)) for t in range(49)]
        return polyline(points)
    # matrix: a routing grid, four sources by three destinations
    lines = [f"M{num(18 + 12 * i)} 9 L{num(18 + 12 * i)} 32" for i in range(4)]
    lines += [f"M14 {num(12 + 8.5 * j)} L58 {num(12 + 8.5 * j)}" for j in range(3)]
    return " ".join(lines)


MATRIX_NODES = [(0, 0), (1, 2), (2, 1), (3, 0)]
FEG_NODES = [(24, 10), (34, 20), (47, 20)]


def page_icon(page, selected):
    colour = ACCENT if selected else INACTIVE
    svg = Svg(72, 58)
    svg.rect(1.5, 1.5, 69, 55, 7, fill=colour, fill_opacity=0.12 if selected else 0.0,
             stroke=colour, stroke_width=1.6)
    if page == "matrix":
        svg.path(page_pictogram(page), **stroke(colour, 1.4, opacity=0.7))
        for i, j in MATRIX_NODES:
            svg.circle(18 + 12 * i, 12 + 8.5 * j, 3.2, fill=colour)
    else:
        svg.path(page_pictogram(page), **stroke(colour, 2.6))
    if page == "feg":
        for x, y in FEG_NODES:
            svg.circle(x, y, 3.0, fill=WINDOW, stroke=colour, stroke_width=2.0)
    svg.write(f"page-{page}{'-selected' if selected else ''}.svg")


# ---------------------------------------------------------------------------------------------
# Filter types, 26 x 19: the response of each type in a small framed key.

def filter_curve(kind):
    if kind == "off":
        return "M9.5 9.5 L16.5 9.5"
    if kind == "lowpass":
        return "M4.5 8 L10.5 8 C13 8 13.5 5 15 6.2 C17 8 18.5 12.5 21.5 14.5"
    if kind == "highpass":
        return "M21.5 8 L15.5 8 C13 8 12.5 5 11 6.2 C9 8 7.5 12.5 4.5 14.5"
    if kind == "bandpass":
        return "M4.5 14.5 C9 14 10.5 5 13 5 C15.5 5 17 14 21.5 14.5"
    return "M4.5 7 L9 7 C11.5 7 11.8 14.5 13 14.5 C14.2 14.5 14.5 7 17 7 L21.5 7"


def filter_icon(kind, selected):
    colour = ACCENT if selected else INACTIVE
    svg = Svg(26, 19)
    svg.rect(0.75, 0.75, 24.5, 17.5, 3.5, fill=colour, fill_opacity=0.15 if selected else 0.0,
             stroke=colour, stroke_width=1.1)
    if kind == "off":
        svg.circle(13, 9.5, 4.6, **stroke(colour, 1.5))
        svg.path("M9.8 12.7 L16.2 6.3", **stroke(colour, 1.5))
    else:
        svg.path(filter_curve(kind), **stroke(colour, 1.6))
    svg.write(f"filter-{kind}{'-selected' if selected else ''}.svg")


# ---------------------------------------------------------------------------------------------
# The display knobs' face, 68 x 61: the window colour with a round opening, outlined.

def knob_face():
    svg = Svg(68, 61)
    cx, cy, r = 33.3, 30.5, 24.7
    opening = (f"M{num(cx - r)} {num(cy)} A{num(r)} {num(r)} 0 1 0 {num(cx + r)} {num(cy)} "
               f"A{num(r)} {num(r)} 0 1 0 {num(cx - r)} {num(cy)} Z")
    svg.path(f"M0 0 L68 0 L68 61 L0 61 Z {opening}", fill=WINDOW, fill_rule="evenodd")
    svg.circle(cx, cy, r, fill="none", stroke=TEXT, stroke_width=0.7087)
    svg.write("knob-face.svg")


# ---------------------------------------------------------------------------------------------
# Logos.

def product_logo():
    """171 x 41: a mark of grains around a centre, and the product's name."""
    svg = Svg(171, 41)
    cx, cy = 19.0, 20.5
    svg.circle(cx, cy, 12.0, **stroke(ACCENT, 1.5))
    for i in range(12):
        angle = 2 * math.pi * i / 12
        weight = 0.5 + 0.5 * math.cos(angle - 0.9)
        svg.circle(cx + 7.4 * math.cos(angle), cy + 7.4 * math.sin(angle), 0.9 + 1.1 * weight, fill=ACCENT,
                   opacity=0.45 + 0.55 * weight)
    svg.circle(cx, cy, 2.5, fill=TEXT)
    svg.path(LETTERS.outline("TESSAM", 39.5, 27.0, 13.0, 0.16), fill=TEXT)
    svg.write("logo-product.svg")


def maker_logo():
    """144 x 41: the maker's name, right-aligned in the band."""
    svg = Svg(144, 41)
    svg.path(LETTERS.outline("KELVORN", 136.5, 25.0, 9.0, 0.32, anchor="end"), fill=TEXT, fill_opacity=0.55)
    svg.write("logo-maker.svg")


# ---------------------------------------------------------------------------------------------
# Sample page, 20 x 20 in the accent colour: load, clear, preview.

def sample_icons():
    load = Svg(20, 20)
    load.path("M2 16.5 L2 4.5 Q2 3.5 3 3.5 L7.5 3.5 L9.5 5.5 L17 5.5 Q18 5.5 18 6.5 L18 16.5 Q18 17.5 17 17.5 "
              "L3 17.5 Q2 17.5 2 16.5 Z", **stroke(ACCENT, 1.6))
    load.path("M10 15 L10 8.5 M7.2 11.2 L10 8.4 L12.8 11.2", **stroke(ACCENT, 1.6))
    load.write("sample-load.svg")

    clear = Svg(20, 20)
    clear.circle(10, 10, 8.2, **stroke(ACCENT, 1.6))
    clear.path("M6.8 6.8 L13.2 13.2 M13.2 6.8 L6.8 13.2", **stroke(ACCENT, 1.8))
    clear.write("sample-clear.svg")

    preview = Svg(20, 20)
    preview.path("M2 7.5 L5.5 7.5 L10 3.5 L10 16.5 L5.5 12.5 L2 12.5 Z", fill=ACCENT, stroke=ACCENT,
                 stroke_width=1.0, stroke_linejoin="round")
    preview.path("M13 7.2 Q14.6 10 13 12.8 M15.6 4.8 Q18.8 10 15.6 15.2", **stroke(ACCENT, 1.6))
    preview.write("sample-preview.svg")


# ---------------------------------------------------------------------------------------------
# Envelope mode arrows, 20 x 8.

def unit(a, b):
    length = math.dist(a, b)
    return ((b[0] - a[0]) / length, (b[1] - a[1]) / length)


def along(a, b, distance):
    direction = unit(a, b)
    return (a[0] + distance * direction[0], a[1] + distance * direction[1])


def arrowhead(tip, back_top, back_bottom):
    """A filled triangle with rounded corners whose rounded tip still touches the tip point: its
    sides run to the tip's vertical just beside the tip, and every control point stays inside the
    drawing, whose bounds JUCE takes from them."""
    bend, reach, corner = 0.3, 0.9, 1.0
    upper, lower = (tip[0], tip[1] - bend), (tip[0], tip[1] + bend)
    start = along(upper, back_top, reach)
    d = [f"M{num(start[0])} {num(start[1])}",
         f"Q{num(upper[0])} {num(upper[1])} {num(tip[0])} {num(tip[1])}"]
    end = along(lower, back_bottom, reach)
    d.append(f"Q{num(lower[0])} {num(lower[1])} {num(end[0])} {num(end[1])}")
    for vertex, before, after in ((back_bottom, lower, back_top), (back_top, back_bottom, upper)):
        a, b = along(vertex, before, corner), along(vertex, after, corner)
        d.append(f"L{num(a[0])} {num(a[1])} Q{num(vertex[0])} {num(vertex[1])} {num(b[0])} {num(b[1])}")
    return " ".join(d) + " Z"


def arrows():
    for name, line, head in (("right", ((1.1, 4), (15.9, 4)), ((20, 4), (13.4, 0.4), (13.4, 7.6))),
                             ("left", ((18.9, 4), (4.2, 4)), ((0, 4), (6.6, 0.4), (6.6, 7.6)))):
        svg = Svg(20, 8)
        svg.path(polyline(line), fill="none", stroke=ACCENT, stroke_width=2.126, stroke_linecap="round")
        svg.path(arrowhead(*head), fill=ACCENT)
        svg.write(f"arrow-{name}.svg")


if __name__ == "__main__":
    panel()
    for page in ("sample", "feg", "flfo", "matrix"):
        for selected in (False, True):
            page_icon(page, selected)
    for kind in ("off", "lowpass", "bandpass", "highpass", "notch"):
        for selected in (False, True):
            filter_icon(kind, selected)
    knob_face()
    product_logo()
    maker_logo()
    sample_icons()
    arrows()
