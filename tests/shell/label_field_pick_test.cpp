// Picking a label field with the select tool while the label bar follows the selection: the bar's
// field list shows the field the label prints, its fixed text or its serial number entry, and the
// entry becomes the view's chosen one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "labels/label_text_box.h"
#include "model/draw_doc.h"
#include "platform/framework/window_seams.h"
#include "shell/main_frame.h"
#include "tests/common/running_app.h"
#include "tests/common/test_env.h"
#include "view/draw_view.h"
#include "view/tool.h"

namespace {

class LabelFieldPick : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto path = folders.Root() / "design.vrd";
    stest::WriteDrawing(path, 1);
    run = std::make_unique<stest::RunningApp>(std::vector<std::string>{path.string()});
    ASSERT_TRUE(run->started);
    view = dynamic_cast<CDrawView*>(run->ActiveView());
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    bar = &run->Frame()->m_wndLabelBar;
    std::filesystem::copy_file(vel::test::DataFile("labels/customers-jet4.mdb"),
                               folders.Root() / "customers.mdb");
    std::filesystem::copy_file(vel::test::DataFile("labels/addressbook-jet4.mdb"),
                               folders.Root() / "VellAddr.mdb");
  }
  void TearDown() override { run.reset(); }

  void UseDatabase(const std::string& file, const std::string& table, BOOL bAddressBook) {
    view->m_nLabelSource = kLabelSourceDatabase;
    view->m_strLabelDBPath = (folders.Root() / file).string();
    view->m_strLabelTable = table;
    view->m_bAddressBook = bAddressBook;
    view->m_bLabelMode = TRUE;
    run->Frame()->UpdateLabelBar(TRUE);
  }
  // A label field in its own strip of the page.
  CLabelTextBox* Label(LabelKind kind, const std::string& field, int row) {
    auto* pLabel = new CLabelTextBox;
    pLabel->m_position = CRect(10000, 10000 + row * 15000, 60000, 20000 + row * 15000);
    pLabel->m_nKind = kind;
    pLabel->m_strField = field;
    doc->Add(pLabel);
    return pLabel;
  }
  // A press and release of the select tool on the label.
  void Pick(CLabelTextBox* pLabel) {
    view->m_toolMode = kToolSelect;
    CPoint p = pLabel->m_position.CenterPoint();
    view->DocToClient(p);
    p.Offset(-view->GetScrollPosition().x, -view->GetScrollPosition().y);
    view->OnLButtonDown(MK_LBUTTON, p);
    view->OnLButtonUp(0, p);
  }
  int Shown() { return bar->m_wndFieldCombo.GetCurSel(); }

  stest::ProgramFolders folders;
  std::unique_ptr<stest::RunningApp> run;
  CDrawView* view = nullptr;
  CDrawDoc* doc = nullptr;
  CLabelToolBar* bar = nullptr;
};

TEST_F(LabelFieldPick, TheListShowsThePickedLabelsFieldByItsExactName) {
  UseDatabase("customers.mdb", "Customers", FALSE);
  ASSERT_EQ(bar->m_wndFieldCombo.GetLBText(2), "CustomerID");
  bar->m_bFieldSync = TRUE;
  CLabelTextBox* points = Label(kLabelDatabaseField, "Points", 0);
  CLabelTextBox* fixed = Label(kLabelFixedText, "", 1);
  CLabelTextBox* serial = Label(kLabelSerialNumber, "", 2);
  CLabelTextBox* partial = Label(kLabelDatabaseField, "Nam", 3);

  Pick(points);
  ASSERT_EQ(view->m_selection, (CDrawObjList{points}));
  EXPECT_EQ(bar->m_wndFieldCombo.GetLBText(Shown()), "Points");
  EXPECT_EQ(view->m_nLabelField, Shown());
  Pick(fixed);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(view->m_nLabelField, 0);
  Pick(serial);
  EXPECT_EQ(Shown(), 1);
  // A name that only begins another field's picks none: the list stays where it was.
  Pick(partial);
  EXPECT_EQ(Shown(), 1);

  // While the bar does not follow the selection, picking changes nothing.
  bar->m_bFieldSync = FALSE;
  Pick(points);
  EXPECT_EQ(Shown(), 1);
}

TEST_F(LabelFieldPick, TheAddressBookFindsTheColumnBehindItsDisplayName) {
  UseDatabase("VellAddr.mdb", "Items", TRUE);
  bar->m_bFieldSync = TRUE;
  CLabelTextBox* name = Label(kLabelDatabaseField, "Name", 0);
  Pick(name);
  EXPECT_EQ(Shown(), 3);
  EXPECT_EQ(bar->m_wndFieldCombo.GetLBText(3), "名前");
  // Without a label source the bar is left alone.
  view->m_bLabelMode = FALSE;
  CLabelTextBox* serial = Label(kLabelSerialNumber, "", 1);
  Pick(serial);
  EXPECT_EQ(Shown(), 3);
}

}  // namespace
