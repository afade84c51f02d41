"""The filter images of the combine dialog (data/Combine/): twelve textures of 512 x 512 pixels,
each computed here pixel by pixel from a seeded pseudo-random source, written as a binary PPM and
turned into PNG or JPEG by ImageMagick's convert. Run through scripts/make-content.py.
"""

import math
import os
import random
import subprocess
import tempfile

SIZE = 512


def lattice(seed, cells):
    """A (cells + 1) x (cells + 1) grid of random values in 0..1 that wraps, for value noise."""
    rng = random.Random(seed)
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    return [[grid[y % cells][x % cells] for x in range(cells + 1)] for y in range(cells + 1)]


def value_noise(seed, octaves, base_cells=4):
    """Fractal value noise over the picture, rows of floats in 0..1 (smooth-stepped bilinear)."""
    total = [[0.0] * SIZE for _ in range(SIZE)]
    weight_sum = 0.0
    for octave in range(octaves):
        cells = base_cells << octave
        grid = lattice(seed * 31 + octave, cells)
        weight = 0.5 ** octave
        weight_sum += weight
        scale = cells / SIZE
        xs = []
        for x in range(SIZE):
            fx = x * scale
            ix = int(fx)
            t = fx - ix
            xs.append((ix, t * t * (3 - 2 * t)))
        for y in range(SIZE):
            fy = y * scale
            iy = int(fy)
            u = fy - iy
            u = u * u * (3 - 2 * u)
            top, bottom = grid[iy], grid[iy + 1]
            row = total[y]
            for x, (ix, t) in enumerate(xs):
                a = top[ix] + (top[ix + 1] - top[ix]) * t
                b = bottom[ix] + (bottom[ix + 1] - bottom[ix]) * t
                row[x] += (a + (b - a) * u) * weight
    return [[v / weight_sum for v in row] for row in total]


def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(v)


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def paper_grain(x, y, ctx):
    n = ctx["fine"][y][x]
    fibre = ctx["rng"][(x * 7 + y * 13) % len(ctx["rng"])]
    v = 226 + (n - 0.5) * 40 + (fibre - 0.5) * 14
    return (v + 6, v + 2, v - 8)


def canvas(x, y, ctx):
    warp = math.sin(x * math.pi / 3.0)
    weft = math.sin(y * math.pi / 3.0)
    over = (x // 6 + y // 6) % 2
    thread = warp if over else weft
    n = ctx["fine"][y][x]
    v = 196 + thread * 22 + (n - 0.5) * 30
    return (v, v - 10, v - 34)


def wood(x, y, ctx):
    n = ctx["coarse"][y][x]
    d = math.hypot(x - SIZE * 0.3, (y - SIZE * 1.4) * 0.25)
    ring = math.sin(d * 0.18 + n * 9.0)
    t = (ring + 1) / 2
    t = t ** 3
    light, dark = (196, 142, 88), (122, 72, 36)
    grain = (ctx["fine"][y][x] - 0.5) * 18
    return tuple(c + grain for c in mix(light, dark, t))


def bricks(x, y, ctx):
    bw, bh, mortar = 64, 32, 4
    row = y // bh
    ox = (x + (bw // 2 if row % 2 else 0)) % bw
    oy = y % bh
    n = ctx["fine"][y][x]
    if ox < mortar or oy < mortar:
        v = 190 + (n - 0.5) * 30
        return (v, v, v - 6)
    brick = ctx["rng"][(row * 17 + (x + (bw // 2 if row % 2 else 0)) // bw) % len(ctx["rng"])]
    base = mix((168, 64, 42), (136, 48, 34), brick)
    shade = (n - 0.5) * 40
    return tuple(c + shade for c in base)


def ripples(x, y, ctx):
    v = 0.0
    for cx, cy, k in ((150, 180, 0.11), (390, 330, 0.09), (260, 470, 0.13)):
        d = math.hypot(x - cx, y - cy)
        v += math.cos(d * k) / (1 + d * 0.008)
    t = (v + 2.4) / 4.8
    return mix((24, 70, 120), (180, 220, 240), max(0.0, min(1.0, t)))


def clouds(x, y, ctx):
    n = ctx["coarse"][y][x]
    t = max(0.0, min(1.0, (n - 0.35) * 2.2))
    return mix((70, 130, 210), (250, 250, 252), t)


def vignette(x, y, ctx):
    d = math.hypot(x - SIZE / 2, y - SIZE / 2) / (SIZE / 2 * math.sqrt(2))
    v = 255 * (1 - d ** 2.2 * 0.95)
    return (v, v, v)


def halftone_dots(x, y, ctx):
    cell = 16
    # The grid turned by 45 degrees, the dots growing from the top-left to the bottom-right.
    u = (x + y) / math.sqrt(2)
    w = (x - y) / math.sqrt(2)
    cu = (math.floor(u / cell) + 0.5) * cell
    cw = (math.floor(w / cell) + 0.5) * cell
    d = math.hypot(u - cu, w - cw)
    radius = cell * 0.7 * ((x + y) / (2 * SIZE)) + 1
    t = max(0.0, min(1.0, d - radius + 0.5))  # a pixel-wide soft edge
    return mix((20, 20, 20), (250, 250, 250), t)


def stripes(x, y, ctx):
    t = (math.sin((x * 0.8 + y * 0.35) * 2 * math.pi / 48) + 1) / 2
    return mix((40, 90, 160), (230, 200, 80), t)


def noise(x, y, ctx):
    r = ctx["rng"]
    i = (y * SIZE + x) * 3
    return (r[i % len(r)] * 255, r[(i + 1) % len(r)] * 255, r[(i + 2) % len(r)] * 255)


def light_leak(x, y, ctx):
    warm = math.exp(-(((x - 40) / 220.0) ** 2 + ((y - 90) / 260.0) ** 2))
    pink = math.exp(-(((x - 470) / 180.0) ** 2 + ((y - 420) / 200.0) ** 2))
    base = (20, 12, 18)
    c = tuple(b + w * 235 * k for b, w, k in zip(base, (warm,) * 3, (1.0, 0.62, 0.22)))
    return tuple(a + pink * 220 * k for a, k in zip(c, (0.95, 0.35, 0.55)))


def frosted_glass(x, y, ctx):
    n = ctx["fine"][y][x]
    speck = ctx["rng"][(x * 131 + y * 257) % len(ctx["rng"])]
    v = 200 + (n - 0.5) * 60 + (speck - 0.5) * 50
    return (v - 8, v, v + 10)


IMAGES = [
    ("paper_grain.png", paper_grain),
    ("canvas.jpg", canvas),
    ("wood.jpg", wood),
    ("bricks.png", bricks),
    ("ripples.png", ripples),
    ("clouds.jpg", clouds),
    ("vignette.png", vignette),
    ("halftone_dots.png", halftone_dots),
    ("stripes.jpg", stripes),
    ("noise.png", noise),
    ("light_leak.jpg", light_leak),
    ("frosted_glass.jpg", frosted_glass),
]


def write_ppm(path, pixel, ctx):
    out = bytearray()
    for y in range(SIZE):
        for x in range(SIZE):
            out.extend(clamp(c) for c in pixel(x, y, ctx))
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (SIZE, SIZE))
        f.write(out)


def make_all(convert, folder):
    """Writes the twelve pictures into the folder (made when missing)."""
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(20271)
    ctx = {
        "fine": value_noise(7, 5, base_cells=16),
        "coarse": value_noise(11, 6, base_cells=4),
        "rng": [rng.random() for _ in range(SIZE * SIZE * 3 + 7)],
    }
    with tempfile.TemporaryDirectory() as tmp:
        for name, pixel in IMAGES:
            ppm = os.path.join(tmp, "picture.ppm")
            write_ppm(ppm, pixel, ctx)
            args = [convert, ppm, "-strip"]
            if name.endswith(".jpg"):
                args += ["-quality", "90", "-sampling-factor", "4:2:0"]
            else:
                args += ["-depth", "8", "-type", "TrueColor", "-define", "png:exclude-chunks=date,time"]
            # Grey and few-coloured pictures too are stored as true colour, as the dialog combines them.
            target = os.path.join(folder, name)
            subprocess.run(args + [target if name.endswith(".jpg") else "PNG24:" + target], check=True)
    return [name for name, _ in IMAGES]


if __name__ == "__main__":
    import shutil
    import sys

    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    tool = shutil.which("convert-im6.q16") or shutil.which("convert")
    if not tool:
        sys.exit("ImageMagick's convert is needed")
    print(make_all(tool, os.path.join(here, "data", "Combine")))
