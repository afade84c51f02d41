// Template 300: the question before tracing, its text, the quality box and the buttons.
#include "dialogs/vectorize_ask_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the tracing command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CVectorizeAskDlg;
  RegisterDialogTemplate(
      D::IDD, {"ｲﾝﾌｫﾒｰｼｮﾝ",
               170,
               62,
               {
                   {ControlKind::Static, 0xFFFF, "ﾍﾞｸﾀｰ変換を行いますか？", 12, 10, 100, 10, 0},
                   {ControlKind::CheckBox, D::IDC_HIGH_QUALITY, "高画質", 12, 30, 60, 10, WS_TABSTOP},
                   {ControlKind::DefPushButton, IDOK, "OK", 113, 7, 50, 14, WS_TABSTOP | WS_GROUP},
                   {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 113, 25, 50, 14, WS_TABSTOP},
               },
               0});
  return true;
}();

}  // namespace
