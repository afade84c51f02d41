/*
 * Checks the node editing operations on paths against results written out node by node. A test
 * builds its input with Path, runs one operation, compares the outcome through Matches and prints
 * it with Describe when they differ. A node is a flags word with x and y: the low digit is its
 * type, 0x40 marks the first node of a subpath, 0x20 the last, and 0x80 is added where the subpath
 * is closed. Selections hold node indices that run on from one subpath to the next, so they must
 * be recounted whenever the input of a case changes.
 */
#include "model/geometry/node_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/geometry/bezier.h"

namespace {

using Nodes = std::vector<PolyNode>;

// Appends the subpaths in the order given, which fixes the node indices: with a first subpath of
// two nodes, node 2 of the second one is selected as 4.
NodePath Path(const std::vector<Nodes>& subs) {
  NodePath p;
  for (const Nodes& s : subs) p.AddSubpath(s);
  return p;
}

// Walks the nodes with one running index while the counts say where a bracket closes, so the
// counts must add up to no more than the nodes present.
std::string Describe(const NodePath& p) {
  std::string s;
  size_t at = 0;
  for (int c : p.counts) {
    s += "[";
    for (int i = 0; i < c; ++i, ++at) {
      // The longest entry is a blank, eight hex digits, a colon, two numbers of 11 characters, a
      // comma and the terminator: 34 characters, which 48 hold.
      char buf[48];
      snprintf(buf, sizeof buf, " %X:%d,%d", p.nodes[at].flags, p.nodes[at].x, p.nodes[at].y);
      s += buf;
    }
    s += " ]";
  }
  return s;
}

// Control points (types 2 and 3) are compared only when wanted, since fitted ones depend on the
// fitter.
bool Matches(const NodePath& got, const std::vector<Nodes>& want, bool controls = true) {
  const NodePath w = Path(want);
  // Compared before any node, because equal counts are what lets the loop use one index for both
  // paths.
  if (got.counts != w.counts) return false;
  for (size_t i = 0; i < w.nodes.size(); ++i) {
    const PolyNode &g = got.nodes[i], &e = w.nodes[i];
    if (g.flags != e.flags) return false;
    // The flags already agree here, so the type of the expected node holds for both.
    const bool control = NodeType(e) == NODE_BEZIER1 || NodeType(e) == NODE_BEZIER2;
    if ((controls || !control) && (g.x != e.x || g.y != e.y)) return false;
  }
  return true;
}

// One deletion and its outcome. An empty want stands for a false return, in which case the output
// path is not looked at; controls is switched off where a cubic is fitted anew and only its end
// nodes are certain.
struct EditCase {
  const char* what;
  std::vector<Nodes> in;
  NodeSelection sel;
  std::vector<Nodes> want;  // empty: nothing left
  bool controls = true;
};

// A(0,0) B(100,0) C(100,100) D(0,100) closed.
const Nodes kSquare{{0x41, 0, 0}, {1, 100, 0}, {1, 100, 100}, {1, 0, 100}, {0xA1, 0, 0}};

TEST(NodeEditing, DeleteSelectedNodes) {
  // Deleting one end of a lone cubic leaves no segment, hence no path. When the first node of an
  // open path goes, the control points of its cubic go too and the next end node takes over the
  // first-node flag. Deleting A from the square takes both 0 and 4, since the closing node repeats
  // it; the path then starts and closes at D, the last node that remains.
  const EditCase cases[] = {
      {"inner line node", {{{0x41, 0, 0}, {1, 10, 0}, {0x21, 20, 0}}}, {1}, {{{0x41, 0, 0}, {0x21, 20, 0}}}},
      {"inner node before a cubic",
       {{{0x41, 0, 0}, {1, 10, 0}, {2, 13, 5}, {3, 17, 5}, {0x24, 20, 0}}},
       {1},
       {{{0x41, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0x24, 20, 0}}},
       false},
      {"any node of a lone cubic", {{{0x41, 0, 0}, {2, 0, 10}, {3, 10, 10}, {0x24, 10, 0}}}, {3}, {}},
      {"first node of an open path",
       {{{0x41, 0, 0}, {2, 0, 10}, {3, 10, 10}, {4, 10, 0}, {1, 20, 0}, {0x21, 30, 0}}},
       {0},
       {{{0x41, 10, 0}, {1, 20, 0}, {0x21, 30, 0}}}},
      {"first and closing node of a polygon",
       {kSquare},
       {0, 4},
       {{{0x41, 0, 100}, {1, 100, 0}, {1, 100, 100}, {0xA1, 0, 100}}}},
      {"control points are not deleted", {kSquare}, {}, {kSquare}},
      {"other subpaths are kept whole",
       {{{0x41, 0, 0}, {0x21, 5, 5}}, kSquare},
       {4},
       {{{0x41, 0, 0}, {0x21, 5, 5}}, {{0x41, 0, 0}, {1, 100, 0}, {1, 0, 100}, {0xA1, 0, 0}}}},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    NodePath out;
    const bool any = DeleteSelectedNodes(Path(c.in), c.sel, out);
    EXPECT_EQ(any, !c.want.empty());
    if (!c.want.empty()) {
      EXPECT_TRUE(Matches(out, c.want, c.controls)) << Describe(out);
    }
  }
}

// Split, join and connect return a new path, so the same input serves as the expected result
// wherever a selection does not fit the operation.
TEST(NodeEditing, SplitJoinAndConnect) {
  const Nodes line5{{0x41, 0, 0}, {1, 10, 0}, {1, 20, 0}, {1, 30, 0}, {0x21, 40, 0}};
  struct Case {
    const char* what;
    std::vector<Nodes> in;
    NodeSelection sel;
    int op;  // 0 split, 1 join, 2.. connect mode op - 1
    std::vector<Nodes> want;
  };
  // A split yields the piece after the node first, and the end of the other piece is moved by
  // (-1000, -1000) so that the two ends do not coincide: (20, 0) becomes (-980, -1000). A closed
  // path opens into a single one running round to its moved start. Joining two subpaths keeps the
  // first one's end node and drops the other's start. The connecting curve has its control points
  // at 10 - 3 and 10 - 6, the truncated thirds of the gap.
  const Case cases[] = {
      {"split an open path",
       {line5},
       {2},
       0,
       {{{0x41, 20, 0}, {1, 30, 0}, {0x21, 40, 0}}, {{0x41, 0, 0}, {1, 10, 0}, {0x21, -980, -1000}}}},
      {"split a closed path",
       {kSquare},
       {1},
       0,
       {{{0x41, 100, 0}, {1, 100, 100}, {1, 0, 100}, {1, 0, 0}, {0x21, -900, -1000}}}},
      {"split with nothing selected", {line5}, {}, 0, {line5}},
      {"join the ends of one path",
       {line5},
       {0, 4},
       1,
       {{{0x41, 0, 0}, {1, 10, 0}, {1, 20, 0}, {1, 30, 0}, {0xA1, 0, 0}}}},
      {"join two paths end to start",
       {{{0x41, 0, 0}, {0x21, 10, 0}}, {{0x41, 50, 50}, {0x21, 60, 60}}, {{0x41, 20, 20}, {0x21, 30, 30}}},
       {1, 2},
       1,
       {{{0x41, 0, 0}, {1, 10, 0}, {0x21, 60, 60}}, {{0x41, 20, 20}, {0x21, 30, 30}}}},
      {"join needs two end nodes", {line5}, {0, 2}, 1, {line5}},
      {"connect the ends by a line",
       {{{0x41, 0, 0}, {1, 10, 0}, {0x21, 10, 10}}},
       {0, 2},
       2,
       {{{0x41, 0, 0}, {1, 10, 0}, {1, 10, 10}, {0xA1, 0, 0}}}},
      {"connect by a vertical corner",
       {{{0x41, 0, 0}, {1, 10, 0}, {0x21, 10, 10}}},
       {0, 2},
       4,
       {{{0x41, 0, 0}, {1, 10, 0}, {1, 10, 10}, {1, 10, 0}, {0xA1, 0, 0}}}},
      {"connect by a horizontal corner",
       {{{0x41, 0, 0}, {1, 10, 0}, {0x21, 10, 10}}},
       {0, 2},
       5,
       {{{0x41, 0, 0}, {1, 10, 0}, {1, 10, 10}, {1, 0, 10}, {0xA1, 0, 0}}}},
      {"connect by a curve across the gap",
       {{{0x41, 0, 0}, {1, 10, 0}, {0x21, 10, 10}}},
       {0, 2},
       3,
       {{{0x41, 0, 0}, {1, 10, 0}, {1, 10, 10}, {2, 7, 7}, {3, 4, 4}, {0xA4, 0, 0}}}},
      {"connect a run of three nodes",
       {line5},
       {1, 2, 3},
       2,
       {{{0x41, 0, 0}, {1, 10, 0}, {1, 30, 0}, {0x21, 40, 0}}}},
      {"connect across subpaths leaves the path", {line5, kSquare}, {0, 6}, 2, {line5, kSquare}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NodePath in = Path(c.in);
    // Codes from 2 on are shifted by one to give the connect mode: 2 is mode 1, a line; 3 is mode
    // 2, a curve; 4 and 5 are modes 3 and 4, the vertical and the horizontal corner.
    const NodePath out = c.op == 0   ? SplitNodes(in, c.sel)
                         : c.op == 1 ? JoinNodes(in, c.sel)
                                     : ConnectEndNodes(in, c.sel, c.op - 1);
    EXPECT_TRUE(Matches(out, c.want)) << Describe(out);
  }
}

TEST(NodeEditing, AlignConvertAndInsert) {
  // Mode 1 puts the selected nodes on the middle of their x range, (0 + 101) / 2 = 50 after
  // truncation. Mode 0 does so for y, where only nodes 0 and 2 count: (0 + 9) / 2 = 4, and the
  // unselected node stays at 5.
  const NodePath three = Path({{{0x41, 0, 0}, {1, 10, 5}, {0x21, 101, 9}}});
  EXPECT_TRUE(Matches(AlignNodes(three, {0, 1, 2}, 1), {{{0x41, 50, 0}, {1, 50, 5}, {0x21, 50, 9}}}));
  EXPECT_TRUE(Matches(AlignNodes(three, {0, 2}, 0), {{{0x41, 0, 4}, {1, 10, 5}, {0x21, 101, 4}}}));

  const NodePath line = Path({{{0x41, 0, 0}, {0x21, 30, 60}}});
  NodePath curve;
  // A line turned into a cubic gets its control points at the thirds, (10, 20) and (20, 40), so
  // its shape does not change and converting back restores the two nodes.
  ASSERT_TRUE(ConvertSelectedSegments(line, {0, 1}, true, curve));
  EXPECT_TRUE(Matches(curve, {{{0x41, 0, 0}, {2, 10, 20}, {3, 20, 40}, {0x24, 30, 60}}})) << Describe(curve);
  NodePath back;
  ASSERT_TRUE(ConvertSelectedSegments(curve, {0, 1}, false, back));
  EXPECT_TRUE(Matches(back, {{{0x41, 0, 0}, {0x21, 30, 60}}}));
  EXPECT_FALSE(ConvertSelectedSegments(line, {0, 1}, false, back)) << "no cubic selected";

  // Two selected segments in a row both get a middle node.
  const NodePath two = Path({{{0x41, 0, 0}, {1, 11, 0}, {0x21, 11, -21}}});
  // Halves are truncated toward zero: 11 / 2 gives 5 and -21 / 2 gives -10. The first insertion
  // moves the later nodes up by one, which the second must allow for.
  EXPECT_TRUE(Matches(InsertMidNodes(two, {0, 1, 2}),
                      {{{0x41, 0, 0}, {1, 5, 0}, {1, 11, 0}, {1, 11, -10}, {0x21, 11, -21}}}))
      << Describe(InsertMidNodes(two, {0, 1, 2}));
  EXPECT_TRUE(Matches(InsertNodeOnCurve(two, {1, 2}, {11, -7}),
                      {{{0x41, 0, 0}, {1, 11, 0}, {1, 11, -7}, {0x21, 11, -21}}}));

  // On a cubic the new node lies on the curve and the two halves end where the cubic did.
  const NodePath arc = Path({{{0x41, 0, 0}, {2, 0, 3000}, {3, 3000, 3000}, {0x24, 3000, 0}}});
  const NodePath mid = InsertMidNodes(arc, {0, 1});
  // The one cubic of four nodes becomes two that share node 3: a start node and twice two control
  // points with an end node.
  ASSERT_EQ(mid.TotalNodes(), 7) << Describe(mid);
  // The halves meet on the curve, at the flattened point before the middle one.
  POINT flat[64];
  // 33 points bound 32 pieces, so the middle point would be flat[16]; the new node sits on
  // flat[15].
  ASSERT_EQ(FlattenBezier(flat, arc.nodes.data(), 4), 33);
  EXPECT_EQ(mid.nodes[3].x, flat[15].x);
  EXPECT_EQ(mid.nodes[3].y, flat[15].y);
  EXPECT_EQ(mid.nodes[6].flags, 0x24u);
  EXPECT_EQ(mid.nodes[6].x, 3000);
  // The point is taken as given and not moved onto the curve, which passes the height 1500 near x
  // = 345.
  const NodePath at = InsertNodeOnCurve(arc, {0, 1}, {600, 1500});
  ASSERT_EQ(at.TotalNodes(), 7);
  EXPECT_EQ(at.nodes[3].x, 600);
  EXPECT_EQ(at.nodes[3].y, 1500);
}

TEST(NodeEditing, RoundCornersOfASquare) {
  // At 0.5 each curve starts 50 units from its corner, with control points 25 units from it.
  // Neighbouring curves therefore meet, and the lines between them have no length but are kept:
  // four corners of four nodes and the closing node make 17. Selecting node 0 is enough to round
  // the corner where the path closes.
  const NodePath out = RoundCorners(Path({kSquare}), {0, 1, 2, 3}, 0.5);
  // Every corner becomes a quarter curve from one side's middle to the next side's middle.
  EXPECT_TRUE(Matches(out, {{{0x41, 0, 50},
                             {2, 0, 25},
                             {3, 25, 0},
                             {4, 50, 0},
                             {1, 50, 0},
                             {2, 75, 0},
                             {3, 100, 25},
                             {4, 100, 50},
                             {1, 100, 50},
                             {2, 100, 75},
                             {3, 75, 100},
                             {4, 50, 100},
                             {1, 50, 100},
                             {2, 25, 100},
                             {3, 0, 75},
                             {4, 0, 50},
                             {0xA1, 0, 50}}}))
      << Describe(out);
}

TEST(NodeEditing, RoundedCornerPointsLandOnWholeUnits) {
  // Legs of length 150 along (3, 4) and (4, -3); at 0.7 the curve starts and ends 105 units from
  // the corner, on the whole-unit points (63, 84) and (84, -63), and its control points lie at
  // half that distance, truncated toward zero.
  const NodePath out = RoundCorners(Path({{{0x41, 90, 120}, {1, 0, 0}, {0x21, 120, -90}}}), {1}, 0.7);
  EXPECT_TRUE(Matches(
      out, {{{0x41, 90, 120}, {1, 63, 84}, {2, 31, 42}, {3, 42, -31}, {4, 84, -63}, {0x21, 120, -90}}}))
      << Describe(out);
}

TEST(NodeEditing, SelectAndDragSegments) {
  NodeSelection sel;
  POINT foot{};
  const Nodes sq = kSquare;
  // The point is 2 units off the side from A to B, within the tolerance of 3. The result is the
  // number of the piece hit, 0 on a line, and the foot is the nearest point on the side.
  EXPECT_EQ(SelectSegmentAt(5, sq.data(), 50, 2, 3, sel, &foot), 0);
  EXPECT_EQ(sel, (NodeSelection{0, 1}));
  EXPECT_EQ(foot.y, 0);
  sel.clear();
  // The closing segment: its last node brings the first node to the front.
  EXPECT_EQ(SelectSegmentAt(5, sq.data(), 1, 50, 3, sel, &foot), 0);
  EXPECT_EQ(sel, (NodeSelection{0, 3, 4}));
  sel.clear();
  EXPECT_EQ(SelectSegmentAt(5, sq.data(), 50, 50, 3, sel, &foot), -1);
  EXPECT_TRUE(sel.empty());

  // Two subpaths: the gap between them is no segment.
  const Nodes two{{0x41, 0, 0}, {0x21, 100, 0}, {0x41, 0, 100}, {0x21, 100, 100}};
  EXPECT_EQ(SelectSegmentAt(4, two.data(), 0, 50, 3, sel, &foot), -1);

  const Nodes cubic{{0x41, 0, 0}, {2, 0, 3000}, {3, 3000, 3000}, {0x24, 3000, 0}};
  // (1500, 2250) is the cubic's point at its half, so a later piece than the first is hit. A hit
  // on a cubic selects its control points along with its ends.
  const int piece = SelectSegmentAt(4, cubic.data(), 1500, 2250, 50, sel, &foot);
  EXPECT_GT(piece, 0);
  EXPECT_EQ(sel, (NodeSelection{0, 1, 2, 3}));

  // Marks of the drag: with 11 pieces, m1 = 4 and m2 = 7; each mark belongs to the later third.
  POINT flat[64];
  ASSERT_EQ(FlattenBezierAuto(flat, cubic.data()), 12);
  struct Drag {
    int grab;
    POINT p1, p2;
  };
  // The pull is (100, 100). Grabbed before m1, only the first control point moves, by that amount;
  // from m2 on, only the second. Between the marks both move, by 135 each, as pieces 4 and 6 show.
  const Drag drags[] = {{3, {100, 3100}, {3000, 3000}},
                        {4, {135, 3135}, {3135, 3135}},
                        {6, {135, 3135}, {3135, 3135}},
                        {7, {0, 3000}, {3100, 3100}}};
  for (const Drag& d : drags) {
    POINT c[2];
    DragCurveSegment(d.grab, cubic.data(), c, {10, 10}, {110, 110});
    EXPECT_EQ(c[0].x, d.p1.x) << d.grab;
    EXPECT_EQ(c[0].y, d.p1.y) << d.grab;
    EXPECT_EQ(c[1].x, d.p2.x) << d.grab;
    EXPECT_EQ(c[1].y, d.p2.y) << d.grab;
  }
}

TEST(NodeEditing, BadSelectionsAreIgnored) {
  const NodePath sq = Path({kSquare});
  NodePath out;
  // Indices outside the path are skipped, so nothing is deleted, yet the result is true because a
  // path is left.
  EXPECT_TRUE(DeleteSelectedNodes(sq, {-5, 99, 1 << 30}, out));
  EXPECT_TRUE(Matches(out, {kSquare}));
  EXPECT_TRUE(Matches(SplitNodes(sq, {-1, 1000}), {kSquare}));
  EXPECT_TRUE(Matches(JoinNodes(sq, {0, 4}), {kSquare})) << "a closed subpath has no free ends";
  NodePath broken = sq;
  // The count now claims 50 nodes where there are five. Deleting reports this as false;
  // RoundCorners, which returns only a path, answers with an empty one.
  broken.counts = {50};
  EXPECT_FALSE(DeleteSelectedNodes(broken, {1}, out));
  EXPECT_EQ(RoundCorners(broken, {1}, 0.5).TotalNodes(), 0);
}

}  // namespace
