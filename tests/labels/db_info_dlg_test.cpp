// The database information: the path on one or two lines split between characters, the user
// tables of the view's database and the fields of the one clicked, the address book's columns by
// its field table, a source without a database, and the command's enabling.
#include "labels/db_info_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "labels/address_book.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/notify.h"
#include "tests/labels/label_program.h"

namespace {

using ltest::LabelProgram;
using D = CDBInfoDlg;

// Drives the information dialog through a running label program: the fixture makes a drawing,
// gives its view a label source, sends the view the command and checks the controls from inside a
// hook while the modal dialog is up. The source has to be set before RunCommand, because the
// dialog is already filled when the hook acts. Path splitting is tested apart, as a static
// function that needs no program. Whether the command is enabled is read from the main window
// after a UI update.
constexpr UINT ID_DATABASE_INFO = 33324;

std::string Repeat(const std::string& piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

TEST(DBInfoPath, ALongPathGoesOnTwoLinesBetweenCharacters) {
  // Up to 41 characters stay on the first line and the remainder goes to the second. The last case
  // counts 6 for "/home/" and 4 for each repeated group, whose sound mark is a character of its
  // own: 46 in all, so the first line takes eight groups and three characters more, leaving five.
  struct Case {
    std::string path, first, rest;
  } cases[] = {
      {Repeat("a", 40), Repeat("a", 40), ""},
      {Repeat("a", 41), Repeat("a", 41), ""},
      {Repeat("a", 50), Repeat("a", 41), Repeat("a", 9)},
      {"", "", ""},
      // Counted in characters, never cutting one: 45 of three bytes each.
      {Repeat("あ", 45), Repeat("あ", 41), Repeat("あ", 4)},
      {Repeat("ﾃ", 40), Repeat("ﾃ", 40), ""},
      {"/home/" + Repeat("ﾃﾞｰﾀ", 10), "/home/" + Repeat("ﾃﾞｰﾀ", 8) + "ﾃﾞｰ", "ﾀﾃﾞｰﾀ"},
  };
  for (const Case& c : cases) {
    // Both start as "x", so the cases with an empty result also show that SplitPath overwrites
    // them instead of leaving them alone.
    std::string first = "x", rest = "x";
    D::SplitPath(c.path, first, rest);
    EXPECT_EQ(first, c.first) << c.path;
    EXPECT_EQ(rest, c.rest) << c.path;
  }
}

std::vector<std::string> Column0(CListCtrl& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.GetItemCount(); ++i) items.push_back(list.GetItemText(i, 0));
  return items;
}

// The headings, each column 100 pixels wide.
std::vector<std::string> Headings(const CListCtrl& list) {
  std::vector<std::string> headings = ltest::ColumnHeadings(list);
  for (size_t i = 0; i < headings.size(); ++i) EXPECT_EQ(list.GetColumnWidth(static_cast<int>(i)), 100) << i;
  return headings;
}

class DBInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = program.NewDrawing();
    view = LabelProgram::ViewOf(doc);
    ASSERT_NE(view, nullptr);
  }
  void OpenDatabase(const std::string& file, const std::string& table) {
    path = program.CopyDatabase(file, file).string();
    ASSERT_TRUE(LabelProgram::OpenDatabaseSource(view, path, table));
  }
  // Runs the command with the hook acting in the dialog.
  int RunCommand(const std::function<void(D*)>& act) {
    // The hook has to exist before the command is sent, since SendMessage comes back only once the
    // dialog has ended. A failed assertion may leave act early; EndDialog still follows.
    vel::DialogHook hook(D::IDD, [&](CWnd* w) {
      act(static_cast<D*>(w));
      static_cast<D*>(w)->EndDialog(IDOK);
    });
    view->SendMessage(WM_COMMAND, ID_DATABASE_INFO);
    // A caller expecting 1 notices a dialog that did not open, whose checks inside act would
    // otherwise be skipped in silence.
    return hook.Calls();
  }
  bool Enabled() {
    CCmdUI ui;
    ui.m_nID = ID_DATABASE_INFO;
    // The update has to run first: the state asked for next is the last one recorded for the
    // command.
    program.main->RunCmdUIUpdate(ui, TRUE);
    return program.main->GetLastCommandState(ID_DATABASE_INFO);
  }
  static void ClickTable(D* d, int row) {
    d->m_wndTableList.SetSelectionMark(row);
    NMITEMACTIVATE nm;
    nm.iItem = row;
    vel::SendNotify(&d->m_wndTableList, NM_CLICK, &nm.hdr);
  }

  LabelProgram program;
  CDrawDoc* doc = nullptr;
  CDrawView* view = nullptr;
  std::string path;
};

TEST_F(DBInfo, ListsTheUserTablesAndTheFieldsOfTheOneClicked) {
  OpenDatabase("customers-jet4.mdb", "Customers");
  EXPECT_TRUE(Enabled());
  EXPECT_EQ(
      RunCommand([&](D* d) {
        EXPECT_EQ(d->GetWindowText(), "ﾃﾞｰﾀﾍﾞｰｽ情報");
        std::string first, rest;
        // The expected halves come from SplitPath itself, so the test holds wherever the copy's
        // folder is and however long its path.
        D::SplitPath(path, first, rest);
        EXPECT_EQ(d->GetDlgItem(D::IDC_PATH_FIRST)->GetWindowText(), first);
        EXPECT_EQ(d->GetDlgItem(D::IDC_PATH_REST)->GetWindowText(), rest);
        EXPECT_EQ(first + rest, path);
        EXPECT_EQ(d->GetDlgItem(D::IDC_TABLE)->GetWindowText(), "Customers");
        // The engine's own tables (MSys...) are left out.
        EXPECT_EQ(Column0(d->m_wndTableList), (std::vector<std::string>{"Customers", "Shops", "Empty"}));
        EXPECT_EQ(Headings(d->m_wndTableList), (std::vector<std::string>{"Table Name"}));
        EXPECT_EQ(Headings(d->m_wndFieldList),
                  (std::vector<std::string>{"Field Name", "Field Type", "Used or not"}));
        const std::vector<std::string> fields = Column0(d->m_wndFieldList);
        // Leaves the lambda before front() and back() could be called on an empty vector.
        ASSERT_EQ(fields.size(), 16u);
        EXPECT_EQ(fields.front(), "CustomerID");
        EXPECT_EQ(fields.back(), "Token");
        EXPECT_EQ(d->m_wndFieldList.GetItemText(0, 1), "");

        ClickTable(d, 2);  // a table without rows still has its fields
        EXPECT_FALSE(Column0(d->m_wndFieldList).empty());
        ClickTable(d, 1);
        const std::vector<std::string> shops = Column0(d->m_wndFieldList);
        EXPECT_FALSE(shops.empty());
        EXPECT_NE(shops, fields);
      }),
      1);
  // The dialog only reads.
  EXPECT_EQ(view->m_strLabelTable, "Customers");
  EXPECT_TRUE(view->m_labelRS.IsOpen());
}

TEST_F(DBInfo, TheAddressBookNamesItsColumnsByItsFieldTable) {
  OpenDatabase("addressbook-jet4.mdb", "Items");
  ASSERT_TRUE(view->IsAddressBook());
  RunCommand([&](D* d) {
    EXPECT_EQ(Column0(d->m_wndTableList), (std::vector<std::string>{"Groups", "Items"}));
    ClickTable(d, 1);
    // 27 columns: the field table's rows 2 to 26.
    const std::vector<std::string> fields = Column0(d->m_wndFieldList);
    // The size is settled before the loop, whose index k reads row k + 2 of the field table:
    // fields[0] against row 2, fields[24] against row 26.
    ASSERT_EQ(fields.size(), 25u);
    for (size_t k = 0; k < fields.size(); ++k) EXPECT_EQ(fields[k], AddressBookFields[k + 2].m_szColumn) << k;
    EXPECT_EQ(fields.front(), "ID");
  });
}

TEST_F(DBInfo, ATextSourceShowsItsPathAndNothingElse) {
  view->m_nLabelSource = kLabelSourceText;
  view->m_strLabelDBPath = "/data/list.txt";
  view->m_strLabelTable.clear();
  view->m_bLabelMode = TRUE;
  EXPECT_TRUE(Enabled());
  RunCommand([&](D* d) {
    EXPECT_EQ(d->GetDlgItem(D::IDC_PATH_FIRST)->GetWindowText(), "/data/list.txt");
    EXPECT_EQ(d->GetDlgItem(D::IDC_PATH_REST)->GetWindowText(), "");
    EXPECT_EQ(d->GetDlgItem(D::IDC_TABLE)->GetWindowText(), "");
    EXPECT_TRUE(Headings(d->m_wndTableList).empty());
    EXPECT_TRUE(Headings(d->m_wndFieldList).empty());
    EXPECT_EQ(d->m_wndTableList.GetItemCount(), 0);
  });
  // Only the label mode changes; the source and its path stay set, so the mode alone turns the
  // command off.
  view->m_bLabelMode = FALSE;
  EXPECT_FALSE(Enabled());
}

}  // namespace
