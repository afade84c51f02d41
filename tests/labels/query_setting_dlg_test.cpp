// The query settings dialog and the label menu's query command on a drawing whose labels read the
// customers table: the rows shown with the joins read back from the view's filter, the filter that
// OK builds, the rules of the check boxes, the input dialog a field's type opens, the default
// button, the result list over the trial filter, the rows kept in the document, and a stored
// clause that the database layer refuses.
#include "labels/query_setting_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "labels/address_book.h"
#include "labels/label_source.h"
#include "labels/query_input_dlg.h"
#include "labels/query_result_seam.h"
#include "platform/dao/dao.h"
#include "platform/framework/button.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "tests/labels/label_program.h"

namespace {

using D = CQuerySettingDlg;
using ltest::LabelProgram;

constexpr UINT ID_LABEL_QUERY = 33314;

// Clauses as the input dialogs build them, with the customers they select (row r is CustomerID
// r + 1; every 17th row is NULL in its nullable fields).
const std::string kMember = " ( [Member] = -1  ) ";          // r even
const std::string kPoints = " ( [Points] > 5 ) ";            // r above 50
const std::string kVisits = " ( [Visits] < 0 ) ";            // r up to 33
const std::string kName = " ( [Name] LIKE \"試験*\" )";      // r a multiple of 5
const std::string kJoined = "( [Joined] >= #2020-01-01# )";  // r mod 25 from 20
bool Nulls(int r) { return (r + 1) % 17 == 0; }

// The field list entries of the customers table.
constexpr int kFieldMember = 5, kFieldRank = 6, kFieldScore = 11, kFieldPhoto = 14, kFieldToken = 15;

// The result list stands in for the record list while the test runs.
class ResultList {
 public:
  explicit ResultList(QueryResultList list) : m_old(SetQueryResultList(std::move(list))) {}
  ~ResultList() { SetQueryResultList(std::move(m_old)); }

 private:
  QueryResultList m_old;
};

class QuerySetting : public ::testing::Test {
 protected:
  void SetUp() override {
    customers = program.CopyDatabase("customers-jet4.mdb", "customers.mdb").string();
    doc = program.NewDrawing();
    view = LabelProgram::ViewOf(doc);
    ASSERT_NE(view, nullptr);
    UseTable(customers, "Customers");
  }
  void UseTable(const std::string& path, const std::string& table) {
    ASSERT_TRUE(LabelProgram::OpenDatabaseSource(view, path, table));
  }
  // The dialog as the query command fills it.
  void Fill(D& dlg, const std::vector<QueryRow>& rows, const std::string& filter) {
    for (size_t r = 0; r < rows.size(); ++r) dlg.m_rows[r] = rows[r];
    dlg.m_nRows = static_cast<int>(rows.size());
    dlg.m_strFilter = filter;
    dlg.m_pDatabase = &view->m_labelDB;
    dlg.m_pRecordset = &view->m_labelRS;
    dlg.m_pView = view;
  }
  // Runs the dialog with the hook acting in it; a dialog the hook leaves open is cancelled.
  static INT_PTR Run(D& dlg, const std::function<void(D*)>& act) {
    vel::DialogHook hook(D::IDD, [&](CWnd* w) {
      D* d = static_cast<D*>(w);
      act(d);
      if (!d->IsEnded()) d->EndDialog(IDCANCEL);
    });
    return dlg.DoModal();
  }
  // The query command of the label menu, the hook acting in its dialog.
  void Query(const std::function<void(D*)>& act) {
    vel::DialogHook hook(D::IDD, [&](CWnd* w) {
      D* d = static_cast<D*>(w);
      act(d);
      if (!d->IsEnded()) d->EndDialog(IDCANCEL);
    });
    program.main->SendMessage(WM_COMMAND, ID_LABEL_QUERY);
    vel::ProcessPendingMessages();
    EXPECT_EQ(hook.Calls(), 1);
  }
  void StoreRows(const std::vector<QueryRow>& rows) {
    for (size_t r = 0; r < rows.size(); ++r) {
      doc->m_queryStrings[r * 3] = rows[r].m_strField;
      doc->m_queryStrings[r * 3 + 1] = rows[r].m_strClause;
      doc->m_queryStrings[r * 3 + 2] = rows[r].m_strShown;
    }
    doc->m_nQueryRows = static_cast<int>(rows.size());
  }
  bool Enabled(UINT nID) {
    CCmdUI ui;
    ui.m_nID = nID;
    program.main->RunCmdUIUpdate(ui, TRUE);
    return program.main->GetLastCommandState(nID);
  }
  // The customers the view's recordset holds now, as rows.
  std::vector<int> Records() {
    std::vector<int> rows;
    CDaoRecordset& rs = view->m_labelRS;
    rs.Requery();
    for (; !rs.IsEOF(); rs.MoveNext())
      rows.push_back(static_cast<int>(rs.GetFieldValue("[CustomerID]").lVal) - 1);
    return rows;
  }
  static std::vector<int> RowsWhere(const std::function<bool(int)>& holds) {
    std::vector<int> rows;
    for (int r = 0; r < 120; ++r)
      if (holds(r)) rows.push_back(r);
    return rows;
  }
  static void Click(D* d, UINT id) { static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id)))->Click(); }
  static bool Checked(D* d, int r) { return d->IsDlgButtonChecked(static_cast<int>(D::kCheckIds[r])) != 0; }
  static CWnd* Item(D* d, UINT id) { return d->GetDlgItem(static_cast<int>(id)); }

  LabelProgram program;
  std::string customers;
  CDrawDoc* doc = nullptr;
  CDrawView* view = nullptr;
};

const std::vector<QueryRow> kThreeRows = {{"Member", kMember, "はい"},
                                          {"Points", kPoints, "5 larger than  "},
                                          {"Name", kName, " \"試験\"行の始まり"}};

TEST_F(QuerySetting, OpensWithTheRowsAndTheJoinsThatBuiltTheViewsFilter) {
  struct {
    std::string filter;
    int join1, join2;
  } cases[] = {
      {kMember + " OR\n" + kPoints + " AND\n" + kName, 1, 0},
      {kMember + " AND\n" + kPoints + " OR\n" + kName, 0, 1},
      // A filter the rows did not build (a document just opened has none): every join is AND.
      {"", 0, 0},
      {kMember + " OR\n" + kPoints, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    D dlg;
    Fill(dlg, kThreeRows, c.filter);
    Run(dlg, [&](D* d) {
      EXPECT_EQ(d->GetWindowText(), "ｸｴﾘ設定");
      ASSERT_EQ(d->m_wndField5.GetCount(), 16);
      EXPECT_EQ(d->m_wndField1.GetCurSel(), kFieldMember);
      EXPECT_EQ(d->m_wndField2.GetLBText(d->m_wndField2.GetCurSel()), "Points");
      EXPECT_EQ(d->m_wndField3.GetLBText(d->m_wndField3.GetCurSel()), "Name");
      EXPECT_EQ(d->m_wndField4.GetCurSel(), -1);
      for (int r = 0; r < D::kRows; ++r) {
        EXPECT_EQ(Checked(d, r), r < 3) << r;
        EXPECT_EQ(Item(d, D::kFieldIds[r])->IsWindowEnabled(), r < 3) << r;
      }
      EXPECT_EQ(d->GetDlgItemText(1660), "はい");
      EXPECT_EQ(d->GetDlgItemText(1664), " \"試験\"行の始まり");
      EXPECT_EQ(d->m_wndJoin1.GetCurSel(), c.join1);
      EXPECT_EQ(d->m_wndJoin2.GetCurSel(), c.join2);
      EXPECT_EQ(d->m_wndJoin3.GetCurSel(), 0);
      EXPECT_EQ(d->m_wndJoin1.GetLBText(1), "OR");
      EXPECT_TRUE(d->m_wndJoin2.IsWindowEnabled());
      EXPECT_FALSE(d->m_wndJoin3.IsWindowEnabled());
      d->OnOK();
    });
    // OK gives back the filter the rows and joins make.
    const char* j1 = c.join1 ? " OR\n" : " AND\n";
    const char* j2 = c.join2 ? " OR\n" : " AND\n";
    EXPECT_EQ(dlg.m_strFilter, kMember + j1 + kPoints + j2 + kName);
    EXPECT_EQ(dlg.m_nRows, 3);
    EXPECT_EQ(dlg.m_rows[1].m_strField, "Points");
    EXPECT_EQ(dlg.m_rows[2].m_strShown, " \"試験\"行の始まり");
  }
}

TEST_F(QuerySetting, OkBuildsTheFilterOfTheCheckedRowsAndAChangedFilterDropsTheChosenRecords) {
  view->m_selectedRecords = {4, 9};
  view->m_bAllRecords = FALSE;
  const std::string filter = kMember + " AND\n" + kPoints + " AND\n" + kName;
  D dlg;
  Fill(dlg, kThreeRows, filter);
  Run(dlg, [&](D* d) { d->OnOK(); });
  EXPECT_EQ(dlg.m_strFilter, filter);
  EXPECT_EQ(dlg.m_selectedRecords, (std::list<DWORD>{4, 9}));
  EXPECT_FALSE(dlg.m_bAllRecords);

  D two;
  Fill(two, kThreeRows, filter);
  Run(two, [&](D* d) {
    d->m_wndJoin1.ChooseItem(1);
    Click(d, D::kCheckIds[2]);  // row 3 unchecked: it no longer counts
    EXPECT_FALSE(d->m_wndJoin2.IsWindowEnabled());
    d->OnOK();
  });
  EXPECT_EQ(two.m_strFilter, kMember + " OR\n" + kPoints);
  EXPECT_EQ(two.m_nRows, 2);
  EXPECT_TRUE(two.m_selectedRecords.empty());
  EXPECT_TRUE(two.m_bAllRecords);
  // The dialog alone changes nothing of the view.
  EXPECT_EQ(view->m_selectedRecords, (std::list<DWORD>{4, 9}));
  EXPECT_TRUE(view->m_labelRS.m_strFilter.empty());
}

TEST_F(QuerySetting, RowsAreCheckedFromTheTopAndARowWithoutShownTextDoesNotCount) {
  vel::MessageBoxScript boxes({IDOK, IDOK, IDOK});
  D dlg;
  Fill(dlg, {kThreeRows[0], kThreeRows[1]}, "");
  Run(dlg, [&](D* d) {
    Click(d, D::kCheckIds[3]);  // row 4 below the unchecked row 3
    EXPECT_FALSE(Checked(d, 3));
    EXPECT_FALSE(Item(d, D::kFieldIds[3])->IsWindowEnabled());
    Click(d, D::kCheckIds[0]);  // row 1 above the checked row 2
    EXPECT_TRUE(Checked(d, 0));
    Click(d, D::kCheckIds[2]);  // row 3 below the valid row 2
    EXPECT_TRUE(Checked(d, 2));
    EXPECT_TRUE(Item(d, D::kFieldIds[2])->IsWindowEnabled());
    EXPECT_TRUE(d->m_wndJoin2.IsWindowEnabled());
    // Row 3 has no field and no shown text: row 4 still cannot follow it.
    Click(d, D::kCheckIds[3]);
    EXPECT_FALSE(Checked(d, 3));
    d->OnOK();
  });
  std::vector<std::string> texts;
  for (const auto& box : boxes.Shown()) texts.push_back(box.text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{"有効でないｸｴﾘです。", "有効はｸｴﾘです。", "有効でないｸｴﾘです。"}));
  ASSERT_EQ(boxes.Remaining(), 0u);
  EXPECT_EQ(dlg.m_nRows, 2);
  EXPECT_EQ(dlg.m_strFilter, kMember + " AND\n" + kPoints);
}

TEST_F(QuerySetting, AFieldOpensTheInputDialogOfItsTypeAndOtherTypesBuildNoClause) {
  vel::MessageBoxScript boxes({IDOK, IDOK, IDOK});
  vel::DialogHook boolean(CBoolQueryDlg::IDD, [](CWnd* w) {
    auto* d = static_cast<CBoolQueryDlg*>(w);
    EXPECT_EQ(d->m_strFieldName, "Member");
    d->m_wndCondition.SetCurSel(1);
    d->OnOK();
  });
  short guidType = 0;
  vel::DialogHook number(CNumberQueryDlg::IDD, [&](CWnd* w) {
    guidType = static_cast<CNumberQueryDlg*>(w)->m_nFieldType;
    static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
  });
  vel::DialogHook text(CTextQueryDlg::IDD, [](CWnd* w) { static_cast<CDialog*>(w)->EndDialog(IDCANCEL); });
  D dlg;
  Fill(dlg, {}, "");
  Run(dlg, [&](D* d) {
    Click(d, D::kCheckIds[0]);
    EXPECT_TRUE(d->m_wndField1.IsWindowEnabled());
    d->m_wndField1.ChooseItem(kFieldMember);
    EXPECT_EQ(d->GetDlgItemText(1660), "いいえ");
    for (int field : {kFieldRank, kFieldScore, kFieldPhoto}) d->m_wndField1.ChooseItem(field);
    d->m_wndField1.ChooseItem(kFieldToken);
    d->m_wndField1.ChooseItem(1);  // Name: the text dialog, cancelled
    EXPECT_EQ(d->GetDlgItemText(1660), "いいえ");
    d->m_wndField1.ChooseItem(kFieldMember);
    d->OnOK();
  });
  for (const auto& box : boxes.Shown()) EXPECT_EQ(box.text, "ｸｴﾘで定義可能なﾌｨｰﾙﾄﾞではありません。");
  EXPECT_EQ(boxes.Remaining(), 0u);
  EXPECT_EQ(boolean.Calls(), 2);
  EXPECT_EQ(guidType, dbGUID);
  EXPECT_EQ(text.Calls(), 1);
  EXPECT_EQ(dlg.m_nRows, 1);
  EXPECT_EQ(dlg.m_rows[0].m_strField, "Member");
  EXPECT_EQ(dlg.m_rows[0].m_strShown, "いいえ");
  EXPECT_EQ(dlg.m_strFilter, " ( [Member] = 0  ) ");
}

TEST_F(QuerySetting, FieldsAreFoundByTheirWholeNameAndTheAddressBookShowsDisplayNames) {
  D dlg;
  Fill(dlg, {{"points", kPoints, "a"}, {"Poi", kPoints, "b"}}, "");
  Run(dlg, [&](D* d) {
    EXPECT_EQ(d->m_wndField1.GetLBText(d->m_wndField1.GetCurSel()), "Points");
    EXPECT_EQ(d->m_wndField2.GetCurSel(), -1);
  });

  UseTable(program.CopyDatabase("addressbook-jet4.mdb", "address.mdb").string(), "Items");
  ASSERT_TRUE(view->IsAddressBook());
  D book;
  Fill(book, {{AddressBookFields[3].m_szDisplay, "", "x"}}, "");
  Run(book, [&](D* d) {
    ASSERT_EQ(d->m_wndField1.GetCount(), kAddressBookFieldRows - 2);
    for (int i = 0; i < d->m_wndField1.GetCount(); ++i)
      EXPECT_EQ(d->m_wndField1.GetLBText(i), AddressBookFields[i + 2].m_szDisplay) << i;
    EXPECT_EQ(d->m_wndField1.GetCurSel(), 1);
  });
}

TEST_F(QuerySetting, DefaultEmptiesTheRows) {
  D dlg;
  Fill(dlg, kThreeRows, kMember + " AND\n" + kPoints + " AND\n" + kName);
  Run(dlg, [&](D* d) {
    Click(d, D::IDC_DEFAULT);
    for (int r = 0; r < D::kRows; ++r) {
      EXPECT_FALSE(Checked(d, r)) << r;
      EXPECT_FALSE(Item(d, D::kFieldIds[r])->IsWindowEnabled()) << r;
      EXPECT_TRUE(d->GetDlgItemText(static_cast<int>(D::kShownIds[r])).empty()) << r;
    }
    EXPECT_EQ(d->m_wndField1.GetCurSel(), -1);
    EXPECT_FALSE(d->m_wndJoin1.IsWindowEnabled());
    d->OnOK();
  });
  EXPECT_EQ(dlg.m_nRows, 0);
  EXPECT_EQ(dlg.m_strFilter, "");
}

TEST_F(QuerySetting, TheResultListChoosesAmongTheTrialFiltersRecordsAndTheChoiceCountsOnlyOnOk) {
  view->m_selectedRecords = {7};
  view->m_bAllRecords = FALSE;
  StoreRows({kThreeRows[0]});
  long listed = -1;
  std::list<DWORD> preselected = {99};
  BOOL preAll = FALSE;
  ResultList list([&](CDaoRecordset* pRecordset, CDrawView* pView) {
    EXPECT_EQ(pRecordset, &view->m_labelRS);
    listed = pRecordset->GetRecordCount();
    // The filter is new: nothing is chosen under it yet.
    preselected = pView->m_selectedRecords;
    preAll = pView->m_bAllRecords;
    pView->m_selectedRecords = {1, 3};
    pView->m_bAllRecords = FALSE;
  });

  Query([&](D* d) {
    Click(d, D::IDC_RESULT);
    EXPECT_EQ(listed, 60);
    EXPECT_TRUE(preselected.empty());
    EXPECT_TRUE(preAll);
    // The recordset is the view's again, filter and records.
    EXPECT_EQ(view->m_labelRS.m_strFilter, "");
    EXPECT_EQ(view->m_labelRS.GetRecordCount(), 120);
    EXPECT_EQ(d->m_selectedRecords, (std::list<DWORD>{1, 3}));
    EXPECT_EQ(view->m_selectedRecords, std::list<DWORD>{7});
  });  // cancelled
  EXPECT_EQ(view->m_selectedRecords, std::list<DWORD>{7});
  EXPECT_FALSE(view->m_bAllRecords);
  EXPECT_EQ(view->m_strLabelFilter, "");

  Query([&](D* d) {
    Click(d, D::IDC_RESULT);
    d->OnOK();
  });
  EXPECT_EQ(view->m_selectedRecords, (std::list<DWORD>{1, 3}));
  EXPECT_FALSE(view->m_bAllRecords);
  EXPECT_EQ(view->m_strLabelFilter, kMember);
  EXPECT_EQ(Records(), RowsWhere([](int r) { return r % 2 == 0; }));

  // Shown once more over the filter the records were chosen under, they are preselected.
  Query([&](D* d) {
    Click(d, D::IDC_RESULT);
    EXPECT_EQ(preselected, (std::list<DWORD>{1, 3}));
    EXPECT_FALSE(preAll);
    EXPECT_EQ(view->m_labelRS.m_strFilter, kMember);
  });
}

TEST_F(QuerySetting, ResultSaysWhenTheFilterIsRefusedOrSelectsNothingAndRestoresTheViewsFilter) {
  view->m_strLabelFilter = kPoints;
  view->m_labelRS.m_strFilter = kPoints;
  view->m_labelRS.Requery();
  int lists = 0;
  ResultList list([&](CDaoRecordset*, CDrawView*) { ++lists; });
  const std::pair<std::string, std::string> cases[] = {
      {"[Points] > 0; DROP TABLE [Customers]", "ｸｴﾘは有効ではありません。"},
      {" ( [Nothing] = 1 ) ", "ｸｴﾘは有効ではありません。"},
      {" ( [Points] > 99999999 ) ", "0ﾚｺｰﾄﾞ見つかりました。"},
  };
  for (const auto& [clause, message] : cases) {
    SCOPED_TRACE(clause);
    vel::MessageBoxScript boxes({IDOK});
    D dlg;
    Fill(dlg, {{"Points", clause, "x"}}, kPoints);
    Run(dlg, [&](D* d) { Click(d, D::IDC_RESULT); });
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, message);
    EXPECT_EQ(view->m_labelRS.m_strFilter, kPoints);
    EXPECT_EQ(Records(), RowsWhere([](int r) { return !Nulls(r) && r > 50; }));
  }
  EXPECT_EQ(lists, 0);
}

TEST_F(QuerySetting, FiveRowsGoThroughTheQueryCommandUnchangedAndKeepTheFilterAndTheChosenRecords) {
  const std::vector<QueryRow> rows = {{"Member", kMember, "はい"},
                                      {"Points", kPoints, "5 larger than  "},
                                      {"Visits", kVisits, "0 smaller than "},
                                      {"Name", kName, " \"試験\"行の始まり"},
                                      {"Joined", kJoined, "2020-1-1後に"}};
  StoreRows(rows);
  // The first OK joins rows 2 and 3 by OR.
  Query([&](D* d) {
    d->m_wndJoin2.ChooseItem(1);
    d->OnOK();
  });
  const std::string filter =
      kMember + " AND\n" + kPoints + " OR\n" + kVisits + " AND\n" + kName + " AND\n" + kJoined;
  ASSERT_EQ(view->m_strLabelFilter, filter);
  // AND binds before OR.
  const auto expected = RowsWhere(
      [](int r) { return !Nulls(r) && ((r % 2 == 0 && r > 50) || (r <= 33 && r % 5 == 0 && r % 25 >= 20)); });
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Records(), expected);

  view->m_selectedRecords = {0, 2};
  view->m_bAllRecords = FALSE;
  Query([&](D* d) {
    EXPECT_EQ(d->m_wndJoin2.GetCurSel(), 1);
    d->OnOK();
  });
  EXPECT_EQ(doc->m_nQueryRows, 5);
  for (size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(doc->m_queryStrings[r * 3], rows[r].m_strField) << r;
    EXPECT_EQ(doc->m_queryStrings[r * 3 + 1], rows[r].m_strClause) << r;
    EXPECT_EQ(doc->m_queryStrings[r * 3 + 2], rows[r].m_strShown) << r;
  }
  EXPECT_EQ(view->m_strLabelFilter, filter);
  EXPECT_EQ(view->m_labelRS.m_strFilter, filter);
  EXPECT_EQ(view->m_selectedRecords, (std::list<DWORD>{0, 2}));
  EXPECT_FALSE(view->m_bAllRecords);
  EXPECT_EQ(Records(), expected);
}

TEST_F(QuerySetting, AStoredClauseTheDatabaseRefusesLeavesTheRecordsUnfiltered) {
  StoreRows({{"Points", "[Points] > 0; DROP TABLE [Customers]", "0 larger than  "}});
  view->m_selectedRecords = {3};
  view->m_bAllRecords = FALSE;
  vel::MessageBoxScript boxes({IDOK});
  Query([&](D* d) { d->OnOK(); });
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "ｸｴﾘは有効ではありません。");
  EXPECT_EQ(view->m_labelRS.m_strFilter, "");
  EXPECT_EQ(view->m_strLabelFilter, "");
  EXPECT_EQ(view->GetLabelRecordCount(), 120);
  EXPECT_TRUE(view->m_bAllRecords);
  EXPECT_TRUE(view->m_selectedRecords.empty());
  EXPECT_EQ(doc->m_nQueryRows, 1);
}

TEST_F(QuerySetting, TheQueryCommandNeedsADatabaseSourceInLabelMode) {
  EXPECT_TRUE(Enabled(ID_LABEL_QUERY));
  view->m_bLabelMode = FALSE;
  EXPECT_FALSE(Enabled(ID_LABEL_QUERY));
  view->m_bLabelMode = TRUE;
  view->m_nLabelSource = kLabelSourceText;
  EXPECT_FALSE(Enabled(ID_LABEL_QUERY));
  // Disabled, the command does not run.
  program.main->SendMessage(WM_COMMAND, ID_LABEL_QUERY);
  vel::ProcessPendingMessages();
  view->m_nLabelSource = kLabelSourceDatabase;
  // Cancel changes nothing.
  StoreRows({kThreeRows[0]});
  Query([](D*) {});
  EXPECT_EQ(view->m_strLabelFilter, "");
  EXPECT_EQ(doc->m_nQueryRows, 1);
}

}  // namespace
