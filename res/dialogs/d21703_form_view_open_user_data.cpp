// Template 21703: the browser of the user's documents, a form without controls until the page is built.
#include "platform/framework/dialog_template.h"
#include "shell/form_view_open_user_data.h"

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  RegisterDialogTemplate(CFormViewOpenUserData::IDD, {"", 0, 0, {}, 0});
  return true;
}();
}  // namespace
