// Template 150: the rotate dialog, one line of angle, edit, spin and unit, the buttons under it.
#include "dialogs/rotate_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the rotate command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CRotateDlg;
  RegisterDialogTemplate(
      D::IDD, {"回転",
               140,
               62,
               {
                   {ControlKind::Static, 0xFFFF, "角度(&R) :", 10, 12, 36, 10, 0},
                   {ControlKind::Edit, D::IDC_ANGLE, "", 48, 10, 40, 13, WS_TABSTOP | WS_GROUP},
                   {ControlKind::Spin, D::IDC_SPIN, "", 88, 10, 10, 13, UDS_WRAP | UDS_SETBUDDYINT},
                   {ControlKind::Static, 0xFFFF, "度", 102, 12, 20, 10, 0},
                   {ControlKind::DefPushButton, IDOK, "OK", 14, 38, 50, 14, WS_TABSTOP | WS_GROUP},
                   {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 76, 38, 50, 14, WS_TABSTOP},
               },
               0});
  return true;
}();

}  // namespace
