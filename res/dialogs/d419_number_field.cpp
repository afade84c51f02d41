// Template 419: the number field dialog: the field's information, the digit grouping.
#include "labels/field_print_dlg.h"
#include "res/dialogs/field_print_layout.h"

namespace {

// Registered when the program starts, before the label settings dialog can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CNumberFieldDlg;
  RegisterDialogTemplate(D::IDD, {"Numberﾀｲﾌﾟ項目の設定", 200, 106,
                                  vel::res::FieldPrintControls(
                                      D::IDC_TYPE, D::IDC_NAME,
                                      {
                                          {ControlKind::GroupBox, 0xFFFF, "印刷設定", 7, 52, 186, 28, 0},
                                          {ControlKind::CheckBox, D::IDC_GROUPING, "ｶﾝﾏ( , )編集する(&T)", 14,
                                           64, 150, 10, WS_TABSTOP | WS_GROUP},
                                      },
                                      86),
                                  0});
  return true;
}();

}  // namespace
