// The Edit menu's table, multi-copy and continuous-copy commands: the table's boxes and where
// they stand, one undo step for a table of several boxes and none for one box, the commands from
// their ids with the program's dialogs answered, and the limits of 100,000 objects and of the
// coordinate range, each refused with its message and nothing changed.
#include <gtest/gtest.h>

#include <climits>

#include "dialogs/auto_box_dlg.h"
#include "dialogs/multi_copy_dlg.h"
#include "dialogs/shape_action_runner.h"
#include "model/obj_group.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/system/profile.h"
#include "tests/view/shape_action_answers.h"
#include "tests/view/undo_walk.h"
#include "view/mass_copy_limits.h"

namespace vtest {
namespace {

constexpr const char* kTooMany = "一度に作成できるｵﾌﾞｼﾞｪｸﾄは100000個までです。";
constexpr const char* kTooLarge = "ｻｲｽﾞが大きすぎるため作成できません。";

void SetText(CWnd* dlg, UINT id, const std::string& text) {
  dlg->GetDlgItem(static_cast<int>(id))->SetWindowText(text);
}
void Press(CWnd* dlg, UINT id) { static_cast<CButton*>(dlg->GetDlgItem(static_cast<int>(id)))->Click(); }

class TableAndCopies : public ShapeActionTest {
 protected:
  void SetUp() override {
    ShapeActionTest::SetUp();
    WriteProfileString("AutoBox Section", nullptr, nullptr);
    WriteProfileString("MultiCopy Section", nullptr, nullptr);
    WriteProfileInt("SetUp Setion", "Unit", 0);
  }
  size_t Steps() const { return view->GetUndoList().size(); }
  // Refused with the message: the page and the undo stack as they were.
  void ExpectRefused(const std::function<void()>& step, const char* message) {
    const std::string before = PageBytes(doc);
    const size_t steps = Steps();
    const size_t objects = doc->GetCurrentPage()->m_objects.size();
    vel::MessageBoxScript boxes({IDOK});
    step();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, message);
    EXPECT_EQ(PageBytes(doc), before);
    EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), objects);
    EXPECT_EQ(Steps(), steps);
  }
  // The program's own dialogs answer the actions, as in the running program.
  struct RealDialogs {
    RealDialogs() : before(SetShapeActionDialogs(&runner)) {}
    ~RealDialogs() { SetShapeActionDialogs(before); }
    CShapeActionRunner runner;
    CShapeActionDialogs* before;
  };
};

TEST_F(TableAndCopies, TablesAreGridsOfBoxesCentredOnTheWorkArea) {
  const LONG W = doc->m_workSize.cx, H = doc->m_workSize.cy;
  struct Case {
    const char* name;
    int columns, rows;
    double width, height, gapX, gapY;
    LONG left, top;  // of the first box
  };
  const Case cases[] = {
      // The first-use table: 100 mm x 50 mm in all.
      {"default", 2, 5, 50000, 10000, 0, 0, W / 2 - 50000, H / 2 - 25000},
      {"three by two", 3, 2, 50000, 10000, 0, 0, W / 2 - 75000, H / 2 - 10000},
      // 100,001 wide: its half is truncated toward zero; the lengths' fractions are dropped.
      {"odd halves", 3, 1, 33333.9, 777.5, 1, 0, W / 2 - 50000, H / 2 - 777 / 2},
      {"gaps", 2, 2, 10000, 5000, 2000, 3000, W / 2 - 11000, H / 2 - 6500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = PageBytes(doc);
    ASSERT_TRUE(view->MakeTable(c.columns, c.rows, c.width, c.height, c.gapX, c.gapY));
    ASSERT_EQ(view->m_selection.size(), 1u);
    auto* group = dynamic_cast<CObjGroup*>(view->m_selection.front());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_members.size(), static_cast<size_t>(c.columns * c.rows));
    const LONG w = static_cast<LONG>(c.width), h = static_cast<LONG>(c.height);
    const LONG gx = static_cast<LONG>(c.gapX), gy = static_cast<LONG>(c.gapY);
    auto it = group->m_members.begin();
    for (int j = 0; j < c.rows; ++j)
      for (int i = 0; i < c.columns; ++i) {
        // Row by row from the top, each box a closed five-node path, black outline, no fill.
        auto* box = dynamic_cast<CObjPoly*>(*it++);
        ASSERT_NE(box, nullptr);
        const LONG x = c.left + i * (w + gx), y = c.top + j * (h + gy);
        const std::vector<PolyNode> nodes = {
            {0x41, x, y}, {1, x + w, y}, {1, x + w, y + h}, {1, x, y + h}, {0xA1, x, y}};
        EXPECT_EQ(NodeDistance(box, nodes), 0) << i << "," << j;
        EXPECT_EQ(box->m_position, CRect(x, y, x + w, y + h));
        EXPECT_TRUE(box->m_bClosed && box->m_bPen && box->m_bGrouped);
        EXPECT_EQ(box->m_logpen.lopnColor, RGB(0, 0, 0));
        EXPECT_FALSE(box->m_bBrush);
        EXPECT_EQ(box->m_logbrush.lbColor, RGB(255, 255, 255));
      }
    EXPECT_EQ(view->GetUndoList().back()->m_nCode, 0);
    EXPECT_TRUE(doc->IsModified());
    const std::string after = PageBytes(doc);
    ExpectUndoRedoWalk(view, doc, before, after);
    // The boxes stay separate objects in the group: ungrouped they are the cells.
    view->m_selection = {group};
    ASSERT_TRUE(view->DoAction(11));
    EXPECT_EQ(view->m_selection.size(), static_cast<size_t>(c.columns * c.rows));
    ASSERT_TRUE(view->Undo());
    view->m_selection.clear();
  }
}

TEST_F(TableAndCopies, ATableOfOneBoxIsAddedWithoutGroupSelectionOrUndoStep) {
  CObjPoly* other = Rect(0, 0, 1000, 1000);
  view->m_selection = {other};
  ASSERT_TRUE(view->MakeTable(1, 1, 20000, 30000, 5000, 5000));
  const CDrawObjList& page = doc->GetCurrentPage()->m_objects;
  ASSERT_EQ(page.size(), 2u);
  auto* box = dynamic_cast<CObjPoly*>(page.back());
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->m_bGrouped);
  EXPECT_EQ(box->m_position, CRect(doc->m_workSize.cx / 2 - 10000, doc->m_workSize.cy / 2 - 15000,
                                   doc->m_workSize.cx / 2 + 10000, doc->m_workSize.cy / 2 + 15000));
  EXPECT_EQ(view->m_selection, CDrawObjList{other});
  EXPECT_TRUE(view->GetUndoList().empty());
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(TableAndCopies, TheTableCommandAsksItsDialogAndCancelMakesNothing) {
  EXPECT_TRUE(program->IsEnabled(33300));  // with nothing selected too
  {
    vel::DialogHook hook(CAutoBoxDlg::IDD, [](CWnd* d) {
      SetText(d, CAutoBoxDlg::IDC_COLUMNS, "3");
      SetText(d, CAutoBoxDlg::IDC_ROWS, "2");
      SetText(d, CAutoBoxDlg::IDC_GAP_X, "1.5");
      Press(d, IDOK);
    });
    program->Command(33300);
  }
  ASSERT_EQ(Steps(), 1u);
  auto* group = dynamic_cast<CObjGroup*>(view->m_selection.front());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->m_members.size(), 6u);
  EXPECT_EQ(group->m_position.Width(), 3 * 50000 + 2 * 1500);
  EXPECT_EQ(group->m_position.Height(), 2 * 10000);
  const std::string before = PageBytes(doc);
  vel::DialogHook cancel(CAutoBoxDlg::IDD, [](CWnd* d) { Press(d, IDCANCEL); });
  program->Command(33300);
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(Steps(), 1u);
}

TEST_F(TableAndCopies, TablesBeyondTheLimitsAreRefusedWithTheirMessage) {
  Rect(10000, 10000, 20000, 20000);
  // The spins reach 1000 columns and rows, past the 100 that can be typed.
  ExpectRefused([&] { EXPECT_FALSE(view->MakeTable(1000, 101, 10, 10, 0, 0)); }, kTooMany);
  ExpectRefused([&] { EXPECT_FALSE(view->MakeTable(1000, 1000, 10, 10, 0, 0)); }, kTooMany);
  // A hundred columns of 100 m are 10^10 units wide, a thousand rows 10 m apart as many high: even
  // centred on the page they reach past 2^31 on both sides.
  ExpectRefused([&] { EXPECT_FALSE(view->MakeTable(100, 1, 1e8, 10000, 0, 0)); }, kTooLarge);
  ExpectRefused([&] { EXPECT_FALSE(view->MakeTable(1, 1000, 1000, 10000, 0, 1e7)); }, kTooLarge);
  ExpectRefused([&] { EXPECT_FALSE(view->MakeTable(1, 2, 1000, 1e300, 0, 0)); }, kTooLarge);
  // Within both, a large table is made: twenty rows 0.5 m apart.
  EXPECT_TRUE(view->MakeTable(1, 20, 1000, 1000, 0, 1e7 / 20));
}

TEST_F(TableAndCopies, TheMultiCopyCommandCopiesTheSelectionWithTheDialogsSpacings) {
  RealDialogs dialogs;
  CObjPoly* a = Rect(10000, 20000, 30000, 30000);  // 20 mm x 10 mm
  EXPECT_FALSE(program->IsEnabled(33117));
  EXPECT_FALSE(program->IsEnabled(33336));
  view->m_selection = {a};
  EXPECT_TRUE(program->IsEnabled(33117));
  EXPECT_TRUE(program->IsEnabled(33336));
  const std::string before = PageBytes(doc);
  {
    vel::DialogHook hook(CMultiCopyDlg::IDD, [](CWnd* d) {
      SetText(d, CMultiCopyDlg::IDC_HORZ_PIECE, "3");
      SetText(d, CMultiCopyDlg::IDC_VERT_PIECE, "2");
      SetText(d, CMultiCopyDlg::IDC_HORZ_GAP, "5");
      SetText(d, CMultiCopyDlg::IDC_VERT_GAP, "5");
      Press(d, IDOK);
    });
    program->Command(33117);
  }
  ASSERT_EQ(Steps(), 1u);
  std::vector<CRect> moved;
  for (CDrawObj* p : view->m_selection) moved.push_back(p->m_position);
  const std::vector<CRect> expected = {CRect(10000, 20000, 30000, 30000), CRect(10000, 35000, 30000, 45000),
                                       CRect(35000, 20000, 55000, 30000), CRect(35000, 35000, 55000, 45000),
                                       CRect(60000, 20000, 80000, 30000), CRect(60000, 35000, 80000, 45000)};
  std::sort(moved.begin(), moved.end(), [](const CRect& x, const CRect& y) {
    return std::pair(x.left, x.top) < std::pair(y.left, y.top);
  });
  EXPECT_EQ(moved, expected);
  const CDrawObjList all = view->m_selection;
  WalkBackAndForth(before, CDrawObjList{a}, PageBytes(doc), all);
  // Cancelled: nothing.
  const std::string copied = PageBytes(doc);
  vel::DialogHook cancel(CMultiCopyDlg::IDD, [](CWnd* d) { Press(d, IDCANCEL); });
  program->Command(33117);
  EXPECT_EQ(PageBytes(doc), copied);
  EXPECT_EQ(Steps(), 1u);
}

TEST_F(TableAndCopies, ATableAndACopyOfItUnwindInReverseOrder) {
  const std::string start = PageBytes(doc);
  ASSERT_TRUE(view->MakeTable(2, 2, 10000, 10000, 0, 0));
  const std::string table = PageBytes(doc);
  WriteProfileInt("SetUp Setion", "CopyDirection", 1);
  program->Command(33336);  // the continuous copy of the selected table
  ASSERT_EQ(Steps(), 2u);
  const std::string copied = PageBytes(doc);
  EXPECT_NE(copied, table);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), table);
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), start);
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), table);
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), copied);
  }
}

TEST_F(TableAndCopies, CopiesBeyondTheLimitsAreRefusedWithTheirMessage) {
  CObjPoly* a = Rect(0, 0, 1000, 1000);
  CObjPoly* b = Rect(2000, 0, 3000, 1000);
  CObjPoly* c = Rect(4000, 0, 5000, 1000);
  struct Case {
    const char* name;
    CDrawObjList selection;
    MultiCopySettings grid;
    const char* message;
  };
  const Case cases[] = {
      {"a million cells", {a}, {1000, 0, 1000, 0}, kTooMany},
      // 3 x (200 x 200 - 1) = 119,997 copies.
      {"three objects", {a, b, c}, {200, 0, 200, 0}, kTooMany},
      // 1000 columns 10 m apart reach 10^10 units.
      {"far columns", {a}, {1000, 1e7, 1, 0}, kTooLarge},
      {"far rows", {c}, {1, 0, 300, 1e7}, kTooLarge},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    view->m_selection = k.selection;
    answers.multiCopy = k.grid;
    ExpectRefused([&] { EXPECT_FALSE(view->DoAction(65)); }, k.message);
  }
  // A group counts with all it holds: 60 members and the group, copied twice, are 122 objects.
  CDrawObjList members;
  for (int i = 0; i < 60; ++i) members.push_back(AddObject(doc, MakeRect(i * 10, 5000, i * 10 + 5, 5005)));
  auto* group = new CObjGroup(members, nullptr, nullptr);
  doc->Add(group);
  view->m_selection = {group};
  EXPECT_EQ(ObjectsInCopies(view->m_selection), 61);
  answers.multiCopy = {1, 0, 1641, 0};  // 1640 x 61 = 100,040
  ExpectRefused([&] { EXPECT_FALSE(view->DoAction(65)); }, kTooMany);
  // The continuous copy: a gap that puts the copy past the coordinate range.
  view->m_selection = {c};
  WriteProfileInt("SetUp Setion", "CopyDirection", 0);
  WriteProfileInt("SetUp Setion", "CopyGap", INT_MAX - 2000);
  ExpectRefused([&] { EXPECT_FALSE(view->DoAction(84)); }, kTooLarge);
}

TEST_F(TableAndCopies, CopiesAlongAPathAreLimitedToo) {
  // A 2 m guide and an object 0.01 mm wide: 200,000 copies fit at no spacing.
  const PolyNode line[2] = {{0x41, 0, 50000}, {0x21, 2000000, 50000}};
  auto* guide = static_cast<CObjPoly*>(AddObject(doc, new CObjPoly(line, 2)));
  CObjPoly* tiny = Rect(0, 0, 10, 10);
  view->m_selection = {tiny, guide};
  answers.panorama.copyType = 1;
  answers.panorama.copyGap = 0;
  ExpectRefused([&] { EXPECT_FALSE(view->DoAction(83)); }, kTooMany);
  // By count, a group's members count: 500 copies of a group of 300.
  CDrawObjList members;
  for (int i = 0; i < 300; ++i) members.push_back(AddObject(doc, MakeRect(i, 0, i + 1, 1)));
  auto* group = new CObjGroup(members, nullptr, nullptr);
  doc->Add(group);
  view->m_selection = {group, guide};
  answers.panorama.copyType = 0;
  answers.panorama.copyCount = 500;
  ExpectRefused([&] { EXPECT_FALSE(view->DoAction(83)); }, kTooMany);
  // A guide at the edge of the coordinate range leaves no room for the copies.
  const PolyNode edge[2] = {{0x41, INT_MAX - 100000, 0}, {0x21, INT_MAX - 10, 0}};
  auto* far = static_cast<CObjPoly*>(AddObject(doc, new CObjPoly(edge, 2)));
  CObjPoly* item = Rect(0, 0, 5000, 5000);
  view->m_selection = {item, far};
  answers.panorama.copyCount = 3;
  ExpectRefused([&] { EXPECT_FALSE(view->DoAction(83)); }, kTooLarge);
}

}  // namespace
}  // namespace vtest
