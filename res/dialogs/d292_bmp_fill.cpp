// Template 292: the picture fill dialog. The category and its pictures at the top left beside the
// preview, the tile size under them, the transparent colour and the alpha channel, the chosen
// file's path, and the buttons along the bottom.
#include "dialogs/bmp_fill_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the picture fill command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CBmpFillDlg;
  RegisterDialogTemplate(
      D::IDD,
      {"塗り潰し",
       163,
       263,
       {
           {ControlKind::Static, 0xFFFF, "種類(&C)", 7, 9, 60, 9, 0},
           {ControlKind::ComboBox, D::IDC_CATEGORY, "", 7, 20, 64, 120,
            CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, 0xFFFF, "ｲﾒｰｼﾞ", 7, 39, 60, 9, 0},
           {ControlKind::ListBox, D::IDC_FILES, "", 7, 50, 64, 60, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP},
           {ControlKind::OwnerDrawButton, D::IDC_PREVIEW, "", 77, 18, 79, 93, BS_OWNERDRAW},
           {ControlKind::CheckBox, D::IDC_TILE, "ﾀｲﾙ表示(&T)", 7, 113, 70, 10, WS_TABSTOP},
           {ControlKind::GroupBox, 0xFFFF, "ﾀｲﾙｻｲｽﾞ", 7, 124, 149, 46, 0},
           {ControlKind::Static, 0xFFFF, "&X:", 14, 136, 12, 9, 0},
           {ControlKind::Edit, D::IDC_TILE_WIDTH, "", 27, 134, 38, 13, ES_AUTOHSCROLL | WS_TABSTOP},
           {ControlKind::Static, D::IDC_WIDTH_UNIT, "mm", 68, 136, 14, 9, 0},
           {ControlKind::Static, 0xFFFF, "&Y:", 14, 156, 12, 9, 0},
           {ControlKind::Edit, D::IDC_TILE_HEIGHT, "", 27, 154, 38, 13, ES_AUTOHSCROLL | WS_TABSTOP},
           {ControlKind::Static, D::IDC_HEIGHT_UNIT, "mm", 68, 156, 14, 9, 0},
           {ControlKind::CheckBox, D::IDC_KEEP_RATIO, "縦横比を固定(&P)", 84, 137, 70, 10, WS_TABSTOP},
           {ControlKind::GroupBox, 0xFFFF, "透過", 7, 172, 149, 37, 0},
           {ControlKind::CheckBox, D::IDC_KEEP_TRANSPARENCY, "透過部分の保持(&R)", 14, 183, 76, 10, WS_TABSTOP},
           {ControlKind::OwnerDrawButton, D::IDC_COLOUR, "", 91, 181, 63, 12, BS_OWNERDRAW | WS_TABSTOP},
           {ControlKind::CheckBox, D::IDC_ALPHA, "ｱﾙﾌｧﾁｬﾝﾈﾙ(&A)", 14, 195, 76, 10, WS_TABSTOP},
           {ControlKind::Static, D::IDC_PATH, "", 7, 213, 149, 25, SS_NOPREFIX},
           {ControlKind::PushButton, D::IDC_CHOOSE_FILE, "選択(&F)", 7, 240, 44, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::DefPushButton, IDOK, "確定", 69, 240, 43, 14, WS_TABSTOP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 116, 240, 40, 14, WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
