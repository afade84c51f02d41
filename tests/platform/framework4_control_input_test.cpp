// Controls taken over by a class of ours get the messages of their own widget: typed characters
// before the widget inserts them, keys, mouse buttons and the focus with the window that takes or
// had it; the dialog's and the frame's PreTranslateMessage run for them first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/create_context.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_bar.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/edit.h"
#include "platform/framework/key_state.h"
#include "platform/framework/window_seams.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

constexpr UINT IDD_LENGTH = 7801;
constexpr UINT IDC_LENGTH = 1101, IDC_OTHER = 1102, IDC_R1 = 1103, IDC_R2 = 1104, IDC_R3 = 1105;

// Takes digits and the decimal point only (control characters pass), and, like the program's unit
// edits, puts a value above 100 back to 100 when the focus leaves for anything but Cancel.
class DigitEdit : public CEdit {
 public:
  int refused = 0;
  std::vector<std::string> textAfterDefault;
  std::vector<CWnd*> lostTo;
  std::vector<UINT> keys;
  std::vector<UINT> buttons;

  void OnChar(UINT ch, UINT nRepCnt, UINT nFlags) override {
    if (ch >= 0x20 && !(ch >= '0' && ch <= '9') && ch != '.') {
      ++refused;
      return;
    }
    CEdit::OnChar(ch, nRepCnt, nFlags);
    textAfterDefault.push_back(GetWindowText());
  }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override {
    keys.push_back(nChar);
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
  }
  void OnLButtonDown(UINT nFlags, CPoint point) override {
    buttons.push_back(WM_LBUTTONDOWN);
    CEdit::OnLButtonDown(nFlags, point);
  }
  void OnKillFocus(CWnd* pNewWnd) override {
    lostTo.push_back(pNewWnd);
    if (pNewWnd && pNewWnd->GetDlgCtrlID() != IDCANCEL && std::atof(GetWindowText().c_str()) > 100) {
      SetWindowText("100");
      SetFocus();
      return;
    }
    CEdit::OnKillFocus(pNewWnd);
  }
};

// Turns every letter typed into its capital, by handing the default another character.
class UpperEdit : public CEdit {
 public:
  void OnChar(UINT ch, UINT nRepCnt, UINT nFlags) override {
    if (ch >= 'a' && ch <= 'z') {
      DefWindowProc(WM_CHAR, ch - 'a' + 'A', MAKELPARAM(nRepCnt, nFlags));
      return;
    }
    CEdit::OnChar(ch, nRepCnt, nFlags);
  }
};

class LengthDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  LengthDlg() : CDialog(IDD_LENGTH) {}
  DigitEdit m_length;
  UpperEdit m_other;
  std::vector<std::string> log;
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_LENGTH, m_length);
    DDX_Control(pDX, IDC_OTHER, m_other);
  }
  void OnLengthKillFocus() { log.push_back("length:killfocus"); }
  // The mouse messages addressed to the controls pass here first, as the dial of the 3-D dialog
  // expects.
  std::vector<std::pair<HWND, UINT>> mouse;
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message >= WM_LBUTTONDOWN && pMsg->message <= WM_MBUTTONDBLCLK)
      mouse.emplace_back(pMsg->hwnd, pMsg->message);
    return CDialog::PreTranslateMessage(pMsg);
  }
  void OnOK() override { log.push_back("ok"); }
  void OnCancel() override { log.push_back("cancel"); }
};

VEL_BEGIN_COMMAND_TABLE(LengthDlg, CDialog)
VEL_ON_EN_KILLFOCUS(IDC_LENGTH, OnLengthKillFocus)
VEL_END_COMMAND_TABLE()

class FrameworkControlInput : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDialogTemplate(IDD_LENGTH,
                           {"長さ",
                            160,
                            90,
                            {{ControlKind::Edit, IDC_LENGTH, "", 10, 10, 60, 12, WS_TABSTOP},
                             {ControlKind::Edit, IDC_OTHER, "", 10, 26, 60, 12, WS_TABSTOP},
                             {ControlKind::RadioButton, IDC_R1, "A", 10, 42, 30, 10, WS_GROUP | WS_TABSTOP},
                             {ControlKind::RadioButton, IDC_R2, "B", 45, 42, 30, 10, 0},
                             {ControlKind::RadioButton, IDC_R3, "C", 80, 42, 30, 10, 0},
                             {ControlKind::DefPushButton, IDOK, "OK", 10, 70, 40, 14, WS_GROUP | WS_TABSTOP},
                             {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 60, 70, 40, 14, WS_TABSTOP}},
                            0});
    ASSERT_TRUE(dlg.Create(IDD_LENGTH));
    ASSERT_EQ(CWnd::FromHandle(&dlg.m_length), &dlg.m_length);
  }
  void Type(CWnd* w, const std::string& text) {
    for (char c : text) {
      const UINT vk = c >= 'a' && c <= 'z' ? static_cast<UINT>(c - 'a' + 'A') : static_cast<UINT>(c);
      vel::SimulateKeyDown(w, vk, std::string(1, c));
      vel::SimulateKeyUp(w, vk);
    }
  }
  void Click(CWnd* w) {
    vel::SimulateMouseDown(w, vel::MouseButton::Left, CPoint(3, 3));
    vel::SimulateMouseUp(w, vel::MouseButton::Left, CPoint(3, 3));
  }
  LengthDlg dlg;
};

TEST_F(FrameworkControlInput, ASubclassedEditSwallowsLettersAndSeesEachCharacterInsertedByItsDefault) {
  dlg.m_length.SetFocus();
  Type(&dlg.m_length, "1a2x9");
  EXPECT_EQ(dlg.m_length.GetWindowText(), "129");
  EXPECT_EQ(dlg.m_length.refused, 2);
  // The default inserted each character before the handler went on.
  EXPECT_EQ(dlg.m_length.textAfterDefault, (std::vector<std::string>{"1", "12", "129"}));
  // Keys come as virtual keys; Backspace is a control character the filter lets through.
  vel::SimulateKeyDown(&dlg.m_length, VK_BACK, "\b");
  EXPECT_EQ(dlg.m_length.GetWindowText(), "12");
  vel::SimulateKeyDown(&dlg.m_length, VK_LEFT);
  vel::SimulateKeyDown(&dlg.m_length, VK_DELETE, "\x7f");  // Delete works as a key, not a character
  EXPECT_EQ(dlg.m_length.GetWindowText(), "1");
  EXPECT_EQ(dlg.m_length.keys, (std::vector<UINT>{'1', 'A', '2', 'X', '9', VK_BACK, VK_LEFT, VK_DELETE}));
}

TEST_F(FrameworkControlInput, AnEditCorrectsItselfWhenTheFocusLeavesAndKeepsItExceptForCancel) {
  dlg.m_length.SetFocus();
  Type(&dlg.m_length, "250");
  // A click on the other edit: the length edit hears who takes the focus, corrects its text and
  // takes the focus back, so its default (EN_KILLFOCUS to the dialog) does not run.
  Click(&dlg.m_other);
  EXPECT_EQ(dlg.m_length.buttons, std::vector<UINT>{});
  EXPECT_EQ(dlg.mouse, (std::vector<std::pair<HWND, UINT>>{{&dlg.m_other, WM_LBUTTONDOWN},
                                                           {&dlg.m_other, WM_LBUTTONUP}}));
  ASSERT_EQ(dlg.m_length.lostTo.size(), 1u);
  EXPECT_EQ(dlg.m_length.lostTo[0], &dlg.m_other);
  EXPECT_EQ(dlg.m_length.GetWindowText(), "100");
  EXPECT_EQ(CWnd::GetFocus(), &dlg.m_length);
  EXPECT_TRUE(dlg.log.empty());

  // Leaving for Cancel keeps the text and runs the default, which tells the dialog.
  dlg.m_length.SetWindowText("300");
  Click(dlg.GetDlgItem(IDCANCEL));
  EXPECT_EQ(dlg.m_length.lostTo.back(), dlg.GetDlgItem(IDCANCEL));
  EXPECT_EQ(dlg.m_length.GetWindowText(), "300");
  EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDCANCEL));
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"length:killfocus", "cancel"}));

  // A click on the edit itself reaches its handler and gives it the focus.
  Click(&dlg.m_length);
  EXPECT_EQ(dlg.m_length.buttons, std::vector<UINT>{WM_LBUTTONDOWN});
  EXPECT_EQ(CWnd::GetFocus(), &dlg.m_length);
}

TEST_F(FrameworkControlInput, AHandlerCanTypeAnotherCharacterAndProgramAndInputMethodCharactersAreTyped) {
  dlg.m_other.SetFocus();
  Type(&dlg.m_other, "ab1");
  EXPECT_EQ(dlg.m_other.GetWindowText(), "AB1");
  // Committed input-method text arrives as one WM_IME_CHAR per character and is inserted.
  vel::SimulateImeCommit(&dlg.m_other, "日本");
  EXPECT_EQ(dlg.m_other.GetWindowText(), "AB1日本");
  // Characters the program sends are typed as the user's: single bytes, a CP932 pair sent as two
  // WM_CHARs, and a double-byte WM_IME_CHAR (0x82A0 is "あ").
  dlg.m_other.SendMessage(WM_CHAR, 'c');
  dlg.m_other.SendMessage(WM_CHAR, 0x82);
  dlg.m_other.SendMessage(WM_CHAR, 0xA0);
  dlg.m_other.SendMessage(WM_IME_CHAR, 0x82A0);
  EXPECT_EQ(dlg.m_other.GetWindowText(), "AB1日本Cああ");
}

TEST_F(FrameworkControlInput, DialogKeysWorkWhileAControlHasTheFocus) {
  dlg.m_length.SetFocus();
  vel::SimulateKeyDown(&dlg.m_length, VK_RETURN, "\r");
  vel::SimulateKeyDown(&dlg.m_length, VK_ESCAPE, "\x1b");
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"ok", "cancel"}));
  EXPECT_EQ(dlg.m_length.GetWindowText(), "");  // taken by the dialog, never typed

  // Tab and Shift+Tab walk the tab stops; the arrows walk the radio group and check as they go.
  vel::SimulateKeyDown(&dlg.m_length, VK_TAB, "\t");
  EXPECT_EQ(CWnd::GetFocus(), &dlg.m_other);
  vel::SimulateKeyDown(&dlg.m_other, VK_TAB, "\t");
  CWnd* r1 = dlg.GetDlgItem(IDC_R1);
  EXPECT_EQ(CWnd::GetFocus(), r1);
  vel::SimulateKeyDown(r1, VK_DOWN);
  EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_R2));
  EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_R1, IDC_R3), static_cast<int>(IDC_R2));
  vel::SimulateKeyDown(dlg.GetDlgItem(IDC_R2), VK_UP);
  vel::SimulateKeyDown(dlg.GetDlgItem(IDC_R1), VK_UP);  // wraps within the group
  EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_R3));
  EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_R1, IDC_R3), static_cast<int>(IDC_R3));
  // Shift+Tab goes back to the previous tab stop: the group's first button, then the edits.
  auto backTab = [](CWnd* from) {
    vel::SimulateKeyDown(from, VK_SHIFT, "", vel::kShift);
    vel::SimulateKeyDown(from, VK_TAB, "\t", vel::kShift);
    vel::SimulateKeyUp(from, VK_SHIFT);
  };
  backTab(dlg.GetDlgItem(IDC_R3));
  EXPECT_EQ(CWnd::GetFocus(), r1);
  backTab(r1);
  EXPECT_EQ(CWnd::GetFocus(), &dlg.m_other);
  EXPECT_EQ(dlg.m_other.GetWindowText(), "");
  // Moving to an edit by Tab selects its text, as the dialog does.
  dlg.m_length.SetWindowText("42");
  backTab(&dlg.m_other);
  EXPECT_EQ(CWnd::GetFocus(), &dlg.m_length);
  int start = -1, end = -1;
  dlg.m_length.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);
}

// A dialog bar whose editable combo box has the focus.
constexpr UINT IDD_FIELD_BAR = 7802;
constexpr UINT IDC_FIELD = 1110;

TEST(FrameworkControlBarInput, AcceleratorsFireWhileACombBoxOfABarHasTheFocus) {
  RegisterDialogTemplate(
      IDD_FIELD_BAR, {"", 120, 16, {{ControlKind::ComboBox, IDC_FIELD, "", 2, 2, 80, 80, CBS_DROPDOWN}}, 0});
  Program program;
  ASSERT_NE(program.main, nullptr);
  ASSERT_NE(program.NewDocument(), nullptr);
  CDialogBar bar;
  ASSERT_TRUE(bar.Create(program.main, IDD_FIELD_BAR, CBRS_TOP, 0xE813));
  auto* field = static_cast<CComboBox*>(bar.GetDlgItem(IDC_FIELD));
  ASSERT_NE(field, nullptr);
  // The field is as high as its edit, not as the height that includes its list.
  CRect rc;
  field->GetWindowRect(&rc);
  EXPECT_LT(rc.Height(), 40);
  field->SetFocus();
  Log().clear();
  vel::SimulateKeyDown(field, 'Q', "q");
  vel::SimulateKeyDown(field, VK_CONTROL, "", vel::kControl);
  vel::SimulateKeyDown(field, 'A', "\x01", vel::kControl);
  vel::SimulateKeyUp(field, 'A', vel::kControl);
  vel::SimulateKeyUp(field, VK_CONTROL);
  EXPECT_EQ(Log(), std::vector<std::string>{"main:lock"});
  // The typed letter is in the field; the accelerator's key typed nothing.
  EXPECT_EQ(field->GetWindowText(), "q");
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

}  // namespace
