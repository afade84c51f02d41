// The fit-to-frame dialog on a drawing: the command opens it (and closes it when chosen again),
// a shape button puts the red frame over the object and hands it to the node tool, apply warps
// the object into the frame as it then is (one undo step), and every other way out leaves the
// document as it was. The dialog ends before anything else changes the document, and apply
// checks that the object is still there.
#include <gtest/gtest.h>

#include "dialogs/fit_frame_dlg.h"
#include "model/obj_group.h"
#include "platform/framework/bitmap_button.h"
#include "platform/framework/message_box.h"
#include "platform/framework/messages.h"
#include "platform/gdi/bitmap.h"
#include "tests/view/view_fixture.h"
#include "text/obj_text.h"

namespace vtest {
namespace {

constexpr UINT kFitFrame = 32850;
constexpr UINT ID_EDIT_DELETE = 57632;

class FitFrameDialog : public ViewTest {
 protected:
  CFitFrameDlg& Dlg() { return program->main->m_fitFrameDlg; }
  CObjPoly* Rect(int l, int t, int r, int b) {
    return static_cast<CObjPoly*>(AddObject(doc, MakeRect(l, t, r, b)));
  }
  // Opens the dialog on the one selected object.
  void Open(CDrawObj* pObj) {
    view->m_selection = {pObj};
    program->Command(kFitFrame);
    ASSERT_TRUE(Dlg().IsOpen());
  }
  void Press(UINT id) {
    auto* button = static_cast<CButton*>(Dlg().GetDlgItem(static_cast<int>(id)));
    ASSERT_NE(button, nullptr);
    button->Click();
  }
  bool ApplyEnabled() { return Dlg().GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }
  size_t PageCount() { return doc->GetCurrentPage()->m_objects.size(); }
};

TEST_F(FitFrameDialog, AShapeButtonPutsTheRedFrameOverTheObjectForTheNodeTool) {
  CObjPoly* rect = Rect(10000, 20000, 50000, 40000);
  Open(rect);
  EXPECT_EQ(Dlg().GetWindowText(), "ﾌﾚｰﾑに合わせる");
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  EXPECT_FALSE(ApplyEnabled());
  // Every button shows its two pictures, 32 x 32.
  for (size_t i = 0; i < CFitFrameDlg::kButtonIds.size(); ++i) {
    CBitmapButton& b = Dlg().m_buttons[i];
    BITMAP up{}, down{};
    ASSERT_TRUE(b.m_bitmap.GetSafeHandle() && b.m_bitmapSel.GetSafeHandle()) << i;
    b.m_bitmap.GetBitmap(&up);
    b.m_bitmapSel.GetBitmap(&down);
    EXPECT_EQ(up.bmWidth, 32);
    EXPECT_EQ(up.bmHeight, 32);
    EXPECT_EQ(down.bmWidth, 32);
  }

  Press(1169);  // FRAME13: the dome
  CObjPoly* frame = Dlg().GetFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Dlg().GetShape(), 13);
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.back(), frame);
  EXPECT_EQ(frame->m_logpen.lopnColor, RGB(255, 0, 0));
  EXPECT_FALSE(frame->m_bBrush);
  // Its straight sides stand on the rectangle's; the dome rises above it.
  EXPECT_EQ(frame->m_position.left, 10000);
  EXPECT_EQ(frame->m_position.right, 50000);
  EXPECT_EQ(frame->m_position.bottom, 40000);
  EXPECT_LT(frame->m_position.top, 20000);
  EXPECT_EQ(view->m_toolMode, kToolNodeEdit);
  EXPECT_EQ(view->m_selection, CDrawObjList{frame});
  EXPECT_EQ(view->m_nodeTool.m_pEditObj, frame);
  EXPECT_TRUE(ApplyEnabled());
  EXPECT_EQ(Dlg().GetTargets(), (std::list<CDrawObj*>{rect}));
  Dlg().OnCancel();
}

TEST_F(FitFrameDialog, ApplyRecordsTheShapeNumberOfTheButtonAndIsOneUndoStep) {
  // The last four buttons do not build the shape of their position.
  const struct {
    UINT id;
    int shape;
  } cases[] = {{1157, 1}, {1172, 16}, {1282, 17}, {1286, 24}, {1287, 23}, {1288, 21}, {1289, 22}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    CObjPoly* rect = Rect(10000, 10000, 40000, 30000);
    const std::string before = PageBytes(doc);
    Open(rect);
    Press(c.id);
    EXPECT_EQ(Dlg().GetShape(), c.shape);
    Press(IDOK);
    EXPECT_FALSE(Dlg().IsOpen());
    EXPECT_EQ(Dlg().GetFrame(), nullptr);
    EXPECT_EQ(view->m_toolMode, kToolSelect);
    ASSERT_FALSE(view->GetUndoList().empty());
    const CUndoRecord& rec = *view->GetUndoList().back();
    EXPECT_EQ(rec.m_nCode, 14);
    ASSERT_EQ(rec.m_objects.size(), 2u);
    EXPECT_EQ(rec.m_objects.front(), rect);
    ASSERT_EQ(view->m_selection.size(), 1u);
    auto* warped = dynamic_cast<CObjPoly*>(view->m_selection.front());
    ASSERT_NE(warped, nullptr);
    EXPECT_NE(warped, rect);
    EXPECT_TRUE(rect->m_bHidden);
    EXPECT_EQ(warped->m_frameKinds, std::vector<DWORD>{static_cast<DWORD>(c.shape)});
    const std::string after = PageBytes(doc);
    EXPECT_NE(after, before);
    const CDrawObjList selBefore{rect}, selAfter{warped};
    WalkUndoRedo(view, doc, before, &selBefore, after, &selAfter);
    view->m_selection.clear();
  }
}

TEST_F(FitFrameDialog, ASecondButtonReplacesTheFrameAndKeepsTheFirstObject) {
  CObjPoly* rect = Rect(10000, 10000, 40000, 30000);
  Open(rect);
  Press(1157);
  CObjPoly* first = Dlg().GetFrame();
  const size_t count = PageCount();
  Press(1170);  // FRAME14
  EXPECT_NE(Dlg().GetFrame(), nullptr);
  EXPECT_EQ(Dlg().GetShape(), 14);
  EXPECT_EQ(PageCount(), count);  // the old frame went, the new one came
  EXPECT_EQ(doc->GetCurrentPage()->Find(first), doc->GetCurrentPage()->m_objects.end());
  EXPECT_EQ(Dlg().GetTargets(), (std::list<CDrawObj*>{rect}));
  EXPECT_EQ(view->m_nodeTool.m_pEditObj, Dlg().GetFrame());
  Press(IDOK);
  auto* warped = static_cast<CObjPoly*>(view->m_selection.front());
  EXPECT_EQ(warped->m_frameKinds, std::vector<DWORD>{14});
}

TEST_F(FitFrameDialog, TheObjectIsWarpedIntoTheFrameAsItsNodesWereMoved) {
  // Shape 1's first node is the left side's top at half height; pulled up to the rectangle's
  // top, the frame is the plain rectangle and the warped object keeps the rectangle's bounds.
  CObjPoly* rect = Rect(10000, 10000, 40000, 30000);
  Open(rect);
  Press(1157);
  CObjPoly* frame = Dlg().GetFrame();
  ASSERT_EQ(frame->m_nodes[0].y, 20000);
  // Node editing the frame takes no snapshot: the frame is the dialog's.
  EXPECT_FALSE(view->DoAction(61));
  EXPECT_EQ(view->GetUndoCount(), 0);
  frame->m_nodes[0].y = 10000;
  frame->m_nodes[frame->NodeCount() - 1].y = 10000;  // the closing node on the first
  frame->RecalcBounds();
  Press(IDOK);
  auto* warped = static_cast<CObjPoly*>(view->m_selection.front());
  const CRect bounds = warped->m_position;
  EXPECT_NEAR(bounds.left, 10000, 2);
  EXPECT_NEAR(bounds.top, 10000, 2);
  EXPECT_NEAR(bounds.right, 40000, 2);
  EXPECT_NEAR(bounds.bottom, 30000, 2);
}

TEST_F(FitFrameDialog, ATextIsReplacedByThePathOfItsOutlinesAndUndoBringsItBack) {
  CObjText* text = AddText(*program, doc, view, 20000, 20000);
  Paint(view);
  ASSERT_GT(text->m_position.Width(), 0);
  const std::string before = PageBytes(doc);
  Open(text);
  Press(1282);  // the ellipse
  Press(IDOK);
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* path = dynamic_cast<CObjPoly*>(view->m_selection.front());
  ASSERT_NE(path, nullptr);
  EXPECT_TRUE(text->m_bHidden);
  EXPECT_EQ(path->m_frameKinds, std::vector<DWORD>{17});
  EXPECT_EQ(view->GetUndoCount(), 1);
  const std::string after = PageBytes(doc);
  const CDrawObjList selBefore{text}, selAfter{path};
  WalkUndoRedo(view, doc, before, &selBefore, after, &selAfter);
}

TEST_F(FitFrameDialog, CancelTheCloseBoxAndTheCommandAgainLeaveTheDocumentAsItWas) {
  CObjPoly* rect = Rect(10000, 10000, 40000, 30000);
  const std::string before = PageBytes(doc);
  const size_t count = PageCount();
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    Open(rect);
    Press(1165);
    ASSERT_NE(Dlg().GetFrame(), nullptr);
    if (way == 0) Press(IDCANCEL);
    if (way == 1) Dlg().SendMessage(WM_CLOSE);
    if (way == 2) program->Command(kFitFrame);  // the frame is the selection: the command is on
    EXPECT_FALSE(Dlg().IsOpen());
    EXPECT_EQ(Dlg().GetFrame(), nullptr);
    EXPECT_TRUE(Dlg().GetTargets().empty());
    EXPECT_EQ(Dlg().GetView(), nullptr);
    EXPECT_EQ(PageCount(), count);
    EXPECT_EQ(PageBytes(doc), before);
    EXPECT_EQ(view->m_toolMode, kToolSelect);
    EXPECT_EQ(view->GetUndoCount(), 0);
  }
  // Opened without a frame, the command closes it too.
  Open(rect);
  program->Command(kFitFrame);
  EXPECT_FALSE(Dlg().IsOpen());
}

TEST_F(FitFrameDialog, TheFrameStandsOverTheFirstObjectOnlyWhenMoreAreCollected) {
  // With the select tool the user may select more and press a button again: only the first
  // object is warped, so the frame is built over it alone.
  CObjPoly* a = Rect(10000, 10000, 30000, 20000);
  CObjPoly* b = Rect(50000, 40000, 90000, 80000);
  Open(a);
  view->OnToolSelect();
  view->m_selection = {a, b};
  Press(1157);
  EXPECT_EQ(Dlg().GetTargets(), (std::list<CDrawObj*>{a, b}));
  EXPECT_EQ(CRect(Dlg().GetFrameRect()), CRect(10000, 10000, 30000, 20000));
  EXPECT_EQ(Dlg().GetFrame()->m_position, CRect(10000, 10000, 30000, 20000));
  Press(IDOK);
  EXPECT_TRUE(a->m_bHidden);
  EXPECT_FALSE(b->m_bHidden);
  auto* warped = static_cast<CObjPoly*>(view->m_selection.front());
  // Shape 1 lowers the top-left corner to half height; the rest of the rectangle is kept.
  EXPECT_NEAR(warped->m_position.left, 10000, 2);
  EXPECT_NEAR(warped->m_position.right, 30000, 2);
  EXPECT_NEAR(warped->m_position.bottom, 20000, 2);
}

TEST_F(FitFrameDialog, TheDialogEndsBeforeAnythingElseChangesTheDocument) {
  // The frame is the dialog's: deleting it is refused, and the dialog stays.
  CObjPoly* rect = Rect(10000, 10000, 40000, 30000);
  CObjPoly* other = Rect(60000, 10000, 80000, 30000);
  Open(rect);
  Press(1157);
  view->OnToolSelect();
  view->m_selection = {Dlg().GetFrame()};
  EXPECT_FALSE(view->DoAction(2));
  EXPECT_TRUE(Dlg().IsOpen());
  // Any other action ends it first, the frame gone, the action done.
  view->m_selection = {other};
  EXPECT_TRUE(view->DoAction(2));
  EXPECT_FALSE(Dlg().IsOpen());
  EXPECT_EQ(Dlg().GetFrame(), nullptr);
  EXPECT_EQ(PageCount(), 2u);
  EXPECT_TRUE(other->m_bHidden);

  // Undo ends it.
  Open(rect);
  Press(1157);
  ASSERT_TRUE(view->Undo());
  EXPECT_FALSE(Dlg().IsOpen());
  EXPECT_FALSE(other->m_bHidden);
  EXPECT_EQ(PageCount(), 2u);

  // So does a page change.
  Open(rect);
  Press(1157);
  view->SendMessage(kMsgAddPage, static_cast<WPARAM>(-1), 0);
  EXPECT_FALSE(Dlg().IsOpen());
  EXPECT_EQ(doc->m_pages.front()->m_objects.size(), 2u);
}

TEST_F(FitFrameDialog, ApplyChecksTheObjectIsStillShownAndTheDialogEndsWithItsWindow) {
  // The node tool picks the object itself (its copy is edited from then on): the object the
  // dialog collected is hidden, and apply ends the dialog without touching it.
  CObjPoly* rect = Rect(10000, 10000, 40000, 30000);
  Open(rect);
  Press(1157);
  view->m_selection = {rect};
  view->m_nodeTool.m_pEditObj = rect;
  ASSERT_TRUE(view->DoAction(36));
  ASSERT_TRUE(rect->m_bHidden);
  EXPECT_TRUE(Dlg().IsOpen());
  const int undo = view->GetUndoCount();
  const size_t count = PageCount();
  Press(IDOK);
  EXPECT_FALSE(Dlg().IsOpen());
  EXPECT_EQ(view->GetUndoCount(), undo);
  EXPECT_EQ(PageCount(), count - 1);  // only the frame went

  // Closing the drawing with the dialog open ends it; nothing of the drawing is kept.
  CObjPoly* again = Rect(10000, 40000, 30000, 60000);
  Open(again);
  Press(1158);
  doc->OnCloseDocument();
  EXPECT_FALSE(Dlg().IsOpen());
  EXPECT_EQ(Dlg().GetView(), nullptr);
  EXPECT_EQ(Dlg().GetFrame(), nullptr);
  doc = nullptr;
  view = nullptr;
}

TEST_F(FitFrameDialog, ItsCommandsNeedOnePathOrTextSelected) {
  CObjPoly* a = Rect(0, 0, 10000, 10000);
  CObjPoly* b = MakeRect(20000, 0, 30000, 10000);  // the group puts it on the page
  auto* group = new CObjGroup(CDrawObjList{b}, doc, nullptr);
  doc->Add(group);
  const struct {
    CDrawObjList selection;
    bool enabled;
  } cases[] = {{{}, false}, {{a}, true}, {{a, group}, false}, {{group}, false}};
  for (const auto& c : cases)
    for (UINT id : {kFitFrame, 33335u}) {
      view->m_selection = c.selection;
      EXPECT_EQ(program->IsEnabled(id), c.enabled) << id << " " << c.selection.size();
    }
}

}  // namespace
}  // namespace vtest
