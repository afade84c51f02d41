// Template 261: the edit-text dialog, one multi-line edit in which Enter breaks the line.
#include "dialogs/text_edit_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the edit-text action can open it.
[[maybe_unused]] const bool kRegistered = [] {
  RegisterDialogTemplate(
      CTextEditDlg::IDD,
      {"文字の編集",
       211,
       167,
       {
           {ControlKind::Edit, CTextEditDlg::IDC_TEXT, "", 7, 7, 156, 153,
            ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP},
           {ControlKind::DefPushButton, IDOK, "OK", 170, 7, 34, 14, WS_TABSTOP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 170, 24, 34, 14, WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
