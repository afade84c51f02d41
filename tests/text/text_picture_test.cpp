// A page of mixed texts drawn as a picture for people: horizontal and vertical writing, Japanese and
// Latin letters, the four alignments, a gradient, a turned and a slanted text. Every text leaves
// ink inside its bounds; with VEL_TEXT_PICTURE set the picture is also written there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dialogs/exchange/render_page.h"
#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/one_page.h"
#include "tests/model/model_test_util.h"
#include "tests/text/text_test_util.h"

namespace {

// Builds one text ready for a page: fill and outline get the same colour on every character, the
// layout settings go in before the lines are laid out, and the caller receives a bare pointer that
// no smart pointer holds any more.
CObjText* PageText(const std::string& utf8, LONG size, const char* face, int alignment, BOOL vertical,
                   POINT at, COLORREF fill) {
  CCoordMapper m = vel::test::PageMapper();
  auto t = vel::test::TextOf(vel::test::CharsOf(utf8, size, face));
  for (int i = 0; i < t->m_charCount; ++i) {
    t->CharAt(i).fillColor = fill;
    t->CharAt(i).outlineColor = fill;
  }
  t->m_alignment = alignment;
  t->m_bVertical = vertical;
  t->m_anchor = at;
  t->m_charGap = 5;
  t->m_lineGap = 20;
  // Glyphs are generated on both sides of the layout: the first pass gives the characters their
  // glyphs before the lines are arranged, the second rebuilds them where the layout has put them.
  t->RegenerateGlyphs(&m);
  LayoutTextLines(*t);
  t->RegenerateGlyphs(&m);
  return t.release();
}

}  // namespace

TEST(TextPicture, APageOfMixedTextsShowsEveryText) {
  const LONG W = 297000, H = 210000;
  COnePage page;
  const char* kAlign[] = {"左揃え Left", "中央揃え Centre", "右揃え Right", "均等割付 Justified"};
  for (int a = 0; a < 4; ++a) {
    const std::string text = std::string(kAlign[a]) + "\n二行目 Second line\nｶﾀｶﾅ 123";
    // Blocks stand 30000 units apart, so the last (a = 3) starts at y = 98000 in RGB(200, 40, 70).
    page.Add(PageText(text, 5000, a % 2 ? vel::test::kMincho : vel::test::kGothic, a, FALSE,
                      POINT{10000, 8000 + a * 30000}, RGB(20 + 60 * a, 40, 160 - 30 * a)));
  }
  for (int a = 0; a < 4; ++a) {
    const std::string text =
        std::string(a == 3 ? "均等割付の縦書き" : "縦書きの文章") + "\nABCと漢字\n「括弧」。";
    // Vertical columns run leftwards from the anchor, so the anchors step from x = 280000 down to
    // 196000.
    page.Add(PageText(text, 6000, a % 2 ? "@ＭＳ 明朝" : vel::test::kMincho, a, TRUE,
                      POINT{280000 - a * 28000, 10000}, RGB(150, 30 + 40 * a, 30)));
  }
  CObjText* grad =
      PageText("グラデーション Gradient", 9000, vel::test::kGothic, 0, FALSE, POINT{10000, 135000}, 0);
  GradationRecord g;
  g.kind = kGradLinear;
  g.stops[0] = {int32_t(RGB(255, 0, 0)), 0};
  g.stops[1] = {int32_t(RGB(0, 0, 255)), 100};
  grad->SetGradientFill(g);
  page.Add(grad);
  CObjText* turned =
      PageText("回転 Rotated 15°", 6000, vel::test::kMincho, 0, FALSE, POINT{10000, 165000}, 0);
  turned->m_rotation = 15;
  page.Add(turned);
  CObjText* slanted =
      PageText("斜体 Slanted", 6000, vel::test::kGothic, 0, FALSE, POINT{120000, 175000}, RGB(0, 120, 0));
  slanted->m_slant = 20;
  page.Add(slanted);
  CCoordMapper m = vel::test::PageMapper();
  // Rotation and slant were set after PageText had built the glyphs, so these are made again. The
  // cast holds because only texts were added to the page.
  for (CDrawObj* o : page.m_objects) static_cast<CObjText*>(o)->RegenerateGlyphs(&m);

  CImageBitmap image;
  ASSERT_TRUE(RenderPageImage(&image, &page.m_objects, W, H, 1600));
  // About 0.0054 pixels per unit: a 5000 unit character is some 27 pixels high.
  const double scale = 1600.0 / W;
  for (CDrawObj* o : page.m_objects) {
    const CRect& pos = o->m_position;
    int ink = 0;
    for (int y = static_cast<int>(pos.top * scale); y < pos.bottom * scale; ++y)
      for (int x = static_cast<int>(pos.left * scale); x < pos.right * scale; ++x) {
        const COLORREF c = image.GetPixel(x, y);
        // White sums to 765 and is not counted; the palest solid fill sums to 330, so only faint
        // edge pixels are missed.
        ink += GetRValue(c) + GetGValue(c) + GetBValue(c) < 600;
      }
    EXPECT_GT(ink, 200) << "text at " << pos.left << ", " << pos.top;
  }
  // The value is taken as the complete file name.
  if (const char* out = std::getenv("VEL_TEXT_PICTURE")) {
    EXPECT_TRUE(image.SaveFile(out, -1, -1, 0));
  }
}
