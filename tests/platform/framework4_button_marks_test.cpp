// Check boxes and radio buttons show the state the framework keeps: a click marks them as the
// framework decides (an automatic one toggles, a plain one stays until the program sets it), and
// a state set by the program shows too.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "platform/framework/button.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/window_seams.h"
#include "platform/framework/wnd_impl.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

constexpr UINT IDD_MARKS = 7891;
constexpr UINT IDC_AUTO = 1201, IDC_PLAIN = 1202, IDC_R1 = 1203, IDC_R2 = 1204;

bool Shown(CWnd* pControl) {
  auto* b = qobject_cast<QAbstractButton*>(pControl->Impl()->widget.data());
  return b && b->isChecked();
}

void ClickMark(CWnd* pControl) {
  vel::SimulateMouseDown(pControl, vel::MouseButton::Left, CPoint(6, 6));
  vel::SimulateMouseUp(pControl, vel::MouseButton::Left, CPoint(6, 6));
}

TEST(FrameworkButtonMarks, ChecksAndRadiosShowTheFrameworksState) {
  Program program;
  RegisterDialogTemplate(IDD_MARKS,
                         {"marks",
                          120,
                          80,
                          {
                              {ControlKind::CheckBox, IDC_AUTO, "auto", 5, 5, 80, 10},
                              {ControlKind::CheckBox, IDC_PLAIN, "plain", 5, 20, 80, 10, BS_CHECKBOX},
                              {ControlKind::RadioButton, IDC_R1, "one", 5, 35, 80, 10, WS_GROUP},
                              {ControlKind::RadioButton, IDC_R2, "two", 5, 50, 80, 10},
                          },
                          0});
  CDialog dlg(IDD_MARKS, program.main);
  ASSERT_TRUE(dlg.Create(IDD_MARKS, program.main));
  CWnd* autoBox = dlg.GetDlgItem(IDC_AUTO);
  CWnd* plainBox = dlg.GetDlgItem(IDC_PLAIN);
  ClickMark(autoBox);
  EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_AUTO));
  EXPECT_TRUE(Shown(autoBox));
  ClickMark(autoBox);
  EXPECT_FALSE(Shown(autoBox));
  ClickMark(plainBox);  // a plain check box waits for the program
  EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_PLAIN));
  EXPECT_FALSE(Shown(plainBox));
  dlg.CheckDlgButton(IDC_PLAIN, BST_CHECKED);
  EXPECT_TRUE(Shown(plainBox));
  ClickMark(dlg.GetDlgItem(IDC_R2));
  EXPECT_TRUE(Shown(dlg.GetDlgItem(IDC_R2)));
  ClickMark(dlg.GetDlgItem(IDC_R1));
  EXPECT_TRUE(Shown(dlg.GetDlgItem(IDC_R1)));
  EXPECT_FALSE(Shown(dlg.GetDlgItem(IDC_R2)));
  dlg.DestroyWindow();
}

}  // namespace
