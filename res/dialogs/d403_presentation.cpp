// Template 403: the presentation settings dialog. At the left the transitions and their range, in the
// middle the preview with its check and the background's gradient with its range, at the right the
// automatic advance with its interval and the buttons; the hint on the presentation key at the bottom.
#include "dialogs/presentation_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the settings command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CPresentationDlg;
  RegisterDialogTemplate(
      D::IDD,
      {"ﾌﾟﾚｾﾞﾝﾃｰｼｮﾝ設定",
       312,
       184,
       {
           {ControlKind::GroupBox, 0xFFFF, "効果", 5, 4, 122, 158, 0},
           {ControlKind::ListBox, D::IDC_EFFECTS, "", 11, 16, 110, 120, WS_VSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::ComboBox, D::IDC_EFFECT_RANGE, "", 11, 142, 110, 60,
            CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
           {ControlKind::OwnerDrawButton, D::IDC_PREVIEW, "", 133, 8, 112, 90, BS_OWNERDRAW},
           {ControlKind::CheckBox, D::IDC_PREVIEW_CHECK, "ﾌﾟﾚﾋﾞｭｰ(&V)", 133, 102, 80, 10, WS_TABSTOP},
           {ControlKind::GroupBox, 0xFFFF, "背景", 133, 116, 112, 46, 0},
           {ControlKind::CheckBox, D::IDC_GRADIENT_CHECK, "ｸﾞﾗﾃﾞｰｼｮﾝ(&G)", 139, 128, 70, 10, WS_TABSTOP},
           {ControlKind::PushButton, D::IDC_GRADATION, ">>>", 213, 126, 26, 14, WS_TABSTOP},
           {ControlKind::ComboBox, D::IDC_GRADIENT_RANGE, "", 139, 144, 100, 60,
            CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
           {ControlKind::GroupBox, 0xFFFF, "ﾍﾟｰｼﾞ送り", 251, 4, 56, 58, 0},
           {ControlKind::CheckBox, D::IDC_AUTO, "自動(&A)", 257, 16, 46, 10, WS_TABSTOP},
           {ControlKind::Edit, D::IDC_INTERVAL, "", 257, 30, 22, 13, ES_NUMBER | WS_TABSTOP},
           {ControlKind::Spin, D::IDC_SPIN, "", 279, 30, 10, 13, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_WRAP},
           {ControlKind::Static, 0xFFFF, "x 0.5 s", 257, 46, 46, 10, 0},
           {ControlKind::DefPushButton, IDOK, "OK", 255, 126, 50, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 255, 146, 50, 14, WS_TABSTOP},
           {ControlKind::Static, 0xFFFF, "設定後「F8ｷｰ」でﾌﾟﾚｾﾞﾝﾃｰｼｮﾝを開始します。", 7, 168, 240, 10, 0},
       },
       0});
  return true;
}();

}  // namespace
