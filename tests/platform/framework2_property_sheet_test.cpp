// Property sheets: moving between pages runs the leaving page's data exchange and is refused when
// it fails; OK checks the active page and then tells every page that was shown; Cancel keeps the
// members.
#include <gtest/gtest.h>

#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/message_box.h"
#include "platform/framework/property_sheet.h"
#include "platform/framework/window_seams.h"

namespace {

// These tests run modal property sheets whose pages each exchange one edit control with an integer
// member. A dialog hook acts as the user while DoModal is running: it types values, switches pages
// and presses buttons, and the members and counters are checked once DoModal returns. Leaving a
// page or pressing OK moves the text into the member and validates it, and a failure shows a
// message box that the script answers. Templates must be registered before a page is constructed
// from its id and shown.
constexpr UINT IDS_SHEET = 7501;
constexpr UINT IDD_PAGE_A = 7502, IDD_PAGE_B = 7503;
// Both pages use the same control id, so a lookup has to go through the page that is meant.
constexpr UINT IDC_VALUE = 1101;

class NumberPage : public CPropertyPage {
 public:
  NumberPage(UINT id, int v) : CPropertyPage(id), value(v) {}
  int value;
  int oks = 0, cancels = 0, activations = 0;
  // The transfer comes first because the range check works on the member it fills. Values from 0
  // to 10 pass; 50 or text that is no number makes the exchange fail, which keeps the page active.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_VALUE, value);
    DDV_MinMaxInt(pDX, value, 0, 10);
  }
  BOOL OnSetActive() override {
    ++activations;
    return TRUE;
  }
  // This and OnCancel only count, so a test can tell which pages the sheet notified and how often.
  void OnOK() override { ++oks; }
  void OnCancel() override { ++cancels; }
};

class FrameworkPropertySheets : public ::testing::Test {
 protected:
  // The template captions become the page titles and the tab texts, which the tests compare.
  static void SetUpTestSuite() {
    RegisterDialogTemplate(IDD_PAGE_A,
                           {"一般", 150, 80, {{ControlKind::Edit, IDC_VALUE, "", 5, 5, 50, 12, 0}}, 0});
    RegisterDialogTemplate(IDD_PAGE_B,
                           {"詳細", 180, 90, {{ControlKind::Edit, IDC_VALUE, "", 5, 5, 50, 12, 0}}, 0});
  }
  // The id must name one of the sheet's own buttons, because the result is cast to CButton and
  // clicked at once.
  void Press(CWnd* sheet, UINT id) {
    static_cast<CButton*>(sheet->GetDlgItem(static_cast<int>(id)))->Click();
  }
};

TEST_F(FrameworkPropertySheets, LeavingAPageChecksItAndOkTellsThePagesThatWereShown) {
  NumberPage a(IDD_PAGE_A, 1), b(IDD_PAGE_B, 2);
  CPropertySheet sheet("設定");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  EXPECT_EQ(sheet.GetPageCount(), 2);
  EXPECT_EQ(a.GetTitle(), "一般");
  // One answer for each expected refusal: the 50 on the first page and the "x" on the second.
  vel::MessageBoxScript script({IDOK, IDOK});
  vel::DialogHook hook(0, [&](CWnd* w) {
    auto* s = static_cast<CPropertySheet*>(w);
    EXPECT_EQ(s->GetActivePage(), &a);
    EXPECT_EQ(b.GetSafeHwnd(), nullptr);  // pages are made when first shown
    a.SetDlgItemText(IDC_VALUE, "50");
    EXPECT_FALSE(s->SetActivePage(1));  // the bad value keeps the page
    EXPECT_EQ(s->GetActiveIndex(), 0);
    a.SetDlgItemText(IDC_VALUE, "7");
    EXPECT_TRUE(s->SetActivePage(&b));
    EXPECT_EQ(b.GetDlgItemText(IDC_VALUE), "2");
    EXPECT_FALSE(a.IsWindowVisible());
    b.SetDlgItemText(IDC_VALUE, "x");
    Press(s, IDOK);  // refused: the active page's value is not a number
    // No page is told about OK until the active page has passed, so even the valid first page
    // still counts 0.
    EXPECT_EQ(a.oks, 0);
    b.SetDlgItemText(IDC_VALUE, "9");
    Press(s, IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(script.Shown().size(), 2u);
  // This value was stored when the page was left; the second page's 9 was stored by OK.
  EXPECT_EQ(a.value, 7);
  EXPECT_EQ(b.value, 9);
  EXPECT_EQ(a.oks, 1);
  EXPECT_EQ(b.oks, 1);
  EXPECT_EQ(a.GetSafeHwnd(), nullptr);
}

TEST_F(FrameworkPropertySheets, EnterAndEscapeInAPageAreTheSheetsOkAndCancel) {
  NumberPage a(IDD_PAGE_A, 1);
  CPropertySheet sheet("設定");
  sheet.AddPage(&a);
  vel::DialogHook hook(0, [&](CWnd*) {
    CWnd* edit = a.GetDlgItem(IDC_VALUE);
    edit->SetFocus();
    vel::SimulateKeyDown(edit, VK_ESCAPE, "\x1b");
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(a.cancels, 1);
  vel::DialogHook hook2(0, [&](CWnd*) {
    CWnd* edit = a.GetDlgItem(IDC_VALUE);
    edit->SetFocus();
    // The field is emptied first so that the typed digit gives 3 and does not join the text
    // already there.
    edit->SetWindowText("");
    vel::SimulateKeyDown(edit, '3', "3");
    vel::SimulateKeyDown(edit, VK_RETURN, "\r");
  });
  // The same sheet and page objects run a second time, after the cancelled first run.
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(a.value, 3);  // the typed digit went in before Enter pressed OK
  EXPECT_EQ(a.oks, 1);
}

TEST_F(FrameworkPropertySheets, CancelKeepsTheMembersAndTheSheetStartsOnTheChosenPage) {
  NumberPage a(IDD_PAGE_A, 1), b(IDD_PAGE_B, 2);
  // The last argument is the zero-based index of the starting page, so the second page opens
  // first.
  CPropertySheet sheet("設定", nullptr, 1);
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  vel::DialogHook hook(0, [&](CWnd* w) {
    auto* s = static_cast<CPropertySheet*>(w);
    EXPECT_EQ(s->GetActivePage(), &b);
    b.SetDlgItemText(IDC_VALUE, "5");
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  // The typed 5 is dropped, since Cancel runs no exchange into the member.
  EXPECT_EQ(b.value, 2);
  EXPECT_EQ(b.cancels, 1);
  EXPECT_EQ(a.cancels, 0);  // never shown
  CPropertySheet empty("空");
  // A sheet without pages returns -1, which differs from both IDOK and IDCANCEL.
  EXPECT_EQ(empty.DoModal(), -1);
}

}  // namespace

namespace {

TEST_F(FrameworkPropertySheets, TheTabsNameThePagesAndAClickOnOneShowsItUnlessTheCurrentPageRefuses) {
  NumberPage a(IDD_PAGE_A, 1), b(IDD_PAGE_B, 2);
  CPropertySheet sheet("設定");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  vel::MessageBoxScript script({IDOK});
  vel::DialogHook hook(0, [&](CWnd* w) {
    auto* s = static_cast<CPropertySheet*>(w);
    auto* tabs = static_cast<CTabCtrl*>(s->GetDlgItem(12320));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetItemCount(), 2);
    char text[32] = {};
    TCITEM item;
    item.mask = TCIF_TEXT;
    // The control copies the caption into this caller-owned buffer, and cchTextMax limits how much
    // it may write.
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    ASSERT_TRUE(tabs->GetItem(1, &item));
    EXPECT_STREQ(text, "詳細");
    EXPECT_EQ(tabs->GetCurSel(), 0);
    CRect second;
    ASSERT_TRUE(tabs->GetItemRect(1, &second));
    auto click = [&] {
      vel::SimulateMouseDown(tabs, vel::MouseButton::Left, second.CenterPoint());
      vel::SimulateMouseUp(tabs, vel::MouseButton::Left, second.CenterPoint());
    };
    a.SetDlgItemText(IDC_VALUE, "50");  // refused by the page's check: the tab goes back
    click();
    EXPECT_EQ(s->GetActivePage(), &a);
    // The tab selection must agree with the active page after a refusal, or the sheet would name
    // one page and show the other.
    EXPECT_EQ(tabs->GetCurSel(), 0);
    a.SetDlgItemText(IDC_VALUE, "4");
    click();
    EXPECT_EQ(s->GetActivePage(), &b);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    EXPECT_TRUE(s->SetActivePage(0));  // a page chosen by the program takes its tab along
    EXPECT_EQ(tabs->GetCurSel(), 0);
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  // Only the refused 50 raised a message box; the accepted switches and Cancel raised none.
  EXPECT_EQ(script.Shown().size(), 1u);
}

}  // namespace
