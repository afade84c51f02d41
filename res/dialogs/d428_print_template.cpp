// Template 428: the print template dialog. The template's picture fills the sample group at the
// left; at the right stand the template's name, the numbering order with the pictures of its two
// directions, the check box that shows the numbers, the legend of printed and not printed cells,
// and OK and Cancel.
#include "labels/print_template_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  using D = CPrintTemplateDlg;
  constexpr UINT kNoId = 0xFFFF;
  RegisterDialogTemplate(
      D::IDD,
      {"印刷ﾃﾝﾌﾟﾚｰﾄ設定",
       252,
       196,
       {
           {ControlKind::GroupBox, kNoId, "ｻﾝﾌﾟﾙ", 7, 7, 140, 182, 0},
           {ControlKind::OwnerDrawButton, D::IDC_SHEET, "", 13, 18, 128, 165, BS_OWNERDRAW},
           {ControlKind::Static, kNoId, "ﾌｧｲﾙ名", 154, 9, 90, 10, 0},
           {ControlKind::Static, D::IDC_TEMPLATE_NAME, "", 154, 21, 90, 12, 0},
           {ControlKind::GroupBox, kNoId, "印刷方向", 154, 39, 91, 56, 0},
           {ControlKind::Static, kNoId, "#429", 161, 51, 16, 16, SS_BITMAP},
           {ControlKind::RadioButton, D::IDC_VERTICAL, "縦", 183, 54, 50, 10, WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, kNoId, "#430", 161, 72, 16, 16, SS_BITMAP},
           {ControlKind::RadioButton, D::IDC_HORIZONTAL, "横", 183, 75, 50, 10, 0},
           {ControlKind::CheckBox, D::IDC_SHOW_ORDER, "ﾌﾟﾚﾋﾞｭｰ", 154, 102, 80, 10, WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, kNoId, "#431", 154, 120, 10, 10, SS_BITMAP},
           {ControlKind::Static, kNoId, ":印刷", 167, 121, 60, 10, 0},
           {ControlKind::Static, kNoId, "#432", 154, 134, 10, 10, SS_BITMAP},
           {ControlKind::Static, kNoId, ":非印刷", 167, 135, 60, 10, 0},
           {ControlKind::DefPushButton, IDOK, "OK", 195, 157, 50, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 195, 175, 50, 14, WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
