// Template 387: the query input of a Boolean field: the field's name and the condition list under
// their header, OK and Cancel below.
#include "labels/query_input_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  using D = CBoolQueryDlg;
  RegisterDialogTemplate(
      D::IDD, {"Booleanﾀｲﾌﾟｸｴﾘ入力",
               200,
               64,
               {
                   {ControlKind::Static, 0xFFFF, "ﾌｨｰﾙﾄﾞ", 7, 7, 90, 9, 0},
                   {ControlKind::Static, 0xFFFF, "条件", 104, 7, 88, 9, 0},
                   {ControlKind::Edit, D::IDC_FIELD_NAME, "", 7, 18, 90, 13, ES_READONLY | ES_AUTOHSCROLL},
                   {ControlKind::ComboBox, D::IDC_CONDITION, "", 104, 18, 88, 60,
                    CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP},
                   {ControlKind::DefPushButton, IDOK, "OK", 86, 43, 50, 14, WS_TABSTOP | WS_GROUP},
                   {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 142, 43, 50, 14, WS_TABSTOP},
               },
               0});
  return true;
}();

}  // namespace
