#!/usr/bin/env python3
"""Makes the button pictures of the tools' own tool bars and of the label bar (res/bitmaps), each a
strip of images side by side with a second strip for the disabled buttons:

  436 / 437  basic shapes (tool bar 347), 24 x 24: 33247 .. 33256 in order
  438 / 439  figure shapes (tool bar 345), 24 x 24: 33257 .. 33268 in order
  440 / 441  node editing (tool bar 363), 24 x 24: 33174, 33179, 33178, 33177, 33181, 33180, 33059,
             33058, 32941, 32942, 32943, 32984
  469 / 468  other tools (tool bar 465), 24 x 24: 33339 (hand), 33340 (colour pick)
  362        painting (tool bar 362, whose own strip it is), 24 x 24 on the button face 0xC0C0C0, no
             disabled strip: 33285 eraser, 33286 pen, 33287 brush, 33288 spray, 33289 fill,
             33290 dropper
  442 / 443  label bar (tool bar 414), 25 x 25, fourteen images: the field list's place (blank),
             33313, 33314, 33315, 33317, 33316, 33326, 33328, then six blank images

The transparent colour of each strip is the one the main frame gives the bar: 0xBFBFBF, except the
node bar's normal strip and both label bar strips, which are on 0xC0C0C0. No drawn pixel has the
transparent colour. A disabled button is the picture in greys over a white copy of it a pixel down
and to the right, as disabled buttons look.

Run it by hand from the project folder (python3 scripts/make-tool-bar-pictures.py) and commit what
it writes; the build only embeds the PNG files. The pictures are drawn as SVG and rasterised by
ImageMagick's convert (Debian: imagemagick); the figures are drawn from the node lists the shape
tool builds them from.
"""

import math
import os
import shutil
import subprocess
import sys
import struct
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BITMAPS = os.path.join(ROOT, "res", "bitmaps")


def find_convert():
    """ImageMagick's convert (some machines put a stand-in of the same name first on the PATH)."""
    for name in ("convert-im6.q16", "convert-im6", "convert"):
        path = shutil.which(name)
        if not path:
            continue
        out = subprocess.run([path, "-version"], capture_output=True, text=True).stdout
        if "ImageMagick" in out:
            return path
    sys.exit("ImageMagick's convert is needed (apt-get install imagemagick)")


CONVERT = find_convert()

# The colours of a normal picture; a disabled one is drawn in greys over a white copy of itself.
NORMAL = {"ink": "#202020", "fill": "#4F8FD0", "fill2": "#F2C230", "accent": "#C03030", "paper": "#FFFFFF"}
DISABLED = {"ink": "#808080", "fill": "#A4A4A4", "fill2": "#A4A4A4", "accent": "#808080", "paper": "#D0D0D0"}
HIGHLIGHT = {"ink": "#FFFFFF", "fill": "#FFFFFF", "fill2": "#FFFFFF", "accent": "#FFFFFF", "paper": "#FFFFFF"}


# ---- shapes ------------------------------------------------------------------------------------

def polygon_points(cx, cy, r, corners, start=-90.0, inner=None):
    """A regular polygon (or a star with the inner radius) as an SVG points list."""
    pts = []
    n = corners * (2 if inner else 1)
    for i in range(n):
        a = math.radians(start + 360.0 * i / n)
        rr = inner if inner and i % 2 else r
        pts.append("%.2f,%.2f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return " ".join(pts)


def shape(body):
    return lambda c: body.format(**c)


def poly(points):
    return shape('<polygon points="%s" fill="{fill}" stroke="{ink}" stroke-width="1.2"/>' % points)


BASIC = [
    shape('<rect x="3.5" y="6.5" width="17" height="11" fill="{fill}" stroke="{ink}" stroke-width="1.2"/>'),
    shape('<ellipse cx="12" cy="12" rx="8.5" ry="6" fill="{fill}" stroke="{ink}" stroke-width="1.2"/>'),
    poly("12,4 20.5,19.5 3.5,19.5"),
    poly(polygon_points(12, 12.8, 8.5, 5)),
    poly(polygon_points(12, 12, 8.5, 6, start=0)),
    poly(polygon_points(12, 12, 8.8, 8, start=-67.5)),
    poly(polygon_points(12, 12.8, 9.5, 5, inner=3.9)),
    poly(polygon_points(12, 12, 9.5, 6, inner=5.3)),
    poly(polygon_points(12, 12, 9.5, 12, inner=6.0)),
    # a polygon of the user's own: its corners marked
    shape('<polygon points="%s" fill="{fill}" stroke="{ink}" stroke-width="1.2"/>' % polygon_points(12, 12.5, 8, 7)
          + "".join('<rect x="%.1f" y="%.1f" width="3" height="3" fill="{paper}" stroke="{accent}" '
                    'stroke-width="0.8"/>' % (float(p.split(",")[0]) - 1.5, float(p.split(",")[1]) - 1.5)
                    for p in polygon_points(12, 12.5, 8, 7).split()[::2])),
]


def figure(subpaths, width, height):
    """A figure from its node lists (type, x, y), scaled into the picture with a margin."""
    scale = 19.0 / max(width, height)
    ox = (24 - width * scale) / 2
    oy = (24 - height * scale) / 2

    def p(x, y):
        return "%.2f %.2f" % (ox + x * scale, oy + y * scale)

    d = []
    for nodes in subpaths:
        i = 0
        d.append("M" + p(nodes[0][1], nodes[0][2]))
        i = 1
        while i < len(nodes):
            if nodes[i][0] == 2:
                d.append("C%s %s %s" % (p(*nodes[i][1:]), p(*nodes[i + 1][1:]), p(*nodes[i + 2][1:])))
                i += 3
            else:
                d.append("L" + p(*nodes[i][1:]))
                i += 1
        d.append("Z")
    return shape('<path d="%s" fill="{fill}" stroke="{ink}" stroke-width="1.2" stroke-linejoin="round"/>'
                 % " ".join(d))


def nodes(text):
    """'t x,y t x,y ...' as (type, x, y) triples."""
    out = []
    for t, xy in zip(text.split()[::2], text.split()[1::2]):
        x, y = xy.split(",")
        out.append((int(t, 0) & 0x0F, int(x), int(y)))
    return out


FIGURES = [
    figure([nodes("0x41 0,2000 1 7000,2000 1 7000,0 1 12000,5000 1 7000,10000 1 7000,8000 1 0,8000 0xA1 0,2000")],
           12000, 10000),
    figure([nodes("0x41 0,1000 1 3000,1000 1 3000,0 1 9000,5000 1 3000,10000 1 3000,9000 1 0,9000 0xA1 0,1000")],
           9000, 10000),
    figure([nodes("0x41 11500,0 2 12000,0 3 12500,500 4 12500,1000 1 12500,9000 2 12500,9500 3 12000,10000 "
                  "4 11500,10000 1 1000,10000 2 500,10000 3 0,9500 4 0,9000 1 0,1000 2 0,500 3 500,0 4 1000,0 "
                  "0xA1 11500,0")], 12500, 10000),
    figure([nodes("0x41 0,5000 1 5000,0 1 10000,5000 1 5000,10000 0xA1 0,5000")], 10000, 10000),
    figure([nodes("0x41 2500,0 1 14000,0 1 11500,10000 1 0,10000 0xA1 2500,0")], 14000, 10000),
    figure([nodes("0x41 0,0 1 13500,0 1 11500,10000 1 2000,10000 0xA1 0,0")], 13500, 10000),
    figure([nodes("0x41 2500,0 1 7500,0 1 7500,2500 1 10000,2500 1 10000,7500 1 7500,7500 1 7500,10000 "
                  "1 2500,10000 1 2500,7500 1 0,7500 1 0,2500 1 2500,2500 0xA1 2500,0")], 10000, 10000),
    figure([nodes("0x41 4100,0 1 10100,0 1 6700,3000 1 0,3000 0xA1 4100,0"),
            nodes("0x41 0,3000 1 6700,3000 1 6700,10000 1 0,10000 0xA1 0,3000"),
            nodes("0x41 6700,3000 1 10100,0 1 10100,7000 1 6700,10000 0xA1 6700,3000")], 10100, 10000),
    figure([nodes("0x41 0,0 1 7500,0 1 13000,5000 1 7500,10000 1 0,10000 0xA1 0,0")], 13000, 10000),
    figure([nodes("0x41 0,1400 2 0,700 3 2000,0 4 4000,0 2 6000,0 3 8000,700 4 8000,1400 2 8000,2100 "
                  "3 6000,2800 4 4000,2800 2 2000,2800 3 0,2100 0xA4 0,1400"),
            nodes("0x41 0,1400 2 0,2100 3 2000,2800 4 4000,2800 2 6000,2800 3 8000,2100 4 8000,1400 "
                  "1 8000,8500 2 8000,9300 3 6000,10000 4 4000,10000 2 2000,10000 3 0,9300 4 0,8500 "
                  "0xA1 0,1400")], 8000, 10000),
    figure([nodes("0x41 0,4400 2 0,2200 3 3150,0 4 6300,0 2 9450,0 3 12600,2200 4 12600,4400 2 12600,6600 "
                  "3 9450,8800 4 6300,8800 1 4400,8600 2 3900,9800 3 1600,9950 4 1100,10000 2 1900,9700 "
                  "3 3400,8800 4 2300,7800 2 900,7050 3 0,6600 0xA4 0,4400")], 12600, 10000),
    figure([nodes("0x41 0,0 1 14000,0 1 14000,9000 2 12000,7000 3 8000,6000 4 7000,8000 2 6000,9000 "
                  "3 5000,10000 4 4000,10000 2 2000,10000 3 0,9000 4 0,5000 0xA1 0,0")], 14000, 10000),
]

# ---- node editing ------------------------------------------------------------------------------

SEGMENT = '<path d="M3 17 C7 5 13 5 17 11" fill="none" stroke="{ink}" stroke-width="1.3"/>'


def node_mark(x, y, key="paper"):
    return ('<rect x="%.1f" y="%.1f" width="4" height="4" fill="{%s}" stroke="{ink}" stroke-width="0.9"/>'
            % (x - 2, y - 2, key))


def sign(plus):
    bar = '<path d="M16 19 H22%s" stroke="{accent}" stroke-width="2"/>' % (" M19 16 V22" if plus else "")
    return bar


NODE_COMMANDS = [
    # join two ends into one node
    shape('<path d="M2 18 C5 8 9 8 11 12 M21 18 C18 8 14 8 12 12" fill="none" stroke="{ink}" stroke-width="1.3"/>'
          + node_mark(11.5, 12, "fill2")),
    # split a node in two
    shape('<path d="M2 18 C5 8 8 8 10 12 M22 18 C19 8 16 8 14 12" fill="none" stroke="{ink}" stroke-width="1.3"/>'
          + node_mark(10, 12, "fill2") + node_mark(14, 12, "fill2")),
    # delete a node
    shape(SEGMENT + node_mark(10, 7.5, "fill2") + sign(False)),
    # add a node
    shape(SEGMENT + node_mark(10, 7.5, "fill2") + sign(True)),
    # to a curve
    shape('<path d="M3 19 C6 4 18 4 21 19" fill="none" stroke="{ink}" stroke-width="1.3"/>'
          '<path d="M3 19 L7 6 M21 19 L17 6" stroke="{accent}" stroke-width="0.8"/>'
          + node_mark(3, 19) + node_mark(21, 19)),
    # to a line
    shape('<path d="M3 19 L21 5" fill="none" stroke="{ink}" stroke-width="1.3"/>' + node_mark(3, 19)
          + node_mark(21, 5)),
    # horizontal positions lined up
    shape('<path d="M2 12 H22" stroke="{accent}" stroke-width="0.8" stroke-dasharray="2 1.5"/>'
          + node_mark(5, 12, "fill2") + node_mark(12, 12, "fill2") + node_mark(19, 12, "fill2")
          + '<path d="M12 4 V9 M10 7 L12 9 L14 7 M12 20 V15 M10 17 L12 15 L14 17" fill="none" stroke="{ink}" '
            'stroke-width="1"/>'),
    # vertical positions lined up
    shape('<path d="M12 2 V22" stroke="{accent}" stroke-width="0.8" stroke-dasharray="2 1.5"/>'
          + node_mark(12, 5, "fill2") + node_mark(12, 12, "fill2") + node_mark(12, 19, "fill2")
          + '<path d="M4 12 H9 M7 10 L9 12 L7 14 M20 12 H15 M17 10 L15 12 L17 14" fill="none" stroke="{ink}" '
            'stroke-width="1"/>'),
    # ends joined by a line
    shape('<path d="M3 6 C6 14 3 18 5 21 M21 6 C18 14 21 18 19 21" fill="none" stroke="{ink}" stroke-width="1.3"/>'
          '<path d="M5 21 L19 21" stroke="{accent}" stroke-width="1.5"/>' + node_mark(5, 21) + node_mark(19, 21)),
    # ends joined by a curve
    shape('<path d="M3 6 C6 14 3 15 5 18 M21 6 C18 14 21 15 19 18" fill="none" stroke="{ink}" stroke-width="1.3"/>'
          '<path d="M5 18 C8 24 16 24 19 18" fill="none" stroke="{accent}" stroke-width="1.5"/>'
          + node_mark(5, 18) + node_mark(19, 18)),
    # ends joined by a vertical line
    shape('<path d="M3 4 C12 4 14 6 14 5 M3 20 C12 20 14 18 14 19" fill="none" stroke="{ink}" stroke-width="1.3"/>'
          '<path d="M18 5 V19" stroke="{accent}" stroke-width="1.5"/>' + node_mark(18, 5) + node_mark(18, 19)),
    # ends joined by a horizontal line
    shape('<path d="M4 3 C4 12 6 14 5 14 M20 3 C20 12 18 14 19 14" fill="none" stroke="{ink}" stroke-width="1.3"/>'
          '<path d="M5 18 H19" stroke="{accent}" stroke-width="1.5"/>' + node_mark(5, 18) + node_mark(19, 18)),
]

# ---- the other tools ---------------------------------------------------------------------------

OTHER_TOOLS = [
    # the hand
    shape('<path d="M7 21 C5 17 3 14 4 12 C5 11 6.5 12 8 14 V5 C8 3.6 10 3.6 10 5 V11 V3.5 C10 2 12 2 12 3.5 V11 '
          'V4 C12 2.6 14 2.6 14 4 V11.5 V6 C14 4.6 16 4.6 16 6 V15 C16 18 15 20 14 21 Z" fill="{fill2}" '
          'stroke="{ink}" stroke-width="1" stroke-linejoin="round"/>'),
    # the dropper that picks a colour
    shape('<path d="M15 3.5 L20.5 9 L18.5 11 L17 9.5 L8 18.5 L5 19 L5.5 16 L14.5 7 L13 5.5 Z" fill="{paper}" '
          'stroke="{ink}" stroke-width="1" stroke-linejoin="round"/>'
          '<path d="M6 17 L13 10 L14.5 11.5 L7.5 18.5 Z" fill="{fill}" stroke="none"/>'
          '<circle cx="5" cy="21" r="1.6" fill="{accent}" stroke="none"/>'),
]

# ---- painting ----------------------------------------------------------------------------------

PAINT_TOOLS = [
    # the eraser
    shape('<path d="M3 16 L11 8 L20 17 L15 21 H8 Z" fill="{paper}" stroke="{ink}" stroke-width="1" '
          'stroke-linejoin="round"/>'
          '<path d="M11 8 L16 3 L23 10 L20 13 Z" fill="{accent}" stroke="{ink}" stroke-width="1" '
          'stroke-linejoin="round"/><path d="M3 22 H22" stroke="{ink}" stroke-width="0.8"/>'),
    # the pen
    shape('<path d="M5 19 L17 4 L20.5 6.8 L8.5 21.8 L4.5 22.5 Z" fill="{fill2}" stroke="{ink}" stroke-width="1" '
          'stroke-linejoin="round"/><path d="M5 19 L8.5 21.8" stroke="{ink}" stroke-width="1"/>'
          '<path d="M4.5 22.5 L5.6 20.2 L6.8 21.2 Z" fill="{ink}"/>'),
    # the brush
    shape('<path d="M13 11 L20 2.5 L22 4 L15.5 13 Z" fill="{fill2}" stroke="{ink}" stroke-width="1" '
          'stroke-linejoin="round"/>'
          '<path d="M13 11 L15.5 13 L14 15 L11.5 13 Z" fill="{paper}" stroke="{ink}" stroke-width="0.9"/>'
          '<path d="M11.5 13 L14 15 C13 18 10 21 3 22 C6 19 6 15 11.5 13 Z" fill="{fill}" stroke="{ink}" '
          'stroke-width="1" stroke-linejoin="round"/>'),
    # the spray
    shape('<rect x="10" y="9" width="8" height="13" rx="1.5" fill="{fill}" stroke="{ink}" stroke-width="1"/>'
          '<rect x="12" y="5.5" width="4" height="3.5" fill="{paper}" stroke="{ink}" stroke-width="0.9"/>'
          + "".join('<circle cx="%.1f" cy="%.1f" r="1.2" fill="{accent}"/>' % xy
                    for xy in ((7, 3), (4, 5), (7.5, 6.5), (3, 8.5), (6, 9.5), (2.5, 2.5), (4.5, 12)))),
    # the fill: a tipped pail pouring its paint
    shape('<path d="M6 10 L13 3 L21 11 L14 18 Z" fill="{paper}" stroke="{ink}" stroke-width="1" '
          'stroke-linejoin="round"/>'
          '<path d="M6 10 L14 18 L17 15 L9 7 Z" fill="{fill}" stroke="none"/>'
          '<path d="M6 10 C3 12 3 16 4 20 C5 22 7 21 6.5 18 C6 15 5 13 6 10 Z" fill="{fill}" stroke="{ink}" '
          'stroke-width="0.8"/>'),
    # the dropper that takes a colour from the picture
    shape('<path d="M15 3.5 L20.5 9 L18.5 11 L17 9.5 L8 18.5 L5 19 L5.5 16 L14.5 7 L13 5.5 Z" fill="{paper}" '
          'stroke="{ink}" stroke-width="1" stroke-linejoin="round"/>'
          '<path d="M15 3.5 L20.5 9 L18.5 11 L13 5.5 Z" fill="{ink}" stroke="none"/>'
          '<circle cx="4.5" cy="21" r="1.8" fill="{fill}" stroke="none"/>'),
]

# ---- the label bar -----------------------------------------------------------------------------

CARD = '<rect x="3.5" y="5.5" width="18" height="14" fill="{paper}" stroke="{ink}" stroke-width="1.1"/>'
LINES = '<path d="M6 10 H15 M6 13 H18 M6 16 H12" stroke="{fill}" stroke-width="1.2"/>'
DRUM = ('<ellipse cx="12.5" cy="6.5" rx="7" ry="2.5" fill="{fill}" stroke="{ink}" stroke-width="1"/>'
        '<path d="M5.5 6.5 V18.5 C5.5 21.8 19.5 21.8 19.5 18.5 V6.5" fill="{fill}" stroke="{ink}" stroke-width="1"/>'
        '<path d="M5.5 10.5 C5.5 13.8 19.5 13.8 19.5 10.5 M5.5 14.5 C5.5 17.8 19.5 17.8 19.5 14.5" fill="none" '
        'stroke="{ink}" stroke-width="0.8"/>')
BLANK = shape("")

LABEL_BAR = [
    BLANK,
    # template edit: a label sheet and a pencil
    shape(CARD + LINES + '<path d="M14 22 L22 14 L24 16 L16 24 Z" fill="{fill2}" stroke="{ink}" stroke-width="0.9"/>'),
    # query: a question over the records
    shape(DRUM + '<circle cx="18" cy="17" r="4.5" fill="{paper}" stroke="{accent}" stroke-width="1.6"/>'
          '<path d="M21 20 L24 23" stroke="{accent}" stroke-width="2"/>'),
    # query result: the records found
    shape('<rect x="3.5" y="4.5" width="18" height="16" fill="{paper}" stroke="{ink}" stroke-width="1.1"/>'
          '<path d="M3.5 8.5 H21.5 M3.5 12.5 H21.5 M3.5 16.5 H21.5 M9.5 4.5 V20.5" stroke="{ink}" stroke-width="0.8"/>'
          '<rect x="10" y="9" width="11" height="3" fill="{fill2}" stroke="none"/>'),
    # label preview
    shape(CARD + LINES + '<circle cx="17" cy="16" r="4.5" fill="none" stroke="{ink}" stroke-width="1.5"/>'
          '<path d="M20 19 L24 23" stroke="{ink}" stroke-width="2.2"/>'),
    # database selection
    shape(DRUM + '<path d="M15 18 L18 21 L24 13" fill="none" stroke="{accent}" stroke-width="2"/>'),
    # labels fixed in place
    shape(CARD + LINES + '<path d="M17 3 L22 8 L19 9 L16 12 L13 9 L16 6 Z" fill="{accent}" stroke="{ink}" '
          'stroke-width="0.8"/><path d="M14.5 10.5 L10 15" stroke="{ink}" stroke-width="1.2"/>'),
    # labels hidden
    shape(CARD + LINES + '<path d="M2 22 L23 3" stroke="{accent}" stroke-width="2"/>'),
] + [BLANK] * 6


# ---- rendering ---------------------------------------------------------------------------------

def write_png(path, width, height, rgb):
    """rgb: bytes of width x height pixels, three a pixel, row by row."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw.extend(rgb[y * width * 3:(y + 1) * width * 3])

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def render_rgba(body, size):
    """One picture of size x size pixels as RGBA bytes, drawn on nothing."""
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><g transform="scale(%.4f)">%s</g></svg>'
           % (size, size, size / 24.0, body))
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
        name = f.name
    try:
        rgba = subprocess.run([CONVERT, "-background", "none", name, "-depth", "8", "rgba:-"], check=True,
                              capture_output=True).stdout
    finally:
        os.unlink(name)
    if len(rgba) != size * size * 4:
        sys.exit("convert gave %d bytes for a picture of %d pixels" % (len(rgba), size))
    return rgba


def render_strip(pictures, size, background, path, disabled):
    """The pictures side by side, each drawn on its own (nothing reaches into its neighbour), on the
    background colour exactly wherever nothing is drawn."""
    back = tuple(int(background[i:i + 2], 16) for i in (1, 3, 5))
    images = []
    for picture in pictures:
        if disabled:
            body = '<g transform="translate(1 1)">%s</g>%s' % (picture(HIGHLIGHT), picture(DISABLED))
        else:
            body = picture(NORMAL)
        images.append(render_rgba(body, size))
    width = size * len(pictures)
    rgb = bytearray()
    for y in range(size):
        for image in images:
            for x in range(size):
                r, g, b, a = image[(y * size + x) * 4:(y * size + x) * 4 + 4]
                if a == 0:
                    rgb.extend(back)
                    continue
                # Edge pixels mix with the background; a drawn pixel that would come out as the
                # background colour itself is moved one step of blue off it, so that only the undrawn
                # pixels are transparent.
                px = tuple((c * a + k * (255 - a) + 127) // 255 for c, k in zip((r, g, b), back))
                if px == back:
                    px = (px[0], px[1], px[2] + 1 if px[2] < 255 else px[2] - 1)
                rgb.extend(px)
    write_png(path, width, size, bytes(rgb))


def main():
    bars = [
        (BASIC, 24, "436_basic_shape_bar.png", "437_basic_shape_bar_disabled.png", "#BFBFBF", "#BFBFBF"),
        (FIGURES, 24, "438_figure_shape_bar.png", "439_figure_shape_bar_disabled.png", "#BFBFBF", "#BFBFBF"),
        (NODE_COMMANDS, 24, "440_node_bar.png", "441_node_bar_disabled.png", "#C0C0C0", "#BFBFBF"),
        (OTHER_TOOLS, 24, "469_other_tools_bar.png", "468_other_tools_bar_disabled.png", "#BFBFBF", "#BFBFBF"),
        (LABEL_BAR, 25, "442_label_bar.png", "443_label_bar_disabled.png", "#C0C0C0", "#C0C0C0"),
    ]
    for pictures, size, normal, disabled, normal_back, disabled_back in bars:
        render_strip(pictures, size, normal_back, os.path.join(BITMAPS, normal), False)
        render_strip(pictures, size, disabled_back, os.path.join(BITMAPS, disabled), True)
    # The paint bar draws its buttons from the cells of its own strip, on the button face, and
    # greys a disabled button itself.
    render_strip(PAINT_TOOLS, 24, "#C0C0C0", os.path.join(BITMAPS, "362_paint_bar.png"), False)


if __name__ == "__main__":
    main()
