// Template 135: the calendar maker, a form without controls until the page is built.
#include "platform/framework/dialog_template.h"
#include "shell/form_view_calendar.h"

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  RegisterDialogTemplate(CFormViewCalendar::IDD, {"", 0, 0, {}, 0});
  return true;
}();
}  // namespace
