// Label creation (command 33318): a drawing becomes a label design on the shipped address book in
// the program folder, the registry's default written when it is missing; a default that does not
// open asks to choose another; in label mode the command switches between the label tool and the
// select tool; a drawing of several pages can carry its current page into a new drawing, which
// takes the page's objects without the system clipboard; a drawing on a print template gets its
// label cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "labels/db_setting_dlg.h"
#include "labels/label_source.h"
#include "labels/label_text_box.h"
#include "model/obj_group.h"
#include "model/one_page.h"
#include "platform/base/path.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/ole_data.h"
#include "platform/framework/window_seams.h"
#include "platform/system/folders.h"
#include "shell/child_frame.h"
#include "tests/common/test_env.h"
#include "tests/labels/label_program.h"
#include "tests/model/doc_test_util.h"
#include "view/tool.h"

namespace {

using ltest::DefaultLabelValue;
using ltest::LabelProgram;
using ltest::SetDefaultLabelDatabase;

constexpr UINT ID_LABEL_CREATE = 33318;
constexpr UINT ID_TOOL_SELECT = 32875;
constexpr char kRetryQuestion[] =
    "ﾃﾞｰﾀﾍﾞｰｽが開けません。\n移動されたか削除されている可能性があります。.\n再試行しますか？";
constexpr char kMultiPageQuestion[] = "ﾏﾙﾁﾍﾟｰｼﾞがｻﾎﾟｰﾄされていません。\n現在の文書を変更しますか？";

std::string ClipboardText() {
  COleDataObject data;
  data.AttachClipboard();
  const std::vector<BYTE> bytes = data.GetData(CF_TEXT);
  return std::string(bytes.begin(), bytes.end());
}

class LabelCreate : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = program.NewDrawing();
    view = LabelProgram::ViewOf(doc);
    ASSERT_NE(view, nullptr);
  }
  // The command as the tool palette's button or its key sends it.
  void Create() {
    program.main->SendMessage(WM_COMMAND, ID_LABEL_CREATE);
    vel::ProcessPendingMessages();
  }
  static void Paint(CDrawView* v) {
    v->Invalidate();
    v->UpdateWindow();
    vel::ProcessPendingMessages();
  }
  bool LabelBarShown() { return program.main->m_wndLabelBar.IsVisible(); }
  bool PageTabsShown() { return view->GetChildFrame()->m_wndPageTabs.IsWindowVisible(); }
  bool Checked(UINT nID) { return (program.main->m_wndToolBox.GetToolButton(nID)->GetCheck() & 1) != 0; }
  size_t Drawings() const { return program.drawTemplate->GetDocuments().size(); }

  LabelProgram program;
  CDrawDoc* doc = nullptr;
  CDrawView* view = nullptr;
};

// ---- the default database ----------------------------------------------------------------------

TEST_F(LabelCreate, TheShippedAddressBookOpensWithTheLabelToolAndTheMissingDefaultIsWritten) {
  ASSERT_EQ(DefaultLabelValue(kLabelDBPathValue), "<missing>");
  ASSERT_TRUE(PageTabsShown());
  vel::MessageBoxScript script;  // no message
  Create();
  EXPECT_TRUE(script.Shown().empty());
  EXPECT_EQ(DefaultLabelValue(kLabelDBPathValue), "VellAddr.mdb");
  EXPECT_EQ(DefaultLabelValue(kLabelDBTableValue), "Items");
  EXPECT_TRUE(view->m_bLabelMode);
  EXPECT_TRUE(view->IsAddressBook());
  EXPECT_EQ(view->m_strLabelDBPath, "VellAddr.mdb");
  EXPECT_EQ(view->m_strLabelSQL, "SELECT * FROM [Items]");
  EXPECT_EQ(view->GetLabelRecordCount(), 24);
  EXPECT_EQ(view->m_toolMode, kToolLabel);
  EXPECT_FALSE(PageTabsShown());
  EXPECT_TRUE(LabelBarShown());
  EXPECT_EQ(program.main->m_wndLabelBar.m_pView, view);
  // The bar lists the address book's fields although the default names no folder.
  const CLabelFieldCombo& fields = program.main->m_wndLabelBar.m_wndFieldCombo;
  EXPECT_GT(fields.GetCount(), 2);
  EXPECT_EQ(fields.GetCurSel(), 0);
  EXPECT_TRUE(Checked(ID_LABEL_CREATE));
  EXPECT_FALSE(Checked(ID_TOOL_SELECT));
}

TEST_F(LabelCreate, EmptyDefaultsNameNoDatabaseAndAreGivenTheShippedOnes) {
  SetDefaultLabelDatabase("", "");
  Create();
  EXPECT_EQ(DefaultLabelValue(kLabelDBPathValue), "VellAddr.mdb");
  EXPECT_EQ(DefaultLabelValue(kLabelDBTableValue), "Items");
  EXPECT_TRUE(view->m_bLabelMode);
  EXPECT_TRUE(view->IsAddressBook());
}

TEST_F(LabelCreate, TheDocumentsOwnDatabaseComesBeforeTheDefault) {
  const auto customers = program.CopyDatabase("customers-jet4.mdb", "customers.mdb").string();
  SetDefaultLabelDatabase(kDefaultLabelDatabase, kDefaultLabelTable);
  doc->m_dataPath = customers;
  doc->m_tableName = "Customers";
  Create();
  EXPECT_TRUE(view->m_bLabelMode);
  EXPECT_FALSE(view->IsAddressBook());
  EXPECT_EQ(view->m_strLabelDBPath, customers);
  EXPECT_EQ(view->GetLabelRecordCount(), 120);
  // The registry keeps its default.
  EXPECT_EQ(DefaultLabelValue(kLabelDBPathValue), "VellAddr.mdb");
}

// ---- a default that does not open --------------------------------------------------------------

TEST_F(LabelCreate, ADefaultThatDoesNotOpenAsksToChooseAnother) {
  const std::string gone = (program.Root() / "gone.mdb").string();
  const auto addressBook = program.CopyDatabase("addressbook-jet4.mdb", "address.mdb").string();
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "another chosen" : "given up");
    SetDefaultLabelDatabase(gone, "Items");
    view->m_bLabelMode = FALSE;
    view->OnToolSelect();
    vel::MessageBoxScript script({answer, IDOK, IDNO});
    vel::DialogHook choose(CDBSettingDlg::IDD, [&](CWnd* w) {
      auto* d = static_cast<CDBSettingDlg*>(w);
      d->m_nPage = 0;
      d->m_strDatabase = addressBook;
      d->m_strTableName = "Items";
      d->EndDialog(IDOK);
    });
    Create();
    ASSERT_GE(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, kRetryQuestion);
    EXPECT_EQ(script.Shown()[0].caption, "ﾗﾍﾞﾘﾝｸﾞｴﾗｰ");
    EXPECT_EQ(script.Shown()[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
    if (answer == IDNO) {
      EXPECT_EQ(script.Shown().size(), 1u);
      EXPECT_EQ(choose.Calls(), 0);
      EXPECT_FALSE(view->m_bLabelMode);
      EXPECT_EQ(view->m_toolMode, kToolSelect);
      EXPECT_TRUE(PageTabsShown());
      // The view still names the default it tried, for the next try.
      EXPECT_EQ(view->m_strLabelDBPath, gone);
    } else {
      // The settings dialog's database opens; it is not made the default.
      EXPECT_EQ(choose.Calls(), 1);
      // The dialog says first that the database it was given has gone.
      ASSERT_EQ(script.Shown().size(), 3u);
      EXPECT_EQ(script.Shown()[1].text, "ﾃﾞｰﾀﾍﾞｰｽは移動又は変更されました。");
      EXPECT_EQ(script.Shown()[2].text, "規定ﾃﾞｰﾀﾍﾞｰｽでよいですか？");
      EXPECT_TRUE(view->m_bLabelMode);
      EXPECT_EQ(view->m_strLabelDBPath, addressBook);
      EXPECT_EQ(view->m_toolMode, kToolLabel);
      EXPECT_TRUE(LabelBarShown());
      EXPECT_EQ(DefaultLabelValue(kLabelDBPathValue), gone);
    }
  }
}

// ---- in label mode -----------------------------------------------------------------------------

TEST_F(LabelCreate, InLabelModeTheCommandSwitchesBetweenTheLabelToolAndTheSelectTool) {
  // Ctrl+Alt+3 is the command's key, as the keyboard sends it.
  const UINT mods = vel::kControl | vel::kAlt;
  vel::SimulateKeyDown(view, VK_CONTROL, "", vel::kControl);
  vel::SimulateKeyDown(view, VK_MENU, "", mods);
  vel::SimulateKeyDown(view, '3', "", mods);
  vel::SimulateKeyUp(view, '3', mods);
  vel::SimulateKeyUp(view, VK_MENU, vel::kControl);
  vel::SimulateKeyUp(view, VK_CONTROL);
  vel::ProcessPendingMessages();
  ASSERT_TRUE(view->m_bLabelMode);
  ASSERT_EQ(view->m_toolMode, kToolLabel);
  Create();
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  Create();
  EXPECT_EQ(view->m_toolMode, kToolLabel);
  // The database is not opened again.
  EXPECT_TRUE(view->m_labelRS.IsOpen());
  EXPECT_EQ(view->GetLabelRecordCount(), 24);

  // Hidden label fields come back, with the bar, and the select tool.
  program.main->ShowControlBar(&program.main->m_wndLabelBar, FALSE, FALSE);
  view->m_bHideLabels = TRUE;
  Create();
  EXPECT_FALSE(view->m_bHideLabels);
  EXPECT_TRUE(LabelBarShown());
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  Create();
  EXPECT_EQ(view->m_toolMode, kToolLabel);
}

// ---- a drawing of several pages ----------------------------------------------------------------

class LabelCreateMultiPage : public LabelCreate {
 protected:
  void SetUp() override {
    LabelCreate::SetUp();
    // The first page: a rectangle, a group of two, a label field and a deleted object waiting
    // for its undo; a second page after it.
    doc->Add(vel::test::FilledRectPath(1000, 1000, 5000, 4000, RGB(255, 0, 0)));
    CObjPoly* a = vel::test::FilledRectPath(10000, 10000, 11000, 11000, RGB(0, 200, 0));
    CObjPoly* b = vel::test::FilledRectPath(12000, 10000, 13000, 11000, RGB(0, 0, 200));
    doc->Add(a);
    doc->Add(b);
    doc->Add(new CObjGroup(CDrawObjList{a, b}, nullptr, nullptr));
    auto* label = new CLabelTextBox;
    label->m_anchor = {20000, 20000};
    label->m_strText = "氏名";
    label->m_strField = "氏名";
    doc->Add(label);
    CObjPoly* deleted = vel::test::FilledRectPath(30000, 1000, 35000, 4000, RGB(9, 9, 9));
    doc->Add(deleted);
    deleted->m_bHidden = TRUE;
    ASSERT_NE(doc->AddPage(1), nullptr);
    ASSERT_TRUE(doc->SetCurrentPage(0));
    ASSERT_EQ(doc->GetPageCount(), 2);
    // A label lays out its display text when it is first drawn.
    Paint(view);
    original = vel::test::PageBytes(*doc->GetCurrentPage());

    COleDataSource mine;
    mine.CacheData(CF_TEXT, "the user's own");
    mine.SetClipboard();
  }
  std::string original;
};

TEST_F(LabelCreateMultiPage, YesCarriesThePagesObjectsIntoANewDrawingAndLeavesTheClipboardAlone) {
  vel::MessageBoxScript script({IDYES});
  Create();
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, kMultiPageQuestion);
  EXPECT_EQ(script.Shown()[0].caption, "ﾗﾍﾞﾙ");
  EXPECT_EQ(script.Shown()[0].type, UINT(MB_YESNO | MB_ICONQUESTION));

  ASSERT_EQ(Drawings(), 2u);
  auto* copy = dynamic_cast<CDrawDoc*>(program.drawTemplate->GetDocuments().back());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, doc);
  CDrawView* copyView = LabelProgram::ViewOf(copy);
  ASSERT_NE(copyView, nullptr);
  // The same objects, byte for byte, the deleted one left behind; the group holds its own copies.
  Paint(copyView);
  EXPECT_EQ(copy->GetPageCount(), 1);
  EXPECT_EQ(vel::test::PageBytes(*copy->GetCurrentPage()), original);
  EXPECT_EQ(copy->GetCurrentPage()->m_objects.size(), 5u);
  for (CDrawObj* pObj : copy->GetCurrentPage()->m_objects) {
    EXPECT_EQ(pObj->m_pDocument, copy);
    EXPECT_FALSE(pObj->m_bHidden);
  }
  // The objects that are no member are selected; the paste is no undo step.
  EXPECT_EQ(copyView->m_selection.size(), 3u);
  EXPECT_EQ(copyView->GetUndoCount(), 0);
  EXPECT_TRUE(copy->IsModified());
  EXPECT_FALSE(copyView->m_bLabelMode);

  // Nothing waits for the next new drawing, and the clipboard is the user's.
  EXPECT_FALSE(program.main->m_bPasteIntoNewDoc);
  EXPECT_TRUE(program.main->m_newDocData.CachedData().empty());
  EXPECT_EQ(ClipboardText(), "the user's own");
  CDrawDoc* next = program.NewDrawing();
  EXPECT_TRUE(next->GetCurrentPage()->m_objects.empty());

  // The drawing of several pages stays as it was.
  EXPECT_EQ(doc->GetPageCount(), 2);
  EXPECT_EQ(vel::test::PageBytes(*doc->m_pages[0]), original);
  EXPECT_FALSE(view->m_bLabelMode);
}

TEST_F(LabelCreateMultiPage, NoChangesNothing) {
  vel::MessageBoxScript script({IDNO});
  Create();
  EXPECT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(Drawings(), 1u);
  EXPECT_FALSE(view->m_bLabelMode);
  EXPECT_EQ(DefaultLabelValue(kLabelDBPathValue), "<missing>");
  EXPECT_EQ(vel::test::PageBytes(*doc->GetCurrentPage()), original);
  EXPECT_EQ(ClipboardText(), "the user's own");
}

TEST_F(LabelCreateMultiPage, APageWithNothingToCarryMakesNoDrawing) {
  // Only the deleted object is left on the page.
  COnePage* page = doc->GetCurrentPage();
  for (CDrawObj* pObj : page->m_objects) pObj->m_bHidden = TRUE;
  vel::MessageBoxScript script({IDYES, IDOK});
  Create();
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[1].text, "ｵﾌﾞｼﾞｪｸﾄではありません。\n新しいｲﾒｰｼﾞが作成できませんでした。");
  EXPECT_EQ(Drawings(), 1u);
  EXPECT_FALSE(program.main->m_bPasteIntoNewDoc);
}

// ---- a drawing on a print template -------------------------------------------------------------

TEST_F(LabelCreate, ADrawingOnAPrintTemplateGetsItsLabelCells) {
  doc->m_templatePath = JoinPath(GetProgramFolder(), "Template/名刺_A4_10面.vrd");
  ASSERT_TRUE(std::filesystem::exists(doc->m_templatePath));
  Create();
  EXPECT_TRUE(view->m_bLabelMode);
  EXPECT_EQ(view->m_toolMode, kToolLabel);
  // The ten cards of the sheet, each numbered once and printed.
  ASSERT_EQ(view->m_nLabelCells, 10);
  EXPECT_EQ(view->m_nPrintedCells, 10);
  std::vector<DWORD> orders;
  for (int k = 0; k < view->m_nLabelCells; ++k) orders.push_back(view->m_pLabelCells[k].m_nOrder);
  std::sort(orders.begin(), orders.end());
  EXPECT_EQ(orders, (std::vector<DWORD>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

}  // namespace
