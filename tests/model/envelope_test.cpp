// The envelope warp: polyline walks, the edge tables of a frame, the mapping of points into all 24
// frame shapes, and fitting path objects of a document into a frame.
#include "model/envelope.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "model/draw_doc.h"
#include "model/geometry/bezier.h"
#include "model/geometry/envelope_warp.h"
#include "model/geometry/frame_shapes.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "tests/model/doc_test_util.h"
#include "tests/model/model_test_util.h"
#include "tests/text/text_test_util.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

const CRect kRef(0, 0, 10000, 6000);

// Open subpaths of five nodes each: the rows, then the columns, of a 5 x 5 grid over the rectangle.
CObjPoly* Grid(const RECT& r) {
  auto* p = new CObjPoly();
  auto at = [&](int i, LONG lo, LONG hi) { return static_cast<LONG>(lo + (int64_t{hi} - lo) * i / 4); };
  for (int dir = 0; dir < 2; ++dir) {
    for (int a = 0; a <= 4; ++a) {
      for (int b = 0; b <= 4; ++b) {
        const LONG x = at(dir == 0 ? b : a, r.left, r.right), y = at(dir == 0 ? a : b, r.top, r.bottom);
        const DWORD flags = b == 0 ? NODE_FIRST | NODE_LINE : b == 4 ? NODE_LAST | NODE_LINE : NODE_LINE;
        p->m_nodes.push_back({flags, x, y});
      }
      p->m_counts.push_back(5);
    }
  }
  p->RecalcBounds();
  return p;
}

// The on-curve nodes of a subpath (cubic control points left out).
std::vector<CPoint> OnCurve(const CObjPoly& p, int subpath) {
  int start = 0;
  for (int s = 0; s < subpath; ++s) start += p.m_counts[s];
  std::vector<CPoint> out;
  for (int i = start; i < start + p.m_counts[subpath]; ++i) {
    const DWORD t = NodeType(p.m_nodes[i]);
    if (t == NODE_LINE || t == NODE_BEZIER_END) out.push_back(CPoint(p.m_nodes[i].x, p.m_nodes[i].y));
  }
  return out;
}

// An edge of the frame as a fine polyline in the orientation of the tables (top and bottom left
// to right, left and right top to bottom).
std::vector<POINT> FineEdge(const CObjPoly& frame, int edge) {
  std::vector<std::vector<POINT>> edges;
  const auto& n = frame.m_nodes;
  for (int i = 1; i < frame.NodeCount(); ++i) {
    std::vector<POINT> e;
    if (NodeType(n[i]) == NODE_BEZIER1) {
      POINT pts[108];
      const int c = FlattenBezier(pts, &n[i - 1], 7);
      e.assign(pts, pts + c);
      i += 2;
    } else {
      e = {{n[i - 1].x, n[i - 1].y}, {n[i].x, n[i].y}};
    }
    edges.push_back(e);
  }
  std::vector<POINT> e = edges[edge];
  if (edge == kEdgeBottom || edge == kEdgeLeft) std::reverse(e.begin(), e.end());
  return e;
}

// The point at a fraction of the polyline's arc length.
POINT AtFraction(const std::vector<POINT>& e, double f) {
  std::vector<double> run{0};
  for (size_t i = 1; i < e.size(); ++i)
    run.push_back(run.back() + std::hypot(e[i].x - e[i - 1].x, e[i].y - e[i - 1].y));
  const double d = f * run.back();
  for (size_t i = 1; i < e.size(); ++i) {
    if (run[i] >= d) {
      const double u = run[i] > run[i - 1] ? (d - run[i - 1]) / (run[i] - run[i - 1]) : 0;
      return {LONG(std::lround(e[i - 1].x + u * (e[i].x - e[i - 1].x))),
              LONG(std::lround(e[i - 1].y + u * (e[i].y - e[i - 1].y)))};
    }
  }
  return e.back();
}

// The reference rectangle as the frame's curved edges grow it.
CRect GrownReference(CObjPoly* frame, const RECT& ref) {
  CDrawObjList only{frame};
  RECT r = ref;
  RefitFrameObjects(only, &r);
  return r;
}

}  // namespace

using vel::test::ViewedDoc;

TEST(EnvelopeWarp, PolylineWalksAndThirds) {
  const POINT line[3] = {{0, 0}, {300, 0}, {300, 400}};
  EXPECT_DOUBLE_EQ(PolylineLength(line, 3), 700.0);
  EXPECT_DOUBLE_EQ(PolylineLength(line, 1), 0.0);
  const struct {
    double distance;
    POINT want;
  } walks[] = {{0, {0, 0}},       {150, {150, 0}},   {-150, {150, 0}},  {300, {300, 0}},
               {500, {300, 200}}, {700, {300, 400}}, {5000, {300, 400}}};
  for (const auto& w : walks) {
    POINT p;
    PointAtLength(line, 3, w.distance, &p);
    EXPECT_EQ(CPoint(p), CPoint(w.want)) << w.distance;
  }

  POINT b[4];
  LineToBezierThirds(0, 0, 10, -10, b);
  EXPECT_EQ(std::vector<CPoint>(b, b + 4), (std::vector<CPoint>{{0, 0}, {3, -3}, {6, -6}, {10, -10}}));
  // Whole thirds come out exactly (integer division, not a multiplication by 1/3).
  LineToBezierThirds(0, 0, 3, 30, b);
  EXPECT_EQ(std::vector<CPoint>(b, b + 4), (std::vector<CPoint>{{0, 0}, {1, 10}, {2, 20}, {3, 30}}));
  LineToBezierThirds(7, 7, 7, 7, b);
  EXPECT_EQ(CPoint(b[1]), CPoint(7, 7));
  LineToBezierThirds(INT_MIN, 0, INT_MAX, 0, b);
  EXPECT_EQ(b[3].x, INT_MAX);
}

TEST(EnvelopeWarp, EdgeTablesTakeFourSegmentsOriented) {
  PolyNode n[kFrameShapeMaxNodes];
  const int count = MakeFrameShapeNodes(4, 0, 0, 10000, 6000, n);  // right side slanting to the bottom middle
  FrameEdges e;
  RECT ref = kRef;
  ASSERT_TRUE(BuildFrameEdges(n, count, &ref, &e));
  EXPECT_FALSE(e.curved);
  EXPECT_EQ(CRect(ref), kRef);
  // Bottom runs left to right, left runs top to bottom; the straight edges have 12 points at the
  // elevenths.
  EXPECT_EQ(CPoint(e.points[kEdgeBottom][0]), CPoint(0, 6000));
  EXPECT_EQ(CPoint(e.points[kEdgeBottom][11]), CPoint(5000, 6000));
  EXPECT_EQ(CPoint(e.points[kEdgeLeft][0]), CPoint(0, 0));
  EXPECT_EQ(CPoint(e.points[kEdgeTop][1]), CPoint(909, 0));
  EXPECT_DOUBLE_EQ(e.ratio[kEdgeBottom], 0.5);
  EXPECT_DOUBLE_EQ(e.ratio[kEdgeLeft], 1.0);
  EXPECT_NEAR(e.ratio[kEdgeRight], std::hypot(5000, 6000) / 6000, 1e-3);

  // A frame whose nodes were edited into five segments, or cut short, is refused and the
  // rectangle stays as it was.
  PolyNode five[6] = {n[0], n[1], n[2], {NODE_LINE, 2500, 6000}, n[3], n[4]};
  EXPECT_FALSE(BuildFrameEdges(five, 6, &ref, &e));
  EXPECT_FALSE(BuildFrameEdges(n, 4, &ref, &e));
  PolyNode arch[kFrameShapeMaxNodes];
  MakeFrameShapeNodes(13, 0, 0, 10000, 6000, arch);
  EXPECT_FALSE(BuildFrameEdges(arch, 3, &ref, &e));  // a cubic without its end
  EXPECT_FALSE(BuildFrameEdges(n, 1, &ref, &e));
  EXPECT_EQ(CRect(ref), kRef);

  // A curved edge grows the rectangle by its flattened points.
  ASSERT_TRUE(BuildFrameEdges(arch, 7, &ref, &e));
  EXPECT_TRUE(e.curved);
  EXPECT_LT(ref.top, -1400);
}

// Every frame shape applied to a grid over the reference rectangle (as the frame's curved edges
// grow it): the corners land on the frame's corners, a point on the rectangle's top or bottom side
// takes the height of the top or bottom edge at the same fraction of its length, and a point on
// the left or right side the x of the left or right edge. Straight frames keep straight segments.
TEST(EnvelopeWarp, EveryFrameShapeMapsCornersAndSidesOfAGrid) {
  for (int shape = 1; shape <= 25; ++shape) {
    SCOPED_TRACE(shape);
    std::unique_ptr<CObjPoly> frame(MakeFrameShape(shape, kRef.left, kRef.top, kRef.right, kRef.bottom));
    const CRect g = GrownReference(frame.get(), kRef);
    std::unique_ptr<CObjPoly> grid(Grid(g));
    CDrawObjList list{grid.get(), frame.get()};
    RECT ref = kRef;
    RefitFrameObjects(list, &ref);
    EXPECT_EQ(CRect(ref), g);

    bool curved = false;
    for (const PolyNode& node : frame->m_nodes) curved |= NodeType(node) == NODE_BEZIER1;
    ASSERT_EQ(grid->SubpathCount(), 10);
    for (int s = 0; s < 10; ++s) ASSERT_EQ(grid->m_counts[s], curved ? 13 : 5) << s;

    // The rows are subpaths 0 to 4 (top to bottom), the columns 5 to 9 (left to right).
    const std::vector<CPoint> top = OnCurve(*grid, 0), bottom = OnCurve(*grid, 4);
    const std::vector<CPoint> left = OnCurve(*grid, 5), right = OnCurve(*grid, 9);
    const std::vector<POINT> fTop = FineEdge(*frame, kEdgeTop), fBottom = FineEdge(*frame, kEdgeBottom);
    const std::vector<POINT> fLeft = FineEdge(*frame, kEdgeLeft), fRight = FineEdge(*frame, kEdgeRight);
    EXPECT_EQ(top.front(), CPoint(fTop.front()));
    EXPECT_EQ(top.back(), CPoint(fTop.back()));
    EXPECT_EQ(bottom.front(), CPoint(fBottom.front()));
    EXPECT_EQ(bottom.back(), CPoint(fBottom.back()));
    EXPECT_EQ(left.back(), bottom.front());
    EXPECT_EQ(right.back(), bottom.back());
    // The tables sample every edge at 12 points: allow for their chords against the fine edge
    // (under 1 percent of the frame here).
    const int tolerance = curved ? 50 : 1;
    for (int i = 0; i <= 4; ++i) {
      EXPECT_NEAR(top[i].y, AtFraction(fTop, i / 4.0).y, tolerance) << "top " << i;
      EXPECT_NEAR(bottom[i].y, AtFraction(fBottom, i / 4.0).y, tolerance) << "bottom " << i;
      EXPECT_NEAR(left[i].x, AtFraction(fLeft, i / 4.0).x, tolerance) << "left " << i;
      EXPECT_NEAR(right[i].x, AtFraction(fRight, i / 4.0).x, tolerance) << "right " << i;
    }
    // Straight frames put the sides of the grid onto the frame's edges.
    if (!curved) {
      for (int i = 0; i <= 4; ++i) {
        EXPECT_NEAR(top[i].x, AtFraction(fTop, i / 4.0).x, 2) << i;
        EXPECT_NEAR(left[i].y, AtFraction(fLeft, i / 4.0).y, 2) << i;
      }
    }
  }
}

TEST(EnvelopeWarp, InsideTheFrameThePointsBlendBetweenTheEdges) {
  // A frame edited into a larger rectangle scales the inside: (x, y) -> (2x, 3y).
  PolyNode big[5];
  MakeRectPath(big, 0, 0, 2000, 3000);
  auto* frame = new CObjPoly(big, 5);
  std::unique_ptr<CObjPoly> owner(frame);
  std::unique_ptr<CObjPoly> grid(Grid(CRect(0, 0, 1000, 1000)));
  CDrawObjList list{grid.get(), frame};
  RECT ref{0, 0, 1000, 1000};
  RefitFrameObjects(list, &ref);
  for (int s = 0; s < 5; ++s)
    for (int i = 0; i < 5; ++i) {
      const CPoint p = OnCurve(*grid, s)[i];
      EXPECT_NEAR(p.x, 500 * i, 1) << s << " " << i;
      EXPECT_NEAR(p.y, 750 * s, 1) << s << " " << i;
    }
}

TEST(EnvelopeWarp, ClosedPathsStayClosedAndStraightSegmentsBendOnlyInCurvedFrames) {
  PolyNode sq[5];
  MakeRectPath(sq, 1000, 1000, 5000, 4000);
  for (int shape : {5, 18}) {
    SCOPED_TRACE(shape);
    std::unique_ptr<CObjPoly> frame(MakeFrameShape(shape, kRef.left, kRef.top, kRef.right, kRef.bottom));
    CObjPoly path(sq, 5);
    CDrawObjList list{&path, frame.get()};
    RECT ref = kRef;
    RefitFrameObjects(list, &ref);
    ASSERT_EQ(path.NodeCount(), shape == 5 ? 5 : 13);
    const PolyNode& first = path.m_nodes.front();
    const PolyNode& last = path.m_nodes.back();
    EXPECT_EQ(first.flags, 0x41u);
    EXPECT_EQ(last.flags, shape == 5 ? 0xA1u : 0xA4u);
    EXPECT_EQ(CPoint(last.x, last.y), CPoint(first.x, first.y));
    EXPECT_TRUE(path.IsClosed());
    if (shape == 18) {
      for (int i = 1; i < 13; ++i) EXPECT_EQ(NodeType(path.m_nodes[i]), DWORD(2 + (i - 1) % 3)) << i;
    }
  }
}

TEST(EnvelopeWarp, AReferenceWithoutHeightMapsToTheMiddleOfTopAndBottom) {
  // Frame 5 over a flat rectangle is edited to span 0..6000; the path lies on the flat rectangle.
  PolyNode n[5] = {{0x41, 0, 1500}, {1, 10000, 0}, {1, 10000, 6000}, {1, 0, 4500}, {0xA1, 0, 1500}};
  CObjPoly frame(n, 5);
  const PolyNode line[3] = {{0x41, 0, 3000}, {1, 5000, 3000}, {0x21, 10000, 3000}};
  CObjPoly path(line, 3);
  CDrawObjList list{&path, &frame};
  RECT ref{0, 3000, 10000, 3000};
  RefitFrameObjects(list, &ref);
  ASSERT_EQ(path.NodeCount(), 3);
  // Top and bottom at x 0: 1500 and 4500; at 5000: 750 and 5250; at 10000: 0 and 6000.
  for (const PolyNode& node : path.m_nodes) EXPECT_EQ(node.y, 3000) << node.x;
  EXPECT_EQ(path.m_nodes[1].x, 5000);
}

TEST(EnvelopeWarp, DegeneratePathsAndFramesGiveResultsInRange) {
  // One-node paths, an empty path, a figure eight touching itself, a zero-size frame, far-out
  // coordinates: every warp ends with nodes inside the coordinate range and sane counts.
  const PolyNode dot[1] = {{0x61, 500, 500}};
  const PolyNode eight[7] = {{0x41, 0, 0}, {1, 1000, 1000}, {1, 2000, 0}, {1, 2000, 1000},
                             {1, 1000, 0}, {1, 0, 1000},    {0xA1, 0, 0}};
  struct Case {
    const PolyNode* nodes;
    int count;
    RECT frameRect;
    RECT ref;
  };
  const Case cases[] = {
      {dot, 1, kRef, kRef},
      {nullptr, 0, kRef, kRef},
      {eight, 7, kRef, {0, 0, 2000, 1000}},
      {eight, 7, {300, 300, 300, 300}, {300, 300, 300, 300}},
      {eight, 7, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
      {eight, 7, kRef, {INT_MAX, INT_MAX, INT_MIN, INT_MIN}},
  };
  for (int shape : {1, 13, 14, 17, 24}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << shape << " " << c.count << " " << c.frameRect.right);
      std::unique_ptr<CObjPoly> frame(
          MakeFrameShape(shape, c.frameRect.left, c.frameRect.top, c.frameRect.right, c.frameRect.bottom));
      CObjPoly path(c.nodes, c.count);
      CDrawObjList list{&path, frame.get()};
      RECT ref = c.ref;
      RefitFrameObjects(list, &ref);
      EXPECT_LE(path.NodeCount(), std::max(c.count, 1) * 3);
      int sum = 0;
      for (int k : path.m_counts) sum += k;
      EXPECT_EQ(sum, path.NodeCount());
    }
  }
}

TEST(EnvelopeWarp, AConvertedTextIsWarpedAgainIntoItsRecordedFramesInOrder) {
  PolyNode sq[5];
  MakeRectPath(sq, 1000, 1000, 9000, 5000);
  CObjPoly path(sq, 5);
  // Without a source text the recorded shapes are not applied.
  path.m_frameKinds = {2, 13};
  path.ReapplyFrames(nullptr);
  EXPECT_EQ(path.NodeCount(), 5);

  // With one, each shape in turn is built over the text's position and the path refitted with that
  // rectangle as reference: the arch's curve grows the text's position in place.
  path.m_pSourceText = std::make_unique<CObjText>();
  path.m_pSourceText->m_position = kRef;
  CObjPoly expected(sq, 5);
  RECT ref = kRef;
  for (int shape : {2, 13}) {
    std::unique_ptr<CObjPoly> frame(MakeFrameShape(shape, ref.left, ref.top, ref.right, ref.bottom));
    CDrawObjList list{&expected, frame.get()};
    RefitFrameObjects(list, &ref);
  }
  path.ReapplyFrames(nullptr);
  EXPECT_EQ(vel::test::NodePoints(path), vel::test::NodePoints(expected));
  EXPECT_EQ(path.NodeCount(), 13);
  EXPECT_EQ(path.m_pSourceText->m_position, CRect(ref));
  EXPECT_LT(path.m_pSourceText->m_position.top, -1400);
}

TEST(FitToFrame, CopiesEachPathIntoThePageWarpedAndSelectsIt) {
  ViewedDoc d;
  CObjPoly* a = vel::test::FilledRectPath(1000, 1000, 4000, 3000, 0x0000FF);
  GradationRecord grad;
  a->SetGradientFill(grad);
  CObjPoly* b = vel::test::FilledRectPath(6000, 3000, 9000, 5000, 0x00FF00);
  auto* other = new CObjGroup();  // not a path: skipped
  auto* text = new CObjText();    // no characters, so no outlines: skipped
  d.doc.Add(a);
  d.doc.Add(b);
  d.doc.Add(other);
  d.doc.Add(text);
  CObjPoly* frame = MakeFrameShape(2, kRef.left, kRef.top, kRef.right, kRef.bottom);
  d.doc.Add(frame);
  const std::string before = vel::test::StoreBytes(*a);

  CDrawObjList list{a, other, b, text, frame};
  RECT ref = kRef;
  FitObjectsToFrame(list, &ref, &d.view);

  // Each copy lies right above its source; the sources are unchanged.
  std::vector<CDrawObj*> page(d.Objects().begin(), d.Objects().end());
  ASSERT_EQ(page.size(), 7u);
  EXPECT_EQ(page[0], a);
  EXPECT_EQ(page[2], b);
  auto* fitA = dynamic_cast<CObjPoly*>(page[1]);
  auto* fitB = dynamic_cast<CObjPoly*>(page[3]);
  ASSERT_TRUE(fitA && fitB);
  EXPECT_EQ(vel::test::StoreBytes(*a), before);
  EXPECT_FALSE(text->m_bHidden);
  // The copy keeps its gradient; the selection is the last new object alone.
  ASSERT_TRUE(fitA->m_pGradient);
  EXPECT_NE(fitA->m_pGradient.get(), a->m_pGradient.get());
  EXPECT_EQ(d.view.m_selection, CDrawObjList{fitB});
  // Frame 2's top falls to the right middle: b's top right corner (9000, 3000) moves down.
  EXPECT_EQ(fitB->m_nodes[1].x, 9000);
  // There the top edge is at 2700 and the bottom at 6000, and the point lies half way down.
  EXPECT_NEAR(fitB->m_nodes[1].y, 4350, 2);
  CRect both;
  both.UnionRect(fitA->m_position, fitB->m_position);
  EXPECT_EQ(CRect(ref), both);
}

TEST(FitToFrame, ATextBecomesItsOutlinesRightAboveItAndIsHidden) {
  ViewedDoc d;
  CCoordMapper mapper = vel::test::UnitMapper();
  CObjText* text =
      vel::test::LaidOutText("Ab", 3000, mapper, vel::test::kGothic, 0, FALSE, {1000, 1000}).release();
  d.doc.Add(text);
  CObjPoly* frame = MakeFrameShape(1, kRef.left, kRef.top, kRef.right, kRef.bottom);
  d.doc.Add(frame);

  CDrawObjList list{text, frame};
  RECT ref = kRef;
  FitObjectsToFrame(list, &ref, &d.view);

  std::vector<CDrawObj*> page(d.Objects().begin(), d.Objects().end());
  ASSERT_EQ(page.size(), 3u);
  EXPECT_EQ(page[0], text);
  EXPECT_TRUE(text->m_bHidden);
  auto* path = dynamic_cast<CObjPoly*>(page[1]);
  ASSERT_NE(path, nullptr);
  EXPECT_GT(path->NodeCount(), 0);
  EXPECT_EQ(path->m_pDocument, &d.doc);
  // The outline keeps its text, so that it can be rebuilt and warped again.
  ASSERT_TRUE(path->m_pSourceText);
  std::string kept;
  path->m_pSourceText->GetText(kept);
  EXPECT_EQ(kept, "Ab");
  EXPECT_EQ(d.view.m_selection, CDrawObjList{path});
  EXPECT_EQ(CRect(ref), CRect(path->m_position));
}

TEST(FitToFrame, WithoutAFrameOfFourSegmentsOrWithoutAViewNothingHappens) {
  ViewedDoc d;
  CObjPoly* a = vel::test::FilledRectPath(1000, 1000, 4000, 3000, 0x0000FF);
  d.doc.Add(a);
  PolyNode five[6] = {{0x41, 0, 0},     {1, 5000, 0}, {1, 10000, 0},
                      {1, 10000, 6000}, {1, 0, 6000}, {0xA1, 0, 0}};
  auto* edited = new CObjPoly(five, 6);
  auto* group = new CObjGroup();
  d.doc.Add(edited);
  d.doc.Add(group);
  for (CDrawObj* frame : {static_cast<CDrawObj*>(edited), static_cast<CDrawObj*>(group)}) {
    CDrawObjList list{a, frame};
    RECT ref = kRef;
    FitObjectsToFrame(list, &ref, &d.view);
    EXPECT_EQ(CRect(ref), kRef);
    EXPECT_EQ(d.Objects().size(), 3u);
  }
  // A copy needs the view's document to live in.
  std::unique_ptr<CObjPoly> frame(MakeFrameShape(1, kRef.left, kRef.top, kRef.right, kRef.bottom));
  CDrawObjList list{a, frame.get()};
  RECT ref = kRef;
  FitObjectsToFrame(list, &ref, nullptr);
  EXPECT_EQ(d.Objects().size(), 3u);
  EXPECT_EQ(CRect(ref), kRef);
}
