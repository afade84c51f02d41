// Template 253: the position page of the object property sheet: the left and top edge, the width
// and height with their unit names, whether the ratio is kept, how a single text takes a new size,
// and the lock (the sheet brings OK and Cancel).
#include "dialogs/object_property.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

using P = CObjectProperty;

[[maybe_unused]] const bool kRegistered = [] {
  RegisterDialogTemplate(
      P::IDD,
      {"位置/ｻｲｽﾞ",
       178,
       150,
       {
           {ControlKind::GroupBox, 0xFFFF, "位置", 7, 5, 164, 48, 0},
           {ControlKind::Static, 0xFFFF, "&X:", 16, 20, 30, 10, 0},
           {ControlKind::Edit, P::IDC_X, "", 50, 18, 64, 12, WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, P::IDC_UNIT_X, "mm", 118, 20, 30, 10, 0},
           {ControlKind::Static, 0xFFFF, "&Y:", 16, 36, 30, 10, 0},
           {ControlKind::Edit, P::IDC_Y, "", 50, 34, 64, 12, WS_TABSTOP},
           {ControlKind::Static, P::IDC_UNIT_Y, "mm", 118, 36, 30, 10, 0},
           {ControlKind::GroupBox, 0xFFFF, "ｻｲｽﾞ", 7, 58, 164, 62, 0},
           {ControlKind::Static, 0xFFFF, "幅(&W) :", 16, 73, 32, 10, 0},
           {ControlKind::Edit, P::IDC_WIDTH, "", 50, 71, 64, 12, WS_TABSTOP},
           {ControlKind::Static, P::IDC_UNIT_WIDTH, "mm", 118, 73, 30, 10, 0},
           {ControlKind::Static, 0xFFFF, "高さ(&H) :", 16, 89, 32, 10, 0},
           {ControlKind::Edit, P::IDC_HEIGHT, "", 50, 87, 64, 12, WS_TABSTOP},
           {ControlKind::Static, P::IDC_UNIT_HEIGHT, "mm", 118, 89, 30, 10, 0},
           {ControlKind::CheckBox, P::IDC_KEEP_RATIO, "縦横比を固定(&P)", 16, 104, 100, 10, WS_TABSTOP},
           {ControlKind::RadioButton, P::IDC_RESIZE, "ｻｲｽﾞ変更(&S)", 16, 126, 70, 10, WS_TABSTOP | WS_GROUP},
           {ControlKind::RadioButton, P::IDC_SPACING, "間隔変更(&V)", 90, 126, 70, 10, 0},
           {ControlKind::CheckBox, P::IDC_LOCK, "ﾛｯｸ(&L)", 16, 138, 60, 10, WS_TABSTOP | WS_GROUP},
       },
       0});
  return true;
}();

}  // namespace
