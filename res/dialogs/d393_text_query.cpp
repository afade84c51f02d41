// Template 393: the query input of a text field: the field's name, the value with its hint below,
// and the condition list under their header, OK and Cancel below.
#include "labels/query_input_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  using D = CTextQueryDlg;
  RegisterDialogTemplate(
      D::IDD,
      {"Textﾀｲﾌﾟｸｴﾘ入力",
       262,
       76,
       {
           {ControlKind::Static, 0xFFFF, "ﾌｨｰﾙﾄﾞ", 7, 7, 80, 9, 0},
           {ControlKind::Static, 0xFFFF, "値", 91, 7, 90, 9, 0},
           {ControlKind::Static, 0xFFFF, "条件", 185, 7, 70, 9, 0},
           {ControlKind::Edit, D::IDC_FIELD_NAME, "", 7, 18, 80, 13, ES_READONLY | ES_AUTOHSCROLL},
           {ControlKind::Edit, D::IDC_VALUE, "", 91, 18, 90, 13, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::ComboBox, D::IDC_CONDITION, "", 185, 18, 70, 80,
            CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
           {ControlKind::Static, 0xFFFF, "(ex: flower)  ", 91, 34, 90, 9, 0},
           {ControlKind::DefPushButton, IDOK, "OK", 148, 55, 50, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 205, 55, 50, 14, WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
