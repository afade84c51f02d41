#include "model/geometry/raster_trace.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

#include "tests/model/trace_test_util.h"

namespace {

using vel::test::CompareFill;
using vel::test::DrawnPicture;
using vel::test::Picture;
using vel::test::ToDib;

NodePieces Trace(const Picture& p, int quality = 0, BOOL smooth = FALSE) {
  std::vector<uint8_t> dib = ToDib(p);
  NodePieces table;
  EXPECT_TRUE(TraceBitmap(dib, table, quality, smooth));
  return table;
}

bool ClosedSubpath(const std::vector<PolyNode>& s) {
  return s.size() >= 2 && s.front().flags == (NODE_FIRST | NODE_LINE) && (s.back().flags & 0xA0) == 0xA0 &&
         s.front().x == s.back().x && s.front().y == s.back().y;
}

// Every pixel farther than one pixel from the boundary pixels (where the outline runs) has the
// colour of the fill. Drawn glyphs and scans have stroke ends and notches only a sample or two
// long, whose corners the tracer pulls out by up to about two and a half pixels: there a few
// pixels (at most one in a thousand) may differ within the band of three pixels, none beyond it.
void ExpectCovered(const Picture& p, const NodePieces& table, const std::string& what,
                   const std::function<bool(int, int)>& ignore = nullptr, bool pulledCorners = false) {
  for (const auto& s : table) EXPECT_TRUE(ClosedSubpath(s)) << what;
  const auto c = CompareFill(p, table, 1, ignore);
  EXPECT_GT(c.checked, p.width * int64_t{p.height} / 4) << what;
  if (!pulledCorners) {
    EXPECT_EQ(c.wrong, 0) << what << ", first at " << c.first;
    return;
  }
  EXPECT_LE(c.wrong * 1000, c.checked) << what << ", first at " << c.first;
  const auto wide = CompareFill(p, table, 3, ignore);
  EXPECT_EQ(wide.wrong, 0) << what << ", first at " << wide.first;
}

// The on-curve extremes of an outline (control points may lie outside).
RECT OnCurveBounds(const std::vector<PolyNode>& s) {
  RECT r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const PolyNode& n : s) {
    if (NodeType(n) != NODE_LINE && NodeType(n) != NODE_BEZIER_END) continue;
    r.left = std::min(r.left, n.x), r.top = std::min(r.top, n.y);
    r.right = std::max(r.right, n.x), r.bottom = std::max(r.bottom, n.y);
  }
  return r;
}

Picture Shapes() {
  Picture p(220, 190);
  p.Fill([](int x, int y) { return x >= 20 && x < 90 && y >= 15 && y < 60; });
  p.Fill([](int x, int y) { return std::hypot(x - 150.0, y - 45.0) < 30; });
  p.Fill([](int x, int y) {
    const double r = std::hypot(x - 60.0, y - 130.0);
    return r < 40 && r >= 22;
  });
  p.Fill([](int x, int y) { return y >= 100 && y < 170 && x >= 120 && x < 190 && x - 120 > y - 100; });
  return p;
}

TEST(RasterTrace, FilledShapesAreCoveredWithinOnePixel) {
  const Picture p = Shapes();
  for (int quality : {0, 1, 2, 3})
    for (BOOL smooth : {FALSE, TRUE}) {
      const NodePieces table = Trace(p, quality, smooth);
      EXPECT_EQ(table.size(), 5u) << quality;  // the ring has two outlines
      ExpectCovered(p, table, "quality " + std::to_string(quality) + " smooth " + std::to_string(smooth));
      if (smooth) {
        for (const auto& s : table)
          for (size_t i = 1; i < s.size(); ++i) EXPECT_NE(NodeType(s[i]), NODE_LINE);
      }
    }
}

TEST(RasterTrace, GlyphsDrawnWithTheJapaneseFontsAreCovered) {
  for (const char* face : {"IPAGothic", "IPAMincho"}) {
    DrawnPicture d(420, 130);
    CFont font;
    ASSERT_TRUE(font.CreateFont(-96, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, face));
    CFont* old = d.dc.SelectObject(&font);
    d.dc.SetBkMode(TRANSPARENT);
    d.dc.SetTextColor(RGB(0, 0, 0));
    d.dc.TextOut(12, 10, "永あB8");
    d.dc.SelectObject(old);
    const Picture p = d.Read();
    ASSERT_GT(p.BlackCount(), 4000) << face;
    const NodePieces table = Trace(p, 0, TRUE);
    EXPECT_GE(table.size(), 8u) << face;  // the counters of あ, B and 8 are outlines of their own
    ExpectCovered(p, table, face, nullptr, true);
  }
}

// Shapes with ragged edges and speckles, as a scan gives them. Specks too small to trace are
// left out of the comparison, so are the pixels near them.
TEST(RasterTrace, NoisyScanIsCoveredAwayFromItsSpecks) {
  Picture p = Shapes();
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coin(0, 3), px(0, 219), py(0, 189);
  Picture rough = p;
  for (int y = 1; y < p.height - 1; ++y)
    for (int x = 1; x < p.width - 1; ++x)
      if (vel::test::IsBoundaryPixel(p, x, y) && coin(rng) == 0) rough.Set(x, y, false);
  std::vector<POINT> specks;
  for (int i = 0; i < 60; ++i) {
    const POINT s{px(rng), py(rng)};
    specks.push_back(s);
    rough.Set(s.x, s.y, !rough.At(s.x, s.y));
  }
  const NodePieces table = Trace(rough, 0, TRUE);
  ExpectCovered(
      rough, table, "noisy",
      [&](int x, int y) {
        for (POINT s : specks)
          if (std::abs(s.x - x) <= 3 && std::abs(s.y - y) <= 3) return true;
        return false;
      },
      true);
}

TEST(RasterTrace, DegeneratePicturesGiveNoOutlines) {
  struct Case {
    const char* what;
    Picture picture;
  };
  Picture black(60, 50), dot(60, 50), small(40, 40), speck(60, 50), thin(11, 200);
  black.Fill([](int, int) { return true; });
  dot.Set(30, 25);
  small.Fill([](int x, int y) { return x >= 18 && x < 22 && y >= 18 && y < 22; });  // 12 edge pixels
  speck.Fill([](int x, int y) { return x >= 20 && x < 22 && y >= 20 && y < 26; });  // a short line
  thin.Fill([](int x, int y) { return x >= 3 && x < 8 && y >= 20 && y < 180; });
  const Case cases[] = {
      {"empty", Picture(0, 0)}, {"one pixel", Picture(1, 1)}, {"all black", black},      {"dot", dot},
      {"4x4 square", small},    {"2x6 line", speck},          {"narrower than 12", thin}};
  for (const Case& c : cases) EXPECT_TRUE(Trace(c.picture).empty()) << c.what;
  Picture one(1, 1);
  one.Set(0, 0);
  EXPECT_TRUE(Trace(one).empty());
  // Five by five has sixteen edge pixels: enough for an outline.
  Picture five(40, 40);
  five.Fill([](int x, int y) { return x >= 18 && x < 23 && y >= 18 && y < 23; });
  EXPECT_EQ(Trace(five).size(), 1u);
}

TEST(RasterTrace, BlocksThatAreNotOneBitPicturesAreRefused) {
  Picture p(40, 40);
  p.Fill([](int x, int y) { return x > 10 && x < 30 && y > 10 && y < 30; });
  NodePieces table{{PolyNode{}}};
  std::vector<uint8_t> four = ToDib(p, 4);
  EXPECT_FALSE(TraceBitmap(four, table, 0, FALSE));
  EXPECT_TRUE(table.empty());
  std::vector<uint8_t> shortBlock = ToDib(p);
  shortBlock.resize(shortBlock.size() - 4);
  EXPECT_FALSE(TraceBitmap(shortBlock, table, 0, FALSE));
  std::vector<uint8_t> header(30, 0);
  EXPECT_FALSE(TraceBitmap(header, table, 0, FALSE));
  std::vector<uint8_t> upsideDown = ToDib(p);
  upsideDown[11] = 0xFF;  // a negative height
  EXPECT_FALSE(TraceBitmap(upsideDown, table, 0, FALSE));
  // A huge height that the bytes do not hold.
  std::vector<uint8_t> tall = ToDib(p);
  tall[10] = 0x7F;
  EXPECT_FALSE(TraceBitmap(tall, table, 0, FALSE));
}

TEST(RasterTrace, YRunsDownFromTheTopRow) {
  Picture p(80, 60);
  p.Fill([](int x, int y) { return x >= 20 && x < 60 && y >= 10 && y < 25; });
  const NodePieces table = Trace(p);
  ASSERT_EQ(table.size(), 1u);
  const RECT r = OnCurveBounds(table[0]);
  // The boundary rows 10 and 24 sit at y = row + 1.
  EXPECT_NEAR(r.top, 11, 1);
  EXPECT_NEAR(r.bottom, 25, 1);
}

// A band across the whole picture is cut at the walk's window into two open chains, one along
// each edge; their ends lie (thickness - 1) apart and are joined when that is at most 16.
TEST(RasterTrace, OpenChainsJoinWhenTheirEndsAreClose) {
  struct Case {
    int thickness;
    size_t entries;
  };
  for (const Case c : {Case{17, 1}, Case{18, 2}}) {
    Picture p(120, 80);
    p.Fill([&](int, int y) { return y >= 30 && y < 30 + c.thickness; });
    const NodePieces table = Trace(p);
    EXPECT_EQ(table.size(), c.entries) << c.thickness;
    for (const auto& s : table) EXPECT_TRUE(ClosedSubpath(s));
  }
  // The joined outline runs along both edges of the band within the window.
  Picture p(120, 80);
  p.Fill([](int, int y) { return y >= 30 && y < 47; });
  const NodePieces table = Trace(p);
  ASSERT_EQ(table.size(), 1u);
  // Its ends are cut at x = 4 and x = width - 8; the corners there may be pulled out a little.
  const RECT r = OnCurveBounds(table[0]);
  EXPECT_NEAR(r.top, 31, 2);
  EXPECT_NEAR(r.bottom, 47, 2);
  EXPECT_NEAR(r.left, 4, 3);
  EXPECT_NEAR(r.right, 120 - 8, 3);
}

TEST(RasterTrace, ManySmallShapesStayWithinTheTable) {
  // A grid of 5x5 squares: every one is an outline of its own.
  Picture p(400, 400);
  p.Fill([](int x, int y) { return x % 8 < 5 && y % 8 < 5 && x >= 8 && y >= 8 && x < 392 && y < 392; });
  const NodePieces table = Trace(p);
  EXPECT_EQ(table.size(), 48u * 48u);
  ExpectCovered(p, table, "grid");
}

}  // namespace
