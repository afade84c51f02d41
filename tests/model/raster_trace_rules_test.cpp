// The tracer against a plain reading of its rules, one pixel at a time and without any of the
// tracer's shortcuts (skipped bytes, the grid of chain ends), on glyphs drawn by the test; and how
// much of a glyph the traced outlines give back when they are filled again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/geometry/chain_to_path.h"
#include "model/geometry/raster_trace.h"
#include "tests/model/trace_test_util.h"

namespace {

using vel::test::DrawnPicture;
using vel::test::Picture;

constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};

// The picture's bits in row-index order (row 0 the bottom row), 1 for white or taken.
struct Bits {
  int w, h;
  std::vector<int> v;
  int& At(int x, int y) { return v[static_cast<size_t>(y) * w + x]; }
  bool Free(int x, int y) { return At(x, y) == 0; }
};

Bits EdgeMap(const Picture& p) {
  const int w = p.width, h = p.height;
  Bits b{w, h, std::vector<int>(static_cast<size_t>(w) * h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.At(x, y) = p.At(x, h - 1 - y) ? 0 : 1;
  // Unpacked copies of rows y - 2, y - 1 and y, with a neighbour of 0 on each side.
  std::vector<std::vector<int>> rows(3, std::vector<int>(static_cast<size_t>(w) + 2, 0));
  auto unpacked = [&](int row) -> std::vector<int>& { return rows[static_cast<size_t>((row % 3 + 3) % 3)]; };
  for (int y = 0; y < h; ++y) {
    std::vector<int>& u = unpacked(y);
    for (int x = 0; x < w; ++x) u[static_cast<size_t>(x) + 1] = b.At(x, y);
    if (y < 1) continue;
    const int r = y - 1;
    const std::vector<int>& a = unpacked(r - 1);
    const std::vector<int>& m = unpacked(r);
    const std::vector<int>& bb = unpacked(r + 1);
    for (int x = 0; x < w; ++x) {
      if (x < 4 || x > w - 7 || r < 4 || r > h - 7) {
        b.At(x, r) = 1;
        continue;
      }
      auto A = [&](int i) { return a[static_cast<size_t>(i) + 1]; };
      auto M = [&](int i) { return m[static_cast<size_t>(i) + 1]; };
      auto B = [&](int i) { return bb[static_cast<size_t>(i) + 1]; };
      const int gx = 2 * (M(x + 1) - M(x - 1)) + (A(x + 1) - A(x - 1)) + (B(x + 1) - B(x - 1));
      const int gy = 2 * (B(x) - A(x)) + (B(x - 1) - A(x - 1)) + (B(x + 1) - A(x + 1));
      if (std::abs(gx) + std::abs(gy) < 2) b.At(x, r) = 1;
    }
  }
  return b;
}

std::vector<POINT> Walk(Bits& b, int x, int y) {
  std::vector<POINT> chain{{x, y}};
  b.At(x, y) = 1;
  int A = -1, B = -1, C = -1, R = 0;
  auto isFree = [&](int d) { return b.Free(x + kDx[d], y + kDy[d]); };
  auto move = [&](int d) {
    x += kDx[d], y += kDy[d];
    chain.push_back({x, y});
    b.At(x, y) = 1;
  };
  while (chain.size() < 327677) {
    if (x < 4 || y < 4 || x >= b.w - 7 || y >= b.h - 7) break;
    if (A == 0 || A == 2 || A == 4 || A == 6) {
      const int S = A, L = (A + 2) % 8, Q = (A + 6) % 8;
      int d = -1;
      if (isFree(L) && isFree(Q))
        d = L;
      else if (isFree(S) && isFree(Q))
        d = S;
      else if (isFree(S) && isFree(L))
        d = L;
      if (d >= 0) {
        move(d);
        if (d != C) B = A, A = C, C = d;
        continue;
      }
    }
    if (A >= 0 && isFree(A)) {
      move(A);
      continue;
    }
    if (B >= 0 && isFree(B)) {
      move(B);
      C = B;
      std::swap(A, B);
      continue;
    }
    int d = -1;
    for (int e : {6, 4, 2, 0})
      if (d < 0 && isFree(e)) d = e;
    if (d >= 0) {
      move(d);
      C = d;
      if (d != A) B = A, A = d;
      continue;
    }
    for (int e : {7, 5, 3, 1})
      if (d < 0 && isFree(e)) d = e;
    if (d >= 0) {
      b.At(x + kDx[d - 1], y + kDy[d - 1]) = 1;
      b.At(x + kDx[(d + 1) % 8], y + kDy[(d + 1) % 8]) = 1;
      move(d);
      C = d;
      if (d != A) B = A == -1 ? d : A, A = d;
      continue;
    }
    if (R == 8) break;
    x = chain.back().x + kDx[R];
    y = chain.back().y + kDy[R];
    A = B = C = -1;
    ++R;
  }
  return chain;
}

bool Close(POINT a, POINT b) { return std::abs(a.x - b.x) <= 16 && std::abs(a.y - b.y) <= 16; }
bool Same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }
void CloseIfNear(std::vector<POINT>& c) {
  if (!Same(c.front(), c.back()) && Close(c.front(), c.back())) c.push_back(c.front());
}

// The chains of the table, in table order, in picture coordinates (y = height - row index).
std::vector<std::vector<POINT>> Chains(const Picture& p) {
  Bits b = EdgeMap(p);
  std::vector<std::vector<POINT>> table;
  for (int y = 4; y <= b.h - 8; ++y)
    for (int x = 4; x <= b.w - 8; ++x) {
      if (!b.Free(x, y)) continue;
      std::vector<POINT> c = Walk(b, x, y);
      if (c.size() <= 12 || table.size() >= 81918) continue;
      CloseIfNear(c);
      if (Same(c.front(), c.back())) {
        table.push_back(c);
        continue;
      }
      bool joined = false;
      for (std::vector<POINT>& e : table) {
        if (Same(e.front(), e.back()) || e.size() + c.size() > 327677) continue;
        std::vector<POINT> j;
        if (Close(e.back(), c.front())) {
          j = e, j.insert(j.end(), c.begin(), c.end());
        } else if (Close(e.front(), c.back())) {
          j = c, j.insert(j.end(), e.begin(), e.end());
        } else if (Close(e.back(), c.back())) {
          j = e, j.insert(j.end(), c.rbegin(), c.rend());
        } else if (Close(e.front(), c.front())) {
          j.assign(c.rbegin(), c.rend()), j.insert(j.end(), e.begin(), e.end());
        } else {
          continue;
        }
        CloseIfNear(j);
        e = j;
        joined = true;
        break;
      }
      if (!joined) table.push_back(c);
    }
  for (std::vector<POINT>& c : table) {
    for (POINT& pt : c) pt.y = b.h - pt.y;
    if (!Same(c.front(), c.back()) && Close(c.front(), c.back())) c.back() = c.front();
  }
  return table;
}

NodePieces Outlines(const std::vector<std::vector<POINT>>& chains, int quality, BOOL smooth) {
  SetTraceQuality(quality);
  NodePieces out;
  for (const std::vector<POINT>& c : chains) {
    out.emplace_back();
    ContourToPath(out.back(), c.data(), static_cast<int>(c.size()), smooth);
  }
  return out;
}

// Glyphs of both Japanese faces at a size, drawn without smoothing as the tracing pictures are.
Picture Glyphs(const char* face, int size, const char* text) {
  DrawnPicture d(size * 5 + 40, size + 40);
  CFont font;
  font.CreateFont(-size, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
  CFont* old = d.dc.SelectObject(&font);
  d.dc.SetBkMode(TRANSPARENT);
  d.dc.SetTextColor(RGB(0, 0, 0));
  d.dc.TextOut(20, 20, text);
  d.dc.SelectObject(old);
  return d.Read();
}

// The share of the picture's black pixels whose colour the even-odd fill of the outlines gets
// wrong, sampled at the pixels' centres (a traced point (x, y) is the centre of pixel (x, y - 1)).
double FilledBackDifference(const Picture& p, const NodePieces& outlines) {
  const std::vector<uint8_t> fill =
      vel::test::FillGrid(vel::test::Flatten(outlines), p.width, p.height, 0.0, 1.0);
  int64_t wrong = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      wrong += (fill[static_cast<size_t>(y) * p.width + x] != 0) != p.At(x, y);
  return static_cast<double>(wrong) / static_cast<double>(std::max<int64_t>(1, p.BlackCount()));
}

NodePieces AsPolygons(const std::vector<std::vector<POINT>>& chains) {
  NodePieces out;
  for (const auto& c : chains) {
    std::vector<PolyNode> s;
    for (const POINT& pt : c) s.push_back({NODE_LINE, pt.x, pt.y});
    out.push_back(s);
  }
  return out;
}

struct GlyphCase {
  const char* face;
  int size;
  const char* text;
};
constexpr GlyphCase kGlyphs[] = {
    {"IPAGothic", 28, "永あBg字"}, {"IPAMincho", 28, "永あBg字"}, {"IPAGothic", 48, "図形のRa"},
    {"IPAMincho", 48, "図形のRa"}, {"IPAGothic", 90, "輪郭Q"},    {"IPAMincho", 90, "輪郭Q"},
};

// The tracer gives, entry for entry and node for node, what its rules give.
TEST(RasterTraceRules, TheTracerFollowsItsRulesOnDrawnGlyphs) {
  for (const GlyphCase& g : kGlyphs) {
    SCOPED_TRACE(std::string(g.face) + " " + std::to_string(g.size));
    const Picture p = Glyphs(g.face, g.size, g.text);
    ASSERT_GT(p.BlackCount(), 200);
    for (int quality : {0, 2}) {
      std::vector<uint8_t> dib = vel::test::ToDib(p);
      NodePieces traced;
      ASSERT_TRUE(TraceBitmap(dib, traced, quality, TRUE));
      const NodePieces want = Outlines(Chains(p), quality, TRUE);
      ASSERT_EQ(traced.size(), want.size()) << quality;
      for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(traced[i].size(), want[i].size()) << quality << " entry " << i;
        for (size_t k = 0; k < want[i].size(); ++k) {
          ASSERT_EQ(traced[i][k].flags, want[i][k].flags) << i << " " << k;
          ASSERT_EQ(traced[i][k].x, want[i][k].x) << i << " " << k;
          ASSERT_EQ(traced[i][k].y, want[i][k].y) << i << " " << k;
        }
      }
    }
  }
  SetTraceQuality(0);
}

// Filled back, the outlines lose about half of every boundary pixel: the chains run through the
// centres of the black pixels next to white ones, not along the pixels' outer edges, so a stroke
// comes back about one pixel thinner, and a stroke of one or two pixels may not come back at all
// (its two sides are one chain, or no edge pixel at all). Sampling every third point and fitting
// within the fit tolerance lose some more on thin strokes.
TEST(RasterTraceRules, FilledBackGlyphsLoseAboutHalfTheirBoundaryPixels) {
  for (const GlyphCase& g : kGlyphs) {
    SCOPED_TRACE(std::string(g.face) + " " + std::to_string(g.size));
    const Picture p = Glyphs(g.face, g.size, g.text);
    int64_t boundary = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) boundary += vel::test::IsBoundaryPixel(p, x, y);
    const double boundaryShare = static_cast<double>(boundary) / static_cast<double>(p.BlackCount());
    const std::vector<std::vector<POINT>> chains = Chains(p);
    const double chainLoss = FilledBackDifference(p, AsPolygons(chains));
    const double traced = FilledBackDifference(p, Outlines(chains, 0, TRUE));
    RecordProperty(std::string(g.face) + "_" + std::to_string(g.size),
                   "boundary " + std::to_string(boundaryShare) + " chains " + std::to_string(chainLoss) +
                       " outlines " + std::to_string(traced));
    if (g.size < 48) continue;  // hairlines of one or two pixels
    EXPECT_GT(chainLoss, boundaryShare * 0.4);
    EXPECT_LT(chainLoss, boundaryShare * 0.75);
    EXPECT_LT(traced, chainLoss + 0.25);
  }
}

}  // namespace
