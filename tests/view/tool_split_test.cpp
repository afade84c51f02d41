// The split tool: a knife line dragged across selected paths and texts cuts each one it crosses
// in one undoable step, leaves the others alone, keeps the fills, snaps with Ctrl and shows its
// extent while dragging.
#include "view/tool_split.h"

#include <gtest/gtest.h>

#include "model/obj_poly.h"
#include "platform/framework/cursor.h"
#include "platform/framework/window_seams.h"
#include "res/cursors.h"
#include "shell/main_frame.h"
#include "tests/model/picture_test_util.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_input.h"
#include "text/obj_text.h"

namespace vtest {
namespace {

// The tests drag the split tool over objects with simulated mouse input, then read back what
// happened from three places: the page's bytes, the selection and the newest undo record. A cut
// does not alter the original object: it hides it, and the record lists the hidden originals first
// and the results after them, which is why the tests step into m_objects by position. The knife's
// width comes from the main frame, so it is set before each test. Command 33132 switches to the
// tool and needs the objects selected beforehand.
class ToolSplit : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    program->main->m_nKnifeWidth = 1000;  // 1 mm: wide enough to see at any zoom
  }
  CObjPoly* Rect(int l, int t, int r, int b) {
    return static_cast<CObjPoly*>(AddObject(doc, MakeRect(l, t, r, b)));
  }
  // Null when nothing has been recorded, so callers assert on it before reading. The record still
  // belongs to the undo list.
  const CUndoRecord* Newest() {
    return view->GetUndoList().empty() ? nullptr : view->GetUndoList().back().get();
  }
};

TEST_F(ToolSplit, TheKnifeIsARectangleAlongTheLineLengthenedAtBothEnds) {
  std::unique_ptr<CObjPoly> knife(CToolSplit::MakeKnife(CPoint(10000, 5000), CPoint(30000, 5000), 1000));
  ASSERT_TRUE(knife);
  ASSERT_EQ(knife->NodeCount(), 5);
  EXPECT_EQ(knife->m_nodes[0].flags, 0x41u);
  EXPECT_EQ(knife->m_nodes[4].flags, 0xA1u);
  // Half the width, 500, is added on every side: 5000 becomes 4500 to 5500 across the line, and
  // 10000 to 30000 becomes 9500 to 30500 along it.
  EXPECT_EQ(knife->m_position, CRect(9500, 4500, 30500, 5500));
  // Two equal points give the line no direction, so there is no knife.
  EXPECT_EQ(CToolSplit::MakeKnife(CPoint(1, 1), CPoint(1, 1), 1000), nullptr);
}

TEST_F(ToolSplit, ALineAcrossTwoPathsCutsBothInOneStepAndMissesTheThird) {
  CObjPoly* a = Rect(20000, 20000, 60000, 40000);
  CObjPoly* b = Rect(20000, 50000, 60000, 70000);
  CObjPoly* missed = Rect(100000, 20000, 120000, 70000);
  const std::string before = PageBytes(doc);
  view->m_selection = {a, b, missed};
  program->Command(33132);
  ASSERT_EQ(view->m_toolMode, kToolSplit);
  // The line starts above the first path (10000 against 20000) and ends below the second (80000
  // against 70000), so it passes right through both.
  Drag(view, CPoint(40000, 10000), CPoint(40000, 80000));
  EXPECT_TRUE(a->m_bHidden && b->m_bHidden);
  EXPECT_FALSE(missed->m_bHidden);
  const CUndoRecord* rec = Newest();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->m_nCode, 85);
  EXPECT_EQ(rec->m_nParam, 2);
  // Two originals followed by their two results, so the results are the third and the last entry.
  ASSERT_EQ(rec->m_objects.size(), 4u);
  for (CDrawObj* p : {*std::next(rec->m_objects.begin(), 2), rec->m_objects.back()}) {
    auto* cut = static_cast<CObjPoly*>(p);
    EXPECT_EQ(cut->SubpathCount(), 2);  // a left and a right piece
    EXPECT_FALSE(cut->m_bHidden);
  }
  // The uncut object stays selected with the results.
  EXPECT_EQ(view->m_selection.size(), 3u);
  EXPECT_EQ(view->m_selection.front(), missed);
  const std::string after = PageBytes(doc);
  // The path that was missed takes no part in the step, so only the two that were cut are listed.
  const CDrawObjList old{a, b};
  WalkUndoRedo(view, doc, before, &old, after, nullptr);
}

TEST_F(ToolSplit, ASinglePathCutInTwoBecomesTwoPathsThatUndoAndRedoTogether) {
  CObjPoly* a = Rect(20000, 20000, 60000, 40000);
  const std::string before = PageBytes(doc);
  view->Select(a);
  program->Command(33132);
  Drag(view, CPoint(40000, 10000), CPoint(40000, 50000));
  const CUndoRecord* rec = Newest();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->m_nNewFlag, 1);
  // With just one path cut, its result is broken up further into separate objects. In the test
  // with two paths each result stays one object with two subpaths.
  ASSERT_EQ(rec->m_objects.size(), 4u);  // the path, the cut result, its two parts
  CDrawObj* result = *std::next(rec->m_objects.begin());
  const CDrawObjList parts(std::next(rec->m_objects.begin(), 2), rec->m_objects.end());
  EXPECT_TRUE(a->m_bHidden && result->m_bHidden);
  EXPECT_EQ(view->m_selection, parts);
  for (CDrawObj* p : parts) EXPECT_EQ(static_cast<CObjPoly*>(p)->SubpathCount(), 1);
  // One part on each side of the line.
  const CRect p1 = parts.front()->m_position, p2 = parts.back()->m_position;
  // The parts may come in either order. The comparisons are strict because the knife's width takes
  // away the material around 40000, so neither part reaches it.
  EXPECT_TRUE((p1.right < 40000 && p2.left > 40000) || (p2.right < 40000 && p1.left > 40000));
  const CDrawObjList old{a};
  WalkUndoRedo(view, doc, before, &old, PageBytes(doc), &parts);
  ASSERT_TRUE(view->Undo());
  // The undivided result must stay hidden in both directions, or it would be drawn over the
  // restored path.
  EXPECT_TRUE(result->m_bHidden);
}

TEST_F(ToolSplit, NothingIsRecordedWhenTheLineMissesOrIsAClick) {
  CObjPoly* a = Rect(20000, 20000, 60000, 40000);
  view->Select(a);
  program->Command(33132);
  const std::string before = PageBytes(doc);
  // The path ends at 60000, so a line at 80000 misses it. The second drag is inside the path but
  // has no length.
  Drag(view, CPoint(80000, 10000), CPoint(80000, 80000));
  Drag(view, CPoint(40000, 30000), CPoint(40000, 30000));
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_TRUE(view->GetUndoList().empty());
  EXPECT_EQ(view->m_selection, CDrawObjList{a});
  // A drag that cuts nothing must still let go of the mouse.
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ToolSplit, CutPiecesKeepAPictureOrAGradientFill) {
  CObjPoly* pictured = Rect(20000, 20000, 60000, 40000);
  pictured->m_pPicture = std::make_unique<CImageData>();
  vel::test::GivePicture(pictured->m_pPicture.get(), 4, 4, [](int, int) { return vel::test::kRed; });
  pictured->m_fillKind = kFillPicture;
  CObjPoly* graded = Rect(20000, 50000, 60000, 70000);
  GradationRecord g;
  g.angle = 33;
  graded->SetGradientFill(g);
  view->m_selection = {pictured, graded};
  program->Command(33132);
  Drag(view, CPoint(40000, 10000), CPoint(40000, 80000));
  const CUndoRecord* rec = Newest();
  ASSERT_NE(rec, nullptr);
  ASSERT_EQ(rec->m_objects.size(), 4u);
  // The results follow the two originals in the order of the selection, so the picture's piece is
  // third and the gradient's is last.
  auto* cutPicture = static_cast<CObjPoly*>(*std::next(rec->m_objects.begin(), 2));
  auto* cutGradient = static_cast<CObjPoly*>(rec->m_objects.back());
  ASSERT_TRUE(cutPicture->m_pPicture);
  EXPECT_EQ(cutPicture->m_pPicture->GetBitmap(), pictured->m_pPicture->GetBitmap());  // shared image
  ASSERT_TRUE(cutGradient->m_pGradient);
  EXPECT_EQ(cutGradient->m_pGradient->angle, 33);
  // The piece has a gradient record of its own, so changing it later cannot reach the hidden
  // original that undo brings back.
  EXPECT_NE(cutGradient->m_pGradient.get(), graded->m_pGradient.get());
}

TEST_F(ToolSplit, ATextCrossedBecomesACutPathAndOneMissedStaysAText) {
  CObjText* crossed = AddText(*program, doc, view, 40000, 40000);
  CObjText* missed = AddText(*program, doc, view, 40000, 120000);
  crossed->MoveBy(40000, 40000);
  missed->MoveBy(40000, 120000);
  Repaint(view);  // the texts get their glyphs and bounds
  const CRect box = crossed->m_position;
  ASSERT_GT(box.Width(), 0);
  view->m_selection = {crossed, missed};
  program->Command(33132);
  // A quarter of the way into the text, with 5000 to spare above and below, so that the line
  // crosses the whole height of the box.
  const int x = box.left + box.Width() / 4;
  Drag(view, CPoint(x, box.top - 5000), CPoint(x, box.bottom + 5000));
  const CUndoRecord* rec = Newest();
  ASSERT_NE(rec, nullptr);
  // One text and one path: a cut text is not divided into separate objects here, and the missed
  // text is not in the record.
  ASSERT_EQ(rec->m_objects.size(), 2u);
  EXPECT_EQ(rec->m_objects.front(), crossed);
  EXPECT_TRUE(crossed->m_bHidden);
  EXPECT_TRUE(rec->m_objects.back()->IsKindOf(RUNTIME_CLASS(CObjPoly)));
  EXPECT_FALSE(missed->m_bHidden);
  EXPECT_NE(std::find(view->m_selection.begin(), view->m_selection.end(), missed), view->m_selection.end());
}

TEST_F(ToolSplit, CtrlSnapsTheLineAndTheStatusBarShowsItsExtent) {
  CObjPoly* a = Rect(20000, 20000, 60000, 40000);
  view->Select(a);
  program->Command(33132);
  const CPoint from = ToDevice(view, CPoint(40000, 10000));
  vel::SimulateMouseMove(view, from);
  EXPECT_EQ(GetCursorId(GetCursor()), IDC_KNIFE);
  vel::SimulateMouseDown(view, vel::MouseButton::Left, from, vel::kControl);
  // Mostly downward with a sideways wobble: with Ctrl the line stays vertical.
  const CPoint to = from + CSize(12, 200);
  vel::SimulateMouseMove(view, to, MK_LBUTTON | MK_CONTROL, vel::kControl);
  EXPECT_EQ(GetCursorId(GetCursor()), IDC_KNIFE_CUTTING);
  EXPECT_TRUE(view->HasFeedback());
  // The 12 pixels of sideways movement are dropped from the tool's last point.
  EXPECT_EQ(CTool::s_ptLast.x, CTool::s_ptPressed.x);
  // The expected end takes the pressed x and the pointer's y, which is where the snapped line
  // ends.
  const CPoint docFrom = DeviceToDoc(view, from), docTo = DeviceToDoc(view, CPoint(from.x, to.y));
  std::string w, h;
  CDrawView::FormatLength(w, 0, 0);
  CDrawView::FormatLength(h, docTo.y - docFrom.y, 0);
  EXPECT_EQ(PaneText(*program, 33063), " " + w + " x " + h);
  // The release is given the unsnapped point, so the tool has to apply Ctrl here as well as during
  // the move.
  vel::SimulateMouseUp(view, vel::MouseButton::Left, to, vel::kControl);
  EXPECT_FALSE(view->HasFeedback());
  const CUndoRecord* rec = Newest();
  ASSERT_NE(rec, nullptr);
  // The knife reaches 500 to either side of the line. The check below asks for only 400, which
  // leaves 100 for rounding.
  auto* cut = static_cast<CObjPoly*>(rec->m_objects.back());
  // A vertical cut: the gap between the pieces runs straight down at the pressed x.
  for (const PolyNode& n : cut->m_nodes) EXPECT_TRUE(n.x <= docFrom.x - 400 || n.x >= docFrom.x + 400) << n.x;
  Paint(view);
  EXPECT_EQ(Snapshot(view), CleanPaint(view));  // the knife line left nothing behind
}

}  // namespace
}  // namespace vtest
