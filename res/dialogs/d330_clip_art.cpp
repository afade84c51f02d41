// Template 330: the clip-art dialog. The kinds and the drawings of the chosen kind at the left,
// the preview at the right, the buttons under the lists.
#include "dialogs/clip_art_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the clip-art command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CClipArtDlg;
  RegisterDialogTemplate(
      D::IDD, {"ｸﾘｯﾌﾟｱｰﾄ",
               250,
               190,
               {
                   {ControlKind::Static, 0xFFFF, "種類(&K):", 7, 7, 100, 9, 0},
                   {ControlKind::ListBox, D::IDC_KINDS, "", 7, 17, 100, 64,
                    LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
                   {ControlKind::Static, 0xFFFF, "選択(&S)", 7, 85, 100, 9, 0},
                   {ControlKind::ListBox, D::IDC_FILES, "", 7, 95, 100, 70,
                    LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP},
                   {ControlKind::Static, 0xFFFF, "ﾌﾟﾚﾋﾞｭｰ", 117, 7, 60, 9, 0},
                   {ControlKind::OwnerDrawButton, D::IDC_PREVIEW, "", 117, 17, 126, 164, BS_OWNERDRAW},
                   {ControlKind::DefPushButton, IDOK, "OK", 7, 169, 48, 14, WS_TABSTOP | WS_GROUP},
                   {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 59, 169, 48, 14, WS_TABSTOP},
               },
               0});
  return true;
}();

}  // namespace
