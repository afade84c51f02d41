#!/usr/bin/env python3
"""Makes the pictures of the panorama and panorama-copy dialogs:

  res/bitmaps/420_align_above.png    "ABC" resting on a blue line (the text above the path)
  res/bitmaps/421_align_on.png       "ABC" with a blue line through it (centred on the path)
  res/bitmaps/422_align_below.png    "ABC" hanging under a blue line (the text below the path)
  res/dialogs/d147_panorama_pictures.inc
                                     the eight 100 x 100 edge pictures of the panorama dialog,
                                     "TOPON" ... "BOTTOMOFF": a square in a circle, the chosen
                                     side shaded, an arrow along it in the running sense ("ON"
                                     clockwise, "OFF" the reverse), as C++ byte arrays

Everything is drawn here pixel by pixel in the sixteen classic colours on the dialog's button face.
Run it by hand from the project folder (python3 scripts/make-panorama-pictures.py) and commit
what it writes; the build does not run it. It needs nothing but Python.
"""

import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "res")

FACE = (0xC0, 0xC0, 0xC0)
BLACK = (0, 0, 0)
WHITE = (0xFF, 0xFF, 0xFF)
BLUE = (0, 0, 0xFF)
NAVY = (0, 0, 0x80)
RED = (0xFF, 0, 0)
GREY = (0x80, 0x80, 0x80)


def png(rows):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for px in row:
            raw.extend(px)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0))
    out += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    out += chunk(b"IEND", b"")
    return out


def canvas(w, h, colour=FACE):
    return [[colour for _ in range(w)] for _ in range(h)]


def put(p, x, y, c):
    if 0 <= y < len(p) and 0 <= x < len(p[0]):
        p[y][x] = c


def rect(p, x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            put(p, x, y, c)


# ---- the align pictures: "ABC" and a blue line ------------------------------------------------

GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
}

ALIGN_W, ALIGN_H = 40, 24


def align_picture(line):
    p = canvas(ALIGN_W, ALIGN_H)
    top = 5  # letters 14 pixels high (7 rows doubled), from row 5 to row 18
    for k, ch in enumerate("ABC"):
        left = 4 + k * 12
        for r, bits in enumerate(GLYPHS[ch]):
            for c, bit in enumerate(bits):
                if bit == "1":
                    rect(p, left + 2 * c, top + 2 * r, left + 2 * c + 1, top + 2 * r + 1, BLACK)
    y = {"under": 20, "through": 11, "over": 2}[line]
    rect(p, 1, y, ALIGN_W - 2, y + 1, BLUE)
    return p


# ---- the edge pictures ------------------------------------------------------------------------

SIZE = 100
CX = CY = 49.5
SQUARE = (30, 30, 69, 69)  # left, top, right, bottom


def circle(p):
    for deg10 in range(3600):
        a = math.radians(deg10 / 10)
        for r in (44.0, 44.7):
            put(p, int(round(CX + r * math.cos(a))), int(round(CY + r * math.sin(a))), BLACK)


def arrow(p, start, end, c):
    """A thick arrow from start to end with its point at end."""
    (x0, y0), (x1, y1) = start, end
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    for t in range(int(length) + 1):
        x, y = x0 + ux * t, y0 + uy * t
        rect(p, int(round(x - 1)), int(round(y - 1)), int(round(x + 1)), int(round(y + 1)), c)
    for k in range(9):
        # the head: a widening triangle behind the point
        bx, by = x1 - ux * k, y1 - uy * k
        for s in range(-k, k + 1):
            put(p, int(round(bx - uy * s)), int(round(by + ux * s)), c)


def edge_picture(side, on):
    p = canvas(SIZE, SIZE)
    circle(p)
    l, t, r, b = SQUARE
    rect(p, l, t, r, b, WHITE)
    band = 7
    shaded = {
        "TOP": (l, t, r, t + band),
        "BOTTOM": (l, b - band, r, b),
        "LEFT": (l, t, l + band, b),
        "RIGHT": (r - band, t, r, b),
    }[side]
    rect(p, *shaded, GREY)
    for x in range(l, r + 1):
        put(p, x, t, BLACK)
        put(p, x, b, BLACK)
    for y in range(t, b + 1):
        put(p, l, y, BLACK)
        put(p, r, y, BLACK)
    # The arrow runs along the chosen side between the square and the circle, clockwise for "ON".
    gap = 9
    ends = {
        "TOP": ((l, t - gap), (r, t - gap)),
        "RIGHT": ((r + gap, t), (r + gap, b)),
        "BOTTOM": ((r, b + gap), (l, b + gap)),
        "LEFT": ((l - gap, b), (l - gap, t)),
    }[side]
    start, end = ends if on else (ends[1], ends[0])
    arrow(p, start, end, RED if on else NAVY)
    return p


def write_inc(path, pictures):
    lines = [
        "// The panorama dialog's edge pictures, made by scripts/make-panorama-pictures.py: do not edit",
        "// by hand. Included once, by the dialog's template (res/dialogs/d147_panorama.cpp).",
        "",
    ]
    for i, (_, data) in enumerate(pictures):
        lines.append("constexpr unsigned char kEdgePicture%d[] = {" % i)
        for k in range(0, len(data), 16):
            lines.append("    " + " ".join("0x%02x," % b for b in data[k:k + 16]))
        lines.append("};")
    lines.append("")
    lines.append("struct EdgePicture {")
    lines.append("  const char* name;")
    lines.append("  const unsigned char* bytes;")
    lines.append("  size_t size;")
    lines.append("};")
    lines.append("")
    lines.append("constexpr EdgePicture kEdgePictures[] = {")
    for i, (name, _) in enumerate(pictures):
        lines.append('    {"%s", kEdgePicture%d, sizeof kEdgePicture%d},' % (name, i, i))
    lines.append("};")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    bitmaps = os.path.join(RES, "bitmaps")
    for name, line in (("420_align_above.png", "under"), ("421_align_on.png", "through"),
                       ("422_align_below.png", "over")):
        with open(os.path.join(bitmaps, name), "wb") as f:
            f.write(png(align_picture(line)))
    pictures = []
    for side in ("TOP", "LEFT", "RIGHT", "BOTTOM"):
        for on in (True, False):
            pictures.append((side + ("ON" if on else "OFF"), png(edge_picture(side, on))))
    write_inc(os.path.join(RES, "dialogs", "d147_panorama_pictures.inc"), pictures)


if __name__ == "__main__":
    main()
