// The rotate (15) and slant (16) actions: done, undone and redone, paths compared within the
// truncation of each turn or slant (one document unit a transform), text angles and a slanted
// text's frame exactly; several objects turned about their common centre come back to it; a path
// with a bound gradient stops the action before anything turns; nothing selected is no step.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/geometry/primitives.h"
#include "tests/view/view_fixture.h"
#include "text/obj_text.h"

namespace vtest {
namespace {

class DrawViewTransform : public ViewTest {
 protected:
  CObjPoly* Path(std::vector<PolyNode> nodes) {
    return static_cast<CObjPoly*>(AddObject(doc, new CObjPoly(nodes.data(), static_cast<int>(nodes.size()))));
  }
  CObjPoly* Rect(int l, int t, int r, int b) {
    return static_cast<CObjPoly*>(AddObject(doc, MakeRect(l, t, r, b)));
  }
  static std::vector<PolyNode> Turned(const CObjPoly* p, int degrees) {
    CObjPoly copy(p->m_nodes.data(), p->NodeCount());
    copy.Rotate(degrees);
    return copy.m_nodes;
  }
  BOOL Rotate(int degrees) {
    CTool::s_nAngle = degrees;
    return view->DoAction(15);
  }
  BOOL Slant(int degrees) {
    CTool::s_nAngle = degrees;
    return view->DoAction(16);
  }
  CObjText* Text(int x, int y) { return AddText(*program, doc, view, x, y); }
};

TEST_F(DrawViewTransform, OneRectangleTurnsAboutItsCentreAndBack) {
  CObjPoly* a = Rect(40000, 40000, 80000, 60000);
  const std::vector<PolyNode> before = a->m_nodes;
  const std::vector<PolyNode> expected = Turned(a, 90);
  view->Select(a);
  ASSERT_TRUE(Rotate(90));
  EXPECT_EQ(NodeDistance(a, expected), 0);
  EXPECT_NEAR(a->m_position.Width(), 20000, 1);  // each coordinate truncated
  EXPECT_EQ(a->m_gradFrame, a->m_position);      // the fill's frame follows
  const CUndoRecord& rec = *view->GetUndoList().back();
  EXPECT_EQ(rec.m_nCode, 15);
  EXPECT_EQ(rec.m_nNewValue, 90);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(view->Undo());
    EXPECT_LE(NodeDistance(a, before), 2 * i + 2) << i;  // one unit a turn
    EXPECT_GE(NodeDistance(a, before), 0);
    EXPECT_EQ(view->m_selection, CDrawObjList{a});
    ASSERT_TRUE(view->Redo());
    EXPECT_LE(NodeDistance(a, expected), 2 * i + 3) << i;
  }
}

TEST_F(DrawViewTransform, AnAsymmetricShapeComesBackToWhereItWas) {
  // Turned about the centre of its bounds, a triangle's bounds centre moves; Undo turns it back and
  // puts the centre where it was.
  CObjPoly* tri = Path({{0x41, 20000, 20000}, {1, 60000, 20000}, {1, 20000, 60000}, {0xA1, 20000, 20000}});
  const std::vector<PolyNode> before = tri->m_nodes;
  view->Select(tri);
  ASSERT_TRUE(Rotate(45));
  const std::vector<PolyNode> after = tri->m_nodes;
  ASSERT_TRUE(view->Undo());
  EXPECT_LE(NodeDistance(tri, before), 2);
  EXPECT_GE(NodeDistance(tri, before), 0);
  ASSERT_TRUE(view->Redo());
  EXPECT_LE(NodeDistance(tri, after), 3);
}

TEST_F(DrawViewTransform, SeveralObjectsTurnRoundTheirCommonCentreAndComeBackToIt) {
  CObjPoly* a = Rect(20000, 20000, 40000, 30000);
  CObjPoly* b = Rect(80000, 60000, 100000, 90000);
  const std::vector<PolyNode> beforeA = a->m_nodes, beforeB = b->m_nodes;
  const CPoint c((20000 + 100000) / 2, (20000 + 90000) / 2);
  view->Select(a);
  view->Select(b, TRUE);
  ASSERT_TRUE(Rotate(45));
  const double r45 = 45 * 0.017453292519444445;
  for (auto [p, was] :
       {std::pair{a, CRect(20000, 20000, 40000, 30000)}, std::pair{b, CRect(80000, 60000, 100000, 90000)}}) {
    POINT expected;
    RotatePoint(was.CenterPoint().x, was.CenterPoint().y, c.x, c.y, r45, &expected);
    EXPECT_NEAR(p->m_position.CenterPoint().x, expected.x, 2);
    EXPECT_NEAR(p->m_position.CenterPoint().y, expected.y, 2);
  }
  EXPECT_EQ(view->GetUndoList().back()->m_ptOffset, c);  // the centre they were turned about
  const std::vector<PolyNode> afterA = a->m_nodes, afterB = b->m_nodes;
  // Undo with only one of them selected meanwhile: the recorded centre, not the selection's.
  view->Select(a);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(view->Undo());
    EXPECT_LE(NodeDistance(a, beforeA), 2 * i + 2);
    EXPECT_LE(NodeDistance(b, beforeB), 2 * i + 2);
    EXPECT_EQ(view->m_selection, (CDrawObjList{a, b}));
    ASSERT_TRUE(view->Redo());
    EXPECT_LE(NodeDistance(a, afterA), 2 * i + 3);
    EXPECT_LE(NodeDistance(b, afterB), 2 * i + 3);
  }
}

TEST_F(DrawViewTransform, ATextsAngleComesBackExactly) {
  CObjText* t = Text(40000, 40000);
  t->m_rotation = 12;
  t->m_slant = -7;
  view->Select(t);
  ASSERT_TRUE(Rotate(30));
  const CUndoRecord& rec = *view->GetUndoList().back();
  EXPECT_EQ(rec.m_uValues, std::vector<UINT>{12u});
  // The action turns the text through its own turn.
  CObjText probe;
  probe.m_rotation = 12;
  probe.Rotate(30);
  EXPECT_EQ(t->m_rotation, probe.m_rotation);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(t->m_rotation, 12);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(t->m_rotation, probe.m_rotation);
  ASSERT_TRUE(view->Undo());

  // A slanted text gets its slant and its own frame back, also in a selection of several.
  CObjPoly* other = Rect(100000, 100000, 120000, 110000);
  const CRect frame = t->m_position;
  view->Select(t);
  view->Select(other, TRUE);
  ASSERT_TRUE(Slant(20));
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(t->m_slant, -7);
  EXPECT_EQ(t->m_position, frame);
  EXPECT_EQ(t->m_rotation, 12);
}

TEST_F(DrawViewTransform, APathSlantsOverItsBottomEdgeAndBack) {
  CObjPoly* a = Rect(40000, 40000, 80000, 60000);
  const std::vector<PolyNode> before = a->m_nodes;
  view->Select(a);
  ASSERT_TRUE(Slant(-30));
  EXPECT_EQ(a->m_nodes[2].x, 80000);  // the bottom edge stays
  EXPECT_EQ(a->m_nodes[3].x, 40000);
  const double shift = 20000 * std::tan(-30 * 3.1415926535 / 180);
  EXPECT_NEAR(a->m_nodes[0].x, 40000 + shift, 1);
  const std::vector<PolyNode> after = a->m_nodes;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(view->Undo());
    EXPECT_LE(NodeDistance(a, before), 2 * i + 2);
    EXPECT_GE(NodeDistance(a, before), 0);
    ASSERT_TRUE(view->Redo());
    EXPECT_LE(NodeDistance(a, after), 2 * i + 3);
  }
  // A quarter turn's slant has no finite width: refused, nothing changes.
  const std::vector<PolyNode> now = a->m_nodes;
  const size_t steps = view->GetUndoList().size();
  EXPECT_FALSE(Slant(90));
  EXPECT_FALSE(Slant(-90));
  EXPECT_EQ(NodeDistance(a, now), 0);
  EXPECT_EQ(view->GetUndoList().size(), steps);
}

TEST_F(DrawViewTransform, ABoundGradientStopsTheActionBeforeAnythingTurnsAndNothingSelectedIsNoStep) {
  CObjPoly* a = Rect(20000, 20000, 40000, 30000);
  CObjPoly* b = Rect(60000, 20000, 80000, 30000);
  b->SetGradientFill(GradationRecord{});
  b->m_extraValue = 1;  // the gradient placed by the frame
  const std::string page = PageBytes(doc);
  view->Select(a);
  view->Select(b, TRUE);
  EXPECT_FALSE(Rotate(30));
  EXPECT_FALSE(Slant(30));
  EXPECT_EQ(PageBytes(doc), page);  // not even the first object turned
  EXPECT_TRUE(view->GetUndoList().empty());
  b->m_extraValue = 0;  // a gradient of its own: turned as any path
  EXPECT_TRUE(Rotate(30));
  ASSERT_TRUE(view->Undo());

  view->Select(nullptr);
  const size_t steps = view->GetUndoList().size();
  EXPECT_FALSE(Rotate(30));
  EXPECT_FALSE(Slant(30));
  EXPECT_EQ(view->GetUndoList().size(), steps);
}

TEST_F(DrawViewTransform, ARotationAndASlantUnwindInReverseOrder) {
  CObjPoly* a = Rect(40000, 40000, 80000, 60000);
  const std::vector<PolyNode> before = a->m_nodes;
  view->Select(a);
  ASSERT_TRUE(Rotate(30));
  const std::vector<PolyNode> turned = a->m_nodes;
  ASSERT_TRUE(Slant(15));
  const std::vector<PolyNode> both = a->m_nodes;
  ASSERT_TRUE(view->Undo());
  EXPECT_LE(NodeDistance(a, turned), 2);
  ASSERT_TRUE(view->Undo());
  EXPECT_LE(NodeDistance(a, before), 4);
  ASSERT_TRUE(view->Redo());
  ASSERT_TRUE(view->Redo());
  EXPECT_LE(NodeDistance(a, both), 6);
  EXPECT_GE(NodeDistance(a, both), 0);
}

}  // namespace
}  // namespace vtest
