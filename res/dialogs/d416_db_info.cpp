// Template 416: the database information. The database path on up to two lines and the table at
// the top; below them the tables of the database at the left and the fields of the chosen table
// at the right; OK at the bottom right.
#include "labels/db_info_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/list_ctrl.h"
#include "platform/framework/messages.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  using D = CDBInfoDlg;
  constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
  RegisterDialogTemplate(
      D::IDD,
      {"ﾃﾞｰﾀﾍﾞｰｽ情報",
       330,
       200,
       {
           {ControlKind::Static, 0xFFFF, "ﾃﾞｰﾀﾍﾞｰｽ :", 7, 8, 44, 8, 0},
           {ControlKind::Static, D::IDC_PATH_FIRST, "", 52, 8, 271, 8, 0},
           {ControlKind::Static, D::IDC_PATH_REST, "", 52, 18, 271, 8, 0},
           {ControlKind::Static, 0xFFFF, "ﾃｰﾌﾞﾙ :", 7, 32, 44, 8, 0},
           {ControlKind::Edit, D::IDC_TABLE, "", 52, 30, 120, 12, ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP},
           {ControlKind::ListView, D::IDC_TABLE_LIST, "", 7, 48, 104, 124, kList},
           {ControlKind::ListView, D::IDC_FIELD_LIST, "", 116, 48, 207, 124, kList},
           {ControlKind::DefPushButton, IDOK, "OK", 273, 179, 50, 14, WS_TABSTOP | WS_GROUP},
       },
       0});
  return true;
}();

}  // namespace
