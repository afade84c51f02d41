// Template 131: the sample browser, a form without controls until the page is built.
#include "platform/framework/dialog_template.h"
#include "shell/form_view_second.h"

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  RegisterDialogTemplate(CFormViewSecond::IDD, {"", 0, 0, {}, 0});
  return true;
}();
}  // namespace
