// Template 135: the calendar maker. The frame, the year and month edits with their spins, the
// hidden list of design names and the thumbnails; the page places them over its picture.
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/list_ctrl.h"
#include "shell/form_view_calendar.h"

namespace {
using V = CFormViewCalendar;
[[maybe_unused]] const bool kRegistered = [] {
  std::vector<DialogControlDef> c;
  c.push_back({ControlKind::Static, V::IDC_FRAME, "", 0, 0, 320, 250, WS_DISABLED});
  c.push_back({ControlKind::Edit, V::IDC_YEAR, "", 10, 57, 60, 14, WS_TABSTOP});
  c.push_back({ControlKind::Spin, V::IDC_SPIN_YEAR, "", 70, 57, 10, 14, UDS_SETBUDDYINT});
  c.push_back({ControlKind::Edit, V::IDC_MONTH, "", 10, 80, 60, 14, WS_TABSTOP});
  c.push_back({ControlKind::Spin, V::IDC_SPIN_MONTH, "", 70, 80, 10, 14, UDS_SETBUDDYINT});
  c.push_back({ControlKind::ListBox, V::IDC_FILES, "", 10, 57, 74, 160, LBS_SORT});
  c.push_back({ControlKind::ListView, V::IDC_THUMBNAILS, "", 95, 57, 229, 160,
               LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTDESCENDING | WS_TABSTOP});
  RegisterDialogTemplate(V::IDD, {"", 330, 260, std::move(c), 0});
  return true;
}();
}  // namespace
