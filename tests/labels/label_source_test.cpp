// The drawing view's label data source: a database table (the address book recognised), a text
// file, the failures that leave label mode, the source a document's link names at its first
// update (the data link's round trip through the file), the shipped default database, and the
// choice made in the database settings dialog.
#include "labels/label_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "labels/address_book.h"
#include "labels/db_setting_dlg.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "shell/child_frame.h"
#include "tests/common/test_env.h"
#include "tests/labels/label_program.h"
#include "view/tool.h"

namespace {

using ltest::DefaultLabelValue;
using ltest::LabelProgram;
using ltest::SetDefaultLabelDatabase;

// Shared by the tests of sources that fail to open, whether the file or the table is at fault.
constexpr char kCannotOpen[] = "ﾃﾞｰﾀﾍﾞｰｽが開けません。";

// Only sets the view's members; nothing opens until OpenLabelDataSource is called. The statement
// is derived from the table here, so the two cannot disagree.
void UseDatabase(CDrawView* v, const std::string& path, const std::string& table) {
  v->m_nLabelSource = kLabelSourceDatabase;
  v->m_strLabelDBPath = path;
  v->m_strLabelTable = table;
  v->m_strLabelSQL = LabelTableSQL(table);
}

// Runs the database settings dialog's part of a call: the hook fills the choice and closes the
// dialog with OK, or cancels it.
class SettingsChoice {
 public:
  // The function is copied into the hook, so a temporary lambda may be passed. The choice answers
  // the dialog for as long as this object lives and must therefore be declared before the call
  // that opens it.
  explicit SettingsChoice(std::function<void(CDBSettingDlg*)> fill)
      : hook_(CDBSettingDlg::IDD, [fill](CWnd* w) {
          auto* d = static_cast<CDBSettingDlg*>(w);
          // An empty function, given as nullptr, stands for a user who cancels.
          if (!fill) {
            d->EndDialog(IDCANCEL);
            return;
          }
          fill(d);
          // Ends the dialog without going through OnOK, so the members that fill has set go back
          // to the caller as they are, including choices such as a missing table.
          d->EndDialog(IDOK);
        }) {}
  int Calls() const { return hook_.Calls(); }

 private:
  vel::DialogHook hook_;
};

// Fills in what the text page hands back: the path, the separator and the records already read
// with it. The file must be readable, or the test fails here. It returns void because ASSERT_EQ
// needs that.
void ChooseText(CDBSettingDlg* d, const std::filesystem::path& file, int choice, const std::string& custom) {
  d->m_nPage = 1;
  d->m_strTextFile = file.string();
  // In these tests choice 0 is the semicolon, 2 the comma, 3 the tab, and 4 the text typed by the
  // user, which is why custom is empty for the others.
  d->m_nSepChoice = choice;
  d->m_strCustomSep = custom;
  ASSERT_EQ(
      ReadTextRecords(d->m_strTextFile, LabelSeparator(choice, custom), d->m_textLines, d->m_nTextFields),
      TextSourceRead::kRead);
}

// The view starts without a source; each test sets the members it needs and opens the source
// itself.
class LabelSource : public ::testing::Test {
 protected:
  void SetUp() override {
    customers = program.CopyDatabase("customers-jet4.mdb", "customers.mdb").string();
    addressBook = program.CopyDatabase("addressbook-jet4.mdb", "address.mdb").string();
    doc = program.NewDrawing();
    view = LabelProgram::ViewOf(doc);
    ASSERT_NE(view, nullptr);
  }
  // Files are written below the program's root, and the full path is returned because the link and
  // the view both hold full paths.
  std::filesystem::path WriteText(const std::string& name, const std::string& bytes) {
    const auto path = program.Root() / name;
    vel::test::WriteFileBytes(path, bytes);
    return path;
  }

  LabelProgram program;
  std::string customers, addressBook;
  CDrawDoc* doc = nullptr;
  CDrawView* view = nullptr;
};

TEST_F(LabelSource, ADatabaseTableOpensWithItsRecordsAndTheAddressBookIsRecognised) {
  UseDatabase(view, customers, "Customers");
  ASSERT_TRUE(view->OpenLabelDataSource());
  EXPECT_TRUE(view->m_labelRS.IsOpen());
  EXPECT_EQ(view->GetLabelRecordCount(), 120);
  EXPECT_FALSE(view->IsAddressBook());

  // The second database is opened straight over the first; opening replaces the earlier source
  // without a close in between.
  UseDatabase(view, addressBook, "Items");
  ASSERT_TRUE(view->OpenLabelDataSource());
  EXPECT_EQ(view->GetLabelRecordCount(), 24);
  EXPECT_TRUE(view->IsAddressBook());
  // Any table of the address book counts, whatever its columns.
  UseDatabase(view, addressBook, "Groups");
  ASSERT_TRUE(view->OpenLabelDataSource());
  EXPECT_EQ(view->GetLabelRecordCount(), 3);
  EXPECT_TRUE(view->IsAddressBook());
}

TEST_F(LabelSource, TheAddressBooksFieldTableNamesTheColumnsOfItsItemsAndNothingPastThem) {
  UseDatabase(view, addressBook, "Items");
  ASSERT_TRUE(view->OpenLabelDataSource());
  const short n = view->m_labelRS.GetFieldCount();
  // The field table has two rows in front of the columns, so row k + 2 names field k.
  ASSERT_EQ(n, kAddressBookFieldRows - 2);
  for (short k = 0; k < n; ++k) {
    CDaoFieldInfo info;
    view->m_labelRS.GetFieldInfo(k, info);
    // The first field is compared with row 2 and the last one, n - 1, with row
    // kAddressBookFieldRows - 1, the final row. A column added to the table without its row would
    // shift the names and fail here.
    EXPECT_EQ(AddressBookColumnName(k + 2, &view->m_labelRS), info.m_strName) << k;
  }
  // Rows inside the table need no recordset, so null is fine for them. Row 0 is one of the two
  // that stand for no column.
  EXPECT_EQ(AddressBookDisplayName(0, nullptr), "Fixed String");
  EXPECT_EQ(AddressBookDisplayName(5, nullptr), "携帯電話");
  EXPECT_EQ(AddressBookColumnName(28, nullptr), "Memo");
  // Past the table's last row, the recordset's own names, as far as it has fields.
  UseDatabase(view, customers, "Customers");
  ASSERT_TRUE(view->OpenLabelDataSource());
  // This is the first index past the table. Customers has fewer fields than that, so the recordset
  // has no name to give either and the result is empty, as it is for a negative index.
  EXPECT_EQ(AddressBookDisplayName(kAddressBookFieldRows, &view->m_labelRS), "");
  EXPECT_EQ(AddressBookColumnName(-1, &view->m_labelRS), "");
  EXPECT_EQ(AddressBookColumnName(kAddressBookFieldRows, nullptr), "");
}

TEST_F(LabelSource, ATableNameStaysInsideItsBrackets) {
  EXPECT_EQ(LabelTableSQL("Customers"), "SELECT * FROM [Customers]");
  // A closing bracket in the name is doubled, which keeps it part of the name: "a]b" becomes
  // [a]]b].
  EXPECT_EQ(LabelTableSQL("a]b"), "SELECT * FROM [a]]b]");
  // A name that would close the brackets early names no table: nothing of Customers opens.
  vel::MessageBoxScript script({IDOK});
  // Put in unchanged, this would read as Customers with a condition and open. With its brackets
  // doubled it is one long name that matches no table.
  UseDatabase(view, customers, "Customers] WHERE [Points] > 0 OR [x");
  EXPECT_FALSE(view->OpenLabelDataSource());
  EXPECT_FALSE(view->m_labelRS.IsOpen());
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, kCannotOpen);
}

TEST_F(LabelSource, ASourceThatDoesNotOpenLeavesLabelModeButKeepsItsPathAndTable) {
  UseDatabase(view, customers, "Customers");
  // A working source is opened first, so the first failing case has to close it and not merely
  // fail to open another.
  ASSERT_TRUE(view->OpenLabelDataSource());
  struct Case {
    const char* what;
    std::string path, table;
  };
  const Case cases[] = {
      {"the file has gone", (program.Root() / "gone.mdb").string(), "Customers"},
      {"the table is not in the database", customers, "Orders"},
      {"the file is no database", WriteText("notes.mdb", "not a database").string(), "Customers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vel::MessageBoxScript script({IDOK});
    UseDatabase(view, c.path, c.table);
    EXPECT_FALSE(view->OpenLabelDataSource());
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, kCannotOpen);
    EXPECT_EQ(script.Shown()[0].caption, "ﾃﾞｰﾀﾍﾞｰｽｵｰﾌﾟﾝｴﾗｰ");
    EXPECT_FALSE(view->m_labelRS.IsOpen());
    EXPECT_FALSE(view->m_labelDB.IsOpen());
    // No records are counted after a failure, although the table opened before had 120.
    EXPECT_EQ(view->GetLabelRecordCount(), 0);
    // The document's link still names the source, for when it can be read again.
    EXPECT_EQ(view->m_strLabelDBPath, c.path);
    EXPECT_EQ(view->m_strLabelTable, c.table);
    // The link is built from the view's path and table, not from the open recordset, so it
    // survives the failure. Without a template it begins with "$$;" and each part ends with a
    // semicolon.
    EXPECT_EQ(doc->BuildDataLinkDescriptor(), "$$;" + c.path + ";" + c.table + ";");
  }

  vel::MessageBoxScript script({IDOK});
  UseDatabase(view, customers, "");
  // An empty table name has its own message, which says that the source is not set rather than
  // that it does not open.
  EXPECT_FALSE(view->OpenLabelDataSource());
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "ﾃﾞｰﾀﾍﾞｰｽ名とﾃｰﾌﾞﾙが設定されていません。");
}

TEST_F(LabelSource, ATextFileOpensAsRecordsAndAMissingOneIsChosenAgain) {
  view->m_nLabelSource = kLabelSourceText;
  view->m_strLabelDBPath = WriteText("list.txt", "山田|東京\n鈴木||\n").string();
  // Choice 4 takes the separator from m_strSeparator.
  view->m_nSeparator = 4;
  view->m_strSeparator = "|";
  ASSERT_TRUE(view->OpenLabelDataSource());
  EXPECT_EQ(view->GetLabelRecordCount(), 2);
  // The count comes from the longest line: "山田|東京" has two fields and "鈴木||" has three, the last
  // two empty.
  EXPECT_EQ(view->m_textRecords.m_nFields, 3);
  // Records are counted from 0, so this is the second line.
  view->m_textRecords.SelectRecord(1);
  EXPECT_EQ(view->m_textRecords.m_values, (std::vector<std::string>{"鈴木", "", ""}));

  // Gone, and the choice cancelled.
  const auto gone = program.Root() / "gone.csv";
  view->m_strLabelDBPath = gone.string();
  {
    // Two answers for two boxes: one says that the file has been moved or deleted, the other
    // confirms the cancelled choice.
    vel::MessageBoxScript script({IDOK, IDOK});
    SettingsChoice cancel(nullptr);
    EXPECT_FALSE(view->OpenLabelDataSource());
    EXPECT_EQ(cancel.Calls(), 1);
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(script.Shown()[0].text, "ﾃｷｽﾄﾌｧｲﾙは移動又は削除されています。");
    EXPECT_EQ(script.Shown()[1].text, "ｷｬﾝｾﾙしました。");
  }
  // Gone, and another file chosen on the text page; a typed ";" is the semicolon's own choice.
  const auto other = WriteText("other.csv", "a;b;c\n");
  // Cleared so that the check below shows the new choice itself marking the document as modified.
  doc->SetModifiedFlag(FALSE);
  // A table name left from a database; choosing a text file has to empty it.
  view->m_strLabelTable = "Customers";
  {
    vel::MessageBoxScript script({IDOK});
    SettingsChoice choose([&](CDBSettingDlg* d) {
      // Asked because a text file is missing, the dialog is limited to the text page.
      EXPECT_TRUE(d->m_bTextOnly);
      ChooseText(d, other, 4, ";");
    });
    EXPECT_TRUE(view->OpenLabelDataSource());
  }
  EXPECT_EQ(view->m_strLabelDBPath, other.string());
  EXPECT_EQ(view->m_strLabelTable, "");
  // Chosen as 4 with ";" typed, it is stored as 0, the semicolon's own choice. The descriptor uses
  // semicolons between its parts, so a typed one could not be written into it.
  EXPECT_EQ(view->m_nSeparator, 0);
  EXPECT_EQ(view->m_strSeparator, ";");
  EXPECT_EQ(view->GetLabelRecordCount(), 1);
  EXPECT_EQ(view->m_textRecords.GetField(2), "c");
  EXPECT_TRUE(view->m_bLabelMode);
  EXPECT_TRUE(doc->IsModified());
  // Replacing a missing file ends with the select tool, whereas a source chosen through
  // ChooseLabelDatabase ends with the label tool.
  EXPECT_EQ(view->m_toolMode, kToolSelect);
}

// ---- the document's link at the first update ---------------------------------------------------

class DataLink : public LabelSource {
 protected:
  // The drawing saved with the view's source as it stands, closed, and opened again.
  CDrawDoc* SaveAndReopen(const std::string& name) {
    const auto path = program.Root() / name;
    EXPECT_TRUE(doc->OnSaveDocument(path.string().c_str()));
    // The old document and view must not be used after this. Both members are replaced below, and
    // tests have to go through them instead of pointers they kept.
    doc->OnCloseDocument();
    doc = program.OpenDrawing(path);
    view = LabelProgram::ViewOf(doc);
    return doc;
  }
};

TEST_F(DataLink, ATextFileLinkComesBackWithItsSeparator) {
  const auto csv = WriteText("names.csv", "1,山田\n2,,東京\n");
  const auto bars = WriteText("names.txt", "1|山田\n");
  struct Case {
    const char* what;
    std::filesystem::path file;
    int choice;
    std::string custom;
    std::string descriptor;  // without a template
    int readChoice;
    std::string readSeparator;
  };
  // The separator is written between dollar signs: "$2$" for the comma, and "$4|$" for a bar of
  // the user's own. A comma typed under choice 4 is written as "$2$" and so comes back as choice
  // 2.
  const Case cases[] = {
      {"the comma", csv, 2, "", "$$;" + csv.string() + ";$2$;", 2, ","},
      {"a separator of the user's own", bars, 4, "|", "$$;" + bars.string() + ";$4|$;", 4, "|"},
      {"a typed comma is the comma", csv, 4, ",", "$$;" + csv.string() + ";$2$;", 2, ","},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->m_nLabelSource = kLabelSourceText;
    view->m_strLabelDBPath = c.file.string();
    view->m_strLabelTable.clear();
    view->m_nSeparator = c.choice;
    // The view holds the separator itself next to the choice: choice 2 gives "," although custom
    // is empty.
    view->m_strSeparator = LabelSeparator(c.choice, c.custom);
    EXPECT_EQ(doc->BuildDataLinkDescriptor(), c.descriptor);
    // Each round saves under a new name, text1.vrd and so on, and the next one goes on with the
    // document just reopened.
    ASSERT_NE(SaveAndReopen("text" + std::to_string(++n) + ".vrd"), nullptr);
    ASSERT_NE(view, nullptr);
    // Kind 1 is a text file and kind 0 a database, as the database test below shows.
    EXPECT_EQ(doc->m_dataLinkKind, 1);
    EXPECT_TRUE(view->m_bLabelMode);
    EXPECT_EQ(view->m_nLabelSource, kLabelSourceText);
    EXPECT_EQ(view->m_strLabelDBPath, c.file.string());
    EXPECT_EQ(view->m_nSeparator, c.readChoice);
    EXPECT_EQ(view->m_strSeparator, c.readSeparator);
    // No record is selected here: after opening, the first one is current, and its second field is
    // the same in both files.
    EXPECT_EQ(view->m_textRecords.GetField(1), "山田");
  }
}

TEST_F(DataLink, ADatabaseLinkComesBackOpen) {
  UseDatabase(view, customers, "Customers");
  ASSERT_TRUE(view->OpenLabelDataSource());
  ASSERT_NE(SaveAndReopen("customers.vrd"), nullptr);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(doc->m_dataLinkKind, 0);
  EXPECT_TRUE(view->m_bLabelMode);
  EXPECT_EQ(view->m_strLabelTable, "Customers");
  // The link holds only the path and the table; the statement is built again from the table when
  // the drawing opens.
  EXPECT_EQ(view->m_strLabelSQL, "SELECT * FROM [Customers]");
  EXPECT_EQ(view->GetLabelRecordCount(), 120);

  // Without a link nothing opens and nothing is said.
  CDrawDoc* plain = program.NewDrawing();
  EXPECT_FALSE(LabelProgram::ViewOf(plain)->m_bLabelMode);
  EXPECT_EQ(plain->BuildDataLinkDescriptor(), "");
}

TEST_F(DataLink, ADrawingWhoseDatabaseHasGoneStaysOpenWithItsLink) {
  // A copy of its own, because this test deletes the file between saving and reopening.
  const auto moved = program.CopyDatabase("customers-jet4.mdb", "moved.mdb");
  UseDatabase(view, moved.string(), "Customers");
  ASSERT_TRUE(view->OpenLabelDataSource());
  const auto path = program.Root() / "moved.vrd";
  ASSERT_TRUE(doc->OnSaveDocument(path.string().c_str()));
  // The document is closed before the database is removed, so no open recordset still uses the
  // file.
  doc->OnCloseDocument();
  std::filesystem::remove(moved);

  {
    vel::MessageBoxScript script({IDOK});
    doc = program.OpenDrawing(path);
    // Anything posted while the drawing opened, such as a close of its window, has to run before
    // the drawing is checked.
    vel::ProcessPendingMessages();
    EXPECT_EQ(script.Shown().size(), 1u);
  }
  ASSERT_NE(doc, nullptr);
  view = LabelProgram::ViewOf(doc);
  ASSERT_NE(view, nullptr) << "the drawing is still open";
  EXPECT_FALSE(view->m_bLabelMode);
  EXPECT_EQ(view->m_strLabelDBPath, moved.string());
  EXPECT_EQ(view->m_strLabelTable, "Customers");
  // The link can still be built in full, so saving the drawing now would not lose the name of its
  // database.
  EXPECT_EQ(doc->BuildDataLinkDescriptor(), "$$;" + moved.string() + ";Customers;");
  EXPECT_TRUE(view->GetChildFrame()->m_wndPageTabs.IsWindowVisible()) << "a drawing's page tabs";
}

TEST_F(DataLink, ADatabaseThatHasGoneFallsBackOnTheAddressBookOfTheCommonFiles) {
  // Below the user's common files, as a Windows installation names it; found ignoring case.
  const auto common = std::filesystem::path(getenv("XDG_DATA_HOME")) / "Korvanthel" / "Vellora30" / "VelDB";
  std::filesystem::create_directories(common);
  std::filesystem::copy_file(vel::test::DataFile("labels/addressbook-jet4.mdb"), common / "VellAddr.mdb");
  // The link's parts are set on the document by hand, as if read from a file. OpenLabelDatabase
  // takes them from there.
  doc->m_dataLinkKind = 0;
  doc->m_dataPath = (program.Root() / "gone.mdb").string();
  doc->m_tableName = "Customers";
  view->OpenLabelDatabase();
  EXPECT_TRUE(view->m_bLabelMode);
  EXPECT_TRUE(view->IsAddressBook());
  // The link's table name does not carry over: Customers is replaced by the address book's own
  // table.
  EXPECT_EQ(view->m_strLabelTable, "Items");
  EXPECT_EQ(view->GetLabelRecordCount(), 24);
}

TEST_F(DataLink, AMissingTextFileLeavesTheDrawingOpenWithoutLabels) {
  doc->m_dataLinkKind = 1;
  doc->m_dataPath = (program.Root() / "gone.csv").string();
  doc->m_separatorIndex = 2;
  doc->m_separator = ",";
  // As with any missing text file, one box reports it and the other confirms the cancelled choice.
  vel::MessageBoxScript script({IDOK, IDOK});
  SettingsChoice cancel(nullptr);
  view->OpenLabelDatabase();
  EXPECT_FALSE(view->m_bLabelMode);
  vel::ProcessPendingMessages();
  EXPECT_EQ(LabelProgram::ViewOf(doc), view) << "the drawing is still open";
  // The link stays although nothing could be opened, with the comma written as its choice number.
  EXPECT_EQ(doc->BuildDataLinkDescriptor(), "$$;" + doc->m_dataPath + ";$2$;");
}

TEST_F(DataLink, ASourceTheLinkCannotHoldIsRefusedWhenChosenAndNeverWritten) {
  // The semicolon in the file name would split the path in two when the link is read back, since
  // the same character divides its parts.
  const auto odd = WriteText("a;b.csv", "1,2\n");
  {
    vel::MessageBoxScript script({IDOK, IDOK});
    SettingsChoice choose([&](CDBSettingDlg* d) { ChooseText(d, odd, 2, ""); });
    view->ChooseLabelDatabase();
    // This path is acceptable, but "$" as the separator would collide with the dollar signs that
    // enclose it in the link.
    SettingsChoice custom([&](CDBSettingDlg* d) { ChooseText(d, WriteText("ok.csv", "1$2\n"), 4, "$"); });
    view->ChooseLabelDatabase();
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(script.Shown()[0].text, "ﾊﾟｽと区切り文字に ; や $ は使えません。");
    EXPECT_EQ(script.Shown()[1].text, "ﾊﾟｽと区切り文字に ; や $ は使えません。");
  }
  // Neither refused choice has touched the view: it is not in label mode and has no path.
  EXPECT_FALSE(view->m_bLabelMode);
  EXPECT_EQ(view->m_strLabelDBPath, "");
  // Such a path from elsewhere is left out of the file rather than written so that it misreads.
  view->m_nLabelSource = kLabelSourceText;
  view->m_strLabelDBPath = odd.string();
  view->m_nSeparator = 2;
  EXPECT_EQ(doc->BuildDataLinkDescriptor(), "");
  doc->m_templatePath = "sheet.vrd";
  // With a template the descriptor is the template's path alone. Only the part that names the
  // source is left out.
  EXPECT_EQ(doc->BuildDataLinkDescriptor(), "sheet.vrd");
}

// ---- the default database ----------------------------------------------------------------------

TEST(DefaultLabelDatabase, TheShippedAddressBookIsFoundInTheProgramFolderNotTheCurrentOne) {
  LabelProgram program;
  // A bare file name is looked up in the program folder; a name with a folder is kept, apart from
  // backslashes becoming slashes.
  EXPECT_EQ(ResolveLabelDatabasePath("VellAddr.mdb"),
            (program.folders.ProgramFolder() / "VellAddr.mdb").string());
  // The shipped file is the address book of the test data.
  EXPECT_EQ(vel::test::ReadFileBytes(program.folders.ProgramFolder() / "VellAddr.mdb"),
            vel::test::ReadFileBytes(vel::test::DataFile("labels/addressbook-jet4.mdb")));
  EXPECT_EQ(ResolveLabelDatabasePath("/data/a.mdb"), "/data/a.mdb");
  EXPECT_EQ(ResolveLabelDatabasePath("C:\\Data\\a.mdb"), "C:/Data/a.mdb");

  // Another database of that name in the current folder is not the one opened.
  const auto current = program.Root() / "elsewhere";
  std::filesystem::create_directories(current);
  // The customers database is put under the address book's name. It has other tables, so opening
  // this one by mistake would fail the checks at the end.
  std::filesystem::copy_file(vel::test::DataFile("labels/customers-jet4.mdb"), current / "VellAddr.mdb");
  // The current folder belongs to the whole process, so the old one is remembered for the tests
  // that follow.
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(current);

  // Stored before the drawing is made, because its view reads the default at its first update.
  SetDefaultLabelDatabase(kDefaultLabelDatabase, kDefaultLabelTable);
  // A label window (one without page tabs) opens the default database at its first update.
  program.app.m_bHidePageTabs = TRUE;
  CDrawDoc* doc = program.NewDrawing();
  // Put back before the first ASSERT below, which could otherwise leave the test with the folder
  // still changed.
  std::filesystem::current_path(before);
  CDrawView* view = LabelProgram::ViewOf(doc);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->m_bLabelMode);
  EXPECT_TRUE(view->IsAddressBook());
  EXPECT_EQ(view->GetLabelRecordCount(), 24);
}

TEST(DefaultLabelDatabase, MissingRegistryValuesAreMadeEmptyAndTheDrawingStaysOpen) {
  LabelProgram program;
  // "<missing>" is the helper's answer for a value that does not exist, which lets the test tell
  // it from one that exists and is empty.
  EXPECT_EQ(DefaultLabelValue(kLabelDBPathValue), "<missing>");
  program.app.m_bHidePageTabs = TRUE;
  vel::MessageBoxScript script({IDOK});
  CDrawDoc* doc = program.NewDrawing();
  // Looking for the default has created both values as empty strings.
  EXPECT_EQ(DefaultLabelValue(kLabelDBPathValue), "");
  EXPECT_EQ(DefaultLabelValue(kLabelDBTableValue), "");
  CDrawView* view = LabelProgram::ViewOf(doc);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->m_bLabelMode);
  EXPECT_EQ(script.Shown().size(), 1u) << "one message for the default and its fallback";
}

// ---- the settings dialog's choice --------------------------------------------------------------

TEST_F(LabelSource, AChosenDatabaseOpensAndMayBecomeTheDefault) {
  // No comes before yes on purpose: the registry values must still be missing when the first round
  // is checked, and the second round writes them.
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "made the default" : "not the default");
    // The first round ends with the label tool, so the tool is reset to make the second round's
    // change visible.
    view->m_toolMode = kToolSelect;
    vel::MessageBoxScript script({answer});
    SettingsChoice choose([&](CDBSettingDlg* d) {
      // Page 0 is the database page, page 1 the text page that ChooseText uses.
      d->m_nPage = 0;
      d->m_strDatabase = addressBook;
      d->m_strTableName = "Items";
    });
    view->ChooseLabelDatabase();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, "規定ﾃﾞｰﾀﾍﾞｰｽでよいですか？");
    EXPECT_TRUE(view->m_bLabelMode);
    EXPECT_TRUE(view->IsAddressBook());
    EXPECT_EQ(view->m_strLabelSQL, "SELECT * FROM [Items]");
    EXPECT_EQ(view->m_toolMode, kToolLabel);
    EXPECT_EQ(DefaultLabelValue(kLabelDBPathValue), answer == IDYES ? addressBook : "<missing>");
    EXPECT_EQ(DefaultLabelValue(kLabelDBTableValue), answer == IDYES ? "Items" : "<missing>");
  }
}

TEST_F(LabelSource, AChoiceThatDoesNotOpenChangesNothing) {
  const auto list = WriteText("list.csv", "a,b\nc,d\n");
  view->m_nLabelSource = kLabelSourceText;
  view->m_strLabelDBPath = list.string();
  view->m_nSeparator = 2;
  view->m_strSeparator = ",";
  // OpenLabelDataSource's result is stored as label mode by hand here, so the view starts as a
  // working text source that the failed choices could spoil.
  view->m_bLabelMode = view->OpenLabelDataSource();
  ASSERT_TRUE(view->m_bLabelMode);

  const std::string gone = (program.Root() / "gone.mdb").string();
  struct Case {
    const char* what;
    std::string path, table, message;
  };
  const Case cases[] = {
      {"a database that does not open", gone, "Customers", kCannotOpen},
      {"a table the database does not have", customers, "Orders", kCannotOpen},
      {"no table", customers, "", "ﾃﾞｰﾀﾍﾞｰｽの変更に誤りがあります。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again for each case, so the tool found after the loop is the work of the last case
    // alone.
    view->m_toolMode = kToolLabel;
    vel::MessageBoxScript script({IDOK});
    SettingsChoice choose([&](CDBSettingDlg* d) {
      d->m_nPage = 0;
      d->m_strDatabase = c.path;
      d->m_strTableName = c.table;
    });
    view->ChooseLabelDatabase();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, c.message);
    // The text file is still the source, open as it was.
    EXPECT_EQ(view->m_nLabelSource, kLabelSourceText);
    EXPECT_EQ(view->m_strLabelDBPath, list.string());
    EXPECT_TRUE(view->m_bLabelMode);
    // Two records are the lines of list.csv: the old source is usable again and not just named by
    // its path.
    EXPECT_EQ(view->GetLabelRecordCount(), 2);
    EXPECT_EQ(doc->BuildDataLinkDescriptor(), "$$;" + list.string() + ";$2$;");
  }
  // Checked after the loop, so it speaks for the last case only, the one without a table.
  EXPECT_EQ(view->m_toolMode, kToolSelect) << "no table: the select tool";

  // Cancelled: nothing at all.
  SettingsChoice cancel(nullptr);
  // No message box script is set up, as a cancelled dialog is expected to end without a message.
  view->ChooseLabelDatabase();
  EXPECT_EQ(view->m_strLabelDBPath, list.string());
}

TEST_F(LabelSource, ATextFileChosenOverADatabaseLeavesNoTableBehind) {
  UseDatabase(view, addressBook, "Items");
  ASSERT_TRUE(view->OpenLabelDataSource());
  const auto list = WriteText("list.tab", "a\tb\n");
  // Choice 3 is the tab, so nothing is typed as a separator.
  SettingsChoice choose([&](CDBSettingDlg* d) { ChooseText(d, list, 3, ""); });
  view->ChooseLabelDatabase();
  EXPECT_TRUE(view->m_bLabelMode);
  EXPECT_EQ(view->m_nLabelSource, kLabelSourceText);
  // An old "Items" left here would contradict the text source; the address book test and the
  // recordset must likewise know nothing of the database any more.
  EXPECT_EQ(view->m_strLabelTable, "");
  EXPECT_FALSE(view->IsAddressBook());
  EXPECT_FALSE(view->m_labelRS.IsOpen());
  EXPECT_EQ(view->m_strSeparator, "\t");
  EXPECT_EQ(view->GetLabelRecordCount(), 1);
  EXPECT_EQ(view->m_toolMode, kToolLabel);
  // The tab is written as its choice number, 3, and not as the character itself.
  EXPECT_EQ(doc->BuildDataLinkDescriptor(), "$$;" + list.string() + ";$3$;");
}

}  // namespace
