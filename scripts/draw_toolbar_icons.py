#!/usr/bin/env python3
"""Draws the editor's own toolbar pictures (16 x 16 PNG) into shell/icons/.

The toolbars ask the desktop's icon theme for each picture by its freedesktop name first; these are
what they show where the theme has none. Every picture is drawn here from lines, boxes and a tiny
letter font, so the set is ours and stays consistent. Run it again after changing a drawing:

    python3 scripts/draw_toolbar_icons.py
"""
import os
import struct
import sys
import zlib

SIZE = 16
INK = (40, 40, 40)
BLUE = (30, 90, 190)
RED = (200, 40, 40)
GREEN = (40, 140, 60)
PAPER = (255, 255, 255)
GREY = (150, 150, 150)
YELLOW = (230, 180, 40)

# A 5 x 7 font for the few letters the format buttons carry.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "x": ["00000", "00000", "10001", "01010", "00100", "01010", "10001"],
    "2": ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
    "f": ["00110", "01001", "01000", "11100", "01000", "01000", "01000"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    "=": ["00000", "00000", "11111", "00000", "11111", "00000", "00000"],
}


class Icon:
    def __init__(self):
        self.px = [[None] * SIZE for _ in range(SIZE)]

    def dot(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return self
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def box(self, x0, y0, x1, y1, c, fill=None):
        if fill:
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1):
                    self.dot(x, y, fill)
        self.line(x0, y0, x1, y0, c).line(x1, y0, x1, y1, c)
        self.line(x1, y1, x0, y1, c).line(x0, y1, x0, y0, c)
        return self

    def hlines(self, x0, y0, widths, c, step=2):
        for i, w in enumerate(widths):
            if w:
                self.line(x0, y0 + i * step, x0 + w - 1, y0 + i * step, c)
        return self

    def text(self, x, y, s, c, bold=False):
        for ch in s:
            rows = FONT[ch]
            for r, row in enumerate(rows):
                shift = 0
                for col, bit in enumerate(row):
                    if bit == "1":
                        self.dot(x + col + shift, y + r, c)
                        if bold:
                            self.dot(x + col + shift + 1, y + r, c)
            x += 6 + (1 if bold else 0)
        return self

    def circle(self, cx, cy, r, c, fill=None):
        for y in range(SIZE):
            for x in range(SIZE):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if fill and d <= r * r:
                    self.dot(x, y, fill)
                if (r - 0.5) ** 2 <= d <= (r + 0.5) ** 2:
                    self.dot(x, y, c)
        return self

    def arrow(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y1, c)
        if x0 == x1:
            d = 1 if y1 > y0 else -1
            self.line(x1 - 2, y1 - 2 * d, x1, y1, c).line(x1 + 2, y1 - 2 * d, x1, y1, c)
        else:
            d = 1 if x1 > x0 else -1
            self.line(x1 - 2 * d, y1 - 2, x1, y1, c).line(x1 - 2 * d, y1 + 2, x1, y1, c)
        return self

    def png(self):
        raw = b""
        for row in self.px:
            raw += b"\x00" + b"".join(
                bytes((*p, 255)) if p else b"\x00\x00\x00\x00" for p in row)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        head = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def page(i=None):
    i = i or Icon()
    i.box(3, 1, 12, 14, INK, PAPER)
    return i


def grid(i, x0=1, y0=2, x1=14, y1=13, rows=3, cols=3, c=INK):
    i.box(x0, y0, x1, y1, c, PAPER)
    for r in range(1, rows):
        y = y0 + (y1 - y0) * r // rows
        i.line(x0, y, x1, y, c)
    for k in range(1, cols):
        x = x0 + (x1 - x0) * k // cols
        i.line(x, y0, x, y1, c)
    return i


def lines_aligned(where):
    i = Icon()
    widths = [14, 10, 14, 8, 12, 10]
    for n, w in enumerate(widths):
        y = 2 + 2 * n
        if where == "left":
            x = 1
        elif where == "right":
            x = 15 - w
        elif where == "center":
            x = (16 - w) // 2
        else:
            x, w = 1, 14 if where == "fill" or n < 5 else 8
        if where == "distribute":
            x, w = 1, 14
        i.line(x, y, x + w - 1, y, INK)
    return i


def align_objects(kind):
    i = Icon()
    if kind in ("left", "right", "hcenter"):
        x = {"left": 1, "right": 14, "hcenter": 8}[kind]
        i.line(x, 0, x, 15, RED)
        if kind == "left":
            i.box(2, 2, 12, 6, INK, BLUE).box(2, 9, 8, 13, INK, BLUE)
        elif kind == "right":
            i.box(3, 2, 13, 6, INK, BLUE).box(7, 9, 13, 13, INK, BLUE)
        else:
            i.box(3, 2, 13, 6, INK, BLUE).box(5, 9, 11, 13, INK, BLUE)
            i.line(8, 0, 8, 15, RED)
    else:
        y = {"top": 1, "bottom": 14, "vcenter": 8}[kind]
        if kind == "top":
            i.box(2, 2, 6, 12, INK, BLUE).box(9, 2, 13, 8, INK, BLUE)
        elif kind == "bottom":
            i.box(2, 3, 6, 13, INK, BLUE).box(9, 7, 13, 13, INK, BLUE)
        else:
            i.box(2, 3, 6, 13, INK, BLUE).box(9, 5, 13, 11, INK, BLUE)
        i.line(0, y, 15, y, RED)
    return i


def layers(front, step):
    i = Icon()
    back, top = ((1, 1, 9, 9), (6, 6, 14, 14))
    if front:
        i.box(*back, GREY, PAPER).box(*top, INK, BLUE)
    else:
        i.box(*top, GREY, PAPER).box(*back, INK, BLUE)
    if step:
        if front:
            i.arrow(3, 14, 3, 11, GREEN)
        else:
            i.arrow(12, 1, 12, 4, GREEN)
    return i


def table_with(mark):
    i = grid(Icon(), 1, 1, 14, 14)
    if mark == "row-before":
        i.box(1, 1, 14, 5, INK, YELLOW)
    elif mark == "row-after":
        i.box(1, 10, 14, 14, INK, YELLOW)
    elif mark == "row-delete":
        i.box(1, 5, 14, 10, INK, YELLOW).line(3, 7, 12, 8, RED)
    elif mark == "column-before":
        i.box(1, 1, 5, 14, INK, YELLOW)
    elif mark == "column-after":
        i.box(10, 1, 14, 14, INK, YELLOW)
    elif mark == "column-delete":
        i.box(5, 1, 10, 14, INK, YELLOW).line(7, 3, 8, 12, RED)
    return i


def cell_align(where):
    i = Icon().box(1, 1, 14, 14, INK, PAPER)
    y = {"top": 3, "middle": 7, "bottom": 11}[where]
    return i.line(4, y, 11, y, BLUE).line(5, y + 2, 10, y + 2, BLUE)


def split(horizontal, merge):
    i = Icon()
    if horizontal:
        i.box(1, 1, 14, 6, INK, PAPER).box(1, 9, 14, 14, INK, PAPER)
        if merge:
            i.line(4, 7, 11, 7, RED).line(4, 8, 11, 8, RED)
        else:
            i.line(0, 7, 15, 7, RED)
    else:
        i.box(1, 1, 6, 14, INK, PAPER).box(9, 1, 14, 14, INK, PAPER)
        if merge:
            i.line(7, 4, 7, 11, RED).line(8, 4, 8, 11, RED)
        else:
            i.line(7, 0, 7, 15, RED)
    return i


def same(kind):
    i = Icon()
    if kind in ("width", "size"):
        i.box(2, 2, 13, 6, INK, BLUE)
    if kind in ("height", "size"):
        i.box(2, 2, 6, 13, INK, BLUE)
    if kind == "width":
        i.box(2, 9, 13, 13, INK, BLUE)
    if kind == "height":
        i.box(9, 2, 13, 13, INK, BLUE)
    if kind == "size":
        i.box(9, 9, 13, 13, INK, BLUE)
    return i


def go(direction):
    i = Icon()
    for k in range(5):
        if direction in ("first", "previous"):
            i.line(5 + k, 8 - k, 5 + k, 8 + k, INK)
        else:
            i.line(10 - k, 8 - k, 10 - k, 8 + k, INK)
    if direction == "first":
        i.line(3, 3, 3, 13, INK)
    if direction == "last":
        i.line(12, 3, 12, 13, INK)
    return i


def drawings():
    d = {}
    d["document-new"] = page().line(5, 4, 10, 4, GREY).line(5, 6, 10, 6, GREY)
    d["document-open"] = Icon().box(1, 4, 14, 13, INK, YELLOW).box(1, 2, 6, 4, INK, YELLOW)
    d["document-save"] = Icon().box(1, 1, 14, 14, INK, BLUE).box(4, 1, 11, 6, INK, PAPER) \
        .box(4, 9, 11, 14, INK, GREY)
    d["mail-send"] = Icon().box(1, 3, 14, 12, INK, PAPER).line(1, 3, 8, 8, INK).line(14, 3, 7, 8, INK)
    d["document-print"] = Icon().box(4, 1, 11, 5, INK, PAPER).box(1, 5, 14, 11, INK, GREY) \
        .box(4, 9, 11, 14, INK, PAPER)
    d["document-print-preview"] = page().circle(8, 7, 3, BLUE).line(10, 9, 13, 13, INK)
    d["edit-find"] = Icon().circle(6, 6, 4, INK, PAPER).line(9, 9, 14, 14, INK).line(10, 9, 14, 13, INK)
    d["edit-cut"] = Icon().circle(4, 12, 2, INK).circle(11, 12, 2, INK).line(5, 10, 11, 1, INK) \
        .line(10, 10, 4, 1, INK)
    d["edit-copy"] = Icon().box(1, 1, 9, 11, INK, PAPER).box(6, 4, 14, 14, INK, PAPER)
    d["edit-paste"] = Icon().box(2, 2, 12, 14, INK, YELLOW).box(5, 1, 9, 3, INK, GREY) \
        .box(7, 6, 14, 14, INK, PAPER)
    d["edit-undo"] = Icon().arrow(12, 6, 2, 6, BLUE).line(12, 6, 13, 8, BLUE).line(13, 8, 13, 11, BLUE)
    d["edit-redo"] = Icon().arrow(3, 6, 13, 6, BLUE).line(3, 6, 2, 8, BLUE).line(2, 8, 2, 11, BLUE)
    d["insert-text"] = Icon().box(1, 2, 14, 13, BLUE, PAPER).text(5, 4, "A", INK)
    d["insert-table"] = grid(Icon())
    d["insert-image"] = Icon().box(1, 2, 14, 13, INK, PAPER).line(2, 12, 6, 7, GREEN) \
        .line(6, 7, 9, 10, GREEN).line(9, 10, 11, 8, GREEN).line(11, 8, 13, 12, GREEN) \
        .circle(11, 5, 1, YELLOW, YELLOW)
    chart = Icon().line(1, 14, 14, 14, INK).line(1, 1, 1, 14, INK)
    chart.box(3, 8, 5, 13, BLUE, BLUE).box(7, 4, 9, 13, RED, RED).box(11, 6, 13, 13, GREEN, GREEN)
    d["insert-chart"] = chart
    d["view-refresh"] = Icon().circle(8, 8, 5, GREEN).line(11, 1, 13, 4, GREEN) \
        .line(13, 4, 10, 4, GREEN)
    d["view-fullscreen"] = Icon().box(1, 1, 14, 14, INK).arrow(5, 5, 2, 2, BLUE).arrow(10, 10, 13, 13, BLUE) \
        .line(3, 2, 5, 2, BLUE).line(2, 3, 2, 5, BLUE).line(12, 13, 10, 13, BLUE).line(13, 12, 13, 10, BLUE)
    d["format-text-bold"] = Icon().text(3, 4, "B", INK, bold=True)
    d["format-text-italic"] = Icon().line(9, 3, 6, 12, INK).line(10, 3, 7, 12, INK) \
        .line(7, 3, 12, 3, INK).line(4, 12, 9, 12, INK)
    d["format-text-underline"] = Icon().text(5, 3, "U", INK).line(3, 12, 12, 12, INK)
    d["format-text-shading"] = Icon().box(1, 2, 14, 13, GREY, (200, 200, 200)).text(5, 4, "A", INK)
    d["format-text-color"] = Icon().text(5, 2, "A", INK).box(2, 11, 13, 14, RED, RED)
    d["format-justify-left"] = lines_aligned("left")
    d["format-justify-center"] = lines_aligned("center")
    d["format-justify-right"] = lines_aligned("right")
    d["format-justify-fill"] = lines_aligned("fill")
    d["format-justify-distribute"] = lines_aligned("distribute").arrow(8, 13, 14, 13, BLUE) \
        .arrow(7, 13, 1, 13, BLUE)
    d["format-indent-more"] = Icon().hlines(6, 2, [9, 0, 14, 0, 14, 0, 14], INK, 2) \
        .line(1, 2, 1, 2, BLUE).arrow(1, 2, 4, 2, BLUE)
    for n in range(3):
        d["format-indent-more"].line(1, 6 + 4 * n, 14, 6 + 4 * n, INK)
    d["format-font-size-more"] = Icon().text(1, 5, "A", INK).text(9, 1, "+", BLUE)
    d["format-font-size-less"] = Icon().text(1, 5, "A", INK).text(9, 1, "-", BLUE)
    d["format-text-superscript"] = Icon().text(1, 7, "x", INK).text(9, 0, "2", BLUE)
    d["format-text-subscript"] = Icon().text(1, 2, "x", INK).text(9, 8, "2", BLUE)
    lock = Icon().box(3, 7, 12, 14, INK, YELLOW)
    lock.line(5, 7, 5, 4, INK).line(10, 7, 10, 4, INK).line(5, 4, 7, 2, INK).line(10, 4, 8, 2, INK)
    d["object-locked"] = lock
    d["align-horizontal-left"] = align_objects("left")
    d["align-horizontal-right"] = align_objects("right")
    d["align-horizontal-center"] = align_objects("hcenter")
    d["align-vertical-top"] = align_objects("top")
    d["align-vertical-bottom"] = align_objects("bottom")
    d["align-vertical-center"] = align_objects("vcenter")
    d["distribute-horizontal"] = Icon().box(1, 4, 4, 11, INK, BLUE).box(6, 4, 9, 11, INK, BLUE) \
        .box(11, 4, 14, 11, INK, BLUE)
    d["distribute-vertical"] = Icon().box(4, 1, 11, 4, INK, BLUE).box(4, 6, 11, 9, INK, BLUE) \
        .box(4, 11, 11, 14, INK, BLUE)
    d["same-width"] = same("width")
    d["same-height"] = same("height")
    d["same-size"] = same("size")
    d["object-order-front"] = layers(True, False)
    d["object-order-back"] = layers(False, False)
    d["object-order-raise"] = layers(True, True)
    d["object-order-lower"] = layers(False, True)
    db = Icon()
    db.box(2, 3, 13, 13, INK, (210, 225, 245)).line(2, 6, 13, 6, INK).line(2, 9, 13, 9, INK)
    d["database-structure"] = db
    d["go-first"] = go("first")
    d["go-previous"] = go("previous")
    d["go-next"] = go("next")
    d["go-last"] = go("last")
    d["list-add"] = Icon().box(6, 2, 9, 13, GREEN, GREEN).box(2, 6, 13, 9, GREEN, GREEN)
    d["list-remove"] = Icon().box(2, 6, 13, 9, RED, RED)
    d["record-save"] = Icon().box(1, 1, 14, 14, INK, GREEN).box(4, 1, 11, 6, INK, PAPER)
    d["record-browse"] = grid(Icon(), 1, 1, 14, 14, 4, 2).circle(10, 9, 3, BLUE).line(12, 11, 14, 14, BLUE)
    d["table-draw"] = grid(Icon(), 1, 5, 10, 14, 2, 2).line(9, 6, 14, 1, BLUE).line(10, 6, 14, 2, BLUE)
    d["table-erase"] = grid(Icon(), 1, 1, 14, 14, 2, 2).box(7, 7, 13, 11, INK, (240, 160, 180))
    d["table-merge-cells"] = Icon().box(1, 1, 14, 14, INK, PAPER).line(1, 7, 14, 7, INK) \
        .arrow(2, 10, 6, 10, RED).arrow(13, 10, 9, 10, RED)
    d["table-split-cell"] = grid(Icon(), 1, 1, 14, 14, 1, 2).arrow(6, 8, 2, 8, RED).arrow(9, 8, 13, 8, RED)
    d["table-split-horizontal"] = split(True, False)
    d["table-merge-horizontal"] = split(True, True)
    d["table-split-vertical"] = split(False, False)
    d["table-merge-vertical"] = split(False, True)
    for mark in ("row-before", "row-after", "row-delete", "column-before", "column-after",
                 "column-delete"):
        d["table-" + mark] = table_with(mark)
    d["cell-align-top"] = cell_align("top")
    d["cell-align-middle"] = cell_align("middle")
    d["cell-align-bottom"] = cell_align("bottom")
    d["table-equal-heights"] = grid(Icon(), 1, 1, 10, 14, 3, 1).arrow(13, 7, 13, 1, BLUE) \
        .arrow(13, 8, 13, 14, BLUE)
    d["table-equal-widths"] = grid(Icon(), 1, 1, 14, 10, 1, 3).arrow(7, 13, 1, 13, BLUE) \
        .arrow(8, 13, 14, 13, BLUE)
    d["table-formula"] = grid(Icon(), 1, 6, 14, 14, 2, 2).text(2, 0, "f", BLUE).text(8, 0, "=", BLUE)
    d["table-format"] = grid(Icon(), 1, 1, 14, 14, 3, 3).box(1, 1, 14, 5, INK, BLUE)
    return d


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "shell", "icons")
    os.makedirs(out, exist_ok=True)
    for name, icon in sorted(drawings().items()):
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(icon.png())
    return 0


if __name__ == "__main__":
    sys.exit(main())
