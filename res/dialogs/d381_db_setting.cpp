// Template 381: the database settings dialog. A tab control over the whole dialog carries two
// pages whose controls lie on top of each other: the database page (the recent databases at the
// left, the table kind with its two pictures and the tables at the right) and the text-file page
// (the path with its browse button, the separator choices with the edit of the user's own, and the
// preview list). OK and Cancel stand below the tabs.
#include "labels/db_setting_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/list_ctrl.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before label creation or the label bar can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CDBSettingDlg;
  constexpr DWORD kList = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;
  RegisterDialogTemplate(
      D::IDD,
      {"ﾃﾞｰﾀﾍﾞｰｽ設定",
       300,
       224,
       {
           {ControlKind::TabControl, D::IDC_TAB, "", 7, 7, 286, 188, WS_TABSTOP},
           // The database page.
           {ControlKind::GroupBox, D::IDC_DB_GROUP, "Select Database", 14, 26, 130, 162, 0},
           {ControlKind::ListBox, D::IDC_DB_LIST, "", 20, 38, 118, 144, kList | WS_GROUP},
           {ControlKind::GroupBox, D::IDC_TABLE_GROUP, "Select Table", 150, 26, 136, 162, 0},
           {ControlKind::Static, D::IDC_TABLE_PICTURE, "#408", 156, 37, 16, 16, SS_BITMAP},
           {ControlKind::RadioButton, D::IDC_GENERAL_TABLE, "Ge&neral Table", 176, 40, 100, 10,
            WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, D::IDC_QUERY_PICTURE, "#409", 156, 55, 16, 16, SS_BITMAP},
           {ControlKind::RadioButton, D::IDC_QUERY_TABLE, "&Query Table", 176, 58, 100, 10, 0},
           {ControlKind::ListBox, D::IDC_TABLE_LIST, "", 156, 76, 124, 106, kList | WS_GROUP},
           // The text-file page.
           {ControlKind::GroupBox, D::IDC_PATH_GROUP, "&Path", 14, 26, 272, 30, 0},
           {ControlKind::Edit, D::IDC_TEXT_FILE, "", 20, 37, 234, 13,
            ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, D::IDC_BROWSE_TEXT, "...", 258, 36, 22, 14, WS_TABSTOP},
           {ControlKind::GroupBox, D::IDC_SEPARATOR_GROUP, "Field Distinguishing Character", 14, 60, 272, 28,
            0},
           {ControlKind::RadioButton, D::IDC_SEMICOLON, "Semi-colon", 20, 72, 52, 10, WS_TABSTOP | WS_GROUP},
           {ControlKind::RadioButton, D::IDC_SPACE, "Space", 76, 72, 38, 10, 0},
           {ControlKind::RadioButton, D::IDC_COMMA, "Comma", 118, 72, 42, 10, 0},
           {ControlKind::RadioButton, D::IDC_TAB_SEPARATOR, "Tab", 164, 72, 30, 10, 0},
           {ControlKind::RadioButton, D::IDC_CUSTOM, "ETC", 198, 72, 30, 10, 0},
           {ControlKind::Edit, D::IDC_CUSTOM_SEPARATOR, "", 232, 70, 20, 13, WS_TABSTOP | WS_GROUP},
           {ControlKind::CheckBox, D::IDC_FIRST_LINE_NAMES, "Use first line of file as field name", 14, 92,
            160, 10, WS_TABSTOP},
           {ControlKind::Static, D::IDC_PREVIEW_LABEL, "ﾌﾟﾚﾋﾞｭｰ", 14, 94, 60, 10, 0},
           {ControlKind::ListView, D::IDC_PREVIEW, "", 14, 106, 272, 82,
            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP},
           {ControlKind::DefPushButton, IDOK, "OK", 184, 202, 50, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 240, 202, 50, 14, WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
