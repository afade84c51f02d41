#!/usr/bin/env python3
"""Makes the pictures that are compiled into the program (res/bitmaps, res/cursors, res/icons):

  res/bitmaps/497_standard_bar.png      the standard bar's twenty-one 32 x 32 buttons
  res/bitmaps/460_standard_bar_disabled.png  the same buttons greyed, as disabled buttons show them
  res/bitmaps/294_size_pane.png         the status bar's size pane icon
  res/bitmaps/295_position_pane.png     the status bar's position pane icon
  res/bitmaps/324_clock_pane.png        the status bar's clock pane icon
  res/bitmaps/<id>_tool_*.png           the tool palette's fourteen buttons, each 56 x 28: the
                                        normal face, then the pressed face (ids in TOOLS below)
  res/bitmaps/457_line_icon.png         the tool palette's line and fill icons beside the swatches
  res/bitmaps/458_fill_icon.png
  res/bitmaps/307_text_bar.png          the text bar's four 16 x 15 buttons: left, centre, right
                                        alignment and the display method
  res/bitmaps/189_ruler_marker_h.png    the horizontal ruler's guide marker and its mask (190)
  res/bitmaps/203_ruler_marker_v.png    the vertical ruler's guide marker and its mask (191)
  res/bitmaps/471_thumbnail_frame.png  the browsers' 150 x 100 thumbnail frame: a preview is drawn
                                        into it 4 pixels inside its edges
  res/cursors/310_hand.png              the hand over the start page's buttons
  res/cursors/314_style.png             the style tool's arrow with a paint brush
  res/cursors/1821_label.png            the label tool's cross with a label field below it
                                        (--label-cursor makes it alone)
  res/cursors/348_paint_dropper.png ... 355_paint_fill.png  the paint tool's sub-tools: dropper
                                        (348), spray can (351), brush (352), eraser (353), pen
                                        (354) and paint bucket (355), 32 x 32, each drawn from
                                        filled shapes with a black edge (--paint-cursors makes
                                        these alone)
  res/bitmaps/408_general_table.png     the database settings dialog's picture beside "General
                                        Table": a table of rows and columns, 20 x 20 on the
                                        dialog's face 0xC0C0C0
  res/bitmaps/409_query_table.png       the picture beside "Query Table": the table searched with a
                                        magnifying glass, 20 x 20 on the same face
  res/bitmaps/429_order_down.png ... 432_cell_blank.png  the print template dialog's pictures: a
                                        sheet of 2 x 3 cells numbered down the columns (429) and
                                        across the rows (430), 20 x 20 on the face 0xC0C0C0, and
                                        the legend's printed (yellow, 431) and not printed (white,
                                        432) cells, 12 x 12 (--template-pictures makes these alone)
  res/bitmaps/credits_mark.png          the picture line of the About box's credits (resource
                                        "CREDITS_MARK"), on the strip's white
  res/icons/110_program.png             the program's icon (also the desktop entry's)
  res/icons/129_drawing.png             a drawing window's icon
  res/bitmaps/GRAD1U.png ... GRAD8D.png  the gradation dialog's kind buttons, 24 x 24: a white-to-
                                        black sample of each kind in a raised (U) or pressed (D)
                                        frame, in button order (four linear directions, circle,
                                        ellipse, rectangle, cone)
  res/bitmaps/FRAME01U.png ... FRAME24D.png  the fit-to-frame dialog's shape buttons, 32 x 32: the
                                        normal face (U) and the pressed face (D) of each frame
                                        shape, in button order (FRAME21 is shape 24, FRAME22 23,
                                        FRAME23 21, FRAME24 22)

Run it by hand from the project folder (python3 scripts/make-bitmaps.py) and commit what it
writes; the build only embeds the PNG files. The bar buttons are drawn as SVG and rasterised by
ImageMagick's convert (Debian: imagemagick); the small pixel pictures are written directly.

The standard bar's order is the order of tool bar 433 in res/toolbars.cpp; the transparent colour
of its pictures and of the tool palette's buttons is 0xBFBFBF, that of the status icons, the
palette's two icons and the text bar the button face 0xC0C0C0.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "res")

BAR_BACK = "#BFBFBF"


def find_convert():
    for path in ("/usr/bin/convert", shutil.which("convert")):
        if path and os.path.exists(path):
            return path
    sys.exit("ImageMagick's convert is needed (apt-get install imagemagick)")


CONVERT = find_convert()


def write_png(path, rows, alpha=False):
    """rows: lists of (r, g, b) or (r, g, b, a) tuples."""
    height = len(rows)
    width = len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for px in row:
            raw.extend(px[:4] if alpha else px[:3])
    kind = 6 if alpha else 2

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, kind, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def from_art(art, palette):
    return [[palette[ch] for ch in line] for line in art]


# ---- the standard bar ---------------------------------------------------------------------------

PAGE = '<path d="M8 3 H20 L26 9 V29 H8 Z" fill="#FFFFFF" stroke="#202020" stroke-width="1.2"/>' \
       '<path d="M20 3 V9 H26" fill="#E0E0E0" stroke="#202020" stroke-width="1.2"/>'

LENS = '<circle cx="13" cy="13" r="8" fill="#E8F2FA" stroke="#202020" stroke-width="2"/>' \
       '<path d="M19 19 L28 28" stroke="#5A3A1A" stroke-width="4" stroke-linecap="round"/>'

BUTTONS = [
    # new drawing
    PAGE + '<path d="M13 14 L15 19 L20 19 L16 22 L18 27 L13 24 L8 27 L10 22 L6 19 L11 19 Z" '
           'fill="#F2C230" stroke="#8A6A00" stroke-width="0.8"/>',
    # open
    '<path d="M3 9 H12 L14 12 H27 V27 H3 Z" fill="#E8B84A" stroke="#6A4A10" stroke-width="1.2"/>'
    '<path d="M3 27 L8 15 H30 L25 27 Z" fill="#F6D57E" stroke="#6A4A10" stroke-width="1.2"/>',
    # save
    '<rect x="4" y="4" width="24" height="24" rx="2" fill="#3E6FA8" stroke="#1A2F4A" stroke-width="1.2"/>'
    '<rect x="9" y="4" width="14" height="9" fill="#F0F0F0" stroke="#1A2F4A" stroke-width="1"/>'
    '<rect x="18" y="6" width="3" height="5" fill="#3E6FA8"/>'
    '<rect x="8" y="17" width="16" height="11" fill="#FFFFFF" stroke="#1A2F4A" stroke-width="1"/>',
    # print
    '<rect x="9" y="3" width="14" height="9" fill="#FFFFFF" stroke="#202020" stroke-width="1.2"/>'
    '<rect x="3" y="11" width="26" height="12" rx="2" fill="#8C8C8C" stroke="#202020" stroke-width="1.2"/>'
    '<rect x="9" y="19" width="14" height="10" fill="#FFFFFF" stroke="#202020" stroke-width="1.2"/>'
    '<circle cx="25" cy="15" r="1.5" fill="#40C040"/>',
    # cut
    '<circle cx="9" cy="23" r="5" fill="none" stroke="#C03030" stroke-width="2.2"/>'
    '<circle cx="23" cy="23" r="5" fill="none" stroke="#C03030" stroke-width="2.2"/>'
    '<path d="M12 19 L22 3 M20 19 L10 3" stroke="#404040" stroke-width="2.2"/>',
    # copy
    '<rect x="4" y="3" width="15" height="19" fill="#FFFFFF" stroke="#202020" stroke-width="1.2"/>'
    '<rect x="12" y="10" width="15" height="19" fill="#FFFFFF" stroke="#202020" stroke-width="1.2"/>'
    '<path d="M15 15 H24 M15 19 H24 M15 23 H21" stroke="#3E7CB1" stroke-width="1.2"/>',
    # paste
    '<rect x="5" y="5" width="20" height="24" rx="2" fill="#B07A3A" stroke="#4A3010" stroke-width="1.2"/>'
    '<rect x="10" y="2" width="10" height="6" rx="1" fill="#C8C8C8" stroke="#303030" stroke-width="1"/>'
    '<rect x="13" y="12" width="15" height="18" fill="#FFFFFF" stroke="#202020" stroke-width="1.2"/>',
    # undo
    '<path d="M25 24 C25 12 16 9 9 12" fill="none" stroke="#2F6FB0" stroke-width="3"/>'
    '<path d="M3 12 L11 5 L12 18 Z" fill="#2F6FB0"/>',
    # redo
    '<path d="M7 24 C7 12 16 9 23 12" fill="none" stroke="#2F6FB0" stroke-width="3"/>'
    '<path d="M29 12 L21 5 L20 18 Z" fill="#2F6FB0"/>',
    # zoom in
    LENS + '<path d="M9 13 H17 M13 9 V17" stroke="#202020" stroke-width="2"/>',
    # zoom out
    LENS + '<path d="M9 13 H17" stroke="#202020" stroke-width="2"/>',
    # the whole page
    '<rect x="9" y="6" width="14" height="20" fill="#FFFFFF" stroke="#202020" stroke-width="1.2"/>'
    '<path d="M3 9 V3 H9 M23 3 H29 V9 M29 23 V29 H23 M9 29 H3 V23" fill="none" stroke="#C03030" '
    'stroke-width="2"/>',
    # group: two shapes held in one frame with its handles
    '<rect x="5" y="8" width="11" height="11" fill="#E8B84A" stroke="#6A4A10" stroke-width="1.2"/>'
    '<circle cx="20" cy="19" r="6" fill="#4F8FD0" stroke="#1A2F4A" stroke-width="1.2"/>'
    '<rect x="3" y="6" width="26" height="22" fill="none" stroke="#404040" stroke-width="1" '
    'stroke-dasharray="2 2"/>'
    '<path d="M1.5 4.5 h3 v3 h-3 Z M27.5 4.5 h3 v3 h-3 Z M1.5 26.5 h3 v3 h-3 Z M27.5 26.5 h3 v3 h-3 Z" '
    'fill="#202020"/>',
    # ungroup: the same shapes apart, each with its own handles
    '<rect x="3" y="4" width="11" height="11" fill="#E8B84A" stroke="#6A4A10" stroke-width="1.2"/>'
    '<circle cx="22" cy="22" r="6" fill="#4F8FD0" stroke="#1A2F4A" stroke-width="1.2"/>'
    '<path d="M1 2 h3 v3 h-3 Z M13 14 h3 v3 h-3 Z M14.5 14.5 h3 v3 h-3 Z M27 27 h3 v3 h-3 Z" fill="#202020"/>'
    '<path d="M18 6 L26 14 M26 6 L18 14" stroke="#C03030" stroke-width="2"/>',
    # weld: two overlapping shapes become one outline
    '<path d="M4 8 H18 V12 A9 9 0 1 1 12 22 H4 Z" fill="#4F8FD0" stroke="#1A2F4A" stroke-width="1.4" '
    'stroke-linejoin="round"/>'
    '<path d="M18 12 V22 H12" fill="none" stroke="#A8C8EA" stroke-width="1" stroke-dasharray="2 1.5"/>',
    # cut: the shape on top cut out of the one below
    '<path d="M4 6 H24 V26 H4 Z M12 14 V22 H28 V14 Z" fill="#4F8FD0" fill-rule="evenodd" stroke="#1A2F4A" '
    'stroke-width="1.2"/>'
    '<rect x="12" y="14" width="16" height="8" fill="none" stroke="#C03030" stroke-width="1.2" '
    'stroke-dasharray="2 1.5"/>',
    # contour: outlines round a shape at even distances
    '<rect x="11" y="11" width="10" height="10" fill="#E8B84A" stroke="#6A4A10" stroke-width="1.2"/>'
    '<rect x="7" y="7" width="18" height="18" rx="4" fill="none" stroke="#3E7CB1" stroke-width="1.4"/>'
    '<rect x="3" y="3" width="26" height="26" rx="8" fill="none" stroke="#3E7CB1" stroke-width="1.4"/>',
    # fit to a frame
    '<rect x="3" y="5" width="26" height="22" fill="none" stroke="#404040" stroke-width="1.2" '
    'stroke-dasharray="3 2"/>'
    '<path d="M5 25 Q9 8 16 16 T27 7" fill="none" stroke="#3E7CB1" stroke-width="3"/>',
    # 3-D and shadow
    '<path d="M11 11 H27 V27 H11 Z" fill="#707070"/>'
    '<path d="M5 5 H21 V21 H5 Z" fill="#E8B84A" stroke="#6A4A10" stroke-width="1.2"/>',
    # gradient fill (in bands: the rasteriser draws no gradients)
    '<rect x="3.00" y="5" width="4.01" height="22" fill="#1E4FA0"/>'
    '<rect x="6.71" y="5" width="4.01" height="22" fill="#3F6DB0"/>'
    '<rect x="10.43" y="5" width="4.01" height="22" fill="#6590C0"/>'
    '<rect x="14.14" y="5" width="4.01" height="22" fill="#8EB2CF"/>'
    '<rect x="17.86" y="5" width="4.01" height="22" fill="#BAD2DA"/>'
    '<rect x="21.57" y="5" width="4.01" height="22" fill="#E6ECCB"/>'
    '<rect x="25.29" y="5" width="4.01" height="22" fill="#F7F2C0"/>'
    '<rect x="3" y="5" width="26" height="22" fill="none" stroke="#202020" stroke-width="1.2"/>',
    # picture fill
    '<rect x="3" y="5" width="26" height="22" fill="#BFE3F5" stroke="#202020" stroke-width="1.2"/>'
    '<circle cx="22" cy="11" r="3" fill="#F2C230"/>'
    '<path d="M3 27 L12 14 L19 22 L23 18 L29 27 Z" fill="#4F9D69" stroke="#2F5D3F" stroke-width="1"/>',
]


def render_svg(svg_body, path, size=32, extra=()):
    """Renders onto a transparent background, then applies the extra options to the picture."""
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 32 32">%s</svg>'
           % (size, size, svg_body))
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
        name = f.name
    try:
        subprocess.run([CONVERT, "-background", "none", name, *extra, "-depth", "8", "png32:" + path], check=True)
    finally:
        os.unlink(name)


def make_standard_bar():
    tmp = tempfile.mkdtemp()
    try:
        for out, extra in (("497_standard_bar.png", ()),
                           ("460_standard_bar_disabled.png", ("-colorspace", "Gray", "-evaluate", "multiply", "0.45",
                                                              "-evaluate", "add", "40%"))):
            parts = []
            for i, body in enumerate(BUTTONS):
                p = os.path.join(tmp, "%02d.png" % i)
                render_svg(body, p, extra=extra)
                parts.append(p)
            # On the transparent colour, exactly, wherever nothing is drawn.
            path = os.path.join(RES, "bitmaps", out)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            subprocess.run([CONVERT, *parts, "+append", "-background", BAR_BACK, "-alpha", "remove", "-alpha", "off",
                            "-depth", "8", "png24:" + path], check=True)
    finally:
        shutil.rmtree(tmp)


# ---- the status bar's icons ---------------------------------------------------------------------

FACE = (0xC0, 0xC0, 0xC0)
ICON_PALETTE = {
    ".": FACE,
    "k": (0, 0, 0),
    "w": (255, 255, 255),
    "b": (0x2F, 0x6F, 0xB0),
    "r": (0xC0, 0x30, 0x30),
    "g": (0x80, 0x80, 0x80),
    "y": (0xF2, 0xC2, 0x30),
}

SIZE_PANE = [  # two arrows across a box: width and height
    "..............",
    ".kkkkkkkkkkkk.",
    ".kwwwwwwwwwwk.",
    ".kwbwwwwwwbwk.",
    ".kwbbwwwwbbwk.",
    ".kwbbbbbbbbwk.",
    ".kwbbwwwwbbwk.",
    ".kwbwwwwwwbwk.",
    ".kwwwwwwwwwwk.",
    ".kwwwwwwwwwwk.",
    ".kkkkkkkkkkkk.",
    "..............",
    "..............",
    "..............",
]

POSITION_PANE = [  # a cross-hair at a point
    "......r.......",
    "......r.......",
    "......r.......",
    "......r.......",
    "..............",
    "....kkkkk.....",
    "rrr.k...k.rrr.",
    "....k.k.k.....",
    "....k...k.....",
    "....kkkkk.....",
    "..............",
    "......r.......",
    "......r.......",
    "......r.......",
]

CLOCK_PANE = [  # a clock face
    "....kkkkkk.......",
    "..kkwwwwwwkk.....",
    ".kwwwwkwwwwwk....",
    ".kwwwwkwwwwwk....",
    "kwwwwwkwwwwwwk...",
    "kwwwwwkwwwwwwk...",
    "kwwwwwkkkkwwwk...",
    "kwwwwwwwwwwwwk...",
    "kwwwwwwwwwwwwk...",
    ".kwwwwwwwwwwk....",
    ".kwwwwwwwwwwk....",
    "..kkwwwwwwkk.....",
    "....kkkkkk.......",
    ".................",
]


def make_status_icons():
    write_png(os.path.join(RES, "bitmaps", "294_size_pane.png"), from_art(SIZE_PANE, ICON_PALETTE))
    write_png(os.path.join(RES, "bitmaps", "295_position_pane.png"), from_art(POSITION_PANE, ICON_PALETTE))
    write_png(os.path.join(RES, "bitmaps", "324_clock_pane.png"), from_art(CLOCK_PANE, ICON_PALETTE))


# ---- the tool palette ---------------------------------------------------------------------------
# Drawn on a 28 x 28 grid (the SVG's viewBox is 32 x 32, scaled down). The pressed face is the same
# picture in full colour moved one pixel down and to the right; the normal face is a little paler.

ARROW = '<path d="M9 4 L9 26 L14 21 L18 29 L21 28 L17 20 L24 20 Z" fill="#FFFFFF" stroke="#101010" ' \
        'stroke-width="1.6" stroke-linejoin="round"/>'
NODE = '<rect x="%d" y="%d" width="5" height="5" fill="#FFFFFF" stroke="#1A4F8A" stroke-width="1.4"/>'

TOOLS = [
    (499, "select", ARROW),
    (445, "node", '<path d="M6 24 C8 8 20 6 26 10" fill="none" stroke="#202020" stroke-width="1.8"/>' +
     NODE % (3, 21) + NODE % (23, 7) + '<path d="M14 13 L14 28 L18 24 L21 30 L23 29 L20 23 L25 23 Z" '
     'fill="#202020"/>'),
    (447, "text", '<path d="M7 27 L15 5 H17 L25 27 M10.5 19 H21.5" fill="none" stroke="#202020" '
     'stroke-width="3" stroke-linejoin="round"/>'),
    (448, "text_box", '<rect x="3" y="4" width="26" height="24" fill="#FFFFFF" stroke="#202020" '
     'stroke-width="1.4" stroke-dasharray="3 2"/><path d="M9 10 H23 M16 10 V24" stroke="#202020" '
     'stroke-width="3"/>'),
    (450, "polygon", '<path d="M4 26 L10 8 L18 18 L27 5" fill="none" stroke="#202020" stroke-width="2.2" '
     'stroke-linejoin="round"/>' + NODE % (2, 24) + NODE % (8, 6) + NODE % (16, 16) + NODE % (25, 3)),
    (449, "line", '<path d="M5 27 L27 5" stroke="#202020" stroke-width="2.4"/>' + NODE % (3, 25) +
     NODE % (25, 3)),
    (452, "bezier", '<path d="M4 26 C6 4 26 28 28 6" fill="none" stroke="#202020" stroke-width="2.2"/>'
     '<path d="M4 26 L6 6 M28 6 L25 26" stroke="#C03030" stroke-width="1"/>' + NODE % (2, 24) +
     NODE % (26, 4)),
    (451, "freehand", '<path d="M4 22 C7 10 11 10 12 18 S17 28 19 16 S25 4 28 10" fill="none" '
     'stroke="#202020" stroke-width="2.4" stroke-linecap="round"/>'),
    (454, "star", '<path d="M16 3 L19.5 12 L29 12 L21.5 18 L24.5 28 L16 22 L7.5 28 L10.5 18 L3 12 L12.5 12 Z" '
     'fill="#F2C230" stroke="#6A4A10" stroke-width="1.4" stroke-linejoin="round"/>'),
    (453, "rectangle", '<rect x="4" y="6" width="18" height="14" fill="#8FC0E8" stroke="#1A3F6A" '
     'stroke-width="1.6"/><ellipse cx="21" cy="21" rx="8" ry="7" fill="#F6D57E" stroke="#6A4A10" '
     'stroke-width="1.6"/>'),
    (446, "zoom", LENS),
    (455, "cutter", '<path d="M6 26 L20 6 L26 10 L12 30 Z" fill="#D8D8D8" stroke="#303030" stroke-width="1.4"/>'
     '<path d="M6 26 L12 30 L9 31 Z" fill="#303030"/><path d="M3 16 H29" stroke="#C03030" stroke-width="1.4" '
     'stroke-dasharray="3 2"/>'),
    (456, "label", '<path d="M4 9 H22 L29 16 L22 23 H4 Z" fill="#FFF4C0" stroke="#6A4A10" stroke-width="1.6" '
     'stroke-linejoin="round"/><circle cx="22" cy="16" r="2" fill="#FFFFFF" stroke="#6A4A10"/>'
     '<path d="M8 14 H17 M8 18 H15" stroke="#202020" stroke-width="1.4"/>'),
    (464, "hand", '<path d="M10 29 C6 25 4 20 5 17 C6 15 8 16 9 18 L10 20 V7 C10 5 13 5 13 7 V15 V5 C13 3 16 3 16 5 '
     'V15 V6 C16 4 19 4 19 6 V16 V9 C19 7 22 7 22 9 V21 C22 26 20 28 18 29 Z" fill="#FFE0C0" '
     'stroke="#5A3A1A" stroke-width="1.4" stroke-linejoin="round"/>'),
]


def make_tool_palette():
    tmp = tempfile.mkdtemp()
    try:
        for bitmap, name, body in TOOLS:
            normal = os.path.join(tmp, "n.png")
            pressed = os.path.join(tmp, "p.png")
            render_svg(body, normal, size=28, extra=("-modulate", "100,70"))
            render_svg('<g transform="translate(1.15 1.15)">%s</g>' % body, pressed, size=28)
            path = os.path.join(RES, "bitmaps", "%d_tool_%s.png" % (bitmap, name))
            subprocess.run([CONVERT, normal, pressed, "+append", "-background", BAR_BACK, "-alpha", "remove",
                            "-alpha", "off", "-depth", "8", "png24:" + path], check=True)
    finally:
        shutil.rmtree(tmp)


LINE_ICON = [  # a pen drawing a line
    ".....................",
    "...............kk....",
    "..............kyyk...",
    ".............kyyyk...",
    "............kyyyk....",
    "...........kyyyk.....",
    "..........kyyyk......",
    ".........kyyyk.......",
    "........kyyyk........",
    ".......kyyyk.........",
    "......kyyyk..........",
    ".....kwyyk...........",
    ".....kwwk............",
    ".....kkk.............",
    ".....k...............",
    ".....................",
    "..bbbbbbbbbbbbbbbbb..",
    "..bbbbbbbbbbbbbbbbb..",
    ".....................",
    ".....................",
    ".....................",
    ".....................",
]

FILL_ICON = [  # a paint pot pouring
    ".....................",
    ".......kkk...........",
    "......k...k..........",
    "......k...k..........",
    ".....kkkkkkkk........",
    "....kwwwwwwwwk.......",
    "...kwwwwwwwwwwk......",
    "..kwwwwwwwwwwwwk.....",
    "..kwwwwwwwwwwwwkbb...",
    "...kwwwwwwwwwwkbbbb..",
    "....kwwwwwwwwkbbbbb..",
    ".....kwwwwwwk.bbbbb..",
    "......kwwwwk...bbb...",
    ".......kwwk....bbb...",
    "........kk......b....",
    ".....................",
    "..rrrrrrrrrrrrrrrrr..",
    "..rrrrrrrrrrrrrrrrr..",
    "..rrrrrrrrrrrrrrrrr..",
    ".....................",
    ".....................",
    ".....................",
]

TEXT_BAR = [  # align left, centre, align right, the display method: 16 x 15 each
    ["................", "................", ".kkkkkkkkkkkkk..", "................", ".kkkkkkkk.......",
     "................", ".kkkkkkkkkkkkk..", "................", ".kkkkkkkk.......", "................",
     ".kkkkkkkkkkkkk..", "................", ".kkkkkkkk.......", "................", "................"],
    ["................", "................", ".kkkkkkkkkkkkk..", "................", "....kkkkkkkk....",
     "................", ".kkkkkkkkkkkkk..", "................", "....kkkkkkkk....", "................",
     ".kkkkkkkkkkkkk..", "................", "....kkkkkkkk....", "................", "................"],
    ["................", "................", "..kkkkkkkkkkkkk.", "................", ".......kkkkkkkk.",
     "................", "..kkkkkkkkkkkkk.", "................", ".......kkkkkkkk.", "................",
     "..kkkkkkkkkkkkk.", "................", ".......kkkkkkkk.", "................", "................"],
    ["................", ".kkkkkkkkkkkkk..", ".kwwwwwwwwwwwk..", ".kwwbbbbbbbwwk..", ".kwwwwwbwwwwwk..",
     ".kwwwwwbwwwwwk..", ".kwwwwwbwwwwwk..", ".kwwwwwbwwwwwk..", ".kwwwwwwwwwwwk..", ".kwwrrrrrrrwwk..",
     ".kwwwwwwwwwwwk..", ".kwwrrrrrwwwwk..", ".kwwwwwwwwwwwk..", ".kkkkkkkkkkkkk..", "................"],
]


def make_palette_icons_and_text_bar():
    write_png(os.path.join(RES, "bitmaps", "457_line_icon.png"), from_art(LINE_ICON, ICON_PALETTE))
    write_png(os.path.join(RES, "bitmaps", "458_fill_icon.png"), from_art(FILL_ICON, ICON_PALETTE))
    strip = ["".join(image[row] for image in TEXT_BAR) for row in range(15)]
    write_png(os.path.join(RES, "bitmaps", "307_text_bar.png"), from_art(strip, ICON_PALETTE))


# ---- the rulers' guide markers ------------------------------------------------------------------
# The mask is drawn with AND and the image with XOR: the mask is white outside the pentagon and
# black inside, the image black outside and the marker's colours inside.

MARKER_DOWN = [
    "lllllllll",
    "lgggggggd",
    "lgggggggd",
    "lgggggggd",
    "lgggggggd",
    ".lgggggd.",
    "..lgggd..",
    "...lgd...",
    "....d....",
]


def rotate_right(art):
    """The downward pentagon turned to point right (rows become columns)."""
    n = len(art)
    return ["".join(art[n - 1 - c][r] for c in range(n)) for r in range(n)]


MARKER_PALETTE = {".": (0, 0, 0), "l": (255, 255, 255), "g": (0xA0, 0xA0, 0xA0), "d": (0x40, 0x40, 0x40)}
MASK_PALETTE = {".": (255, 255, 255), "l": (0, 0, 0), "g": (0, 0, 0), "d": (0, 0, 0)}


def make_markers():
    right = rotate_right(MARKER_DOWN)
    write_png(os.path.join(RES, "bitmaps", "189_ruler_marker_h.png"), from_art(MARKER_DOWN, MARKER_PALETTE))
    write_png(os.path.join(RES, "bitmaps", "190_ruler_marker_h_mask.png"), from_art(MARKER_DOWN, MASK_PALETTE))
    write_png(os.path.join(RES, "bitmaps", "203_ruler_marker_v.png"), from_art(right, MARKER_PALETTE))
    write_png(os.path.join(RES, "bitmaps", "191_ruler_marker_v_mask.png"), from_art(right, MASK_PALETTE))


# ---- the hand cursor ----------------------------------------------------------------------------

HAND = [
    "......kk........",
    ".....kwwk.......",
    ".....kwwk.......",
    ".....kwwk.......",
    ".....kwwkkk.....",
    ".....kwwkwwkkk..",
    ".....kwwkwwkwwk.",
    "..kk.kwwkwwkwwkk",
    ".kwwkkwwwwwkwwkw",
    ".kwwwkwwwwwwwwkw",
    "..kwwkwwwwwwwwwk",
    "...kwwwwwwwwwwwk",
    "...kwwwwwwwwwwk.",
    "....kwwwwwwwwwk.",
    ".....kwwwwwwwk..",
    ".....kkkkkkkkk..",
]


def make_hand():
    clear = (0, 0, 0, 0)
    palette = {".": clear, "k": (0, 0, 0, 255), "w": (255, 255, 255, 255)}
    rows = [[palette[c] for c in line] + [clear] * 16 for line in HAND] + [[clear] * 32 for _ in range(16)]
    write_png(os.path.join(RES, "cursors", "310_hand.png"), rows, alpha=True)


# ---- the style tool's cursor ---------------------------------------------------------------------

# An arrow pointing with its tip at the top left (the hot spot), and a paint brush below it to the
# right whose bristles carry a spot of colour: the click takes the style there.
STYLE_CURSOR = [
    "k...............................",
    "kk..............................",
    "kwk.............................",
    "kwwk............................",
    "kwwwk...........................",
    "kwwwwk..........................",
    "kwwwwwk.........................",
    "kwwwwwwk........................",
    "kwwwwwwwk.......................",
    "kwwwwwwwwk......................",
    "kwwwwwwwwwk.....................",
    "kwwwwwkkkkkk....................",
    "kwwkwwk.........................",
    "kwk.kwwk........................",
    "kk..kwwk........................",
    "k....kwwk.................kk....",
    ".....kwwk................kbbk...",
    "......kk................kbbbbk..",
    ".......................kbbbbk...",
    "......................kbbbbk....",
    ".....................kbbbbk.....",
    "....................kbbbbk......",
    "...................kyyyyk.......",
    "..................kyyyyk........",
    ".................kggggk.........",
    "................kgggggk.........",
    "...............krrrrgk..........",
    "..............krrrrrk...........",
    ".............krrrrrk............",
    ".............krrrrk.............",
    "..............kkkk..............",
    "................................",
]


def make_style_cursor():
    palette = {".": (0, 0, 0, 0), "k": (0, 0, 0, 255), "w": (255, 255, 255, 255), "b": (150, 95, 40, 255),
               "y": (200, 200, 200, 255), "g": (90, 90, 90, 255), "r": (220, 40, 40, 255)}
    rows = [[palette[c] for c in line] for line in STYLE_CURSOR]
    write_png(os.path.join(RES, "cursors", "314_style.png"), rows, alpha=True)


# ---- the label tool's cursor ---------------------------------------------------------------------

# A thin cross whose centre (the hot spot, 7, 7) is where the drag begins, and below it to the
# right a label field as the design shows one: a text line between four corner ticks.
LABEL_CURSOR = [
    "......kwk.......................",
    "......kwk.......................",
    "......kwk.......................",
    "......kwk.......................",
    "......kwk.......................",
    "......kwk.......................",
    "kkkkkkkwkkkkkkk.................",
    "wwwwwww.wwwwwww.................",
    "kkkkkkkwkkkkkkk.................",
    "......kwk.......................",
    "......kwk.......................",
    "......kwk.......................",
    "......kwk.......................",
    "......kwk.......................",
    "......kwk.......................",
    "................................",
    "..........wwwwww..........wwwwww",
    "..........wkkkkw..........wkkkkw",
    "..........wkwwww..........wwwwkw",
    "..........wkw................wkw",
    "..........wkw................wkw",
    "..........www................www",
    "..............wwwwwwwwwwwwww....",
    "..............wbbwbbbwbbwbbw....",
    "..............wbbwbbbwbbwbbw....",
    "..............wwwwwwwwwwwwww....",
    "..........www................www",
    "..........wkw................wkw",
    "..........wkw................wkw",
    "..........wkwwww..........wwwwkw",
    "..........wkkkkw..........wkkkkw",
    "..........wwwwww..........wwwwww",
]


def make_label_cursor():
    palette = {".": (0, 0, 0, 0), "k": (0, 0, 0, 255), "w": (255, 255, 255, 255), "b": (40, 70, 200, 255)}
    rows = [[palette[c] for c in line] for line in LABEL_CURSOR]
    write_png(os.path.join(RES, "cursors", "1821_label.png"), rows, alpha=True)


# ---- the paint tool's cursors ---------------------------------------------------------------------

# Each cursor is a list of filled shapes, painted in order onto a clear 32 x 32 picture: a pixel
# whose centre lies inside a shape takes its colour, and the pixels of a shape that border a pixel
# outside it become its black edge. The tool's working point (the cursor's hot spot, res/cursors.cpp)
# is where the tip, nozzle or drip ends.

def _inside(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        (xi, yi), (xj, yj) = poly[i], poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def _circle(cx, cy, r, n=24):
    import math
    return [(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n)) for k in range(n)]


def _bar(x0, y0, x1, y1, half):
    """A bar of the given half width from (x0, y0) to (x1, y1)."""
    import math
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * half, dx / length * half
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def paint_cursor(shapes, dots=()):
    clear, black = (0, 0, 0, 0), (0, 0, 0, 255)
    rows = [[clear] * 32 for _ in range(32)]
    for poly, colour in shapes:
        mask = [[_inside(poly, x + 0.5, y + 0.5) for x in range(32)] for y in range(32)]
        for y in range(32):
            for x in range(32):
                if not mask[y][x]:
                    continue
                edge = any(not (0 <= x + dx < 32 and 0 <= y + dy < 32 and mask[y + dy][x + dx])
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                rows[y][x] = black if edge else colour + (255,)
    for x, y in dots:
        rows[y][x] = black
    return rows


PAINT_CURSORS = {
    # the dropper: a glass tube from the tip at the bottom left up to a rubber bulb
    "348_paint_dropper": ([
        (_bar(1, 30, 19, 12, 2.6), (230, 240, 250)),
        (_bar(15, 16, 21, 10, 4.8), (120, 120, 120)),
        (_circle(25, 6, 5.5), (200, 40, 40)),
        ([(0.5, 31.5), (0.5, 28.5), (3.5, 31.5)], (40, 90, 200)),
    ], ()),
    # the spray can: its nozzle at the top left, a cloud of dots around the working point
    "351_paint_spray": ([
        ([(12, 12), (19, 7), (30, 22), (23, 27)], (70, 130, 200)),
        ([(10, 14), (15, 10), (19, 15), (14, 19)], (190, 190, 190)),
        ([(9, 9), (13, 6), (15, 9), (11, 12)], (60, 60, 60)),
    ], ((1, 4), (4, 1), (3, 3), (6, 4), (2, 7), (5, 6), (1, 1), (7, 1), (4, 4), (0, 5))),
    # the brush: bristles with paint at the bottom left, a wooden handle to the top right
    "352_paint_brush": ([
        (_bar(16, 15, 30, 1, 2.8), (170, 110, 50)),
        (_bar(10, 21, 17, 14, 4.2), (200, 200, 200)),
        ([(1, 31), (2, 23), (6, 19), (13, 26), (9, 30)], (40, 90, 200)),
    ], ()),
    # the eraser: a slanted block whose lower left edge rubs out
    "353_paint_eraser": ([
        ([(2, 22), (16, 8), (28, 16), (14, 30)], (245, 245, 245)),
        ([(2, 22), (9, 15), (21, 23), (14, 30)], (230, 120, 150)),
    ], ()),
    # the pen: a nib at the bottom left and the barrel up to the top right
    "354_paint_pen": ([
        (_bar(8, 24, 29, 3, 3.4), (60, 60, 150)),
        ([(0.5, 31.5), (3, 22), (10, 29)], (235, 200, 90)),
        ([(0.5, 31.5), (1.5, 27.5), (4.5, 30.5)], (40, 40, 40)),
    ], ()),
    # the paint bucket: tipped to the right, its paint running down to the working point
    "355_paint_fill": ([
        (_bar(6, 9, 12, 3, 1.2), (90, 90, 90)),
        ([(2, 13), (13, 2), (24, 13), (13, 24)], (215, 215, 225)),
        ([(11, 4), (13, 2), (24, 13), (26, 13), (26, 28), (31, 28), (31, 13), (25, 7), (18, 6)], (40, 90, 200)),
    ], ()),
}


def make_paint_cursors():
    for name, (shapes, dots) in PAINT_CURSORS.items():
        write_png(os.path.join(RES, "cursors", name + ".png"), paint_cursor(shapes, dots), alpha=True)


# ---- the browsers' thumbnail frame -------------------------------------------------------------

def make_thumbnail_frame():
    """A white card with a grey edge and a soft shadow below and to the right."""
    width, height = 150, 100
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            if x >= width - 2 or y >= height - 2:
                px = (0xD8, 0xD8, 0xD8) if x > 1 and y > 1 else (0xFF, 0xFF, 0xFF)
            elif x == 0 or y == 0 or x == width - 3 or y == height - 3:
                px = (0x90, 0x90, 0x90)
            elif x < 3 or y < 3 or x > width - 6 or y > height - 6:
                px = (0xEE, 0xEE, 0xEE)
            else:
                px = (0xFF, 0xFF, 0xFF)
            row.append(px)
        rows.append(row)
    write_png(os.path.join(RES, "bitmaps", "471_thumbnail_frame.png"), rows)


# ---- the icons ----------------------------------------------------------------------------------

PROGRAM_ICON = (
    '<rect x="2" y="2" width="28" height="28" rx="5" fill="#3E7CB1"/>'
    '<path d="M7 24 C9 10 17 6 25 8" fill="none" stroke="#FFFFFF" stroke-width="2.6" stroke-linecap="round"/>'
    '<circle cx="7" cy="24" r="2.4" fill="#F2C230" stroke="#FFFFFF" stroke-width="1"/>'
    '<circle cx="25" cy="8" r="2.4" fill="#F2C230" stroke="#FFFFFF" stroke-width="1"/>'
    '<path d="M16 14 L25 23 L21 24 L23 28 L21 29 L19 25 L16 27 Z" fill="#FFFFFF" stroke="#1A2F4A" '
    'stroke-width="0.8"/>')

DRAWING_ICON = PAGE + '<path d="M11 24 C12 16 16 13 22 14" fill="none" stroke="#3E7CB1" stroke-width="2"/>'


def make_icons():
    out = os.path.join(RES, "icons")
    os.makedirs(out, exist_ok=True)
    for name, body in (("110_program.png", PROGRAM_ICON), ("129_drawing.png", DRAWING_ICON)):
        render_svg(body, os.path.join(out, name), size=48)


# The frame shapes as the geometry builds them (model/geometry/frame_shapes.cpp), over the
# rectangle (L, T, R, B) of a button's picture; the 1 mm of the wedges is one pixel here.
def frame_shape_path(shape, L, T, R, B):
    W, H = R - L, B - T
    cx, my = (L + R) / 2, (T + B) / 2
    hx, hy, qx, q, tx, ty = W / 2, H / 2, W / 4, H / 4, W / 3, H / 3
    g = 1.0

    def poly(*pts):
        return "M%g %g " % pts[0] + " ".join("L%g %g" % p for p in pts[1:]) + " Z"

    if shape == 1: return poly((L, my), (R, T), (R, B), (L, B))
    if shape == 2: return poly((L, T), (R, my), (R, B), (L, B))
    if shape == 3: return poly((L, T), (R, T), (R, B), (cx, B))
    if shape == 4: return poly((L, T), (R, T), (cx, B), (L, B))
    if shape == 5: return poly((L, T + q), (R, T), (R, B), (L, B - q))
    if shape == 6: return poly((L, T), (R, T + q), (R, B - q), (L, B))
    if shape == 7: return poly((L, my - g), (R, T), (R, B), (L, my + g))
    if shape == 8: return poly((L, T), (R, my - g), (R, my + g), (L, B))
    if shape == 9:
        return "M%g %g C%g %g %g %g %g %g L%g %g L%g %g Z" % (L, my - g, L + hx, my - g, R, T + q, R, T, R, B, L, B)
    if shape == 10:
        return "M%g %g C%g %g %g %g %g %g L%g %g L%g %g Z" % (L, T, L, T + q, L + hx, my - g, R, my - g, R, B, L, B)
    if shape == 11:
        return "M%g %g L%g %g L%g %g C%g %g %g %g %g %g Z" % (L, T, R, T, R, B, R, B - q, L + hx, my - g, L, my - g)
    if shape == 12:
        return "M%g %g L%g %g L%g %g C%g %g %g %g %g %g Z" % (L, T, R, T, R, my - g, R - hx, my - g, L, B - q, L, B)
    if shape == 13:
        return "M%g %g C%g %g %g %g %g %g L%g %g L%g %g Z" % (L, T + hy, L, T - hy, R, T - hy, R, T + hy, R, B, L, B)
    if shape == 14:  # half an ellipse standing on the bottom edge
        return "M%g %g A%g %g 0 0 1 %g %g Z" % (L, B, hx, H, R, B)
    if shape == 15:
        return "M%g %g L%g %g L%g %g C%g %g %g %g %g %g Z" % (L, T, R, T, R, T + hy, R, B + hy, L, B + hy, L, B - hy)
    if shape == 16:  # half an ellipse hanging from the top edge
        return "M%g %g L%g %g A%g %g 0 0 1 %g %g Z" % (L, T, R, T, hx, H, L, T)
    if shape == 17:
        return "M%g %g A%g %g 0 1 1 %g %g A%g %g 0 1 1 %g %g Z" % (L, my, hx, hy, R, my, hx, hy, L, my)
    if shape == 18:
        return "M%g %g C%g %g %g %g %g %g L%g %g L%g %g Z" % (L, T, L + tx, T + ty, R - tx, T + ty, R, T, R, B, L, B)
    if shape == 19:
        return "M%g %g L%g %g L%g %g C%g %g %g %g %g %g Z" % (L, T, R, T, R, B, R - tx, B - ty, L + tx, B - ty, L, B)
    if shape == 20:
        return "M%g %g C%g %g %g %g %g %g L%g %g C%g %g %g %g %g %g Z" % (
            L, T, L, T + hy, R, T + hy, R, T, R, B, R, B - hy, L, B - hy, L, B)
    if 21 <= shape <= 24:
        a = {21: -qx, 22: qx, 23: -hx, 24: hx}[shape]
        b = {21: -qx, 22: qx, 23: hx, 24: -hx}[shape]
        return "M%g %g C%g %g %g %g %g %g L%g %g C%g %g %g %g %g %g Z" % (
            L, T, L + qx, T + a, R - qx, T + b, R, T, R, B, R - qx, B + b, L + qx, B + a, L, B)
    return poly((L, T), (R, T), (R, B), (L, B))


FRAME_BUTTON_SHAPES = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 24, 23, 21, 22]


def make_frame_buttons():
    """The fit-to-frame dialog's buttons: the frame shape in red over a pale fill on the button
    face, raised (U) or pressed in and moved one pixel down and right (D)."""
    out = os.path.join(RES, "bitmaps")
    for index, shape in enumerate(FRAME_BUTTON_SHAPES):
        for face in ("U", "D"):
            d = 1 if face == "D" else 0
            # The bands and bulges reach past their rectangle, so it keeps a margin all round.
            top, bottom = (10, 23) if shape in (13, 15, 21, 22, 23, 24) else (7, 25)
            path = frame_shape_path(shape, 6 + d, top + d, 26 + d, bottom + d)
            light, dark = ("#FFFFFF", "#808080") if face == "U" else ("#808080", "#FFFFFF")
            body = ('<rect x="0" y="0" width="32" height="32" fill="#C0C0C0"/>'
                    '<path d="M0.5 31.5 V0.5 H31.5" fill="none" stroke="%s"/>'
                    '<path d="M0.5 31.5 H31.5 V0.5" fill="none" stroke="%s"/>'
                    '<path d="%s" fill="#FFFFC0" stroke="#FF0000" stroke-width="1.4" stroke-linejoin="round"/>'
                    % (light, dark, path))
            render_svg(body, os.path.join(out, "FRAME%02d%s.png" % (index + 1, face)), extra=("+dither", "-colors", "16"))


def gradient_sample(kind, x, y, size):
    """The share of black at (x, y) of a size x size sample of the gradation kind, 0 to 1."""
    import math
    c = (size - 1) / 2.0
    u, v = (x - c) / c, (y - c) / c  # -1 .. 1 from the centre
    if kind == 1: return (v + 1) / 2                      # top to bottom
    if kind == 2: return (u + 1) / 2                      # left to right
    if kind == 3: return (u + v + 2) / 4                  # top left to bottom right
    if kind == 4: return (v - u + 2) / 4                  # top right to bottom left
    if kind == 5: return min(1.0, math.hypot(u, v))       # circle
    if kind == 6: return min(1.0, math.hypot(u, v * 1.6))  # ellipse, wider than high
    if kind == 7: return max(abs(u), abs(v))              # rectangle
    return (math.atan2(v, u) + math.pi) / (2 * math.pi)   # cone around the centre


def make_gradation_buttons():
    """The gradation dialog's eight kind buttons: the kind's white-to-black sample in five bands
    inside a one-pixel edge, raised (U) or pressed in (D: the edge's light and dark swapped and
    the sample moved one pixel down and right on a darker face)."""
    out = os.path.join(RES, "bitmaps")
    size = 24
    for kind in range(1, 9):
        for face in ("U", "D"):
            d = 1 if face == "D" else 0
            light, dark = ((255, 255, 255), (128, 128, 128)) if face == "U" else ((128, 128, 128), (255, 255, 255))
            rows = []
            for y in range(size):
                row = []
                for x in range(size):
                    if x == 0 or y == 0:
                        row.append(light)
                    elif x == size - 1 or y == size - 1:
                        row.append(dark)
                    elif 3 + d <= x <= size - 4 + d and 3 + d <= y <= size - 4 + d:
                        inner = size - 6
                        t = gradient_sample(kind, x - 3 - d, y - 3 - d, inner)
                        g = 255 - int(min(4, int(t * 5)) * 255 / 4)
                        row.append((g, g, g))
                    else:
                        row.append((192, 192, 192) if face == "U" else (150, 150, 150))
                rows.append(row)
            write_png(os.path.join(out, "GRAD%d%s.png" % (kind, face)), rows)


# ---- the database settings dialog's table kinds --------------------------------------------------

TABLE = ('<rect x="3.5" y="5.5" width="25" height="21" fill="#FFFFFF" stroke="#1F3F6F" stroke-width="1.4"/>'
         '<rect x="3.5" y="5.5" width="25" height="5" fill="#5A86C0" stroke="#1F3F6F" stroke-width="1.4"/>'
         '<path d="M3.5 16 H28.5 M3.5 21.3 H28.5 M12 10.5 V26.5 M20 10.5 V26.5" stroke="#1F3F6F" '
         'stroke-width="1"/>')
QUERY = ('<circle cx="20" cy="19" r="6" fill="#FFF4C0" fill-opacity="0.85" stroke="#8A2A10" stroke-width="2"/>'
         '<path d="M24.5 23.5 L30 29" stroke="#8A2A10" stroke-width="3" stroke-linecap="round"/>')


def make_table_kind_pictures():
    """The two pictures beside the table kinds of the database settings dialog: a table, and the
    table searched with a magnifying glass (the queries that select from it)."""
    for out, body in (("408_general_table.png", TABLE), ("409_query_table.png", TABLE + QUERY)):
        render_on_face(body, out)


def render_on_face(body, out, size=20):
    """A dialog picture drawn as SVG onto the dialog's face 0xC0C0C0, without alpha."""
    path = os.path.join(RES, "bitmaps", out)
    with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as f:
        tmp = f.name
    try:
        render_svg(body, tmp, size=size)
        subprocess.run([CONVERT, tmp, "-background", "#C0C0C0", "-alpha", "remove", "-alpha", "off",
                        "-depth", "8", "-strip", "png24:" + path], check=True)
    finally:
        os.unlink(tmp)


# ---- the print template dialog's pictures ---------------------------------------------------------

ORDER_CELLS = ''.join('<rect x="%.1f" y="%.1f" width="10" height="7" fill="#FFFF00" stroke="#000000" '
                      'stroke-width="1"/>' % (4.5 + 12 * c, 4.5 + 8.5 * r) for c in range(2) for r in range(3))
ORDER_DOWN = ('<path d="M9.5 7 V26 M21.5 7 V26" stroke="#B02020" stroke-width="2"/>'
              '<path d="M6 23 L9.5 28 L13 23 Z M18 23 L21.5 28 L25 23 Z" fill="#B02020"/>')
ORDER_ACROSS = ('<path d="M6 8 H26 M6 16.5 H26 M6 25 H26" stroke="#B02020" stroke-width="2"/>'
                '<path d="M24 5 L29 8 L24 11 Z M24 13.5 L29 16.5 L24 19.5 Z M24 22 L29 25 L24 28 Z" '
                'fill="#B02020"/>')


def make_template_pictures():
    """The pictures of the print template dialog: the two numbering orders drawn as a sheet of
    cells with the direction the numbers run, and the legend's printed and not printed cells."""
    for out, body in (("429_order_down.png", ORDER_CELLS + ORDER_DOWN),
                      ("430_order_across.png", ORDER_CELLS + ORDER_ACROSS)):
        render_on_face(body, out)
    for out, fill in (("431_cell_printed.png", (255, 255, 0)), ("432_cell_blank.png", (255, 255, 255))):
        size = 12
        rows = [[(0, 0, 0) if x in (0, size - 1) or y in (0, size - 1) else fill for x in range(size)]
                for y in range(size)]
        write_png(os.path.join(RES, "bitmaps", out), rows)


def make_credits_mark():
    """The mark that scrolls through the About box's credits: three discs in the colours of the
    start page and the name, on white, 140 x 40 (python3 scripts/make-bitmaps.py --credits-mark
    makes this one alone)."""
    font = "/usr/share/fonts/opentype/ipaexfont-mincho/ipaexm.ttf"
    subprocess.run([CONVERT, "-size", "140x40", "xc:#FFFFFF",
                    "-fill", "#3E7CB1", "-draw", "circle 16,20 16,8",
                    "-fill", "#C6405A", "-draw", "circle 30,26 30,18",
                    "-fill", "#4F9D69", "-draw", "circle 27,11 27,5",
                    "-font", font, "-pointsize", "22", "-fill", "#2F3A45", "-annotate", "+46+28", "Vellora",
                    "-depth", "8", "-type", "TrueColor", "-strip", "-define", "png:exclude-chunks=date,time",
                    "png24:" + os.path.join(RES, "bitmaps", "credits_mark.png")], check=True)


def main():
    if sys.argv[1:] == ["--credits-mark"]:
        make_credits_mark()
        return
    if sys.argv[1:] == ["--table-kinds"]:
        make_table_kind_pictures()
        return
    if sys.argv[1:] == ["--template-pictures"]:
        make_template_pictures()
        return
    if sys.argv[1:] == ["--paint-cursors"]:
        make_paint_cursors()
        return
    if sys.argv[1:] == ["--label-cursor"]:
        make_label_cursor()
        return
    make_standard_bar()
    make_status_icons()
    make_tool_palette()
    make_palette_icons_and_text_bar()
    make_markers()
    make_hand()
    make_style_cursor()
    make_label_cursor()
    make_paint_cursors()
    make_thumbnail_frame()
    make_icons()
    make_frame_buttons()
    make_gradation_buttons()
    make_table_kind_pictures()
    make_template_pictures()
    make_credits_mark()


if __name__ == "__main__":
    main()
