// Texts laid along a path: every character placed is measured against an outline sampled far more
// finely than the program flattens (where on the path its centre lies, how far off the line, and
// the direction there), for open and closed paths of lines and curves, both directions, fitted to
// the length or not, above, on and below the line; the characters the walk does not reach, the
// re-layout that keeps its path in place, and the text set anew on its path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/fit_along_path.h"
#include "model/obj_poly.h"
#include "tests/model/model_test_util.h"
#include "tests/model/path_walk_oracle.h"
#include "tests/text/text_test_util.h"

using vel::test::DenseOutline;

namespace {

std::unique_ptr<CObjText> Text(const std::string& utf8, LONG charGap = 0, BOOL vertical = FALSE) {
  return vel::test::LaidOutText(utf8, 5000, *DefaultScreenMapper(), vel::test::kGothic, 0, vertical,
                                {3000, 4000}, charGap);
}

// The text laid along its own copy of the path with the settings, as the panorama leaves it.
void PutOnPath(CObjText& t, const std::vector<PolyNode>& nodes, int side, BOOL fit, BOOL reverse,
               int position, double gap) {
  t.m_pPath = std::make_unique<CObjPoly>(nodes.data(), static_cast<int>(nodes.size()));
  t.m_pathDirection = side;
  t.m_pathFitLength = fit;
  t.m_pathStartOff = reverse;
  t.m_pathAlign = position;
  t.m_pathGap = gap;
  t.m_bOnPath = TRUE;
  t.LayoutOnPath();
}

// The distances of the centres from the start of the walk, by the rules of the placement.
std::vector<double> ExpectedCentres(const CObjText& t, double length, bool closed, bool fit) {
  const int n = t.m_charCount;
  std::vector<double> adv(n), gap(n), c(n);
  double A = 0, G = 0;
  for (int i = 0; i < n; ++i) {
    LONG a = 0, g = 0;
    GetCharAdvance(t, i, &a, &g);
    adv[i] = a, gap[i] = g, A += a, G += g;
  }
  G -= gap[n - 1];
  if (fit && std::trunc(length - A) < 0) {
    for (int i = 0, sum = 0; i < n; sum += adv[i], ++i) c[i] = sum + adv[i] / 2;
    return c;
  }
  const double step = fit ? (length - A) / (n - 1 + (closed ? 1 : 0)) : 0;
  c[0] = adv[0] / 2 + (fit && closed ? step / 2 : 0);
  for (int i = 1; i < n; ++i) c[i] = c[i - 1] + adv[i - 1] / 2 + adv[i] / 2 + (fit ? step : gap[i - 1]);
  if (!fit && closed && length > A + G)
    for (double& d : c) d += (length - (A + G)) / 2;
  return c;
}

// The point a character was placed at: the centre of its advance and height.
POINT Reference(const CObjText& t, int i) {
  const TextChar& c = t.CharAt(i);
  LONG a = 0, g = 0;
  GetCharAdvance(t, i, &a, &g);
  return POINT{t.m_anchor.x + c.x + a / 2, t.m_anchor.y + c.y + c.height / 2};
}

struct Walk {
  double startArc;  // where on the outline the walk starts
  bool reverse, closed;
};

// Checks characters [0, reached) against the outline: each at its distance along the walk, turned
// to the outline's direction there, off the line by its half height and the gap.
void ExpectAlong(const CObjText& t, const DenseOutline& o, const Walk& w, bool fit, int position, double gap,
                 int reached, const std::string& what) {
  const std::vector<double> centres = ExpectedCentres(t, o.Length(), w.closed, fit);
  const double L = o.Length();
  for (int i = 0; i < reached; ++i) {
    double arc = w.startArc + (w.reverse ? -centres[i] : centres[i]);
    if (w.closed) arc = std::fmod(arc + 2 * L, L);
    double px = 0, py = 0, dir = 0;
    o.At(arc, &px, &py, &dir);
    if (w.reverse) dir += 180;
    const TextChar& c = t.CharAt(i);
    // The direction of the flattened segment to the centre, truncated to whole degrees: within
    // a degree of truncation and half a segment's turn of the tangent there.
    EXPECT_LE(std::fabs(vel::test::AngleDifference(c.angle, dir)), 2.5)
        << what << ", character " << i << ": " << c.angle << " for " << dir;
    double off = 0;
    if (position == kPathAbove) off = -(c.height / 2 + std::trunc(gap));
    if (position == kPathBelow) off = c.height / 2 + std::trunc(gap);
    const double r = c.angle * M_PI / 180;
    const POINT ref = Reference(t, i);
    EXPECT_NEAR(ref.x, px - off * std::sin(r), 8) << what << ", character " << i;
    EXPECT_NEAR(ref.y, py + off * std::cos(r), 8) << what << ", character " << i;
  }
}

}  // namespace

TEST(TextPath, CharactersFollowOpenAndClosedPathsAtTheirDistancesAndAngles) {
  const std::vector<PolyNode> line = vel::test::LineOutline({10000, 50000}, {150000, 50000});
  const std::vector<PolyNode> slope = vel::test::LineOutline({10000, 10000}, {110000, 110000});
  const std::vector<PolyNode> curve = vel::test::SCurveOutline(10000, 10000);
  const std::vector<PolyNode> ellipse = vel::test::EllipseOutline(20000, 20000, 140000, 100000);
  const struct {
    const char* what;
    const std::vector<PolyNode>* nodes;
    int side;
    BOOL fit, reverse;
    int position;
    double gap;
    LONG charGap;
    int startNode;  // closed paths: the node the walk starts at (-1: open)
  } cases[] = {
      {"line above", &line, 1, FALSE, FALSE, kPathAbove, 1000.7, 20, -1},
      {"line reversed below", &line, 1, FALSE, TRUE, kPathBelow, 0, 0, -1},
      {"slope on the line", &slope, 1, FALSE, FALSE, kPathOnLine, 3000, 0, -1},  // the gap does not count
      {"curve on the line", &curve, 1, FALSE, FALSE, kPathOnLine, 0, 10, -1},
      {"curve reversed below", &curve, 1, FALSE, TRUE, kPathBelow, 500, 0, -1},
      {"curve fitted to its length", &curve, 1, TRUE, FALSE, kPathAbove, 0, 0, -1},
      {"ellipse from the bottom, centred on top", &ellipse, 1, FALSE, FALSE, kPathAbove, 0, 0, 9},
      {"ellipse from the right", &ellipse, 2, FALSE, FALSE, kPathOnLine, 0, 0, 6},
      {"ellipse from the top, reversed", &ellipse, 4, FALSE, TRUE, kPathBelow, 200, 0, 3},
      {"ellipse from the left, fitted", &ellipse, 3, TRUE, FALSE, kPathOnLine, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto t = Text("Path TEXT along", c.charGap);
    PutOnPath(*t, *c.nodes, c.side, c.fit, c.reverse, c.position, c.gap);
    const DenseOutline o(*c.nodes);
    const bool closed = c.startNode >= 0;
    const Walk w{closed ? o.NodeArc(static_cast<size_t>(c.startNode)) : (c.reverse ? o.Length() : 0.0),
                 c.reverse != 0, closed};
    ExpectAlong(*t, o, w, c.fit != 0, c.position, c.gap, t->m_charCount, c.what);
    // The path the text follows is where it was put.
    EXPECT_EQ(t->m_pPath->m_nodes.front().x, c.nodes->front().x) << c.what;
    EXPECT_EQ(t->m_rotation, 0);
  }
}

TEST(TextPath, StraightLinePlacesCharactersExactly) {
  auto t = Text("ABCD", 50);
  const std::vector<PolyNode> nodes = vel::test::LineOutline({10000, 50000}, {150000, 50000});
  CObjPoly path(nodes.data(), 2);
  ASSERT_EQ(FitTextToPath(t.get(), &path, 1, FALSE, FALSE, kPathAbove, 999.9), 1);
  const std::vector<double> centres = ExpectedCentres(*t, 140000, false, false);
  for (int i = 0; i < 4; ++i) {
    const TextChar& c = t->CharAt(i);
    LONG a = 0, g = 0;
    GetCharAdvance(*t, i, &a, &g);
    EXPECT_EQ(c.angle, 0);
    // The centre at its distance, the reference point up by half the height and the whole gap.
    const LONG cx = 10000 + static_cast<LONG>(centres[i]);
    EXPECT_EQ(c.x, cx - a / 2 - t->m_anchor.x) << i;
    EXPECT_EQ(c.y, 50000 - c.height / 2 - 999 - c.height / 2 - t->m_anchor.y) << i;
  }
  // The text moved to the path's bounds grown by its first character and the gap.
  EXPECT_EQ(t->m_position.TopLeft(), CPoint(10000 - 5000 - 999, 50000 - 5000 - 999));
}

TEST(TextPath, ClosedRectangleCentresTheTextOnTopReadingLeftToRight) {
  auto t = Text("TOP");
  PutOnPath(*t, vel::test::RectOutline(0, 0, 100000, 40000), 1, FALSE, FALSE, kPathAbove, 1000);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t->CharAt(i).angle, 0) << i;
    // Turned by 0 degrees with the rotation's rounding: +0.5, then truncation toward zero.
    EXPECT_EQ(Reference(*t, i).y, static_cast<LONG>(-(t->CharAt(i).height / 2) - 1000 + 0.5)) << i;
  }
  EXPECT_NEAR(Reference(*t, 1).x, 50000, 2);
}

TEST(TextPath, CharactersBeyondTheEndKeepTheirLinePlaces) {
  const std::vector<PolyNode> shortLine = vel::test::LineOutline({10000, 50000}, {22000, 50000});
  const struct {
    BOOL fit;
    LONG charGap;
  } cases[] = {{FALSE, 0}, {TRUE, 50}};  // fitted: the characters touch, their gaps dropped
  for (const auto& c : cases) {
    auto t = Text("ABCDEFGH", c.charGap);
    auto plain = Text("ABCDEFGH", c.charGap);
    PutOnPath(*t, shortLine, 1, c.fit, FALSE, kPathOnLine, 0);
    const DenseOutline o(shortLine);
    const std::vector<double> centres = ExpectedCentres(*t, o.Length(), false, c.fit != 0);
    int reached = 0;
    while (reached < t->m_charCount && centres[reached] < o.Length()) ++reached;
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, t->m_charCount);
    ExpectAlong(*t, o, Walk{0, false, false}, c.fit != 0, kPathOnLine, 0, reached, "short line");
    for (int i = reached; i < t->m_charCount; ++i) {
      EXPECT_EQ(t->CharAt(i).x, plain->CharAt(i).x) << i;
      EXPECT_EQ(t->CharAt(i).y, plain->CharAt(i).y) << i;
      EXPECT_EQ(t->CharAt(i).angle, 0) << i;
    }
  }
}

TEST(TextPath, OneCharacterIsLeftAsItWas) {
  auto t = Text("A");
  const std::string before = vel::test::StoreBytes(*t);
  const std::vector<PolyNode> nodes = vel::test::LineOutline({0, 0}, {100000, 0});
  CObjPoly path(nodes.data(), 2);
  EXPECT_EQ(FitTextToPath(t.get(), &path, 1, FALSE, FALSE, kPathAbove, 500), 1);
  EXPECT_EQ(vel::test::StoreBytes(*t), before);
}

TEST(TextPath, LayingOutAgainKeepsThePathAndTheCharacters) {
  auto t = Text("Again and again");
  PutOnPath(*t, vel::test::SCurveOutline(10000, 10000), 1, FALSE, FALSE, kPathAbove, 300);
  const std::vector<PolyNode> path = t->m_pPath->m_nodes;
  std::vector<POINT> refs;
  for (int i = 0; i < t->m_charCount; ++i) refs.push_back(Reference(*t, i));
  auto samePath = [&] {
    return t->m_pPath->m_nodes.size() == path.size() &&
           std::memcmp(t->m_pPath->m_nodes.data(), path.data(), path.size() * sizeof(PolyNode)) == 0;
  };
  // However far the text's bounds lie from the path, the path it follows is not moved by the
  // placement, and the characters come back to their places.
  t->m_position = CRect(-900000, -900000, -800000, -800000);
  FitTextToPath(t.get(), t->m_pPath.get(), 1, FALSE, FALSE, kPathAbove, 300);
  EXPECT_TRUE(samePath());
  for (int k = 0; k < 3; ++k) t->LayoutOnPath();
  EXPECT_TRUE(samePath());
  for (int i = 0; i < t->m_charCount; ++i) {
    EXPECT_EQ(Reference(*t, i).x, refs[i].x) << i;
    EXPECT_EQ(Reference(*t, i).y, refs[i].y) << i;
  }
}

TEST(TextPath, SettingTheTextLaysItAlongThePathAgain) {
  auto t = Text("Old");
  const std::vector<PolyNode> curve = vel::test::SCurveOutline(10000, 10000);
  PutOnPath(*t, curve, 1, FALSE, FALSE, kPathOnLine, 0);
  ASSERT_TRUE(t->SetText("Something new", nullptr));
  const DenseOutline o(curve);
  ExpectAlong(*t, o, Walk{0, false, false}, false, kPathOnLine, 0, t->m_charCount, "set text");
}

TEST(TextPath, VerticalColumnsAllLieOnThePath) {
  // Two columns: the characters of the second (left of the first) are measured from the anchor,
  // as every character's position is, and land on the path too.
  auto t = Text("縦書き\n二列", 0, TRUE);
  ASSERT_LT(t->m_frame.left, t->m_anchor.x);
  const std::vector<PolyNode> line = vel::test::LineOutline({10000, 50000}, {150000, 50000});
  PutOnPath(*t, line, 1, FALSE, FALSE, kPathOnLine, 0);
  ExpectAlong(*t, DenseOutline(line), Walk{0, false, false}, false, kPathOnLine, 0, t->m_charCount,
              "vertical");
}
