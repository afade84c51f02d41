// The field print settings dialogs: the currency option opened as its settings and made again from
// them (with the amount previewed as a label of that option prints it), the clicks that change it,
// the date dialog's following lists, samples and refusals, and the Boolean, number and text
// dialogs handing back what was entered.
#include "labels/field_print_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/wnd.h"
#include "tests/common/running_app.h"

namespace {

// Opens each of the field print dialogs modally, acts on its controls through a hook and compares
// what the dialog object holds afterwards with what was chosen. Settings are assigned to the
// object's members before the run, shown in the controls on opening, and written back when OK is
// accepted. The helpers address controls by their id through the plain window type, so one set
// serves all the dialogs. Refusals are checked by the message texts that a script alive during the
// run has collected.
template <class D>
INT_PTR RunDialog(D& dlg, const std::function<void(D*)>& act) {
  vel::DialogHook hook(D::IDD, [&](CWnd* w) {
    D* d = static_cast<D*>(w);
    act(d);
    // Without this an act that does not press OK, or whose OK is refused, would leave DoModal
    // waiting.
    if (!d->IsEnded()) d->EndDialog(IDCANCEL);
  });
  return dlg.DoModal();
}

void Click(CWnd* d, UINT id) { static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id)))->Click(); }
bool Checked(CWnd* d, UINT id) { return d->IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
bool Enabled(CWnd* d, UINT id) { return d->GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }
std::string TextOf(CWnd* d, UINT id) { return d->GetDlgItem(static_cast<int>(id))->GetWindowText(); }

// Comparing the list of texts as a whole checks the number, the order and the wording of the
// messages in one expectation.
std::vector<std::string> Texts(const std::vector<vel::ShownMessageBox>& shown) {
  std::vector<std::string> texts;
  for (const auto& box : shown) texts.push_back(box.text);
  return texts;
}

class FieldPrintDialogs : public ::testing::Test {
 protected:
  stest::ProgramFolders folders;
};

// ---- currency -----------------------------------------------------------------------------------

using C = CCurrencyFieldDlg;

constexpr char kYen[] = "\xEF\xBF\xA5";    // U+FFE5
constexpr char kPound[] = "\xEF\xBF\xA1";  // U+FFE1

TEST_F(FieldPrintDialogs, EveryCurrencyOptionOpensAsItsSettingsAndOkGivesItBack) {
  struct Row {
    int option;
    bool grouping, symbol, domain;
    int entry;
    std::string preview;
  };
  // The leading space separates the amount from its symbol, so options 10 and 20, which print no
  // symbol, spell the amount without it.
  const std::string grouped = " 123,456,778.56", plain = " 123456778.56";
  // Options 0 and 1 use the domain symbol. From 2 on they come in pairs by list entry, 2 + 2 *
  // entry, plus one without grouping: entry 3 gives 8 and 9. Options 10 and 20 have no symbol,
  // with and without grouping. An entry of -1 is CB_ERR, nothing selected.
  const Row rows[] = {
      {0, true, true, true, -1, kYen + grouped},      {1, false, true, true, -1, kYen + plain},
      {2, true, true, false, 0, kYen + grouped},      {3, false, true, false, 0, kYen + plain},
      {4, true, true, false, 1, "$" + grouped},       {5, false, true, false, 1, "$" + plain},
      {6, true, true, false, 2, kYen + grouped},      {7, false, true, false, 2, kYen + plain},
      {8, true, true, false, 3, kPound + grouped},    {9, false, true, false, 3, kPound + plain},
      {10, true, false, false, -1, "123,456,778.56"}, {20, false, false, false, -1, "123456778.56"},
  };
  for (const Row& row : rows) {
    C dlg;
    dlg.m_nCurrency = row.option;
    dlg.m_strName = "Balance";
    dlg.m_strType = "Currency";
    const INT_PTR result = RunDialog<C>(dlg, [&](C* d) {
      EXPECT_EQ(d->GetWindowText(), "currencyﾀｲﾌﾟ項目の設定");
      EXPECT_EQ(TextOf(d, C::IDC_NAME), "Balance");
      EXPECT_EQ(TextOf(d, C::IDC_TYPE), "Currency");
      EXPECT_EQ(Checked(d, C::IDC_GROUP_DIGITS), row.grouping);
      EXPECT_EQ(Checked(d, C::IDC_SYMBOL), row.symbol);
      // Without a symbol the domain symbol shows checked, and neither radio nor the list can be used.
      EXPECT_EQ(Checked(d, C::IDC_DOMAIN_SYMBOL), row.domain || !row.symbol);
      EXPECT_EQ(Checked(d, C::IDC_LIST_SYMBOL), row.symbol && !row.domain);
      EXPECT_EQ(Enabled(d, C::IDC_DOMAIN_SYMBOL), row.symbol);
      EXPECT_EQ(Enabled(d, C::IDC_SYMBOL_LIST), row.symbol && !row.domain);
      EXPECT_EQ(d->m_wndSymbol.GetCurSel(), row.entry);
      EXPECT_EQ(TextOf(d, C::IDC_PREVIEW), row.preview);
      d->OnOK();
    });
    EXPECT_EQ(result, IDOK);
    // Nothing was touched between opening and OK, so this shows that reading an option into
    // settings and making it again from them loses nothing.
    EXPECT_EQ(dlg.m_nCurrency, row.option) << "option " << row.option;
  }
}

TEST_F(FieldPrintDialogs,
       TheSymbolListHoldsTheFourFullWidthSignsAndAnOptionOutsideTheTableOpensAsOptionZero) {
  C dlg;
  // 15 lies between the known options 10 and 20. The controls fall back to option 0's settings
  // while the preview stays empty, and OK then replaces the stored 15 by 0.
  dlg.m_nCurrency = 15;
  RunDialog<C>(dlg, [&](C* d) {
    std::vector<std::string> entries;
    for (int i = 0; i < d->m_wndSymbol.GetCount(); ++i) entries.push_back(d->m_wndSymbol.GetLBText(i));
    EXPECT_EQ(entries, (std::vector<std::string>{"\xEF\xBF\xA6", "\xEF\xBC\x84", kYen, kPound}));
    EXPECT_TRUE(Checked(d, C::IDC_GROUP_DIGITS));
    EXPECT_TRUE(Checked(d, C::IDC_DOMAIN_SYMBOL));
    EXPECT_EQ(TextOf(d, C::IDC_PREVIEW), "") << "no preview for an option outside the table";
    d->OnOK();
  });
  EXPECT_EQ(dlg.m_nCurrency, 0);
}

TEST_F(FieldPrintDialogs, TheCurrencyClicksMakeTheOptionFromTheSettings) {
  C dlg;
  dlg.m_nCurrency = 0;
  RunDialog<C>(dlg, [&](C* d) {
    // The list symbol takes entry 0 when the list had none.
    Click(d, C::IDC_LIST_SYMBOL);
    EXPECT_EQ(d->m_wndSymbol.GetCurSel(), 0);
    EXPECT_EQ(d->GetOption(), 2);
    EXPECT_TRUE(Enabled(d, C::IDC_SYMBOL_LIST));
    d->m_wndSymbol.ChooseItem(1);
    // Entry 1 with grouping gives 2 + 2 * 1 = 4. The list shows the sign in full width, while the
    // preview prints a plain "$".
    EXPECT_EQ(d->GetOption(), 4);
    EXPECT_EQ(TextOf(d, C::IDC_PREVIEW), "$ 123,456,778.56");
    // The domain symbol: the list's choice no longer counts.
    Click(d, C::IDC_DOMAIN_SYMBOL);
    EXPECT_FALSE(Enabled(d, C::IDC_SYMBOL_LIST));
    Click(d, C::IDC_GROUP_DIGITS);
    // The domain symbol without grouping is 1, although entry 1 was chosen in the list a moment
    // before.
    EXPECT_EQ(d->GetOption(), 1);
    // No symbol at all, with and without grouping.
    Click(d, C::IDC_SYMBOL);
    EXPECT_FALSE(Enabled(d, C::IDC_DOMAIN_SYMBOL));
    EXPECT_FALSE(Enabled(d, C::IDC_LIST_SYMBOL));
    EXPECT_EQ(d->GetOption(), 20);
    Click(d, C::IDC_GROUP_DIGITS);
    EXPECT_EQ(d->GetOption(), 10);
    EXPECT_EQ(TextOf(d, C::IDC_PREVIEW), "123,456,778.56");
    // The symbol back with the domain symbol still checked: no list entry counts.
    Click(d, C::IDC_SYMBOL);
    EXPECT_TRUE(Enabled(d, C::IDC_LIST_SYMBOL));
    // Entry 1, chosen earlier, has been dropped by now; were it still counted, the option would
    // come out as 4 and not 0.
    EXPECT_EQ(d->m_wndSymbol.GetCurSel(), CB_ERR);
    EXPECT_EQ(d->GetOption(), 0);
    d->OnOK();
  });
  EXPECT_EQ(dlg.m_nCurrency, 0);

  // Cancel hands nothing back.
  C cancelled;
  cancelled.m_nCurrency = 7;
  // The click alters the controls only. As act does not press OK, the runner cancels and the
  // object keeps its 7.
  EXPECT_EQ(RunDialog<C>(cancelled, [](C* d) { Click(d, C::IDC_SYMBOL); }), IDCANCEL);
  EXPECT_EQ(cancelled.m_nCurrency, 7);
}

// ---- date ---------------------------------------------------------------------------------------

using DT = CDateFieldDlg;

TEST_F(FieldPrintDialogs, TheDateListsOpenOnTheLabelsChoiceWithTheirSamples) {
  DT dlg;  // date and time, both the system's short form
  RunDialog<DT>(dlg, [&](DT* d) {
    EXPECT_EQ(d->GetWindowText(), "dateﾀｲﾌﾟ項目の設定");
    EXPECT_EQ(d->m_wndKind.GetCount(), 4);
    EXPECT_EQ(d->m_wndKind.GetLBText(0), "날짜 + 시간 ");
    EXPECT_EQ(d->m_wndDateFormat.GetCount(), 14);
    EXPECT_EQ(d->m_wndDateFormat.GetLBText(10), "2000년 3월 11일 토요일");
    EXPECT_EQ(d->m_wndTimeFormat.GetCount(), 10);
    EXPECT_EQ(d->m_wndTimeFormat.GetLBText(2), "오후 2시 40분 34초");
    // The two lowest style bits hold the combo box's type, where CBS_SIMPLE is 1, the drop-down 2
    // and the drop-down list 3; the mask leaves out the other style flags.
    EXPECT_EQ(d->m_wndDateFormat.GetStyle() & 0x3, static_cast<DWORD>(CBS_SIMPLE));
    EXPECT_EQ(d->m_wndKind.GetCurSel(), 0);
    EXPECT_EQ(d->m_wndDateFormat.GetCurSel(), 1);
    EXPECT_EQ(d->m_wndTimeFormat.GetCurSel(), 1);
    EXPECT_EQ(TextOf(d, DT::IDC_PREVIEW), "00-03-11 2:40:34 am");
  });

  // Each kind combines the two samples its own way.
  struct Case {
    int kind, date, time;
    std::string preview;
  };
  // Kind 0 puts the date before the time, kind 1 the time before the date, kind 2 shows the date
  // alone and kind 3 the time alone. In the last case the time adds nothing, so the joining space
  // is left at the end.
  const Case cases[] = {
      {1, 8, 7, "14:40 March 11, 2000"},
      {0, 6, 2, "SAT, March 11 2 hour 40 min 34 sec p.m."},
      {2, 5, 9, "%B %#d"},  // this format's sample is its own format text
      {3, 13, 8, "14 hour 40 min 34 sec"},
      {0, 3, 0, "2000-3-11 "},  // a system default has no sample of its own
  };
  for (const Case& c : cases) {
    DT one;
    one.m_nDateKind = c.kind;
    one.m_nDateFormat = c.date;
    one.m_nTimeFormat = c.time;
    RunDialog<DT>(
        one, [&](DT* d) { EXPECT_EQ(TextOf(d, DT::IDC_PREVIEW), c.preview) << c.kind << c.date << c.time; });
  }
}

TEST_F(FieldPrintDialogs, ASystemDefaultFormatTakesTheOtherListAlongAndAFormatOfItsOwnLetsItGo) {
  vel::MessageBoxScript boxes({IDOK});
  DT dlg;
  const INT_PTR result = RunDialog<DT>(dlg, [&](DT* d) {
    // Entries 0 and 1 are the system defaults and go in pairs: choosing 0 here moves the time list
    // from 1 to 0 as well, and the two share one combined sample.
    d->m_wndDateFormat.ChooseItem(0);
    EXPECT_EQ(d->m_wndTimeFormat.GetCurSel(), 0);
    EXPECT_EQ(TextOf(d, DT::IDC_PREVIEW), "2:40:34 p.m., Saturday, March 11, 2000");
    d->m_wndDateFormat.ChooseItem(6);
    // The time stood on a default, which cannot stay beside a date format of its own, so its
    // selection is cleared. Kind 0 needs both, and the OK below is refused until a time is chosen.
    EXPECT_EQ(d->m_wndTimeFormat.GetCurSel(), CB_ERR);
    EXPECT_EQ(TextOf(d, DT::IDC_PREVIEW), "SAT, March 11 ");
    d->OnOK();
    EXPECT_FALSE(d->IsEnded());
    // A time format of its own leaves the date's alone; a default of the time list takes it along.
    d->m_wndTimeFormat.ChooseItem(7);
    EXPECT_EQ(d->m_wndDateFormat.GetCurSel(), 6);
    d->m_wndTimeFormat.ChooseItem(1);
    EXPECT_EQ(d->m_wndDateFormat.GetCurSel(), 1);
    d->m_wndTimeFormat.ChooseItem(4);
    // Time 4 is a format of its own, so the date's default 1 is let go. Date 11 then leaves time 4
    // in place, since neither is a default, and OK accepts the pair 11 and 4.
    EXPECT_EQ(d->m_wndDateFormat.GetCurSel(), CB_ERR);
    d->m_wndDateFormat.ChooseItem(11);
    d->OnOK();
  });
  EXPECT_EQ(Texts(boxes.Shown()), (std::vector<std::string>{"時間ﾌｫｰﾏｯﾄを選択して下さい。"}));
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.m_nDateKind, 0);
  EXPECT_EQ(dlg.m_nDateFormat, 11);
  EXPECT_EQ(dlg.m_nTimeFormat, 4);
}

TEST_F(FieldPrintDialogs, TheKindEnablesItsFormatListsAndOkAsksForWhatTheKindNeeds) {
  struct Case {
    int kind, date, time;
    std::string message;  // empty: the dialog closes
  };
  // A missing kind is reported first, even with both formats set. Kinds 0 and 1 need both formats,
  // kind 2 only the date and kind 3 only the time, so the last two cases close in spite of a -1.
  const Case cases[] = {
      {-1, 2, 2, "日付、時間を設定して下さい。"},
      {0, -1, 2, "日付ﾌｫｰﾏｯﾄを選択して下さい。"},
      {1, 2, -1, "時間ﾌｫｰﾏｯﾄを選択して下さい。"},
      {2, -1, 3, "日付ﾌｫｰﾏｯﾄを選択して下さい。"},
      {3, 4, -1, "時間ﾌｫｰﾏｯﾄを選択して下さい。"},
      {2, 4, -1, ""},
      {3, -1, 5, ""},
  };
  for (const Case& c : cases) {
    vel::MessageBoxScript boxes({IDOK, IDOK});
    DT dlg;
    dlg.m_nDateFormat = 0;  // so that opening without a kind asks nothing
    RunDialog<DT>(dlg, [&](DT* d) {
      d->m_wndKind.ChooseItem(c.kind);
      if (c.kind < 0) d->m_wndKind.SetCurSel(-1);
      // Without a change of the kind both lists stay as they opened, enabled.
      EXPECT_EQ(d->m_wndDateFormat.IsWindowEnabled(), c.kind != 3);
      EXPECT_EQ(d->m_wndTimeFormat.IsWindowEnabled(), c.kind != 2);
      // SetCurSel places the pair exactly as the case gives it. Choosing through ChooseItem, as in
      // the test before, makes one list change the other and could undo a -1.
      d->m_wndDateFormat.SetCurSel(c.date);
      d->m_wndTimeFormat.SetCurSel(c.time);
      d->OnOK();
      EXPECT_EQ(d->IsEnded(), c.message.empty()) << c.kind << c.date << c.time;
      if (c.kind < 0) {
        // The refusal also moves the focus to the list that still needs a choice.
        EXPECT_EQ(CWnd::GetFocus(), &d->m_wndKind);
      }
    });
    EXPECT_EQ(Texts(boxes.Shown()),
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

TEST_F(FieldPrintDialogs, OpeningWithoutAKindAsksToChooseFirstUnlessTheDateFormatIsTheLongDefault) {
  vel::MessageBoxScript boxes({IDOK});
  DT dlg;
  // -1 selects no kind, and format 5 is not the default that keeps the opening silent, so one
  // message appears and the preview stays empty.
  dlg.m_nDateKind = -1;
  dlg.m_nDateFormat = 5;
  RunDialog<DT>(dlg, [&](DT* d) { EXPECT_EQ(TextOf(d, DT::IDC_PREVIEW), ""); });
  EXPECT_EQ(Texts(boxes.Shown()), (std::vector<std::string>{"始めに選択して下さい。"}));

  vel::MessageBoxScript none;
  DT quiet;
  // 7 lies outside the four kinds, 0 to 3, and so counts as none. With date format 0 the dialog
  // opens without asking, which the script without answers confirms.
  quiet.m_nDateKind = 7;
  quiet.m_nDateFormat = 0;
  quiet.m_nTimeFormat = 3;
  RunDialog<DT>(quiet, [](DT*) {});
  EXPECT_TRUE(none.Shown().empty());
}

// ---- Boolean, number, text ----------------------------------------------------------------------

TEST_F(FieldPrintDialogs, TheBooleanNumberAndTextDialogsHandBackWhatWasEntered) {
  CBoolFieldDlg yesNo;
  yesNo.m_strName = "Member";
  yesNo.m_strType = "BOOL";
  yesNo.m_strTrue = "はい";
  yesNo.m_strFalse = "いいえ";
  EXPECT_EQ(RunDialog<CBoolFieldDlg>(yesNo,
                                     [](CBoolFieldDlg* d) {
                                       EXPECT_EQ(d->GetWindowText(), "boolﾀｲﾌﾟ項目の設定");
                                       EXPECT_EQ(TextOf(d, CBoolFieldDlg::IDC_TRUE), "はい");
                                       EXPECT_EQ(TextOf(d, CBoolFieldDlg::IDC_TYPE), "BOOL");
                                       // The spaces around the word come back untrimmed, and the
                                       // empty text for false is accepted as it is.
                                       d->SetDlgItemText(CBoolFieldDlg::IDC_TRUE, " 会員 ");
                                       d->SetDlgItemText(CBoolFieldDlg::IDC_FALSE, "");
                                       d->OnOK();
                                     }),
            IDOK);
  EXPECT_EQ(yesNo.m_strTrue, " 会員 ");
  EXPECT_EQ(yesNo.m_strFalse, "");

  CNumberFieldDlg number;
  EXPECT_EQ(RunDialog<CNumberFieldDlg>(number,
                                       [](CNumberFieldDlg* d) {
                                         EXPECT_FALSE(Checked(d, CNumberFieldDlg::IDC_GROUPING));
                                         Click(d, CNumberFieldDlg::IDC_GROUPING);
                                         d->OnOK();
                                       }),
            IDOK);
  EXPECT_TRUE(number.m_bGrouping);

  CStringFieldDlg text;
  // Kind 1 opens on the image path and kind 0 is plain text, so the click has to bring the member
  // back to 0.
  text.m_nStringKind = 1;
  EXPECT_EQ(RunDialog<CStringFieldDlg>(text,
                                       [](CStringFieldDlg* d) {
                                         EXPECT_TRUE(Checked(d, CStringFieldDlg::IDC_IMAGE_PATH));
                                         Click(d, CStringFieldDlg::IDC_PLAIN);
                                         d->OnOK();
                                       }),
            IDOK);
  EXPECT_EQ(text.m_nStringKind, 0);
}

}  // namespace
