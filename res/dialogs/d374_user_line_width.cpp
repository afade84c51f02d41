// Template 374: a line width of the user's own, in millimetres.
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "shell/user_line_width_dlg.h"

namespace {

// Runs during static initialisation, whose order between source files is not fixed, so it must not
// rely on another file's dynamically initialised globals.
[[maybe_unused]] const bool kRegistered = [] {
  // The buttons are centred: 24 units stay free left of OK, and 150 - (80 + 46) = 24 right of
  // Cancel.
  RegisterDialogTemplate(
      CUserLineWidthDlg::IDD,
      {"ﾕｰｻﾞ定義",
       150,
       46,
       {
           {ControlKind::Static, CUserLineWidthDlg::IDC_LABEL, "線幅(&L):", 8, 10, 34, 10, 0},
           {ControlKind::Edit, CUserLineWidthDlg::IDC_WIDTH, "", 44, 8, 50, 12, WS_TABSTOP},
           {ControlKind::Static, CUserLineWidthDlg::IDC_UNIT, "mm", 98, 10, 20, 10, 0},
           {ControlKind::DefPushButton, IDOK, "OK", 24, 26, 46, 14, WS_TABSTOP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 80, 26, 46, 14, WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
