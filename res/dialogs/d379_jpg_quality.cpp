// Template 379: the JPEG quality, a number from 0 to 10 and a slider between "高" and "低", with
// the buttons at the right.
#include "dialogs/exchange/export_image_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before a JPEG export can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CJpgQualityDlg;
  RegisterDialogTemplate(
      D::IDD, {"JPG 品質ｵﾌﾟｼｮﾝ",
               200,
               52,
               {
                   {ControlKind::Edit, D::IDC_QUALITY, "", 8, 8, 30, 13, WS_TABSTOP | WS_GROUP},
                   {ControlKind::Static, 0xFFFF, "高", 8, 30, 12, 10, 0},
                   {ControlKind::Slider, D::IDC_SLIDER, "", 22, 26, 100, 18, WS_TABSTOP | WS_GROUP},
                   {ControlKind::Static, 0xFFFF, "低", 126, 30, 12, 10, 0},
                   {ControlKind::DefPushButton, IDOK, "OK", 144, 7, 50, 14, WS_TABSTOP | WS_GROUP},
                   {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 144, 25, 50, 14, WS_TABSTOP},
               },
               0});
  return true;
}();

}  // namespace
