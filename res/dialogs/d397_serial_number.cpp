// Template 397: the serial number dialog. The pattern with its example at the top, the first
// number and the increment side by side, the zero padding under them, OK and Cancel below.
#include "labels/serial_number_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the label settings dialog can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CSerialNumberDlg;
  RegisterDialogTemplate(
      D::IDD,
      {"Serial番号設定",
       200,
       130,
       {
           {ControlKind::GroupBox, 0xFFFF, "ﾀｲﾌﾟ", 7, 4, 186, 40, 0},
           {ControlKind::Edit, D::IDC_PATTERN, "", 14, 15, 172, 13, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, 0xFFFF, "(Ex : ABCD'####'EFG => '####')   ", 14, 31, 172, 8, SS_LEFT},
           {ControlKind::GroupBox, 0xFFFF, "初期値", 7, 48, 90, 40, 0},
           {ControlKind::Edit, D::IDC_START, "", 14, 59, 76, 13, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, 0xFFFF, "(整数のみ)  ", 14, 75, 76, 8, SS_LEFT},
           {ControlKind::GroupBox, 0xFFFF, "増分", 103, 48, 90, 40, 0},
           {ControlKind::Edit, D::IDC_STEP, "", 110, 59, 76, 13, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, 0xFFFF, "(整数のみ)  ", 110, 75, 76, 8, SS_LEFT},
           {ControlKind::CheckBox, D::IDC_ZERO_PAD, "0固定表示 (印刷 1 as 0001)  ", 9, 94, 184, 10,
            WS_TABSTOP | WS_GROUP},
           {ControlKind::DefPushButton, IDOK, "OK", 88, 110, 50, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 143, 110, 50, 14, WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
