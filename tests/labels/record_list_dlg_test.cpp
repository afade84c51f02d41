// The record list: the text of every kind of field value, a virtual list with a column for every
// field of a database table (Jet 4 and ACE files, the address book) or a text file, selection mode
// whose choice comes back only through OK, show-only mode of all or of chosen records, the
// layout that follows the dialog's size, and the Label menu's query result that opens it.
#include "labels/record_list_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <regex>
#include <string>
#include <vector>

#include "labels/label_text_box.h"
#include "labels/text_record_set.h"
#include "platform/dao/dao.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "shell/main_frame.h"
#include "tests/labels/label_program.h"

namespace {

using ltest::LabelProgram;
using D = CRecordListDlg;

// The tests send this number to the main frame as WM_COMMAND and ask for its enabled state by it,
// so it must equal the number the frame handles for the query result.
constexpr UINT ID_QUERY_RESULT = 33315;
constexpr char kNoRecords[] = "0ﾚｺｰﾄﾞ見つかりました。";

// Only the type tag is set; the value keeps what default construction left in it. It therefore
// suits just the cases whose text depends on the tag, and a case that reads its value needs one of
// the From functions.
COleVariant Typed(VARTYPE vt) {
  COleVariant v;
  v.vt = vt;
  return v;
}

TEST(RecordListText, EveryKindOfValueHasItsText) {
  COleVariant amount = COleVariant::FromCurrency(CY{12345670000});  // 1234567
  // CY counts ten-thousandths, so -12345675000 stands for -1234567.5. The text groups the
  // thousands and drops the trailing zeros of the four decimals.
  COleVariant fraction = COleVariant::FromCurrency(CY{-12345675000});
  COleVariant array = COleVariant::FromBytes({1, 2, 3});  // a long binary field
  // The flags outrank the base type: VT_ARRAY gives the OLE text whatever the element type is, and
  // VT_BYREF adds its suffix after the text. A VT_I4 shows its number, but with VT_BYREF it reads
  // as not displayable, plus the suffix.
  struct Case {
    COleVariant value;
    std::string text;
  } cases[] = {
      {COleVariant(), ""},
      {COleVariant::Null(), ""},
      {COleVariant::FromBool(true), "はい"},
      {COleVariant::FromBool(false), "いいえ"},
      {COleVariant::FromShort(-7), "-7"},
      {COleVariant::FromLong(-50000), "-50000"},
      {COleVariant::FromDouble(1.25), "1.250000e+00"},
      {COleVariant::FromFloat(0.5f), "5.000000e-01"},
      {amount, "1,234,567"},
      {fraction, "-1,234,567.5"},
      {COleVariant::FromDate(COleDateTime(2004, 3, 5, 0, 0, 0).m_dt), "March 5, 2004"},
      {COleVariant::FromString("ｶﾅ 山田"), "ｶﾅ 山田"},
      {COleVariant::FromByte(7), "ｻﾎﾟｰﾄ外です。"},
      {Typed(VT_DISPATCH), "VT_DISPATCH"},
      {Typed(VT_CLSID), "VT_CLSID"},
      {Typed(VT_FILETIME), "VT_FILETIME"},
      {Typed(14), "値が表示できません。"},
      {Typed(40), "値が表示できません。"},
      {Typed(73), "値が表示できません。"},
      {array, "OLEｵﾌﾞｼﾞｪｸﾄ"},
      {Typed(VT_CY | VT_ARRAY), "OLEｵﾌﾞｼﾞｪｸﾄ"},
      {Typed(VT_I4 | VT_BYREF), "値が表示できません。ﾘﾝｸ"},
      {Typed(VT_I2 | VT_ARRAY | VT_BYREF), "OLEｵﾌﾞｼﾞｪｸﾄﾘﾝｸ"},
  };
  // The message prints the whole tag with its flags, so a failure of VT_I4 | VT_BYREF names type
  // 16387 (3 + 16384).
  for (const Case& c : cases) EXPECT_EQ(VariantToString(c.value), c.text) << "type " << c.value.vt;
}

// A test first gives the view a record source, then prepares a dialog with ShowOnly or ChooseFrom,
// and last acts inside it through Run. Opening another source on the same view replaces the
// earlier one.
class RecordList : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = program.NewDrawing();
    view = LabelProgram::ViewOf(doc);
    // A fatal failure in SetUp keeps the test body from running, so the tests use the view without
    // checking it again.
    ASSERT_NE(view, nullptr);
  }
  // Works on a copy of the database file. A failed ASSERT leaves only this helper, not the test
  // that called it.
  void OpenDatabase(const std::string& file, const std::string& table) {
    ASSERT_TRUE(
        LabelProgram::OpenDatabaseSource(view, program.CopyDatabase(file, "db-" + file).string(), table));
  }
  // Fills the view's label fields directly and writes no file at the path. Label mode has to be on
  // for the query result command to be enabled. Lines with fewer than the given number of fields
  // read as empty in the rest.
  void OpenText(const std::vector<std::string>& lines, int fields) {
    view->m_nLabelSource = kLabelSourceText;
    view->m_strLabelDBPath = (program.Root() / "list.txt").string();
    view->m_strLabelTable.clear();
    view->m_textRecords.Load(lines, ",", fields);
    view->m_bLabelMode = TRUE;
  }
  // Runs the dialog with the hook acting in it (Cancel when the hook leaves it open).
  static INT_PTR Run(D& dlg, const std::function<void(D*)>& act) {
    // The hook acts while DoModal is running, and the cast holds because it is registered for this
    // dialog's own id. A failed ASSERT inside act returns from act alone, so the dialog is still
    // closed and DoModal comes back.
    vel::DialogHook hook(D::IDD, [&](CWnd* w) {
      D* d = static_cast<D*>(w);
      act(d);
      if (!d->IsEnded()) d->EndDialog(IDCANCEL);
    });
    return dlg.DoModal();
  }
  // One cell for each entry of the field map, so an index into the result is also a column number.
  static std::vector<std::string> Row(D* d, int row) {
    std::vector<std::string> cells;
    for (size_t c = 0; c < d->m_wndList.m_fieldMap.size(); ++c)
      cells.push_back(d->m_wndList.GetItemText(row, static_cast<int>(c)));
    return cells;
  }
  static std::vector<int> SelectedRows(D* d) {
    std::vector<int> rows;
    // The search starts after the row it is given: -1 begins at row 0, and each row found is
    // passed back to move on. The result is ascending whatever the order of selecting.
    for (int r = d->m_wndList.GetNextItem(-1, LVNI_SELECTED); r >= 0;
         r = d->m_wndList.GetNextItem(r, LVNI_SELECTED))
      rows.push_back(r);
    return rows;
  }
  // Adds to the selection: the mask touches just the named rows, and those already selected stay
  // so.
  static void Select(D* d, std::initializer_list<int> rows) {
    for (int r : rows) d->m_wndList.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
  }
  // Reads the control's own style bit, so the state of its parent plays no part. A control that
  // does not exist counts as not shown.
  static bool Shown(D* d, UINT id) {
    CWnd* w = d->GetDlgItem(static_cast<int>(id));
    return w && (w->GetStyle() & WS_VISIBLE);
  }
  // Needs an open record set. The position serves as a column number because the list keeps its
  // columns in field order.
  int FieldIndex(const std::string& name) {
    CDaoFieldInfo info;
    view->m_labelRS.GetFieldInfo(name, info);
    return info.m_nOrdinalPosition;
  }
  bool Enabled(UINT nID) {
    CCmdUI ui;
    ui.m_nID = nID;
    // The update must run first: it records the state that the next line reads.
    program.main->RunCmdUIUpdate(ui, TRUE);
    return program.main->GetLastCommandState(nID);
  }

  // The fixture deletes neither the document nor the view; both pointers are set in SetUp.
  LabelProgram program;
  CDrawDoc* doc = nullptr;
  CDrawView* view = nullptr;
};

// Both file formats of the customers give the same list: a column for every field titled with its
// name, and the cells of each kind of field.
TEST_F(RecordList, ShowsEveryFieldOfTheCustomersInBothFileFormats) {
  for (const char* file : {"customers-jet4.mdb", "customers-ace.accdb"}) {
    SCOPED_TRACE(file);
    OpenDatabase(file, "Customers");
    D dlg;
    dlg.ShowOnly(view);
    Run(dlg, [&](D* d) {
      const int fields = view->m_labelRS.GetFieldCount();
      ASSERT_EQ(fields, 16);
      ASSERT_EQ(d->m_wndList.m_fieldMap.size(), 16u);
      EXPECT_EQ(d->m_wndList.GetItemCount(), 120);
      EXPECT_EQ(d->m_wndList.GetColumnWidth(0), 100);
      EXPECT_EQ(d->m_wndList.GetExtendedStyle() & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT),
                LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
      CRect row;
      ASSERT_TRUE(d->m_wndList.GetItemRect(0, &row, LVIR_BOUNDS));
      EXPECT_EQ(row.Height(), 17);

      const std::vector<std::string> headings = ltest::ColumnHeadings(d->m_wndList);
      ASSERT_EQ(headings.size(), 16u);
      EXPECT_EQ(headings[0], "CustomerID");
      EXPECT_EQ(headings[FieldIndex("Kana")], "Kana");
      EXPECT_EQ(headings[15], "Token");
      const std::vector<std::string> first = Row(d, 0);
      EXPECT_EQ(first[FieldIndex("CustomerID")], "1");
      EXPECT_EQ(first[FieldIndex("Member")], "はい");
      EXPECT_EQ(Row(d, 1)[FieldIndex("Member")], "いいえ");
      // The same text a byte value has in the table of kinds: its number is not shown.
      EXPECT_EQ(first[FieldIndex("Rank")], "ｻﾎﾟｰﾄ外です。");
      EXPECT_EQ(first[FieldIndex("Visits")], "-100");
      EXPECT_EQ(first[FieldIndex("Points")], "-50000");
      EXPECT_EQ(first[FieldIndex("Score")], "-2.000000e+01");
      EXPECT_EQ(first[FieldIndex("Joined")], "January 1, 2000");
      EXPECT_EQ(first[FieldIndex("Photo")], "OLEｵﾌﾞｼﾞｪｸﾄ");
      // 32 digits, 4 hyphens and 2 braces make 38; the digits themselves are not compared.
      EXPECT_EQ(first[FieldIndex("Token")].size(), 38u);  // "{8-4-4-4-12}"
      // The whole cell must match: "-1,234,567.5" does, "1234" does not. An empty cell fails too,
      // so the rows tried must hold a balance.
      const std::regex grouped(R"(-?\d{1,3}(,\d{3})*(\.\d+)?)");
      for (int r : {0, 1, 49, 119})
        EXPECT_TRUE(std::regex_match(Row(d, r)[FieldIndex("Balance")], grouped)) << r;
      // CustomerID 17 holds Null in every nullable field: empty cells.
      const std::vector<std::string> nulls = Row(d, 16);
      EXPECT_EQ(nulls[FieldIndex("CustomerID")], "17");
      for (const char* name : {"Kana", "Points", "Balance", "Joined", "Notes", "Token"})
        EXPECT_EQ(nulls[FieldIndex(name)], "") << name;
      // A row past the records has no text.
      EXPECT_EQ(d->m_wndList.GetItemText(120, 0), "");
    });
  }
}

TEST_F(RecordList, TheAddressBookShowsAColumnForEachOfItsColumns) {
  OpenDatabase("addressbook-jet4.mdb", "Items");
  D dlg;
  dlg.ShowOnly(view);
  Run(dlg, [&](D* d) {
    EXPECT_EQ(d->m_wndList.m_fieldMap.size(), 27u);
    EXPECT_EQ(d->m_wndList.GetItemCount(), 24);
    EXPECT_EQ(d->m_wndList.GetItemText(0, 0), "1");
  });
}

TEST_F(RecordList, SelectionComesBackInAscendingOrderOnlyThroughOk) {
  OpenDatabase("customers-jet4.mdb", "Customers");
  D dlg;
  dlg.ChooseFrom(&view->m_labelRS, view, {});
  EXPECT_EQ(Run(dlg,
                [&](D* d) {
                  EXPECT_TRUE(Shown(d, IDCANCEL));
                  EXPECT_FALSE(Shown(d, D::IDC_DESELECT));
                  // Rows count from 0 and equal the record numbers while all records are listed.
                  // Chosen as 7, 2, 4, they must come back as 2, 4, 7.
                  Select(d, {7, 2, 4});
                  d->OnOK();
                }),
            IDOK);
  EXPECT_EQ(dlg.m_selectedRecords, (std::list<DWORD>{2, 4, 7}));
  EXPECT_FALSE(dlg.m_bAllRecords);
  // The view is the caller's to change.
  EXPECT_TRUE(view->m_selectedRecords.empty());
  EXPECT_TRUE(view->m_bAllRecords);

  // Reopened with that choice: the rows are selected; Cancel gives back what was given.
  D again;
  again.ChooseFrom(&view->m_labelRS, view, {2, 4, 7});
  EXPECT_EQ(Run(again,
                [&](D* d) {
                  EXPECT_EQ(SelectedRows(d), (std::vector<int>{2, 4, 7}));
                  // The list now has 2, 4, 7 and 9 selected, so an unchanged result shows that
                  // Cancel does not read the rows.
                  Select(d, {9});
                  d->OnCancel();
                }),
            IDCANCEL);
  EXPECT_EQ(again.m_selectedRecords, (std::list<DWORD>{2, 4, 7}));
}

TEST_F(RecordList, OkWithNoRowChosenSaysAllRecordsWillBeMerged) {
  OpenDatabase("customers-jet4.mdb", "Customers");
  vel::MessageBoxScript script({IDOK});
  D dlg;
  // Record 3 starts out chosen, so the empty result below proves that OK replaces the earlier
  // choice.
  dlg.ChooseFrom(&view->m_labelRS, view, {3});
  Run(dlg, [&](D* d) {
    // Index -1 means all rows, and state 0 under the mask clears their selection.
    d->m_wndList.SetItemState(-1, 0, LVIS_SELECTED);
    d->OnOK();
  });
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "選択されたﾚｺｰﾄﾞがありません。");
  EXPECT_EQ(script.Shown()[0].caption, "全てのﾚｺｰﾄﾞを選択");
  EXPECT_TRUE(dlg.m_selectedRecords.empty());
  EXPECT_TRUE(dlg.m_bAllRecords);
}

TEST_F(RecordList, ShowingChosenRecordsListsOnlyThoseWithoutCancelAndOkChangesNothing) {
  OpenDatabase("customers-jet4.mdb", "Customers");
  // Record numbers start at 0 and the table has 120 records, so 500 lies past its end. The chosen
  // list counts only with m_bAllRecords off.
  view->m_selectedRecords = {3, 9, 500};
  view->m_bAllRecords = FALSE;
  D dlg;
  dlg.ShowOnly(view);
  Run(dlg, [&](D* d) {
    EXPECT_FALSE(Shown(d, IDCANCEL));
    EXPECT_FALSE(Shown(d, D::IDC_DESELECT));
    ASSERT_EQ(d->m_wndList.GetItemCount(), 3);
    EXPECT_TRUE(SelectedRows(d).empty());  // no preselection when only showing
    // Row 0 stands for record 3, whose CustomerID is 4, as the ids start at 1; row 1 stands for
    // record 9 with id 10.
    EXPECT_EQ(d->m_wndList.GetItemText(0, 0), "4");
    EXPECT_EQ(d->m_wndList.GetItemText(1, 0), "10");
    // A chosen record past the records has no text.
    EXPECT_EQ(d->m_wndList.GetItemText(2, 0), "");
    Select(d, {0});
    d->OnOK();
  });
  EXPECT_EQ(view->m_selectedRecords, (std::list<DWORD>{3, 9, 500}));
  EXPECT_FALSE(view->m_bAllRecords);
  // Asked after the dialog has closed, so the mapping from row to record must outlive the list
  // window.
  EXPECT_EQ(dlg.m_wndList.RowToRecord(7), 500);  // past the chosen ones: the last
}

TEST_F(RecordList, ATextFileListsAllItsLinesUnderNumberedFieldsAsManyAsItHas) {
  // Sixty fields, more than the list's first design held; a long field is cut where a character
  // ends.
  std::string wide, longText;
  // Builds "v1,v2,...,v60", so column 59, counted from 0, holds "v60".
  for (int i = 1; i <= 60; ++i) wide += (i > 1 ? "," : "") + std::string("v") + std::to_string(i);
  for (int i = 0; i < 200; ++i) longText += "あ";
  OpenText({wide, "山田,東京", longText}, 60);
  view->m_bAllRecords = FALSE;  // a text file shows all its lines whatever the choice
  view->m_selectedRecords = {1};
  D dlg;
  dlg.ShowOnly(view);
  Run(dlg, [&](D* d) {
    ASSERT_EQ(d->m_wndList.m_fieldMap.size(), 60u);
    EXPECT_EQ(d->m_wndList.GetItemCount(), 3);
    EXPECT_EQ(d->m_wndList.GetItemText(0, 59), "v60");
    EXPECT_EQ(d->m_wndList.GetItemText(1, 0), "山田");
    EXPECT_EQ(d->m_wndList.GetItemText(1, 1), "東京");
    // The line has two of the sixty fields; those it lacks show as empty cells.
    EXPECT_EQ(d->m_wndList.GetItemText(1, 2), "");
    const std::string cut = d->m_wndList.GetItemText(2, 0);
    EXPECT_GT(cut.size(), 200u);
    EXPECT_LT(cut.size(), longText.size());
    // Each character takes three bytes in UTF-8, 600 in all. A cut at byte 256 would leave one
    // stray byte (85 × 3 + 1) and fail here.
    EXPECT_EQ(cut.size() % 3, 0u);
    EXPECT_EQ(longText.compare(0, cut.size(), cut), 0);
    EXPECT_FALSE(Shown(d, IDCANCEL));
  });
  // The headings: "ﾌｨｰﾙﾄﾞ1" and on.
  OpenText({"a,b"}, 2);
  D small;
  small.ShowOnly(view);
  Run(small, [&](D* d) {
    EXPECT_EQ(ltest::ColumnHeadings(d->m_wndList), (std::vector<std::string>{"ﾌｨｰﾙﾄﾞ1", "ﾌｨｰﾙﾄﾞ2"}));
    EXPECT_EQ(d->m_wndList.GetColumnWidth(1), 100);
  });
}

TEST_F(RecordList, TheListFollowsTheDialogsSizeAndTheButtonsStayCentred) {
  OpenText({"a,b"}, 2);
  D dlg;
  dlg.ShowOnly(view);
  Run(dlg, [&](D* d) {
    // The expected places are measured against this size: the list is 600 - 25 wide and 400 - 71
    // high, and the buttons begin at 400 - 32.
    d->OnSize(SIZE_RESTORED, 600, 400);
    auto place = [&](UINT id) {
      // GetWindowRect answers in screen coordinates; the expected numbers are in the dialog's
      // client coordinates.
      CRect rc;
      d->GetDlgItem(static_cast<int>(id))->GetWindowRect(&rc);
      d->ScreenToClient(&rc);
      return rc;
    };
    const CRect list = place(D::IDC_LIST);
    EXPECT_EQ(list.Width(), 575);
    EXPECT_EQ(list.Height(), 329);
    EXPECT_EQ(place(IDOK).TopLeft(), CPoint(256, 368));
    // Cancel is hidden in show-only mode, yet the layout still places it.
    EXPECT_EQ(place(IDCANCEL).TopLeft(), CPoint(349, 368));
    EXPECT_EQ(place(D::IDC_DESELECT).TopLeft(), CPoint(162, 368));
    EXPECT_EQ(place(D::IDC_LINE), CRect(13, 353, 584, 355));
  });
}

TEST_F(RecordList, TheQueryResultShowsTheRecordsOrSaysThereAreNone) {
  OpenDatabase("customers-jet4.mdb", "Customers");
  program.main->UpdateLabelBar(TRUE);
  ASSERT_EQ(program.main->m_wndLabelBar.m_pView, view);
  EXPECT_TRUE(Enabled(ID_QUERY_RESULT));

  // Starts at -1 so that a hook that never ran cannot pass for an empty list.
  int rows = -1;
  {
    // The inner scope ends this hook before another is set for the same dialog. The hook has to
    // close the dialog itself, since SendMessage returns only after the command is done.
    vel::DialogHook hook(D::IDD, [&](CWnd* w) {
      auto* d = static_cast<D*>(w);
      rows = d->m_wndList.GetItemCount();
      d->OnOK();
    });
    program.main->SendMessage(WM_COMMAND, ID_QUERY_RESULT);
    EXPECT_EQ(hook.Calls(), 1);
  }
  EXPECT_EQ(rows, 120);

  // A filter that keeps no record: the message, no list.
  view->m_labelRS.m_strFilter = "[Points] > 999999999";
  // A changed filter takes effect only when the query runs again.
  view->m_labelRS.Requery();
  {
    vel::MessageBoxScript script({IDOK});
    // Not expected to run: it closes the list should one open, so the test fails on the call count
    // instead of waiting in the dialog.
    vel::DialogHook hook(D::IDD, [](CWnd* w) { static_cast<D*>(w)->EndDialog(IDCANCEL); });
    program.main->SendMessage(WM_COMMAND, ID_QUERY_RESULT);
    EXPECT_EQ(hook.Calls(), 0);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, kNoRecords);
  }

  // A text file without lines says the same.
  OpenText({"x"}, 1);
  // Loading no lines at all shows a message of its own. One line is loaded and then removed, so
  // the script counts just the command's message.
  view->m_textRecords.m_lines.clear();
  {
    vel::MessageBoxScript script({IDOK});
    program.main->SendMessage(WM_COMMAND, ID_QUERY_RESULT);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, kNoRecords);
  }
  // The source stays as it is; leaving label mode is enough to disable the command.
  view->m_bLabelMode = FALSE;
  EXPECT_FALSE(Enabled(ID_QUERY_RESULT));
}

TEST_F(RecordList, AnEmptyTableSaysThereAreNoRecords) {
  OpenDatabase("customers-jet4.mdb", "Empty");
  program.main->UpdateLabelBar(TRUE);
  // Set up once the table is open and the bar updated, so it counts only what the command shows.
  vel::MessageBoxScript script({IDOK});
  program.main->SendMessage(WM_COMMAND, ID_QUERY_RESULT);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, kNoRecords);
}

}  // namespace
