// Text output and measurement through CDC: TextOut, DrawText and the font calls of the context,
// read back from memory contexts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "tests/platform/gdi_test_util.h"

namespace {

using vel::test::kBlack;
using vel::test::kWhite;
using vel::test::MemCanvas;

// Text is drawn into white memory pictures and the changed pixels are compared with what the same
// context measures. Canvas supplies the picture with a selected font, black text and a transparent
// background, and its Ink and Colours reduce the pixels to a bounding box and a set of colours.
// The TextOut tests check position, fill, smoothing and rotation; the DrawText tests check
// measuring, line breaks, alignment and prefixes. The remaining tests compare contexts of
// different resolution and pass bad arguments.
constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

struct Canvas : MemCanvas {
  CFont font;
  CFont* oldFont = nullptr;
  // The negative height asks for a character height of 24 and not a cell height, so the line
  // height is read from the metrics where a test needs it.
  explicit Canvas(int w = 320, int h = 120, int height = -24, const char* face = "ＭＳ ゴシック",
                  int escapement = 0)
      : MemCanvas(w, h) {
    // Escapement and orientation get the same angle, so the letters turn together with the line
    // they stand on.
    font.CreateFont(height, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS,
                    CLIP_TT_ALWAYS, 0, 0, face);
    oldFont = dc.SelectObject(&font);
    dc.SetTextColor(kBlack);
    // With a transparent background only glyph pixels change, which lets Ink measure the glyphs
    // and not their cell.
    dc.SetBkMode(TRANSPARENT);
  }
  // The font is a member here and the context belongs to the base, so the font is destroyed first.
  // It has to be out of the context by then.
  ~Canvas() { dc.SelectObject(oldFont); }
  // Every pixel that is no longer white.
  CRect Ink() const {
    const auto bits = Snapshot();
    // The box starts inside out, so the first pixel found sets all four sides. Right and bottom
    // are exclusive: a single pixel at (5, 7) gives (5, 7, 6, 8).
    CRect r(width, height, -1, -1);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (Colour(bits, x, y) != kWhite)
          r.left = std::min<LONG>(r.left, x), r.top = std::min<LONG>(r.top, y),
          r.right = std::max<LONG>(r.right, x + 1), r.bottom = std::max<LONG>(r.bottom, y + 1);
    // Without any ink the box is still inside out and becomes the empty rectangle.
    return r.left > r.right ? CRect() : r;
  }
  std::set<COLORREF> Colours() const {
    const auto bits = Snapshot();
    std::set<COLORREF> s;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) s.insert(Colour(bits, x, y));
    return s;
  }
};

// Touching edges count as inside, which is right for rectangles whose right and bottom are
// exclusive.
bool Inside(const CRect& inner, const CRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST(TextOut, DrawsInsideTheTextCellAndFitsTheGlyphs) {
  Canvas c;
  const std::string text = "Ag口ー";
  const CSize extent = c.dc.GetTextExtent(text);
  ASSERT_TRUE(c.dc.TextOut(20, 10, text));
  const CRect ink = c.Ink();
  ASSERT_FALSE(ink.IsRectEmpty());
  EXPECT_TRUE(Inside(ink, CRect(20, 10, 20 + extent.cx, 10 + extent.cy))) << c.Picture(kBlack);
  // The ink starts where the first glyph's black box does, and reaches below the baseline ("g").
  GLYPHMETRICS a{};
  TEXTMETRIC tm{};
  // GGO_METRICS fills in the metrics without an outline, so no buffer is passed.
  c.dc.GetGlyphOutline('A', GGO_METRICS, &a, 0, nullptr, &kIdentity);
  c.dc.GetTextMetrics(&tm);
  // The glyph origin is the distance from the pen position to the black box; one pixel is allowed
  // for rounding.
  EXPECT_NEAR(ink.left, 20 + a.gmptGlyphOrigin.x, 1);
  EXPECT_GT(ink.bottom, 10 + tm.tmAscent + 1);
  // Unsmoothed in a memory context: black and white only.
  EXPECT_EQ(c.Colours(), (std::set<COLORREF>{kBlack, kWhite}));
}

TEST(TextOut, OpaqueBackgroundFillsExactlyTheCellWhateverTheRasterMode) {
  Canvas c;
  constexpr COLORREF kRed = RGB(255, 0, 0);
  c.dc.SetBkMode(OPAQUE);
  c.dc.SetBkColor(kRed);
  c.dc.SetROP2(R2_XORPEN);  // text output does not use it
  const CSize extent = c.dc.GetTextExtent("口a");
  c.dc.TextOut(30, 20, "口a");
  EXPECT_EQ(c.Ink(), CRect(30, 20, 30 + extent.cx, 20 + extent.cy));
  // The ink box already equals the cell, so a count equal to its area means that each pixel in it
  // is red or black, with no gap and no mixed colour.
  EXPECT_EQ(c.Count(kRed) + c.Count(kBlack), extent.cx * extent.cy);
  EXPECT_GT(c.Count(kBlack), 20);
}

TEST(TextOut, SmoothsWhenTheContextDoes) {
  Canvas c;
  c.dc.SetAntialiasing(true);
  c.dc.TextOut(10, 10, "あA");
  // More than two colours means there are shades between black and white along the edges.
  EXPECT_GT(c.Colours().size(), 2u);
}

TEST(TextOut, EscapementTurnsTheTextAboutItsReferencePoint) {
  // The escapement is in tenths of a degree, so 900 is a quarter turn. The canvas is tall because
  // the text runs up from y = 280.
  Canvas c(120, 320, -24, "Arial", 900);  // as the vertical ruler labels
  const CSize extent = c.dc.GetTextExtent("1234");
  c.dc.TextOut(40, 280, "1234");
  const CRect ink = c.Ink();
  // The extent is measured along the text, so after the turn its width reaches upwards and its
  // height to the right.
  ASSERT_FALSE(ink.IsRectEmpty());
  // Turned a quarter counter-clockwise, the text runs upwards with its cell to the right.
  EXPECT_TRUE(Inside(ink, CRect(40, 280 - extent.cx, 40 + extent.cy, 280 + 1))) << ink.left << "," << ink.top;
  EXPECT_GT(ink.Height(), ink.Width());
}

TEST(DrawText, CalcRectAgreesWithTheExtent) {
  Canvas c;
  TEXTMETRIC tm{};
  c.dc.GetTextMetrics(&tm);
  CRect r(10, 10, 300, 100);
  EXPECT_EQ(c.dc.DrawText("Hello 口", &r, DT_CALCRECT | DT_CENTER | DT_SINGLELINE), tm.tmHeight);
  // Only the right and bottom edges are fitted to the text. DT_CENTER does not move the corner
  // from (10, 10).
  EXPECT_EQ(r, CRect(10, 10, 10 + c.dc.GetTextExtent("Hello 口").cx, 10 + tm.tmHeight));
  EXPECT_EQ(c.Ink(), CRect());  // nothing drawn

  // Prefixes: "&F" underlines F and measures as "F"; "&&" is one "&"; DT_NOPREFIX keeps them.
  struct Case {
    const char* text;
    UINT format;
    const char* measuredAs;
  } cases[] = {{"&File", 0, "File"}, {"A&&B", 0, "A&B"}, {"&File", DT_NOPREFIX, "&File"}};
  for (const Case& k : cases) {
    CRect p(0, 0, 300, 50);
    c.dc.DrawText(k.text, &p, DT_CALCRECT | DT_SINGLELINE | k.format);
    EXPECT_EQ(p.Width(), c.dc.GetTextExtent(k.measuredAs).cx) << k.text;
  }
}

TEST(DrawText, LinesBreakAtLineEndsSpacesAndBetweenFullWidthCharacters) {
  Canvas c;
  TEXTMETRIC tm{};
  c.dc.GetTextMetrics(&tm);
  // Widths are taken from the font in use, so the line widths below are given in characters and
  // not in pixels.
  const int kuchi = c.dc.GetTextExtent("口").cx, a = c.dc.GetTextExtent("a").cx;
  struct Case {
    const char* text;
    int width;
    UINT format;
    int lines;
  } cases[] = {
      {"A\r\nB\nC\rD", 300, 0, 4},
      {"A\r\nB", 300, DT_SINGLELINE, 1},
      {"aaa bbb ccc", a * 8, DT_WORDBREAK, 2},  // "aaa bbb" then "ccc"
      {"aaa bbb ccc", a * 8, 0, 1},
      {"口口口口口", kuchi * 2 + 1, DT_WORDBREAK, 3},
      {"aaaaaaaaaaaa", a * 3, DT_WORDBREAK, 1},  // a word wider than the line stays whole
      {"", 300, DT_WORDBREAK, 1},
  };
  // "\r\n" is one break while a lone "\n" or "\r" is one each, hence four lines in the first row.
  // Five full-width characters at two a line give 2 + 2 + 1, three lines. Empty text still takes
  // the height of one line.
  for (const Case& k : cases) {
    CRect r(0, 0, k.width, 10);
    EXPECT_EQ(c.dc.DrawText(k.text, &r, DT_CALCRECT | k.format), k.lines * tm.tmHeight) << k.text;
    EXPECT_EQ(r.Height(), k.lines * tm.tmHeight) << k.text;
    // Only wrapped text has to fit the width; the unbreakable word is one line and may be wider.
    if (k.lines > 1 && (k.format & DT_WORDBREAK)) {
      EXPECT_LE(r.Width(), k.width) << k.text;
    }
  }
  CRect r(0, 0, a * 8, 10);
  c.dc.DrawText("aaa bbb ccc", &r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(r.Width(), c.dc.GetTextExtent("aaa bbb").cx);  // the space at the break is dropped
}

TEST(DrawText, AlignsWithinTheRectangleAndClipsToIt) {
  const CRect box(40, 20, 280, 100);
  {
    Canvas c;
    CRect r = box;
    c.dc.DrawText("口口口", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    const CRect ink = c.Ink();
    EXPECT_NEAR(ink.CenterPoint().x, box.CenterPoint().x, 2);
    // The cell is centred, not the ink, and the glyph does not fill its cell evenly from top to
    // bottom, so more is allowed here than across.
    EXPECT_NEAR(ink.CenterPoint().y, box.CenterPoint().y, 4);
  }
  {
    Canvas c;
    CRect r = box;
    c.dc.DrawText("ab", &r, DT_RIGHT);
    const CRect ink = c.Ink();
    EXPECT_LE(ink.right, box.right);
    // The last letter may keep a little space to its right, so the ink has to end near the edge
    // but not on it.
    EXPECT_GT(ink.right, box.right - 6);
    EXPECT_NEAR(ink.top, box.top, 12);  // DT_VCENTER needs DT_SINGLELINE: without it the text stays on top
  }
  {
    Canvas c;
    CRect r(40, 20, 80, 30);  // narrower and lower than the text
    c.dc.DrawText("口口口口", &r, DT_SINGLELINE);
    EXPECT_TRUE(Inside(c.Ink(), CRect(40, 20, 80, 30)));
    Canvas n;
    r = CRect(40, 20, 80, 30);
    n.dc.DrawText("口口口口", &r, DT_SINGLELINE | DT_NOCLIP);
    // The same text in the same small rectangle must spill over both edges, which shows that the
    // clipping above hid something.
    EXPECT_GT(n.Ink().right, 80);
    EXPECT_GT(n.Ink().bottom, 30);
  }
  {
    Canvas c;
    CRect r(0, 0, 300, 100);
    const int a = c.dc.GetTextExtent("a").cx;
    r.right = a * 6;
    c.dc.DrawText("abcdefghijkl", &r, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(r.Width(), a * 6);
    // Six character widths hold three letters and three dots, so the measured text is "abc..." and
    // not the full string.
    EXPECT_EQ(r.Width(), c.dc.GetTextExtent("abc...").cx);
  }
}

TEST(DrawText, PrefixUnderlinesItsCharacter) {
  Canvas plain, prefixed;
  CRect r(10, 10, 300, 100);
  plain.dc.DrawText("File", &r, DT_SINGLELINE);
  r = CRect(10, 10, 300, 100);
  prefixed.dc.DrawText("&File", &r, DT_SINGLELINE);
  const CRect p = plain.Ink(), u = prefixed.Ink();
  EXPECT_GT(u.bottom, p.bottom);  // the underline below the letters
  // It spans the first letter's cell and no more: the pixels below the letters are its own.
  const int f = prefixed.dc.GetTextExtent("F").cx;
  // The leftmost black pixel is at the cell's edge, so the underline begins where the cell does.
  EXPECT_EQ(prefixed.BoundsOf(kBlack).left, 10);
  CRect below = prefixed.Ink();
  // p.bottom is just below the lowest pixel of the plain text, so the rows from here on hold
  // nothing but the underline.
  below.top = p.bottom;
  int underline = 0;
  for (int y = below.top; y < below.bottom; ++y)
    for (int x = below.left; x < below.right; ++x) {
      if (prefixed.At(x, y) == kBlack) {
        ++underline;
        EXPECT_LT(x, 10 + f);
      }
    }
  // Without this an empty range of rows would pass the loop unnoticed.
  EXPECT_GT(underline, 0);
}

TEST(DcFonts, MeasurementAndOutlinesDoNotDependOnTheContext) {
  Canvas screen;
  MemCanvas printer(10, 10);
  // Resolution and origin are the two things that differ from the other context, and neither may
  // change a measurement.
  printer.dc.SetResolution(600, 600);
  printer.dc.SetWindowOrg(100, 100);
  CFont font;
  font.CreateFont(5000, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_TT_ALWAYS, 0, 0,
                  "ＭＳ　ゴシック");
  CFont* old1 = screen.dc.SelectObject(&font);
  CFont* old2 = printer.dc.SelectObject(&font);
  GLYPHMETRICS g1{}, g2{};
  // Without a buffer the call returns the number of bytes the outline needs, which is enough to
  // compare the two contexts.
  const DWORD n1 = screen.dc.GetGlyphOutline(0x889F, GGO_NATIVE, &g1, 0, nullptr, &kIdentity);
  const DWORD n2 = printer.dc.GetGlyphOutline(0x889F, GGO_NATIVE, &g2, 0, nullptr, &kIdentity);
  EXPECT_GT(n1, 0u);
  EXPECT_EQ(n1, n2);
  EXPECT_EQ(g1.gmBlackBoxX, g2.gmBlackBoxX);
  EXPECT_EQ(screen.dc.GetTextExtent("亜a"), printer.dc.GetTextExtent("亜a"));
  TEXTMETRIC t1{}, t2{};
  screen.dc.GetTextMetrics(&t1);
  printer.dc.GetTextMetrics(&t2);
  EXPECT_EQ(t1.tmAscent, 4090);
  EXPECT_EQ(t1.tmAscent, t2.tmAscent);
  // The font was declared after both contexts and is destroyed before them, so each gets its old
  // font back first.
  screen.dc.SelectObject(old1);
  printer.dc.SelectObject(old2);
}

TEST(DcFonts, PointFontsFollowTheContextsResolutionAndStockFontsDraw) {
  MemCanvas printer(10, 10);
  printer.dc.SetResolution(600, 600);
  CFont screenFont, printerFont;
  screenFont.CreatePointFont(100, "System");
  printerFont.CreatePointFont(100, "System", &printer.dc);
  LOGFONT lf;
  screenFont.GetLogFont(&lf);
  // The size is in tenths of a point: 100 * 96 / 720 = 13.3 gives -13, and at 600 dpi 100 * 600 /
  // 720 = 83.3 gives -83.
  EXPECT_EQ(lf.lfHeight, -13);  // 10 points at 96 dpi
  printerFont.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -83);

  // A fresh context draws in its stock font.
  MemCanvas c(200, 40);
  c.dc.SetBkMode(TRANSPARENT);
  EXPECT_TRUE(c.dc.TextOut(2, 2, "Stock あ"));
  EXPECT_GT(c.Count(kBlack), 10);
  EXPECT_GT(c.dc.GetTextExtent("Stock").cx, 0);
}

TEST(DcFonts, BadArgumentsFailQuietly) {
  Canvas c;
  // A null text with a length fails, while an empty text is a success that draws nothing.
  EXPECT_FALSE(c.dc.TextOut(0, 0, nullptr, 3));
  EXPECT_TRUE(c.dc.TextOut(0, 0, "", 0));
  EXPECT_EQ(c.dc.DrawText("x", nullptr, 0), 0);
  EXPECT_FALSE(c.dc.GetTextExtentPoint32("abc", 3, nullptr));
  // Broken UTF-8 is drawn and measured as replacement characters, never read past its end.
  const char broken[] = {'a', '\xE3', '\x81'};
  SIZE s{};
  EXPECT_TRUE(c.dc.GetTextExtentPoint32(broken, 3, &s));
  EXPECT_GT(s.cx, c.dc.GetTextExtent("a").cx);
  EXPECT_TRUE(c.dc.TextOut(0, 0, broken, 3));
}

}  // namespace
