// Template 444: the panorama-copy dialog. The previews of the object and the path stand side by
// side with the swap button between them; the copy and align groups at the right; the two check
// boxes under the previews; OK and Cancel at the bottom right.
#include "dialogs/panorama_copy_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

using D = CPanoramaCopyDlg;

// Registered when the program starts, before the panorama copy can open it.
[[maybe_unused]] const bool kRegistered = [] {
  const DWORD radio = BS_AUTORADIOBUTTON | BS_BITMAP;
  RegisterDialogTemplate(
      D::IDD,
      {"ﾊﾟﾉﾗﾏのｺﾋﾟｰ",
       384,
       178,
       {
           {ControlKind::Static, 0xFFFF, "ﾎﾟﾘｺﾞﾝ", 7, 7, 105, 8, SS_LEFT},
           {ControlKind::OwnerDrawButton, D::IDC_OBJECT_PREVIEW, "", 7, 17, 105, 120, BS_OWNERDRAW},
           {ControlKind::PushButton, D::IDC_SWAP, "<->", 116, 70, 24, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, 0xFFFF, "Path", 144, 7, 105, 8, SS_LEFT},
           {ControlKind::OwnerDrawButton, D::IDC_PATH_PREVIEW, "", 144, 17, 105, 120, BS_OWNERDRAW},
           {ControlKind::GroupBox, 0xFFFF, "ｺﾋﾟｰ", 256, 7, 121, 80, 0},
           {ControlKind::RadioButton, D::IDC_BY_COUNT, "ｺﾋﾟｰ(&C)", 262, 18, 60, 10,
            BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
           {ControlKind::Edit, D::IDC_COUNT, "", 272, 30, 40, 12, ES_AUTOHSCROLL | WS_TABSTOP},
           {ControlKind::Static, 0xFFFF, "EA", 316, 32, 20, 8, SS_LEFT},
           {ControlKind::RadioButton, D::IDC_BY_SPACING, "間隔(&I)", 262, 46, 60, 10, BS_AUTORADIOBUTTON},
           {ControlKind::Edit, D::IDC_SPACING, "", 272, 58, 40, 12, ES_AUTOHSCROLL | WS_TABSTOP},
           {ControlKind::Static, D::IDC_SPACING_UNIT, "mm", 316, 60, 26, 8, SS_LEFT},
           {ControlKind::CheckBox, D::IDC_ALLOW_GAP, "ｷﾞｬｯﾌﾟ", 272, 73, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
           {ControlKind::GroupBox, 0xFFFF, "Align", 256, 92, 121, 58, 0},
           {ControlKind::RadioButton, D::IDC_ALIGN_ABOVE, "", 261, 102, 37, 18,
            radio | WS_TABSTOP | WS_GROUP},
           {ControlKind::RadioButton, D::IDC_ALIGN_ON, "", 299, 102, 37, 18, radio},
           {ControlKind::RadioButton, D::IDC_ALIGN_BELOW, "", 337, 102, 37, 18, radio},
           {ControlKind::Static, 0xFFFF, "ｷﾞｬｯﾌﾟ(&G)", 262, 125, 40, 8, SS_LEFT | WS_GROUP},
           {ControlKind::Edit, D::IDC_GAP, "", 262, 135, 44, 12, ES_AUTOHSCROLL | WS_TABSTOP},
           {ControlKind::Static, D::IDC_GAP_UNIT, "mm", 310, 137, 30, 8, SS_LEFT},
           {ControlKind::CheckBox, D::IDC_ROTATE, "ﾊﾟｽに沿って回転(&F)", 7, 143, 110, 10,
            BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
           {ControlKind::CheckBox, D::IDC_DELETE_PATH, "ﾊﾟｽの削除&D)", 144, 143, 100, 10,
            BS_AUTOCHECKBOX | WS_TABSTOP},
           {ControlKind::DefPushButton, IDOK, "OK", 273, 157, 50, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 327, 157, 50, 14, WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
