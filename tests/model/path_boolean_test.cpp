/*
 * Tests welding, cutting and clipping of closed outlines and, separately, the joining of path
 * pieces and the sorting and collecting of crossings. The area results go to a sampling oracle,
 * which compares points inside and outside with a yes-or-no rule, so an outline may start anywhere
 * and run either way. The other routines are compared with slow, plain counterparts over seeded
 * inputs: PlainJoiner, a stable sort and EveryPair. There the order of the results and their exact
 * values count as well.
 */
#include "model/geometry/path_boolean.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/geometry/fragment_joiner.h"
#include "model/geometry/shape_makers.h"
#include "tests/common/wavy_ring.h"
#include "tests/model/boolean_oracle.h"

namespace {

// Repeats the first point at the end so that the outline closes, then lets NormalizeSubpathFlags
// work out the start and end flags from bare line nodes. There must be at least one point, because
// pts[0] is read.
NodePath Polygon(const std::vector<POINT>& pts) {
  std::vector<PolyNode> nodes;
  for (const POINT& p : pts) nodes.push_back({NODE_LINE, p.x, p.y});
  nodes.push_back({NODE_LINE, pts[0].x, pts[0].y});
  NormalizeSubpathFlags(nodes.data(), static_cast<int>(nodes.size()));
  NodePath path;
  path.AddSubpath(nodes);
  return path;
}

NodePath Rect(int l, int t, int r, int b) {
  PolyNode nodes[5];
  MakeRectPath(nodes, l, t, r, b);
  NodePath path;
  path.AddSubpath(nodes, 5);
  return path;
}

NodePath Ellipse(int l, int t, int r, int b) {
  PolyNode nodes[32];
  const int n = MakeEllipsePath(nodes, l, t, r, b);
  NodePath path;
  path.AddSubpath(nodes, n);
  return path;
}

// Puts two paths side by side without combining their areas. Each count covers the next run of
// nodes, so nodes and counts must be appended in the same order. A square joined to a larger one
// around it acts as its hole.
NodePath Join(NodePath a, const NodePath& b) {
  a.nodes.insert(a.nodes.end(), b.nodes.begin(), b.nodes.end());
  a.counts.insert(a.counts.end(), b.counts.begin(), b.counts.end());
  return a;
}

// A polygon of n random vertices: it crosses itself many times.
NodePath RandomPolygon(unsigned seed, int n, int lo, int hi) {
  // The seed makes a polygon repeatable from run to run with the same standard library. The
  // generator's output is fixed by the standard, but the distribution's is not.
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> c(lo, hi);
  std::vector<POINT> pts;
  for (int i = 0; i < n; ++i) pts.push_back({c(rng), c(rng)});
  return Polygon(pts);
}

using vel::test::WavyRing;

// These rules tell the oracle whether a point belongs in the result, given whether it lies in the
// first and in the second input.
bool Union(bool a, bool b) { return a || b; }
bool Difference(bool a, bool b) { return a && !b; }
bool Intersection(bool a, bool b) { return a && b; }

struct OracleCase {
  const char* what;
  NodePath a, b;
  double band;  // document units around the inputs where samples are not judged
};

std::vector<OracleCase> OracleCases() {
  std::vector<OracleCase> cases;
  cases.push_back({"overlapping squares", Rect(0, 0, 10000, 10000), Rect(5000, 5000, 15000, 15000), 3});
  cases.push_back({"shared edge", Rect(0, 0, 10000, 10000), Rect(10000, 2000, 20000, 8000), 3});
  cases.push_back({"touching corners", Rect(0, 0, 10000, 10000), Rect(10000, 10000, 20000, 20000), 3});
  cases.push_back({"coincident squares", Rect(0, 0, 10000, 10000), Rect(0, 0, 10000, 10000), 3});
  // Both top edges lie on y = 0 and share the stretch from x = 3000 to 10000.
  cases.push_back({"collinear overlapping edges", Rect(0, 0, 10000, 10000), Rect(3000, 0, 14000, 6000), 3});
  cases.push_back({"square with a hole against a bar",
                   Join(Rect(0, 0, 30000, 30000), Rect(10000, 10000, 20000, 20000)),
                   Rect(5000, 12000, 40000, 18000), 3});
  // The diamond's vertex (50, 50) lies exactly on the triangle's diagonal and passes through it.
  cases.push_back(
      {"vertex on an edge", Polygon({{0, 0}, {100, 100}, {0, 100}}),
       Polygon({{50, 50}, {80, 20}, {110, 50}, {80, 80}, {50, 50}, {20, 80}, {-10, 50}, {20, 20}}), 2});
  // Curves get a far wider band than straight edges, because they are worked on as flattened lines
  // and the result need not follow the true curve closely. Here it is 1500 units on a circle
  // 100000 across, against 3 for polygons.
  cases.push_back(
      {"circle and bar", Ellipse(0, 0, 100000, 100000), Rect(-20000, 30000, 120000, 60000), 1500});
  cases.push_back(
      {"two circles", Ellipse(0, 0, 100000, 100000), Ellipse(50000, 20000, 150000, 120000), 1500});
  for (unsigned seed = 1; seed <= 4; ++seed)
    cases.push_back({"random self-intersecting polygons", RandomPolygon(seed, 30, 0, 100000),
                     RandomPolygon(seed + 100, 30, 0, 100000), 3});
  cases.push_back({"random polygon over a circle", RandomPolygon(9, 40, 0, 100000),
                   Ellipse(10000, 10000, 90000, 90000), 1500});
  // Outlines of many edges whose close waves cross each other 50 times.
  cases.push_back({"wavy rings", Polygon(WavyRing(400, 50000, 50000, 40000, 3000, 25, 0)),
                   Polygon(WavyRing(400, 50200, 50100, 40000, 3000, 25, 2)), 3});
  return cases;
}

TEST(PathBoolean, WeldCutAndClipAgreeWithTheSamplingOracle) {
  for (const OracleCase& c : OracleCases()) {
    SCOPED_TRACE(c.what);
    NodePath weld, cut, clip;
    ASSERT_TRUE(WeldPaths({c.a, c.b}, weld));
    // The first path is the one being cut. With false the others are taken away from it, and with
    // true only what lies inside them is kept.
    ASSERT_TRUE(CutPaths({c.a, c.b}, 0, false, cut));
    ASSERT_TRUE(CutPaths({c.a, c.b}, 0, true, clip));
    EXPECT_TRUE(oracle::AllClosed(weld));
    EXPECT_TRUE(oracle::AllClosed(cut));
    EXPECT_TRUE(oracle::AllClosed(clip));
    // Check returns an empty string when every judged sample agrees, and otherwise a text that the
    // failed comparison prints.
    EXPECT_EQ(oracle::Check(c.a, c.b, weld, Union, c.band), "") << "weld";
    EXPECT_EQ(oracle::Check(c.a, c.b, cut, Difference, c.band), "") << "cut";
    EXPECT_EQ(oracle::Check(c.a, c.b, clip, Intersection, c.band), "") << "clip";
  }
}

TEST(PathBoolean, ThreeOrMoreShapesCombineAsAUnion) {
  // Three squares that overlap in one common area, and a ring (a square with a hole).
  const NodePath a = Rect(0, 0, 100, 100), b = Rect(50, 0, 150, 100), c = Rect(25, 50, 125, 150);
  // The hole runs from -20 to 170, which leaves walls 30 units thick.
  const NodePath ring = Join(Rect(-50, -50, 200, 200), Rect(-20, -20, 170, 170));
  auto any = [](const std::vector<bool>& in) { return in[0] || in[1] || in[2]; };
  NodePath out;
  ASSERT_TRUE(WeldPaths({a, b, c}, out));
  EXPECT_EQ(oracle::CheckMany({a, b, c}, out, any, 2), "") << "weld";
  // Both cutters lie wholly in the ring's hole, spanning 25 to 150 by 0 to 150 together, so the
  // expected result is the ring unchanged.
  ASSERT_TRUE(CutPaths({ring, b, c}, 0, false, out));
  EXPECT_EQ(oracle::CheckMany(
                {ring, b, c}, out, [](const std::vector<bool>& in) { return in[0] && !(in[1] || in[2]); }, 2),
            "")
      << "cut by two overlapping shapes";
  // The area from 50 to 100 in both directions lies in b and in c. It must be kept like the parts
  // covered only once, so the coverings may not cancel each other out.
  ASSERT_TRUE(CutPaths({a, b, c}, 0, true, out));
  EXPECT_EQ(oracle::CheckMany(
                {a, b, c}, out, [](const std::vector<bool>& in) { return in[0] && (in[1] || in[2]); }, 2),
            "")
      << "within two overlapping shapes";
  // A shape that fills the ring's hole and crosses the ring welds to the union.
  const NodePath plug = Rect(-30, 60, 180, 90);
  // The plug's ends stop 10 units inside the left and right walls. The union thus bridges the hole
  // and leaves one opening above the plug and one below.
  ASSERT_TRUE(WeldPaths({ring, plug}, out));
  EXPECT_EQ(oracle::Check(ring, plug, out, Union, 2), "");
  // A punch wholly inside the shape leaves a hole.
  ASSERT_TRUE(CutPaths({a, Rect(20, 20, 40, 40)}, 0, false, out));
  EXPECT_EQ(out.SubpathCount(), 2);
  EXPECT_EQ(oracle::Check(a, Rect(20, 20, 40, 40), out, Difference, 2), "");
}

TEST(PathBoolean, WeldKeepsSeparateAndNestedShapesAsTheyAre) {
  NodePath out;
  ASSERT_TRUE(WeldPaths({Rect(0, 0, 100, 100), Rect(200, 0, 300, 100)}, out));
  ASSERT_EQ(out.SubpathCount(), 2);
  std::set<std::pair<LONG, LONG>> corners;
  // A set ignores the starting corner, the direction and the repeated closing node, none of which
  // matter here.
  for (const PolyNode& n : out.nodes) corners.insert({n.x, n.y});
  EXPECT_EQ(corners,
            (std::set<std::pair<LONG, LONG>>{
                {0, 0}, {100, 0}, {100, 100}, {0, 100}, {200, 0}, {300, 0}, {300, 100}, {200, 100}}));

  // A square inside another stays as a second subpath (a hole).
  ASSERT_TRUE(WeldPaths({Rect(0, 0, 100, 100), Rect(20, 20, 80, 80)}, out));
  EXPECT_EQ(out.SubpathCount(), 2);
  // The rule is exclusive or, not union. The outlines do not cross, so both survive, and a point
  // in the inner square lies inside neither filled part.
  EXPECT_EQ(oracle::Check(
                Rect(0, 0, 100, 100), Rect(20, 20, 80, 80), out, [](bool a, bool b) { return a != b; }, 2),
            "");

  // Overlapping squares become one outline with the eight corners of the union.
  ASSERT_TRUE(WeldPaths({Rect(0, 0, 100, 100), Rect(50, 50, 150, 150)}, out));
  ASSERT_EQ(out.SubpathCount(), 1);
  // The corners are the six outer ones plus (100, 50) and (50, 100), where the squares cross. The
  // closing node makes nine.
  EXPECT_EQ(out.TotalNodes(), 9);

  // One path of one subpath welds to a copy of itself.
  const NodePath one = Ellipse(0, 0, 1000, 600);
  ASSERT_TRUE(WeldPaths({one}, out));
  // Equal counts are required first, since the loop indexes both node lists by the input's length.
  ASSERT_EQ(out.counts, one.counts);
  for (size_t i = 0; i < one.nodes.size(); ++i) {
    EXPECT_EQ(out.nodes[i].x, one.nodes[i].x);
    EXPECT_EQ(out.nodes[i].y, one.nodes[i].y);
  }
}

TEST(PathBoolean, CutCurvesComeBackAsRefittedCubics) {
  NodePath out;
  // The bar sticks out 10000 units above and below the circle, so it cuts right through and leaves
  // a left and a right part.
  ASSERT_TRUE(CutPaths({Ellipse(0, 0, 100000, 100000), Rect(40000, -10000, 60000, 110000)}, 1, false, out));
  ASSERT_EQ(out.SubpathCount(), 2);  // the circle less a vertical bar: two halves
  int cubicEnds = 0;
  // Each cubic has exactly one end node, so this counts cubics. The check asks for a minimum
  // because the number of cubics fitted to an arc is not fixed.
  for (const PolyNode& n : out.nodes) cubicEnds += NodeType(n) == NODE_BEZIER_END;
  EXPECT_GE(cubicEnds, 2);
  EXPECT_TRUE(oracle::AllClosed(out));
}

TEST(PathBoolean, ResultsAreNotLimitedInNumber) {
  // A comb of 1500 teeth less a bar across the teeth leaves 1500 tooth tips and the back.
  std::vector<POINT> comb{{0, 0}};
  // Each tooth takes 20 units: 10 of solid from y = 0 to 100, then a gap of 10. The back lies
  // between y = -50 and 0. The bar from y = 40 to 60 cuts off 1500 tips, while the stumps stay
  // joined to the back as one more outline.
  for (int i = 0; i < 1500; ++i) {
    comb.push_back({i * 20, 100});
    comb.push_back({i * 20 + 10, 100});
    comb.push_back({i * 20 + 10, 0});
    comb.push_back({i * 20 + 20, 0});
  }
  comb.push_back({30000, -50});
  comb.push_back({0, -50});
  NodePath out;
  ASSERT_TRUE(CutPaths({Polygon(comb), Rect(-10, 40, 30010, 60)}, 0, false, out));
  EXPECT_EQ(out.SubpathCount(), 1501);
  EXPECT_TRUE(oracle::AllClosed(out));
}

TEST(PathBoolean, BadInputGivesADefinedResult) {
  NodePieces pieces;
  const PolyNode nodes[] = {{0x41, 0, 0}, {1, 10, 0}, {0xA1, 0, 0}};
  // Six nodes are claimed where three are given.
  const int tooMany[] = {3, 3};
  EXPECT_EQ(PathBoolean(pieces, nodes, tooMany, 2, 3, 0, 0, 0, 16000, nullptr), -1);
  // These counts add up to 2, which would fit in three nodes, so the negative one has to be caught
  // by itself and not through the total.
  const int negative[] = {-1, 3};
  EXPECT_EQ(PathBoolean(pieces, nodes, negative, 2, 3, 0, 0, 0, 16000, nullptr), -1);
  const int empty[] = {0, 0};
  EXPECT_EQ(PathBoolean(pieces, nodes, empty, 2, 3, 0, 0, 0, 16000, nullptr), 0);

  // Beyond the range that survives scaling by 32 the wrappers refuse.
  NodePath out;
  // 2^27 times 32 is 2^32, which no longer fits in 32 bits. A refusal also leaves the output
  // empty.
  EXPECT_FALSE(WeldPaths({Rect(0, 0, 1 << 27, 100), Rect(0, 0, 50, 50)}, out));
  EXPECT_TRUE(out.nodes.empty());

  // The engine itself takes the whole coordinate range without overflow.
  const LONG big = 0x7FFFFFF0, small = -0x7FFFFFF0;
  const PolyNode huge[] = {{0x41, small, small}, {1, big, small}, {1, big, big}, {0xA1, small, small},
                           {0x41, 0, small},     {1, 0, big},     {1, small, 0}, {0xA1, 0, small}};
  const int counts[] = {4, 4};
  EXPECT_GE(PathBoolean(pieces, huge, counts, 2, 8, 0, 0, 0, 16000, nullptr), 1);
  EXPECT_GE(PathBoolean(pieces, huge, counts, 2, 8, 1, 1, 1, 0, nullptr), 0);
}

bool SameNodes(const std::vector<PolyNode>& a, const std::vector<PolyNode>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].flags != b[i].flags || a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

// Turns nodes into text so that a failed comparison shows both lists in full.
std::string Describe(const std::vector<PolyNode>& nodes) {
  std::string s;
  for (const PolyNode& n : nodes)
    s += "(" + std::to_string(n.flags) + " " + std::to_string(n.x) + "," + std::to_string(n.y) + ") ";
  return s;
}

struct JoinCase {
  const char* what;
  std::vector<PolyNode> first, second;
  std::vector<PolyNode> joined;  // flags included
};

TEST(JoinPathFragments, JoinsAtEitherEndAndKeepsCubicsCubic) {
  // In the expected flags 0x41 starts an outline, 0x21 ends an open one on a line, 0x24 ends an
  // open one on a cubic, and 0xA1 ends a closed one. Turning the cubic round swaps its control
  // points: (20, 10), (15, 0) becomes (15, 0), (20, 10), with the types still running 2, 3, 4.
  const JoinCase cases[] = {
      {"end to start",
       {{1, 0, 0}, {1, 10, 0}},
       {{1, 10, 0}, {1, 10, 10}},
       {{0x41, 0, 0}, {1, 10, 0}, {0x21, 10, 10}}},
      {"start to start",
       {{1, 0, 0}, {1, 10, 0}},
       {{1, 0, 0}, {1, 0, 10}},
       {{0x41, 0, 10}, {1, 0, 0}, {0x21, 10, 0}}},
      {"end to end",
       {{1, 0, 0}, {1, 10, 0}},
       {{1, 5, 5}, {1, 10, 0}},
       {{0x41, 0, 0}, {1, 10, 0}, {0x21, 5, 5}}},
      {"reversed cubic",
       {{1, 0, 0}, {1, 10, 0}},
       {{1, 20, 20}, {2, 20, 10}, {3, 15, 0}, {4, 10, 0}},
       {{0x41, 0, 0}, {1, 10, 0}, {2, 15, 0}, {3, 20, 10}, {0x24, 20, 20}}},
      {"closing",
       {{1, 0, 0}, {1, 10, 0}, {1, 10, 10}},
       {{1, 10, 10}, {1, 0, 0}},
       {{0x41, 0, 0}, {1, 10, 0}, {1, 10, 10}, {0xA1, 0, 0}}},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.what);
    FragmentJoiner j;
    EXPECT_EQ(JoinPathFragments(j, c.first.data(), static_cast<int>(c.first.size())), 1);
    EXPECT_EQ(JoinPathFragments(j, c.second.data(), static_cast<int>(c.second.size())), 1);
    const auto out = j.Take();
    ASSERT_EQ(out.size(), 1u);
    // A joined outline may run either way round.
    std::vector<PolyNode> back = ReverseSubpath(c.joined.data(), static_cast<int>(c.joined.size()));
    // After the reversal the last node is the former first one. It keeps its own type but takes
    // over the end and closed bits of the expected last node, so both directions can be compared
    // flags and all.
    back.back().flags = NodeType(back.back()) | (c.joined.back().flags & ~NODE_TYPE_MASK);
    NormalizeSubpathFlags(back.data(), static_cast<int>(back.size()));
    EXPECT_TRUE(SameNodes(out[0], c.joined) || SameNodes(out[0], back)) << Describe(out[0]);
  }
  // A piece of one distinct point is dropped; repeated line nodes go.
  FragmentJoiner j;
  // The second node repeats the first and goes, leaving a single point, which is no piece. The
  // return value is then 0 instead of 1.
  const PolyNode dot[] = {{1, 5, 5}, {1, 5, 5}};
  EXPECT_EQ(JoinPathFragments(j, dot, 2), 0);
}

}  // namespace

namespace {

// The joins done the plain way: every result is a vector of its own, copied, and reversed node
// by node, at every join.
class PlainJoiner {
 public:
  // Strips the input to node types, then merges it with earlier open results for as long as an end
  // meets one of theirs, and stores what has grown at the back of the list.
  void Add(const PolyNode* in, int n) {
    std::vector<PolyNode> p;
    for (int i = 0; i < n; ++i) {
      // Only repeated line nodes are dropped. Dropping a cubic's node would break its group of
      // three, even where the points coincide.
      if (!p.empty() && NodeType(in[i]) == NODE_LINE && Same(in[i], p.back())) continue;
      p.push_back({NodeType(in[i]), in[i].x, in[i].y});
    }
    if (p.size() < 2) return;
    // One merge may bring a new end within reach of another result, so the search starts over.
    // Every pass uses up one result, and the loop also stops once the outline closes.
    while (!Same(p.front(), p.back())) {
      int f = -1;
      for (size_t k = 0; k < results_.size() && f < 0; ++k) {
        const std::vector<PolyNode>& r = results_[k];
        // Emptied slots and closed outlines take no further joins. Among the rest the lowest index
        // wins, which matters where many pieces meet at one point.
        if (r.empty() || Same(r.front(), r.back())) continue;
        for (const PolyNode* end : {&p.front(), &p.back()})
          if (Same(*end, r.front()) || Same(*end, r.back())) f = static_cast<int>(k);
      }
      if (f < 0) break;
      std::vector<PolyNode> F = std::move(results_[static_cast<size_t>(f)]);
      results_[static_cast<size_t>(f)].clear();
      // When two starts or two ends meet, one side has to be turned round, and it is the one with
      // fewer nodes, or p on a tie. A p of 2 nodes against an F of 5 is reversed. The choice fixes
      // the direction of the result, which the comparison with FragmentJoiner checks.
      const bool reverseP = p.size() <= F.size();
      if (Same(p.front(), F.front()))
        p = reverseP ? Concat(Reversed(p), F) : Concat(Reversed(F), p);
      else if (Same(p.front(), F.back()))
        p = Concat(F, p);
      else if (Same(p.back(), F.front()))
        p = Concat(p, F);
      else
        p = reverseP ? Concat(F, Reversed(p)) : Concat(p, Reversed(F));
    }
    // The merged outline goes to the back, not into the slot it came from, so the order of results
    // depends on the last merge.
    results_.push_back(std::move(p));
  }

  std::vector<std::vector<PolyNode>> Take() {
    std::vector<std::vector<PolyNode>> out;
    for (std::vector<PolyNode>& p : results_) {
      if (p.empty()) continue;
      p.front().flags = NODE_FIRST | NODE_LINE;
      // The last node keeps its type, so an outline may end on a cubic. It counts as closed when
      // its two ends are the same point.
      p.back().flags = NodeType(p.back()) | NODE_LAST | (Same(p.front(), p.back()) ? NODE_CLOSED : 0);
      NormalizeSubpathFlags(p.data(), static_cast<int>(p.size()));
      out.push_back(std::move(p));
    }
    return out;
  }

 private:
  static bool Same(const PolyNode& a, const PolyNode& b) { return a.x == b.x && a.y == b.y; }
  static std::vector<PolyNode> Reversed(const std::vector<PolyNode>& c) {
    return ReverseSubpath(c.data(), static_cast<int>(c.size()));
  }
  // Leaves out y's first node because it is the same point as x's last, so 3 nodes and 2 nodes
  // give 4. The callers turn the pieces so that this holds, and y may not be empty.
  static std::vector<PolyNode> Concat(std::vector<PolyNode> x, const std::vector<PolyNode>& y) {
    x.insert(x.end(), y.begin() + 1, y.end());
    return x;
  }
  std::vector<std::vector<PolyNode>> results_;
};

TEST(FragmentJoiner, JoinsAsCopyingTheResultsAtEveryJoinWould) {
  // Short pieces over a grid of 4 x 4 points meet end to end in every way, many at one point;
  // some carry cubics, and some a node type that reversing turns into a line.
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> coord(0, 3), len(2, 5), kind(0, 9), count(1, 60);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::vector<PolyNode>> pieces(static_cast<size_t>(count(rng)));
    for (auto& piece : pieces) {
      piece.push_back({NODE_LINE, coord(rng), coord(rng)});
      // The length is a lower bound: a cubic adds three nodes at once, so a piece with 4 of its 5
      // nodes can end up with 7.
      for (int n = len(rng); static_cast<int>(piece.size()) < n;) {
        const int k = kind(rng);
        if (k == 0) {
          for (DWORD type : {NODE_BEZIER1, NODE_BEZIER2, NODE_BEZIER_END})
            piece.push_back({type, coord(rng), coord(rng)});
        } else {
          piece.push_back({k == 1 ? DWORD{0} : NODE_LINE, coord(rng), coord(rng)});
        }
      }
    }
    FragmentJoiner joiner;
    PlainJoiner plain;
    for (size_t i = 0; i < pieces.size(); ++i) {
      // Even rounds add every piece directly. Odd rounds add pieces 0, 7, 14 and so on and queue
      // those between, so queued and added pieces have to keep their common order.
      const int n = static_cast<int>(pieces[i].size());
      // Queued pieces join as added ones do.
      if (round % 2 == 0 || i % 7 == 0)
        joiner.Add(pieces[i].data(), n);
      else
        joiner.Queue(pieces[i].data(), n);
      plain.Add(pieces[i].data(), n);
    }
    // In odd rounds the last pieces may still be queued here, and Take has to include them.
    const auto got = joiner.Take(), want = plain.Take();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(Describe(got[i]), Describe(want[i])) << i;
  }
}

TEST(SortCrossings, OrdersAsAStableSortBySubSegmentAndParameter) {
  // Runs in order, runs the other way round and scattered crossings, with many ties.
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> sub(0, 6), tick(0, 4), size(0, 300), shape(0, 2);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::vector<SegmentCrossing> list;
    const int n = size(rng);
    while (static_cast<int>(list.size()) < n) {
      const int s = sub(rng), k = shape(rng), run = size(rng) / 10 + 1;
      for (int i = 0; i < run; ++i) {
        // The three shapes are a rising run, a falling run from 1, and random quarters from 0 to
        // 1, which give many equal parameters.
        const double t = k == 0 ? i / double(run) : (k == 1 ? 1 - i / double(run) : tick(rng) / 4.0);
        // The field other holds the position at which the entry was made. It tells tied entries
        // apart and so shows whether their order was kept.
        list.push_back({s, static_cast<int>(list.size()), t, {0, 0}});
      }
    }
    std::vector<SegmentCrossing> want = list;
    std::stable_sort(want.begin(), want.end(), [](const SegmentCrossing& a, const SegmentCrossing& b) {
      return a.sub < b.sub || (a.sub == b.sub && a.t < b.t);
    });
    SortCrossings(list);
    ASSERT_EQ(list.size(), want.size());
    for (size_t i = 0; i < list.size(); ++i) ASSERT_EQ(list[i].other, want[i].other) << i;
  }
}

}  // namespace

namespace {

// A flattened copy of the path's first subpath; the nodes must outlive it.
FlatSubpath FlatOf(const NodePath& path) { return FlattenForWalk(path.nodes.data(), path.counts[0]); }

// The crossings as testing every sub-segment of s against every sub-segment of o in turn finds
// them, with the mirror list as o would find them against s.
void EveryPair(const FlatSubpath& s, const FlatSubpath& o, bool self, std::vector<SegmentCrossing>& list,
               std::vector<SegmentCrossing>& mirror) {
  // A list of points has one sub-segment fewer than points.
  const int sn = static_cast<int>(s.points.size()) - 1, qn = static_cast<int>(o.points.size()) - 1;
  for (int a = 0; a < sn; ++a)
    for (int j = 0; j < qn; ++j) {
      // Neighbouring sub-segments share an end point, which is not a crossing of the outline with
      // itself. In a closed outline the first and the last are neighbours too.
      if (self &&
          (std::abs(a - j) <= 1 || (s.closed && ((a == 0 && j == sn - 1) || (j == 0 && a == sn - 1)))))
        continue;
      const POINT p0 = s.points[static_cast<size_t>(a)], p1 = s.points[static_cast<size_t>(a) + 1];
      const POINT q0 = o.points[static_cast<size_t>(j)], q1 = o.points[static_cast<size_t>(j) + 1];
      double t, u;
      POINT pt, back;
      if (!SubSegmentsCross(p0, p1, q0, q1, &t, &pt)) continue;
      // The mirror entry comes from a call with the sides swapped, since u runs along o while t
      // runs along s. A pair that crosses one way must also cross the other way.
      ASSERT_TRUE(SubSegmentsCross(q0, q1, p0, p1, &u, &back));
      // The 1 and the 0 stand for o and s, and match the indexes passed to CollectCrossings for
      // its list and its mirror.
      list.push_back({a, 1, t, pt});
      mirror.push_back({j, 0, u, back});
    }
}

void ExpectSameCrossings(const std::vector<SegmentCrossing>& got, const std::vector<SegmentCrossing>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(got[i].sub, want[i].sub) << i;
    ASSERT_EQ(got[i].other, want[i].other) << i;
    ASSERT_EQ(got[i].t, want[i].t) << i;  // exactly: the walk orders and cuts by it
    ASSERT_EQ(got[i].pt.x, want[i].pt.x) << i;
    ASSERT_EQ(got[i].pt.y, want[i].pt.y) << i;
  }
}

// Parallel strokes of n edges: horizontal (or vertical) lines one below another, joined at
// alternate ends.
NodePath Hatch(int n, int left, int top, int length, int step, bool vertical) {
  std::vector<POINT> pts;
  // Each stroke brings one edge and one connector, so n = 200 gives 101 strokes. Odd strokes run
  // backwards, which puts the connectors at alternate ends, and Polygon adds the closing edge.
  for (int i = 0; i <= n / 2; ++i) {
    const int across = top + i * step, from = i % 2 ? left + length : left, to = i % 2 ? left : left + length;
    pts.push_back(vertical ? POINT{across, from} : POINT{from, across});
    pts.push_back(vertical ? POINT{across, to} : POINT{to, across});
  }
  return Polygon(pts);
}

TEST(CollectCrossings, FindsWhatTestingEveryPairFindsInTheSameOrder) {
  struct Case {
    const char* what;
    NodePath a, b;
  };
  // Close to the ends of the 32-bit range, so differences between vertices can exceed it.
  const LONG far = 0x7FFFFF00;
  const Case cases[] = {
      {"circles crossing twice", Polygon(WavyRing(600, 0, 0, 80000, 0, 0, 0)),
       Polygon(WavyRing(600, 50000, 30000, 80000, 0, 0, 0))},
      {"wavy rings with close waves", Polygon(WavyRing(800, 0, 0, 80000, 2000, 50, 0)),
       Polygon(WavyRing(800, 300, 200, 80000, 2000, 50, 2))},
      {"random polygons", RandomPolygon(3, 150, 0, 200000), RandomPolygon(4, 150, 0, 200000)},
      // Vertices on a small grid: shared vertices, vertices on edges, collinear overlaps.
      {"random polygons on a coarse grid", RandomPolygon(5, 120, 0, 6), RandomPolygon(6, 120, 0, 6)},
      // Rings on a coarse grid: repeated points, edges along each other's edges.
      {"rings one unit apart on a coarse grid", Polygon(WavyRing(300, 0, 0, 40, 0, 0, 0)),
       Polygon(WavyRing(300, 1, 0, 40, 0, 0, 0))},
      {"coincident wavy rings on a coarse grid", Polygon(WavyRing(300, 0, 0, 40, 5, 7, 0)),
       Polygon(WavyRing(300, 0, 0, 40, 5, 7, 0))},
      {"hatches across each other", Hatch(200, 0, 0, 10000, 50, false), Hatch(200, 0, 0, 10000, 50, true)},
      {"hatches along each other", Hatch(200, 0, 0, 10000, 50, false),
       Hatch(200, 5000, 25, 10000, 50, false)},
      {"curves against a polygon", Ellipse(0, 0, 100000, 60000), RandomPolygon(7, 60, -10000, 110000)},
      {"the whole coordinate range", RandomPolygon(8, 80, -far, far), RandomPolygon(9, 80, -far, far)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FlatSubpath a = FlatOf(c.a), b = FlatOf(c.b);
    // Each pair is tried both ways round, so each outline serves once as the one searched along
    // and once as the one searched against.
    for (const auto& [s, o] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
      std::vector<SegmentCrossing> list, mirror, wantList, wantMirror;
      EveryPair(*s, *o, false, wantList, wantMirror);
      size_t total = 0;
      // SIZE_MAX sets no limit in practice. The total counts the entries of the list alone, not
      // those of the mirror as well.
      ASSERT_TRUE(CollectCrossings(*s, *o, 1, false, list, &total, SIZE_MAX, &mirror, 0));
      EXPECT_EQ(total, wantList.size());
      ExpectSameCrossings(list, wantList);
      ExpectSameCrossings(mirror, wantMirror);
      // The limit holds at the count exactly and fails one below it.
      if (!wantList.empty()) {
        list.clear(), total = 0;
        EXPECT_TRUE(CollectCrossings(*s, *o, 1, false, list, &total, wantList.size()));
        // The total goes back to zero so that this call counts from the start against its own
        // limit.
        total = 0;
        EXPECT_FALSE(CollectCrossings(*s, *o, 1, false, list, &total, wantList.size() - 1));
      }
      // An outline against itself.
      std::vector<SegmentCrossing> self, wantSelf, unused;
      EveryPair(*s, *s, true, wantSelf, unused);
      // EveryPair marks entries with 1, but the outline is passed as index 0 against itself. Each
      // crossing appears in this list from both of its sub-segments, so no mirror is needed.
      for (SegmentCrossing& w : wantSelf) w.other = 0;
      total = 0;
      ASSERT_TRUE(CollectCrossings(*s, *s, 0, true, self, &total, SIZE_MAX));
      ExpectSameCrossings(self, wantSelf);
      if (!wantSelf.empty()) {
        total = 0;
        EXPECT_FALSE(CollectCrossings(*s, *s, 0, true, self, &total, wantSelf.size() - 1));
      }
    }
  }
}

}  // namespace
