// The frame shapes of the fit to frame: node counts, edge kinds and corners of all 24 shapes, the
// exact nodes of the simple ones, and the frame path object.
#include "model/geometry/frame_shapes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/envelope.h"
#include "model/geometry/bezier.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "platform/gdi/gdi_const.h"

namespace {

struct FrameCase {
  int shape;
  int nodes;
  const char* edges;  // top, right, bottom, left: L straight, C cubic
  CPoint corners[4];  // start of the top edge, then the ends of the top, right and bottom edges
};

// Over (0, 0, 10000, 6000): cx 5000, my 3000, hx 5000, hy 3000, qx 2500, q 1500.
const FrameCase kFrames[] = {
    {1, 5, "LLLL", {{0, 3000}, {10000, 0}, {10000, 6000}, {0, 6000}}},
    {2, 5, "LLLL", {{0, 0}, {10000, 3000}, {10000, 6000}, {0, 6000}}},
    {3, 5, "LLLL", {{0, 0}, {10000, 0}, {10000, 6000}, {5000, 6000}}},
    {4, 5, "LLLL", {{0, 0}, {10000, 0}, {5000, 6000}, {0, 6000}}},
    {5, 5, "LLLL", {{0, 1500}, {10000, 0}, {10000, 6000}, {0, 4500}}},
    {6, 5, "LLLL", {{0, 0}, {10000, 1500}, {10000, 4500}, {0, 6000}}},
    {7, 5, "LLLL", {{0, 2500}, {10000, 0}, {10000, 6000}, {0, 3500}}},
    {8, 5, "LLLL", {{0, 0}, {10000, 2500}, {10000, 3500}, {0, 6000}}},
    {9, 7, "CLLL", {{0, 2500}, {10000, 0}, {10000, 6000}, {0, 6000}}},
    {10, 7, "CLLL", {{0, 0}, {10000, 2500}, {10000, 6000}, {0, 6000}}},
    {11, 7, "LLCL", {{0, 0}, {10000, 0}, {10000, 6000}, {0, 2500}}},
    {12, 7, "LLCL", {{0, 0}, {10000, 0}, {10000, 2500}, {0, 6000}}},
    {13, 7, "CLLL", {{0, 3000}, {10000, 3000}, {10000, 6000}, {0, 6000}}},
    // The dome's corners lie on the ellipse about the bottom middle (radii 5000 and 6000) at 225
    // and 315 degrees; the bowl's on the one about the top middle.
    {14, 11, "CCLC", {{1464, 1757}, {8535, 1757}, {10000, 6000}, {0, 6000}}},
    {15, 7, "LLCL", {{0, 0}, {10000, 0}, {10000, 3000}, {0, 3000}}},
    {16, 11, "LCCC", {{0, 0}, {10000, 0}, {8535, 4242}, {1464, 4242}}},
    {17, 13, "CCCC", {}},  // corners from the traced ellipse, below
    {18, 7, "CLLL", {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}},
    {19, 7, "LLCL", {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}},
    {20, 9, "CLCL", {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}},
    {21, 9, "CLCL", {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}},
    {22, 9, "CLCL", {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}},
    {23, 9, "CLCL", {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}},
    {24, 9, "CLCL", {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}},
    {25, 5, "LLLL", {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}},
    {0, 5, "LLLL", {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}},
};

// The kinds of the segments and the on-curve nodes at their ends, walking from node 1.
void Segments(const PolyNode* n, int count, std::string* kinds, std::vector<CPoint>* ends) {
  ends->push_back(CPoint(n[0].x, n[0].y));
  for (int i = 1; i < count; ++i) {
    if (NodeType(n[i]) == NODE_BEZIER1) {
      *kinds += 'C';
      i += 2;
    } else {
      *kinds += 'L';
    }
    ends->push_back(CPoint(n[i].x, n[i].y));
  }
}

}  // namespace

TEST(FrameShapes, EveryShapeIsAClosedOutlineOfFourEdges) {
  POINT traced[kEllipsePolygonPoints];
  ASSERT_EQ(MakeEllipsePolygon(0, 0, 10000, 6000, traced), kEllipsePolygonPoints);
  for (const FrameCase& c : kFrames) {
    SCOPED_TRACE(c.shape);
    PolyNode n[kFrameShapeMaxNodes];
    const int count = MakeFrameShapeNodes(c.shape, 0, 0, 10000, 6000, n);
    ASSERT_EQ(count, c.nodes);
    std::string kinds;
    std::vector<CPoint> ends;
    Segments(n, count, &kinds, &ends);
    EXPECT_EQ(kinds, c.edges);
    ASSERT_EQ(ends.size(), 5u);
    EXPECT_EQ(ends[4], ends[0]);  // the last node repeats node 0
    const CPoint* want = c.corners;
    const CPoint ellipse[4] = {traced[80], traced[112], traced[16], traced[48]};
    if (c.shape == 17) want = ellipse;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ends[k], want[k]) << "corner " << k;
    // Flags: node 0 starts a line; the closing node ends a cubic exactly when a control point
    // comes before it.
    EXPECT_EQ(n[0].flags, 0x41u);
    EXPECT_EQ(n[count - 1].flags, NodeType(n[count - 2]) == NODE_BEZIER2 ? 0xA4u : 0xA1u);
    for (int i = 1; i < count - 1; ++i) EXPECT_EQ(n[i].flags & ~NODE_TYPE_MASK, 0u) << i;
  }
}

TEST(FrameShapes, SimpleShapesAndTheCurvesOfTheArchAndTheBulge) {
  PolyNode n[kFrameShapeMaxNodes];
  ASSERT_EQ(MakeFrameShapeNodes(1, 0, 0, 1000, 1000, n), 5);
  const PolyNode one[5] = {{0x41, 0, 500}, {1, 1000, 0}, {1, 1000, 1000}, {1, 0, 1000}, {0xA1, 0, 500}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(n[i].flags, one[i].flags) << i;
    EXPECT_EQ(CPoint(n[i].x, n[i].y), CPoint(one[i].x, one[i].y)) << i;
  }
  // The wedge's left side is 1000 units high about the middle, whatever the height.
  ASSERT_EQ(MakeFrameShapeNodes(7, 0, 0, 10000, 4000, n), 5);
  EXPECT_EQ(CPoint(n[0].x, n[0].y), CPoint(0, 1500));
  EXPECT_EQ(CPoint(n[3].x, n[3].y), CPoint(0, 2500));

  // The arch rises above the rectangle to about T - hy / 2; the bulge hangs below to B + hy / 2
  // (the bounds come from 12 points per cubic, which miss the middle by a little).
  std::unique_ptr<CObjPoly> arch(MakeFrameShape(13, 0, 0, 10000, 6000));
  EXPECT_NEAR(arch->m_position.top, -1500, 60);
  EXPECT_EQ(arch->m_position.bottom, 6000);
  std::unique_ptr<CObjPoly> bulge(MakeFrameShape(15, 0, 0, 10000, 6000));
  EXPECT_NEAR(bulge->m_position.bottom, 7500, 60);
  EXPECT_EQ(bulge->m_position.top, 0);
  // The bands: 21 bows its top up by a quarter of the width, 22 down.
  std::unique_ptr<CObjPoly> up(MakeFrameShape(21, 0, 0, 10000, 6000));
  std::unique_ptr<CObjPoly> down(MakeFrameShape(22, 0, 0, 10000, 6000));
  EXPECT_EQ(CPoint(up->m_nodes[1].x, up->m_nodes[1].y), CPoint(2500, -2500));
  EXPECT_EQ(CPoint(down->m_nodes[2].x, down->m_nodes[2].y), CPoint(7500, 2500));
  EXPECT_EQ(CPoint(down->m_nodes[5].x, down->m_nodes[5].y), CPoint(7500, 8500));
}

TEST(FrameShapes, TheEllipseFollowsTheInscribedEllipse) {
  std::unique_ptr<CObjPoly> frame(MakeFrameShape(17, 0, 0, 10000, 6000));
  ASSERT_EQ(frame->NodeCount(), 13);
  POINT pts[12];
  double worst = 0;
  for (int i = 0; i + 3 < 13; i += 3) {
    FlattenBezier(pts, &frame->m_nodes[i], 2);
    for (const POINT& p : pts) {
      const double u = (p.x - 5000) / 5000.0, v = (p.y - 3000) / 3000.0;
      worst = std::max(worst, std::fabs(std::sqrt(u * u + v * v) - 1));
    }
  }
  // Each quarter is one cubic fitted with the larger of R and B as its squared tolerance: here
  // about 100 units, under 2 percent of the smaller radius.
  EXPECT_LT(worst, 0.02);
  // Without width or height the ellipse is the plain rectangle.
  PolyNode n[kFrameShapeMaxNodes];
  EXPECT_EQ(MakeFrameShapeNodes(17, 0, 0, 0, 6000, n), 5);
}

TEST(FrameShapes, TheFrameIsARedInsideFramePathWithoutFill) {
  std::unique_ptr<CObjPoly> frame(MakeFrameShape(3, 100, 200, 5100, 3200));
  EXPECT_TRUE(frame->m_bPen);
  EXPECT_EQ(frame->m_logpen.lopnStyle, UINT(PS_INSIDEFRAME));
  EXPECT_EQ(frame->m_logpen.lopnWidth.x, 1);
  EXPECT_EQ(frame->m_logpen.lopnColor, 255u);
  EXPECT_FALSE(frame->m_bBrush);
  EXPECT_TRUE(frame->m_bClosed);
  EXPECT_EQ(frame->SubpathCount(), 1);
  EXPECT_EQ(frame->m_position, CRect(100, 200, 5100, 3200));
}

TEST(FrameShapes, FarOutAndEmptyRectanglesGiveNodesInRange) {
  // Sums and doublings of far-out corners stop at the coordinate range instead of wrapping.
  for (int shape = 0; shape <= 25; ++shape) {
    SCOPED_TRACE(shape);
    for (const RECT& r :
         {RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, RECT{5, 5, 5, 5}, RECT{100, 100, -100, -100}}) {
      PolyNode n[kFrameShapeMaxNodes];
      const int count = MakeFrameShapeNodes(shape, r.left, r.top, r.right, r.bottom, n);
      ASSERT_GE(count, 5);
      ASSERT_LE(count, kFrameShapeMaxNodes);
      EXPECT_EQ(CPoint(n[count - 1].x, n[count - 1].y), CPoint(n[0].x, n[0].y));
    }
  }
}
