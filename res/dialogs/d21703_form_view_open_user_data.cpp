// Template 21703: the browser of the user's documents. The page places the controls over its
// picture itself; the frame and the file list stay hidden.
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/list_ctrl.h"
#include "platform/framework/messages.h"
#include "shell/form_view_open_user_data.h"

namespace {
using V = CFormViewOpenUserData;
[[maybe_unused]] const bool kRegistered = [] {
  RegisterDialogTemplate(
      V::IDD, {"",
               300,
               240,
               {
                   {ControlKind::Static, V::IDC_FRAME, "", 0, 0, 300, 240, 0},
                   {ControlKind::ListBox, V::IDC_FILES, "", 10, 50, 70, 150, LBS_SORT | WS_VSCROLL},
                   {ControlKind::ListView, V::IDC_THUMBNAILS, "", 88, 50, 212, 150,
                    LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTDESCENDING | WS_TABSTOP},
               },
               0});
  return true;
}();
}  // namespace
