// Template 313: the style-copy dialog, its five check boxes in a column (the pen and fill
// properties first, then the two text properties) beside OK and Cancel.
#include "dialogs/style_copy_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

DialogControlDef Box(UINT id, const char* caption, int y) {
  return {ControlKind::CheckBox, id, caption, 12, y, 84, 10, BS_AUTOCHECKBOX | WS_TABSTOP};
}

[[maybe_unused]] const bool kRegistered = [] {
  RegisterDialogTemplate(
      CStyleCopyDlg::IDD,
      {"ﾌﾟﾛﾊﾟﾃｨｺﾋﾟｰ",
       160,
       84,
       {
           Box(CStyleCopyDlg::IDC_FILL, "塗り潰し(&C)", 10),
           Box(CStyleCopyDlg::IDC_LINE_COLOR, "線色(&L)", 24),
           Box(CStyleCopyDlg::IDC_LINE_WIDTH, "線幅(&W)", 38),
           Box(CStyleCopyDlg::IDC_FONT, "ﾌｫﾝﾄ(&F)", 52),
           Box(CStyleCopyDlg::IDC_FONT_SIZE, "ﾌｫﾝﾄｻｲｽﾞ(&S）", 66),
           {ControlKind::DefPushButton, IDOK, "OK", 104, 10, 46, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 104, 28, 46, 14, WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
