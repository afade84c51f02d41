#!/usr/bin/env python3
"""Makes res/dialogs/d249_align_pictures.inc, the nine pictures of the align dialog's choices.

Each picture is a 20 x 20 PNG drawn here pixel by pixel (black lines and arrows on the dialog's
button face, a red cross for "no change") and written as a C++ byte array; the dialog's template
registers them by name. Run it by hand from the project folder (python3
scripts/make-align-pictures.py) and commit what it writes; the build does not run it. It needs
nothing but Python.
"""

import struct
import zlib

SIZE = 20
FACE = (0xC0, 0xC0, 0xC0)
INK = (0, 0, 0)
RED = (0xC0, 0, 0)


def canvas():
    return [[FACE for _ in range(SIZE)] for _ in range(SIZE)]


def hline(p, y, x0, x1, c=INK):
    for x in range(x0, x1 + 1):
        p[y][x] = c


def vline(p, x, y0, y1, c=INK):
    for y in range(y0, y1 + 1):
        p[y][x] = c


def arrow_x(p, y, tail, head):
    """A horizontal arrow at row y from tail to head, its point at head."""
    hline(p, y, min(tail, head), max(tail, head))
    step = 1 if tail < head else -1
    for k in range(1, 4):
        vline(p, head - step * k, y - k, y + k)


def arrow_y(p, x, tail, head):
    """A vertical arrow at column x from tail to head, its point at head."""
    vline(p, x, min(tail, head), max(tail, head))
    step = 1 if tail < head else -1
    for k in range(1, 4):
        hline(p, head - step * k, x - k, x + k)


def transpose(p):
    return [[p[x][y] for x in range(SIZE)] for y in range(SIZE)]


def edge_first():
    p = canvas()
    vline(p, 3, 2, 17)
    arrow_x(p, 10, 16, 5)
    return p


def middle():
    p = canvas()
    vline(p, 10, 2, 17)
    arrow_x(p, 10, 1, 8)
    arrow_x(p, 10, 18, 12)
    return p


def edge_last():
    p = canvas()
    vline(p, 16, 2, 17)
    arrow_x(p, 10, 3, 14)
    return p


def same_gap():
    p = canvas()
    vline(p, 2, 2, 17)
    vline(p, 17, 2, 17)
    arrow_x(p, 10, 10, 4)
    arrow_x(p, 10, 9, 15)
    return p


def cross():
    p = canvas()
    for k in range(4, 16):
        p[k][k] = p[k][k + 1] = RED
        p[k][SIZE - 1 - k] = p[k][SIZE - 2 - k] = RED
    return p


PICTURES = [
    ("VERT_LEFTBOTTON", edge_first()),
    ("VERT_MIDDLEBOTTON", middle()),
    ("VERT_RIGHTBOTTON", edge_last()),
    ("VERT_SAMEGAP", same_gap()),
    ("HORZ_TOPBUTTON", transpose(edge_first())),
    ("HORZ_MIDDLEBUTTON", transpose(middle())),
    ("HORZ_BOTTOMBUTTON", transpose(edge_last())),
    ("HORZ_SAMEGAP", transpose(same_gap())),
    ("CHECKOFF", cross()),
]


def png(p):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in p)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    lines = [
        "// The align dialog's pictures, made by scripts/make-align-pictures.py: do not edit by hand.",
        "// Included once, by the dialog's template (res/dialogs/d249_align_objects.cpp).",
        "",
    ]
    table = []
    for i, (name, p) in enumerate(PICTURES):
        data = png(p)
        lines.append("constexpr unsigned char kPicture%d[] = {" % i)
        for at in range(0, len(data), 16):
            lines.append("    " + ", ".join("0x%02x" % b for b in data[at:at + 16]) + ",")
        lines.append("};")
        table.append('    {"%s", kPicture%d, sizeof kPicture%d},' % (name, i, i))
    lines.append("")
    lines.append("struct AlignPicture {")
    lines.append("  const char* name;")
    lines.append("  const unsigned char* bytes;")
    lines.append("  unsigned long size;")
    lines.append("};")
    lines.append("constexpr AlignPicture kAlignPictures[] = {")
    lines.extend(table)
    lines.append("};")
    with open("res/dialogs/d249_align_pictures.inc", "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
