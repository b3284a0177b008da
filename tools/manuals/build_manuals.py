#!/usr/bin/env python3
"""Builds one manual PDF from its text source.

    build_manuals.py SOURCE PDF

The source is plain text with a little markup:

    = Manual title                 the title page, followed by a contents page
    @dest NAME                     a named destination at the next heading,
                                   which then starts a new page
    @image FILE Caption            a picture, FILE relative to the PDF's folder,
                                   scaled to the page width at most
    # Chapter heading              level 1 (outline level 0), new page
    ## Section heading             level 2 (outline level 1)
    ### Subsection heading         level 3 (outline level 2)
    - bullet item
    1. numbered item
    > note                         a shaded box; following "> " lines join it
    | cell | cell |                a table row; the first row is the header,
                                   a row of dashes under it is passed over
        indented lines             a block of console text, kept as typed
    @figure KIND Caption           a figure drawn from the lines up to "@end"
                                   (see figures.py for the kinds)
    <!-- comment -->               a line passed over
    other lines                    paragraphs; a blank line ends one

In paragraphs, items, notes and cells `text` is set in the console font,
**text** in bold and ^{text} as a superscript (2^{8}).

Besides the PDF (with its named destinations and outline) the script writes
PDF's name with the extension .dests: one "name=page" line per destination,
pages counted from 0, for viewers that cannot look a destination up.
"""
import html
import re
import sys
from pathlib import Path

from reportlab.lib import colors
from reportlab.lib.pagesizes import A4
from reportlab.lib.styles import ParagraphStyle, getSampleStyleSheet
from reportlab.lib.units import cm
from reportlab.platypus import (CondPageBreak, Flowable, Image, KeepTogether, ListFlowable, ListItem, PageBreak,
                                Paragraph, Preformatted, SimpleDocTemplate, Spacer, Table, TableStyle)
from reportlab.platypus.tableofcontents import TableOfContents

sys.path.insert(0, str(Path(__file__).resolve().parent))
import figures  # noqa: E402

MARGIN = 2.2 * cm
FRAME_WIDTH = A4[0] - 2 * MARGIN
INK = colors.HexColor("#0b2f55")


class Anchor(Flowable):
    """Marks a named destination and an outline entry where it is drawn."""

    def __init__(self, name, title, level, pages):
        super().__init__()
        self.name, self.title, self.level, self.pages = name, title, level, pages
        self.width = self.height = 0

    def wrap(self, *_):
        return 0, 0

    def draw(self):
        c = self.canv
        c.bookmarkPage(self.name)
        c.addOutlineEntry(self.title, self.name, level=self.level, closed=self.level > 0)
        self.pages[self.name] = c.getPageNumber() - 1


class ManualDoc(SimpleDocTemplate):
    """Lists every chapter and section heading in the contents page."""

    def afterFlowable(self, flowable):
        if isinstance(flowable, Anchor) and flowable.level < 2:
            self.notify("TOCEntry", (flowable.level, flowable.title, self.page, flowable.name))


def styles():
    base = getSampleStyleSheet()
    body = ParagraphStyle("body", parent=base["BodyText"], fontSize=10.5, leading=14.5, spaceAfter=6)
    return {
        "title": ParagraphStyle("title", parent=base["Title"], fontSize=26, leading=32, spaceAfter=18,
                                textColor=INK),
        "h1": ParagraphStyle("h1", parent=base["Heading1"], textColor=INK, spaceAfter=10),
        "h2": ParagraphStyle("h2", parent=base["Heading2"], textColor=colors.HexColor("#1f5f9f")),
        "h3": ParagraphStyle("h3", parent=base["Heading3"], textColor=colors.HexColor("#1f5f9f"), fontSize=11,
                             fontName="Helvetica-Bold",
                             spaceBefore=8, spaceAfter=4),
        "body": body,
        "cell": ParagraphStyle("cell", parent=body, fontSize=9, leading=11.5, spaceBefore=0, spaceAfter=0),
        "head": ParagraphStyle("head", parent=body, fontSize=9, leading=11.5, spaceBefore=0, spaceAfter=0,
                               fontName="Helvetica-Bold", textColor=colors.white),
        "note": ParagraphStyle("note", parent=body, fontSize=9.8, leading=13.5, backColor=colors.HexColor("#fff6dc"),
                               borderColor=colors.HexColor("#e2b53e"), borderWidth=0.6, borderPadding=6,
                               leftIndent=6, rightIndent=6, spaceBefore=6, spaceAfter=12),
        "caption": ParagraphStyle("caption", parent=body, fontSize=9, leading=11, alignment=1,
                                  fontName="Helvetica-Oblique", textColor=colors.HexColor("#404040"),
                                  spaceBefore=2, spaceAfter=10),
        "code": ParagraphStyle("code", parent=base["Code"], fontSize=8.6, leading=10.8, leftIndent=12,
                               backColor=colors.HexColor("#f1f4f8"), borderPadding=4, spaceBefore=2,
                               spaceAfter=8),
        "toc1": ParagraphStyle("toc1", parent=body, fontName="Helvetica-Bold", fontSize=10.5, leading=14,
                               spaceBefore=5, spaceAfter=0),
        "toc2": ParagraphStyle("toc2", parent=body, fontSize=9.5, leading=12, leftIndent=14, spaceBefore=0,
                               spaceAfter=0),
    }


def code_style(style, lines):
    """The console style, in a smaller size when the longest line would not
    fit the frame (Courier is 0.6 em wide)."""
    room = FRAME_WIDTH - style.leftIndent - 2 * style.borderPadding
    longest = max((len(l) for l in lines), default=0)
    if longest * 0.6 * style.fontSize <= room:
        return style
    size = max(6.0, room / (0.6 * longest))
    return ParagraphStyle(style.name + "-small", parent=style, fontSize=size, leading=size * 1.25)


def inline(text):
    """Escapes text for a paragraph and sets `console`, ^{superscript} and **bold** spans."""
    out = html.escape(text, quote=False)
    out = re.sub(r"`([^`]+)`", r'<font face="Courier">\1</font>', out)
    out = re.sub(r"\^\{([^}]+)\}", r"<super>\1</super>", out)
    return re.sub(r"\*\*([^*]+)\*\*", r"<b>\1</b>", out)


def table(rows, st):
    """A table whose columns share the frame width after their longest cell."""
    cells = [[c.strip() for c in r.strip().strip("|").split("|")] for r in rows]
    cells = [r for r in cells if not all(re.fullmatch(r":?-+:?", c) for c in r)]
    n = max(len(r) for r in cells)
    cells = [r + [""] * (n - len(r)) for r in cells]
    # Each column gets at least its longest word, then a share of the rest
    # after its longest cell, so that words are never broken inside.
    char = 5.2  # width of an average character at the cell size, in points
    least = [max(len(w) for r in cells for w in (r[i].replace("`", "").split() or [""])) * char + 8
             for i in range(n)]
    longest = [max(min(len(r[i]), 48) for r in cells) + 4 for i in range(n)]
    spare = max(FRAME_WIDTH - sum(least), 0)
    widths = [lo + spare * w / sum(longest) for lo, w in zip(least, longest)]
    if sum(widths) > FRAME_WIDTH:
        widths = [w * FRAME_WIDTH / sum(widths) for w in widths]
    data = [[Paragraph(inline(c), st["head" if i == 0 else "cell"]) for c in r] for i, r in enumerate(cells)]
    t = Table(data, colWidths=widths, repeatRows=1, hAlign="LEFT")
    t.setStyle(TableStyle([
        ("BACKGROUND", (0, 0), (-1, 0), INK),
        ("ROWBACKGROUNDS", (0, 1), (-1, -1), [colors.white, colors.HexColor("#eef3f9")]),
        ("GRID", (0, 0), (-1, -1), 0.4, colors.HexColor("#9aaabb")),
        ("VALIGN", (0, 0), (-1, -1), "TOP"),
        ("TOPPADDING", (0, 0), (-1, -1), 2.5),
        ("BOTTOMPADDING", (0, 0), (-1, -1), 3),
    ]))
    return [t, Spacer(1, 8)]


def picture(path, caption, st):
    """A picture at its own size, or narrower to fit the page, with its caption.
    A build without the diagrams (no Qt) gets the caption alone."""
    if not path.exists():
        print("build_manuals.py: no picture %s" % path, file=sys.stderr)
        return Paragraph(inline(caption), st["caption"])
    image = Image(str(path))
    if image.drawWidth > FRAME_WIDTH:
        image.drawHeight *= FRAME_WIDTH / image.drawWidth
        image.drawWidth = FRAME_WIDTH
    return KeepTogether([image, Paragraph(inline(caption), st["caption"])])


def parse(lines, st, pages, folder, source="source"):
    story = []
    block = {"kind": None, "items": []}  # the paragraph, list, note, table or console block being read
    pending_dest = None
    auto = 0
    outline = -1  # outline level of the last heading
    figure = None  # (kind, caption, lines, first line number) while inside @figure ... @end

    def flush():
        kind, items = block["kind"], block["items"]
        if kind == "para":
            story.append(Paragraph(inline(" ".join(items)), st["body"]))
        elif kind in ("bullet", "number"):
            flowables = [ListItem(Paragraph(inline(b), st["body"]), leftIndent=16) for b in items]
            if kind == "bullet":
                story.append(ListFlowable(flowables, bulletType="bullet", start="\u2022", leftIndent=16))
            else:
                story.append(ListFlowable(flowables, bulletType="1", bulletFormat="%s.", leftIndent=16,
                                            bulletFontSize=10.5))
        elif kind == "note":
            story.append(Paragraph(inline(" ".join(items)), st["note"]))
        elif kind == "table":
            story.extend(table(items, st))
        elif kind == "code":
            while items and not items[-1].strip():
                items.pop()
            story.append(Preformatted("\n".join(items), code_style(st["code"], items)))
        block["kind"], block["items"] = None, []

    def start(kind, item):
        if block["kind"] != kind:
            flush()
            block["kind"] = kind
        block["items"].append(item)

    for number, raw in enumerate(lines, 1):
        line = raw.rstrip("\n")
        if figure is not None:
            if line.strip() == "@end":
                kind, caption, body, first = figure
                try:
                    drawing = figures.draw(kind, body, FRAME_WIDTH)
                except (figures.FigureError, ValueError) as e:
                    sys.exit("%s:%d: %s" % (source, first, e))
                story.append(KeepTogether([Spacer(1, 6), drawing, Paragraph(inline(caption), st["caption"])]))
                figure = None
            else:
                figure[2].append(line)
            continue
        if line.startswith("    ") and block["kind"] in (None, "code"):
            start("code", line[4:])
            continue
        if block["kind"] == "code" and not line.strip():
            block["items"].append("")  # a blank line inside a console block
            continue
        if line.lstrip().startswith("<!--"):
            continue
        if line.startswith("@figure "):
            flush()
            kind, _, caption = line[8:].strip().partition(" ")
            figure = (kind, caption.strip(), [], number)
        elif line.startswith("@image "):
            flush()
            name, _, caption = line[7:].strip().partition(" ")
            story.append(picture(folder / name, caption, st))
        elif line.startswith("@dest "):
            flush()
            pending_dest = line[6:].strip()
        elif line.startswith("= "):
            flush()
            story += [Spacer(1, 6 * cm), Paragraph(html.escape(line[2:]), st["title"]), PageBreak()]
            toc = TableOfContents(levelStyles=[st["toc1"], st["toc2"]], dotsMinLevel=0)
            story += [Paragraph("Contents", st["h1"]), toc]
        elif line.startswith("#"):
            flush()
            hashes = len(line) - len(line.lstrip("#"))
            level = min(hashes, 3) - 1
            title = line.lstrip("#").strip()
            if level == 0 or pending_dest:
                story.append(PageBreak())
            else:
                story.append(CondPageBreak(3 * cm))  # no heading alone at the foot of a page
            auto += 1
            name = pending_dest or "section%d" % auto
            outline = min(level, outline + 1)  # the outline cannot skip a level
            story.append(Anchor(name, title, outline, pages))
            story.append(Paragraph(inline(title), st["h%d" % (level + 1)]))
            pending_dest = None
        elif line.startswith("- "):
            start("bullet", line[2:].strip())
        elif re.match(r"\d+\. ", line):
            start("number", line.split(" ", 1)[1].strip())
        elif line.startswith(">"):
            start("note", line[1:].strip())
        elif line.startswith("|"):
            start("table", line)
        elif not line.strip():
            flush()
        elif block["kind"] in ("bullet", "number") and line.startswith("  "):
            block["items"][-1] += " " + line.strip()
        else:
            start("para", line.strip())
    if figure is not None:
        sys.exit("%s:%d: @figure without @end" % (source, figure[3]))
    flush()
    return story


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: build_manuals.py SOURCE PDF")
    source, pdf = Path(sys.argv[1]), Path(sys.argv[2])
    lines = source.read_text(encoding="utf-8").splitlines()
    title = next((l[2:] for l in lines if l.startswith("= ")), source.stem)
    pages = {}
    st = styles()

    def footer(canvas, doc):
        canvas.saveState()
        canvas.setFont("Helvetica", 8)
        canvas.setFillColor(colors.grey)
        canvas.drawString(MARGIN, 1.2 * cm, title)
        canvas.drawRightString(A4[0] - MARGIN, 1.2 * cm, "Page %d" % doc.page)
        canvas.restoreState()

    pdf.parent.mkdir(parents=True, exist_ok=True)
    doc = ManualDoc(str(pdf), pagesize=A4, title=title, author="Kestrix",
                    leftMargin=MARGIN, rightMargin=MARGIN, topMargin=2 * cm, bottomMargin=2 * cm)
    doc.multiBuild(parse(lines, st, pages, pdf.parent, str(source)), onFirstPage=footer, onLaterPages=footer)
    with open(pdf.with_suffix(".dests"), "w", encoding="ascii", newline="\r\n") as out:
        for name, page in pages.items():
            out.write("%s=%d\n" % (name, page))


if __name__ == "__main__":
    main()
