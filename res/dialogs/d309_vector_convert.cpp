// Template 309: the colour vectorizing dialog; its colour list is created at run time.
#include "dialogs/vector_convert_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the vector conversion can open it.
[[maybe_unused]] const bool kRegistered = [] {
  RegisterDialogTemplate(CVectorConvertDlg::IDD,
                         {"ﾍﾞｸﾀｰ変換",
                          170,
                          190,
                          {
                              {ControlKind::DefPushButton, IDOK, "OK", 112, 7, 50, 14, WS_TABSTOP},
                              {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 112, 24, 50, 14, WS_TABSTOP},
                          },
                          0});
  return true;
}();

}  // namespace
