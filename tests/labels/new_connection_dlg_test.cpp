// The new database connection dialog and the label bar's database selection that runs it: a new
// database with the same fields keeps the dialog compact and the labels as they are; one with
// other fields opens the full form, where fields are connected by hand and the labels left
// unconnected go as one undo step (hidden and grouped ones stay); field names match exactly,
// letter case aside; the dialog's refusals; the selection's failures, the rollback when the new
// source does not open, and the sources chosen without the dialog.
#include "labels/new_connection_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "labels/address_book.h"
#include "labels/db_setting_dlg.h"
#include "labels/label_source.h"
#include "labels/label_text_box.h"
#include "labels/text_record_set.h"
#include "model/obj_group.h"
#include "model/one_page.h"
#include "platform/framework/button.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "platform/system/registry.h"
#include "shell/registry_key.h"
#include "tests/common/test_env.h"
#include "tests/labels/label_program.h"
#include "view/tool.h"

namespace {

using D = CNewDBConnectDlg;
using ltest::LabelProgram;

constexpr UINT ID_SELECT_DATABASE = 33316;
constexpr char kFieldsDiffer[] = "異なった構造のﾌｨｰﾙﾄﾞが存在します。\n手動で接続することが可能です。";
constexpr char kFieldsLeft[] = "ﾌｨｰﾙﾄﾞが存在しません。\nﾌｨｰﾙﾄﾞを削除して下さい。\n再試行しますか？";
constexpr char kUseAsDefault[] = "規定ﾃﾞｰﾀﾍﾞｰｽでよいですか？";
constexpr char kCannotOpen[] = "ﾃﾞｰﾀﾍﾞｰｽが開けません。";
constexpr char kOpenError[] = "ﾃﾞｰﾀﾍﾞｰｽｵｰﾌﾟﾝｴﾗｰ";

std::string RegistryValue(const char* name) {
  std::string value = "<missing>";
  CRegistryKey(HKEY_CURRENT_USER).QueryString(kLabelDBKey, name, value);
  return value;
}

std::vector<std::string> Items(const CComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.GetCount(); ++i) items.push_back(box.GetLBText(i));
  return items;
}

std::vector<std::string> Items(const CListBox& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.GetCount(); ++i) {
    std::string text;
    list.GetText(i, text);
    items.push_back(text);
  }
  return items;
}

std::string Characters(const CLabelTextBox* pLabel) {
  std::string text;
  pLabel->GetText(text);
  return text;
}

void Click(D* d, UINT id) { static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id)))->Click(); }
// Shown or hidden by the dialog itself (the dialog may not be on the screen yet).
bool Visible(D* d, UINT id) { return (d->GetDlgItem(static_cast<int>(id))->GetStyle() & WS_VISIBLE) != 0; }
CRect WindowRect(D* d, UINT id) {
  CRect rc;
  d->GetDlgItem(static_cast<int>(id))->GetWindowRect(&rc);
  return rc;
}
void ChooseTable(D* d, const char* table) {
  d->m_wndNewTable.ChooseItem(d->m_wndNewTable.FindStringExact(-1, table));
}
// Connects the old field to the new one through the connect button.
void Connect(D* d, const char* oldField, const char* newField) {
  d->m_wndOldField.SetCurSel(d->m_wndOldField.FindStringExact(-1, oldField));
  d->m_wndNewField.SetCurSel(d->m_wndNewField.FindStringExact(-1, newField));
  d->OnConnect();
}

class NewConnection : public ::testing::Test {
 protected:
  void SetUp() override {
    customers = program.CopyDatabase("customers-jet4.mdb", "customers.mdb").string();
    ace = program.CopyDatabase("customers-ace.accdb", "customers-ace.accdb").string();
    address = program.CopyDatabase("addressbook-jet4.mdb", "address.mdb").string();
    doc = program.NewDrawing();
    view = LabelProgram::ViewOf(doc);
    ASSERT_NE(view, nullptr);
    view->m_nLabelSource = kLabelSourceDatabase;
    view->m_strLabelDBPath = customers;
    view->m_strLabelTable = "Customers";
    view->m_strLabelSQL = LabelTableSQL("Customers");
    view->m_bLabelMode = view->OpenLabelDataSource();
    ASSERT_TRUE(view->m_bLabelMode);
    program.main->UpdateLabelBar(TRUE);
    doc->m_nQueryRows = 5;
    for (int i = 0; i < 15; ++i) doc->m_queryStrings[i] = "q" + std::to_string(i);
  }
  CLabelTextBox* Label(const std::string& field, LabelKind kind = kLabelDatabaseField, bool bAdd = true) {
    auto* pLabel = new CLabelTextBox;
    pLabel->m_position = CRect(10000, 10000 + 12000 * static_cast<int>(labels.size()), 60000,
                               20000 + 12000 * static_cast<int>(labels.size()));
    pLabel->m_nKind = kind;
    pLabel->m_strField = field;
    pLabel->m_strText = "Customers." + field;
    pLabel->SetText(pLabel->m_strText, view);
    if (bAdd) doc->Add(pLabel);
    labels.push_back(pLabel);
    return pLabel;
  }
  // The label in a group of its own on the page.
  CLabelTextBox* GroupedLabel(const std::string& field) {
    CLabelTextBox* pLabel = Label(field, kLabelDatabaseField, false);
    doc->Add(new CObjGroup(CDrawObjList{pLabel}, doc, nullptr));
    return pLabel;
  }
  // The database selection with the file dialog answering path.
  void SelectDatabase(const std::string& path, int answer = IDOK) {
    vel::FileDialogChooser chooser([&](const vel::FileDialogRequest& r) {
      EXPECT_TRUE(r.open);
      EXPECT_EQ(r.fileName, view->m_strLabelDBPath);
      return vel::FileDialogAnswer{answer, path, 0};
    });
    program.main->SendMessage(WM_COMMAND, ID_SELECT_DATABASE);
    vel::ProcessPendingMessages();
  }
  // Runs the dialog alone from the customers database to path, the hook acting in it.
  INT_PTR RunDialog(const std::string& path, const std::function<void(D*)>& act) {
    D dlg;
    dlg.m_strNewPath = path;
    dlg.m_strOldPath = customers;
    dlg.m_strOldTable = "Customers";
    dlg.m_pView = view;
    dlg.m_pDoc = doc;
    dlg.m_bCompact = TRUE;
    vel::DialogHook hook(D::IDD, [&](CWnd* w) {
      auto* d = static_cast<D*>(w);
      act(d);
      if (!d->IsEnded()) d->EndDialog(IDCANCEL);
    });
    return dlg.DoModal();
  }
  bool Enabled(UINT nID) {
    CCmdUI ui;
    ui.m_nID = nID;
    program.main->RunCmdUIUpdate(ui, TRUE);
    return program.main->GetLastCommandState(nID);
  }

  LabelProgram program;
  std::string customers, ace, address;
  CDrawDoc* doc = nullptr;
  CDrawView* view = nullptr;
  std::vector<CLabelTextBox*> labels;
};

TEST_F(NewConnection, ATableWithTheSameFieldsStaysCompactAndTheLabelsKeepTheirFields) {
  CLabelTextBox* name = Label("Name");
  CLabelTextBox* points = Label("points");  // the table's "Points", in another case
  Label("", kLabelFixedText);
  ASSERT_TRUE(Enabled(ID_SELECT_DATABASE));
  int opened = 0;
  vel::DialogHook hook(D::IDD, [&](CWnd* w) {
    ++opened;
    auto* d = static_cast<D*>(w);
    EXPECT_EQ(d->GetWindowText(), "新しいﾃﾞｰﾀﾍﾞｰｽの接続");
    EXPECT_EQ(d->GetDlgItemText(static_cast<int>(D::IDC_OLD_TITLE)), "customers");
    EXPECT_EQ(d->GetDlgItemText(static_cast<int>(D::IDC_OLD_TABLE)), "Customers");
    EXPECT_EQ(d->GetDlgItemText(static_cast<int>(D::IDC_NEW_TITLE)), "customers-ace");
    // The compact form: the connections out of sight, the buttons on the upper row.
    CRect window;
    d->GetWindowRect(&window);
    EXPECT_LT(window.Height(), d->m_rcFull.Height());
    EXPECT_FALSE(Visible(d, D::IDC_CONNECT));
    EXPECT_EQ(WindowRect(d, IDOK).TopLeft(), WindowRect(d, D::IDC_COMPACT_OK).TopLeft());
    EXPECT_EQ(WindowRect(d, D::IDC_SELECT_TABLE).TopLeft(), WindowRect(d, D::IDC_COMPACT_SELECT).TopLeft());
    EXPECT_FALSE(d->m_wndOldField.IsWindowEnabled());
    EXPECT_EQ(Items(d->m_wndOldField), (std::vector<std::string>{"Name", "points"}));
    EXPECT_EQ(Items(d->m_wndNewTable), (std::vector<std::string>{"Customers", "Shops", "Empty"}));
    ChooseTable(d, "Customers");
    EXPECT_EQ(d->m_wndNewField.GetCount(), 16);
    Click(d, D::IDC_SELECT_TABLE);
    EXPECT_TRUE(d->m_bTableChosen);
    EXPECT_TRUE(d->m_bKeepFields);
    EXPECT_FALSE(d->GetDlgItem(static_cast<int>(D::IDC_SELECT_TABLE))->IsWindowEnabled());
    EXPECT_FALSE(Visible(d, D::IDC_CONNECT));
    Click(d, IDOK);
  });
  vel::MessageBoxScript boxes({IDYES});
  SelectDatabase(ace);
  EXPECT_EQ(opened, 1);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, kUseAsDefault);
  EXPECT_EQ(name->m_strField, "Name");
  EXPECT_EQ(points->m_strField, "points");
  EXPECT_EQ(Characters(name), "Customers.Name");
  // The new source, the default written, the query rows dropped, the bar listing the new fields.
  EXPECT_TRUE(view->m_bLabelMode);
  EXPECT_EQ(view->m_strLabelDBPath, ace);
  EXPECT_EQ(view->m_strLabelTable, "Customers");
  EXPECT_EQ(view->m_strLabelSQL, "SELECT * FROM [Customers]");
  EXPECT_EQ(view->GetLabelRecordCount(), 120);
  EXPECT_EQ(view->m_nLabelField, 0);
  EXPECT_EQ(doc->m_nQueryRows, 0);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(RegistryValue(kLabelDBPathValue), ace);
  EXPECT_EQ(RegistryValue(kLabelDBTableValue), "Customers");
  CLabelToolBar& bar = program.main->m_wndLabelBar;
  EXPECT_EQ(bar.m_strSourceName, "customers-ace");
  EXPECT_EQ(bar.m_strDBPath, ace);
  EXPECT_EQ(bar.m_wndFieldCombo.GetCurSel(), 0);
  ASSERT_EQ(bar.m_wndFieldCombo.GetCount(), 18);
  EXPECT_EQ(bar.m_wndFieldCombo.GetLBText(2), "CustomerID");
}

TEST_F(NewConnection, WithoutDatabaseFieldLabelsOnlyTheTableIsChosen) {
  CLabelTextBox* fixed = Label("Kana", kLabelFixedText);
  vel::DialogHook hook(D::IDD, [&](CWnd* w) {
    auto* d = static_cast<D*>(w);
    EXPECT_EQ(d->m_wndOldField.GetCount(), 0);
    ChooseTable(d, "Shops");
    Click(d, D::IDC_SELECT_TABLE);
    EXPECT_TRUE(d->m_bKeepFields);
    EXPECT_FALSE(Visible(d, D::IDC_CONNECT));
    Click(d, IDOK);
    EXPECT_EQ(d->m_strNewTable, "Shops");
  });
  vel::MessageBoxScript boxes({IDNO});
  SelectDatabase(ace);
  EXPECT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(view->m_strLabelTable, "Shops");
  EXPECT_EQ(view->GetLabelRecordCount(), 3);
  EXPECT_EQ(fixed->m_strField, "Kana");
  EXPECT_EQ(fixed->m_nKind, kLabelFixedText);
}

TEST_F(NewConnection, OtherFieldsAreConnectedByHandAndTheUnconnectedLabelsGoAsOneUndoStep) {
  CLabelTextBox* name = Label("Name");
  CLabelTextBox* points = Label("Points");
  CLabelTextBox* kana = Label("Kana");
  CLabelTextBox* hidden = Label("Kana");
  hidden->SetHidden(TRUE);
  CLabelTextBox* groupedPoints = GroupedLabel("Points");
  CLabelTextBox* groupedKana = GroupedLabel("Kana");
  const int undoSteps = view->GetUndoCount();
  vel::DialogHook hook(D::IDD, [&](CWnd* w) {
    auto* d = static_cast<D*>(w);
    // Only the visible labels outside groups are offered.
    EXPECT_EQ(Items(d->m_wndOldField), (std::vector<std::string>{"Name", "Points", "Kana"}));
    ChooseTable(d, "Items");
    Click(d, D::IDC_SELECT_TABLE);  // Points and Kana are not fields of Items
    EXPECT_FALSE(d->m_bKeepFields);
    CRect window;
    d->GetWindowRect(&window);
    EXPECT_EQ(window.Height(), d->m_rcFull.Height());
    EXPECT_TRUE(Visible(d, D::IDC_CONNECT));
    EXPECT_TRUE(d->m_wndOldField.IsWindowEnabled());
    EXPECT_EQ(WindowRect(d, IDOK).TopLeft(), WindowRect(d, D::IDC_FULL_OK).TopLeft());
    Connect(d, "Name", "Name");
    Connect(d, "Points", "Memo");
    EXPECT_EQ(Items(d->m_wndOldConnected), (std::vector<std::string>{"Name", "Points"}));
    EXPECT_EQ(Items(d->m_wndNewConnected), (std::vector<std::string>{"Name", "Memo"}));
    EXPECT_EQ(Items(d->m_wndOldField), (std::vector<std::string>{"Kana"}));
    EXPECT_EQ(d->m_wndOldField.GetCurSel(), 0);
    EXPECT_EQ(d->m_wndNewField.GetCurSel(), -1);
    EXPECT_EQ(d->m_wndNewField.FindStringExact(-1, "Memo"), -1) << "a connected field leaves the list";
    // The pairs select together.
    d->m_wndNewConnected.SetCurSel(1);
    d->OnNewConnectedSelChange();
    EXPECT_EQ(d->m_wndOldConnected.GetCurSel(), 1);
    Click(d, IDOK);
    // The characters name the new table's field until the label is drawn with its display text.
    EXPECT_EQ(Characters(name), "Items.Name");
    EXPECT_EQ(Characters(points), "Items.Memo");
  });
  vel::MessageBoxScript boxes({IDOK, IDYES, IDNO});
  SelectDatabase(address);
  ASSERT_EQ(boxes.Shown().size(), 3u);
  EXPECT_EQ(boxes.Shown()[0].text, kFieldsDiffer);
  EXPECT_EQ(boxes.Shown()[1].text, kFieldsLeft);
  EXPECT_EQ(boxes.Shown()[1].caption, "ﾗﾍﾞﾙへ接続");
  EXPECT_EQ(boxes.Shown()[2].text, kUseAsDefault);
  EXPECT_EQ(RegistryValue(kLabelDBPathValue), "<missing>") << "answered No";

  EXPECT_EQ(name->m_strField, "Name");
  EXPECT_EQ(name->m_strText, "Customers.Name") << "the display text stays";
  EXPECT_EQ(points->m_strField, "Memo");
  EXPECT_EQ(groupedPoints->m_strField, "Memo");
  // The unconnected visible label left the page as one undo step; the hidden one and the grouped
  // one stay as they were.
  EXPECT_TRUE(kana->m_bHidden);
  EXPECT_EQ(view->GetUndoCount(), undoSteps + 1);
  EXPECT_TRUE(hidden->m_bHidden);
  EXPECT_EQ(hidden->m_strField, "Kana");
  EXPECT_FALSE(groupedKana->m_bHidden);
  EXPECT_TRUE(groupedKana->m_bGrouped);
  EXPECT_TRUE(view->IsAddressBook());
  EXPECT_EQ(view->m_strLabelTable, "Items");
  // The bar lists the address book's columns by their display names, one entry a column.
  CComboBox& fields = program.main->m_wndLabelBar.m_wndFieldCombo;
  ASSERT_EQ(fields.GetCount(), 2 + 27);
  EXPECT_EQ(fields.GetLBText(3), AddressBookFields[3].m_szDisplay);
  EXPECT_EQ(fields.GetLBText(28), AddressBookFields[28].m_szDisplay);

  ASSERT_TRUE(view->Undo());
  EXPECT_FALSE(kana->m_bHidden);
  EXPECT_TRUE(hidden->m_bHidden);
  const CDrawObjList& objects = doc->GetCurrentPage()->m_objects;
  EXPECT_EQ(std::count(objects.begin(), objects.end(), kana), 1);
}

TEST_F(NewConnection, FieldsMatchOnlyUnderTheirOwnNameAndOneConnectionServesEveryLabelOfAField) {
  CLabelTextBox* first = Label("Name");
  CLabelTextBox* second = Label("Name");
  CLabelTextBox* prefix = Label("Nam");  // begins the new table's "Name", but is no field of it
  vel::MessageBoxScript boxes({IDOK, IDNO, IDYES});
  const INT_PTR result = RunDialog(ace, [&](D* d) {
    EXPECT_EQ(Items(d->m_wndOldField), (std::vector<std::string>{"Name", "Name", "Nam"}));
    ChooseTable(d, "Customers");
    Click(d, D::IDC_SELECT_TABLE);
    EXPECT_FALSE(d->m_bKeepFields);
    EXPECT_TRUE(Visible(d, D::IDC_CONNECT));
    Connect(d, "Name", "Name");
    EXPECT_EQ(Items(d->m_wndOldField), (std::vector<std::string>{"Name", "Nam"}));
    Click(d, IDOK);  // fields are left: No keeps the dialog open
    EXPECT_FALSE(d->IsEnded());
    Connect(d, "Nam", "Kana");
    Click(d, IDOK);  // the second Name is left: Yes goes on
    EXPECT_EQ(Characters(prefix), "Customers.Kana");
  });
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(boxes.Shown().size(), 3u);
  EXPECT_EQ(boxes.Shown()[0].text, kFieldsDiffer);
  EXPECT_EQ(boxes.Shown()[1].text, kFieldsLeft);
  EXPECT_EQ(boxes.Shown()[2].text, kFieldsLeft);
  EXPECT_EQ(first->m_strField, "Name");
  EXPECT_EQ(second->m_strField, "Name");
  EXPECT_EQ(prefix->m_strField, "Kana");
  for (CLabelTextBox* pLabel : {first, second, prefix}) EXPECT_FALSE(pLabel->m_bHidden);
}

TEST_F(NewConnection, TheDialogsRefusalsAndItsReset) {
  Label("Nam");
  vel::MessageBoxScript boxes({IDOK, IDOK, IDOK, IDOK, IDOK, IDYES, IDOK, IDOK, IDOK, IDNO});
  RunDialog(customers, [&](D* d) {
    Click(d, IDOK);                 // no table chosen yet
    Click(d, D::IDC_SELECT_TABLE);  // none selected
    ChooseTable(d, "Customers");
    Click(d, D::IDC_SELECT_TABLE);  // other fields: the full form
    d->OnConnect();                 // no old field selected
    d->m_wndOldField.SetCurSel(0);
    d->OnConnect();  // no new field selected
    // After a reset the table is to be chosen again before fields connect.
    Click(d, D::IDC_RESET);
    EXPECT_FALSE(d->m_bTableChosen);
    EXPECT_TRUE(d->GetDlgItem(static_cast<int>(D::IDC_SELECT_TABLE))->IsWindowEnabled());
    EXPECT_TRUE(Visible(d, D::IDC_CONNECT)) << "the form stays";
    ChooseTable(d, "Customers");
    Connect(d, "Nam", "Kana");
    Click(d, D::IDC_SELECT_TABLE);
    Connect(d, "Nam", "Kana");
    d->OnConnect();  // nothing left to connect
    // Reset answered No keeps the pairs.
    Click(d, D::IDC_RESET);
    EXPECT_EQ(Items(d->m_wndOldConnected), (std::vector<std::string>{"Nam"}));
    EXPECT_EQ(Items(d->m_wndNewConnected), (std::vector<std::string>{"Kana"}));
  });
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"ﾃｰﾌﾞﾙ選択", ""},
      {"始めにﾃｰﾌﾞﾙを選択して下さい。", ""},
      {kFieldsDiffer, ""},
      {"ｵﾘｼﾞﾅﾙﾌｨｰﾙﾄﾞ選択", ""},
      {"目的のﾌｨｰﾙﾄﾞを選択", ""},
      {"ﾃﾞｰﾀﾍﾞｰｽを切断しますか？", "ﾌｨｰﾙﾄﾞ接続を初期化します。"},
      {"ﾃｰﾌﾞﾙ選択", "ﾃｰﾌﾞﾙ選択ｴﾗｰ"},
      {kFieldsDiffer, ""},
      {"いくつかの接続ﾌｨｰﾙﾄﾞが存在します。", "接続ｴﾗｰ"},
      {"ﾃﾞｰﾀﾍﾞｰｽを切断しますか？", "ﾌｨｰﾙﾄﾞ接続を初期化します。"},
  };
  ASSERT_EQ(boxes.Shown().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(boxes.Shown()[i].text, expected[i].first) << i;
    if (!expected[i].second.empty()) {
      EXPECT_EQ(boxes.Shown()[i].caption, expected[i].second) << i;
    }
  }
  EXPECT_EQ(labels[0]->m_strField, "Nam") << "cancelled";

  // A new database that does not open: said once, the dialog shows with empty lists.
  vel::MessageBoxScript gone({IDOK});
  RunDialog((program.Root() / "gone.mdb").string(), [&](D* d) {
    EXPECT_EQ(d->m_wndNewTable.GetCount(), 0);
    EXPECT_EQ(d->m_wndOldField.GetCount(), 0);
  });
  ASSERT_EQ(gone.Shown().size(), 1u);
  EXPECT_EQ(gone.Shown()[0].text, kCannotOpen);
  EXPECT_EQ(gone.Shown()[0].caption, kOpenError);
}

TEST_F(NewConnection, ASelectionThatFailsBeforeTheDialogChangesNothing) {
  Label("Name");
  const auto notes = program.Root() / "notes.mdb";
  vel::test::WriteFileBytes(notes, "four");
  struct Case {
    const char* what;
    std::string path;
    std::string text, caption;
  };
  const Case cases[] = {
      {"no database", notes.string(), "このﾃﾞｰﾀﾍﾞｰｽはｻﾎﾟｰﾄしていません。", ""},
      {"a file that is not there", (program.Root() / "gone.mdb").string(), kCannotOpen, kOpenError},
  };
  int opened = 0;
  vel::DialogHook hook(D::IDD, [&](CWnd*) { ++opened; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vel::MessageBoxScript boxes({IDOK});
    SelectDatabase(c.path);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, c.text);
    if (!c.caption.empty()) {
      EXPECT_EQ(boxes.Shown()[0].caption, c.caption);
    }
    EXPECT_EQ(view->m_strLabelDBPath, customers);
    EXPECT_EQ(doc->m_nQueryRows, 5);
    EXPECT_TRUE(view->m_bLabelMode);
  }
  // The file dialog cancelled: nothing at all.
  SelectDatabase(ace, IDCANCEL);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(RegistryValue(kLabelDBPathValue), "<missing>");

  // Outside label mode the command is not offered.
  view->m_bLabelMode = FALSE;
  EXPECT_FALSE(Enabled(ID_SELECT_DATABASE));
}

TEST_F(NewConnection, ANewSourceThatDoesNotOpenBringsBackThePreviousOneAndTheLabels) {
  CLabelTextBox* name = Label("Name");
  CLabelTextBox* kana = Label("Kana");
  // The previous source filters its records.
  view->m_strLabelFilter = "[Points] > 0";
  view->m_labelRS.m_strFilter = "[Points] > 0";
  ASSERT_TRUE(view->OpenLabelDataSource());
  const long filtered = view->GetLabelRecordCount();
  ASSERT_LT(filtered, 120);
  const int undoSteps = view->GetUndoCount();
  vel::DialogHook hook(D::IDD, [&](CWnd* w) {
    auto* d = static_cast<D*>(w);
    ChooseTable(d, "Items");
    Click(d, D::IDC_SELECT_TABLE);
    Connect(d, "Name", "Company");
    // The database goes before the view can open it.
    std::filesystem::remove(address);
    Click(d, IDOK);
    EXPECT_TRUE(kana->m_bHidden);
    EXPECT_EQ(name->m_strField, "Company");
  });
  vel::MessageBoxScript boxes({IDOK, IDYES, IDOK});
  SelectDatabase(address);
  ASSERT_EQ(boxes.Shown().size(), 3u);
  EXPECT_EQ(boxes.Shown()[2].text, kCannotOpen);
  EXPECT_EQ(boxes.Shown()[2].caption, kOpenError);
  // No question about the default, and nothing written.
  EXPECT_EQ(RegistryValue(kLabelDBPathValue), "<missing>");
  EXPECT_TRUE(view->m_bLabelMode);
  EXPECT_EQ(view->m_strLabelDBPath, customers);
  EXPECT_EQ(view->m_strLabelTable, "Customers");
  EXPECT_EQ(view->m_strLabelFilter, "[Points] > 0");
  EXPECT_EQ(view->GetLabelRecordCount(), filtered);
  EXPECT_FALSE(view->IsAddressBook());
  EXPECT_EQ(doc->m_nQueryRows, 5);
  EXPECT_EQ(doc->m_queryStrings[14], "q14");
  EXPECT_EQ(name->m_strField, "Name");
  EXPECT_EQ(Characters(name), "Customers.Name");
  EXPECT_FALSE(kana->m_bHidden);
  EXPECT_EQ(kana->m_strField, "Kana");
  EXPECT_TRUE(program.main->m_wndLabelBar.IsVisible());
  EXPECT_EQ(program.main->m_wndLabelBar.m_strDBPath, customers);
  EXPECT_EQ(view->GetRedoCount() + view->GetUndoCount(), undoSteps + 1);
}

TEST_F(NewConnection, WithoutAVisibleLabelTheSourceIsChosenAsAtFirstAndATextFileOnItsOwnPage) {
  Label("Name")->SetHidden(TRUE);
  GroupedLabel("Name");
  int files = 0;
  vel::FileDialogChooser chooser([&](const vel::FileDialogRequest&) {
    ++files;
    return vel::FileDialogAnswer{IDCANCEL, "", 0};
  });
  int settings = 0;
  {
    vel::DialogHook hook(CDBSettingDlg::IDD, [&](CWnd* w) {
      ++settings;
      auto* d = static_cast<CDBSettingDlg*>(w);
      EXPECT_FALSE(d->m_bTextOnly);
      d->EndDialog(IDCANCEL);
    });
    program.main->SendMessage(WM_COMMAND, ID_SELECT_DATABASE);
  }
  EXPECT_EQ(settings, 1);
  EXPECT_EQ(files, 0);

  // A text-file source with a label: the settings dialog on its text-file page.
  const auto list = program.Root() / "list.csv";
  vel::test::WriteFileBytes(list, "a,b,c\nd,e,f\n");
  view->m_nLabelSource = kLabelSourceText;
  view->m_strLabelDBPath = (program.Root() / "old.csv").string();
  view->m_strLabelTable.clear();
  view->m_textRecords.Load({"x,y"}, ",", 2);
  view->m_toolMode = kToolLabel;
  Label("ﾌｨｰﾙﾄﾞ1", kLabelTextFileField);
  doc->SetModifiedFlag(FALSE);
  vel::DialogHook hook(CDBSettingDlg::IDD, [&](CWnd* w) {
    ++settings;
    auto* d = static_cast<CDBSettingDlg*>(w);
    EXPECT_TRUE(d->m_bTextOnly);
    d->m_nPage = 1;
    d->m_strTextFile = list.string();
    d->m_nSepChoice = 2;
    ASSERT_EQ(ReadTextRecords(d->m_strTextFile, ",", d->m_textLines, d->m_nTextFields),
              TextSourceRead::kRead);
    d->EndDialog(IDOK);
  });
  program.main->SendMessage(WM_COMMAND, ID_SELECT_DATABASE);
  EXPECT_EQ(settings, 2);
  EXPECT_EQ(view->m_strLabelDBPath, list.string());
  EXPECT_EQ(view->m_strSeparator, ",");
  EXPECT_EQ(view->GetLabelRecordCount(), 2);
  EXPECT_TRUE(view->m_bLabelMode);
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(files, 0);
}

}  // namespace
