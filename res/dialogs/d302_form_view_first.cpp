// Template 302: the start page, a form without controls (the page is a picture it paints).
#include "platform/framework/dialog_template.h"
#include "shell/form_view_first.h"

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  RegisterDialogTemplate(CFormViewFirst::IDD, {"", 0, 0, {}, 0});
  return true;
}();
}  // namespace
