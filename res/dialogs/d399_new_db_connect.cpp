// Template 399: the new database connection dialog. The old database (its name, table and the
// field to connect) and the new one (its name, table and the field to connect to) stand side by
// side; below them the connected pairs in two lists with the connect button between them. The
// compact form ends at the hidden static 1011, with its buttons on the row of hidden places above
// it; the full form has them on the bottom row.
#include "labels/new_connection_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  using D = CNewDBConnectDlg;
  constexpr UINT kNoId = 0xFFFF;
  constexpr DWORD kReadOnly = ES_READONLY | ES_AUTOHSCROLL;
  constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  constexpr DWORD kList = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;
  RegisterDialogTemplate(
      D::IDD, {"新しいﾃﾞｰﾀﾍﾞｰｽの接続",
               300,
               210,
               {
                   {ControlKind::GroupBox, kNoId, "既存のﾃﾞｰﾀﾍﾞｰｽ", 7, 7, 140, 66, 0},
                   {ControlKind::Static, kNoId, "ﾃﾞｰﾀﾍﾞｰｽ :", 13, 20, 44, 10, 0},
                   {ControlKind::Edit, D::IDC_OLD_TITLE, "", 58, 18, 83, 12, kReadOnly},
                   {ControlKind::Static, kNoId, "ﾃｰﾌﾞﾙ       :   ", 13, 36, 44, 10, 0},
                   {ControlKind::Edit, D::IDC_OLD_TABLE, "", 58, 34, 83, 12, kReadOnly},
                   {ControlKind::Static, kNoId, "ﾌｨｰﾙﾄﾞ :", 13, 52, 44, 10, 0},
                   {ControlKind::ComboBox, D::IDC_OLD_FIELD, "", 58, 50, 83, 90, kDropList},
                   {ControlKind::GroupBox, kNoId, "新しいﾃﾞｰﾀﾍﾞｰｽ", 153, 7, 140, 66, 0},
                   {ControlKind::Static, kNoId, "ﾃﾞｰﾀﾍﾞｰｽ :", 159, 20, 44, 10, 0},
                   {ControlKind::Edit, D::IDC_NEW_TITLE, "", 204, 18, 83, 12, kReadOnly},
                   {ControlKind::Static, kNoId, "ﾃｰﾌﾞﾙ :", 159, 36, 44, 10, 0},
                   {ControlKind::ComboBox, D::IDC_NEW_TABLE, "", 204, 34, 83, 90, kDropList},
                   {ControlKind::Static, kNoId, "ﾌｨｰﾙﾄﾞ :", 159, 52, 44, 10, 0},
                   {ControlKind::ComboBox, D::IDC_NEW_FIELD, "", 204, 50, 83, 90, kDropList},
                   // The places of the compact form's buttons, and its bottom edge.
                   {ControlKind::PushButton, D::IDC_COMPACT_SELECT, "Button3", 7, 80, 60, 14, 0},
                   {ControlKind::PushButton, D::IDC_COMPACT_RESET, "Button4", 71, 80, 50, 14, 0},
                   {ControlKind::PushButton, D::IDC_COMPACT_OK, "Button2", 189, 80, 50, 14, 0},
                   {ControlKind::PushButton, D::IDC_COMPACT_CANCEL, "Button1", 243, 80, 50, 14, 0},
                   {ControlKind::Static, D::IDC_COMPACT_BOTTOM, "", 7, 96, 286, 4, 0},
                   // The connections.
                   {ControlKind::ListBox, D::IDC_OLD_CONNECTED, "", 7, 102, 112, 80, kList},
                   {ControlKind::PushButton, D::IDC_CONNECT, "接続", 125, 135, 50, 14, WS_TABSTOP},
                   {ControlKind::ListBox, D::IDC_NEW_CONNECTED, "", 181, 102, 112, 80, kList},
                   // The places of the full form's buttons.
                   {ControlKind::PushButton, D::IDC_FULL_SELECT, "Button8", 7, 189, 60, 14, 0},
                   {ControlKind::PushButton, D::IDC_FULL_RESET, "Button7", 71, 189, 50, 14, 0},
                   {ControlKind::PushButton, D::IDC_FULL_OK, "Button6", 189, 189, 50, 14, 0},
                   {ControlKind::PushButton, D::IDC_FULL_CANCEL, "Button5", 243, 189, 50, 14, 0},
                   // The buttons, in the full form's places until the dialog is made compact.
                   {ControlKind::PushButton, D::IDC_SELECT_TABLE, "ﾃｰﾌﾞﾙ選択", 7, 189, 60, 14, WS_TABSTOP},
                   {ControlKind::PushButton, D::IDC_RESET, "初期化", 71, 189, 50, 14, WS_TABSTOP},
                   {ControlKind::DefPushButton, IDOK, "OK", 189, 189, 50, 14, WS_TABSTOP},
                   {ControlKind::PushButton, IDCANCEL, "Cancel", 243, 189, 50, 14, WS_TABSTOP},
               },
               0});
  return true;
}();

}  // namespace
