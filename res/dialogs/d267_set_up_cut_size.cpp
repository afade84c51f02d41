// Template 267: the page settings page of the settings sheet. The paper list and the size of the
// user's own paper at the left with the orientation below them, the preview at the right with its
// information line under it, the two units and the default check at the bottom.
#include "dialogs/set_up_cut_size_tab.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  using P = CSetUpCutSizeTab;
  RegisterDialogTemplate(
      P::IDD,
      {"ﾍﾟｰｼﾞ設定",
       290,
       196,
       {
           {ControlKind::Static, 0xFFFF, "用紙ｻｲｽﾞ(&P):", 8, 8, 120, 9, 0},
           {ControlKind::ComboBox, P::IDC_PAPER, "", 8, 18, 130, 150,
            CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::GroupBox, 0xFFFF, "ﾕｰｻﾞ設定", 8, 38, 130, 48, 0},
           {ControlKind::Static, 0xFFFF, "幅(&W):", 14, 52, 30, 9, 0},
           {ControlKind::Edit, P::IDC_WIDTH, "", 46, 50, 56, 13, WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, P::IDC_WIDTH_UNIT, "mm", 106, 52, 28, 9, 0},
           {ControlKind::Static, 0xFFFF, "高さ(&H):", 14, 68, 30, 9, 0},
           {ControlKind::Edit, P::IDC_HEIGHT, "", 46, 66, 56, 13, WS_TABSTOP},
           {ControlKind::Static, P::IDC_HEIGHT_UNIT, "mm", 106, 68, 28, 9, 0},
           {ControlKind::GroupBox, 0xFFFF, "方向", 8, 90, 130, 28, 0},
           {ControlKind::RadioButton, P::IDC_PORTRAIT, "縦(&L)", 16, 102, 50, 10, WS_TABSTOP | WS_GROUP},
           {ControlKind::RadioButton, P::IDC_LANDSCAPE, "横(&O)", 76, 102, 50, 10, 0},
           {ControlKind::OwnerDrawButton, P::IDC_PREVIEW, "", 148, 8, 134, 110, BS_OWNERDRAW | WS_GROUP},
           {ControlKind::Static, P::IDC_INFO, "", 8, 124, 274, 28, 0},
           {ControlKind::Static, 0xFFFF, "単位(&U):", 8, 160, 40, 9, 0},
           {ControlKind::ComboBox, P::IDC_UNIT, "", 50, 158, 50, 60,
            CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, 0xFFFF, "ﾌｫﾝﾄ単位(&F):", 108, 160, 52, 9, 0},
           {ControlKind::ComboBox, P::IDC_FONT_UNIT, "", 162, 158, 50, 60,
            CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP},
           {ControlKind::CheckBox, P::IDC_SET_DEFAULT, "規定値に設定(&D)", 8, 178, 120, 10,
            BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
       },
       0});
  return true;
}();

}  // namespace
