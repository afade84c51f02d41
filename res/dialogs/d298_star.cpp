// Template 298: the polygon dialog. The preview at the left; the corner count with its spin, the
// depth with its unit and the slider with its end labels at the right; the buttons under them.
#include "dialogs/star_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the polygon sub-shape can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CStarDlg;
  RegisterDialogTemplate(
      D::IDD, {"ﾎﾟﾘｺﾞﾝ設定",
               236,
               124,
               {
                   {ControlKind::OwnerDrawButton, D::IDC_PREVIEW, "", 7, 7, 109, 108, BS_OWNERDRAW},
                   {ControlKind::Static, 0xFFFF, "個数(&N) :", 124, 12, 38, 10, 0},
                   {ControlKind::Edit, D::IDC_CORNERS, "", 164, 10, 32, 13, WS_TABSTOP | WS_GROUP},
                   {ControlKind::Spin, D::IDC_SPIN, "", 196, 10, 10, 13, UDS_AUTOBUDDY | UDS_SETBUDDYINT},
                   {ControlKind::Static, 0xFFFF, "深さ(&D) :", 124, 32, 38, 10, 0},
                   {ControlKind::Edit, D::IDC_DEPTH, "", 164, 30, 32, 13, WS_TABSTOP | WS_GROUP},
                   {ControlKind::Static, 0xFFFF, "%", 200, 32, 12, 10, 0},
                   {ControlKind::Slider, D::IDC_SLIDER, "", 122, 50, 108, 18, WS_TABSTOP},
                   {ControlKind::Static, 1458, "0", 126, 70, 12, 10, 0},
                   {ControlKind::Static, 1459, "100", 212, 70, 16, 10, 0},
                   {ControlKind::DefPushButton, IDOK, "OK", 126, 101, 50, 14, WS_TABSTOP | WS_GROUP},
                   {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 180, 101, 50, 14, WS_TABSTOP},
               },
               0});
  return true;
}();

}  // namespace
