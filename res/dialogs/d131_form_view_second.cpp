// Template 131: the sample browser. The page places the controls over its picture itself; the
// frame, the file list and the spin stay hidden.
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/list_ctrl.h"
#include "platform/framework/messages.h"
#include "shell/form_view_second.h"

namespace {
using V = CFormViewSecond;
[[maybe_unused]] const bool kRegistered = [] {
  RegisterDialogTemplate(
      V::IDD,
      {"",
       300,
       240,
       {
           {ControlKind::Static, V::IDC_FRAME, "", 0, 0, 300, 240, 0},
           {ControlKind::ListBox, V::IDC_FOLDERS, "", 10, 50, 70, 150, LBS_SORT | WS_VSCROLL | WS_TABSTOP},
           {ControlKind::ListBox, V::IDC_FILES, "", 25, 100, 80, 65, WS_VSCROLL},
           {ControlKind::Spin, V::IDC_SPIN, "", 100, 100, 10, 14, 0},
           {ControlKind::ListView, V::IDC_THUMBNAILS, "", 88, 50, 212, 150,
            LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTDESCENDING | WS_TABSTOP},
       },
       0});
  return true;
}();
}  // namespace
