// Dialogs: templates in dialog units, modal dialogs answered through the dialog-open hook, data
// exchange in both directions with range checks that keep the dialog open, modeless dialogs, and
// the controls with their notifications.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/control_impl.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/edit.h"
#include "platform/framework/list_box.h"
#include "platform/framework/message_box.h"
#include "platform/framework/slider_ctrl.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"

namespace {

// These tests open dialogs from templates registered under numbers and play the user's part in
// code. For a modal dialog a hook is set up first; DoModal creates the window, loads the members
// into the controls and then calls the hook, which edits the controls and presses a button. OK
// carries the values back into the members with checks, while Cancel leaves the members alone.
// Message boxes are answered from a script in the same way. The later tests create single controls
// on a plain host window and check their values, notifications and painting directly.
constexpr UINT IDD_SETTINGS = 7401;
constexpr UINT IDD_MODELESS = 7402;
constexpr UINT IDC_NAME = 1001, IDC_COUNT = 1002, IDC_SCALE = 1003, IDC_FLAG = 1004;
// The three radio buttons share one member, which data exchange reaches through the first button's
// number.
constexpr UINT IDC_R1 = 1005, IDC_R2 = 1006, IDC_R3 = 1007, IDC_KIND = 1008, IDC_LIST = 1009;
constexpr UINT IDC_SLIDER = 1010, IDC_SPIN = 1012, IDC_NOTE = 1013;

// Templates are stored by number, so this has to run before a dialog with one of these numbers is
// created.
void RegisterTemplates() {
  DialogTemplate t;
  t.caption = "設定";
  t.cx = 220;
  t.cy = 160;
  // Each entry gives kind, number, text, position and size in dialog units, and style. The order
  // carries meaning. The spin button stands right after the count field because UDS_AUTOBUDDY
  // takes the control before it as its buddy. WS_GROUP on the first radio button opens the group,
  // and WS_GROUP on the combo box closes it, leaving exactly three buttons in it.
  t.controls = {
      {ControlKind::Edit, IDC_NAME, "", 10, 10, 100, 12, WS_TABSTOP},
      {ControlKind::Edit, IDC_COUNT, "", 10, 26, 40, 12, WS_TABSTOP},
      {ControlKind::Spin, IDC_SPIN, "", 50, 26, 10, 12, UDS_AUTOBUDDY | UDS_SETBUDDYINT},
      {ControlKind::Edit, IDC_SCALE, "", 10, 42, 40, 12, WS_TABSTOP},
      {ControlKind::CheckBox, IDC_FLAG, "有効", 10, 58, 60, 10, WS_TABSTOP},
      {ControlKind::RadioButton, IDC_R1, "小", 10, 72, 30, 10, WS_GROUP | WS_TABSTOP},
      {ControlKind::RadioButton, IDC_R2, "中", 45, 72, 30, 10, 0},
      {ControlKind::RadioButton, IDC_R3, "大", 80, 72, 30, 10, 0},
      {ControlKind::ComboBox, IDC_KIND, "", 120, 10, 80, 60, WS_GROUP | CBS_DROPDOWNLIST},
      {ControlKind::ListBox, IDC_LIST, "", 120, 30, 80, 40, LBS_NOTIFY},
      {ControlKind::Slider, IDC_SLIDER, "", 10, 90, 100, 14, TBS_AUTOTICKS},
      {ControlKind::Edit, IDC_NOTE, "", 10, 108, 100, 24, ES_MULTILINE},
      {ControlKind::DefPushButton, IDOK, "OK", 120, 140, 40, 14, WS_GROUP},
      {ControlKind::PushButton, IDCANCEL, "キャンセル", 165, 140, 45, 14, 0},
  };
  RegisterDialogTemplate(IDD_SETTINGS, t);
  RegisterDialogTemplate(IDD_MODELESS,
                         {"浮動", 100, 40, {{ControlKind::Edit, IDC_NAME, "", 5, 5, 80, 12, 0}}, 0});
}

// The members start with values that are valid for their checks, so a test that changes one field
// can fail on that field alone.
class SettingsDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  SettingsDlg() : CDialog(IDD_SETTINGS) {}
  std::string name = "図形";
  int count = 3;
  double scale = 1.25;
  int flag = 1;
  int size = 1;
  int kind = 2;
  int list = 0;
  int slider = 40;
  // Data exchange binds this object to the name field, after which GetDlgItem returns its address.
  CEdit m_name;
  int nameChanges = 0;
  int kindChanges = 0;
  int flagClicks = 0;

  // The lists and ranges are filled before the base class is called, because the base call loads
  // the members into the controls. Selecting entry 2 of the combo box needs its three strings to
  // be there already.
  BOOL OnInitDialog() override {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
    for (const char* s : {"直線", "曲線", "円弧"}) combo->AddString(s);
    auto* lb = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    for (const char* s : {"赤", "緑", "青"}) lb->AddString(s);
    static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER))->SetRange(0, 100);
    // The range matches the check on the count in DoDataExchange; change the two together.
    static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN))->SetRange(1, 99);
    return CDialog::OnInitDialog();
  }
  // The same list serves both directions, and pDX tells which one is running. Each check follows
  // directly after the exchange of its own field, since a failed check puts the focus on the
  // control last exchanged. A failure leaves the function by an exception, so the fields after it
  // are not read on that attempt.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_NAME, m_name);
    DDX_Text(pDX, IDC_NAME, name);
    // The limit counts characters, not bytes: "長方形" takes nine bytes in UTF-8 but is three
    // characters and passes, while the ten-character name in the rejection test does not.
    DDV_MaxChars(pDX, name, 8);
    DDX_Text(pDX, IDC_COUNT, count);
    DDV_MinMaxInt(pDX, count, 1, 99);
    DDX_Text(pDX, IDC_SCALE, scale);
    DDV_MinMaxDouble(pDX, scale, 0.5, 4.0);
    DDX_Check(pDX, IDC_FLAG, flag);
    // The member is the position within the group, counted from 0: 1 checks the middle button and
    // 2 the last.
    DDX_Radio(pDX, IDC_R1, size);
    DDX_CBIndex(pDX, IDC_KIND, kind);
    DDX_LBIndex(pDX, IDC_LIST, list);
    DDX_Slider(pDX, IDC_SLIDER, slider);
  }
  void OnNameChange() { ++nameChanges; }
  void OnKindChange() { ++kindChanges; }
  void OnFlag() { ++flagClicks; }
};

// The table names CDialog as the base to fall back on, so notifications not listed here, such as
// those of OK and Cancel, are still handled.
VEL_BEGIN_COMMAND_TABLE(SettingsDlg, CDialog)
VEL_ON_EN_CHANGE(IDC_NAME, OnNameChange)
VEL_ON_CBN_SELCHANGE(IDC_KIND, OnKindChange)
VEL_ON_BN_CLICKED(IDC_FLAG, OnFlag)
VEL_END_COMMAND_TABLE()

void Press(CWnd* dlg, UINT id) { static_cast<CButton*>(dlg->GetDlgItem(static_cast<int>(id)))->Click(); }

class FrameworkDialogs : public ::testing::Test {
 protected:
  // This runs once for the whole group of tests, and the registered templates then serve each of
  // them.
  static void SetUpTestSuite() { RegisterTemplates(); }
};

TEST_F(FrameworkDialogs, ModalDialogShowsTheMembersAndTakesBackWhatTheUserEntered) {
  SettingsDlg dlg;
  struct Seen {
    std::string name, count, scale;
    UINT flag = 0, r2 = 0;
    int kind = -1, list = -1, slider = -1;
    std::string spinBuddy;
  } seen;
  // The hook must exist before DoModal. It runs after the members have been loaded, so what it
  // reads first is what a user would see.
  vel::DialogHook hook(IDD_SETTINGS, [&](CWnd* d) {
    seen.name = d->GetDlgItemText(IDC_NAME);
    seen.count = d->GetDlgItemText(IDC_COUNT);
    seen.scale = d->GetDlgItemText(IDC_SCALE);
    seen.flag = d->IsDlgButtonChecked(IDC_FLAG);
    seen.r2 = d->IsDlgButtonChecked(IDC_R2);
    seen.kind = static_cast<CComboBox*>(d->GetDlgItem(IDC_KIND))->GetCurSel();
    seen.list = static_cast<CListBox*>(d->GetDlgItem(IDC_LIST))->GetCurSel();
    seen.slider = static_cast<CSliderCtrl*>(d->GetDlgItem(IDC_SLIDER))->GetPos();
    // The user's changes.
    d->SetDlgItemText(IDC_NAME, "長方形");
    d->SetDlgItemInt(IDC_COUNT, 12);
    // Blanks around a number are accepted, and the member becomes 2.5.
    d->SetDlgItemText(IDC_SCALE, " 2.5 ");
    Press(d, IDC_FLAG);  // an automatic check box turns itself off
    Press(d, IDC_R3);    // and an automatic radio button clears its group
    // ChooseItem acts as the user would and sends the change notification. The load at the start
    // sends none, which is why kindChanges ends at exactly 1.
    static_cast<CComboBox*>(d->GetDlgItem(IDC_KIND))->ChooseItem(0);
    static_cast<CListBox*>(d->GetDlgItem(IDC_LIST))->ChooseItem(2);
    static_cast<CSliderCtrl*>(d->GetDlgItem(IDC_SLIDER))->DragTo(150);  // kept within the range
    Press(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(hook.Calls(), 1);
  EXPECT_EQ(seen.name, "図形");
  EXPECT_EQ(seen.count, "3");
  EXPECT_EQ(seen.scale, "1.25");
  EXPECT_EQ(seen.flag, 1u);
  EXPECT_EQ(seen.r2, 1u);
  EXPECT_EQ(seen.kind, 2);
  EXPECT_EQ(seen.list, 0);
  EXPECT_EQ(seen.slider, 40);

  EXPECT_EQ(dlg.name, "長方形");
  EXPECT_EQ(dlg.count, 12);
  EXPECT_DOUBLE_EQ(dlg.scale, 2.5);
  EXPECT_EQ(dlg.flag, 0);
  // Pressing the third button gives position 2.
  EXPECT_EQ(dlg.size, 2);
  EXPECT_EQ(dlg.kind, 0);
  EXPECT_EQ(dlg.list, 2);
  EXPECT_EQ(dlg.slider, 100);
  // Notifications reached the dialog's table.
  EXPECT_GE(dlg.nameChanges, 1);
  EXPECT_EQ(dlg.kindChanges, 1);
  EXPECT_EQ(dlg.flagClicks, 1);
  EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);  // the window is gone, the members stay
}

TEST_F(FrameworkDialogs, RejectedValuesShowTheMessageAndKeepTheDialogOpen) {
  struct Case {
    UINT id;
    const char* text;
    const char* message;
  };
  // The cases tell two kinds of rejection apart. Text that is a number outside the limits, such as
  // 150 or 4.01, gets the message with the range. Text that is no usable number gets the plain
  // message, and that includes 99999999999, too big for an int, and 1e999, too big for a double.
  const Case cases[] = {
      {IDC_COUNT, "150", "1 から 99 までの整数を入力してください。"},
      {IDC_COUNT, "0", "1 から 99 までの整数を入力してください。"},
      {IDC_COUNT, "12abc", "整数を入力してください。"},
      {IDC_COUNT, "", "整数を入力してください。"},
      {IDC_COUNT, "99999999999", "整数を入力してください。"},
      {IDC_SCALE, "4.01", "0.5 から 4 までの数値を入力してください。"},
      {IDC_SCALE, "nan", "数値を入力してください。"},
      {IDC_SCALE, "1e999", "数値を入力してください。"},
      {IDC_NAME, "とても長い名前の図形", "8 文字以内で入力してください。"},
  };
  SettingsDlg dlg;
  vel::MessageBoxScript script;
  std::vector<bool> endedAfterBadValue;
  std::vector<bool> focusOnBadControl;
  vel::DialogHook hook(IDD_SETTINGS, [&](CWnd* d) {
    auto* self = static_cast<SettingsDlg*>(d);
    for (const Case& c : cases) {
      // The good text is kept and put back after each case, so one bad field at a time is tested.
      const std::string good = d->GetDlgItemText(c.id);
      d->SetDlgItemText(c.id, c.text);
      // The answer has to be queued before the press, because the message box appears while the
      // press is being handled.
      script.Add(IDOK);
      Press(d, IDOK);
      // The state is noted here and judged after DoModal, side by side with the message of the
      // same index.
      endedAfterBadValue.push_back(self->IsEnded());
      focusOnBadControl.push_back(CWnd::GetFocus() == d->GetDlgItem(c.id));
      d->SetDlgItemText(c.id, good);
    }
    d->SetDlgItemText(IDC_COUNT, "42");
    Press(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // A fatal check, because the loop below indexes the shown messages by case number.
  ASSERT_EQ(script.Shown().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(script.Shown()[i].text, cases[i].message) << cases[i].text;
    EXPECT_EQ(script.Shown()[i].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_FALSE(endedAfterBadValue[i]) << cases[i].text;
    EXPECT_TRUE(focusOnBadControl[i]) << cases[i].text;
  }
  // The final press succeeds after nine refusals, so a rejected attempt leaves the dialog usable.
  EXPECT_EQ(dlg.count, 42);
}

TEST_F(FrameworkDialogs, CancelLeavesTheMembersAndUnansweredDialogsFailTheTest) {
  SettingsDlg dlg;
  {
    vel::DialogHook hook(IDD_SETTINGS, [&](CWnd* d) {
      d->SetDlgItemText(IDC_NAME, "変更");
      Press(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Cancel ends the dialog without reading the controls, so the edited text is dropped.
    EXPECT_EQ(dlg.name, "図形");
  }
  // Zero is neither IDCANCEL nor IDOK, so the value checked next must come from DoModal.
  INT_PTR result = 0;
  EXPECT_NONFATAL_FAILURE(result = dlg.DoModal(), "unanswered dialog");
  EXPECT_EQ(result, IDCANCEL);
  {
    // This hook returns without pressing anything. Rather than wait for a user, DoModal reports
    // the failure and ends as cancelled.
    vel::DialogHook hook(IDD_SETTINGS, [](CWnd*) {});
    EXPECT_NONFATAL_FAILURE(result = dlg.DoModal(), "left open");
    EXPECT_EQ(result, IDCANCEL);
  }
  CDialog missing(9999);
  // A number without a template gives -1, so a caller can tell a dialog that never opened from a
  // cancelled one.
  EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(FrameworkDialogs, ModelessDialogLivesUntilDestroyedAndDataExchangeTakesOverControls) {
  SettingsDlg probe;
  vel::DialogHook hook(IDD_SETTINGS, [&](CWnd* d) {
    // DDX_Control made the member the object of the control.
    EXPECT_EQ(d->GetDlgItem(IDC_NAME), &static_cast<SettingsDlg*>(d)->m_name);
    // Text set through the member goes into the real control, and OK then reads it back into name.
    static_cast<SettingsDlg*>(d)->m_name.SetWindowText("直");
    Press(d, IDOK);
  });
  EXPECT_EQ(probe.DoModal(), IDOK);
  EXPECT_EQ(probe.name, "直");

  CDialog dlg;
  // Create returns with the window alive and takes the template number itself, so neither a hook
  // nor a number at construction is needed.
  ASSERT_TRUE(dlg.Create(IDD_MODELESS));
  ASSERT_NE(CWnd::FromHandle(dlg.GetSafeHwnd()), nullptr);
  dlg.SetDlgItemText(IDC_NAME, "x");
  EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "x");
  dlg.ShowWindow(SW_SHOW);
  dlg.EndDialog(IDOK);  // a modeless dialog only hides
  EXPECT_NE(dlg.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_TRUE(dlg.DestroyWindow());
  EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
  // A missing template makes Create fail with FALSE, where DoModal gives -1.
  EXPECT_FALSE(dlg.Create(9999));
}

TEST_F(FrameworkDialogs, AnOwnedModelessDialogStaysAWindowOfItsOwnAboveItsOwnersWindow) {
  // The owner is a child window (a view) of a top-level window: the dialog belongs to that
  // top-level window, so the desktop keeps it above it while the user works there, and it is
  // still a window of its own where it was put.
  CWnd top, child;
  ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
  ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 200), &top, 5));
  CDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_MODELESS, &child));
  QWidget* w = dlg.Impl()->widget;
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isWindow());
  // A Qt widget can have a parent and still be a window, and the desktop then keeps it above that
  // parent. The parent is the top-level window's widget, although the owner passed in was the
  // child.
  EXPECT_EQ(w->parentWidget(), top.Impl()->widget->window());
  // The flags make the call ignore the null order argument and the zero size, so it just moves the
  // window.
  dlg.SetWindowPos(nullptr, 120, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  CRect rc;
  dlg.GetWindowRect(&rc);
  // The position is in screen coordinates and is not offset by the owner's place.
  EXPECT_EQ(rc.TopLeft(), CPoint(120, 80));
  // The owner's window going takes the dialog's with it, through the framework.
  child.DestroyWindow();
  // The top-level window still exists here, and it is the dialog's Qt parent. So the dialog went
  // because its owner did, not because its Qt parent was deleted.
  EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
  top.DestroyWindow();
}

TEST_F(FrameworkDialogs, DialogUnitsComeFromTheDialogFont) {
  const CSize base = vel::DialogBaseUnits();
  // IPAPGothic at 9 points and 96 dpi: a 12-pixel em.
  EXPECT_GE(base.cx, 5);
  EXPECT_LE(base.cx, 8);
  EXPECT_GE(base.cy, 12);
  EXPECT_LE(base.cy, 18);
  CDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_MODELESS));
  // This is the template's edit field as corners: 5 + 80 = 85 and 5 + 12 = 17.
  CRect rc(5, 5, 85, 17);
  dlg.MapDialogRect(&rc);
  // Four horizontal units make one base width and eight vertical units one base height. With a
  // base of 6 by 12, say, the left edge is 5 * 6 / 4 = 7.5, which MulDiv rounds to 8. Each edge is
  // converted separately, so rounding the width instead could differ by a pixel.
  EXPECT_EQ(rc, CRect(MulDiv(5, base.cx, 4), MulDiv(5, base.cy, 8), MulDiv(85, base.cx, 4),
                      MulDiv(17, base.cy, 8)));
  CRect item;
  dlg.GetDlgItem(IDC_NAME)->GetWindowRect(&item);
  // GetWindowRect answers in screen coordinates, so the rectangle is brought into the dialog's
  // client area before comparing.
  dlg.ScreenToClient(&item);
  EXPECT_EQ(item, rc);
  CRect client;
  dlg.GetClientRect(&client);
  // The template's size describes the client area; the caption and frame come on top of it.
  EXPECT_EQ(client.Width(), MulDiv(100, base.cx, 4));
  EXPECT_EQ(client.Height(), MulDiv(40, base.cy, 8));
}

// Each test gets a fresh host window. The controls are local to the test body, so they are
// destroyed before the host that contains them.
class ControlHost : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
  }
  CWnd host;
};

TEST_F(ControlHost, ComboBoxFindsSortsAndKeepsItemData) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 100, 100), &host, 1));
  EXPECT_EQ(combo.AddString("beta"), 0);
  // "Alpha" takes position 0 and pushes "beta" to 1, so a position returned earlier may be out of
  // date after another add.
  EXPECT_EQ(combo.AddString("Alpha"), 0);  // sorted, ignoring case
  EXPECT_EQ(combo.AddString("gamma"), 2);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);  // adding selects nothing
  // InsertString with -1 appends and ignores the sort style, so "alp" ends up behind "gamma".
  EXPECT_EQ(combo.InsertString(-1, "alp"), 3);
  EXPECT_EQ(combo.InsertString(9, "x"), CB_ERR);
  EXPECT_EQ(combo.GetCount(), 4);
  struct Find {
    int start;
    const char* text;
    bool exact;
    int found;
  };
  // The list is now Alpha, beta, gamma, alp. A search begins after the start position, wraps round
  // and ignores case. From 0, "alp" finds entry 3; from 3 it wraps to Alpha at 0. The exact search
  // passes over Alpha, where "alp" is just the beginning, and gives 3.
  const Find finds[] = {{-1, "ALP", false, 0}, {0, "alp", false, 3},      {3, "alp", false, 0},
                        {-1, "alp", true, 3},  {-1, "zz", false, CB_ERR}, {-1, "Gamma", true, 2}};
  for (const Find& f : finds)
    EXPECT_EQ(f.exact ? combo.FindStringExact(f.start, f.text) : combo.FindString(f.start, f.text), f.found)
        << f.text << " after " << f.start;
  EXPECT_EQ(combo.SetItemData(2, 0xDEADBEEF), 0);
  EXPECT_EQ(combo.GetItemData(2), 0xDEADBEEFu);
  EXPECT_EQ(combo.SetCurSel(2), 2);
  EXPECT_EQ(combo.GetLBText(2), "gamma");
  EXPECT_EQ(combo.GetWindowText(), "gamma");
  // A position outside the list returns CB_ERR and also clears the selection that was there.
  EXPECT_EQ(combo.SetCurSel(7), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  // The return value is the number of entries left, not the position deleted.
  EXPECT_EQ(combo.DeleteString(0), 3);
  EXPECT_EQ(combo.DeleteString(5), CB_ERR);
  EXPECT_EQ(combo.GetItemData(1), 0xDEADBEEFu);  // the data moved with its item
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
  EXPECT_EQ(combo.GetLBText(0), "");
}

TEST_F(ControlHost, ListBoxSingleAndMultipleSelection) {
  CListBox single, multi;
  ASSERT_TRUE(single.Create(0, CRect(0, 0, 100, 100), &host, 1));
  ASSERT_TRUE(multi.Create(LBS_MULTIPLESEL, CRect(0, 0, 100, 100), &host, 2));
  for (const char* s : {"a", "b", "c"}) {
    single.AddString(s);
    multi.AddString(s);
  }
  EXPECT_EQ(single.GetCurSel(), LB_ERR);
  EXPECT_EQ(single.SetCurSel(1), 1);
  EXPECT_EQ(single.GetCurSel(), 1);
  // Clearing the selection with -1 also returns LB_ERR, so that value does not mean failure here.
  EXPECT_EQ(single.SetCurSel(-1), LB_ERR);
  EXPECT_EQ(single.GetCurSel(), LB_ERR);
  EXPECT_EQ(multi.SetSel(0), 0);
  EXPECT_EQ(multi.SetSel(2), 0);
  EXPECT_EQ(multi.GetSelCount(), 2);
  EXPECT_GT(multi.GetSel(2), 0);
  EXPECT_EQ(multi.GetSel(1), 0);
  // Position -1 addresses all entries at once in a list with multiple selection.
  multi.SetSel(-1, FALSE);
  EXPECT_EQ(multi.GetSelCount(), 0);
  // Counting selected entries belongs to multiple selection; a single-selection list answers
  // LB_ERR.
  EXPECT_EQ(single.GetSelCount(), LB_ERR);
  std::string text;
  // The return value is the length of the text, here 1.
  EXPECT_EQ(single.GetText(2, text), 1);
  EXPECT_EQ(text, "c");
  EXPECT_EQ(single.GetText(3, text), LB_ERR);
}

TEST_F(ControlHost, EditSliderAndSpinKeepTheirValuesInRange) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(0, CRect(0, 0, 100, 20), &host, 1));
  edit.SetWindowText("あいうえお");
  // Positions count characters, so 1 to 3 covers "いう". Replacing those two by "X" leaves four
  // characters, which the selection to -1 below confirms with an end of 4.
  edit.SetSel(1, 3);
  int s = 0, e = 0;
  edit.GetSel(s, e);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 3);
  edit.ReplaceSel("X");
  EXPECT_EQ(edit.GetWindowText(), "あXえお");
  edit.SetSel(0, -1);
  edit.GetSel(s, e);
  EXPECT_EQ(e, 4);
  edit.LimitText(3);
  EXPECT_EQ(edit.GetLimitText(), 3u);
  edit.SetReadOnly();
  EXPECT_TRUE(edit.GetStyle() & ES_READONLY);

  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(0, CRect(0, 0, 100, 20), &host, 2));
  slider.SetRange(10, 50);
  slider.SetPos(70);
  EXPECT_EQ(slider.GetPos(), 50);
  slider.SetPos(-5);
  EXPECT_EQ(slider.GetPos(), 10);
  slider.SetTicFreq(10);
  EXPECT_TRUE(slider.SetTic(35));
  EXPECT_FALSE(slider.SetTic(50));  // the ends have their own
  // A frequency of 10 over 10 to 50 gives 20, 30 and 40 between the ends, and 35 was set by hand.
  // GetNumTics also counts the two ends, hence 6.
  EXPECT_EQ(slider.GetTics(), (std::vector<int>{20, 30, 35, 40}));
  EXPECT_EQ(slider.GetNumTics(), 6);
  slider.SetRange(30, 40);  // narrowing moves the thumb in and drops ticks outside
  EXPECT_EQ(slider.GetPos(), 30);

  CEdit buddy;
  CSpinButtonCtrl spin;
  ASSERT_TRUE(buddy.Create(0, CRect(0, 0, 40, 20), &host, 3));
  ASSERT_TRUE(spin.Create(UDS_SETBUDDYINT | UDS_WRAP, CRect(40, 0, 50, 20), &host, 4));
  // Without UDS_AUTOBUDDY the buddy has to be named, and it must be set before the position so
  // that the text follows.
  spin.SetBuddy(&buddy);
  spin.SetRange(1, 5);
  // SetPos returns the previous position, 1, and not the new one, which is held at 5.
  EXPECT_EQ(spin.SetPos(9), 1);
  EXPECT_EQ(spin.GetPos(), 5);
  EXPECT_EQ(buddy.GetWindowText(), "5");
  spin.Step(1);  // wraps round
  EXPECT_EQ(spin.GetPos(), 1);
  // The spin button takes its position from the buddy's text, so typing and stepping continue from
  // the same number.
  buddy.SetWindowText("3");  // typed into the buddy
  EXPECT_EQ(spin.GetPos(), 3);
  spin.Step(-1);
  EXPECT_EQ(buddy.GetWindowText(), "2");
  spin.SetRange(10, 0);  // a range that runs downwards
  spin.SetPos(4);
  // A step of 1 goes towards the second end of the range. That end is 0 here, so the position
  // falls from 4 to 3.
  spin.Step(1);
  EXPECT_EQ(spin.GetPos(), 3);
}

// A button that paints itself: green, with a dark band while pressed.
class SwatchButton : public CButton {
 public:
  // One entry is added per painting, so the last one describes what is on screen.
  std::vector<UINT> states;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    states.push_back(dis->itemState);
    // The handle belongs to the caller's paint, so the device context is looked up and not created
    // or deleted here.
    CDC* dc = CDC::FromHandle(dis->hDC);
    CBrush green(RGB(0, 200, 0));
    dc->FillRect(&dis->rcItem, &green);
    EXPECT_EQ(dis->CtlType, ODT_BUTTON);
    // The expected number is the one the test below gives its button; another number there would
    // fail here.
    EXPECT_EQ(dis->CtlID, 5u);
    EXPECT_EQ(dis->hwndItem, this);
  }
};

TEST_F(ControlHost, OwnerDrawnButtonPaintsThroughItsDrawItem) {
  SwatchButton button;
  ASSERT_TRUE(button.Create("", BS_OWNERDRAW | WS_VISIBLE, CRect(10, 10, 60, 40), &host, 5));
  // The host must be shown, or the button inside it would not be visible to paint.
  host.ShowWindow(SW_SHOW);
  // The button is 50 by 30, so this is its centre in the button's own coordinates. Asking for the
  // pixel brings about the painting that fills states.
  EXPECT_EQ(vel::GetPresentedPixel(&button, 25, 15), RGB(0, 200, 0));
  ASSERT_FALSE(button.states.empty());
  EXPECT_EQ(button.states.back() & ODS_SELECTED, 0u);
  button.EnableWindow(FALSE);
  // The pixel itself is not needed; the call makes the button paint again in its disabled state.
  vel::GetPresentedPixel(&button, 1, 1);
  EXPECT_TRUE(button.states.back() & ODS_DISABLED);
}

TEST_F(ControlHost, DialogItemNumbersAreReadStrictly) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(0, CRect(0, 0, 100, 20), &host, 7));
  struct Case {
    const char* text;
    BOOL bSigned;
    BOOL ok;
    UINT value;
  };
  // The limits depend on the sign flag. 4294967295 is the largest unsigned value and passes, while
  // 2147483648 is one past the largest signed int and is refused. A refused text gives 0, so the
  // ok flag is what tells it from a real zero.
  const Case cases[] = {{"42", TRUE, TRUE, 42},        {" -7 ", TRUE, TRUE, static_cast<UINT>(-7)},
                        {"-7", FALSE, FALSE, 0},       {"4x", TRUE, FALSE, 0},
                        {"", TRUE, FALSE, 0},          {"4294967295", FALSE, TRUE, 4294967295u},
                        {"2147483648", TRUE, FALSE, 0}};
  for (const Case& c : cases) {
    edit.SetWindowText(c.text);
    // A value of 2 is neither TRUE nor FALSE, so the check also proves that the flag was written.
    BOOL ok = 2;
    EXPECT_EQ(host.GetDlgItemInt(7, &ok, c.bSigned), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

}  // namespace

namespace {

TEST_F(ControlHost, AFloatShowsTheDigitsAFloatCarriesAndRefusesWhatItCannotHold) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(0, CRect(0, 0, 100, 20), &host, 7));
  // Loading: six significant digits, so a float's binary tail never shows.
  const std::pair<float, const char*> shown[] = {
      {12.345f, "12.345"}, {12.0f, "12"}, {0.1f, "0.1"}, {-3.5f, "-3.5"}, {123456789.0f, "1.23457e+08"}};
  for (const auto& [value, text] : shown) {
    // The exchange takes a variable it may write to, hence the copy of the constant table value.
    float v = value;
    // FALSE means from the member to the control; the second half of the test passes TRUE for the
    // way back.
    CDataExchange dx(&host, FALSE);
    DDX_Text(&dx, 7, v);
    EXPECT_EQ(edit.GetWindowText(), text) << text;
  }
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  // 1e39 would fit in a double but lies beyond the largest float, about 3.4e38, so it is refused
  // in either sign. Words such as "nan" and hexadecimal are refused as well.
  const Case cases[] = {{"12.3456", true, 12.3456f}, {" 7 ", true, 7.0f}, {"-0.5", true, -0.5f},
                        {"1e3", true, 1000.0f},      {"12abc", false, 0}, {"", false, 0},
                        {"nan", false, 0},           {"inf", false, 0},   {"0x10", false, 0},
                        {"1e39", false, 0},          {"-1e39", false, 0}};
  for (const Case& c : cases) {
    edit.SetWindowText(c.text);
    float v = 99.0f;
    // A good text gets an empty script, as no message is expected. A bad one gets a single answer,
    // queued before the exchange shows its message.
    vel::MessageBoxScript script(c.ok ? std::vector<int>{} : std::vector<int>{IDOK});
    CDataExchange dx(&host, TRUE);
    bool threw = false;
    try {
      DDX_Text(&dx, 7, v);
    } catch (CUserException&) {
      threw = true;
    }
    EXPECT_EQ(threw, !c.ok) << c.text;
    if (c.ok) {
      EXPECT_FLOAT_EQ(v, c.value) << c.text;
    } else {
      EXPECT_FLOAT_EQ(v, 99.0f) << c.text;  // the member keeps what it held
      // Fatal, because the next line reads the first message shown.
      ASSERT_EQ(script.Shown().size(), 1u) << c.text;
      EXPECT_EQ(script.Shown()[0].text, "数値を入力してください。");
    }
  }
}

}  // namespace
