// Pens, brushes, the basic shapes and the binary raster modes, read back from memory contexts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "platform/gdi/dc.h"
#include "tests/platform/gdi_test_util.h"

using vel::test::kBlack;
using vel::test::kWhite;
using vel::test::MemCanvas;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Paints every pixel of the canvas with seeded noise.
void Noise(MemCanvas& c, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<BYTE> bits(static_cast<size_t>(c.width) * c.height * 4);
  for (BYTE& b : bits) b = static_cast<BYTE>(rng());
  c.bitmap.SetBitmapBits(static_cast<DWORD>(bits.size()), bits.data());
}

}  // namespace

TEST(GdiShapes, RectangleLeavesOutRightAndBottomEdges) {
  MemCanvas c(16, 16);
  CBrush red(kRed);
  c.dc.SelectObject(&red);
  c.dc.Rectangle(0, 0, 10, 10);
  // The 1-pixel outline covers pixels 0..9 and the brush the inside 1..8.
  EXPECT_EQ(c.BoundsOf(kBlack), CRect(0, 0, 10, 10));
  EXPECT_EQ(c.BoundsOf(kRed), CRect(1, 1, 9, 9));
  EXPECT_EQ(c.Count(kRed), 64);
  EXPECT_EQ(c.Count(kBlack), 36);

  // Without a pen the filled area is one pixel smaller at the right and bottom.
  MemCanvas n(16, 16);
  n.dc.SelectStockObject(NULL_PEN);
  n.dc.SelectObject(&red);
  n.dc.Rectangle(2, 3, 12, 13);
  EXPECT_EQ(n.BoundsOf(kRed), CRect(2, 3, 11, 12));
  EXPECT_EQ(n.Count(kRed), 81);

  // Corners given the other way round draw the same rectangle.
  MemCanvas s(16, 16);
  s.dc.Rectangle(10, 10, 0, 0);
  EXPECT_EQ(s.BoundsOf(kBlack), CRect(0, 0, 10, 10));
}

TEST(GdiShapes, PolygonFillsPixelsWhoseCentresAreInside) {
  MemCanvas c(16, 16);
  c.dc.SelectStockObject(NULL_PEN);
  c.dc.SelectStockObject(BLACK_BRUSH);
  const POINT square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  c.dc.Polygon(square, 4);
  EXPECT_EQ(c.BoundsOf(kBlack), CRect(0, 0, 10, 10));
  EXPECT_EQ(c.Count(kBlack), 100);

  // With a pen the outline runs through the vertices, so it reaches pixel 10.
  MemCanvas p(16, 16);
  CBrush red(kRed);
  p.dc.SelectObject(&red);
  p.dc.Polygon(square, 4);
  EXPECT_EQ(p.BoundsOf(kBlack), CRect(0, 0, 11, 11));
  EXPECT_EQ(p.BoundsOf(kRed), CRect(1, 1, 10, 10));
}

TEST(GdiShapes, PolygonFillMatchesCentreRuleForBothFillModes) {
  // Star-like polygons with crossing edges: ALTERNATE and WINDING differ in their middle.
  std::mt19937 rng(7);
  for (int round = 0; round < 12; ++round) {
    std::vector<POINT> poly;
    const int n = 5 + round % 4;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * (i * (round % 2 ? 2 : 3)) / n;
      const int r = 10 + static_cast<int>(rng() % 18);
      poly.push_back({static_cast<LONG>(32 + std::lround(r * std::cos(a))),
                      static_cast<LONG>(32 + std::lround(r * std::sin(a)))});
    }
    for (int mode : {ALTERNATE, WINDING}) {
      MemCanvas c(64, 64);
      c.dc.SelectStockObject(NULL_PEN);
      c.dc.SelectStockObject(BLACK_BRUSH);
      c.dc.SetPolyFillMode(mode);
      c.dc.Polygon(poly.data(), n);
      const auto bits = c.Snapshot();
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
          const double cx = x + 0.5, cy = y + 0.5;
          if (vel::test::EdgeDistance(poly, cx, cy) < 1e-6)
            continue;  // exactly on an edge: ties are left to the rule
          const int w = vel::test::Winding(poly, cx, cy);
          const bool inside = mode == WINDING ? w != 0 : (w & 1) != 0;
          ASSERT_EQ(c.Colour(bits, x, y) == kBlack, inside)
              << "round " << round << " mode " << mode << " at " << x << "," << y;
        }
    }
  }
}

TEST(GdiShapes, BusyPolygonsCutByTheImageAndTheClipFollowTheCentreRule) {
  // A star of 24 crossing spikes reaching past every side of the image: rows with dozens of crossings,
  // edges that start and end outside, and (with the clip) runs cut into pieces.
  std::vector<POINT> star;
  const int n = 24;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * (i * 7) / n + 0.1;
    const double r = i % 2 ? 50 : 21;
    star.push_back({static_cast<LONG>(30 + std::lround(r * std::cos(a))),
                    static_cast<LONG>(27 + std::lround(r * std::sin(a)))});
  }
  for (bool clipped : {false, true}) {
    for (int mode : {ALTERNATE, WINDING}) {
      MemCanvas c(60, 54);
      if (clipped) c.dc.ExcludeClipRect(20, 10, 35, 40);
      c.dc.SelectStockObject(NULL_PEN);
      c.dc.SelectStockObject(BLACK_BRUSH);
      c.dc.SetPolyFillMode(mode);
      c.dc.Polygon(star.data(), n);
      const auto bits = c.Snapshot();
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
          const double cx = x + 0.5, cy = y + 0.5;
          if (vel::test::EdgeDistance(star, cx, cy) < 1e-6) continue;
          const int w = vel::test::Winding(star, cx, cy);
          const bool inside = (mode == WINDING ? w != 0 : (w & 1) != 0) &&
                              !(clipped && x >= 20 && x < 35 && y >= 10 && y < 40);
          ASSERT_EQ(c.Colour(bits, x, y) == kBlack, inside)
              << "clipped " << clipped << " mode " << mode << " at " << x << "," << y;
        }
    }
  }
}

TEST(GdiShapes, TallZigzagsFollowTheCentreRuleAndMatchTheirRegion) {
  // Edges hundreds of rows tall, so the rows hold far more crossings than the polygon has edges
  // and are scanned in several bands.
  std::vector<POINT> zigzag;
  for (int k = 0; k <= 180; ++k) zigzag.push_back({2 * k, k % 2 ? 395 : 3});
  zigzag.push_back({360, 398});
  zigzag.push_back({0, 398});
  const int n = static_cast<int>(zigzag.size());
  MemCanvas c(364, 400), r(364, 400);
  c.dc.SelectStockObject(NULL_PEN);
  c.dc.SelectStockObject(BLACK_BRUSH);
  c.dc.Polygon(zigzag.data(), n);
  CRgn region;
  ASSERT_TRUE(region.CreatePolygonRgn(zigzag.data(), n, ALTERNATE));
  CBrush black(kBlack);
  r.dc.FillRgn(&region, &black);
  const auto bits = c.Snapshot();
  EXPECT_EQ(bits, r.Snapshot());
  for (int y = 0; y < c.height; y += 7)
    for (int x = 0; x < c.width; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      if (vel::test::EdgeDistance(zigzag, cx, cy) < 1e-6) continue;
      ASSERT_EQ(c.Colour(bits, x, y) == kBlack, (vel::test::Winding(zigzag, cx, cy) & 1) != 0)
          << x << "," << y;
    }
}

TEST(GdiShapes, PolygonSetsWithFarCornersAndRepeatedPointsFollowTheCentreRule) {
  // One PolyPolygon call: a triangle whose corners lie far outside the image (one beyond the rows
  // that are ever scanned), so its edges are long and enter the image mid-way; and many small
  // overlapping figures of repeated points, level edges and steep edges, like flattened curves.
  // Their windings add up, so the fill modes differ where they overlap.
  std::vector<POINT> points = {{-90000, 300000}, {70, -5}, {120000, 70001}};
  std::vector<int> counts = {3};
  std::mt19937 rng(11);
  for (int f = 0; f < 40; ++f) {
    const int n = 6 + static_cast<int>(rng() % 30);
    POINT p{static_cast<LONG>(rng() % 80), static_cast<LONG>(rng() % 60)};
    for (int i = 0; i < n; ++i) {
      points.push_back(p);
      p.x = std::clamp<LONG>(p.x + static_cast<LONG>(rng() % 7) - 3, -4, 84);
      p.y = std::clamp<LONG>(p.y + static_cast<LONG>(rng() % 5) - 2, -4, 64);
    }
    counts.push_back(n);
  }
  // The windings of all the figures around a point.
  auto winding = [&](double cx, double cy, bool* onEdge) {
    int w = 0;
    size_t at = 0;
    for (int n : counts) {
      const std::vector<POINT> poly(points.begin() + at, points.begin() + at + n);
      at += n;
      if (vel::test::EdgeDistance(poly, cx, cy) < 1e-6) *onEdge = true;
      w += vel::test::Winding(poly, cx, cy);
    }
    return w;
  };
  for (int mode : {ALTERNATE, WINDING}) {
    MemCanvas c(80, 60);
    c.dc.SelectStockObject(NULL_PEN);
    c.dc.SelectStockObject(BLACK_BRUSH);
    c.dc.SetPolyFillMode(mode);
    c.dc.PolyPolygon(points.data(), counts.data(), static_cast<int>(counts.size()));
    const auto bits = c.Snapshot();
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        bool onEdge = false;
        const int w = winding(x + 0.5, y + 0.5, &onEdge);
        if (onEdge) continue;
        ASSERT_EQ(c.Colour(bits, x, y) == kBlack, mode == WINDING ? w != 0 : (w & 1) != 0)
            << "mode " << mode << " at " << x << "," << y;
      }
  }
}

TEST(GdiShapes, CornersBeyondTheCoordinateRangeDrawAsAtItsEnd) {
  // Each coordinate is held to +-2^27: a corner beyond draws as if it lay there (which turns the
  // edges to it), with or without an origin offset.
  constexpr LONG kLimit = 1 << 27;
  const POINT far[] = {{10, 2}, {2000000000, 1000000000}, {-2000000000, 1500000000}, {-3, 20}};
  const POINT held[] = {{10, 2}, {kLimit, kLimit}, {-kLimit, kLimit}, {-3, 20}};
  for (int offset : {0, 3}) {
    MemCanvas a(40, 36), b(40, 36);
    CBrush red(kRed);
    for (MemCanvas* c : {&a, &b}) {
      c->dc.SetViewportOrg(offset, offset);
      c->dc.SelectObject(&red);
    }
    a.dc.Polygon(far, 4);
    b.dc.Polygon(held, 4);
    EXPECT_GT(a.Count(kRed), 100) << "offset " << offset;
    EXPECT_EQ(a.Snapshot(), b.Snapshot()) << "offset " << offset;
  }
}

TEST(GdiShapes, OutlinesOfOnePixelStepsInkEachStartPixel) {
  // Flattened curves: staircases of steps of one pixel or none, closed or open (which leaves out the
  // last point), inside the image, running off it and back, and cut by a clip.
  struct Case {
    int rx;
    bool clipped, open;
  };
  for (const Case& k : {Case{9, false, false}, Case{9, false, true}, Case{17, false, false},
                        Case{17, false, true}, Case{9, true, false}}) {
    std::vector<POINT> loop;
    for (int i = 0; i < 120; ++i) {
      const double a = 2 * M_PI * i / 120;
      loop.push_back({static_cast<LONG>(std::lround(14 + k.rx * std::cos(a))),
                      static_cast<LONG>(std::lround(14 + 9 * std::sin(a)))});
    }
    if (k.open) loop.resize(100);
    std::vector<int> expected(28 * 28, 0);
    for (size_t i = 0; i + (k.open ? 1 : 0) < loop.size(); ++i) {
      const POINT a = loop[i], b = loop[(i + 1) % loop.size()];
      ASSERT_LE(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)), 1) << "the fixture takes unit steps";
      const bool cut = k.clipped && a.x >= 10 && a.x < 20 && a.y >= 0 && a.y < 10;
      if ((a.x != b.x || a.y != b.y) && a.x >= 0 && a.x < 28 && a.y >= 0 && a.y < 28 && !cut)
        expected[a.y * 28 + a.x] = 1;
    }
    for (bool smooth : {false, true}) {
      MemCanvas c(28, 28);
      c.dc.SetAntialiasing(smooth);
      if (k.clipped) c.dc.ExcludeClipRect(10, 0, 20, 10);
      c.dc.SelectStockObject(NULL_BRUSH);
      if (k.open)
        c.dc.Polyline(loop.data(), static_cast<int>(loop.size()));
      else
        c.dc.Polygon(loop.data(), static_cast<int>(loop.size()));
      const auto bits = c.Snapshot();
      for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 28; ++x)
          ASSERT_EQ(c.Colour(bits, x, y), expected[y * 28 + x] ? kBlack : kWhite)
              << "rx " << k.rx << " clipped " << k.clipped << " open " << k.open << " smooth " << smooth
              << " at " << x << "," << y;
    }
  }
}

TEST(GdiShapes, FiguresThatStopOrNeverMoveLeaveOutTheirEndPoint) {
  // Repeats of a point are steps of none: an open figure that ends in them still leaves its end
  // point out, and a figure whose points all coincide draws nothing, smoothed or not.
  const std::vector<POINT> tail = {{3, 3}, {3, 3}, {4, 3}, {5, 4}, {5, 4}, {6, 4}, {6, 4}, {6, 4}};
  const std::vector<POINT> still(5, POINT{7, 2});
  for (bool smooth : {false, true}) {
    MemCanvas c(12, 8);
    c.dc.SetAntialiasing(smooth);
    c.dc.Polyline(tail.data(), static_cast<int>(tail.size()));
    EXPECT_EQ(c.Picture(kBlack),
              "............\n"
              "............\n"
              "............\n"
              "...##.......\n"
              ".....#......\n"
              "............\n"
              "............\n"
              "............\n")
        << "smooth " << smooth;
    MemCanvas s(12, 8);
    s.dc.SetAntialiasing(smooth);
    s.dc.SelectStockObject(NULL_BRUSH);
    s.dc.Polygon(still.data(), static_cast<int>(still.size()));
    s.dc.Polyline(still.data(), static_cast<int>(still.size()));
    EXPECT_EQ(s.Count(kWhite), 12 * 8) << "smooth " << smooth;
  }
}

TEST(GdiShapes, LinesLeaveOutTheirEndPoint) {
  MemCanvas c(16, 8);
  c.dc.MoveTo(0, 1);
  c.dc.LineTo(5, 1);
  EXPECT_EQ(c.BoundsOf(kBlack), CRect(0, 1, 5, 2));
  EXPECT_EQ(c.dc.GetCurrentPosition(), CPoint(5, 1));
  c.dc.LineTo(5, 1);  // a zero-length line draws nothing
  EXPECT_EQ(c.Count(kBlack), 5);

  // A closed polyline touches each of its pixels once: with XOR the start pixel is inverted once.
  MemCanvas x(16, 16);
  x.dc.SelectStockObject(WHITE_PEN);
  x.dc.SetROP2(R2_XORPEN);
  const POINT loop[] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}, {2, 2}};
  x.dc.Polyline(loop, 5);
  EXPECT_EQ(x.Count(kBlack), 32);
  EXPECT_EQ(x.At(2, 2), kBlack);
}

TEST(GdiShapes, OnePixelDashStylesCountPixels) {
  struct Case {
    int style;
    std::string pattern;  // one period, '#' drawn
  } cases[] = {
      {PS_SOLID, "#"},
      {PS_DASH, "##################......"},
      {PS_DOT, "###..."},
      {PS_DASHDOT, "#########......###......"},
      {PS_DASHDOTDOT, "#########...###...###..."},
  };
  for (const Case& k : cases) {
    for (int mode : {TRANSPARENT, OPAQUE}) {
      MemCanvas c(60, 3, kWhite);
      CPen pen(k.style, 1, kBlack);
      c.dc.SelectObject(&pen);
      c.dc.SetBkMode(mode);
      c.dc.SetBkColor(kRed);
      c.dc.MoveTo(0, 1);
      c.dc.LineTo(60, 1);
      const auto bits = c.Snapshot();
      for (int x = 0; x < 60; ++x) {
        const bool on = k.pattern[x % k.pattern.size()] == '#';
        const COLORREF want = on ? kBlack : (mode == OPAQUE ? kRed : kWhite);
        ASSERT_EQ(c.Colour(bits, x, 1), want) << "style " << k.style << " mode " << mode << " x " << x;
      }
    }
  }
  // The pattern runs on around the corners of one polyline.
  MemCanvas c(20, 20);
  CPen dot(PS_DOT, 1, kBlack);
  c.dc.SelectObject(&dot);
  c.dc.SetBkMode(TRANSPARENT);
  const POINT corner[] = {{0, 0}, {4, 0}, {4, 10}};
  c.dc.Polyline(corner, 3);
  EXPECT_EQ(c.Picture(kBlack, 6, 10),
            "###...\n......\n....#.\n....#.\n....#.\n......\n......\n......\n....#.\n....#.\n");
}

TEST(GdiShapes, WidePensAreSolidWithRoundEnds) {
  MemCanvas c(48, 24);
  CPen pen(PS_DASH, 5, kBlack);  // the dash style does not apply to a wide pen
  c.dc.SelectObject(&pen);
  c.dc.MoveTo(10, 10);
  c.dc.LineTo(30, 10);
  for (int x = 10; x <= 30; ++x) EXPECT_EQ(c.At(x, 10), kBlack) << x;
  EXPECT_EQ(c.BoundsOf(kBlack), CRect(8, 8, 33, 13));
  EXPECT_EQ(c.At(8, 10), kBlack);  // the round end reaches 2.5 pixels beyond the end
  EXPECT_EQ(c.At(8, 8), kWhite);   // but not into the corners
  EXPECT_EQ(c.At(10, 8), kBlack);
}

TEST(GdiShapes, GeometricPenEndCaps) {
  LOGBRUSH lb{BS_SOLID, kBlack, 0};
  struct Case {
    DWORD cap;
    int length;  // pixels along the 20-pixel line
    bool corners;
  } cases[] = {{PS_ENDCAP_FLAT, 20, true}, {PS_ENDCAP_SQUARE, 30, true}, {PS_ENDCAP_ROUND, 30, false}};
  for (const Case& k : cases) {
    MemCanvas c(48, 40);
    CPen pen(PS_GEOMETRIC | PS_SOLID | k.cap | PS_JOIN_ROUND, 10, &lb);
    ASSERT_TRUE(pen.GetSafeHandle());
    c.dc.SelectObject(&pen);
    c.dc.MoveTo(10, 20);
    c.dc.LineTo(30, 20);
    const CRect b = c.BoundsOf(kBlack);
    EXPECT_NEAR(b.Width(), k.length, 1) << k.cap;
    EXPECT_EQ(b.Height(), 10) << k.cap;
    EXPECT_NEAR(b.CenterPoint().x, 20, 1) << k.cap;
    // Flat and square ends fill the corners that round ends leave out.
    EXPECT_EQ(c.At(b.left, b.top) == kBlack, k.corners) << k.cap;
  }
  // ExtCreatePen gives a handle that a CPen can take over.
  CPen attached;
  EXPECT_TRUE(
      attached.Attach(ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_JOIN_ROUND, 3, &lb, 0, nullptr)));
  LOGBRUSH hatched{BS_HATCHED, kBlack, HS_CROSS};
  EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC, 3, &hatched, 0, nullptr), nullptr);
}

TEST(GdiShapes, InsideFrameKeepsTheLineInsideBoxShapes) {
  for (int shape = 0; shape < 3; ++shape) {
    MemCanvas c(48, 48);
    CPen pen(PS_INSIDEFRAME, 4, kBlack);
    c.dc.SelectObject(&pen);
    c.dc.SelectStockObject(NULL_BRUSH);
    if (shape == 0) c.dc.Rectangle(10, 10, 30, 30);
    if (shape == 1) c.dc.Ellipse(10, 10, 30, 30);
    if (shape == 2) c.dc.RoundRect(10, 10, 30, 30, 8, 8);
    EXPECT_EQ(c.BoundsOf(kBlack), CRect(10, 10, 30, 30)) << shape;
    // The line is 4 pixels thick at the middle of the left side.
    for (int x = 10; x < 14; ++x) EXPECT_EQ(c.At(x, 20), kBlack) << shape << " " << x;
    EXPECT_EQ(c.At(14, 20), kWhite) << shape;
  }
  // A plain wide pen is centred on the outline and so reaches outside the box.
  MemCanvas c(48, 48);
  CPen pen(PS_SOLID, 4, kBlack);
  c.dc.SelectObject(&pen);
  c.dc.Rectangle(10, 10, 30, 30);
  EXPECT_LT(c.BoundsOf(kBlack).left, 10);
  // On a polygon an inside-frame pen is an ordinary pen.
  MemCanvas p(48, 48);
  CPen frame(PS_INSIDEFRAME, 4, kBlack);
  p.dc.SelectObject(&frame);
  const POINT sq[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
  p.dc.Polygon(sq, 4);
  EXPECT_LT(p.BoundsOf(kBlack).left, 10);
}

TEST(GdiShapes, NullPenAndNullBrushDrawNothing) {
  MemCanvas c(32, 32);
  c.dc.SelectStockObject(NULL_PEN);
  c.dc.SelectStockObject(NULL_BRUSH);
  c.dc.Rectangle(2, 2, 20, 20);
  c.dc.Ellipse(2, 2, 20, 20);
  const POINT tri[] = {{0, 0}, {30, 0}, {0, 30}};
  c.dc.Polygon(tri, 3);
  c.dc.MoveTo(0, 0);
  c.dc.LineTo(30, 30);
  EXPECT_EQ(c.Count(kWhite), 32 * 32);
  // A pen record with an unknown style is refused, so nothing draws with it.
  CPen bad;
  LOGPEN lp{9, {1, 0}, kBlack};
  EXPECT_FALSE(bad.CreatePenIndirect(&lp));
  EXPECT_EQ(c.dc.SelectObject(&bad), nullptr);
}

TEST(GdiShapes, EllipseStaysInItsBoxAndIsSymmetric) {
  MemCanvas c(32, 32);
  c.dc.SelectStockObject(NULL_BRUSH);
  c.dc.Ellipse(3, 4, 24, 17);
  EXPECT_EQ(c.BoundsOf(kBlack), CRect(3, 4, 24, 17));
  const auto bits = c.Snapshot();
  for (int y = 4; y < 17; ++y)
    for (int x = 3; x < 24; ++x) {
      EXPECT_EQ(c.Colour(bits, x, y), c.Colour(bits, 3 + 23 - x, y)) << x << "," << y;
      EXPECT_EQ(c.Colour(bits, x, y), c.Colour(bits, x, 4 + 16 - y)) << x << "," << y;
    }
  // The interior is filled inside the outline only.
  MemCanvas f(32, 32);
  CBrush red(kRed);
  f.dc.SelectObject(&red);
  f.dc.Ellipse(3, 4, 24, 17);
  EXPECT_EQ(f.BoundsOf(kBlack), CRect(3, 4, 24, 17));
  const CRect inner = f.BoundsOf(kRed);
  EXPECT_GT(inner.left, 3);
  EXPECT_LT(inner.right, 24);
  EXPECT_EQ(f.At(13, 10), kRed);
}

TEST(GdiShapes, PieCoversTheSweptPart) {
  MemCanvas c(40, 40);
  c.dc.SelectStockObject(NULL_PEN);
  c.dc.SelectStockObject(BLACK_BRUSH);
  // From the ray to the right counter-clockwise to the ray upwards: the top-right quarter.
  c.dc.Pie(0, 0, 40, 40, 40, 20, 20, 0);
  EXPECT_EQ(c.At(28, 10), kBlack);
  EXPECT_EQ(c.At(10, 10), kWhite);
  EXPECT_EQ(c.At(28, 30), kWhite);
  EXPECT_EQ(c.At(10, 30), kWhite);
  // Swapping the rays sweeps the other three quarters.
  MemCanvas d(40, 40);
  d.dc.SelectStockObject(NULL_PEN);
  d.dc.SelectStockObject(BLACK_BRUSH);
  d.dc.Pie(0, 0, 40, 40, 20, 0, 40, 20);
  EXPECT_EQ(d.At(28, 10), kWhite);
  EXPECT_EQ(d.At(10, 10), kBlack);
  EXPECT_EQ(d.At(28, 30), kBlack);
}

TEST(GdiShapes, HatchAndPatternBrushes) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    MemCanvas c(32, 32, kBlue);
    CBrush hatch(HS_HORIZONTAL, kBlack);
    c.dc.SelectObject(&hatch);
    c.dc.SelectStockObject(NULL_PEN);
    c.dc.SetBkMode(mode);
    c.dc.SetBkColor(kRed);
    c.dc.Rectangle(0, 0, 32, 32);
    const auto bits = c.Snapshot();
    int lines = 0;
    for (int y = 0; y < 31; ++y) {
      if (c.Colour(bits, 5, y) == kBlack) {
        ++lines;
        for (int x = 0; x < 31; ++x) ASSERT_EQ(c.Colour(bits, x, y), kBlack) << y;
      } else {
        ASSERT_EQ(c.Colour(bits, 5, y), mode == OPAQUE ? kRed : kBlue) << y;
      }
    }
    EXPECT_EQ(lines, 4) << mode;  // one line every 8 rows
  }
  // A monochrome pattern paints its 1 bits in the background colour and its 0 bits in the text colour.
  const BYTE bits[] = {0xAA, 0, 0x55, 0};  // 8 x 2 pixels, rows padded to 2 bytes
  CBitmap mono;
  ASSERT_TRUE(mono.CreateBitmap(8, 2, 1, 1, bits));
  CBrush pattern;
  ASSERT_TRUE(pattern.CreatePatternBrush(&mono));
  MemCanvas c(16, 4);
  c.dc.SetBkColor(kRed);
  c.dc.SetTextColor(kBlue);
  const CRect all(0, 0, 16, 4);
  c.dc.FillRect(&all, &pattern);
  EXPECT_EQ(c.Picture(kRed), "#.#.#.#.#.#.#.#.\n.#.#.#.#.#.#.#.#\n#.#.#.#.#.#.#.#.\n.#.#.#.#.#.#.#.#\n");
  EXPECT_EQ(c.Count(kBlue), 32);
}

TEST(GdiShapes, EveryBinaryRasterModeIsExact) {
  const COLORREF pen = RGB(0x12, 0xF0, 0x5A), dst = RGB(0xC3, 0x3C, 0x81);
  const uint32_t p = 0x5AF012, d = 0x813CC3;  // the same colours as 0x00BBGGRR
  const std::function<uint32_t(uint32_t, uint32_t)> f[17] = {
      nullptr,
      [](uint32_t, uint32_t) { return 0u; },
      [](uint32_t a, uint32_t b) { return ~(a | b); },
      [](uint32_t a, uint32_t b) { return ~a & b; },
      [](uint32_t a, uint32_t) { return ~a; },
      [](uint32_t a, uint32_t b) { return a & ~b; },
      [](uint32_t, uint32_t b) { return ~b; },
      [](uint32_t a, uint32_t b) { return a ^ b; },
      [](uint32_t a, uint32_t b) { return ~(a & b); },
      [](uint32_t a, uint32_t b) { return a & b; },
      [](uint32_t a, uint32_t b) { return ~(a ^ b); },
      [](uint32_t, uint32_t b) { return b; },
      [](uint32_t a, uint32_t b) { return ~a | b; },
      [](uint32_t a, uint32_t) { return a; },
      [](uint32_t a, uint32_t b) { return a | ~b; },
      [](uint32_t a, uint32_t b) { return a | b; },
      [](uint32_t, uint32_t) { return 0xFFFFFFu; },
  };
  for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
    const COLORREF want = f[mode](p, d) & 0xFFFFFF;
    // A brush through a filled shape and a pen through a line, on a smoothing context.
    MemCanvas c(8, 8, dst);
    c.dc.SetAntialiasing(true);
    CBrush brush(pen);
    c.dc.SelectObject(&brush);
    c.dc.SelectStockObject(NULL_PEN);
    c.dc.SetROP2(mode);
    c.dc.Rectangle(0, 0, 6, 6);
    EXPECT_EQ(c.At(2, 2), want) << "brush, mode " << mode;
    EXPECT_EQ(c.At(6, 6), dst) << "mode " << mode;
    CPen line(PS_SOLID, 1, pen);
    c.dc.SelectObject(&line);
    c.dc.MoveTo(0, 7);
    c.dc.LineTo(8, 7);
    EXPECT_EQ(c.At(3, 7), want) << "pen, mode " << mode;
  }
}

TEST(GdiShapes, DrawingTwiceWithAnInvertingModeRestoresTheImage) {
  using Draw = std::function<void(CDC&)>;
  const POINT poly[] = {{5, 5}, {50, 12}, {20, 55}, {58, 40}, {3, 30}};
  const POINT bez[] = {{4, 60}, {20, -10}, {40, 80}, {60, 4}};
  const std::pair<const char*, Draw> shapes[] = {
      {"line", [](CDC& dc) { dc.MoveTo(3, 7), dc.LineTo(61, 50); }},
      {"polyline", [&](CDC& dc) { dc.Polyline(poly, 5); }},
      {"polygon", [&](CDC& dc) { dc.Polygon(poly, 5); }},
      {"rectangle", [](CDC& dc) { dc.Rectangle(4, 6, 50, 41); }},
      {"ellipse", [](CDC& dc) { dc.Ellipse(2, 9, 61, 57); }},
      {"roundrect", [](CDC& dc) { dc.RoundRect(2, 9, 61, 57, 20, 12); }},
      {"pie", [](CDC& dc) { dc.Pie(2, 2, 60, 60, 60, 10, 10, 60); }},
      {"bezier", [&](CDC& dc) { dc.PolyBezier(bez, 4); }},
      {"focus",
       [](CDC& dc) {
         const CRect r(3, 3, 40, 33);
         dc.DrawFocusRect(&r);
       }},
      {"invert",
       [](CDC& dc) {
         const CRect r(3, 3, 40, 33);
         dc.InvertRect(&r);
       }},
      {"dstinvert", [](CDC& dc) { dc.PatBlt(7, 1, 30, 50, DSTINVERT); }},
      {"patinvert", [](CDC& dc) { dc.PatBlt(7, 1, 30, 50, PATINVERT); }},
  };
  const int pens[][2] = {{PS_SOLID, 1}, {PS_DOT, 1}, {PS_DASHDOT, 1}, {PS_SOLID, 5}};
  for (int mode : {R2_NOTXORPEN, R2_XORPEN, R2_NOT}) {
    for (const auto& pen : pens) {
      for (const auto& [name, draw] : shapes) {
        MemCanvas c(64, 64);
        c.dc.SetAntialiasing(true);  // the inverting modes draw unsmoothed regardless
        Noise(c, 11);
        const auto before = c.Snapshot();
        CPen p(pen[0], pen[1], RGB(0x30, 0x90, 0xE0));
        CBrush b(HS_DIAGCROSS, RGB(0xF0, 0x10, 0x70));
        c.dc.SelectObject(&p);
        c.dc.SelectObject(&b);
        c.dc.SetBkMode(OPAQUE);
        c.dc.SetBkColor(RGB(1, 2, 3));
        c.dc.SetROP2(mode);
        draw(c.dc);
        EXPECT_NE(c.Snapshot(), before) << name;
        draw(c.dc);
        EXPECT_EQ(c.Snapshot(), before) << name << " mode " << mode << " pen " << pen[0] << "/" << pen[1];
      }
    }
  }
}

TEST(GdiShapes, SmoothingIsAPropertyOfTheContext) {
  auto greys = [](bool smooth) {
    MemCanvas c(40, 40);
    c.dc.SetAntialiasing(smooth);
    CPen pen(PS_SOLID, 3, kBlack);
    c.dc.SelectObject(&pen);
    c.dc.SelectStockObject(BLACK_BRUSH);
    c.dc.Ellipse(3, 5, 36, 30);
    c.dc.MoveTo(2, 38);
    c.dc.LineTo(37, 33);
    return 40 * 40 - c.Count(kBlack) - c.Count(kWhite);
  };
  EXPECT_EQ(greys(false), 0);  // a memory context draws unsmoothed
  EXPECT_GT(greys(true), 20);
}

TEST(GdiShapes, MonochromeBitmapsHoldOnlyBlackAndWhite) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap mono;
  ASSERT_TRUE(mono.CreateCompatibleBitmap(&dc, 16, 16));  // compatible with a memory context: 1 bit
  BITMAP bm;
  mono.GetBitmap(&bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(bm.bmWidthBytes, 2);
  CBitmap* old = dc.SelectObject(&mono);
  ASSERT_NE(old, nullptr);
  const CRect all(0, 0, 16, 16);
  CBrush light(RGB(200, 210, 220)), dark(RGB(90, 20, 100));
  dc.FillRect(&all, &light);
  EXPECT_EQ(dc.GetPixel(3, 3), kWhite);
  dc.SelectObject(&dark);
  dc.Ellipse(2, 2, 14, 14);
  EXPECT_EQ(dc.GetPixel(8, 8), kBlack);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const COLORREF p = dc.GetPixel(x, y);
      ASSERT_TRUE(p == kWhite || p == kBlack);
    }
  dc.SelectObject(old);
}

TEST(GdiShapes, SmoothedFillsCoverTheShapesArea) {
  // Black on white: the darkness of all pixels together is the area inside the outline.
  auto inkOf = [](MemCanvas& c) {
    const auto bits = c.Snapshot();
    double ink = 0;
    for (size_t i = 0; i < bits.size(); i += 4) ink += (255 - bits[i + 1]) / 255.0;
    return ink;
  };
  POINT star[5];
  for (int i = 0; i < 5; ++i) {
    const double a = -M_PI / 2 + i * 4 * M_PI / 5;
    star[i] = {static_cast<LONG>(std::lround(32 + 28 * std::cos(a))),
               static_cast<LONG>(std::lround(32 + 28 * std::sin(a)))};
  }
  for (int mode : {ALTERNATE, WINDING}) {
    MemCanvas sharp(64, 64), smooth(64, 64);
    smooth.dc.SetAntialiasing(true);
    for (MemCanvas* c : {&sharp, &smooth}) {
      c->dc.SelectStockObject(NULL_PEN);
      c->dc.SelectStockObject(BLACK_BRUSH);
      c->dc.SetPolyFillMode(mode);
      c->dc.Polygon(star, 5);
    }
    EXPECT_NEAR(inkOf(smooth), inkOf(sharp), inkOf(sharp) * 0.02) << mode;
    EXPECT_EQ(smooth.At(32, 32), mode == WINDING ? kBlack : kWhite);  // the middle of the star
    EXPECT_EQ(smooth.At(32, 10), kBlack);
  }
  // Outlines reaching far beyond the image on every side are cut at its edges.
  MemCanvas edge(48, 32);
  edge.dc.SetAntialiasing(true);
  edge.dc.SelectStockObject(BLACK_BRUSH);
  const POINT wide[] = {{-70000, -5}, {90000, 10}, {60, 90000}, {-3, 40}};
  edge.dc.Polygon(wide, 4);
  EXPECT_EQ(edge.At(47, 20), kBlack);
  EXPECT_EQ(edge.At(0, 31), kBlack);
  EXPECT_EQ(edge.At(47, 0), kWhite);

  // A smoothed one-pixel line carries one pixel of ink per step along it.
  MemCanvas line(64, 64);
  line.dc.SetAntialiasing(true);
  line.dc.MoveTo(2, 3);
  line.dc.LineTo(60, 40);
  EXPECT_NEAR(inkOf(line), 58, 1.5);
  EXPECT_GT(line.Count(kBlack) + line.Count(kWhite), 0);
  EXPECT_LT(line.Count(kBlack), 58);  // shared between neighbouring pixels
}
