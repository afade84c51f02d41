// Template 337: the resample dialog. The width and the height, each an edit with a slider beside
// it, the keep-aspect check under them and the buttons at the right. The caption comes from the
// command that opens it.
#include "dialogs/resample_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the resample commands can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CResampleDlg;
  RegisterDialogTemplate(
      D::IDD, {"",
               236,
               72,
               {
                   {ControlKind::Static, 0xFFFF, "幅(&W)", 8, 10, 30, 10, 0},
                   {ControlKind::Edit, D::IDC_WIDTH, "", 40, 8, 40, 13, WS_TABSTOP | WS_GROUP | ES_NUMBER},
                   {ControlKind::Slider, D::IDC_WIDTH_SLIDER, "", 84, 6, 90, 18, WS_TABSTOP},
                   {ControlKind::Static, 0xFFFF, "高さ(&H)", 8, 32, 30, 10, 0},
                   {ControlKind::Edit, D::IDC_HEIGHT, "", 40, 30, 40, 13, WS_TABSTOP | WS_GROUP | ES_NUMBER},
                   {ControlKind::Slider, D::IDC_HEIGHT_SLIDER, "", 84, 28, 90, 18, WS_TABSTOP},
                   {ControlKind::CheckBox, D::IDC_KEEP_ASPECT, "縦横比を固定(&P)", 8, 56, 120, 10,
                    WS_TABSTOP | WS_GROUP},
                   {ControlKind::DefPushButton, IDOK, "OK", 180, 7, 50, 14, WS_TABSTOP | WS_GROUP},
                   {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 180, 25, 50, 14, WS_TABSTOP},
               },
               0});
  return true;
}();

}  // namespace
