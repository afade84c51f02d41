// Template 141: the child template of the open-file dialog with a preview. The standard controls
// take the place of static 1119; the check box and the preview pane stand to its right.
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/messages.h"
#include "shell/preview_file_dialog.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  RegisterDialogTemplate(
      CPreviewFileDialog::IDD,
      {"",
       420,
       220,
       {
           {ControlKind::Static, stc32, "", 0, 0, 290, 220, 0},
           {ControlKind::CheckBox, CPreviewFileDialog::IDC_PREVIEW, "ﾌﾟﾚﾋﾞｭｰ(&V)", 296, 6, 110, 12,
            WS_TABSTOP},
           {ControlKind::OwnerDrawButton, CPreviewFileDialog::IDC_PANE, "", 296, 22, 118, 150, 0},
       },
       0});
  return true;
}();

}  // namespace
