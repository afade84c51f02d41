// Template 391: the query input of a date field. Under the header line: the field's name, the
// first date with its condition, the join list, and the second date with its condition; a hint
// under each date, OK and Cancel below.
#include "labels/query_input_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  using D = CDateQueryDlg;
  constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  RegisterDialogTemplate(
      D::IDD,
      {"Dateﾀｲﾌﾟｸｴﾘ入力",
       380,
       76,
       {
           {ControlKind::Static, 0xFFFF, "ﾌｨｰﾙﾄﾞ", 7, 7, 70, 9, 0},
           {ControlKind::Static, 0xFFFF, "値1", 81, 7, 50, 9, 0},
           {ControlKind::Static, 0xFFFF, "条件1", 135, 7, 70, 9, 0},
           {ControlKind::Static, 0xFFFF, "And", 209, 7, 36, 9, 0},
           {ControlKind::Static, 0xFFFF, "値2", 249, 7, 50, 9, 0},
           {ControlKind::Static, 0xFFFF, "条件2", 303, 7, 70, 9, 0},
           {ControlKind::Edit, D::IDC_FIELD_NAME, "", 7, 18, 70, 13, ES_READONLY | ES_AUTOHSCROLL},
           {ControlKind::Edit, D::IDC_DATE1, "", 81, 18, 50, 13, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::ComboBox, D::IDC_CONDITION1, "", 135, 18, 70, 80, kList},
           {ControlKind::ComboBox, D::IDC_JOIN, "", 209, 18, 36, 60, kList},
           {ControlKind::Edit, D::IDC_DATE2, "", 249, 18, 50, 13, ES_AUTOHSCROLL | WS_TABSTOP},
           {ControlKind::ComboBox, D::IDC_CONDITION2, "", 303, 18, 70, 80, kList},
           {ControlKind::Static, 0xFFFF, "(ex:99-5-25)", 81, 34, 54, 9, 0},
           {ControlKind::Static, 0xFFFF, "(ex:99-5-25)", 249, 34, 54, 9, 0},
           {ControlKind::DefPushButton, IDOK, "OK", 266, 55, 50, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 323, 55, 50, 14, WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
