/*
 * Welds, cuts and clips path objects and checks the outcome in two ways: by the bounds of the
 * result and by an oracle that compares the area with a boolean rule on the two inputs. The
 * operations return a new object that the test owns, or null when nothing is left or the input
 * cannot be used. The inputs are mostly plain rectangles, so the expected bounds can be read off
 * directly.
 */
#include "model/shape_ops.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/geometry/path_boolean.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "tests/model/boolean_oracle.h"

namespace {

std::unique_ptr<CObjPoly> Rect(int l, int t, int r, int b) {
  PolyNode nodes[5];
  MakeRectPath(nodes, l, t, r, b);
  return std::make_unique<CObjPoly>(nodes, 5);
}

// Puts an object's nodes and subpath counts into the form that the oracle takes, so inputs and
// result are judged from the same kind of data.
NodePath PathOf(const CObjPoly& obj) {
  NodePath p;
  p.nodes = obj.m_nodes;
  p.counts = obj.m_counts;
  return p;
}

// Bounds alone do not prove a shape: a square with one corner cut out still has the bounds of the
// full square. The tests therefore pair this with the oracle where the area matters.
void ExpectBounds(const CObjPoly& obj, int l, int t, int r, int b) {
  EXPECT_EQ(obj.m_position.left, l);
  EXPECT_EQ(obj.m_position.top, t);
  EXPECT_EQ(obj.m_position.right, r);
  EXPECT_EQ(obj.m_position.bottom, b);
}

TEST(ShapeOps, WeldOfOverlappingRectanglesIsTheirUnionWithTheFirstObjectsPen) {
  auto a = Rect(0, 0, 100, 100), b = Rect(50, 50, 150, 150);
  a->m_logpen.lopnColor = RGB(200, 10, 10);
  std::unique_ptr<CObjPoly> w(WeldObjects({a.get(), b.get()}));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->SubpathCount(), 1);
  EXPECT_TRUE(w->m_bClosed);
  EXPECT_EQ(w->m_logpen.lopnColor, RGB(200, 10, 10));
  ExpectBounds(*w, 0, 0, 150, 150);
  // The rule receives whether a point is inside the first and the second input and says whether
  // the result should contain it. (120, 20) is within the bounds of the weld but in neither
  // square, so it must stay outside. An empty string means agreement.
  EXPECT_EQ(oracle::Check(
                PathOf(*a), PathOf(*b), PathOf(*w), [](bool x, bool y) { return x || y; }, 1.5),
            "");
}

TEST(ShapeOps, CutRemovesTheOverlapFromTheFirstObject) {
  auto a = Rect(0, 0, 100, 100), b = Rect(50, 50, 150, 150);
  std::unique_ptr<CObjPoly> c(CutObjects({a.get(), b.get()}, 1));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->m_bClosed);
  // Only the quarter from 50 to 100 goes; the other corners still reach 0 and 100, so the bounds
  // stay the same.
  ExpectBounds(*c, 0, 0, 100, 100);
  EXPECT_EQ(oracle::Check(
                PathOf(*a), PathOf(*b), PathOf(*c), [](bool x, bool y) { return x && !y; }, 1.5),
            "");

  // With the third argument true the call keeps the overlap instead of removing it.
  std::unique_ptr<CObjPoly> i(CutObjects({a.get(), b.get()}, 1, true));
  ASSERT_TRUE(i);
  ExpectBounds(*i, 50, 50, 100, 100);
  EXPECT_EQ(oracle::Check(
                PathOf(*a), PathOf(*b), PathOf(*i), [](bool x, bool y) { return x && y; }, 1.5),
            "");
}

TEST(ShapeOps, CutByAShapeCoveringTheObjectLeavesNothing) {
  auto a = Rect(10, 10, 20, 20), b = Rect(0, 0, 100, 100);
  std::unique_ptr<CObjPoly> c(CutObjects({a.get(), b.get()}, 1));
  EXPECT_FALSE(c);
}

TEST(ShapeOps, DegenerateListsGiveACopyOrNothing) {
  auto a = Rect(0, 0, 100, 100);
  CObjPoly empty;
  EXPECT_FALSE(WeldObjects({}));
  EXPECT_FALSE(CutObjects({}, 1));
  EXPECT_FALSE(WeldObjects({&empty}));
  EXPECT_FALSE(CutObjects({&empty, a.get()}, 1));
  // A null entry makes the whole weld fail, whereas an object without nodes next to a usable one,
  // as below, merely adds nothing.
  EXPECT_FALSE(WeldObjects({a.get(), nullptr}));

  std::unique_ptr<CObjPoly> one(WeldObjects({a.get()}));
  ASSERT_TRUE(one);
  ExpectBounds(*one, 0, 0, 100, 100);
  EXPECT_TRUE(one->m_bClosed);

  std::unique_ptr<CObjPoly> withEmpty(WeldObjects({a.get(), &empty}));
  ASSERT_TRUE(withEmpty);
  ExpectBounds(*withEmpty, 0, 0, 100, 100);

  // Coordinates beyond boolean space fail instead of wrapping.
  auto huge = Rect(0, 0, static_cast<int>(kBooleanSpaceLimit) + 10, 100);
  EXPECT_FALSE(WeldObjects({huge.get(), a.get()}));
}

TEST(ShapeOps, ClipInsideTheRectangleCopiesThePathUnchanged) {
  // Two control points lie exactly on the top edge, y = 0, so touching the rectangle must count as
  // inside. Comparing flags as well shows that the curve stays a curve and is not flattened into
  // lines.
  PolyNode nodes[] = {{NODE_FIRST | NODE_LINE, 10, 10},
                      {NODE_BEZIER1, 30, 0},
                      {NODE_BEZIER2, 50, 0},
                      {NODE_BEZIER_END, 60, 20},
                      {NODE_LAST | NODE_CLOSED | NODE_LINE, 10, 10}};
  CObjPoly obj(nodes, 5);
  std::unique_ptr<CObjPoly> c(ClipObjectToRect(&obj, RECT{0, 0, 100, 100}));
  ASSERT_TRUE(c);
  ASSERT_EQ(c->m_nodes.size(), obj.m_nodes.size());
  for (size_t k = 0; k < obj.m_nodes.size(); ++k) {
    EXPECT_EQ(c->m_nodes[k].flags, obj.m_nodes[k].flags) << k;
    EXPECT_EQ(c->m_nodes[k].x, obj.m_nodes[k].x) << k;
    EXPECT_EQ(c->m_nodes[k].y, obj.m_nodes[k].y) << k;
  }
  EXPECT_EQ(c->m_counts, obj.m_counts);
}

TEST(ShapeOps, ClipAcrossTheEdgeCutsThePathToTheRectangle) {
  auto a = Rect(0, 0, 100, 100);
  // The rectangle reaches past the square on every side but the left, so only the cut at x = 50
  // changes the bounds.
  std::unique_ptr<CObjPoly> c(ClipObjectToRect(a.get(), RECT{50, -10, 200, 200}));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->m_bClosed);
  ExpectBounds(*c, 50, 0, 100, 100);
  auto r = Rect(50, -10, 200, 200);
  EXPECT_EQ(oracle::Check(
                PathOf(*a), PathOf(*r), PathOf(*c), [](bool x, bool y) { return x && y; }, 1.5),
            "");

  EXPECT_FALSE(ClipObjectToRect(a.get(), RECT{300, 300, 400, 400}));
  EXPECT_FALSE(ClipObjectToRect(nullptr, RECT{0, 0, 10, 10}));
}

TEST(ShapeOps, ClipKeepsTheInsidePiecesOfAnOpenPath) {
  // The line enters at (0, 55), halfway along its first segment, and leaves at (100, 55), halfway
  // along its second. The inside part is thus 100 wide, and the lower limit of 98 leaves two units
  // for rounding.
  PolyNode nodes[] = {
      {NODE_FIRST | NODE_LINE, -50, 50}, {NODE_LINE, 50, 60}, {NODE_LAST | NODE_LINE, 150, 50}};
  CObjPoly line(nodes, 3);
  std::unique_ptr<CObjPoly> c(ClipObjectToRect(&line, RECT{0, 0, 100, 100}));
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->m_bClosed);
  ASSERT_GE(c->NodeCount(), 2);
  EXPECT_GE(c->m_position.left, 0);
  EXPECT_LE(c->m_position.right, 100);
  EXPECT_LE(c->m_position.right - c->m_position.left, 100);
  EXPECT_GE(c->m_position.right - c->m_position.left, 98);
}

}  // namespace
