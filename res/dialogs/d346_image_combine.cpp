// Template 346: the combine dialog. The preview at the left; the operation list, the sorted list
// of filter images and the preview switch at the right, the buttons under them.
#include "dialogs/image_combine_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the combine command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CImageCombineDlg;
  RegisterDialogTemplate(
      D::IDD, {"ｲﾒｰｼﾞの結合.",
               236,
               136,
               {
                   {ControlKind::OwnerDrawButton, D::IDC_PREVIEW, "", 7, 7, 109, 108, BS_OWNERDRAW},
                   {ControlKind::Static, 0xFFFF, "ﾌｨﾙﾀｰ(&M)", 124, 9, 40, 10, 0},
                   {ControlKind::ComboBox, D::IDC_OPERATION, "", 166, 7, 64, 120,
                    CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
                   {ControlKind::Static, 0xFFFF, "ｲﾒｰｼﾞ(&F)", 124, 26, 60, 10, 0},
                   {ControlKind::ListBox, D::IDC_FILES, "", 124, 37, 106, 64,
                    LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP},
                   {ControlKind::CheckBox, D::IDC_SHOW_PREVIEW, "ﾌﾟﾚﾋﾞｭｰ(&P)", 7, 120, 80, 10, WS_TABSTOP},
                   {ControlKind::DefPushButton, IDOK, "OK", 126, 116, 50, 14, WS_TABSTOP | WS_GROUP},
                   {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 180, 116, 50, 14, WS_TABSTOP},
               },
               0});
  return true;
}();

}  // namespace
