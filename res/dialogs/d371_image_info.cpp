// Template 371: the picture information dialog. Labels at the left, the disabled value edits at
// the right (two per line for the resolution and the size), OK at the bottom.
#include "dialogs/image_info_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the information command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CImageInfoDlg;
  constexpr DWORD kValue = WS_DISABLED | ES_AUTOHSCROLL;
  RegisterDialogTemplate(
      D::IDD, {"ｲﾒｰｼﾞ情報",
               236,
               132,
               {
                   {ControlKind::Static, 0xFFFF, "ﾌｧｲﾙ名", 8, 10, 70, 10, 0},
                   {ControlKind::Edit, D::IDC_FILE_NAME, "", 80, 8, 148, 13, kValue},
                   {ControlKind::Static, 0xFFFF, "ﾌｧｲﾙｻｲｽﾞ", 8, 27, 70, 10, 0},
                   {ControlKind::Edit, D::IDC_FILE_SIZE, "", 80, 25, 70, 13, kValue},
                   {ControlKind::Static, 0xFFFF, "解像度(pixel/inch)", 8, 44, 70, 10, 0},
                   {ControlKind::Edit, D::IDC_X_RESOLUTION, "", 80, 42, 50, 13, kValue},
                   {ControlKind::Edit, D::IDC_Y_RESOLUTION, "", 136, 42, 50, 13, kValue},
                   {ControlKind::Static, 0xFFFF, "ｻｲｽﾞ", 8, 61, 70, 10, 0},
                   {ControlKind::Edit, D::IDC_WIDTH, "", 80, 59, 50, 13, kValue},
                   {ControlKind::Edit, D::IDC_HEIGHT, "", 136, 59, 50, 13, kValue},
                   {ControlKind::Static, 0xFFFF, "Bit数(bit/pixel)", 8, 78, 70, 10, 0},
                   {ControlKind::Edit, D::IDC_BITS, "", 80, 76, 50, 13, kValue},
                   {ControlKind::Static, 0xFFFF, "色の数", 8, 95, 70, 10, 0},
                   {ControlKind::Edit, D::IDC_COLORS, "", 80, 93, 70, 13, kValue},
                   {ControlKind::DefPushButton, IDOK, "OK", 93, 113, 50, 14, WS_TABSTOP | WS_GROUP},
               },
               0});
  return true;
}();

}  // namespace
