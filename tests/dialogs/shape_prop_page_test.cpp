// The "Shape Properties" sheet that opening a path or a group shows: the pen's width from 0 to 100,
// which turns the outline on or off, repaints the object and marks the document.
#include "dialogs/shape_prop_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/property_sheet.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/framework/view.h"
#include "tests/model/model_test_util.h"

namespace {

// A view of the document that notes the objects it is asked to repaint.
class UpdateLog : public CView {
 public:
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override {
    if (lHint == 1) repainted.push_back(pHint);
  }
  std::vector<CObject*> repainted;
};

struct SheetSeen {
  std::string title;
  std::string width;
  int spinLower = -1, spinUpper = -1;
};

// Runs the object's open with the user typing `typed` (when given) and pressing `button`.
SheetSeen OpenAndAnswer(CDrawObj* obj, std::optional<std::string> typed, UINT button, int messages = 0) {
  SheetSeen seen;
  vel::MessageBoxScript script(std::vector<int>(static_cast<size_t>(messages), IDOK));
  vel::DialogHook hook(0, [&](CWnd* w) {
    auto* sheet = static_cast<CPropertySheet*>(w);
    CPropertyPage* page = sheet->GetActivePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTemplateID(), CShapePropPage::IDD);
    seen.title = sheet->GetWindowText();
    seen.width = page->GetDlgItemText(CShapePropPage::IDC_LINE_WIDTH);
    static_cast<CSpinButtonCtrl*>(page->GetDlgItem(CShapePropPage::IDC_LINE_WIDTH_SPIN))
        ->GetRange(seen.spinLower, seen.spinUpper);
    if (typed) page->SetDlgItemText(CShapePropPage::IDC_LINE_WIDTH, *typed);
    static_cast<CButton*>(sheet->GetDlgItem(static_cast<int>(button)))->Click();
    // A refused value keeps the sheet open: the user gives up.
    if (button == IDOK && !script.Shown().empty())
      static_cast<CButton*>(sheet->GetDlgItem(IDCANCEL))->Click();
  });
  obj->Open(nullptr);
  EXPECT_EQ(hook.Calls(), 1);
  EXPECT_EQ(script.Shown().size(), static_cast<size_t>(messages));
  return seen;
}

class ShapeProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.m_bAutoDelete = FALSE;
    doc.AddPage(-1);
    doc.AddView(&log);
    path = vel::test::FilledRectPath(0, 0, 1000, 1000, RGB(1, 2, 3));
    doc.Add(path);
    doc.SetModifiedFlag(FALSE);
  }
  void TearDown() override { doc.RemoveView(&log); }
  CDrawDoc doc;
  UpdateLog log;
  CObjPoly* path = nullptr;
};

}  // namespace

TEST_F(ShapeProperties, ThePageStartsAtThePensWidthAndOkSetsItAndTurnsThePenOn) {
  path->m_bPen = TRUE;
  path->m_logpen.lopnWidth = {7, 7};
  SheetSeen seen = OpenAndAnswer(path, "12", IDOK);
  EXPECT_EQ(seen.title, "Shape Properties");
  EXPECT_EQ(seen.width, "7");
  EXPECT_EQ(seen.spinLower, 0);
  EXPECT_EQ(seen.spinUpper, 100);
  EXPECT_TRUE(path->m_bPen);
  EXPECT_EQ(path->m_logpen.lopnWidth.x, 12);
  EXPECT_EQ(path->m_logpen.lopnWidth.y, 12);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(log.repainted, std::vector<CObject*>{path});

  // Without a pen the page starts at 0; a width turns the pen on.
  path->m_bPen = FALSE;
  EXPECT_EQ(OpenAndAnswer(path, "100", IDOK).width, "0");
  EXPECT_TRUE(path->m_bPen);
  EXPECT_EQ(path->m_logpen.lopnWidth.x, 100);
}

TEST_F(ShapeProperties, ZeroTurnsThePenOffAndKeepsItsWidth) {
  path->m_bPen = TRUE;
  path->m_logpen.lopnWidth = {5, 5};
  OpenAndAnswer(path, "0", IDOK);
  EXPECT_FALSE(path->m_bPen);
  EXPECT_EQ(path->m_logpen.lopnWidth.x, 5);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(log.repainted.size(), 1u);
}

TEST_F(ShapeProperties, CancelAndWidthsOutsideTheRangeChangeNothing) {
  path->m_bPen = TRUE;
  path->m_logpen.lopnWidth = {5, 5};
  OpenAndAnswer(path, "30", IDCANCEL);
  OpenAndAnswer(path, "101", IDOK, 1);  // refused with the range message; the user cancels
  OpenAndAnswer(path, "-1", IDOK, 1);
  EXPECT_TRUE(path->m_bPen);
  EXPECT_EQ(path->m_logpen.lopnWidth.x, 5);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(log.repainted.empty());
}

TEST_F(ShapeProperties, OpeningAGroupShowsTheSheetForTheGroup) {
  CObjPoly* member = vel::test::FilledRectPath(2000, 0, 3000, 1000, RGB(1, 2, 3));
  auto* group = new CObjGroup(CDrawObjList{member}, &doc, nullptr);
  doc.Add(group);
  doc.SetModifiedFlag(FALSE);
  group->m_logpen.lopnWidth = {3, 3};
  EXPECT_EQ(OpenAndAnswer(group, "9", IDOK).width, "3");
  EXPECT_EQ(group->m_logpen.lopnWidth.x, 9);
  EXPECT_EQ(member->m_logpen.lopnWidth.x, 1);
  EXPECT_EQ(log.repainted, std::vector<CObject*>{group});
  EXPECT_TRUE(doc.IsModified());
}
