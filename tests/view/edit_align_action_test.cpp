// The align command driven through its dialog: the choices line the selection up with the edges
// or the centre of its bounds or spread it with equal gaps, sizes kept; Undo and Redo give the
// positions back exactly; Cancel, and a choice that moves nothing, record nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/align_objects_dlg.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "tests/view/undo_walk.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

constexpr UINT ID_ALIGN = 33065;
constexpr UINT kHorizontal[] = {1300, 1858, 1321, 1327, 1332};
constexpr UINT kVertical[] = {1322, 1323, 1324, 1326, 1333};

class EditAlign : public ViewTest {
 protected:
  CDrawObj* Rect(int l, int t, int r, int b) { return AddObject(doc, MakeRect(l, t, r, b)); }
  // Runs the command, the user choosing in the dialog and pressing the button.
  void Align(int horizontal, int vertical, int button = IDOK) {
    vel::DialogHook hook(CAlignObjectsDlg::IDD, [&](CWnd* w) {
      auto click = [w](UINT id) { static_cast<CButton*>(w->GetDlgItem(static_cast<int>(id)))->Click(); };
      click(kHorizontal[horizontal]);
      click(kVertical[vertical]);
      click(static_cast<UINT>(button));
    });
    program->Command(ID_ALIGN);
    EXPECT_EQ(hook.Calls(), 1);
  }
  std::vector<CRect> Positions(const std::vector<CDrawObj*>& objects) {
    std::vector<CRect> out;
    for (CDrawObj* p : objects) out.push_back(p->m_position);
    return out;
  }
  void WalkBackAndForth(const std::string& before, const std::string& after) {
    ExpectUndoRedoWalk(view, doc, before, after);
  }
};

TEST_F(EditAlign, LeftEdgesLineUpWithTheLeftmostAndUndoPutsThemBack) {
  std::vector<CDrawObj*> objects = {Rect(3000, 0, 5000, 1000), Rect(1000, 2000, 4000, 3000),
                                    Rect(6000, 4000, 6500, 4700)};
  view->Select(nullptr);
  EXPECT_FALSE(program->IsEnabled(ID_ALIGN));
  view->Select(objects[0]);
  EXPECT_FALSE(program->IsEnabled(ID_ALIGN));  // one object lines up with nothing
  for (CDrawObj* p : objects) view->Select(p, TRUE);
  ASSERT_TRUE(program->IsEnabled(ID_ALIGN));
  const std::string before = PageBytes(doc);
  Align(0, 4);
  EXPECT_EQ(Positions(objects),
            (std::vector<CRect>{{1000, 0, 3000, 1000}, {1000, 2000, 4000, 3000}, {1000, 4000, 1500, 4700}}));
  EXPECT_EQ(view->m_rectDoc, CRect(1000, 0, 4000, 4700));
  WalkBackAndForth(before, PageBytes(doc));
}

TEST_F(EditAlign, EveryChoiceKeepsTheSizes) {
  const std::vector<CRect> start = {{0, 0, 1001, 500}, {4000, 3000, 5000, 3999}, {9000, 1000, 9600, 1300}};
  const struct {
    int horizontal, vertical;
    std::vector<CRect> after;
  } cases[] = {
      // Centres: (0 + 9600) / 2 = 4800 less half of each width, truncated.
      {1, 4, {{4300, 0, 5301, 500}, {4300, 3000, 5300, 3999}, {4500, 1000, 5100, 1300}}},
      {2, 2, {{8599, 3499, 9600, 3999}, {8600, 3000, 9600, 3999}, {9000, 3699, 9600, 3999}}},
      {4, 1, {{0, 1749, 1001, 2249}, {4000, 1500, 5000, 2499}, {9000, 1849, 9600, 2149}}},
  };
  for (const auto& c : cases) {
    std::vector<CDrawObj*> objects;
    for (const CRect& r : start) objects.push_back(Rect(r.left, r.top, r.right, r.bottom));
    view->Select(nullptr);
    for (CDrawObj* p : objects) view->Select(p, TRUE);
    Align(c.horizontal, c.vertical);
    EXPECT_EQ(Positions(objects), c.after) << c.horizontal << " " << c.vertical;
    for (CDrawObj* p : objects) p->m_bHidden = TRUE;
  }
}

TEST_F(EditAlign, EqualGapsSpreadTheObjectsInTheOrderTheyStandAcross) {
  // Widths 300, 100 and 200 across 1000 units: gaps of 200, the leftmost first whatever the
  // selection's order.
  CDrawObj* a = Rect(0, 0, 100, 100);
  CDrawObj* b = Rect(400, 200, 600, 300);
  CDrawObj* c = Rect(700, 400, 1000, 500);
  view->m_selection = {c, a, b};
  const std::string before = PageBytes(doc);
  Align(3, 3);
  EXPECT_EQ(a->m_position, CRect(0, 0, 100, 100));
  EXPECT_EQ(b->m_position, CRect(300, 200, 500, 300));
  EXPECT_EQ(c->m_position, CRect(700, 400, 1000, 500));
  WalkBackAndForth(before, PageBytes(doc));
}

TEST_F(EditAlign, CancelAndChoicesThatMoveNothingRecordNothing) {
  CDrawObj* a = Rect(0, 0, 1000, 1000);
  CDrawObj* b = Rect(0, 2000, 500, 3000);
  view->Select(a);
  view->Select(b, TRUE);
  const std::string before = PageBytes(doc);
  Align(2, 0, IDCANCEL);
  Align(4, 4);
  Align(0, 4);  // the left edges are lined up already
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_TRUE(view->GetUndoList().empty());
}

}  // namespace
}  // namespace vtest
