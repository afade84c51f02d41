/*
 * Runs the drawing helpers against a small bitmap of random pixels and compares it before and
 * after, so that a stray pixel or a context setting left changed fails the test. Canvas owns the
 * memory context and its bitmap, and Pixels() takes a full row-by-row copy that serves as the
 * reference. Some checks demand that nothing changes, others that a known pixel does.
 */
#include "model/geometry/gdi_utils.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

namespace {

constexpr int kW = 64, kH = 48;

// A memory context over a colour bitmap filled with noise, so that any pixel a routine changes and
// fails to restore shows.
class Canvas {
 public:
  Canvas() {
    dc.CreateCompatibleDC(nullptr);
    bits.CreateBitmap(kW, kH, 1, 32, nullptr);
    old = dc.SelectObject(&bits);
    std::mt19937 rng(7);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) dc.SetPixel(x, y, rng() & 0xFFFFFF);
  }
  // The old bitmap goes back first because members are destroyed in reverse order: bits goes
  // before dc, and GDI does not delete a bitmap still selected into a context.
  ~Canvas() { dc.SelectObject(old); }
  std::vector<COLORREF> Pixels() {
    std::vector<COLORREF> out;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) out.push_back(dc.GetPixel(x, y));
    return out;
  }
  CDC dc;
  CBitmap bits;
  CBitmap* old = nullptr;
};

TEST(GdiUtils, RubberBandsDrawnTwiceRestoreThePixelsAndTheContext) {
  Canvas c;
  const auto before = c.Pixels();
  const int rop = c.dc.GetROP2();
  const RECT r{5, 6, 40, 30};
  DrawRubberRect(&c.dc, r);
  EXPECT_NE(c.Pixels(), before);
  DrawRubberRect(&c.dc, r);
  EXPECT_EQ(c.Pixels(), before);
  // The outline crosses itself, so some pixels lie on two edges; the second drawing must still
  // undo the first there.
  const POINT star[] = {{10, 2}, {30, 40}, {2, 15}, {50, 20}, {5, 44}};
  DrawRubberPolygon(&c.dc, star, 5);
  DrawRubberPolygon(&c.dc, star, 5);
  EXPECT_EQ(c.Pixels(), before);
  EXPECT_EQ(c.dc.GetROP2(), rop);
  DrawRubberPolygon(&c.dc, nullptr, 0);  // nothing to draw
  EXPECT_EQ(c.Pixels(), before);
}

TEST(GdiUtils, RectPolygonFillsWithTheSelectedBrush) {
  Canvas c;
  CBrush brush(RGB(0, 200, 0));
  CBrush* old = c.dc.SelectObject(&brush);
  EXPECT_TRUE(DrawRectPolygon(&c.dc, RECT{10, 10, 30, 20}));
  c.dc.SelectObject(old);
  EXPECT_EQ(c.dc.GetPixel(20, 15), RGB(0, 200, 0));
}

TEST(GdiUtils, TransparentTextRestoresModeAndColour) {
  Canvas c;
  c.dc.SetBkMode(OPAQUE);
  c.dc.SetTextColor(RGB(1, 2, 3));
  TextOutTransparent(&c.dc, 2, 2, "Ab", RGB(255, 0, 0));
  EXPECT_EQ(c.dc.GetBkMode(), OPAQUE);
  EXPECT_EQ(c.dc.GetTextColor(), RGB(1, 2, 3));
}

TEST(GdiUtils, TransparentBitmapLeavesKeyPixelsAndCopiesTheRest) {
  const COLORREF key = RGB(255, 0, 255);
  CDC src;
  src.CreateCompatibleDC(nullptr);
  CBitmap picture;
  picture.CreateBitmap(8, 8, 1, 32, nullptr);
  CBitmap* old = src.SelectObject(&picture);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) src.SetPixel(x, y, key);
  // The picture leaves src before it is handed over, since GDI allows a bitmap in just one memory
  // context at a time.
  src.SelectObject(old);

  Canvas c;
  const auto before = c.Pixels();
  DrawTransparentBitmap(3, 4, &c.dc, &picture, key);
  EXPECT_EQ(c.Pixels(), before) << "a picture of nothing but the key colour changes nothing";

  old = src.SelectObject(&picture);
  src.SetPixel(2, 1, RGB(10, 20, 30));
  src.SelectObject(old);
  DrawTransparentBitmap(3, 4, &c.dc, &picture, key);
  auto after = c.Pixels();
  EXPECT_EQ(c.dc.GetPixel(5, 5), RGB(10, 20, 30));
  // Source pixel (2, 1) drawn at (3, 4) lands on (5, 5), index 5 * 64 + 5 = 325. Putting its old
  // value back lets one comparison cover the other pixels.
  after[5 * kW + 5] = before[5 * kW + 5];
  EXPECT_EQ(after, before) << "only the one opaque pixel is copied";
}

}  // namespace
