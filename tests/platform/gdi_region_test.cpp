// Regions, clipping, the window and viewport origins, and saved states.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/gdi/dc.h"
#include "tests/platform/gdi_test_util.h"

using vel::test::kBlack;
using vel::test::kWhite;
using vel::test::MemCanvas;

namespace {

// Checks device-context geometry against worked numbers: which pixels a region holds, how a clip
// cuts drawing, how origins shift points, and what a saved state brings back. Regions are built
// first and queried directly, then handed to a context as clip or fill shapes, and the result is
// read back from a memory canvas. Canvas helpers such as BoundsOf and At read device pixels, while
// drawing calls take logical units, so expected values differ by the origins in force. Each test
// builds its own canvas or context, so no state passes between them.
constexpr COLORREF kRed = RGB(255, 0, 0);

// Counts the held pixels by probing the square from -extent to extent - 1 on both axes. Parts of a
// region outside that square are not counted, so a shape must fit within -40..39 for the default
// to give its whole area.
int Area(const CRgn& r, int extent = 40) {
  int n = 0;
  for (int y = -extent; y < extent; ++y)
    for (int x = -extent; x < extent; ++x) n += r.PtInRegion(x, y) ? 1 : 0;
  return n;
}

}  // namespace

TEST(GdiRegion, RectangleAndPolygonRegionsLeaveOutRightAndBottom) {
  CRgn rect;
  ASSERT_TRUE(rect.CreateRectRgn(0, 0, 10, 10));
  EXPECT_TRUE(rect.PtInRegion(0, 0));
  EXPECT_TRUE(rect.PtInRegion(9, 9));
  EXPECT_FALSE(rect.PtInRegion(10, 5));
  EXPECT_FALSE(rect.PtInRegion(5, 10));
  CRgn poly;
  const POINT sq[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  ASSERT_TRUE(poly.CreatePolygonRgn(sq, 4, ALTERNATE));
  EXPECT_TRUE(poly.EqualRgn(&rect));
  CRect box;
  EXPECT_EQ(poly.GetRgnBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(0, 0, 10, 10));
  // The first rectangle shares just pixel (9, 9) with the square; the second starts at x = 10, the
  // column the square leaves out, so touching edges do not count as overlap.
  const CRect overlapping(9, 9, 20, 20), beside(10, 0, 20, 20);
  EXPECT_TRUE(poly.RectInRegion(&overlapping));
  EXPECT_FALSE(poly.RectInRegion(&beside));
  EXPECT_EQ(poly.OffsetRgn(5, -5), SIMPLEREGION);
  poly.GetRgnBox(&box);
  EXPECT_EQ(box, CRect(5, -5, 15, 5));

  // A self-crossing star: its middle is inside only with the winding rule.
  POINT star[5];
  for (int i = 0; i < 5; ++i) {
    // Each step turns 144 degrees, so the outline skips a corner each time and winds twice around
    // the centre. Two is even, hence outside for ALTERNATE, and nonzero, hence inside for WINDING.
    // A spike is wound once and is inside for both.
    const double a = -M_PI / 2 + i * 4 * M_PI / 5;
    star[i] = {static_cast<LONG>(std::lround(20 * std::cos(a))),
               static_cast<LONG>(std::lround(20 * std::sin(a)))};
  }
  CRgn alt, wind;
  ASSERT_TRUE(alt.CreatePolygonRgn(star, 5, ALTERNATE));
  ASSERT_TRUE(wind.CreatePolygonRgn(star, 5, WINDING));
  EXPECT_FALSE(alt.PtInRegion(0, 0));
  EXPECT_TRUE(wind.PtInRegion(0, 0));
  EXPECT_TRUE(alt.PtInRegion(0, -15));
  EXPECT_EQ(alt.GetRgnBox(&box), COMPLEXREGION);

  // A polygon with a hole from two rings.
  const POINT rings[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {5, 5}, {15, 5}, {15, 15}, {5, 15}};
  // Splits the eight points into two rings of four: the 20 x 20 outer square and the 10 x 10 inner
  // one, which ALTERNATE turns into a hole.
  const int counts[] = {4, 4};
  CRgn holed;
  ASSERT_TRUE(holed.CreatePolyPolygonRgn(rings, counts, 2, ALTERNATE));
  EXPECT_EQ(Area(holed), 400 - 100);
  EXPECT_FALSE(holed.PtInRegion(10, 10));

  // Creation fails for a single point, for a fill mode that is neither ALTERNATE nor WINDING, and
  // for a ring without points.
  CRgn bad;
  EXPECT_FALSE(bad.CreatePolygonRgn(sq, 1, ALTERNATE));
  EXPECT_FALSE(bad.CreatePolygonRgn(sq, 4, 7));
  const int zero[] = {4, 0};
  EXPECT_FALSE(bad.CreatePolyPolygonRgn(rings, zero, 2, ALTERNATE));
}

TEST(GdiRegion, PolygonRegionHoldsThePixelsWhoseCentresAreInside) {
  // The fixed seed gives the same polygons on each run, so a reported round can be reproduced.
  std::mt19937 rng(5);
  for (int round = 0; round < 10; ++round) {
    std::vector<POINT> pts(9);
    for (POINT& p : pts) p = {static_cast<LONG>(rng() % 48), static_cast<LONG>(rng() % 48)};
    for (int mode : {ALTERNATE, WINDING}) {
      CRgn r;
      ASSERT_TRUE(r.CreatePolygonRgn(pts.data(), 9, mode));
      // The region is what the polygon fill paints.
      MemCanvas c(48, 48);
      // An outline would ink pixels outside the fill and break the comparison with the region.
      c.dc.SelectStockObject(NULL_PEN);
      c.dc.SelectStockObject(BLACK_BRUSH);
      c.dc.SetPolyFillMode(mode);
      c.dc.Polygon(pts.data(), 9);
      const auto bits = c.Snapshot();
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
          if (vel::test::EdgeDistance(pts, x + 0.5, y + 0.5) < 1e-6)
            continue;  // ties are the rule's to decide
          const int w = vel::test::Winding(pts, x + 0.5, y + 0.5);
          // Winding may be negative, and the low bit still gives its parity: -1 & 1 is 1. A
          // winding of 2 is inside for WINDING but outside for ALTERNATE.
          const bool inside = mode == WINDING ? w != 0 : (w & 1) != 0;
          ASSERT_EQ(r.PtInRegion(x, y) != FALSE, inside)
              << "round " << round << " mode " << mode << " " << x << "," << y;
          ASSERT_EQ(c.Colour(bits, x, y) == kBlack, inside)
              << "round " << round << " mode " << mode << " " << x << "," << y;
        }
    }
  }
}

TEST(GdiRegion, CombineModes) {
  CRgn a, b;
  a.CreateRectRgn(0, 0, 10, 10);
  b.CreateRectRgn(5, 5, 15, 15);
  struct Case {
    int mode;
    // Both squares hold 100 pixels and share 5 x 5 = 25. So OR gives 100 + 100 - 25 = 175, XOR 175
    // - 25 = 150 and DIFF 100 - 25 = 75, while COPY takes the first square alone.
    int kind, area;
  } cases[] = {{RGN_AND, SIMPLEREGION, 25},
               {RGN_OR, COMPLEXREGION, 175},
               {RGN_XOR, COMPLEXREGION, 150},
               {RGN_DIFF, COMPLEXREGION, 75},
               {RGN_COPY, SIMPLEREGION, 100}};
  for (const Case& k : cases) {
    CRgn r;
    // The target must already exist as a region before it can receive a result; the unmade one
    // below gets ERROR.
    r.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(r.CombineRgn(&a, &b, k.mode), k.kind) << k.mode;
    EXPECT_EQ(Area(r), k.area) << k.mode;
  }
  CRgn empty;
  empty.CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(empty.CombineRgn(&a, &a, RGN_DIFF), NULLREGION);
  CRgn unmade;
  EXPECT_EQ(unmade.CombineRgn(&a, &b, RGN_OR), ERROR);
  EXPECT_EQ(empty.CombineRgn(&a, &b, 9), ERROR);
}

TEST(GdiRegion, ClipRegionsAreDeviceUnitsAndClipBoxesLogical) {
  MemCanvas c(40, 40);
  c.dc.SetWindowOrg(-10, -10);  // logical (0, 0) is device (10, 10)
  CRgn clip;
  clip.CreateRectRgn(0, 0, 20, 20);  // device units
  EXPECT_EQ(c.dc.SelectClipRgn(&clip), SIMPLEREGION);
  CRect box;
  EXPECT_EQ(c.dc.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(-10, -10, 10, 10));
  c.dc.SelectStockObject(NULL_PEN);
  c.dc.SelectStockObject(BLACK_BRUSH);
  // Covers device -10..50, more than the surface, so the painted bounds show the clip alone.
  c.dc.Rectangle(-20, -20, 40, 40);
  EXPECT_EQ(c.BoundsOf(kBlack), CRect(0, 0, 20, 20));

  // IntersectClipRect and ExcludeClipRect take logical units.
  EXPECT_EQ(c.dc.IntersectClipRect(0, 0, 5, 5), SIMPLEREGION);  // device 10..15
  EXPECT_EQ(c.dc.ExcludeClipRect(2, 2, 3, 3), COMPLEXREGION);
  EXPECT_FALSE(c.dc.PtVisible(2, 2));
  EXPECT_TRUE(c.dc.PtVisible(1, 1));
  CRect all(-10, -10, 30, 30);
  CBrush red(kRed);
  c.dc.FillRect(&all, &red);
  EXPECT_EQ(c.BoundsOf(kRed), CRect(10, 10, 15, 15));
  // The clip is 5 x 5 = 25 pixels less the one excluded at logical (2, 2).
  EXPECT_EQ(c.Count(kRed), 24);
  // Blits and pixels are clipped too.
  c.dc.PatBlt(-10, -10, 40, 40, WHITENESS);
  EXPECT_EQ(c.Count(kRed), 0);
  // Logical (20, 20) is device (30, 30), outside the clip.
  EXPECT_EQ(c.dc.SetPixel(20, 20, kRed), CLR_INVALID);

  // Without a clipping region the clip box is the surface.
  c.dc.SelectClipRgn(nullptr);
  EXPECT_EQ(c.dc.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(-10, -10, 30, 30));
  // An empty clip is still a clip: it stays in force and hides everything, unlike having none,
  // where the box is the whole surface.
  EXPECT_EQ(c.dc.IntersectClipRect(100, 100, 200, 200), NULLREGION);
  EXPECT_EQ(c.dc.GetClipBox(&box), NULLREGION);

  // Combining with the current region.
  c.dc.SelectClipRgn(&clip);
  CRgn more;
  more.CreateRectRgn(20, 0, 30, 10);
  // The added strip touches the 20 x 20 clip on its right, making an L shape; taking it off again
  // below leaves the plain square.
  EXPECT_EQ(c.dc.ExtSelectClipRgn(&more, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(c.dc.PtVisible(15, -5));  // device (25, 5)
  EXPECT_EQ(c.dc.ExtSelectClipRgn(&more, RGN_DIFF), SIMPLEREGION);
  EXPECT_EQ(c.dc.ExtSelectClipRgn(nullptr, RGN_AND), ERROR);
}

TEST(GdiRegion, RegionFillsTakeLogicalUnitsAndTheRasterMode) {
  MemCanvas c(30, 30);
  c.dc.SetViewportOrg(5, 5);
  CRgn r;
  const POINT tri[] = {{0, 0}, {20, 0}, {0, 20}};
  r.CreatePolygonRgn(tri, 3, WINDING);
  CBrush red(kRed);
  ASSERT_TRUE(c.dc.FillRgn(&r, &red));
  // The region's corner (0, 0) lands on the viewport origin, so fills map a region through the
  // origins, whereas a clip region is taken in device units.
  EXPECT_EQ(c.BoundsOf(kRed).TopLeft(), CPoint(5, 5));
  const auto painted = c.Snapshot();

  // With a NOT-XOR mode and a black brush the fill inverts, and twice restores.
  c.dc.SetROP2(R2_NOTXORPEN);
  c.dc.SelectStockObject(BLACK_BRUSH);
  c.dc.PaintRgn(&r);
  EXPECT_EQ(c.At(8, 8), RGB(0, 255, 255));
  c.dc.PaintRgn(&r);
  EXPECT_EQ(c.Snapshot(), painted);
  c.dc.InvertRgn(&r);
  EXPECT_EQ(c.At(8, 8), RGB(0, 255, 255));
  // Device (2, 2) is logical (-3, -3), outside the triangle, and stays untouched.
  EXPECT_EQ(c.At(2, 2), kWhite);
  c.dc.InvertRgn(&r);
  EXPECT_EQ(c.Snapshot(), painted);
}

TEST(GdiRegion, OriginsMapPointsBothWays) {
  MemCanvas c(4, 4);
  // The setters and offsets return the origin that was in force before the call.
  EXPECT_EQ(c.dc.SetWindowOrg(100, -50), CPoint(0, 0));
  EXPECT_EQ(c.dc.SetViewportOrg(7, 9), CPoint(0, 0));
  EXPECT_EQ(c.dc.OffsetWindowOrg(1, 1), CPoint(100, -50));
  EXPECT_EQ(c.dc.OffsetViewportOrg(-2, 3), CPoint(7, 9));
  EXPECT_EQ(c.dc.GetWindowOrg(), CPoint(101, -49));
  EXPECT_EQ(c.dc.GetViewportOrg(), CPoint(5, 12));
  POINT pts[] = {{0, 0}, {101, -49}, {-1000, 2000}, {0x7FFFFFF, -0x7FFFFFF}};
  // Device = logical - window origin + viewport origin: x - 101 + 5 = x - 96 and y + 49 + 12 = y +
  // 61. The window origin (101, -49) therefore lands on the viewport origin (5, 12).
  const POINT device[] = {{-96, 61}, {5, 12}, {-1096, 2061}, {0x7FFFFFF - 96, -0x7FFFFFF + 61}};
  POINT copy[4];
  std::copy(pts, pts + 4, copy);
  c.dc.LPtoDP(copy, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CPoint(copy[i]), CPoint(device[i])) << i;
  c.dc.DPtoLP(copy, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CPoint(copy[i]), CPoint(pts[i])) << i;
  CRect r(0, 0, 10, 10);
  c.dc.LPtoDP(&r);
  EXPECT_EQ(r, CRect(-96, 61, -86, 71));
  c.dc.DPtoLP(&r);
  EXPECT_EQ(r, CRect(0, 0, 10, 10));
  CSize s(10, 10);
  // A size has no position, so the origins leave it alone.
  c.dc.LPtoDP(&s);
  EXPECT_EQ(s, CSize(10, 10));
  // Only the text mapping mode exists.
  EXPECT_EQ(c.dc.SetMapMode(MM_TEXT), MM_TEXT);
  EXPECT_EQ(c.dc.SetMapMode(8), 0);
  // Hundredths of a millimetre at the context's resolution.
  CSize mm(2540, 500);
  c.dc.HIMETRICtoDP(&mm);
  // 2540 hundredths of a millimetre are one inch, 96 pixels here; 500 give 500 * 96 / 2540 = 18.9,
  // which rounds to 19.
  EXPECT_EQ(mm, CSize(96, 19));
  c.dc.SetResolution(600, 300);
  EXPECT_EQ(c.dc.GetDeviceCaps(LOGPIXELSX), 600);
  EXPECT_EQ(c.dc.GetDeviceCaps(LOGPIXELSY), 300);
}

TEST(GdiRegion, SaveAndRestoreStates) {
  MemCanvas c(20, 20);
  CPen red(PS_SOLID, 1, kRed);
  CBrush blue(RGB(0, 0, 255));
  // The result is the level of the saved state, counted from 1, and can be passed to RestoreDC
  // later.
  const int first = c.dc.SaveDC();
  EXPECT_EQ(first, 1);
  c.dc.SelectObject(&red);
  c.dc.SelectObject(&blue);
  c.dc.SetWindowOrg(3, 4);
  c.dc.SetBkColor(kRed);
  c.dc.SetROP2(R2_NOT);
  c.dc.IntersectClipRect(0, 0, 5, 5);
  const int second = c.dc.SaveDC();
  EXPECT_EQ(second, 2);
  c.dc.SetViewportOrg(9, 9);
  c.dc.SelectStockObject(NULL_PEN);
  EXPECT_EQ(c.dc.SaveDC(), 3);

  EXPECT_TRUE(c.dc.RestoreDC(-1));  // the most recent
  // The viewport origin was set before the third save, so that state already contains it.
  EXPECT_EQ(c.dc.GetViewportOrg(), CPoint(9, 9));
  EXPECT_TRUE(c.dc.RestoreDC(second));
  EXPECT_EQ(c.dc.GetViewportOrg(), CPoint(0, 0));
  EXPECT_EQ(c.dc.GetCurrentPen(), &red);
  EXPECT_EQ(c.dc.GetROP2(), R2_NOT);
  CRect box;
  c.dc.GetClipBox(&box);
  // With the window origin at (3, 4), logical 0..5 is device -3..2 across and -4..1 down. The
  // surface keeps 0..2 and 0..1, which is logical 3..5 and 4..5.
  EXPECT_EQ(box, CRect(3, 4, 5, 5));     // the part of the clip rectangle on the surface
  EXPECT_FALSE(c.dc.RestoreDC(second));  // gone with the restore

  EXPECT_TRUE(c.dc.RestoreDC(first));
  EXPECT_EQ(c.dc.GetWindowOrg(), CPoint(0, 0));
  EXPECT_EQ(c.dc.GetBkColor(), kWhite);
  EXPECT_EQ(c.dc.GetROP2(), R2_COPYPEN);
  EXPECT_NE(c.dc.GetCurrentPen(), &red);
  EXPECT_EQ(c.dc.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(0, 0, 20, 20));
  // Restoring the first level emptied the stack, so there is no most recent state left, and 0
  // names no level.
  EXPECT_FALSE(c.dc.RestoreDC(-1));
  EXPECT_FALSE(c.dc.RestoreDC(0));
  // The drawing after the restore uses the restored pen: the default black one.
  c.dc.MoveTo(0, 0);
  c.dc.LineTo(5, 0);
  EXPECT_EQ(c.At(2, 0), kBlack);
}

TEST(GdiRegion, SavedStatesKeepTheSelectedBitmap) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap a, b;
  a.CreateBitmap(4, 4, 1, 32, nullptr);
  b.CreateBitmap(4, 4, 1, 32, nullptr);
  CBitmap* original = dc.SelectObject(&a);
  dc.SaveDC();
  dc.SelectObject(&b);
  dc.SetPixel(1, 1, kRed);
  dc.RestoreDC(-1);
  EXPECT_EQ(dc.GetCurrentBitmap(), &a);
  // The red pixel went into b; a is selected again and was never drawn on.
  EXPECT_EQ(dc.GetPixel(1, 1), kBlack);
  dc.SelectObject(original);
  // b is free again and can be selected elsewhere.
  CDC other;
  other.CreateCompatibleDC(nullptr);
  // A bitmap can be selected into one context at a time, so this succeeds because the restore
  // released b from the first one.
  EXPECT_NE(other.SelectObject(&b), nullptr);
  EXPECT_EQ(other.GetPixel(1, 1), kRed);
}
