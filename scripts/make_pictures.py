#!/usr/bin/env python3
"""Draws the pictures of the picture fill dialog, data/Picture/<category>/<name>, four categories
of eight pictures, each computed pixel by pixel here (no photographs, nothing downloaded):

  data/Picture/模様/   geometric patterns that tile seamlessly, PNG, 128 x 128
  data/Picture/和柄/   traditional Japanese patterns, PNG, 160 x 160; 桜.png is a blossom on a
                       transparent ground (a PNG with an alpha channel)
  data/Picture/風景/   simple landscapes, JPEG, 240 x 160
  data/Picture/素材/   textures from a fixed noise, JPEG, 200 x 200

make-content.py calls make_pictures(); python3 scripts/make_pictures.py makes them alone. The
PNG files are written directly; the JPEG files go through ImageMagick's convert (quality 88,
stripped), so the same script gives the same files on any machine with the same convert.
"""

import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PICTURE = os.path.join(ROOT, "data", "Picture")


def write_png(path, width, height, pixel, alpha=False):
    """pixel(x, y) gives (r, g, b) or, with alpha, (r, g, b, a)."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            px = pixel(x, y)
            raw.extend(bytes(max(0, min(255, int(round(c)))) for c in px[: 4 if alpha else 3]))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def write_jpeg(convert, path, width, height, pixel):
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "p.png")
        write_png(png, width, height, pixel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run([convert, png, "-quality", "88", "-sampling-factor", "2x2", "-strip", path], check=True)


def hexrgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# ---- a fixed value noise --------------------------------------------------------------------------

def _hash(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def noise(x, y, seed=1, period=None):
    """Smooth noise in 0..1 on a unit grid; with a period it repeats so that textures tile."""
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy

    def at(i, j):
        if period:
            i, j = i % period, j % period
        return _hash(i, j, seed)

    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx
    bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx
    return top + (bottom - top) * sy


def fractal(x, y, seed=1, octaves=4, period=None):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        f = 2 ** o
        total += amp * noise(x * f, y * f, seed + o, period * f if period else None)
        norm += amp
        amp *= 0.5
    return total / norm


# ---- 模様: patterns that tile, 128 x 128 ------------------------------------------------------------

def patterns():
    n = 128
    cream, red, navy, teal, gold = hexrgb("#F4E9D8"), hexrgb("#C8553D"), hexrgb("#2F3A65"), hexrgb("#3E8E8A"), hexrgb("#D9A441")

    def stripes(x, y):
        return red if ((x + y) // 16) % 2 == 0 else cream

    def dots(x, y):
        cx, cy = (x % 32) - 16, (y % 32) - 16
        return navy if cx * cx + cy * cy < 64 else cream

    def checker(x, y):
        return teal if ((x // 32) + (y // 32)) % 2 == 0 else cream

    def grid(x, y):
        return navy if x % 32 < 3 or y % 32 < 3 else hexrgb("#E8EEF4")

    def waves(x, y):
        v = math.sin((y + 8 * math.sin(x * 2 * math.pi / 64)) * 2 * math.pi / 32)
        return mix(teal, cream, (v + 1) / 2)

    def diamonds(x, y):
        u, v = abs((x % 32) - 16), abs((y % 32) - 16)
        return gold if u + v < 12 else navy

    def rings(x, y):
        cx, cy = (x % 64) - 32, (y % 64) - 32
        return red if int(math.hypot(cx, cy) / 6) % 2 == 0 else cream

    def zigzag(x, y):
        tri = abs((x % 32) - 16)
        return navy if ((y + tri) // 16) % 2 == 0 else gold

    return [("縞.png", stripes), ("水玉.png", dots), ("格子.png", checker), ("方眼.png", grid),
            ("波.png", waves), ("菱.png", diamonds), ("輪.png", rings), ("山形.png", zigzag)], n, n


# ---- 和柄: Japanese patterns, 160 x 160 --------------------------------------------------------------

def wagara():
    n = 160
    indigo, white, vermilion, green, plum = hexrgb("#233B6E"), hexrgb("#F7F3EA"), hexrgb("#C0392B"), hexrgb("#4B7F52"), hexrgb("#8E3B5F")

    def seigaiha(x, y):
        # Rows of fans half a radius apart, each row shifted by a radius and drawn over the one
        # above it, so a pixel shows the lowest fan that covers it.
        r = 20
        best = None
        for row in range(-2, 18):
            cy = row * r / 2 + r
            shift = (row % 2) * r
            for col in range(-1, 6):
                d = math.hypot(x - (col * 2 * r + shift), y - cy)
                if d < r and y <= cy:
                    best = d
        if best is None:
            return white
        return indigo if int(best / 4) % 2 == 0 else white

    def asanoha(x, y):
        u, v = x % 40, y % 40
        lines = [abs(u - 20), abs(v - 20), abs(u - v), abs(u + v - 40)]
        return white if min(lines) < 1.6 else indigo

    def shippo(x, y):
        r = 20
        inside = 0
        for cx, cy in ((0, 0), (40, 0), (0, 40), (40, 40), (20, 20)):
            if math.hypot((x % 40) - cx, (y % 40) - cy) < r + 8:
                inside += 1
        return mix(green, white, 0.15 * inside) if inside % 2 else white

    def kikkou(x, y):
        # A hexagon grid of cells 32 wide.
        w, h = 32.0, 32.0 * math.sqrt(3) / 2
        row = math.floor(y / h)
        off = (w / 2) if row % 2 else 0
        cx = (math.floor((x - off) / w) + 0.5) * w + off
        cy = (row + 0.5) * h
        d = max(abs(x - cx) * math.sqrt(3) / 2 + abs(y - cy) / 2, abs(y - cy))
        return indigo if d < h * 0.42 else white

    def uroko(x, y):
        u, v = x % 40, y % 40
        return vermilion if v > 2 * abs(u - 20) else white

    def yagasuri(x, y):
        u, v = x % 40, (y + (20 if (x // 40) % 2 else 0)) % 40
        return plum if v < 20 - abs(u - 20) / 2 or (v > 20 and v < 40 - abs(u - 20) / 2) else white

    def kanoko(x, y):
        u, v = (x % 20) - 10, (y % 20) - 10
        ring = math.hypot(u, v)
        return white if 3 < ring < 6 else vermilion

    def sakura(x, y):
        # Five petals round the centre, each notched at its tip; clear ground around them.
        cx, cy = n / 2, n / 2
        dx, dy = x - cx + 0.5, y - cy + 0.5
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx) + math.pi / 2
        petal = (a * 5 / (2 * math.pi)) % 1.0  # 0..1 across one petal
        edge = 70 * (0.55 + 0.45 * math.sin(petal * math.pi))
        notch = 10 * max(0.0, 1 - abs(petal - 0.5) * 8)
        limit = edge - notch
        if r > limit + 1:
            return (255, 255, 255, 0)
        alpha = 255 * max(0.0, min(1.0, limit + 1 - r))
        pink, deep = hexrgb("#F6C6D0"), hexrgb("#D9577A")
        colour = mix(deep, pink, r / 25) if r < 25 else pink
        if r < 6:
            colour = hexrgb("#F2C14E")
        return colour + (alpha,)

    return [("青海波.png", seigaiha), ("麻の葉.png", asanoha), ("七宝.png", shippo), ("亀甲.png", kikkou),
            ("鱗.png", uroko), ("矢絣.png", yagasuri), ("鹿の子.png", kanoko), ("桜.png", sakura)], n, n


# ---- 風景: landscapes, 240 x 160 ---------------------------------------------------------------------

def landscapes():
    w, h = 240, 160

    def sky(y, top, bottom, horizon):
        return mix(hexrgb(top), hexrgb(bottom), y / horizon)

    def sunset(x, y):
        if math.hypot(x - 160, y - 96) < 22 and y < 104:
            return hexrgb("#FFD36B")
        if y < 104:
            return sky(y, "#3B2C6B", "#F08A4B", 104)
        return mix(hexrgb("#3A2540"), hexrgb("#1A1020"), (y - 104) / 56)

    def sea(x, y):
        if y < 70:
            return sky(y, "#5FA8E0", "#CDE8F7", 70)
        glint = 0.15 * math.sin(x * 0.35 + y * 0.9) * math.sin(y * 0.5)
        return mix(hexrgb("#2B7BB9"), hexrgb("#0E3B5C"), (y - 70) / 90 + glint)

    def mountains(x, y):
        ridge1 = 70 + 30 * abs(((x / 80) % 2) - 1)
        ridge2 = 100 + 20 * abs((((x + 40) / 60) % 2) - 1)
        if y > ridge2:
            return hexrgb("#3F6B4A")
        if y > ridge1:
            return hexrgb("#F5F7FA") if y < ridge1 + 8 else hexrgb("#6B7C8F")
        return sky(y, "#8EC5F0", "#E6F3FB", ridge1)

    def night(x, y):
        star = _hash(x, y, 7) > 0.994
        if star:
            return (255, 255, 230)
        if math.hypot(x - 190, y - 36) < 14 and math.hypot(x - 184, y - 32) >= 12:
            return hexrgb("#FFF2B0")
        return mix(hexrgb("#0B1030"), hexrgb("#28306A"), y / h)

    def field(x, y):
        hill = 96 + 18 * math.sin(x / 38.0) + 8 * math.sin(x / 13.0)
        if y > hill:
            return mix(hexrgb("#7DBE4F"), hexrgb("#3F7A2C"), (y - hill) / (h - hill + 1))
        return sky(y, "#7EC8F2", "#E9F6FD", hill)

    def snow(x, y):
        if _hash(x // 2, y // 2, 11) > 0.985:
            return (255, 255, 255)
        ground = 110 + 6 * math.sin(x / 30.0)
        if y > ground:
            return mix(hexrgb("#FFFFFF"), hexrgb("#D5E0EA"), (y - ground) / 50)
        return sky(y, "#9AA7B4", "#D9DEE3", ground)

    def forest(x, y):
        for base, step, height, colour in ((120, 26, 60, "#2E5E3A"), (140, 34, 70, "#1F4229")):
            cx = (x % step) - step / 2
            top = base - height + abs(cx) * 2 * height / step
            if y > top and y < base + 40:
                return hexrgb(colour)
        if y > 130:
            return hexrgb("#5A4630")
        return sky(y, "#A9D4E8", "#EEF7EA", 130)

    def desert(x, y):
        dune = 90 + 14 * math.sin(x / 27.0) + 6 * math.sin(x / 9.0 + 1)
        if y > dune:
            shade = 0.25 * math.sin((x + y) / 11.0)
            return mix(hexrgb("#E8B96A"), hexrgb("#B97F3A"), (y - dune) / 70 + shade)
        return sky(y, "#F2C879", "#FBEBC8", dune)

    return [("夕焼け.jpg", sunset), ("海.jpg", sea), ("山.jpg", mountains), ("星空.jpg", night),
            ("草原.jpg", field), ("雪.jpg", snow), ("森.jpg", forest), ("砂丘.jpg", desert)], w, h


# ---- 素材: textures, 200 x 200 ---------------------------------------------------------------------

def textures():
    n = 200
    s = 1 / 25.0  # noise cells of 25 pixels, 8 across: the textures tile

    def wood(x, y):
        t = fractal(x * s, y * s, 3, 3, 8)
        ring = (math.hypot(x - 100, (y - 100) * 0.25) / 9 + t * 4) % 1.0
        return mix(hexrgb("#C9935A"), hexrgb("#7A4A24"), ring ** 2)

    def marble(x, y):
        t = fractal(x * s, y * s, 5, 4, 8)
        v = (math.sin((x * 2 * math.pi / n) * 2 + t * 9) + 1) / 2
        return mix(hexrgb("#F4F2EE"), hexrgb("#7B8288"), v ** 4)

    def paper(x, y):
        t = fractal(x * s * 2, y * s * 2, 9, 3, 16)
        fibre = 0.08 * math.sin(x * 0.7 + 3 * fractal(x * s, y * s, 2, 2, 8))
        return mix(hexrgb("#FBF6EA"), hexrgb("#E6DCC4"), t * 0.8 + fibre)

    def cloth(x, y):
        warp = (x // 4) % 2 == (y // 4) % 2
        t = fractal(x * s, y * s, 13, 2, 8) * 0.3
        return mix(hexrgb("#3D5A80") if warp else hexrgb("#2C4260"), (255, 255, 255), t * 0.4)

    def stone(x, y):
        t = fractal(x * s, y * s, 17, 5, 8)
        return mix(hexrgb("#5E5B57"), hexrgb("#B8B2A7"), t)

    def sand(x, y):
        grain = _hash(x, y, 21) * 0.3
        t = fractal(x * s, y * s, 23, 3, 8)
        return mix(hexrgb("#E3C48E"), hexrgb("#B58B4C"), t * 0.7 + grain)

    def water(x, y):
        a = math.sin(2 * math.pi * (x / 50.0 + fractal(x * s, y * s, 29, 2, 8)))
        b = math.sin(2 * math.pi * (y / 40.0))
        return mix(hexrgb("#2F80C0"), hexrgb("#A8D8F0"), (a * b + 1) / 2)

    def brick(x, y):
        row = y // 25
        u = (x + (25 if row % 2 else 0)) % 50
        if y % 25 < 3 or u < 3:
            return hexrgb("#D8D2C4")
        t = fractal(x * s, y * s, 31, 3, 8)
        return mix(hexrgb("#A4472E"), hexrgb("#6E2A1A"), t)

    return [("木目.jpg", wood), ("大理石.jpg", marble), ("和紙.jpg", paper), ("布.jpg", cloth),
            ("石.jpg", stone), ("砂.jpg", sand), ("水面.jpg", water), ("煉瓦.jpg", brick)], n, n


def find_convert():
    for name in ("convert-im6.q16", "convert-im6", "convert", "magick"):
        path = shutil.which(name)
        if path and "ImageMagick" in subprocess.run([path, "-version"], capture_output=True, text=True).stdout:
            return path
    sys.exit("ImageMagick's convert is needed: apt-get install imagemagick")


def make_pictures(convert):
    if os.path.isdir(PICTURE):
        shutil.rmtree(PICTURE)
    for category, (items, w, h) in (("模様", patterns()), ("和柄", wagara()), ("風景", landscapes()),
                                    ("素材", textures())):
        folder = os.path.join(PICTURE, category)
        for name, pixel in items:
            path = os.path.join(folder, name)
            if name.endswith(".jpg"):
                write_jpeg(convert, path, w, h, pixel)
            else:
                write_png(path, w, h, pixel, alpha=(name == "桜.png"))


if __name__ == "__main__":
    make_pictures(find_convert())
    print("wrote data/Picture")
