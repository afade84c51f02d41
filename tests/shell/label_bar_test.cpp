// The label bar of the running program: made hidden with its field list, shown for a drawing view
// with a label source (its fields listed by the source's kind), the chosen entry given to a
// selected label field, the bar following the active drawing window, its toggle and the two label
// filters of the Label menu, the preview's enabling, and the bar back after the presentation.
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "labels/label_text_box.h"
#include "model/draw_doc.h"
#include "model/one_page.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/message_box.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/print_preview.h"
#include "platform/framework/window_seams.h"
#include "shell/child_frame.h"
#include "tests/common/running_app.h"
#include "tests/common/test_env.h"
#include "view/draw_view.h"
#include "view/tool.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;

// Three of these ids return as bare numbers in the expected button row of the first test: 33317,
// 33326 and 33328. A changed id has to be changed in both places.
constexpr UINT ID_VIEW_LABEL_BAR = 33322;
constexpr UINT ID_LABEL_PREVIEW = 33317;
constexpr UINT ID_FIX_OBJECTS = 33326;
constexpr UINT ID_HIDE_LABELS = 33328;
constexpr UINT ID_PRESENTATION = 33166;

// Each test gets a fresh program with a one-page drawing open. The source helpers only set fields
// of the view; for the bar to reflect them, a test calls UpdateLabelBar(TRUE) or activates the
// window again, while the enabled states are read straight after the fields are set.
class LabelBar : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the bodies use the view, document
  // and bar without checking them.
  void SetUp() override {
    const auto path = folders.Root() / "design.vrd";
    stest::WriteDrawing(path, 1);
    run = std::make_unique<RunningApp>(std::vector<std::string>{path.string()});
    ASSERT_TRUE(run->started);
    view = dynamic_cast<CDrawView*>(run->ActiveView());
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    bar = &run->Frame()->m_wndLabelBar;
    // The databases are copied under new names into the test's own folder. The name matters: the
    // bar shows "customers" because the copy is customers.mdb.
    std::filesystem::copy_file(vel::test::DataFile("labels/customers-jet4.mdb"),
                               folders.Root() / "customers.mdb");
    std::filesystem::copy_file(vel::test::DataFile("labels/addressbook-jet4.mdb"),
                               folders.Root() / "VellAddr.mdb");
  }
  void TearDown() override { run.reset(); }

  // The view's source: a text file of three fields a record.
  void UseTextSource() {
    view->m_nLabelSource = kLabelSourceText;
    // No file is written at this path. The records come from the strings loaded below, and the
    // path gives the bar its source name.
    view->m_strLabelDBPath = (folders.Root() / "people.csv").string();
    view->m_strLabelTable.clear();
    // Two records of three fields each: the 3 decides how many entries the bar lists, and having
    // records at all is what the preview command needs.
    view->m_textRecords.Load({"Ann,1,Tokyo", "Bob,2,Osaka"}, ",", 3);
    view->m_bLabelMode = TRUE;
  }
  // The view's source: a table of one of the test databases.
  void UseDatabase(const std::string& file, const std::string& table, BOOL bAddressBook) {
    view->m_nLabelSource = kLabelSourceDatabase;
    view->m_strLabelDBPath = (folders.Root() / file).string();
    view->m_strLabelTable = table;
    view->m_bAddressBook = bAddressBook;
    view->m_bLabelMode = TRUE;
  }
  // The entries are in list order, so an index into the result is also the index that ChooseItem
  // takes.
  std::vector<std::string> Entries() {
    std::vector<std::string> items;
    for (int i = 0; i < bar->m_wndFieldCombo.GetCount(); ++i)
      items.push_back(bar->m_wndFieldCombo.GetLBText(i));
    return items;
  }
  // A label field on the page, selected alone with the select tool.
  CLabelTextBox* SelectedLabel() {
    auto* pLabel = new CLabelTextBox;
    pLabel->m_position = CRect(10000, 10000, 60000, 20000);
    // A marker value: a test that still finds "Old" afterwards knows that the choice did not write
    // the field.
    pLabel->m_strField = "Old";
    doc->Add(pLabel);
    view->m_toolMode = kToolSelect;
    view->Select(pLabel);
    // Cleared last, so that a later IsModified reports the choice made in the bar and not the
    // adding of this label.
    doc->SetModifiedFlag(FALSE);
    return pLabel;
  }
  bool Enabled(UINT nID) {
    CCmdUI ui;
    ui.m_nID = nID;
    run->Frame()->RunCmdUIUpdate(ui, TRUE);
    return run->Frame()->GetLastCommandState(nID);
  }
  // Returns 1 for ticked, 0 for unticked and -1 when the update set no tick at all, so a command
  // without a handler for it is not mistaken for an unticked one.
  int Check(UINT nID) {
    CCmdUI ui;
    ui.m_nID = nID;
    run->Frame()->RunCmdUIUpdate(ui, TRUE);
    return ui.m_check ? *ui.m_check : -1;
  }
  // The message is handled before SendMessage returns; the pending ones are then worked off so
  // that checks see the finished state.
  void Command(UINT nID) {
    run->Frame()->SendMessage(WM_COMMAND, nID);
    vel::ProcessPendingMessages();
  }

  // Declared before the program, and so destroyed after it.
  ProgramFolders folders;
  std::unique_ptr<RunningApp> run;
  // These three point into the running program and are dead once it is reset; the view and
  // document die sooner if a test closes the drawing.
  CDrawView* view = nullptr;
  CDrawDoc* doc = nullptr;
  CLabelToolBar* bar = nullptr;
};

TEST_F(LabelBar, IsMadeHiddenWithItsFieldListAndTheLabelMenusButtons) {
  ASSERT_EQ(run->Frame()->GetControlBar(4502), bar);
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_EQ(bar->GetWindowText(), "ﾗﾍﾞﾙﾊﾞｰ");
  EXPECT_EQ(bar->CalcFixedLayout(FALSE, TRUE).cy, 34);
  CRect combo;
  bar->m_wndFieldCombo.GetWindowRect(&combo);
  EXPECT_EQ(combo.Width(), 110);
  UINT id = 0, style = 0;
  int width = -1;
  bar->GetButtonInfo(1, id, style, width);
  EXPECT_EQ(style & TBBS_SEPARATOR, TBBS_SEPARATOR);
  EXPECT_EQ(width, 0);
  // A 0 stands for a separator. The row starts at item 2, so entry i is item i + 2: 33317, at i =
  // 3, is item 5.
  const UINT buttons[] = {33313, 33314, 33315, 33317, 0, 33316, 0, 33326, 33328};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(bar->GetItemID(i + 2), buttons[i]) << i;
  // Template edit wants a template and the bar shown; query a database source; query result and
  // database selection go with label mode.
  UseTextSource();
  for (UINT cmd : {33313u, 33314u}) EXPECT_FALSE(Enabled(cmd)) << cmd;
  EXPECT_TRUE(Enabled(33315u));
  EXPECT_TRUE(Enabled(33316u));
  view->m_bLabelMode = FALSE;
  EXPECT_FALSE(Enabled(33315u));
}

// A text source has no entries ahead of its fields, so entry 1 is the second field. Choosing it
// writes the label's kind, field name and text together and marks the document modified.
TEST_F(LabelBar, ATextSourceListsNumberedFieldsAndTheChoiceMakesTheSelectedLabelThatField) {
  UseTextSource();
  run->Frame()->UpdateLabelBar(TRUE);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(bar->m_pView, view);
  EXPECT_EQ(bar->m_strSourceName, "people");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"ﾌｨｰﾙﾄﾞ1", "ﾌｨｰﾙﾄﾞ2", "ﾌｨｰﾙﾄﾞ3"}));
  EXPECT_EQ(bar->m_wndFieldCombo.GetCurSel(), 0);
  // The source's name drops the folder and a real extension only.
  for (const auto& [file, name] : std::vector<std::pair<std::string, std::string>>{
           {"list.accdb", "list"}, {"my.data.csv", "my.data"}, {"README", "README"}}) {
    // Only the part after the last dot goes: my.data.csv becomes my.data, and README, with no dot,
    // stays whole.
    view->m_strLabelDBPath = (folders.Root() / file).string();
    run->Frame()->UpdateLabelBar(TRUE);
    EXPECT_EQ(bar->m_strSourceName, name);
  }

  CLabelTextBox* pLabel = SelectedLabel();
  bar->m_wndFieldCombo.ChooseItem(1);
  EXPECT_EQ(view->m_nLabelField, 1);
  EXPECT_EQ(pLabel->m_nKind, kLabelTextFileField);
  EXPECT_EQ(pLabel->m_strField, "ﾌｨｰﾙﾄﾞ2");
  EXPECT_EQ(pLabel->m_strText, "ﾌｨｰﾙﾄﾞ2");
  std::string shown;
  pLabel->GetText(shown);
  EXPECT_EQ(shown, "ﾌｨｰﾙﾄﾞ2");
  EXPECT_TRUE(doc->IsModified());
  // With the select tool in use, a choice also switches on the following of the selection.
  EXPECT_TRUE(bar->m_bFieldSync);
}

TEST_F(LabelBar, ADatabaseListsItsFieldsAfterFixedTextAndSerialNumber) {
  UseDatabase("customers.mdb", "Customers", FALSE);
  run->Frame()->UpdateLabelBar(TRUE);
  EXPECT_EQ(bar->m_strSourceName, "customers");
  EXPECT_EQ(bar->m_strTable, "Customers");
  const std::vector<std::string> entries = Entries();
  // Two fixed entries come first, then the 16 columns of the table, so column n (from 0) is entry
  // n + 2 and the last is entry 17.
  ASSERT_EQ(entries.size(), 2u + 16u);
  EXPECT_EQ(entries[0], "---固定文字---");
  EXPECT_EQ(entries[1], "---ｼﾘｱﾙ番号---");
  EXPECT_EQ(entries[2], "CustomerID");
  EXPECT_EQ(entries.back(), "Token");

  CLabelTextBox* pLabel = SelectedLabel();
  struct Case {
    int entry;
    LabelKind kind;
    const char* field;
    const char* text;
  } cases[] = {{0, kLabelFixedText, "Old", "固定"},
               {1, kLabelSerialNumber, "Old", "ｼﾘｱﾙ"},
               {3, kLabelDatabaseField, "Name", "Customers.Name"}};
  // The same label goes through all cases, so their order matters. Entries 0 and 1 change kind and
  // text but leave the field at "Old"; run after entry 3 they would find "Name" there instead.
  for (const Case& c : cases) {
    bar->m_wndFieldCombo.ChooseItem(c.entry);
    EXPECT_EQ(pLabel->m_nKind, c.kind) << c.entry;
    EXPECT_EQ(pLabel->m_strField, c.field) << c.entry;
    EXPECT_EQ(pLabel->m_strText, c.text) << c.entry;
  }
}

// The label keeps the column's real name for lookup and shows the display name as its text. That
// text has no table prefix, unlike "Customers.Name" for an ordinary database.
TEST_F(LabelBar, TheAddressBookShowsEveryColumnByItsDisplayName) {
  UseDatabase("VellAddr.mdb", "Items", TRUE);
  run->Frame()->UpdateLabelBar(TRUE);
  const std::vector<std::string> entries = Entries();
  // One entry a column of "Items", the last two (Wedding, Memo) included.
  ASSERT_EQ(entries.size(), 2u + 27u);
  // The 27 columns take entries 2 to 28, so the checks at 2, 27 and 28 pin the first and the last
  // two.
  EXPECT_EQ(entries[2], "番号");
  EXPECT_EQ(entries[27], "結婚記念日");
  EXPECT_EQ(entries[28], "ﾒﾓ");
  CLabelTextBox* pLabel = SelectedLabel();
  bar->m_wndFieldCombo.ChooseItem(3);
  EXPECT_EQ(pLabel->m_strField, "Name");
  EXPECT_EQ(pLabel->m_strText, "名前");
}

// Two separate reasons keep the label untouched: first two labels are selected under the select
// tool, then one label under the label tool. The view takes the chosen index in both cases.
TEST_F(LabelBar, WithTheLabelToolOrTwoSelectedLabelsTheChoiceGoesToTheViewOnly) {
  UseTextSource();
  run->Frame()->UpdateLabelBar(TRUE);
  CLabelTextBox* pLabel = SelectedLabel();
  auto* pOther = new CLabelTextBox;
  pOther->m_position = CRect(0, 30000, 40000, 40000);
  doc->Add(pOther);
  doc->SetModifiedFlag(FALSE);
  // TRUE adds to the selection instead of replacing it, which makes two selected labels.
  view->Select(pOther, TRUE);
  bar->m_wndFieldCombo.ChooseItem(2);
  EXPECT_EQ(view->m_nLabelField, 2);
  EXPECT_EQ(pLabel->m_strField, "Old");
  EXPECT_TRUE(bar->m_bFieldSync);

  view->Select(pLabel);
  view->m_toolMode = kToolLabel;
  bar->m_wndFieldCombo.ChooseItem(1);
  EXPECT_EQ(view->m_nLabelField, 1);
  EXPECT_EQ(pLabel->m_strField, "Old");
  // The two halves differ here: the following of the selection goes by the tool, on for the select
  // tool even with two labels and off for the label tool.
  EXPECT_FALSE(bar->m_bFieldSync);
  // The flag was not cleared between the choices, so this covers both of them.
  EXPECT_FALSE(doc->IsModified());
}

// The toggle changes two things at once: hiding the bar also hides the labels, and showing it
// brings both back. The two filters then act on the selection, each dropping the objects it shuts
// out.
TEST_F(LabelBar, TheToggleAndTheTwoFiltersFollowTheLabelMode) {
  for (UINT cmd : {ID_VIEW_LABEL_BAR, ID_FIX_OBJECTS, ID_HIDE_LABELS}) EXPECT_FALSE(Enabled(cmd)) << cmd;
  UseTextSource();
  run->Frame()->UpdateLabelBar(TRUE);
  EXPECT_TRUE(Enabled(ID_VIEW_LABEL_BAR));
  EXPECT_EQ(Check(ID_VIEW_LABEL_BAR), 1);
  Command(ID_VIEW_LABEL_BAR);
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_TRUE(view->m_bHideLabels);
  EXPECT_EQ(Check(ID_VIEW_LABEL_BAR), 0);
  Command(ID_VIEW_LABEL_BAR);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_FALSE(view->m_bHideLabels);

  // A selected label leaves the selection when labels hide; other objects when only labels count.
  CLabelTextBox* pLabel = SelectedLabel();
  Command(ID_HIDE_LABELS);
  EXPECT_TRUE(view->m_bHideLabels);
  EXPECT_EQ(Check(ID_HIDE_LABELS), 1);
  EXPECT_TRUE(view->m_selection.empty());
  Command(ID_HIDE_LABELS);
  EXPECT_FALSE(view->m_bHideLabels);
  // The drawing's own shape comes first in the list because the label was added after it.
  CDrawObj* pShape = doc->GetCurrentPage()->m_objects.front();
  view->Select(pShape);
  view->Select(pLabel, TRUE);
  Command(ID_FIX_OBJECTS);
  EXPECT_TRUE(view->m_bFixObjects);
  EXPECT_EQ(Check(ID_FIX_OBJECTS), 1);
  // Two objects were selected before the command, the shape and the label; just the label may
  // remain.
  ASSERT_EQ(view->m_selection.size(), 1u);
  EXPECT_EQ(view->m_selection.front(), pLabel);
}

// Each half takes away one condition while the other holds: first the records with a visible
// object, then the visible objects with records loaded.
TEST_F(LabelBar, ThePreviewWantsARecordAndAVisibleObject) {
  EXPECT_FALSE(Enabled(ID_LABEL_PREVIEW));
  UseTextSource();
  EXPECT_TRUE(Enabled(ID_LABEL_PREVIEW));  // the drawing's rectangle and two records
  {
    vel::MessageBoxScript boxes({IDOK});  // loading no records selects none
    view->m_textRecords.Load({}, ",", 3);
  }
  EXPECT_FALSE(Enabled(ID_LABEL_PREVIEW));
  // Loads the two records again, so hidden objects are the one reason left for the command to be
  // disabled.
  UseTextSource();
  for (CDrawObj* pObj : doc->GetCurrentPage()->m_objects) pObj->m_bHidden = TRUE;
  EXPECT_FALSE(Enabled(ID_LABEL_PREVIEW));
}

// The print dialog decides whether a preview starts. The refusing chooser lives in its own block
// and is gone before the accepting one is made, so the same command runs once with each answer.
TEST_F(LabelBar, ThePreviewCommandPreviewsTheActiveViewAndAPreviewThatDoesNotStartLeavesNoFlag) {
  UseTextSource();
  run->Frame()->UpdateLabelBar(TRUE);
  {
    vel::PrintDialogChooser cancel([](CPrintInfo*) { return false; });
    Command(ID_LABEL_PREVIEW);
    EXPECT_EQ(CPreviewView::ForView(view), nullptr);
    EXPECT_FALSE(view->m_bLabelPreview);
  }
  vel::PrintDialogChooser ok([](CPrintInfo*) { return true; });
  Command(ID_LABEL_PREVIEW);
  CPreviewView* pPreview = CPreviewView::ForView(view);
  ASSERT_NE(pPreview, nullptr);
  EXPECT_TRUE(view->m_bLabelPreview);
  // The flag is checked after the pending messages are worked off, so closing has finished by
  // then.
  pPreview->ClosePreview();
  vel::ProcessPendingMessages();
  EXPECT_FALSE(view->m_bLabelPreview);
}

// After the source is set, the bar is never updated by hand here; activating a window is enough to
// show, fill or hide it.
TEST_F(LabelBar, TheBarFollowsTheActiveDrawingWindow) {
  UseTextSource();
  CDrawView* pLabelView = view;
  // Opens a second drawing window, which becomes the active one and has no label source, so the
  // bar goes away.
  run->Frame()->SendMessage(WM_COMMAND, 57600);
  vel::ProcessPendingMessages();
  auto* pPlain = dynamic_cast<CDrawView*>(run->ActiveView());
  ASSERT_NE(pPlain, pLabelView);
  EXPECT_FALSE(bar->IsVisible());
  pLabelView->GetChildFrame()->ActivateFrame();
  vel::ProcessPendingMessages();
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(bar->m_pView, pLabelView);
  EXPECT_EQ(Entries().size(), 3u);
  pPlain->GetChildFrame()->ActivateFrame();
  vel::ProcessPendingMessages();
  EXPECT_FALSE(bar->IsVisible());
  // A view that hides its labels keeps the bar away.
  pLabelView->m_bHideLabels = TRUE;
  pLabelView->GetChildFrame()->ActivateFrame();
  vel::ProcessPendingMessages();
  EXPECT_FALSE(bar->IsVisible());
  // The bar forgets a view that closes.
  pLabelView->m_bHideLabels = FALSE;
  pLabelView->GetChildFrame()->ActivateFrame();
  vel::ProcessPendingMessages();
  ASSERT_EQ(bar->m_pView, pLabelView);
  // From here on the label view and its document must not be used; only the bar is looked at, and
  // its pointer to the view has to be null.
  pLabelView->GetDocument()->OnCloseDocument();
  vel::ProcessPendingMessages();
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_EQ(bar->m_pView, nullptr);
}

// One command both enters and leaves the presentation. The bar has to return with the same view
// attached, not merely be visible.
TEST_F(LabelBar, ThePresentationHidesTheBarAndLeavingItShowsItAgain) {
  UseTextSource();
  run->Frame()->UpdateLabelBar(TRUE);
  ASSERT_TRUE(bar->IsVisible());
  Command(ID_PRESENTATION);
  EXPECT_FALSE(bar->IsVisible());
  Command(ID_PRESENTATION);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(bar->m_pView, view);
}

}  // namespace
