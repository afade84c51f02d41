// Template 384: the label settings dialog. The title at the top; the connection (database, table
// and the field list); the three kinds, the field's and the serial number's settings buttons beside
// their kinds; OK and Cancel below.
#include "labels/label_settings_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the label settings command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CLabelSettingDlg;
  constexpr DWORD kReadOnly = ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP;
  RegisterDialogTemplate(
      D::IDD,
      {"ﾗﾍﾞﾙ設定",
       230,
       192,
       {
           {ControlKind::GroupBox, 0xFFFF, "ﾀｲﾄﾙ(&T)", 7, 4, 216, 30, 0},
           {ControlKind::Edit, D::IDC_TITLE, "", 14, 15, 202, 13, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::GroupBox, 0xFFFF, "接続情報", 7, 38, 216, 62, 0},
           {ControlKind::Static, 0xFFFF, "ﾃﾞｰﾀﾍﾞｰｽ :   ", 14, 51, 52, 8, SS_LEFT},
           {ControlKind::Edit, D::IDC_DB_TITLE, "", 68, 49, 148, 13, kReadOnly},
           {ControlKind::Static, 0xFFFF, "ﾃｰﾌﾞﾙ :   ", 14, 67, 52, 8, SS_LEFT},
           {ControlKind::Edit, D::IDC_TABLE, "", 68, 65, 148, 13, kReadOnly},
           {ControlKind::Static, 0xFFFF, "ﾌｨｰﾙﾄﾞ(&F) : ", 14, 83, 52, 8, SS_LEFT},
           {ControlKind::ComboBox, D::IDC_FIELD, "", 68, 81, 148, 120,
            CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
           {ControlKind::GroupBox, 0xFFFF, "種類", 7, 104, 216, 62, 0},
           {ControlKind::RadioButton, D::IDC_KIND_FIELD, "ﾌｨｰﾙﾄﾞ設定", 14, 116, 72, 10,
            WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, D::IDC_FIELD_SETTINGS, "設定", 92, 114, 40, 14, WS_TABSTOP},
           {ControlKind::RadioButton, D::IDC_KIND_FIXED, "固定文字", 14, 132, 72, 10, 0},
           {ControlKind::RadioButton, D::IDC_KIND_SERIAL, "ｼﾘｱﾙ番号(&S)", 14, 148, 72, 10, 0},
           {ControlKind::PushButton, D::IDC_SERIAL_SETTINGS, "設定", 92, 146, 40, 14, WS_TABSTOP},
           {ControlKind::DefPushButton, IDOK, "OK", 118, 172, 50, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 173, 172, 50, 14, WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
