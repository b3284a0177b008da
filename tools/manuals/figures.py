"""Figures of the manuals, drawn with reportlab graphics from a small text
notation between "@figure KIND Caption" and "@end" in a manual's source.

    topology    devices on a grid and the cables between them
        node NAME KIND COL ROW [sub=TEXT] [label=below|above|left|right]
                 KIND: router, switch, l3switch, pc, laptop, server, ap, cloud
        link A B [a=TEXT] [b=TEXT] [mid=TEXT] [style=ethernet|serial|trunk|wireless]
                 a and b label the two ends (interface, address), mid the cable

    stack       rows of labelled boxes, e.g. encapsulation or address layouts
        LABEL | SEGMENT WIDTH [#SHADE] | SEGMENT WIDTH [#SHADE] ...
                 a segment named "-" leaves a gap; equal names share a colour
                 unless #SHADE (a number) picks one

    sequence    messages exchanged between two or more parties, in order
        actors A B ...
        A -> B TEXT

Values with blanks are quoted ("sub=192.168.1.0/24" or sub="LAN 1").
"""
import math
import shlex

from reportlab.graphics.shapes import Circle, Drawing, Ellipse, Line, PolyLine, Polygon, Rect, String
from reportlab.lib import colors
from reportlab.lib.units import cm

INK = colors.HexColor("#0b2f55")
DEVICE = colors.HexColor("#1f5f9f")
LIGHT = colors.HexColor("#dce8f5")
CABLE = colors.HexColor("#404040")
SERIAL = colors.HexColor("#b03a2e")
PALETTE = [colors.HexColor(c) for c in
           ("#cfe0f3", "#f6dcb4", "#d5ecd4", "#ead7f0", "#f7d4d4", "#fdf1b8", "#d9d9d9", "#c9ecec")]


class FigureError(ValueError):
    pass


def _options(tokens):
    plain, opts = [], {}
    for t in tokens:
        key, eq, value = t.partition("=")
        if eq and key.isidentifier():
            opts[key] = value
        else:
            plain.append(t)
    return plain, opts


# ---------------------------------------------------------------- topology

COL, ROW = 3.3 * cm, 2.5 * cm


def _router(g, x, y):
    g.add(Ellipse(x, y, 0.62 * cm, 0.36 * cm, fillColor=DEVICE, strokeColor=INK, strokeWidth=0.8))
    for dx, dy in ((1, 0.55), (-1, 0.55), (1, -0.55), (-1, -0.55)):
        g.add(Line(x, y, x + dx * 0.38 * cm, y + dy * 0.3 * cm, strokeColor=colors.white, strokeWidth=1.2))
    return 0.62 * cm, 0.36 * cm


def _switch(g, x, y, layer3=False):
    w, h = 0.72 * cm, 0.34 * cm
    g.add(Rect(x - w, y - h, 2 * w, 2 * h, rx=3, ry=3, fillColor=DEVICE, strokeColor=INK, strokeWidth=0.8))
    for dy, sign in ((0.12, 1), (-0.12, -1)):
        y0 = y + dy * cm
        g.add(Line(x - 0.45 * cm, y0, x + 0.45 * cm, y0, strokeColor=colors.white, strokeWidth=1.1))
        tip = x + sign * 0.45 * cm
        g.add(Polygon([tip, y0, tip - sign * 0.12 * cm, y0 + 0.07 * cm, tip - sign * 0.12 * cm, y0 - 0.07 * cm],
                      fillColor=colors.white, strokeColor=None))
    if layer3:
        g.add(Circle(x, y, 0.1 * cm, fillColor=colors.white, strokeColor=None))
    return w, h


def _pc(g, x, y, laptop=False):
    if laptop:
        g.add(Rect(x - 0.42 * cm, y - 0.1 * cm, 0.84 * cm, 0.55 * cm, fillColor=LIGHT, strokeColor=INK, strokeWidth=0.8))
        g.add(Polygon([x - 0.55 * cm, y - 0.35 * cm, x + 0.55 * cm, y - 0.35 * cm, x + 0.42 * cm, y - 0.12 * cm,
                       x - 0.42 * cm, y - 0.12 * cm], fillColor=DEVICE, strokeColor=INK, strokeWidth=0.8))
        for r in (0.12, 0.22):
            g.add(PolyLine(_arc(x + 0.62 * cm, y + 0.45 * cm, r * cm, 200, 250), strokeColor=DEVICE, strokeWidth=0.8))
        return 0.55 * cm, 0.45 * cm
    g.add(Rect(x - 0.45 * cm, y - 0.15 * cm, 0.9 * cm, 0.6 * cm, fillColor=LIGHT, strokeColor=INK, strokeWidth=0.8))
    g.add(Rect(x - 0.36 * cm, y - 0.07 * cm, 0.72 * cm, 0.44 * cm, fillColor=colors.white, strokeColor=DEVICE,
               strokeWidth=0.5))
    g.add(Rect(x - 0.08 * cm, y - 0.3 * cm, 0.16 * cm, 0.15 * cm, fillColor=INK, strokeColor=None))
    g.add(Rect(x - 0.3 * cm, y - 0.36 * cm, 0.6 * cm, 0.07 * cm, fillColor=INK, strokeColor=None))
    return 0.45 * cm, 0.45 * cm


def _server(g, x, y):
    g.add(Rect(x - 0.32 * cm, y - 0.5 * cm, 0.64 * cm, 1.0 * cm, fillColor=LIGHT, strokeColor=INK, strokeWidth=0.8))
    for i in range(3):
        yy = y + (0.28 - i * 0.22) * cm
        g.add(Line(x - 0.22 * cm, yy, x + 0.22 * cm, yy, strokeColor=DEVICE, strokeWidth=1.2))
    return 0.32 * cm, 0.5 * cm


def _ap(g, x, y):
    g.add(Rect(x - 0.5 * cm, y - 0.22 * cm, 1.0 * cm, 0.36 * cm, rx=2, ry=2, fillColor=DEVICE, strokeColor=INK,
               strokeWidth=0.8))
    g.add(Line(x + 0.3 * cm, y + 0.14 * cm, x + 0.3 * cm, y + 0.45 * cm, strokeColor=INK, strokeWidth=1))
    for r in (0.15, 0.27):
        g.add(PolyLine(_arc(x + 0.3 * cm, y + 0.45 * cm, r * cm, 20, 160), strokeColor=DEVICE, strokeWidth=0.8))
    return 0.5 * cm, 0.3 * cm


def _cloud(g, x, y):
    for dx, dy, rx, ry in ((-0.45, 0, 0.45, 0.32), (0.45, 0, 0.45, 0.32), (0, 0.15, 0.55, 0.38), (0, -0.15, 0.5, 0.3)):
        g.add(Ellipse(x + dx * cm, y + dy * cm, rx * cm, ry * cm, fillColor=LIGHT, strokeColor=None))
    return 0.9 * cm, 0.5 * cm


def _arc(cx, cy, r, start, end):
    pts = []
    for i in range(9):
        a = math.radians(start + (end - start) * i / 8)
        pts += [cx + r * math.cos(a), cy + r * math.sin(a)]
    return pts


ICONS = {
    "router": _router,
    "switch": _switch,
    "l3switch": lambda g, x, y: _switch(g, x, y, layer3=True),
    "pc": _pc,
    "laptop": lambda g, x, y: _pc(g, x, y, laptop=True),
    "server": _server,
    "ap": _ap,
    "cloud": _cloud,
}


def _label(g, text, x, y, size=7.5, anchor="middle", bold=False, color=INK):
    g.add(String(x, y, text, fontName="Helvetica-Bold" if bold else "Helvetica", fontSize=size, textAnchor=anchor,
                 fillColor=color))


def topology(lines, width):
    nodes, links = {}, []
    for line in lines:
        words = shlex.split(line)
        if not words:
            continue
        plain, opts = _options(words)
        if plain[0] == "node" and len(plain) == 5 and plain[2] in ICONS:
            nodes[plain[1]] = (plain[2], float(plain[3]), float(plain[4]), opts)
        elif plain[0] == "link" and len(plain) == 3:
            links.append((plain[1], plain[2], opts))
        else:
            raise FigureError("topology: cannot read %r" % line)
    if not nodes:
        raise FigureError("topology: no nodes")
    cols = max(n[1] for n in nodes.values())
    rows = max(n[2] for n in nodes.values())
    height = rows * ROW + 2.3 * cm
    col = min(COL, (width - 2.8 * cm) / cols) if cols else COL  # wide figures close up to fit the page
    left = (width - cols * col) / 2
    top = height - 0.9 * cm
    where = {name: (left + n[1] * col, top - n[2] * ROW) for name, n in nodes.items()}

    d = Drawing(width, height)
    for a, b, opts in links:
        if a not in where or b not in where:
            raise FigureError("topology: link between unknown nodes %s %s" % (a, b))
        (x1, y1), (x2, y2) = where[a], where[b]
        style = opts.get("style", "ethernet")
        color = SERIAL if style == "serial" else CABLE
        if style == "serial" and (x1, y1) != (x2, y2):
            d.add(PolyLine(_zigzag(x1, y1, x2, y2), strokeColor=color, strokeWidth=1.1))
        else:
            d.add(Line(x1, y1, x2, y2, strokeColor=color, strokeWidth=2.4 if style == "trunk" else 1.1,
                       strokeDashArray=[3, 2] if style == "wireless" else None))
        length = math.hypot(x2 - x1, y2 - y1) or 1
        horizontal = abs(y2 - y1) < 1
        for key, (x0, y0, xo, yo) in (("a", (x1, y1, x2, y2)), ("b", (x2, y2, x1, y1))):
            if key not in opts:
                continue
            # Far enough from the device to clear its icon, and below it its
            # name and address.
            clear = 1.05 * cm if horizontal else (1.3 * cm if yo < y0 else 0.75 * cm)
            t = min(clear / length, 0.5)
            px, py = x0 + (xo - x0) * t, y0 + (yo - y0) * t
            if horizontal:  # under the cable, beginning just clear of the device
                sign = 1 if xo > x0 else -1
                _label(d, opts[key], x0 + sign * 0.8 * cm, py - 0.4 * cm, 7, anchor="start" if sign > 0 else "end")
            elif xo < x0 - 1:  # a link leaving to the left: label on its left
                _label(d, opts[key], px - 0.15 * cm, py - 3, 7, anchor="end")
            else:
                _label(d, opts[key], px + 0.15 * cm, py - 3, 7, anchor="start")
        if "mid" in opts:
            px, py = (x1 + x2) / 2, (y1 + y2) / 2
            color = SERIAL if style == "serial" else INK
            if horizontal:
                _label(d, opts["mid"], px, py + (0.38 if style == "serial" else 0.18) * cm, 7, color=color)
            else:
                _label(d, opts["mid"], px - 0.3 * cm, py - 3, 7, anchor="end", color=color)
    for name, (kind, _, _, opts) in nodes.items():
        x, y = where[name]
        w, h = ICONS[kind](d, x, y)
        pos = opts.get("label", "below")
        sub = opts.get("sub")
        if pos == "above":
            _label(d, name, x, y + h + 0.12 * cm + (0.3 * cm if sub else 0), 8, bold=True)
            if sub:
                _label(d, sub, x, y + h + 0.12 * cm, 7)
        elif pos in ("left", "right"):
            sign, anchor = (-1, "end") if pos == "left" else (1, "start")
            _label(d, name, x + sign * (w + 0.15 * cm), y + (0.05 * cm if sub else -0.1 * cm), 8, anchor, bold=True)
            if sub:
                _label(d, sub, x + sign * (w + 0.15 * cm), y - 0.3 * cm, 7, anchor)
        else:
            _label(d, name, x, y - h - 0.35 * cm, 8, bold=True)
            if sub:
                _label(d, sub, x, y - h - 0.65 * cm, 7)
    return d


def _zigzag(x1, y1, x2, y2):
    mx, my = (x1 + x2) / 2, (y1 + y2) / 2
    length = math.hypot(x2 - x1, y2 - y1)
    ux, uy = (x2 - x1) / length, (y2 - y1) / length
    s = 0.16 * cm
    return [x1, y1, mx - ux * s, my - uy * s, mx - uy * s, my + ux * s, mx + uy * s, my - ux * s,
            mx + ux * s, my + uy * s, x2, y2]


# ---------------------------------------------------------------- stack

def stack(lines, width):
    rows = []
    for line in lines:
        if not line.strip():
            continue
        cells = [c.strip() for c in line.split("|")]
        segments = []
        for cell in cells[1:]:
            words = cell.split()
            shade = int(words.pop()[1:]) if len(words) >= 2 and words[-1].startswith("#") else None
            try:
                segments.append((" ".join(words[:-1]), float(words[-1]), shade))
            except (ValueError, IndexError):
                raise FigureError("stack: segment without a width in %r" % line) from None
        rows.append((cells[0], segments))
    if not rows:
        raise FigureError("stack: no rows")
    label_w = 2.9 * cm if any(r[0] for r in rows) else 0
    units = max(sum(seg[1] for seg in segs) for _, segs in rows)
    unit = (width - label_w - 0.2 * cm) / units
    row_h, gap = 0.62 * cm, 0.22 * cm
    height = len(rows) * (row_h + gap) + 0.1 * cm
    d = Drawing(width, height)
    shades = {}
    y = height - row_h - 0.05 * cm
    for label, segs in rows:
        _label(d, label, 0, y + row_h / 2 - 3, 8, anchor="start", bold=True)
        x = label_w
        for text, w, shade in segs:
            if text != "-":
                if shade is None:
                    fill = shades.setdefault(text, PALETTE[len(shades) % len(PALETTE)])
                else:
                    fill = PALETTE[shade % len(PALETTE)]
                d.add(Rect(x, y, w * unit, row_h, fillColor=fill, strokeColor=INK, strokeWidth=0.6))
                size = 7.5
                while size > 5 and len(text) * size * 0.5 > w * unit - 4:
                    size -= 0.5
                _label(d, text, x + w * unit / 2, y + row_h / 2 - size / 3, size)
            x += w * unit
        y -= row_h + gap
    return d


# ---------------------------------------------------------------- sequence

def sequence(lines, width):
    actors, messages = [], []
    for line in lines:
        words = line.split()
        if not words:
            continue
        if words[0] == "actors":
            actors = words[1:]
        elif len(words) >= 3 and words[1] == "->":
            messages.append((words[0], words[2], " ".join(words[3:])))
        else:
            raise FigureError("sequence: cannot read %r" % line)
    if len(actors) < 2 or not messages:
        raise FigureError("sequence: needs two actors and a message")
    step = 0.85 * cm
    height = (len(messages) + 1) * step + 1.0 * cm
    span = min(width - 3 * cm, (len(actors) - 1) * 6 * cm)
    left = (width - span) / 2
    xs = {a: left + i * span / (len(actors) - 1) for i, a in enumerate(actors)}
    d = Drawing(width, height)
    top = height - 0.5 * cm
    for a, x in xs.items():
        d.add(Rect(x - 1.1 * cm, top - 0.25 * cm, 2.2 * cm, 0.5 * cm, rx=3, ry=3, fillColor=DEVICE, strokeColor=INK))
        _label(d, a, x, top - 3, 8, bold=True, color=colors.white)
        d.add(Line(x, top - 0.25 * cm, x, 0.1 * cm, strokeColor=colors.grey, strokeDashArray=[2, 2]))
    y = top - 0.25 * cm - step
    for src, dst, text in messages:
        if src not in xs or dst not in xs:
            raise FigureError("sequence: unknown party in %s -> %s" % (src, dst))
        x1, x2 = xs[src], xs[dst]
        sign = 1 if x2 > x1 else -1
        d.add(Line(x1, y, x2 - sign * 2, y, strokeColor=INK, strokeWidth=1))
        d.add(Polygon([x2, y, x2 - sign * 6, y + 3, x2 - sign * 6, y - 3], fillColor=INK, strokeColor=None))
        _label(d, text, (x1 + x2) / 2, y + 4, 7.5)
        y -= step
    return d


KINDS = {"topology": topology, "stack": stack, "sequence": sequence}


def draw(kind, lines, width):
    """The drawing of one figure; FigureError names what cannot be read."""
    if kind not in KINDS:
        raise FigureError("unknown figure kind %r" % kind)
    return KINDS[kind](lines, width)
