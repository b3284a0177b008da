#!/usr/bin/env python3
"""Builds one manual PDF from its text source.

    build_manuals.py SOURCE PDF

The source is plain text with a little markup:

    = Manual title                 the title page
    @dest NAME                     a named destination at the next heading,
                                   which then starts a new page
    @image FILE Caption            a picture, FILE relative to the PDF's folder,
                                   scaled to the page width at most
    # Chapter heading              level 1 (outline level 0), new page
    ## Section heading             level 2 (outline level 1)
    - bullet item
        indented lines             a block of console text, kept as typed
    other lines                    paragraphs; a blank line ends one

Besides the PDF (with its named destinations and outline) the script writes
PDF's name with the extension .dests: one "name=page" line per destination,
pages counted from 0, for viewers that cannot look a destination up.
"""
import html
import sys
from pathlib import Path

from reportlab.lib import colors
from reportlab.lib.pagesizes import A4
from reportlab.lib.styles import ParagraphStyle, getSampleStyleSheet
from reportlab.lib.units import cm
from reportlab.platypus import (Flowable, Image, KeepTogether, ListFlowable, ListItem, PageBreak, Paragraph,
                                Preformatted, SimpleDocTemplate, Spacer)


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
        c.addOutlineEntry(self.title, self.name, level=self.level, closed=False)
        self.pages[self.name] = c.getPageNumber() - 1


def styles():
    base = getSampleStyleSheet()
    return {
        "title": ParagraphStyle("title", parent=base["Title"], fontSize=26, leading=32, spaceAfter=18,
                                textColor=colors.HexColor("#0b2f55")),
        "h1": ParagraphStyle("h1", parent=base["Heading1"], textColor=colors.HexColor("#0b2f55"), spaceAfter=10),
        "h2": ParagraphStyle("h2", parent=base["Heading2"], textColor=colors.HexColor("#1f5f9f")),
        "body": ParagraphStyle("body", parent=base["BodyText"], fontSize=10.5, leading=14.5, spaceAfter=6),
        "caption": ParagraphStyle("caption", parent=base["BodyText"], fontSize=9, leading=11, alignment=1,
                                  fontName="Helvetica-Oblique", spaceBefore=2, spaceAfter=10),
        "code": ParagraphStyle("code", parent=base["Code"], fontSize=9, leading=11.5, leftIndent=12,
                               backColor=colors.HexColor("#f1f4f8"), borderPadding=4, spaceBefore=2,
                               spaceAfter=8),
    }


def picture(path, caption, st):
    """A picture at its own size, or narrower to fit the page, with its caption.
    A build without the diagrams (no Qt) gets the caption alone."""
    if not path.exists():
        print("build_manuals.py: no picture %s" % path, file=sys.stderr)
        return Paragraph(html.escape(caption), st["caption"])
    image = Image(str(path))
    room = A4[0] - 4.4 * cm
    if image.drawWidth > room:
        image.drawHeight *= room / image.drawWidth
        image.drawWidth = room
    return KeepTogether([image, Paragraph(html.escape(caption), st["caption"])])


def parse(lines, st, pages, folder):
    story, para, bullets, code = [], [], [], []
    pending_dest = None
    auto = 0

    def flush():
        nonlocal para, bullets, code
        if para:
            story.append(Paragraph(html.escape(" ".join(para)), st["body"]))
        if bullets:
            story.append(ListFlowable([ListItem(Paragraph(html.escape(b), st["body"]), leftIndent=14)
                                       for b in bullets], bulletType="bullet", start="\u2022", leftIndent=14))
        if code:
            story.append(Preformatted("\n".join(code), st["code"]))
        para, bullets, code = [], [], []

    for raw in lines:
        line = raw.rstrip("\n")
        if line.startswith("    ") and not para and not bullets:
            code.append(line[4:])
            continue
        if code:
            flush()
        if line.startswith("@image "):
            flush()
            name, _, caption = line[7:].strip().partition(" ")
            story.append(picture(folder / name, caption, st))
        elif line.startswith("@dest "):
            flush()
            pending_dest = line[6:].strip()
        elif line.startswith("= "):
            flush()
            story += [Spacer(1, 6 * cm), Paragraph(html.escape(line[2:]), st["title"])]
        elif line.startswith("#"):
            flush()
            level = 1 if line.startswith("## ") else 0
            title = line.lstrip("#").strip()
            if level == 0 or pending_dest:
                story.append(PageBreak())
            auto += 1
            name = pending_dest or "section%d" % auto
            story.append(Anchor(name, title, level, pages))
            story.append(Paragraph(html.escape(title), st["h1" if level == 0 else "h2"]))
            pending_dest = None
        elif line.startswith("- "):
            if para:
                flush()
            bullets.append(line[2:].strip())
        elif not line.strip():
            flush()
        elif bullets and line.startswith("  "):
            bullets[-1] += " " + line.strip()
        else:
            para.append(line.strip())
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
        canvas.drawString(2 * cm, 1.2 * cm, title)
        canvas.drawRightString(A4[0] - 2 * cm, 1.2 * cm, "Page %d" % doc.page)
        canvas.restoreState()

    pdf.parent.mkdir(parents=True, exist_ok=True)
    doc = SimpleDocTemplate(str(pdf), pagesize=A4, title=title, author="Kestrix",
                            leftMargin=2.2 * cm, rightMargin=2.2 * cm, topMargin=2 * cm, bottomMargin=2 * cm)
    doc.build(parse(lines, st, pages, pdf.parent), onFirstPage=footer, onLaterPages=footer)
    with open(pdf.with_suffix(".dests"), "w", encoding="ascii", newline="\r\n") as out:
        for name, page in pages.items():
            out.write("%s=%d\n" % (name, page))


if __name__ == "__main__":
    main()
