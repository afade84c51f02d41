// Template 333: the image export's size group (keep ratio, width, height, resolution), the colour
// depth list and the range group, with the buttons at the right.
#include "dialogs/exchange/export_image_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before an export can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CExportImageDlg;
  // Each radio button is a tab stop, but WS_GROUP is added to the first one alone. The group then
  // runs until the next WS_GROUP, on OK, so the arrow keys stay among the three range choices.
  constexpr DWORD kRadio = WS_TABSTOP;
  // The order of the entries matters: a label comes just before its edit or list, since a static's
  // mnemonic moves the focus to the next control that can take it. Labels and frames share the id
  // 0xFFFF, so they can't be told apart by id. When moving controls keep the edges in step: the
  // list ends at 64 + 103 = 167, as do both groups at 7 + 160.
  RegisterDialogTemplate(
      D::IDD,
      {"ﾌｧｲﾙのｴｸｽﾎﾟｰﾄ",
       230,
       178,
       {
           {ControlKind::GroupBox, 0xFFFF, "ｻｲｽﾞ", 7, 7, 160, 76, 0},
           {ControlKind::CheckBox, D::IDC_KEEP_RATIO, "縦横比を固定(&R)", 14, 19, 100, 10,
            WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, 0xFFFF, "幅(&W) :", 14, 35, 46, 10, 0},
           {ControlKind::Edit, D::IDC_WIDTH, "", 62, 33, 50, 13, WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, 0xFFFF, "ﾋﾟｸｾﾙ", 116, 35, 40, 10, 0},
           {ControlKind::Static, 0xFFFF, "高さ(&H) :", 14, 51, 46, 10, 0},
           {ControlKind::Edit, D::IDC_HEIGHT, "", 62, 49, 50, 13, WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, 0xFFFF, "ﾋﾟｸｾﾙ", 116, 51, 40, 10, 0},
           {ControlKind::Static, 0xFFFF, "解像度(&R) :", 14, 67, 46, 10, 0},
           {ControlKind::Edit, D::IDC_RESOLUTION, "", 62, 65, 50, 13, WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, 0xFFFF, "Pixels/Inch", 116, 67, 48, 10, 0},
           {ControlKind::Static, 0xFFFF, "ﾌｧｲﾙ形式(&F) :", 7, 92, 56, 10, 0},
           {ControlKind::ComboBox, D::IDC_DEPTH, "", 64, 90, 103, 80,
            CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::GroupBox, 0xFFFF, "保存範囲", 7, 110, 160, 60, 0},
           {ControlKind::RadioButton, D::IDC_RANGE_PAPER, "ﾍﾟｰｼﾞ内全て(&A)", 14, 122, 140, 10,
            kRadio | WS_GROUP},
           {ControlKind::RadioButton, D::IDC_RANGE_OBJECTS, "ｲﾒｰｼﾞのみ(&O)", 14, 137, 140, 10, kRadio},
           {ControlKind::RadioButton, D::IDC_RANGE_SELECTION, "選択範囲(&S)", 14, 152, 140, 10, kRadio},
           {ControlKind::DefPushButton, IDOK, "OK", 174, 7, 50, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 174, 25, 50, 14, WS_TABSTOP},
       },
       0});
  // The value carries no result; it only gives the constant an initialiser, so that the lambda
  // runs once and registers the template.
  return true;
}();

}  // namespace
