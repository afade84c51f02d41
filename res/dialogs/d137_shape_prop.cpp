// Template 137: the line-width page of the "Shape Properties" sheet (the sheet brings OK and
// Cancel).
#include "dialogs/shape_prop_page.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

// Registered when the program starts, before any sheet can ask for it.
[[maybe_unused]] const bool kRegistered = [] {
  RegisterDialogTemplate(
      CShapePropPage::IDD,
      {"線",
       150,
       50,
       {
           {ControlKind::Static, 0xFFFF, "線幅(&L):", 10, 14, 40, 10, 0},
           {ControlKind::Edit, CShapePropPage::IDC_LINE_WIDTH, "", 52, 12, 36, 12, ES_NUMBER | WS_TABSTOP},
           {ControlKind::Spin, CShapePropPage::IDC_LINE_WIDTH_SPIN, "", 88, 12, 10, 12,
            UDS_AUTOBUDDY | UDS_SETBUDDYINT},
       },
       0});
  return true;
}();

}  // namespace
