// The database settings dialog: the recent databases in the profile with the registry's default at
// their head, the tables and select queries of a database (the address book offering "Items"
// alone), browsing for a database and for a text file, the separator choices and the preview, the
// pages, OK's questions, and the paths and separators the document's data link could not hold.
#include "labels/db_setting_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/message_box.h"
#include "platform/framework/notify.h"
#include "platform/system/profile.h"
#include "platform/system/registry.h"
#include "shell/registry_key.h"
#include "tests/common/running_app.h"
#include "tests/common/test_env.h"

namespace {

using D = CDBSettingDlg;

// Runs the settings dialog modally and acts in it through a hook, with database copies and text
// files in the fixture's own folder. The recent list goes in through the profile and the default
// database through the registry, both before the dialog opens, because it builds its list from
// them. File choosers and message box scripts stand in for the user and must be alive while Run is
// under way. Results are then read from the dialog object, which outlives its window, and from the
// profile.
constexpr char kLabelDBKey[] = "Software\\Korvanthel\\Vellora30\\Label DB";

class DBSettingDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // This form of copy_file throws when the target already exists, so a file left in the folder
    // stops the test at once.
    std::filesystem::copy_file(vel::test::DataFile("labels/customers-jet4.mdb"), Customers());
    std::filesystem::copy_file(vel::test::DataFile("labels/addressbook-jet4.mdb"), AddressBook());
  }
  std::filesystem::path Customers() const { return folders.Root() / "customers.mdb"; }
  std::filesystem::path AddressBook() const { return folders.Root() / "VellAddr.mdb"; }
  static void SetRecent(const std::string& text) {
    // The whole list is one string with a semicolon after each path, which is why a path holding a
    // semicolon cannot be stored in it.
    WriteProfileString("Recent Database List", "DB List", text.c_str());
  }
  static std::string Recent() { return GetProfileString("Recent Database List", "DB List", ""); }
  static void SetDefault(const std::string& path) {
    CRegistryKey(HKEY_CURRENT_USER).SetString(kLabelDBKey, "Label Database Path", path.c_str());
  }
  // Runs the dialog, the hook acting in it; the result of DoModal.
  INT_PTR Run(D& dlg, const std::function<void(D*)>& act) {
    vel::DialogHook hook(D::IDD, [&](CWnd* w) {
      D* d = static_cast<D*>(w);
      act(d);
      // An act that got OnOK accepted has already ended the dialog with its own result. Otherwise
      // the dialog is cancelled here, so that DoModal returns; IDOK from Run therefore means that
      // OK went through.
      if (!d->IsEnded()) d->EndDialog(IDCANCEL);
    });
    return dlg.DoModal();
  }
  static std::vector<std::string> Items(CListBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i) {
      std::string text;
      list.GetText(i, text);
      items.push_back(text);
    }
    return items;
  }
  static void Click(D* d, UINT id) { static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id)))->Click(); }
  static void ChooseTab(D* d, int tab) {
    d->m_wndTab.SetCurSel(tab);
    // The selection is set first and the notification sent by hand, so the dialog's handler finds
    // the new tab when it asks for it.
    NMHDR hdr{};
    vel::SendNotify(&d->m_wndTab, TCN_SELCHANGE, &hdr);
  }
  // The preview's cells, row by row.
  static std::vector<std::vector<std::string>> Preview(D* d) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < d->m_wndPreview.GetItemCount(); ++r) {
      rows.emplace_back();
      // Reads as many cells as the dialog counted fields, so a line with fewer fields yields empty
      // strings at its end and the rows are equally long.
      for (int c = 0; c < d->m_nTextFields; ++c) rows.back().push_back(d->m_wndPreview.GetItemText(r, c));
    }
    return rows;
  }
  std::filesystem::path WriteText(const std::string& name, const std::string& bytes) {
    const auto path = folders.Root() / name;
    vel::test::WriteFileBytes(path, bytes);
    return path;
  }

  stest::ProgramFolders folders;
};

TEST_F(DBSettingDialog, TheRecentListSkipsEmptyPiecesPutsTheDefaultFirstAndKeepsTen) {
  // The empty piece between the two semicolons is dropped, leaving a, b and c. The default c.mdb
  // is already in the list, so it moves from the end to the front and does not appear twice.
  SetRecent("a.mdb;;b.mdb;c.mdb;");
  SetDefault("c.mdb");
  D dlg;
  dlg.LoadRecentList();
  EXPECT_EQ(dlg.m_recentDBs, (std::list<std::string>{"c.mdb", "a.mdb", "b.mdb"}));

  dlg.m_recentDBs.clear();
  std::string ten;
  // Eleven entries go in but only db0 to db9 into the expected string: saving keeps the first ten
  // and drops the tail, db10.
  for (int i = 0; i < 11; ++i) {
    dlg.m_recentDBs.push_back("db" + std::to_string(i) + ".mdb");
    if (i < 10) ten += "db" + std::to_string(i) + ".mdb;";
  }
  dlg.SaveRecentList();
  EXPECT_EQ(Recent(), ten);
}

TEST_F(DBSettingDialog, TheDefaultDatabaseOpensSelectedWithItsTablesAndTheQueryKindListsQueriesOnly) {
  SetRecent("x.mdb;y.mdb;" + Customers().string() + ";");
  SetDefault(Customers().string());
  D dlg;
  Run(dlg, [&](D* d) {
    EXPECT_EQ(d->GetWindowText(), "ﾃﾞｰﾀﾍﾞｰｽ設定");
    // Entry 0 is the file search, so the databases start at 1. The default stood last in the
    // profile and now leads them, selected.
    EXPECT_EQ(Items(d->m_wndDBList),
              (std::vector<std::string>{"ﾌｧｲﾙ検索", Customers().string(), "x.mdb", "y.mdb"}));
    EXPECT_EQ(d->m_wndDBList.GetCurSel(), 1);
    EXPECT_EQ(Items(d->m_wndTableList), (std::vector<std::string>{"Customers", "Shops", "Empty"}));
    // The file holds no saved query.
    Click(d, D::IDC_QUERY_TABLE);
    EXPECT_EQ(d->m_nTableKind, 1);
    EXPECT_EQ(d->m_wndTableList.GetCount(), 0);
    Click(d, D::IDC_GENERAL_TABLE);
    EXPECT_EQ(d->m_wndTableList.GetCount(), 3);
  });
}

TEST_F(DBSettingDialog, TheAddressBookOffersItemsAlone) {
  SetRecent(AddressBook().string() + ";");
  D dlg;
  Run(dlg, [&](D* d) {
    EXPECT_EQ(d->m_wndDBList.GetCurSel(), 0);  // no default database
    d->m_wndDBList.ChooseItem(1);
    EXPECT_EQ(d->m_strDatabase, AddressBook().string());
    EXPECT_EQ(Items(d->m_wndTableList), (std::vector<std::string>{"Items"}));
  });
}

TEST_F(DBSettingDialog, OkAsksForADatabaseThenATableAndTakesBothWithTheDatabaseFirstInTheList) {
  SetRecent("x.mdb;" + Customers().string() + ";");
  // One answer for each refusal. The first OnOK finds no database chosen, the second a database
  // without a table, and the third has both and closes the dialog.
  vel::MessageBoxScript boxes({IDOK, IDOK});
  D dlg;
  const INT_PTR result = Run(dlg, [&](D* d) {
    d->OnOK();  // entry 0, "ﾌｧｲﾙ検索", is selected
    d->m_wndDBList.ChooseItem(2);
    d->OnOK();
    EXPECT_FALSE(d->IsEnded());
    d->m_wndTableList.ChooseItem(1);
    d->OnOK();
  });
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, "ﾃﾞｰﾀﾍﾞｰｽ選択");
  EXPECT_EQ(boxes.Shown()[1].text, "ﾃｰﾌﾞﾙ選択");
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.m_nPage, 0);
  EXPECT_EQ(dlg.m_strDatabase, Customers().string());
  EXPECT_EQ(dlg.m_strTableName, "Shops");
  EXPECT_EQ(Recent(), Customers().string() + ";x.mdb;");
}

TEST_F(DBSettingDialog, ABrowsedDatabaseJoinsTheTopOfTheListOnceAndFilesThatAreNoneAreRefused) {
  const auto notADatabase = WriteText("notes.mdb", "four");
  // Saved in the recent list, this name would be read back as two entries, "a" and "b.mdb".
  const auto withSemicolon = folders.Root() / "a;b.mdb";
  std::filesystem::copy_file(Customers(), withSemicolon);
  // An entry that merely begins with the browsed path is another database and stays.
  const std::string longer = Customers().string() + ".old";
  SetRecent("x.mdb;" + longer + ";" + Customers().string() + ";");
  // Handed out in this order, one per double click: the semicolon path, the four-byte file that is
  // no database, and the real database.
  std::vector<std::string> answers{withSemicolon.string(), notADatabase.string(), Customers().string()};
  size_t next = 0;
  vel::FileDialogChooser chooser([&](const vel::FileDialogRequest& r) {
    EXPECT_TRUE(r.open);
    EXPECT_EQ(r.dialog->GetFilters().size(), 1u);
    return vel::FileDialogAnswer{IDOK, answers[next++], 0};
  });
  vel::MessageBoxScript boxes({IDOK, IDOK});
  D dlg;
  Run(dlg, [&](D* d) {
    // The two refused files leave the list as it was. The third is already entry 3, so it moves up
    // to entry 1 instead of being added again, and its tables are loaded.
    for (int i = 0; i < 3; ++i) {
      d->m_wndDBList.SetCurSel(0);
      d->OnDBListDblClk();
      if (i < 2) {
        EXPECT_EQ(Items(d->m_wndDBList),
                  (std::vector<std::string>{"ﾌｧｲﾙ検索", "x.mdb", longer, Customers().string()}));
      }
    }
    EXPECT_EQ(Items(d->m_wndDBList),
              (std::vector<std::string>{"ﾌｧｲﾙ検索", Customers().string(), "x.mdb", longer}));
    EXPECT_EQ(d->m_wndDBList.GetCurSel(), 1);
    EXPECT_EQ(d->m_wndTableList.GetCount(), 3);
  });
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, "ﾊﾟｽと区切り文字に ; や $ は使えません。");
  EXPECT_EQ(boxes.Shown()[1].text, "このﾃﾞｰﾀﾍﾞｰｽはｻﾎﾟｰﾄしていません。");
  EXPECT_EQ(Recent(), Customers().string() + ";x.mdb;" + longer + ";");
}

TEST_F(DBSettingDialog, ARecentDatabaseThatIsGoneLeavesTheList) {
  // No file is made under this name. Choosing it removes the entry and saves the list at once: the
  // profile has lost it although Run ends the dialog by cancelling.
  SetRecent((folders.Root() / "gone.mdb").string() + ";" + Customers().string() + ";");
  vel::MessageBoxScript boxes({IDOK});
  D dlg;
  Run(dlg, [&](D* d) {
    d->m_wndDBList.ChooseItem(1);
    EXPECT_EQ(Items(d->m_wndDBList), (std::vector<std::string>{"ﾌｧｲﾙ検索", Customers().string()}));
    EXPECT_EQ(d->m_wndTableList.GetCount(), 0);
  });
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "ﾃﾞｰﾀﾍﾞｰｽは移動又は変更されました。");
  EXPECT_EQ(Recent(), Customers().string() + ";");
}

TEST_F(DBSettingDialog, TheTextFilesExtensionChoosesTheSeparator) {
  struct Case {
    const char* name;
    int choice;
  } cases[] = {{"a.csv", 2}, {"a.txt", 2}, {"a.tab", 3}, {"a.TXT", 4}, {"a.asc", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = WriteText(c.name, "x\n");
    vel::FileDialogChooser chooser([&](const vel::FileDialogRequest&) {
      return vel::FileDialogAnswer{IDOK, path.string(), 0};
    });
    D dlg;
    dlg.m_bTextOnly = TRUE;
    Run(dlg, [&](D* d) {
      EXPECT_EQ(d->GetWindowText(), "ﾃｷｽﾄﾌｨｰﾙﾄﾞ設定");
      EXPECT_EQ(d->m_nSepChoice, 2);
      Click(d, D::IDC_BROWSE_TEXT);
      EXPECT_EQ(d->m_nSepChoice, c.choice);
      EXPECT_EQ(d->GetDlgItemText(static_cast<int>(D::IDC_TEXT_FILE)), path.string());
    });
  }
}

TEST_F(DBSettingDialog, ThePreviewShowsOneColumnPerFieldOfTheLongestLineAndEmptyFieldsEmpty) {
  // Both line endings are accepted and the blank line is dropped, leaving three lines. Bob's has
  // four fields and sets the column count; Ann's keeps its empty second field and gets an empty
  // fourth.
  const auto path = WriteText("people.csv", "Ann,,Tokyo\r\n\r\nBob,3,Osaka,x\nCy\n");
  vel::FileDialogChooser chooser([&](const vel::FileDialogRequest&) {
    return vel::FileDialogAnswer{IDOK, path.string(), 0};
  });
  D dlg;
  const INT_PTR result = Run(dlg, [&](D* d) {
    ChooseTab(d, 1);
    EXPECT_EQ(d->m_nPage, 1);
    Click(d, D::IDC_BROWSE_TEXT);
    EXPECT_EQ(d->m_nTextFields, 4);
    EXPECT_EQ(d->m_wndPreview.GetColumnWidth(3), 100);
    EXPECT_EQ(Preview(d), (std::vector<std::vector<std::string>>{
                              {"Ann", "", "Tokyo", ""}, {"Bob", "3", "Osaka", "x"}, {"Cy", "", "", ""}}));
    // Another separator previews the file again.
    Click(d, D::IDC_SEMICOLON);
    EXPECT_EQ(d->m_nTextFields, 1);
    EXPECT_EQ(Preview(d)[0], (std::vector<std::string>{"Ann,,Tokyo"}));
    d->OnOK();
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.m_nPage, 1);
  EXPECT_EQ(dlg.m_strTextFile, path.string());
  EXPECT_EQ(dlg.m_nSepChoice, 0);
  EXPECT_EQ(dlg.m_textLines.size(), 3u);
}

TEST_F(DBSettingDialog, TypedSeparatorsOfTheirOwnChoiceTakeItAndDollarOrASemicolonPathIsRefused) {
  // The line holds each of the separators tried below exactly once, so any of them that takes
  // effect splits it into two fields, and one that does not leaves a single field.
  const auto path = WriteText("t.dat", "a$b;c d,e\tf\n");
  const auto semicolonPath = WriteText("x;y.txt", "a\n");
  // The chooser captures this by reference, so assigning it later changes the answer to the next
  // browse.
  std::string next = semicolonPath.string();
  vel::FileDialogChooser chooser([&](const vel::FileDialogRequest&) {
    return vel::FileDialogAnswer{IDOK, next, 0};
  });
  vel::MessageBoxScript boxes({IDOK, IDOK});
  D dlg;
  dlg.m_bTextOnly = TRUE;
  Run(dlg, [&](D* d) {
    Click(d, D::IDC_BROWSE_TEXT);  // refused: the path stays empty
    EXPECT_EQ(d->GetDlgItemText(static_cast<int>(D::IDC_TEXT_FILE)), "");
    next = path.string();
    Click(d, D::IDC_BROWSE_TEXT);
    EXPECT_EQ(d->m_nSepChoice, 4);
    struct Case {
      const char* typed;
      int choice;
    } cases[] = {{";", 0}, {" ", 1}, {",", 2}, {"\t", 3}};
    for (const Case& c : cases) {
      // Each round goes back to the own-separator choice first. Typing a character that has a
      // choice of its own then switches to that choice and empties the box.
      Click(d, D::IDC_CUSTOM);
      d->SetDlgItemText(static_cast<int>(D::IDC_CUSTOM_SEPARATOR), c.typed);
      EXPECT_EQ(d->m_nSepChoice, c.choice) << c.choice;
      EXPECT_EQ(d->GetDlgItemText(static_cast<int>(D::IDC_CUSTOM_SEPARATOR)), "");
      EXPECT_EQ(d->m_nTextFields, 2) << c.choice;
    }
    Click(d, D::IDC_CUSTOM);
    // The refusal empties the box but keeps choice 4, so there is no separator at all and the
    // preview has one column. The "b" typed next is accepted and splits the line in two.
    d->SetDlgItemText(static_cast<int>(D::IDC_CUSTOM_SEPARATOR), "$");
    EXPECT_EQ(d->GetDlgItemText(static_cast<int>(D::IDC_CUSTOM_SEPARATOR)), "");
    EXPECT_EQ(d->m_nSepChoice, 4);
    EXPECT_EQ(d->m_nTextFields, 1);
    d->SetDlgItemText(static_cast<int>(D::IDC_CUSTOM_SEPARATOR), "b");
    EXPECT_EQ(d->m_nTextFields, 2);
  });
  ASSERT_EQ(boxes.Shown().size(), 2u);
  for (const auto& box : boxes.Shown()) EXPECT_EQ(box.text, "ﾊﾟｽと区切り文字に ; や $ は使えません。");
}

TEST_F(DBSettingDialog, RestrictedToTextFilesTheFirstTabIsRefusedAndOkWantsAFile) {
  vel::MessageBoxScript boxes({IDOK, IDOK});
  D dlg;
  dlg.m_bTextOnly = TRUE;
  Run(dlg, [&](D* d) {
    EXPECT_EQ(d->m_wndTab.GetCurSel(), 1);
    EXPECT_EQ(d->m_wndDBList.GetCount(), 0);
    EXPECT_FALSE(d->GetDlgItem(static_cast<int>(D::IDC_DB_LIST))->IsWindowVisible());
    EXPECT_FALSE(d->GetDlgItem(static_cast<int>(D::IDC_FIRST_LINE_NAMES))->IsWindowVisible());
    ChooseTab(d, 0);
    // The dialog has put the selection back itself; without that the tab control would show page 0
    // over the text page.
    EXPECT_EQ(d->m_wndTab.GetCurSel(), 1);
    EXPECT_EQ(d->m_nPage, 1);
    d->OnOK();
    EXPECT_FALSE(d->IsEnded());
  });
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, "ﾃｷｽﾄﾌｨｰﾙﾄﾞのみ変更できます。");
  EXPECT_EQ(boxes.Shown()[1].text, "ﾃｷｽﾄﾌｨｰﾙﾄﾞ選択");
}

}  // namespace
