// A whole session with the drawing tools as a user has it, through the program's own windows and
// commands: a new drawing; every basic shape and figure drawn with the mouse; picking by click,
// Shift+click and band; moves snapped to the grid and to a guide line; resize, mirror, rotate and
// slant by the handles; each step undone and redone; a delete; a context menu's choice; the
// drawing saved, reopened and found as it was; and the window as a clean paint shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/menu.h"
#include "platform/framework/window_seams.h"
#include "tests/common/test_env.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_input.h"

namespace vtest {
namespace {

class DrawingSession : public ViewTest {
 protected:
  // Undo and redo the newest step, the page as it should be each time.
  void UndoRedo(const std::string& before, const std::string& after, const char* step) {
    ASSERT_TRUE(view->Undo()) << step;
    EXPECT_EQ(PageBytes(doc), before) << step;
    ASSERT_TRUE(view->Redo()) << step;
    EXPECT_EQ(PageBytes(doc), after) << step;
  }
  // The same for a step whose undo applies the inverse transform: the paths' nodes within band.
  void UndoRedoNear(const std::vector<std::vector<PolyNode>>& before, const char* step) {
    const std::vector<std::vector<PolyNode>> after = Paths();
    ASSERT_TRUE(view->Undo()) << step;
    ExpectNear(before, 2, step);
    ASSERT_TRUE(view->Redo()) << step;
    ExpectNear(after, 3, step);
  }
  std::vector<std::vector<PolyNode>> Paths() {
    std::vector<std::vector<PolyNode>> out;
    for (CDrawObj* p : doc->GetCurrentPage()->m_objects)
      if (auto* path = dynamic_cast<CObjPoly*>(p); path && !path->m_bHidden) out.push_back(path->m_nodes);
    return out;
  }
  void ExpectNear(const std::vector<std::vector<PolyNode>>& nodes, LONG band, const char* step) {
    size_t i = 0;
    for (CDrawObj* p : doc->GetCurrentPage()->m_objects) {
      auto* path = dynamic_cast<CObjPoly*>(p);
      if (!path || path->m_bHidden) continue;
      ASSERT_LT(i, nodes.size()) << step;
      const LONG d = NodeDistance(path, nodes[i++]);
      EXPECT_GE(d, 0) << step;
      EXPECT_LE(d, band) << step;
    }
  }
  CPoint Handle(int h) {
    view->CalcSelectionBounds();
    view->m_selectTool.GetHandlePoint(1, view->m_rectSelection);
    return CPoint(view->m_selectTool.GetHandlePoint(h, view->m_rectSelection) - view->GetScrollPosition());
  }
  size_t Visible() { return static_cast<size_t>(doc->GetVisibleCount()); }
};

TEST_F(DrawingSession, DrawSelectEditUndoSaveAndReopen) {
  view->m_bSnapToGrid = FALSE;
  // ---- every basic shape, the last ones as squares (Ctrl)
  program->Command(32877);
  int n = 0;
  for (UINT id = 33247; id <= 33255; ++id, ++n) {
    program->Command(id);
    const CPoint at(15000 + (n % 5) * 38000, 15000 + (n / 5) * 30000);
    Drag(view, at, at + CSize(30000, 22000), id >= 33253 ? vel::kControl : 0);
  }
  // ---- every figure
  program->Command(33107);
  for (UINT id = 33257; id <= 33268; ++id, ++n) {
    program->Command(id);
    const CPoint at(15000 + (n % 5) * 38000, 15000 + (n / 5) * 30000);
    Drag(view, at, at + CSize(30000, 22000));
  }
  // ---- a horizontal line (Ctrl)
  program->Command(32876);
  Drag(view, CPoint(15000, 170000), CPoint(180000, 172000), vel::kControl);
  ASSERT_EQ(Visible(), 9u + 12u + 1u);
  EXPECT_EQ(view->GetUndoCount(), 5);  // the newest steps the stack keeps
  Paint(view);
  EXPECT_EQ(Snapshot(view), CleanPaint(view));

  // ---- picking
  program->Command(32875);
  CDrawObjList& objects = doc->GetCurrentPage()->m_objects;
  CDrawObj* rect = objects.front();  // the rectangle, drawn first
  CDrawObj* ellipse = *std::next(objects.begin());
  Click(view, ToDevice(view, rect->m_position.CenterPoint()));
  EXPECT_EQ(view->m_selection, CDrawObjList{rect});
  Click(view, ToDevice(view, ellipse->m_position.CenterPoint()), vel::kShift);
  EXPECT_EQ(view->m_selection, (CDrawObjList{rect, ellipse}));
  Click(view, ToDevice(view, CPoint(100000, 250000)));  // empty paper
  EXPECT_TRUE(view->m_selection.empty());
  DragDevice(view, ToDevice(view, CPoint(5000, 5000)), ToDevice(view, CPoint(95000, 40000)));
  EXPECT_EQ(view->m_selection, (CDrawObjList{rect, ellipse}));

  // ---- a move snapped to the grid, then one snapped to a guide line
  view->m_bSnapToGrid = TRUE;
  for (int i = 0; i < 2; ++i) view->ZoomIn(CPoint(40000, 30000));
  Paint(view);
  std::string before = PageBytes(doc);
  CPoint from = ToDevice(view, rect->m_position.CenterPoint());
  CSize step(9200, 4100);
  view->DocToClientSize(step);
  DragDevice(view, from, from + step);
  EXPECT_EQ(view->m_rectDoc.left % 5000, 0);
  UndoRedo(before, PageBytes(doc), "grid move");
  view->m_bSnapToGrid = FALSE;
  view->m_bSnapToGuides = TRUE;
  const int32_t guide[] = {73000};
  ASSERT_TRUE(view->SetGuidelines(1, guide, 1));
  before = PageBytes(doc);
  from = ToDevice(view, rect->m_position.CenterPoint());
  CSize toGuide(73000 - 250 - view->m_rectDoc.right, 0);
  view->DocToClientSize(toGuide);
  DragDevice(view, from, from + toGuide);
  EXPECT_EQ(view->m_rectDoc.right, 73000);
  UndoRedo(before, PageBytes(doc), "guide move");
  view->m_bSnapToGuides = FALSE;

  // ---- resize, mirror, rotate and slant by the handles
  auto paths = Paths();
  DragDevice(view, Handle(5), Handle(5) + CSize(30, 10));
  EXPECT_EQ(view->GetUndoList().back()->m_nCode, 4);
  UndoRedoNear(paths, "resize");
  paths = Paths();
  DragDevice(view, Handle(4), Handle(8) - CSize(20, 0), vel::kControl);
  EXPECT_EQ(view->GetUndoList().back()->m_nCode, 4);
  UndoRedoNear(paths, "mirror");
  paths = Paths();
  DragDevice(view, Handle(9), Handle(9) + CSize(-30, 60));
  EXPECT_EQ(view->GetUndoList().back()->m_nCode, 15);
  UndoRedoNear(paths, "rotate");
  paths = Paths();
  DragDevice(view, Handle(10), Handle(10) + CSize(35, 0));
  EXPECT_EQ(view->GetUndoList().back()->m_nCode, 16);
  UndoRedoNear(paths, "slant");
  Paint(view);
  EXPECT_EQ(Snapshot(view), CleanPaint(view));

  // ---- delete, and the context menu's Undo brings the objects back
  program->Command(32886);  // the whole page again
  Paint(view);
  before = PageBytes(doc);
  const size_t shown = Visible();
  program->Command(57632);
  EXPECT_EQ(Visible(), shown - 2);
  const std::string deleted = PageBytes(doc);
  {
    std::vector<UINT> offered;
    vel::PopupMenuChooser chooser([&](CMenu* menu, CPoint) -> UINT {
      for (UINT i = 0; i < menu->GetMenuItemCount(); ++i)
        offered.push_back(menu->GetMenuItemID(static_cast<int>(i)));
      return 57643;  // "ｱﾝﾄﾞｩ(&U)"
    });
    const CPoint empty = ToDevice(view, CPoint(150000, 150000));
    vel::SimulateMouseDown(view, vel::MouseButton::Right, empty);
    vel::SimulateMouseUp(view, vel::MouseButton::Right, empty);
    vel::ProcessPendingMessages();
    EXPECT_EQ(chooser.Calls(), 1);
    EXPECT_EQ(offered.size(), 15u);  // the page's menu
  }
  EXPECT_EQ(PageBytes(doc), before);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), deleted);
  ASSERT_TRUE(view->Undo());

  // ---- saved and opened again (without the guide line, which the page would store besides)
  ASSERT_TRUE(view->SetGuidelines(0, nullptr, 1));
  vel::test::TempDir dir;
  const std::string path = (dir / "session.vrd").string();
  const std::string saved = PageBytes(doc);
  ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
  auto* again = dynamic_cast<CDrawDoc*>(program->drawTemplate->OpenDocumentFile(path.c_str(), TRUE));
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again, doc);
  vel::ProcessPendingMessages();
  EXPECT_EQ(PageBytes(again), saved);
  EXPECT_EQ(again->GetVisibleCount(), static_cast<int>(shown));
  CDrawView* second = DrawingProgram::ViewOf(again);
  ASSERT_NE(second, nullptr);
  Paint(second);
  EXPECT_EQ(Snapshot(second), CleanPaint(second));
}

}  // namespace
}  // namespace vtest
