// Heights, widths, weights and the text metrics of realized fonts, and text extents.
#include <gtest/gtest.h>

#include <string>

#include "platform/fonts/realized_font.h"

namespace {

constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
// GetGlyphOutline returns GDI_ERROR as a DWORD.
constexpr DWORD kGdiError = GDI_ERROR;

std::shared_ptr<const CRealizedFont> Font(LONG height, LONG width = 0, LONG weight = FW_NORMAL,
                                          bool italic = false, const char* face = "ＭＳ ゴシック") {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfFaceName = face;
  return CRealizedFont::Create(lf);
}

GLYPHMETRICS Metrics(const CRealizedFont& f, UINT code) {
  GLYPHMETRICS gm{};
  EXPECT_NE(f.GetGlyphOutline(code, GGO_METRICS, &gm, 0, nullptr, &kIdentity), kGdiError);
  return gm;
}

// IPAGothic: 2048 units to the em, winAscent 1802, winDescent 401, hhea line gap 0.
TEST(FontHeight, NegativeIsTheEmAndPositiveTheCell) {
  struct Case {
    LONG height;
    LONG tmHeight, tmAscent, tmDescent, em;
  } cases[] = {
      {-100, 108, 88, 20, 100},       // 1802 / 2048 x 100 = 87.99; 401 / 2048 x 100 = 19.58
      {100, 100, 82, 18, 93},         // em = 100 x 2048 / 2203 = 92.96
      {5000, 5000, 4090, 910, 4648},  // the outline font of the text code
      {-5000, 5378, 4399, 979, 5000},
  };
  for (const Case& c : cases) {
    auto f = Font(c.height);
    ASSERT_TRUE(f);
    const TEXTMETRIC& tm = f->GetTextMetrics();
    EXPECT_EQ(tm.tmHeight, c.tmHeight) << c.height;
    EXPECT_EQ(tm.tmAscent, c.tmAscent) << c.height;
    EXPECT_EQ(tm.tmDescent, c.tmDescent) << c.height;
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.em) << c.height;
    EXPECT_EQ(tm.tmExternalLeading, 0) << c.height;
    // A full-width character advances by one em.
    EXPECT_NEAR(Metrics(*f, 0x8CFB).gmCellIncX, c.em, 1) << c.height;
  }
}

TEST(FontHeight, SizesBeyondWhatCanBeDrawnFail) {
  EXPECT_FALSE(Font(-70000));
  EXPECT_FALSE(Font(-100, 1 << 30));
  EXPECT_FALSE(Font(INT32_MIN));
  EXPECT_TRUE(Font(-65535));
  // A height of 0 is a default size; 1 is the smallest.
  EXPECT_EQ(Font(0)->GetTextMetrics().tmHeight, 16);
  EXPECT_TRUE(Font(1));
}

TEST(FontMetrics, FromTheFacesTables) {
  auto gothic = Font(-100);
  const TEXTMETRIC& g = gothic->GetTextMetrics();
  EXPECT_EQ(g.tmAveCharWidth, 50);  // xAvgCharWidth 1024
  EXPECT_EQ(g.tmMaxCharWidth, 100);
  EXPECT_EQ(g.tmWeight, FW_NORMAL);
  EXPECT_EQ(g.tmCharSet, SHIFTJIS_CHARSET);
  // IPAGothic is fixed-pitch (whose flag bit is clear), the proportional one variable-pitch.
  EXPECT_EQ(g.tmPitchAndFamily, FF_MODERN | TMPF_TRUETYPE | TMPF_VECTOR);
  const TEXTMETRIC& p = Font(-100, 0, FW_NORMAL, false, "ＭＳ Ｐゴシック")->GetTextMetrics();
  EXPECT_EQ(p.tmPitchAndFamily, FF_SWISS | TMPF_TRUETYPE | TMPF_VECTOR | TMPF_FIXED_PITCH);
  const TEXTMETRIC& m = Font(-100, 0, FW_NORMAL, false, "ＭＳ Ｐ明朝")->GetTextMetrics();
  EXPECT_EQ(m.tmPitchAndFamily & 0xF0, FF_ROMAN);
}

TEST(FontWidth, AverageCharacterWidthScalesTheGlyphs) {
  auto normal = Font(-100);
  auto narrow = Font(-100, 20);
  ASSERT_TRUE(narrow);
  EXPECT_EQ(narrow->GetTextMetrics().tmAveCharWidth, 20);
  EXPECT_EQ(narrow->GetTextMetrics().tmHeight, normal->GetTextMetrics().tmHeight);
  EXPECT_NEAR(Metrics(*narrow, 0x8CFB).gmCellIncX, 40, 1);  // two average widths
  EXPECT_NEAR(Metrics(*narrow, 0x8CFB).gmBlackBoxX, Metrics(*normal, 0x8CFB).gmBlackBoxX * 0.4, 1.5);
  EXPECT_EQ(Metrics(*narrow, 0x8CFB).gmBlackBoxY, Metrics(*normal, 0x8CFB).gmBlackBoxY);
}

TEST(FontStyle, BoldAndItalicAreMadeWhenTheFaceHasNoSuchStyle) {
  auto regular = Font(-100);
  auto bold = Font(-100, 0, FW_BOLD);
  auto italic = Font(-100, 0, FW_NORMAL, true);
  EXPECT_EQ(bold->GetTextMetrics().tmWeight, FW_BOLD);
  EXPECT_NE(italic->GetTextMetrics().tmItalic, 0);
  const GLYPHMETRICS r = Metrics(*regular, 'I'), b = Metrics(*bold, 'I'), i = Metrics(*italic, 'I');
  EXPECT_GT(b.gmBlackBoxX, r.gmBlackBoxX + 2);  // thicker strokes
  EXPECT_GT(b.gmCellIncX, r.gmCellIncX);
  EXPECT_GT(i.gmBlackBoxX, r.gmBlackBoxX + 10);  // the stroke leans over its height
  EXPECT_EQ(i.gmCellIncX, r.gmCellIncX);
  // Semibold and above are emboldened, medium is not.
  EXPECT_EQ(Font(-100, 0, FW_SEMIBOLD)->GetTextMetrics().tmWeight, FW_BOLD);
  EXPECT_EQ(Font(-100, 0, FW_MEDIUM)->GetTextMetrics().tmWeight, FW_NORMAL);
}

TEST(TextExtent, SumsTheAdvancesAtTheCellHeight) {
  auto f = Font(-100, 0, FW_NORMAL, false, "ＭＳ Ｐゴシック");
  const int a = Metrics(*f, 'A').gmCellIncX, i = Metrics(*f, 'i').gmCellIncX,
            kuchi = Metrics(*f, 0x8CFB).gmCellIncX;
  EXPECT_LT(i, a);  // proportional
  const SIZE s = f->GetTextExtent(U"Ai口");
  EXPECT_EQ(s.cx, a + i + kuchi);
  EXPECT_EQ(s.cy, f->GetTextMetrics().tmHeight);
  EXPECT_EQ(f->GetTextExtent(U"").cx, 0);
  // A character the face does not hold still advances by its missing-glyph box.
  EXPECT_GT(f->GetTextExtent(U"\uE000").cx, 0);
  // Full-width characters of a vertical face advance by one em, the square they are turned in.
  auto v = Font(-100, 0, FW_NORMAL, false, "@ＭＳ Ｐゴシック");
  EXPECT_EQ(v->GetTextExtent(U"ぁ").cx, 100);
  EXPECT_LT(f->GetTextExtent(U"ぁ").cx, 100);
}

}  // namespace
