// Template 160: the contour dialog. The side in a group at the left, the distance with its unit
// and the detail box under it, the buttons at the right.
#include "dialogs/eff_contour_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the contour action can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CEffContourDlg;
  RegisterDialogTemplate(
      D::IDD,
      {"ｲﾝ/ｱｳﾄﾗｲﾝ効果",
       186,
       86,
       {
           {ControlKind::GroupBox, 0xFFFF, "ｲﾝ/ｱｳﾄ", 7, 7, 112, 30, 0},
           {ControlKind::RadioButton, D::IDC_INLINE, "ｲﾝﾗｲﾝ(&I)", 14, 19, 48, 10,
            BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
           {ControlKind::RadioButton, D::IDC_OUTLINE, "ｱｳﾄﾗｲﾝ(&O)", 64, 19, 52, 10, BS_AUTORADIOBUTTON},
           {ControlKind::Static, 0xFFFF, "幅(&T):", 9, 47, 28, 10, 0},
           {ControlKind::Edit, D::IDC_DISTANCE, "", 40, 45, 52, 13, WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, D::IDC_UNIT, "mm", 96, 47, 22, 10, 0},
           {ControlKind::CheckBox, D::IDC_DETAIL, "詳細(&D)", 9, 66, 60, 10, WS_TABSTOP},
           {ControlKind::DefPushButton, IDOK, "OK", 129, 7, 50, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 129, 25, 50, 14, WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
