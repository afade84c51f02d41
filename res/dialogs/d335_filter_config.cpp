// Template 335: the effect strength dialog. The preview at the left; the direction or channel
// list, the value with its slider and the preview switch at the right, the buttons under them.
#include "dialogs/filter_config_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before an effect command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CFilterConfigDlg;
  RegisterDialogTemplate(
      D::IDD, {"ﾌｨﾙﾀ構成",
               236,
               124,
               {
                   {ControlKind::OwnerDrawButton, D::IDC_PREVIEW, "", 7, 7, 109, 108, BS_OWNERDRAW},
                   {ControlKind::ComboBox, D::IDC_LIST, "", 124, 8, 104, 80,
                    CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
                   {ControlKind::Edit, D::IDC_VALUE, "", 124, 30, 36, 13, WS_TABSTOP | WS_GROUP},
                   {ControlKind::Slider, D::IDC_SLIDER, "", 124, 48, 104, 18, WS_TABSTOP},
                   {ControlKind::CheckBox, D::IDC_SHOW_PREVIEW, "ﾌﾟﾚﾋﾞｭｰ(&V)", 126, 74, 80, 10, WS_TABSTOP},
                   {ControlKind::DefPushButton, IDOK, "OK", 126, 101, 50, 14, WS_TABSTOP | WS_GROUP},
                   {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 180, 101, 50, 14, WS_TABSTOP},
               },
               0});
  return true;
}();

}  // namespace
