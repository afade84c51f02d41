// Template 187: the rounding dialog. The preview at the left, the ratio with its spin and the
// slider with its end labels at the right, the buttons under them.
#include "dialogs/round_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the rounding command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CRoundDlg;
  RegisterDialogTemplate(
      D::IDD, {"丸め",
               236,
               124,
               {
                   {ControlKind::OwnerDrawButton, D::IDC_PREVIEW, "", 7, 7, 109, 108, BS_OWNERDRAW},
                   {ControlKind::Static, 0xFFFF, "比率(&R)", 126, 12, 32, 10, 0},
                   {ControlKind::Edit, D::IDC_RATIO, "", 160, 10, 36, 13, WS_TABSTOP | WS_GROUP},
                   {ControlKind::Spin, D::IDC_SPIN, "", 196, 10, 10, 13, UDS_AUTOBUDDY | UDS_SETBUDDYINT},
                   {ControlKind::Static, 0xFFFF, "%", 210, 12, 12, 10, 0},
                   {ControlKind::Slider, D::IDC_SLIDER, "", 124, 32, 104, 18, WS_TABSTOP},
                   {ControlKind::Static, 0xFFFF, "0", 128, 52, 12, 10, 0},
                   {ControlKind::Static, 0xFFFF, "50", 214, 52, 14, 10, 0},
                   {ControlKind::DefPushButton, IDOK, "OK", 126, 101, 50, 14, WS_TABSTOP | WS_GROUP},
                   {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 180, 101, 50, 14, WS_TABSTOP},
               },
               0});
  return true;
}();

}  // namespace
