// The label settings command and its dialog on a drawing in label mode: the fields of the view's
// table with the label's own field found by its exact name, the kinds and what OK resets for each,
// the print settings dialog chosen by the field's type, the serial number dialog and its pattern
// checks, the address book's display names, a source that cannot be listed, OK copying everything
// back (the document marked modified) and Cancel changing nothing, the command's update rule and
// the select tool's double click.
#include "labels/label_settings_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "labels/field_print_dlg.h"
#include "labels/label_source.h"
#include "labels/label_text_box.h"
#include "labels/serial_number_dlg.h"
#include "platform/framework/button.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "tests/common/test_env.h"
#include "tests/labels/label_program.h"
#include "view/tool.h"

namespace {

using ltest::LabelProgram;
using D = CLabelSettingDlg;
// The commands in these tests go to the view directly; this number serves Enabled33342, which asks
// the main frame for the state of exactly this id.
constexpr UINT ID_LABEL_SETTINGS = 33342;

// The id must be that of a button in the dialog, as neither the lookup nor the cast is checked.
// The dialog's handler has run by the time this returns, so tests read the controls straight
// afterwards.
void Click(CWnd* d, UINT id) { static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id)))->Click(); }
bool Enabled(CWnd* d, UINT id) { return d->GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }
std::string TextOf(CWnd* d, UINT id) { return d->GetDlgItem(static_cast<int>(id))->GetWindowText(); }
// Texts are kept in the order shown, so comparing the whole vector checks the number of boxes as
// well as their wording. Captions are left out.
std::vector<std::string> Texts(const vel::MessageBoxScript& boxes) {
  std::vector<std::string> texts;
  for (const auto& box : boxes.Shown()) texts.push_back(box.text);
  return texts;
}

// Everything the dialog hands back, as the label holds it.
struct Settings {
  // Of fills this struct by position: five strings, eight ints, two BOOLs. The order here and
  // there must match, as two swapped members of one type would still compile.
  std::string text, field, pattern, strTrue, strFalse;
  int kind, start, step, currency, dateKind, dateFormat, timeFormat, stringKind;
  BOOL zeroPad, grouping;
  // Comparing every member lets a test copy an earlier state, alter what it expects to change, and
  // thereby also check that the rest stayed as it was.
  bool operator==(const Settings&) const = default;
};
Settings Of(const CLabelTextBox* p) {
  return {p->m_strText,     p->m_strField,    p->m_strPattern,  p->m_strTrue,   p->m_strFalse,
          p->m_nKind,       p->m_nStart,      p->m_nStep,       p->m_nCurrency, p->m_nDateKind,
          p->m_nDateFormat, p->m_nTimeFormat, p->m_nStringKind, p->m_bZeroPad,  p->m_bGrouping};
}

// Each test gets a fresh program, its own copies of the databases and a new drawing whose view
// already has the Customers table open as its label source.
class LabelSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    customers = program.CopyDatabase("customers-jet4.mdb", "customers.mdb").string();
    addressBook = program.CopyDatabase("addressbook-jet4.mdb", "address.mdb").string();
    doc = program.NewDrawing();
    view = LabelProgram::ViewOf(doc);
    // A fatal failure here returns before UseDatabase touches the view, and gtest then skips the
    // test's body.
    ASSERT_NE(view, nullptr);
    UseDatabase(customers, "Customers");
  }
  // It returns void because ASSERT_TRUE needs that. Called from a test's body, a failure ends only
  // this helper and the test goes on, so a test that depends on the new source asserts it again.
  void UseDatabase(const std::string& path, const std::string& table) {
    ASSERT_TRUE(LabelProgram::OpenDatabaseSource(view, path, table));
  }
  // A database field label, selected alone.
  CLabelTextBox* Label(const std::string& field, LabelKind kind = kLabelDatabaseField) {
    // The label is handed to the document by Add and nothing in the tests deletes it. The returned
    // pointer is for looking at the label while the document is open.
    auto* pLabel = new CLabelTextBox;
    pLabel->m_position = CRect(10000, 10000, 60000, 20000);
    pLabel->m_nKind = kind;
    pLabel->m_strField = field;
    // The text has the same form the dialog gives a chosen field, so a label on Points starts as
    // "Customers.Points".
    pLabel->m_strText = "Customers." + field;
    doc->Add(pLabel);
    // The selection is replaced, not extended. A second Label call in a test leaves the first
    // label in the drawing but makes the command act on the new one.
    view->m_selection = {pLabel};
    // Cleared after Add and the selection, so that a later IsModified tells only what the command
    // did.
    doc->SetModifiedFlag(FALSE);
    return pLabel;
  }
  // The command on the selection, the hook acting in the dialog (which is cancelled unless the
  // hook ends it).
  void Settle(const std::function<void(D*)>& act) {
    // The hook acts inside OnLabelSettings while the dialog is open, so act sees live controls,
    // and the call returns once the dialog has ended. The label is therefore compared after
    // Settle, not inside act.
    vel::DialogHook hook(D::IDD, [&](CWnd* w) {
      D* d = static_cast<D*>(w);
      act(d);
      // An OnOK that was accepted has already ended the dialog and must not be turned into a
      // cancel. One that was refused leaves it open, and it is cancelled here so that the command
      // can return.
      if (!d->IsEnded()) d->EndDialog(IDCANCEL);
    });
    view->OnLabelSettings();
    // Stays 0 when the command stops before opening the dialog, as it does without a selection.
    opened = hook.Calls();
  }
  static std::vector<std::string> Fields(D* d) {
    std::vector<std::string> fields;
    for (int i = 0; i < d->m_wndField.GetCount(); ++i) fields.push_back(d->m_wndField.GetLBText(i));
    return fields;
  }
  // The update has to run first: the state read afterwards is the one that run left for the
  // command.
  bool Enabled33342() {
    CCmdUI ui;
    ui.m_nID = ID_LABEL_SETTINGS;
    program.main->RunCmdUIUpdate(ui, TRUE);
    return program.main->GetLastCommandState(ID_LABEL_SETTINGS);
  }

  // Declared first, so it is built before the other members and destroyed after them. The document
  // and view pointers below point into it and are not deleted by the fixture.
  LabelProgram program;
  std::string customers, addressBook;
  CDrawDoc* doc = nullptr;
  CDrawView* view = nullptr;
  int opened = 0;
};

TEST_F(LabelSettings, TheDialogListsTheTablesFieldsAndFindsTheLabelsFieldByItsExactName) {
  Label("name");  // field names are matched ignoring case
  Settle([&](D* d) {
    EXPECT_EQ(d->GetWindowText(), "ﾗﾍﾞﾙ設定");
    const std::vector<std::string> fields = Fields(d);
    ASSERT_EQ(fields.size(), 16u);
    EXPECT_EQ(fields[0], "CustomerID");
    EXPECT_EQ(fields[1], "Name");
    EXPECT_EQ(fields[15], "Token");
    // The label says "name" and the list has "Name" at index 1: the whole name has to match, the
    // case does not.
    EXPECT_EQ(d->m_wndField.GetCurSel(), 1);
    // The title is the database's file name without folder and extension: customers.mdb gives
    // "customers".
    EXPECT_EQ(TextOf(d, D::IDC_DB_TITLE), "customers");
    EXPECT_EQ(TextOf(d, D::IDC_TABLE), "Customers");
    // The label's own spelling is shown, not that of the list item that was found.
    EXPECT_EQ(TextOf(d, D::IDC_TITLE), "Customers.name");
    EXPECT_EQ(d->IsDlgButtonChecked(D::IDC_KIND_FIELD), static_cast<UINT>(BST_CHECKED));
    EXPECT_TRUE(Enabled(d, D::IDC_FIELD_SETTINGS));
    EXPECT_FALSE(Enabled(d, D::IDC_SERIAL_SETTINGS));
  });
  EXPECT_EQ(opened, 1);

  // A name that only begins a field's name is no field of the table.
  vel::MessageBoxScript boxes({IDOK});
  // "Nam" would find "Name" in a search by prefix. Here nothing is selected and the message says
  // that the field does not exist.
  Label("Nam");
  Settle([&](D* d) { EXPECT_EQ(d->m_wndField.GetCurSel(), CB_ERR); });
  EXPECT_EQ(Texts(boxes), (std::vector<std::string>{"ﾌｨｰﾙﾄﾞが存在しません。"}));
}

TEST_F(LabelSettings, TheFieldSettingsButtonIsForTheTypesThatHaveAPrintSettingsDialog) {
  struct Case {
    const char* field;
    bool enabled;
  };
  // Rank and Photo are the two without a print settings dialog. Each stands between enabled
  // fields, so the button has to go off and come on again while the dialog stays open.
  const Case cases[] = {{"Member", true},  {"Rank", false},  {"Visits", true}, {"Points", true},
                        {"Balance", true}, {"Ratio", true},  {"Score", true},  {"Joined", true},
                        {"Notes", true},   {"Photo", false}, {"Token", true},  {"Kana", true}};
  Label("Name");
  Settle([&](D* d) {
    for (const Case& c : cases) {
      // Starting at -1 searches the whole list for the full name. ChooseItem acts as a user's
      // choice: the field, the title and the button have followed by the next line, whereas
      // setting the selection alone would not show that.
      d->m_wndField.ChooseItem(d->m_wndField.FindStringExact(-1, c.field));
      EXPECT_EQ(d->m_strField, c.field);
      EXPECT_EQ(TextOf(d, D::IDC_TITLE), std::string("Customers.") + c.field);
      EXPECT_EQ(Enabled(d, D::IDC_FIELD_SETTINGS), c.enabled) << c.field;
    }
  });
  // A byte field opens with the button disabled too.
  Label("Rank");
  // The loop above checks the button after a change of choice. This checks the state set while the
  // dialog opens, before anything is chosen.
  Settle([&](D* d) { EXPECT_FALSE(Enabled(d, D::IDC_FIELD_SETTINGS)); });
}

TEST_F(LabelSettings, OkCopiesEverythingBackAndMarksTheDocumentCancelChangesNothing) {
  CLabelTextBox* pLabel = Label("Points");
  // Two options that have nothing to do with the fields chosen below. They differ from the
  // defaults, so the test notices if a field label loses them on OK.
  pLabel->m_nCurrency = 5;
  pLabel->m_nDateFormat = 7;
  // Taken after the options are set, so it holds currency 5 and date format 7 and serves both as
  // the cancelled result and as the base of the accepted one.
  const Settings before = Of(pLabel);

  // Title, field and kind are all changed, and as the hook does not end the dialog, Settle cancels
  // it.
  Settle([&](D* d) {
    d->SetDlgItemText(D::IDC_TITLE, "changed");
    d->m_wndField.ChooseItem(d->m_wndField.FindStringExact(-1, "Balance"));
    Click(d, D::IDC_KIND_SERIAL);
  });
  EXPECT_EQ(Of(pLabel), before);
  EXPECT_FALSE(doc->IsModified());

  Settle([&](D* d) {
    d->m_wndField.ChooseItem(d->m_wndField.FindStringExact(-1, "Member"));
    // Set after the field is chosen, because choosing writes "Customers.Member" into the title and
    // would replace this text.
    d->SetDlgItemText(D::IDC_TITLE, "会員");
    // Set straight on the dialog's members, in place of going through the print settings dialogs;
    // OK copies them from there.
    d->m_bGrouping = TRUE;
    d->m_strTrue = "○";
    d->m_strFalse = "";
    d->m_strPattern = "No.'##'";  // a field label's serial options go back to the defaults
    d->OnOK();
  });
  // Five members change. The pattern is not among them: "No.'##'" is dropped for the default that
  // before already holds, while currency 5 and date format 7 must come through.
  Settings after = before;
  after.text = "会員";
  after.field = "Member";
  after.grouping = TRUE;
  after.strTrue = "○";
  after.strFalse = "";
  EXPECT_EQ(Of(pLabel), after);
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(LabelSettings, AFixedTextEmptiesTheFieldAndResetsThePrintOptions) {
  CLabelTextBox* pLabel = Label("Joined");
  // The print options and two of the serial ones are moved off their defaults, so that a reset
  // which misses one shows up in the comparison at the end.
  pLabel->m_nCurrency = 7;
  pLabel->m_nDateKind = 2;
  pLabel->m_nDateFormat = 5;
  pLabel->m_nTimeFormat = 9;
  pLabel->m_bGrouping = TRUE;
  pLabel->m_nStringKind = 1;
  pLabel->m_strTrue = "T";
  pLabel->m_strFalse = "F";
  pLabel->m_strPattern = "'###'";
  pLabel->m_nStart = 3;
  Settle([&](D* d) {
    Click(d, D::IDC_KIND_FIXED);
    // Choosing the fixed kind writes a placeholder title but leaves it open for typing, unlike the
    // serial kind, while the field list and its settings button go off.
    EXPECT_EQ(TextOf(d, D::IDC_TITLE), "固定");
    EXPECT_TRUE(Enabled(d, D::IDC_TITLE));
    EXPECT_FALSE(Enabled(d, D::IDC_FIELD));
    EXPECT_FALSE(Enabled(d, D::IDC_FIELD_SETTINGS));
    d->OnOK();
    // Read inside the hook, as the dialog is still there after OnOK has ended it. A fixed text has
    // no table and no database title.
    EXPECT_EQ(d->m_strTable, "");
    EXPECT_EQ(d->m_strDBTitle, "");
  });
  // An untouched label supplies the defaults, so the test need not list them. Only text and kind
  // are expected to differ from it; "Joined" and the options set above must be gone.
  const CLabelTextBox fresh;
  Settings expected = Of(&fresh);
  expected.text = "固定";
  expected.kind = kLabelFixedText;
  EXPECT_EQ(Of(pLabel), expected);
}

TEST_F(LabelSettings, ASerialNumberKeepsTheSerialDialogsChoiceAndBackToAFieldResetsIt) {
  CLabelTextBox* pLabel = Label("Name");
  pLabel->m_nCurrency = 3;
  // This hook stays in place for the whole test. It answers the dialog opened from within the
  // settings dialog, so it runs while the hook in Settle is still busy.
  vel::DialogHook serial(CSerialNumberDlg::IDD, [](CWnd* w) {
    auto* s = static_cast<CSerialNumberDlg*>(w);
    EXPECT_EQ(s->GetWindowText(), "Serial番号設定");
    EXPECT_EQ(s->GetDlgItem(CSerialNumberDlg::IDC_PATTERN)->GetWindowText(), "'#'");
    EXPECT_EQ(s->IsDlgButtonChecked(CSerialNumberDlg::IDC_ZERO_PAD), static_cast<UINT>(BST_CHECKED));
    s->SetDlgItemText(CSerialNumberDlg::IDC_PATTERN, "No.'####'");
    s->SetDlgItemText(CSerialNumberDlg::IDC_START, "5");
    s->SetDlgItemText(CSerialNumberDlg::IDC_STEP, "-2");
    // The box was checked when the dialog opened, so one click clears it and the label ends with
    // m_bZeroPad false.
    static_cast<CButton*>(s->GetDlgItem(CSerialNumberDlg::IDC_ZERO_PAD))->Click();
    s->OnOK();
  });
  Settle([&](D* d) {
    Click(d, D::IDC_KIND_SERIAL);
    EXPECT_EQ(TextOf(d, D::IDC_TITLE), "ｼﾘｱﾙ");
    // The title of a serial number is set by the dialog and cannot be edited.
    EXPECT_FALSE(Enabled(d, D::IDC_TITLE));
    EXPECT_TRUE(Enabled(d, D::IDC_SERIAL_SETTINGS));
    Click(d, D::IDC_SERIAL_SETTINGS);
    d->OnOK();
  });
  EXPECT_EQ(serial.Calls(), 1);
  EXPECT_EQ(pLabel->m_nKind, kLabelSerialNumber);
  EXPECT_EQ(pLabel->m_strText, "ｼﾘｱﾙ");
  EXPECT_EQ(pLabel->m_strField, "");
  EXPECT_EQ(pLabel->m_strPattern, "No.'####'");
  EXPECT_EQ(pLabel->m_nStart, 5);
  EXPECT_EQ(pLabel->m_nStep, -2);
  EXPECT_FALSE(pLabel->m_bZeroPad);
  // Currency was 3 before: a serial number takes the print options back to their defaults just as
  // a fixed text does.
  EXPECT_EQ(pLabel->m_nCurrency, 0);

  // Back to a field: without a chosen field the title says so, and OK asks for one.
  vel::MessageBoxScript boxes({IDOK});
  // The same label is still selected, now as a serial number with an empty field.
  Settle([&](D* d) {
    Click(d, D::IDC_KIND_FIELD);
    EXPECT_EQ(TextOf(d, D::IDC_TITLE), "ﾌｨｰﾙﾄﾞが選択されていません。");
    d->OnOK();
    // With no field chosen, OK shows the message and returns with the dialog still open, so the
    // hook can choose one and press OK again.
    EXPECT_FALSE(d->IsEnded());
    d->m_wndField.ChooseItem(d->m_wndField.FindStringExact(-1, "Points"));
    EXPECT_EQ(TextOf(d, D::IDC_TITLE), "Customers.Points");
    d->OnOK();
  });
  EXPECT_EQ(Texts(boxes), (std::vector<std::string>{"ﾌｨｰﾙﾄﾞが選択されていません。"}));
  EXPECT_EQ(pLabel->m_nKind, kLabelDatabaseField);
  EXPECT_EQ(pLabel->m_strField, "Points");
  // The values of the serial dialog do not outlive the change of kind: the pattern "No.'####'",
  // start 5, step -2 and no zero padding become '#', 0, 1 and padding on.
  EXPECT_EQ(pLabel->m_strPattern, "'#'");
  EXPECT_EQ(pLabel->m_nStart, 0);
  EXPECT_EQ(pLabel->m_nStep, 1);
  EXPECT_TRUE(pLabel->m_bZeroPad);
}

TEST_F(LabelSettings, TheFieldsTypeChoosesThePrintSettingsDialogWhichHandsItsOptionBackOnOk) {
  // Filled by the hook of whichever dialog opens and cleared before each case, so dialog 0 means
  // that none opened.
  struct Seen {
    UINT dialog = 0;
    std::string name, type;
  } seen;
  // Builds the recording part shared by the five hooks. The ids are captured by value because the
  // returned function outlives the parameters; seen is shared by reference. A control id of 0
  // stands for a dialog without that control and records an empty string.
  auto record = [&](UINT id, UINT nameId, UINT typeId) {
    return [&seen, id, nameId, typeId](CWnd* w) {
      seen.dialog = id;
      seen.name = nameId ? w->GetDlgItem(static_cast<int>(nameId))->GetWindowText() : "";
      seen.type = typeId ? w->GetDlgItem(static_cast<int>(typeId))->GetWindowText() : "";
    };
  };
  // All five hooks are in place before the settings dialog opens. A wrong dialog is thus still
  // answered, and the comparison with seen.dialog reports it.
  vel::DialogHook boolHook(CBoolFieldDlg::IDD, [&](CWnd* w) {
    record(CBoolFieldDlg::IDD, CBoolFieldDlg::IDC_NAME, CBoolFieldDlg::IDC_TYPE)(w);
    w->SetDlgItemText(CBoolFieldDlg::IDC_TRUE, "会員");
    static_cast<CDialog*>(w)->OnOK();
  });
  vel::DialogHook numberHook(CNumberFieldDlg::IDD, [&](CWnd* w) {
    record(CNumberFieldDlg::IDD, CNumberFieldDlg::IDC_NAME, CNumberFieldDlg::IDC_TYPE)(w);
    w->CheckDlgButton(CNumberFieldDlg::IDC_GROUPING, BST_CHECKED);
    static_cast<CDialog*>(w)->OnOK();
  });
  vel::DialogHook currencyHook(CCurrencyFieldDlg::IDD, [&](CWnd* w) {
    record(CCurrencyFieldDlg::IDD, CCurrencyFieldDlg::IDC_NAME, CCurrencyFieldDlg::IDC_TYPE)(w);
    // The click is handed back as m_nCurrency 10, checked at the end.
    Click(w, CCurrencyFieldDlg::IDC_SYMBOL);
    static_cast<CDialog*>(w)->OnOK();
  });
  vel::DialogHook dateHook(CDateFieldDlg::IDD, [&](CWnd* w) {
    record(CDateFieldDlg::IDD, 0, 0)(w);
    auto* d = static_cast<CDateFieldDlg*>(w);
    // The index of the chosen item is the stored option: item 2 becomes m_nDateKind 2, and item 8
    // in the format list becomes m_nDateFormat 8.
    d->m_wndKind.ChooseItem(2);
    d->m_wndDateFormat.ChooseItem(8);
    d->OnOK();
  });
  vel::DialogHook stringHook(CStringFieldDlg::IDD, [&](CWnd* w) {
    record(CStringFieldDlg::IDD, CStringFieldDlg::IDC_NAME, CStringFieldDlg::IDC_TYPE)(w);
    // Cancel keeps the label's option.
    Click(w, CStringFieldDlg::IDC_IMAGE_PATH);
    // The click before this is dropped with the dialog, so m_nStringKind is still 0 at the end.
    static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
  });

  struct Case {
    const char* field;
    UINT dialog;
    const char* type;
  };
  const Case cases[] = {
      {"Member", CBoolFieldDlg::IDD, "BOOL"},    {"Visits", CNumberFieldDlg::IDD, "Number"},
      {"Token", CNumberFieldDlg::IDD, "Number"}, {"Balance", CCurrencyFieldDlg::IDD, "Currency"},
      {"Joined", CDateFieldDlg::IDD, ""},        {"Notes", CStringFieldDlg::IDD, "Charactor type"}};
  CLabelTextBox* pLabel = Label("Name");
  // One settings dialog serves all six fields and is accepted once. The options gather in it while
  // the field changes, so those of Member or Joined still reach the label although Notes is chosen
  // last.
  Settle([&](D* d) {
    for (const Case& c : cases) {
      seen = {};
      d->m_wndField.ChooseItem(d->m_wndField.FindStringExact(-1, c.field));
      // The print settings dialog opens and closes within this click, so seen is complete on the
      // next line.
      Click(d, D::IDC_FIELD_SETTINGS);
      EXPECT_EQ(seen.dialog, c.dialog) << c.field;
      EXPECT_EQ(seen.type, c.type) << c.field;
      if (c.dialog != CDateFieldDlg::IDD) {
        EXPECT_EQ(seen.name, c.field);
      }
    }
    d->OnOK();
  });
  EXPECT_EQ(pLabel->m_strTrue, "会員");
  EXPECT_TRUE(pLabel->m_bGrouping);
  EXPECT_EQ(pLabel->m_nCurrency, 10);
  EXPECT_EQ(pLabel->m_nDateKind, 2);
  EXPECT_EQ(pLabel->m_nDateFormat, 8);
  EXPECT_EQ(pLabel->m_nStringKind, 0);
}

TEST_F(LabelSettings, TheAddressBookListsDisplayNamesAndFindsTheColumnName) {
  UseDatabase(addressBook, "Items");
  ASSERT_TRUE(view->IsAddressBook());
  CLabelTextBox* pLabel = Label("Name");
  Settle([&](D* d) {
    // Two of the recordset's columns are not offered in the list.
    EXPECT_EQ(d->m_wndField.GetCount(), view->m_labelRS.GetFieldCount() - 2);
    EXPECT_EQ(d->m_wndField.GetCurSel(), 1);
    EXPECT_EQ(d->m_wndField.GetLBText(1), "名前");
    d->m_wndField.ChooseItem(0);
    // A title from the address book is the bare display name, without a table name in front as in
    // "Customers.Points".
    EXPECT_EQ(TextOf(d, D::IDC_TITLE), d->m_wndField.GetLBText(0));
    d->m_wndField.ChooseItem(1);
    // The list shows the display name but the field keeps the column name, which is what the label
    // needs to find its column again.
    EXPECT_EQ(d->m_strField, "Name");
    EXPECT_EQ(TextOf(d, D::IDC_TITLE), "名前");
    d->OnOK();
  });
  EXPECT_EQ(pLabel->m_strField, "Name");
  EXPECT_EQ(pLabel->m_strText, "名前");

  vel::MessageBoxScript boxes({IDOK});
  // The search goes by column name only, so the text visible in the list finds nothing.
  Label("名前");  // a display name is no column
  Settle([&](D* d) { EXPECT_EQ(d->m_wndField.GetCurSel(), CB_ERR); });
  EXPECT_EQ(Texts(boxes), (std::vector<std::string>{"ﾌｨｰﾙﾄﾞが存在しません。"}));
}

// The shipped default is named without a folder: the dialog finds it in the program folder, as
// the view did.
TEST_F(LabelSettings, TheDefaultDatabaseNamedWithoutAFolderIsListed) {
  UseDatabase("VellAddr.mdb", "Items");
  ASSERT_TRUE(view->m_bLabelMode);
  Label("Name");
  // No answers are given because no box is expected; the check after the dialog confirms it.
  vel::MessageBoxScript boxes;
  Settle([&](D* d) {
    EXPECT_EQ(d->m_wndField.GetCount(), view->m_labelRS.GetFieldCount() - 2);
    EXPECT_EQ(d->m_wndField.GetCurSel(), 1);
    d->OnCancel();
  });
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(LabelSettings, ASourceThatCannotBeListedSaysSoAndTheDialogOpensWithoutTheRest) {
  CLabelTextBox* pLabel = Label("Name");
  const Settings before = Of(pLabel);
  const std::string notADatabase = (program.Root() / "notes.mdb").string();
  vel::test::WriteFileBytes(notADatabase, "not a database");
  // Only the path is changed; the recordset opened in SetUp is left alone. The empty list shows
  // that the dialog goes by the path, not by what the view has open.
  view->m_strLabelDBPath = notADatabase;
  vel::MessageBoxScript boxes({IDOK});
  Settle([&](D* d) {
    EXPECT_EQ(d->m_wndField.GetCount(), 0);
    EXPECT_EQ(TextOf(d, D::IDC_DB_TITLE), "");
  });
  EXPECT_EQ(Texts(boxes), (std::vector<std::string>{"ﾃﾞｰﾀﾍﾞｰｽの設定に失敗しました。"}));
  EXPECT_EQ(Of(pLabel), before);

  // A field of a text file is none of the dialog's three kinds: OK leaves it one.
  CLabelTextBox* pTextField = Label("ﾌｨｰﾙﾄﾞ2", kLabelTextFileField);
  // The source still cannot be listed, so the second dialog brings up the same message and needs
  // an answer of its own.
  boxes.Add(IDOK);
  Settle([](D* d) { d->OnOK(); });
  EXPECT_EQ(pTextField->m_nKind, kLabelTextFileField);
  EXPECT_EQ(pTextField->m_strField, "ﾌｨｰﾙﾄﾞ2");
}

TEST_F(LabelSettings, TheSerialPatternChecks) {
  struct Case {
    const char* pattern;
    BOOL accepted;
    const char* message;  // null: none shown
  };
  // An accepted pattern has one quoted run of '#' and nothing else between its quotes; text in
  // front is allowed. Two runs, a foreign character inside the run, and a missing or unclosed run
  // have their own messages, while an empty pair of quotes is refused silently.
  const Case cases[] = {
      {"No.'####'", TRUE, nullptr},
      {"'#'", TRUE, nullptr},
      {"A'#'B'#'", FALSE, "ｼﾘｱﾙ番号は唯一のものです。"},
      {"A'#x#'", FALSE, "'#'を除いた文字を'\\' と '\\の間に置くことができます。."},
      {"ABC", FALSE, "ｼﾘｱﾙ番号のﾌｫｰﾏｯﾄに誤りがあります。"},
      {"A'#", FALSE, "ｼﾘｱﾙ番号のﾌｫｰﾏｯﾄに誤りがあります。"},
      {"", FALSE, "ｼﾘｱﾙ番号のﾌｫｰﾏｯﾄに誤りがあります。"},
      {"A''B", FALSE, nullptr},
      {"#'#'", FALSE, nullptr},  // the run's end may not begin the pattern
  };
  for (const Case& c : cases) {
    // A new script for each pattern keeps the messages of one case out of the next.
    vel::MessageBoxScript boxes({IDOK});
    EXPECT_EQ(CSerialNumberDlg::ValidatePattern(c.pattern), c.accepted) << c.pattern;
    EXPECT_EQ(Texts(boxes), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << c.pattern;
  }

  // The dialog stays for a refused pattern and for a start that is no integer.
  CSerialNumberDlg dlg;
  // A valid pattern to begin with, so that the first refusal below can come only from the start
  // "1.5".
  dlg.m_strPattern = "'#'";
  vel::MessageBoxScript boxes({IDOK, IDOK});
  vel::DialogHook hook(CSerialNumberDlg::IDD, [](CWnd* w) {
    auto* s = static_cast<CSerialNumberDlg*>(w);
    s->SetDlgItemText(CSerialNumberDlg::IDC_START, "1.5");
    s->OnOK();
    EXPECT_FALSE(s->IsEnded());
    s->SetDlgItemText(CSerialNumberDlg::IDC_START, "7");
    s->SetDlgItemText(CSerialNumberDlg::IDC_PATTERN, "A''B");
    s->OnOK();
    // By now the start is 7 and valid, so it is the pattern that keeps the dialog open. "A''B" is
    // refused without a message, which is why one box in all is expected below.
    EXPECT_FALSE(s->IsEnded());
    s->SetDlgItemText(CSerialNumberDlg::IDC_PATTERN, "'##'");
    s->OnOK();
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(boxes.Shown().size(), 1u) << "the framework's message for the start";
  EXPECT_EQ(dlg.m_nStart, 7);
  EXPECT_EQ(dlg.m_strPattern, "'##'");
}

TEST_F(LabelSettings, WithoutASelectionTheCommandSaysSo) {
  Label("Name");
  // The label stays in the drawing; only the selection is emptied.
  view->m_selection.clear();
  vel::MessageBoxScript boxes({IDOK});
  Settle([](D*) {});
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(Texts(boxes), (std::vector<std::string>{"選択されたｵﾌﾞｼﾞｪｸﾄがありません。"}));
}

TEST_F(LabelSettings, TheCommandIsEnabledForOneLabelInLabelModeWithTheSelectNodeOrTextTool) {
  CLabelTextBox* pLabel = Label("Name");
  // Added to the drawing but not selected by itself; it is the second label of the case with two.
  auto* pOther = new CLabelTextBox;
  doc->Add(pOther);
  struct Case {
    int tool;
    size_t selected;  // 0 none, 1 the label, 2 two labels
    BOOL labelMode;
    bool enabled;
  };
  // The first three rows are the tools that allow the command. Each refused row differs from the
  // first row in one thing only: the tool, the number of labels or label mode.
  const Case cases[] = {
      {kToolSelect, 1, TRUE, true},   {kToolNodeEdit, 1, TRUE, true}, {kToolText, 1, TRUE, true},
      {kToolTextBox, 1, TRUE, false}, {kToolLabel, 1, TRUE, false},   {kToolSelect, 0, TRUE, false},
      {kToolSelect, 2, TRUE, false},  {kToolSelect, 1, FALSE, false},
  };
  for (const Case& c : cases) {
    view->m_toolMode = c.tool;
    view->m_bLabelMode = c.labelMode;
    view->m_selection.clear();
    if (c.selected >= 1) view->m_selection.push_back(pLabel);
    if (c.selected == 2) view->m_selection.push_back(pOther);
    EXPECT_EQ(Enabled33342(), c.enabled) << c.tool << " " << c.selected << " " << c.labelMode;
  }
  // The last row leaves label mode off, so the view is put back in line with its open source
  // before the fixture is torn down.
  view->m_toolMode = kToolSelect;
  view->m_bLabelMode = TRUE;
}

TEST_F(LabelSettings, AltLOpensTheSettingsOfTheSelectedLabelRatherThanTheLabelMenu) {
  Label("Name");
  view->m_toolMode = kToolSelect;
  vel::DialogHook hook(D::IDD, [](CWnd* w) { static_cast<D*>(w)->EndDialog(IDCANCEL); });
  view->SetFocus();
  // Alt goes down first and L follows with the Alt flag, then both are released, as with a real
  // key press.
  vel::SimulateKeyDown(view, VK_MENU, "", vel::kAlt);
  vel::SimulateKeyDown(view, 'L', "", vel::kAlt);
  vel::SimulateKeyUp(view, 'L', vel::kAlt);
  vel::SimulateKeyUp(view, VK_MENU);
  // The count is read only after waiting messages have run, so a dialog opened by a posted command
  // is counted too.
  vel::ProcessPendingMessages();
  EXPECT_EQ(hook.Calls(), 1);
}

TEST_F(LabelSettings, TheSelectToolsDoubleClickOnALabelOpensTheSettings) {
  Label("Name");
  view->m_toolMode = kToolSelect;
  vel::DialogHook hook(D::IDD, [](CWnd* w) { static_cast<D*>(w)->EndDialog(IDCANCEL); });
  // The handler is called directly, without a preceding click; the label is already selected by
  // Label.
  view->OnLButtonDblClk(MK_LBUTTON, CPoint(5, 5));
  EXPECT_EQ(hook.Calls(), 1);
}

}  // namespace
