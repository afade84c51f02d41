// Template 410: the text field dialog: the field's information, plain text or an image path.
#include "labels/field_print_dlg.h"
#include "res/dialogs/field_print_layout.h"

namespace {

// Registered when the program starts, before the label settings dialog can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CStringFieldDlg;
  RegisterDialogTemplate(
      D::IDD,
      {"Stringﾀｲﾌﾟ項目設定", 200, 106,
       vel::res::FieldPrintControls(
           D::IDC_TYPE, D::IDC_NAME,
           {
               {ControlKind::GroupBox, 0xFFFF, "印刷設定", 7, 52, 186, 28, 0},
               {ControlKind::RadioButton, D::IDC_PLAIN, "一般", 14, 64, 60, 10, WS_TABSTOP | WS_GROUP},
               {ControlKind::RadioButton, D::IDC_IMAGE_PATH, "ｲﾒｰｼﾞのﾊﾟｽ", 80, 64, 90, 10, 0},
           },
           86),
       0});
  return true;
}();

}  // namespace
