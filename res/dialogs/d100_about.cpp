// Template 100: the About box. The box takes the size of its picture when it opens and places the
// credits strip and the two links itself.
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"
#include "shell/about_dlg.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  using D = CAboutDlg;
  RegisterDialogTemplate(
      D::IDD, {"ﾊﾞｰｼﾞｮﾝ情報",
               260,
               210,
               {
                   {ControlKind::Static, D::IDC_CREDITS, "About Info", 97, 144, 150, 35, 0},
                   {ControlKind::Static, D::IDC_WEB_LINK, "www.korvanthel.example", 174, 187, 99, 6, 0},
                   {ControlKind::Static, D::IDC_MAIL_LINK, "support@korvanthel.example", 182, 180, 99, 6, 0},
               },
               0});
  return true;
}();

}  // namespace
