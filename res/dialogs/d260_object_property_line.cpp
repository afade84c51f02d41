// Template 260: the line page of the object property sheet: the line list in its group, a width of
// the user's own at the group's foot (the page shortens the group when it hides that row), and the
// fill and line colour pickers (the sheet brings OK and Cancel).
#include "dialogs/object_property_line.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

using L = CObjectPropertyLine;

[[maybe_unused]] const bool kRegistered = [] {
  RegisterDialogTemplate(
      L::IDD,
      {"ﾗｲﾝ&ﾍﾟｲﾝ",
       178,
       150,
       {
           {ControlKind::GroupBox, L::IDC_LINE_GROUP, "ﾗｲﾝ", 7, 5, 142, 80, 0},
           {ControlKind::ComboBox, L::IDC_LINE_LIST, "", 16, 20, 124, 140,
            CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, L::IDC_USER_LABEL, "ﾕｰｻﾞ定義(&U)", 16, 66, 50, 10, 0},
           {ControlKind::Edit, L::IDC_USER_WIDTH, "", 68, 64, 48, 12, WS_TABSTOP},
           {ControlKind::Static, L::IDC_USER_UNIT, "mm", 120, 66, 20, 10, 0},
           {ControlKind::Static, 0xFFFF, "塗り潰し色(&F):", 16, 100, 60, 10, 0},
           {ControlKind::OwnerDrawButton, L::IDC_FILL_COLOUR, "", 80, 98, 50, 14, BS_OWNERDRAW | WS_TABSTOP},
           {ControlKind::Static, 0xFFFF, "線の色(&C):", 16, 120, 60, 10, 0},
           {ControlKind::OwnerDrawButton, L::IDC_LINE_COLOUR, "", 80, 118, 50, 14, BS_OWNERDRAW | WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
