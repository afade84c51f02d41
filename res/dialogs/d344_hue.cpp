// Template 344: the hue dialog. The preview at the left; hue, brightness and saturation, each a
// labelled value over its slider, and the preview switch at the right, the buttons under them.
#include "dialogs/hue_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the hue command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CHueDlg;
  RegisterDialogTemplate(
      D::IDD, {"色相",
               250,
               124,
               {
                   {ControlKind::OwnerDrawButton, D::IDC_PREVIEW, "", 7, 7, 109, 108, BS_OWNERDRAW},
                   {ControlKind::Static, 0xFFFF, "色相(&H):", 124, 9, 44, 10, 0},
                   {ControlKind::Edit, D::IDC_HUE, "", 170, 7, 36, 13, WS_TABSTOP | WS_GROUP},
                   {ControlKind::Slider, D::IDC_HUE_SLIDER, "", 122, 21, 122, 14, WS_TABSTOP},
                   {ControlKind::Static, 0xFFFF, "輝度(&B):", 124, 39, 44, 10, 0},
                   {ControlKind::Edit, D::IDC_BRIGHTNESS, "", 170, 37, 36, 13, WS_TABSTOP | WS_GROUP},
                   {ControlKind::Slider, D::IDC_BRIGHTNESS_SLIDER, "", 122, 51, 122, 14, WS_TABSTOP},
                   {ControlKind::Static, 0xFFFF, "彩度(&S):", 124, 69, 44, 10, 0},
                   {ControlKind::Edit, D::IDC_SATURATION, "", 170, 67, 36, 13, WS_TABSTOP | WS_GROUP},
                   {ControlKind::Slider, D::IDC_SATURATION_SLIDER, "", 122, 81, 122, 14, WS_TABSTOP},
                   {ControlKind::CheckBox, D::IDC_SHOW_PREVIEW, "ﾌﾟﾚﾋﾞｭｰ(&V)", 124, 97, 60, 10, WS_TABSTOP},
                   {ControlKind::DefPushButton, IDOK, "OK", 140, 108, 50, 14, WS_TABSTOP | WS_GROUP},
                   {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 194, 108, 50, 14, WS_TABSTOP},
               },
               0});
  return true;
}();

}  // namespace
