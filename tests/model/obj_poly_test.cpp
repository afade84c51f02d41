#include "model/obj_poly.h"

#include <gtest/gtest.h>

#include <random>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/geometry/bezier.h"
#include "model/geometry/primitives.h"
#include "model/geometry/shape_makers.h"
#include "model/one_page.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "res/resources.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "tests/common/mutate.h"
#include "tests/common/test_env.h"
#include "tests/model/model_test_util.h"
#include "view/draw_view.h"

using vel::test::Bytes;

namespace {

// A closed square as one subpath of five line nodes.
std::unique_ptr<CObjPoly> Square(int l, int t, int r, int b) {
  PolyNode nodes[5];
  MakeRectPath(nodes, l, t, r, b);
  return std::make_unique<CObjPoly>(nodes, 5);
}

std::unique_ptr<CObjPoly> Polyline(std::initializer_list<POINT> pts) {
  std::vector<PolyNode> nodes;
  for (POINT p : pts) nodes.push_back({NODE_LINE, p.x, p.y});
  nodes.front().flags = NODE_FIRST | NODE_LINE;
  nodes.back().flags |= NODE_LAST;
  return std::make_unique<CObjPoly>(nodes.data(), int(nodes.size()));
}

CCoordMapper Mapper(double pixelsPerUnit, double zoom) {
  CCoordMapper m;
  m.m_pixelsPerUnitX = m.m_pixelsPerUnitY = pixelsPerUnit;
  m.m_zoom = zoom;
  return m;
}

GradationRecord RedToBlue() {
  GradationRecord g;
  g.kind = kGradLinear;
  g.stops[0] = {0x0000FF, 0};
  g.stops[1] = {0xFF0000, 100};
  return g;
}

}  // namespace

TEST(ObjPolyRecord, ExactBytesOfAPlainPath) {
  auto path = Polyline({{0, 0}, {100, 50}});
  path->m_bContour = TRUE;
  path->m_contourParams[0] = 1;
  path->m_contourParams[1] = 250;
  path->m_contourParams[2] = 1;
  const std::string bytes = vel::test::StoreBytes(*path);
  Bytes tail;
  tail.u32(1).u32(2);                              // one subpath of two nodes
  tail.u32(0).u32(0).u32(NODE_FIRST | NODE_LINE);  // x, y, flags
  tail.u32(100).u32(50).u32(NODE_LAST | NODE_LINE);
  tail.u16(1);                         // plain fill
  tail.u32(0);                         // no source text
  tail.u32(1).u32(1).u32(250).u32(1);  // contour
  ASSERT_EQ(bytes.size(), 90 + tail.s.size());
  EXPECT_EQ(bytes.substr(90), tail.s);
}

TEST(ObjPolyRecord, GradientPathRoundTripsFieldByField) {
  auto path = Square(1000, 2000, 5000, 7000);
  path->SetGradientFill(RedToBlue());
  path->m_fillOffsetX = 30;
  path->m_logpen.lopnColor = 0x123456;
  const std::string bytes = vel::test::StoreBytes(*path);
  EXPECT_EQ(bytes.size(), 90u + 4 + 4 + 5 * 12 + 2 + 114 + 4 + 4);

  CObjPoly back;
  vel::test::LoadBytes(back, bytes);
  EXPECT_EQ(back.m_nodes.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(back.m_nodes[i].x, path->m_nodes[i].x);
    EXPECT_EQ(back.m_nodes[i].y, path->m_nodes[i].y);
    EXPECT_EQ(back.m_nodes[i].flags, path->m_nodes[i].flags);
  }
  EXPECT_EQ(back.m_counts, path->m_counts);
  EXPECT_TRUE(back.m_bClosed);
  ASSERT_TRUE(back.m_pGradient);
  EXPECT_EQ(back.m_fillKind, kFillGradient);
  EXPECT_EQ(back.m_pGradient->stops[1].colour, 0xFF0000);
  EXPECT_EQ(back.m_gradFrame, CRect(1000, 2000, 5000, 7000));
  EXPECT_EQ(back.m_fillOffsetX, 30);
  EXPECT_EQ(back.m_logpen.lopnColor, 0x123456u);
  EXPECT_EQ(vel::test::StoreBytes(back), bytes);
}

TEST(ObjPolyRecord, VersionNineCarriesNoTextOrContourFields) {
  auto path = Square(0, 0, 10, 10);
  std::string bytes = vel::test::StoreBytes(*path);
  bytes.resize(bytes.size() - 8);  // drop source-text and contour flags
  bytes.erase(54, 36);             // and the gradient fields of the base record
  CDrawDoc doc;
  doc.m_nFormatVersion = 9;
  CObjPoly back;
  vel::test::LoadBytes(back, bytes, &doc);
  EXPECT_EQ(back.NodeCount(), 5);
  EXPECT_FALSE(back.m_bContour);
  EXPECT_EQ(vel::test::StoreBytes(back).size(), vel::test::StoreBytes(*path).size());
}

TEST(ObjPolyRecord, RecordsThisProgramCannotHoldYetAreRefused) {
  auto path = Square(0, 0, 10, 10);
  const std::string bytes = vel::test::StoreBytes(*path);
  const size_t kindAt = 90 + 8 + 5 * 12;
  std::string picture = bytes;
  picture[kindAt] = 3;
  std::string text = bytes;
  text[kindAt + 2] = 1;
  for (const std::string& b : {picture, text}) {
    CObjPoly back;
    CMemFile file(b);
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(back.Serialize(ar), CArchiveException);
  }
}

TEST(ObjPolyRecord, DamagedCountsAndMutationsNeverCrash) {
  auto path = Square(0, 0, 1000, 1000);
  path->SetGradientFill(RedToBlue());
  const std::string bytes = vel::test::StoreBytes(*path);
  // Counts beyond the data, negative and zero node counts.
  for (uint32_t bad : {0xFFFFFFFFu, 0x7FFFFFFFu, 0u}) {
    for (size_t at : {size_t(90), size_t(94)}) {
      std::string b = bytes;
      for (int i = 0; i < 4; ++i) b[at + i] = char((bad >> (8 * i)) & 0xFF);
      CObjPoly back;
      CMemFile file(b);
      CArchive ar(&file, CArchive::load);
      if (at == 90 && bad == 0) continue;  // no subpaths is a valid (empty) path
      EXPECT_THROW(back.Serialize(ar), CArchiveException);
    }
  }
  std::mt19937 rng(7);
  for (int round = 0; round < 400; ++round) {
    const std::string b = round < int(bytes.size())
                              ? bytes.substr(0, round)
                              : vel::test::MutateBytes(bytes, rng, std::string_view("\x00\x01\xFF", 3), 4);
    CObjPoly back;
    CMemFile file(b);
    CArchive ar(&file, CArchive::load);
    try {
      back.Serialize(ar);
      back.RecalcBounds();
      vel::test::StoreBytes(back);
    } catch (const CArchiveException&) {
    }
  }
}

TEST(ObjPoly, AppendingTheLastPointAgainOnlyMarksIt) {
  CObjPoly path(CRect(0, 0, 0, 0));
  path.AppendNode({NODE_FIRST | NODE_LINE, 0, 0});
  path.AppendNode({NODE_LINE, 100, 0});
  path.AppendNode({NODE_LINE | NODE_LAST, 100, 0});
  EXPECT_EQ(path.NodeCount(), 2);
  EXPECT_EQ(path.m_counts, std::vector<int>{2});
  EXPECT_EQ(path.m_nodes[1].flags, NODE_LINE | NODE_LAST);
  EXPECT_EQ(path.m_position, CRect(0, 0, 100, 0));
}

TEST(ObjPoly, RotationTruncatesAndNegativeAnglesWrap) {
  auto a = Square(0, 0, 1000, 2000);
  auto b = Square(0, 0, 1000, 2000);
  auto c = Square(0, 0, 1000, 2000);
  a->Rotate(0);
  EXPECT_EQ(a->m_nodes[2].x, 1000);
  EXPECT_EQ(a->m_nodes[2].y, 2000);
  b->Rotate(-90);
  c->Rotate(270);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(b->m_nodes[i].x, c->m_nodes[i].x);
    EXPECT_EQ(b->m_nodes[i].y, c->m_nodes[i].y);
  }
  // About the centre (500, 1000) the corners go to (1500, 500), (1500, 1500), (-500, 1500) and
  // (-500, 500) exactly; the quarter turn by the shortened pi lands a hair beside each, and the
  // results are truncated toward zero, not rounded: 1499.99999998 gives 1499, -499.99999998
  // gives -499 and 1500.00000002 stays 1500.
  a->Rotate(90);
  const CPoint quarter[] = {{1499, 499}, {1500, 1499}, {-499, 1500}, {-500, 500}, {1499, 499}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(CPoint(a->m_nodes[i].x, a->m_nodes[i].y), quarter[i]) << i;
  // A half turn of a line through the centre (500, 1000): its ends swap, and the one that lands
  // a hair short of the row, at y 999.99999996, is truncated to 999.
  auto h = Polyline({{0, 1000}, {1000, 1000}});
  h->Rotate(180);
  EXPECT_EQ(CPoint(h->m_nodes[0].x, h->m_nodes[0].y), CPoint(1000, 999));
  EXPECT_EQ(CPoint(h->m_nodes[1].x, h->m_nodes[1].y), CPoint(0, 1000));
}

TEST(ObjPoly, SlantShiftsByHeightAboveTheBottom) {
  auto p = Square(0, 0, 1000, 1000);
  p->Slant(45);
  EXPECT_EQ(p->m_nodes[0].x, 1000);  // top-left moves by the full height
  EXPECT_EQ(p->m_nodes[3].x, 0);     // bottom-left stays
  EXPECT_EQ(p->m_position, CRect(0, 0, 2000, 1000));
}

TEST(ObjPoly, SetRectMovesOrScales) {
  auto p = Square(0, 0, 100, 100);
  p->SetRect(CRect(50, 60, 150, 160));
  EXPECT_EQ(p->m_nodes[0].x, 50);
  EXPECT_EQ(p->m_nodes[2].y, 160);
  p->SetRect(CRect(50, 60, 250, 160));
  EXPECT_EQ(p->m_nodes[2].x, 250);
  EXPECT_EQ(p->m_position, CRect(50, 60, 250, 160));
}

TEST(ObjPoly, TransformOntoAMirroredFrameMirrorsNodesAndScalesTheGradient) {
  auto p = Polyline({{0, 0}, {100, 0}, {100, 50}});
  p->SetGradientFill(RedToBlue());
  p->m_gradFrame = CRect(0, 0, 40, 20);
  p->m_fillOffsetX = 10;
  p->m_fillOffsetY = 4;
  p->Transform(CRect(0, 0, 100, 50), CRect(200, 0, 0, 100));
  EXPECT_EQ(p->m_nodes[0].x, 200);
  EXPECT_EQ(p->m_nodes[1].x, 0);
  EXPECT_EQ(p->m_nodes[2].y, 100);
  EXPECT_EQ(p->m_gradFrame, CRect(0, 0, 80, 40));
  EXPECT_EQ(p->m_fillOffsetX, 20);
  EXPECT_EQ(p->m_fillOffsetY, 8);

  // A gradient frame of the old frame's size becomes the new position.
  auto q = Square(0, 0, 100, 50);
  q->SetGradientFill(RedToBlue());
  q->Transform(CRect(0, 0, 100, 50), CRect(0, 0, 300, 100));
  EXPECT_EQ(q->m_gradFrame, CRect(0, 0, 300, 100));
}

TEST(ObjPoly, MirroredPathKeepsPaintingItsGradient) {
  // The gradient frame is half the path's size, so the mirror scales it: by the sizes of the
  // frames, so that it keeps a positive size and is still painted into the path's top-left.
  auto p = Square(0, 0, 4000, 4000);
  p->SetGradientFill(RedToBlue());
  p->m_gradFrame = CRect(0, 0, 2000, 2000);
  p->m_logpen.lopnStyle = PS_NULL;
  p->Transform(CRect(0, 0, 4000, 4000), CRect(8000, 0, 4000, 4000));
  EXPECT_EQ(p->m_position, CRect(4000, 0, 8000, 4000));
  EXPECT_EQ(p->m_gradFrame, CRect(0, 0, 2000, 2000));
  vel::test::Canvas canvas(100, 60);
  CCoordMapper m = vel::test::PageMapper();
  p->Draw(&canvas.dc, &m);
  EXPECT_NE(canvas.At(45, 5), vel::test::kWhite);   // inside the gradient frame
  EXPECT_EQ(canvas.At(55, 30), vel::test::kWhite);  // in the path, beyond the frame
}

TEST(ObjPoly, HitTestsFillsAndOutlines) {
  CDrawView view;  // 3 pixels are 794 units
  auto filled = Square(0, 0, 20000, 20000);
  filled->m_bBrush = TRUE;
  EXPECT_TRUE(filled->HitTest(10000, 10000, &view, FALSE));
  auto unfilled = Square(0, 0, 20000, 20000);
  EXPECT_FALSE(unfilled->HitTest(10000, 10000, &view, FALSE));
  EXPECT_TRUE(unfilled->HitTest(10000, 500, &view, FALSE));
  auto open = Polyline({{0, 0}, {20000, 20000}});
  open->m_bBrush = TRUE;
  EXPECT_TRUE(open->HitTest(10300, 10000, &view, FALSE));
  EXPECT_FALSE(open->HitTest(12000, 10000, &view, FALSE));
  view.m_screenMapper.m_bOutline = TRUE;  // outline view ignores the fill
  EXPECT_FALSE(filled->HitTest(10000, 10000, &view, FALSE));
}

TEST(ObjPoly, FilledPathOfSeparatePiecesIsHitInEveryPiece) {
  // Two squares side by side and a hole in the second: the position bounds every piece.
  CDrawView view;
  auto a = Square(0, 0, 20000, 20000);
  auto b = Square(40000, 0, 60000, 20000);
  auto hole = Square(45000, 5000, 55000, 15000);
  CDrawObjList list{a.get(), b.get(), hole.get()};
  CObjPoly pieces(list);
  pieces.m_bBrush = TRUE;
  EXPECT_TRUE(pieces.HitTest(10000, 10000, &view, FALSE));
  EXPECT_TRUE(pieces.HitTest(42000, 10000, &view, FALSE));
  EXPECT_FALSE(pieces.HitTest(50000, 10000, &view, FALSE));  // in the hole, away from its edges
  EXPECT_FALSE(pieces.HitTest(30000, 10000, &view, FALSE));  // between the pieces
}

TEST(ObjPoly, NodeMovesFollowTheClosingPoint) {
  auto p = Square(0, 0, 100, 100);
  p->MovePoint(CPoint(0, 0), CPoint(-10, -20));
  EXPECT_EQ(p->m_nodes[0].x, -10);
  EXPECT_EQ(p->m_nodes[4].y, -20);
  EXPECT_EQ(p->m_position, CRect(-10, -20, 100, 100));
  CDrawView view;
  view.m_nodeSelection = {&p->m_nodes[2]};
  p->MoveSelectedNodes(CPoint(0, 0), CPoint(5, 5), &view);
  EXPECT_EQ(p->m_nodes[2].x, 105);
  EXPECT_EQ(p->NodeIndexOf(p->m_nodes.data() + p->NodeCount()), -1);
  EXPECT_EQ(p->NodeIndexOf(&p->m_nodes[3]), 3);
}

TEST(ObjPoly, CombiningAListKeepsOnlyPaths) {
  auto a = Square(0, 0, 100, 100);
  auto b = Square(200, 0, 300, 100);
  a->m_logbrush.lbColor = 0x00FF00;
  CDrawObj other(CRect(0, 0, 1, 1));
  CDrawObjList list{a.get(), &other, b.get()};
  CObjPoly combined(list);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(combined.m_counts, (std::vector<int>{5, 5}));
  EXPECT_EQ(combined.m_logbrush.lbColor, 0x00FF00u);
  EXPECT_TRUE(combined.m_bClosed);
  EXPECT_EQ(combined.m_position, CRect(0, 0, 300, 100));
}

TEST(ObjPoly, CloneWithDocumentGoesRightAboveTheOriginal) {
  CDrawDoc doc;
  doc.AddPage(-1);
  auto* a = Square(0, 0, 10, 10).release();
  auto* top = Square(0, 0, 10, 10).release();
  doc.Add(a);
  doc.Add(top);
  a->SetGradientFill(RedToBlue());
  auto* shallow = static_cast<CObjPoly*>(a->Clone(&doc, FALSE));
  auto* deep = static_cast<CObjPoly*>(a->Clone(nullptr, TRUE));
  EXPECT_FALSE(shallow->m_pGradient);
  ASSERT_TRUE(deep->m_pGradient);
  EXPECT_NE(deep->m_pGradient.get(), a->m_pGradient.get());
  const CDrawObjList& objs = doc.GetCurrentPage()->m_objects;
  EXPECT_EQ(*std::next(objs.begin()), shallow);
  delete deep;

  // A copy of a contour is a plain path: the contour fields are not copied.
  top->m_bContour = TRUE;
  top->m_contourParams[0] = 1;
  top->m_contourParams[1] = 300;
  top->m_contourParams[2] = 1;
  std::unique_ptr<CObjPoly> copy(static_cast<CObjPoly*>(top->Clone(nullptr, TRUE)));
  EXPECT_FALSE(copy->m_bContour);
  for (LONG v : copy->m_contourParams) EXPECT_EQ(v, 0);
}

TEST(ObjPoly, NewPathsTakeTheMainFramesPenAndOutlineColour) {
  // Without a main window a path keeps the base's pen and line width.
  CObjPoly alone(CRect(0, 0, 10, 10));
  EXPECT_EQ(alone.m_logpen.lopnStyle, UINT(PS_INSIDEFRAME));
  EXPECT_EQ(alone.m_lineWidth, 1);

  vel::test::PrivateFolders folders;
  CDrawApp app;
  auto* frame = new CMainFrame;
  RegisterProgramResources();  // the frame makes its bars from them
  ASSERT_TRUE(frame->LoadFrame(1));
  app.m_pMainWnd = frame;
  CObjPoly fresh(CRect(0, 0, 10, 10));  // a fresh editor's pen: solid, 1 unit, black
  EXPECT_EQ(fresh.m_logpen.lopnStyle, UINT(PS_SOLID));
  EXPECT_EQ(fresh.m_logpen.lopnWidth.x, 1);
  EXPECT_EQ(fresh.m_logpen.lopnColor, 0u);
  EXPECT_EQ(fresh.m_lineWidth, 50);

  frame->m_currentPenStyle = PS_DASH;
  frame->m_currentLineWidth = 750;
  frame->m_currentLineColor = 0x123456;
  PolyNode nodes[5];
  MakeRectPath(nodes, 0, 0, 100, 100);
  CObjPoly byDefault, byRect(CRect(0, 0, 10, 10)), byNodes(nodes, 5);
  for (const CObjPoly* p : {&byDefault, &byRect, &byNodes}) {
    EXPECT_EQ(p->m_logpen.lopnStyle, UINT(PS_DASH));
    EXPECT_EQ(p->m_logpen.lopnWidth.x, 750);
    EXPECT_EQ(p->m_logpen.lopnColor, 0x123456u);
    EXPECT_EQ(p->m_lineWidth, 50);  // the drawn width is the path width, not the frame's
  }
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();  // the frame deletes itself
}

TEST(ObjPoly, BrokenNodeTypesAreRepaired) {
  PolyNode nodes[4] = {{NODE_FIRST | NODE_LINE, 0, 0},
                       {NODE_BEZIER2, 50, 80},
                       {NODE_LINE, 100, 0},
                       {NODE_LINE | NODE_LAST, 100, 100}};
  CObjPoly p(nodes, 4);
  EXPECT_EQ(p.m_position.right, 100);
  EXPECT_EQ(p.m_position.bottom, 100);
}

TEST(ObjPoly, DropRedundantNodesRemovesMiddlesOfStraightRuns) {
  auto p = Polyline({{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}});
  p->DropRedundantNodes();
  EXPECT_EQ(p->NodeCount(), 3);
  EXPECT_EQ(p->m_nodes[1].x, 100);
  EXPECT_EQ(p->m_nodes[2].y, 100);
}

// ---- drawing -----------------------------------------------------------------------------------

TEST(ObjPolyDraw, FilledPathLandsWhereTheMapperPutsIt) {
  for (double zoom : {1.0, 2.0}) {
    vel::test::Canvas canvas(200, 200);
    auto p = Square(2000, 3000, 6000, 8000);  // 100 units per pixel at zoom 1
    p->m_bBrush = TRUE;
    p->m_logbrush.lbColor = 0x0000FF;
    p->m_logpen.lopnColor = 0;
    CCoordMapper m = Mapper(0.01, zoom);
    p->Draw(&canvas.dc, &m);
    const int l = int(20 * zoom), t = int(30 * zoom), r = int(60 * zoom), b = int(80 * zoom);
    EXPECT_EQ(canvas.At((l + r) / 2, (t + b) / 2), 0x0000FFu) << zoom;
    EXPECT_EQ(canvas.At(l + 5, t + 5), 0x0000FFu);
    EXPECT_EQ(canvas.At(l - 5, t + 5), vel::test::kWhite);
    EXPECT_EQ(canvas.At(r + 5, b - 5), vel::test::kWhite);
    EXPECT_EQ(canvas.At(l, (t + b) / 2), 0u);  // the outline
  }
}

TEST(ObjPolyDraw, OutlineViewDrawsAWhitePenBlackWithoutFill) {
  vel::test::Canvas canvas(100, 100);
  auto p = Square(1000, 1000, 8000, 8000);
  p->m_bBrush = TRUE;
  p->m_logbrush.lbColor = 0x0000FF;
  p->m_logpen.lopnColor = 0xFFFFFF;
  CCoordMapper m = Mapper(0.01, 1.0);
  m.m_bOutline = TRUE;
  p->Draw(&canvas.dc, &m);
  EXPECT_EQ(canvas.At(45, 45), vel::test::kWhite);
  EXPECT_EQ(canvas.At(10, 45), 0u);
}

TEST(ObjPolyDraw, GradientFillStaysInsideTheShape) {
  vel::test::Canvas canvas(200, 200);
  PolyNode nodes[13];
  const int n = MakeEllipsePath(nodes, 2000, 2000, 18000, 18000);
  CObjPoly p(nodes, n);
  p.SetGradientFill(RedToBlue());
  CCoordMapper m = Mapper(0.01, 1.0);
  p.Draw(&canvas.dc, &m);
  EXPECT_LE(vel::test::ChannelGap(canvas.At(100, 30), 0x0000FF), 60);   // near the top: red
  EXPECT_LE(vel::test::ChannelGap(canvas.At(100, 170), 0xFF0000), 60);  // near the bottom: blue
  EXPECT_EQ(canvas.At(25, 25), vel::test::kWhite);                      // corner of the frame
  EXPECT_EQ(canvas.At(5, 100), vel::test::kWhite);
}

TEST(ObjPolyDraw, GroupedPathsDrawNothingByThemselves) {
  vel::test::Canvas canvas(50, 50);
  auto p = Square(0, 0, 4000, 4000);
  p->m_bBrush = TRUE;
  p->m_logbrush.lbColor = 0;
  p->m_bGrouped = TRUE;
  CCoordMapper m = Mapper(0.01, 1.0);
  p->Draw(&canvas.dc, &m);
  EXPECT_EQ(canvas.At(20, 20), vel::test::kWhite);
}

TEST(ObjPoly, OutlineHitsSelectTheSegmentAndNoteItsPiece) {
  CDrawView view;  // 3 pixels are 794 units
  auto square = Square(0, 0, 20000, 20000);
  std::vector<PolyNode*> selection;
  ASSERT_TRUE(square->HitTestNode(CPoint(10000, 300), &view, &selection, 3));
  EXPECT_EQ(view.m_lastSegment, 0);
  EXPECT_EQ(selection, (std::vector<PolyNode*>{&square->m_nodes[0], &square->m_nodes[1]}));
  // The closing segment brings the subpath's first node to the front.
  selection.clear();
  ASSERT_TRUE(square->HitTestNode(CPoint(300, 10000), &view, &selection, 3));
  EXPECT_EQ(selection,
            (std::vector<PolyNode*>{&square->m_nodes[0], &square->m_nodes[3], &square->m_nodes[4]}));
  EXPECT_FALSE(square->HitTestNode(CPoint(10000, 10000), &view, &selection, 3));

  // On a curve the view notes which piece of the flattened cubic was hit.
  PolyNode nodes[13];
  MakeEllipsePath(nodes, 0, 0, 20000, 20000);
  CObjPoly ellipse(nodes, 13);
  selection.clear();
  ASSERT_TRUE(ellipse.HitTestNode(CPoint(10000, 0), &view, &selection, 3));
  EXPECT_EQ(selection.size(), 4u);
  EXPECT_GT(view.m_lastSegment, 0);
  EXPECT_FALSE(ellipse.HitTestNode(CPoint(10000, 10000), nullptr, nullptr, 3));
}

// ---- node feedback -------------------------------------------------------------------------------

TEST(ObjPolyNodeFeedback, EachSegmentAtTheSelectedNodesIsDrawnOnce) {
  // Drawn with the XOR-like pen of the node tool: a segment drawn twice would vanish, so every
  // segment that should show must be drawn an odd number of times, the others not at all.
  // Square nodes 0 to 4 (4 closes on 0); segments: top 0-1, right 1-2, bottom 2-3, left 3-4.
  // Curve path: a cubic 0-3 (controls 1 and 2) along the top, then a line 3-4 down the right.
  PolyNode curve[5] = {{NODE_FIRST | NODE_LINE, 1000, 1000},
                       {NODE_BEZIER1, 2000, 1000},
                       {NODE_BEZIER2, 4000, 1000},
                       {NODE_BEZIER_END, 5000, 1000},
                       {NODE_LAST | NODE_LINE, 5000, 5000}};
  enum : unsigned { kTop = 1, kRight = 2, kBottom = 4, kLeft = 8 };
  const struct {
    bool square;
    std::vector<int> selection;
    unsigned drawn;
  } cases[] = {
      {true, {0}, kTop},
      {true, {0, 1}, kTop | kRight},
      {true, {0, 2}, kTop | kRight | kBottom},
      {true, {1, 3}, kTop | kRight | kBottom | kLeft},
      {true, {2, 4}, kRight | kBottom | kLeft},
      {true, {0, 1, 2, 3, 4}, kTop | kRight | kBottom | kLeft},
      {true, {4}, kLeft},
      {false, {0}, kTop},
      {false, {0, 3}, kTop | kRight},
      {false, {0, 4}, kTop | kRight},
      {false, {3}, kTop | kRight},
      {false, {4}, kRight},
      {false, {0, 1, 2, 3}, kTop | kRight},  // both ends of the curve, its control points between them
      {false, {0, 1, 2, 3, 4}, kTop | kRight},
  };
  const POINT middles[] = {{30, 10}, {50, 30}, {30, 50}, {10, 30}};  // top, right, bottom, left
  for (const auto& c : cases) {
    std::unique_ptr<CObjPoly> p =
        c.square ? Square(1000, 1000, 5000, 5000) : std::make_unique<CObjPoly>(curve, 5);
    CDrawView view;
    view.m_screenMapper = vel::test::PageMapper();  // 100 units a pixel
    for (int i : c.selection) view.m_nodeSelection.push_back(&p->m_nodes[i]);
    vel::test::Canvas canvas(60, 60);
    CPen pen(PS_SOLID, 1, COLORREF{0});
    CPen* old = canvas.dc.SelectObject(&pen);
    canvas.dc.SetROP2(R2_NOTXORPEN);
    p->DrawNodeSegments(&canvas.dc, &view);
    canvas.dc.SelectObject(old);
    for (int k = 0; k < 4; ++k) {
      const bool want = (c.drawn >> k) & 1;
      EXPECT_EQ(canvas.At(middles[k].x, middles[k].y), want ? 0u : vel::test::kWhite)
          << (c.square ? "square" : "curve") << " selection of " << c.selection.size() << " from "
          << c.selection.front() << ", segment " << k;
    }
  }
}

TEST(ObjPoly, BoundsAreThoseOfTheFlattenedOutline) {
  // Oracle: the bounds of every line node and of every curve flattened as the screen flattens it.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-50000, 50000);
  for (int round = 0; round < 200; ++round) {
    std::vector<PolyNode> nodes{{NODE_FIRST | NODE_LINE, coord(rng), coord(rng)}};
    const int segments = 1 + round % 7;
    for (int k = 0; k < segments; ++k) {
      if (rng() % 2) {
        nodes.push_back({NODE_BEZIER1, coord(rng), coord(rng)});
        nodes.push_back({NODE_BEZIER2, coord(rng), coord(rng)});
        nodes.push_back({NODE_BEZIER_END, coord(rng), coord(rng)});
      } else {
        nodes.push_back({NODE_LINE, coord(rng), coord(rng)});
      }
    }
    nodes.back().flags |= NODE_LAST;
    CObjPoly path(nodes.data(), static_cast<int>(nodes.size()));
    RECT expected;
    ResetBounds(&expected);
    POINT buf[128];
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (NodeType(nodes[i]) == NODE_LINE) GrowBounds(nodes[i].x, nodes[i].y, &expected);
      if (NodeType(nodes[i]) == NODE_BEZIER1) FlattenBezierAutoBounds(&expected, buf, &nodes[i - 1], FALSE);
    }
    EXPECT_EQ(path.m_position, CRect(expected)) << "round " << round;
  }
}
