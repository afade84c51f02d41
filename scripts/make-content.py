#!/usr/bin/env python3
"""Makes the shipped content that is drawn or synthesised rather than written by hand:

  data/Image/vellora_dark.png   the start page as it is shown
  data/Image/vellora_org.png    the same picture with every button lit
  data/About.png                the About box's picture (python3 scripts/make-content.py --about
                                makes it alone; it needs only ImageMagick and the IPA fonts)
  data/Image/vellora_N_D.png    the browser of start-page button N (1 to 9) as it is shown
  data/Image/vellora_N_U.png    the same with its Back and Next buttons lit
  data/start.wav                the chime played at start-up
  data/click.wav                the click of the start-page buttons
  data/VelDraw.pdf              the manual that Help opens, from scripts/manual/VelDraw.html
  data/Picture/<category>/      the picture fill dialog's pictures, four categories of eight PNG
                                and JPEG files computed by scripts/make_pictures.py

  data/Sample, data/Template   the sample designs, calendar designs with their layout files, clip
                               art and print templates, written by the generator program
                               tools/make_samples through the model's own classes and writer
  data/user/.keep              keeps the empty user-document folder in git
  data/Combine                 the combine dialog's twelve filter images (scripts/make_combine_images.py)

Run it by hand from the project folder (python3 scripts/make-content.py) and commit what it writes;
the build does not run it. The pictures need ImageMagick's convert (Debian: imagemagick) and the IPA
fonts that scripts/install-deps.sh installs; the sounds need nothing but Python; the manual needs
WeasyPrint (Debian: weasyprint), which lays the HTML out with the same IPA fonts; the documents
need the project's dev build (the script builds the generator target, which the build leaves out).

The ten buttons lie exactly in the rectangles the start page tests the mouse against (left, top,
right, bottom, right and bottom exclusive). Both pictures share every pixel outside the buttons, so
that a lit button can be copied over the shown picture without a seam. The browsers' pictures
follow the same rule with their two buttons, Back and Next.
"""

import math
import os
import shutil
import struct
import subprocess
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import make_pictures  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")

WIDTH, HEIGHT = 520, 420

# The start page's buttons: rectangle, label, colour of the kind.
BUTTONS = [
    ((217, 73, 340, 109), "白紙から描く", "#3E7CB1"),       # a new drawing
    ((217, 138, 340, 173), "自分の作品", "#4A8C7B"),        # the user's own documents
    ((217, 204, 340, 240), "手紙・はがき", "#C8553D"),      # letters
    ((217, 269, 340, 309), "カード", "#D08C2E"),            # cards
    ((217, 333, 340, 370), "ラベル", "#7B6D8D"),            # labels
    ((358, 73, 476, 109), "ポスター", "#C6405A"),           # posters
    ((358, 138, 476, 173), "カレンダー", "#4F9D69"),        # the calendar maker
    ((358, 204, 476, 240), "名刺", "#586F7C"),              # name cards
    ((358, 269, 476, 309), "バナー・横幕", "#B5832F"),      # banners
    ((358, 333, 476, 370), "その他のデザイン", "#8C6E54"),  # other designs
]

GOTHIC = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"
GOTHIC_BOLD_LIKE = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf"
MINCHO = "/usr/share/fonts/opentype/ipaexfont-mincho/ipaexm.ttf"


def find_convert():
    """ImageMagick's convert (some machines put a stand-in of the same name first on the PATH)."""
    for name in ("convert-im6.q16", "convert-im6", "convert", "magick"):
        path = shutil.which(name)
        if not path:
            continue
        try:
            out = subprocess.run([path, "-version"], capture_output=True, text=True).stdout
        except OSError:
            continue
        if "ImageMagick" in out:
            return path
    sys.exit("ImageMagick's convert is needed: apt-get install imagemagick")


def background_args():
    """The part both pictures share: paper-white with a soft fall of light, the name, the question."""
    args = ["-size", f"{WIDTH}x{HEIGHT}", "gradient:#FBF9F4-#E9EFF4"]
    # Three quiet discs behind the name, in the colours of the kinds.
    args += ["-fill", "rgba(62,124,177,0.13)", "-draw", "circle 92,250 92,160"]
    args += ["-fill", "rgba(198,64,90,0.10)", "-draw", "circle 150,320 150,262"]
    args += ["-fill", "rgba(79,157,105,0.12)", "-draw", "circle 48,352 48,318"]
    # A thin rule between the name and the buttons.
    args += ["-fill", "#D7DEE5", "-draw", "rectangle 196,60 197,382"]
    args += ["-font", MINCHO, "-pointsize", "38", "-fill", "#2F3A45", "-annotate", "+22+118", "Vellora"]
    args += ["-font", GOTHIC, "-pointsize", "13", "-fill", "#5A6670", "-annotate", "+26+146", "デザインをはじめよう"]
    args += ["-font", GOTHIC, "-pointsize", "13", "-fill", "#47525C", "-annotate", "+219+50",
             "作りたいものを選んでください"]
    args += ["-font", GOTHIC, "-pointsize", "10", "-fill", "#8A949C", "-annotate", "+22+402",
             "Esc キーで作図画面へ"]
    return args


def button_args(rect, label, colour, lit):
    """The button drawn as an image of exactly its rectangle's size and laid onto the picture there,
    so that nothing of it (antialiased edges included) reaches beyond the rectangle."""
    left, top, right, bottom = rect
    w, h = right - left, bottom - top
    x1, y1 = w - 1, h - 1
    args = ["(", "-size", f"{w}x{h}", "xc:none", "-stroke", "none"]
    if lit:
        # Lit: the kind's colour with a thin darker rim and a lighter upper half, white lettering.
        args += ["-fill", "#00000038", "-draw", f"roundrectangle 0,0 {x1},{y1} 6,6"]
        args += ["-fill", colour, "-draw", f"roundrectangle 1,1 {x1 - 1},{y1 - 1} 5,5"]
        args += ["-fill", "rgba(255,255,255,0.14)", "-draw", f"roundrectangle 2,2 {x1 - 2},{h // 2} 4,4"]
        text_colour = "#FFFFFF"
    else:
        # Shown: a white card with a grey rim, a strip of the kind's colour and dark lettering.
        args += ["-fill", "#C9D1D8", "-draw", f"roundrectangle 0,0 {x1},{y1} 6,6"]
        args += ["-fill", "#FFFFFF", "-draw", f"roundrectangle 1,1 {x1 - 1},{y1 - 1} 5,5"]
        args += ["-fill", colour, "-draw", f"roundrectangle 3,4 7,{y1 - 4} 2,2"]
        text_colour = "#33404A"
    # The label centred beside the strip; long labels a point smaller.
    size = "13" if len(label) <= 6 else "12"
    args += ["(", "-size", f"{w - 12}x{h}", "xc:none", "-font", GOTHIC_BOLD_LIKE, "-pointsize", size,
             "-fill", text_colour, "-gravity", "center", "-annotate", "+0+0", label, ")",
             "-gravity", "NorthWest", "-geometry", "+9+0", "-composite", ")",
             "-gravity", "NorthWest", "-geometry", f"+{left}+{top}", "-composite"]
    return args


def make_picture(convert, path, lit):
    args = [convert] + background_args()
    for rect, label, colour in BUTTONS:
        args += button_args(rect, label, colour, lit)
    args += ["-depth", "8", "-type", "TrueColor", "-strip", "-define", "png:exclude-chunks=date,time", path]
    subprocess.run(args, check=True)


def check_pictures(convert, shown, lit):
    """Both pictures are WIDTH x HEIGHT, equal outside the buttons and different inside each."""
    def run(*args):
        return subprocess.run([convert, *args], check=True, capture_output=True, text=True).stdout.strip()

    for path in (shown, lit):
        size = run(path, "-format", "%wx%h", "info:")
        if size != f"{WIDTH}x{HEIGHT}":
            sys.exit(f"{path} is {size}")
    covered = []
    for (left, top, right, bottom), _, _ in BUTTONS:
        covered += ["-draw", f"rectangle {left},{top} {right - 1},{bottom - 1}"]
    outside = run(shown, lit, "-compose", "difference", "-composite", "-colorspace", "gray",
                  "-fill", "black", *covered, "-format", "%[fx:maxima]", "info:")
    if float(outside) != 0.0:
        sys.exit("the pictures differ outside the buttons")
    for (left, top, right, bottom), label, _ in BUTTONS:
        crop = f"{right - left}x{bottom - top}+{left}+{top}"
        inside = run("(", shown, "-crop", crop, ")", "(", lit, "-crop", crop, ")", "-compose", "difference",
                     "-composite", "-colorspace", "gray", "-format", "%[fx:maxima]", "info:")
        if float(inside) == 0.0:
            sys.exit(f"the button {label} does not light")


# The browsers' Back and Next buttons (left, top, right, bottom, right and bottom exclusive), and
# where their controls lie on the picture (the controls are placed 13 pixels lower than the picture).
BROWSER_BUTTONS = [((325, 364, 393, 388), "前へ"), ((416, 364, 476, 388), "次へ")]
LEFT_PANEL = (15, 98, 126, 337)
THUMBNAIL_PANEL = (142, 98, 485, 337)

# What each browser asks for, by start-page button (0, the blank drawing, has no browser).
BROWSER_HINTS = {1: "開く作品を選んでください", 6: "デザインと年月を選んでください"}
SAMPLE_HINT = "フォルダとデザインを選んでください"


def browser_args(number):
    """The part both pictures of a browser share: the start page's paper, a band in the kind's
    colour with its name, and soft panels under the lists."""
    _, label, colour = BUTTONS[number]
    args = ["-size", f"{WIDTH}x{HEIGHT}", "gradient:#FBF9F4-#E9EFF4"]
    args += ["-fill", colour, "-draw", "rectangle 0,0 519,58"]
    args += ["-fill", "rgba(255,255,255,0.16)", "-draw", "circle 470,10 470,70"]
    args += ["-font", MINCHO, "-pointsize", "22", "-fill", "#FFFFFF", "-annotate", "+18+38", "Vellora"]
    args += ["-font", GOTHIC_BOLD_LIKE, "-pointsize", "18", "-fill", "#FFFFFF", "-annotate", "+120+37", label]
    args += ["-font", GOTHIC, "-pointsize", "12", "-fill", "#47525C", "-annotate", "+16+84",
             BROWSER_HINTS.get(number, SAMPLE_HINT)]
    # The sample browsers have a folder list on the left; the other two have words there.
    panels = (THUMBNAIL_PANEL,) if number in (1, 6) else (LEFT_PANEL, THUMBNAIL_PANEL)
    for l, t, r, b in panels:
        args += ["-fill", "#FFFFFF", "-stroke", "#C9D1D8", "-draw", f"roundrectangle {l - 4},{t - 4} {r + 3},{b + 3} 5,5",
                 "-stroke", "none"]
    if number == 6:
        # The year and month edits fill the left column's top; their units stand beside them.
        args += ["-font", GOTHIC, "-pointsize", "12", "-fill", "#33404A", "-annotate", "+128+116", "年",
                 "-annotate", "+128+151", "月"]
        args += ["-font", GOTHIC, "-pointsize", "11", "-fill", "#5A6670", "-annotate", "+16+190",
                 "年と月を入れて\n右のデザインを選び\n「次へ」を押すと\nカレンダーが\nできあがります"]
    if number == 1:
        args += ["-font", GOTHIC, "-pointsize", "11", "-fill", "#5A6670", "-annotate", "+16+120",
                 "保存した作品が\n右に並びます\n\n選んで「次へ」を\n押すと開きます"]
    args += ["-font", GOTHIC, "-pointsize", "10", "-fill", "#8A949C", "-annotate", "+16+380",
             "「前へ」で最初の画面にもどります"]
    return args


def make_browser_picture(convert, path, number, lit):
    args = [convert] + browser_args(number)
    for rect, label in BROWSER_BUTTONS:
        args += button_args(rect, label, BUTTONS[number][2], lit)
    args += ["-depth", "8", "-type", "TrueColor", "-strip", "-define", "png:exclude-chunks=date,time", path]
    subprocess.run(args, check=True)


def check_picture_pair(convert, shown, lit, buttons):
    """Both pictures are WIDTH x HEIGHT, equal outside the buttons and different inside each."""
    def run(*args):
        return subprocess.run([convert, *args], check=True, capture_output=True, text=True).stdout.strip()

    for path in (shown, lit):
        size = run(path, "-format", "%wx%h", "info:")
        if size != f"{WIDTH}x{HEIGHT}":
            sys.exit(f"{path} is {size}")
    covered = []
    for (left, top, right, bottom), _ in buttons:
        covered += ["-draw", f"rectangle {left},{top} {right - 1},{bottom - 1}"]
    outside = run(shown, lit, "-compose", "difference", "-composite", "-colorspace", "gray",
                  "-fill", "black", *covered, "-format", "%[fx:maxima]", "info:")
    if float(outside) != 0.0:
        sys.exit(f"{shown} and {lit} differ outside the buttons")
    for (left, top, right, bottom), label in buttons:
        crop = f"{right - left}x{bottom - top}+{left}+{top}"
        inside = run("(", shown, "-crop", crop, ")", "(", lit, "-crop", crop, ")", "-compose", "difference",
                     "-composite", "-colorspace", "gray", "-format", "%[fx:maxima]", "info:")
        if float(inside) == 0.0:
            sys.exit(f"the button {label} of {shown} does not light")


def make_documents():
    """Builds the generator in the dev preset and lets it write the documents into data/, with
    settings and program folders of its own so that nothing of this machine's goes into them."""
    import tempfile
    subprocess.run(["cmake", "--preset", "dev"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "dev", "--target", "make_samples"], cwd=ROOT, check=True)
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"), VELLORA_HOME=os.path.join(home, "vellora"),
                   LSAN_OPTIONS="suppressions=" + os.path.join(ROOT, "tests", "lsan.supp"))
        subprocess.run([os.path.join(ROOT, "build", "dev", "make_samples"), DATA], check=True, env=env)
    user = os.path.join(DATA, "user")
    os.makedirs(user, exist_ok=True)
    open(os.path.join(user, ".keep"), "w").close()


def write_wav(path, samples, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def chime(rate=44100):
    """Three rising bell tones (C6, E6, G6), each with a soft attack and a long decay."""
    notes = [(0.00, 1046.50), (0.11, 1318.51), (0.22, 1567.98)]
    length = 1.4
    out = []
    for i in range(int(length * rate)):
        t = i / rate
        s = 0.0
        for start, f in notes:
            u = t - start
            if u < 0:
                continue
            envelope = min(1.0, u / 0.004) * math.exp(-u * 3.2)
            # A bell: the fundamental with a quieter, faster-fading inharmonic partial.
            s += envelope * (math.sin(2 * math.pi * f * u) + 0.28 * math.exp(-u * 6) * math.sin(2 * math.pi * f * 2.76 * u))
        fade = min(1.0, (length - t) / 0.05)
        out.append(0.26 * s * fade)
    return out


def click(rate=44100):
    """A short, dry tick: a damped high tone over a damped low one, 30 ms."""
    out = []
    for i in range(int(0.03 * rate)):
        t = i / rate
        s = 0.7 * math.exp(-t * 420) * math.sin(2 * math.pi * 3200 * t)
        s += 0.4 * math.exp(-t * 160) * math.sin(2 * math.pi * 900 * t)
        out.append(0.6 * s * min(1.0, t / 0.0005))
    return out


def make_manual():
    weasyprint = shutil.which("weasyprint")
    if not weasyprint:
        sys.exit("the manual needs WeasyPrint: apt-get install weasyprint")
    source = os.path.join(ROOT, "scripts", "manual", "VelDraw.html")
    # A fixed creation time: otherwise WeasyPrint stamps the file with the time of the run.
    env = dict(os.environ, SOURCE_DATE_EPOCH="1767225600")
    subprocess.run([weasyprint, "--quiet", source, os.path.join(DATA, "VelDraw.pdf")], check=True, env=env)


# Where the About box draws over its picture: the credits strip and the band of the links, the
# notice and the version, both kept plain.
ABOUT_CREDITS = (194, 289, 495, 359)
ABOUT_BAND_TOP = 361


def bezier_points(p0, p1, p2, p3, steps=48):
    """A cubic curve as the points of an open polyline (ImageMagick strokes an open path closed)."""
    points = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        x = u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0]
        y = u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]
        points.append(f"{x:.2f},{y:.2f}")
    return " ".join(points)


def make_about(convert, path):
    """The About box's picture: the name and a few shapes of a drawing above, a white panel where
    the credits scroll and a plain band below for the version, the links and the notice."""
    left, top, right, bottom = ABOUT_CREDITS
    args = [convert, "-size", f"{WIDTH}x{HEIGHT}", "gradient:#FBF9F4-#E4ECF3"]
    # A drawing in progress: a page with shapes, a curve and its handles.
    args += ["-fill", "#FFFFFF", "-stroke", "#C9D1D8", "-draw", "rectangle 300,40 488,250", "-stroke", "none"]
    args += ["-fill", "rgba(62,124,177,0.85)", "-draw", "circle 352,110 352,74"]
    args += ["-fill", "rgba(198,64,90,0.80)", "-draw", "rectangle 380,120 456,196"]
    args += ["-fill", "rgba(79,157,105,0.85)", "-draw", "polygon 318,232 360,160 402,232"]
    args += ["-fill", "none", "-stroke", "#D08C2E", "-strokewidth", "3",
             "-draw", "polyline " + bezier_points((316, 70), (380, 20), (420, 100), (476, 60)), "-strokewidth", "1", "-stroke", "#586F7C",
             "-fill", "#FFFFFF", "-draw", "rectangle 313,67 319,73", "-draw", "rectangle 473,57 479,63",
             "-stroke", "none"]
    # The name and what it is.
    args += ["-font", MINCHO, "-pointsize", "44", "-fill", "#2F3A45", "-annotate", "+26+112", "Vellora"]
    args += ["-font", MINCHO, "-pointsize", "26", "-fill", "#47525C", "-annotate", "+30+150", "Draw"]
    args += ["-font", GOTHIC, "-pointsize", "13", "-fill", "#5A6670", "-annotate", "+30+186",
             "ベクター図形とプリントデザインのエディター"]
    args += ["-fill", "rgba(62,124,177,0.13)", "-draw", "circle 92,300 92,230"]
    args += ["-fill", "rgba(198,64,90,0.10)", "-draw", "circle 140,330 140,290"]
    # The credits panel, a little larger than the strip, and the plain band.
    args += ["-fill", "#D7DEE5", "-draw", f"roundrectangle {left - 8},{top - 10} {right + 7},{bottom + 1} 6,6"]
    args += ["-fill", "#FFFFFF", "-draw", f"roundrectangle {left - 7},{top - 9} {right + 6},{bottom} 5,5"]
    args += ["-fill", "#F4F6F8", "-draw", f"rectangle 0,{ABOUT_BAND_TOP} {WIDTH - 1},{HEIGHT - 1}"]
    args += ["-fill", "#D7DEE5", "-draw", f"rectangle 0,{ABOUT_BAND_TOP} {WIDTH - 1},{ABOUT_BAND_TOP}"]
    args += ["-depth", "8", "-type", "TrueColor", "-strip", "-define", "png:exclude-chunks=date,time", path]
    subprocess.run(args, check=True)


def main():
    convert = find_convert()
    if sys.argv[1:] == ["--about"]:
        make_about(convert, os.path.join(DATA, "About.png"))
        print("wrote data/About.png")
        return
    for font in (GOTHIC, GOTHIC_BOLD_LIKE, MINCHO):
        if not os.path.exists(font):
            sys.exit(f"missing font {font}: bash scripts/install-deps.sh")
    os.makedirs(os.path.join(DATA, "Image"), exist_ok=True)
    shown = os.path.join(DATA, "Image", "vellora_dark.png")
    lit = os.path.join(DATA, "Image", "vellora_org.png")
    make_picture(convert, shown, lit=False)
    make_picture(convert, lit, lit=True)
    check_pictures(convert, shown, lit)
    make_about(convert, os.path.join(DATA, "About.png"))
    for number in range(1, 10):
        base = os.path.join(DATA, "Image", f"vellora_{number}_D.png")
        lit_browser = os.path.join(DATA, "Image", f"vellora_{number}_U.png")
        make_browser_picture(convert, base, number, lit=False)
        make_browser_picture(convert, lit_browser, number, lit=True)
        check_picture_pair(convert, base, lit_browser, BROWSER_BUTTONS)
    write_wav(os.path.join(DATA, "start.wav"), chime(), 44100)
    write_wav(os.path.join(DATA, "click.wav"), click(), 44100)
    make_manual()
    make_pictures(convert)
    make_documents()
    __import__("make_combine_images").make_all(convert, os.path.join(DATA, "Combine"))
    print("wrote data/Image/vellora_dark.png, data/Image/vellora_org.png, data/Image/vellora_N_D.png and "
          "_U.png, data/About.png, data/start.wav, data/click.wav, data/VelDraw.pdf, data/Picture, data/Sample, "
          "data/Template, data/user")


if __name__ == "__main__":
    main()
