// Template 149: the slant dialog, the direction in a group at the top, the angle with its spin
// and unit under it, the buttons at the bottom.
#include "dialogs/slope_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the slant command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CSlopeDlg;
  RegisterDialogTemplate(
      D::IDD, {"傾き",
               140,
               92,
               {
                   {ControlKind::GroupBox, 0xFFFF, "方向(&S) :", 7, 5, 126, 28, 0},
                   {ControlKind::RadioButton, D::IDC_LEFT, "左(&L)", 18, 17, 40, 10,
                    BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
                   {ControlKind::RadioButton, D::IDC_RIGHT, "右(&R)", 76, 17, 40, 10, BS_AUTORADIOBUTTON},
                   {ControlKind::Static, 0xFFFF, "角度 :", 12, 44, 34, 10, 0},
                   {ControlKind::Edit, D::IDC_ANGLE, "", 48, 42, 40, 13, WS_TABSTOP | WS_GROUP},
                   {ControlKind::Spin, D::IDC_SPIN, "", 88, 42, 10, 13, UDS_WRAP | UDS_SETBUDDYINT},
                   {ControlKind::Static, 0xFFFF, "度", 102, 44, 20, 10, 0},
                   {ControlKind::DefPushButton, IDOK, "OK", 14, 68, 50, 14, WS_TABSTOP | WS_GROUP},
                   {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 76, 68, 50, 14, WS_TABSTOP},
               },
               0});
  return true;
}();

}  // namespace
