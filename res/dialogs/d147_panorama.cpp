// Template 147: the panorama dialog. The edge picture stands at the top left with the four edge
// buttons beside it in a cross; under them the two check boxes, the three align pictures and the
// distance; OK and Cancel at the right.
#include "dialogs/panorama_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"
#include "platform/gdi/bitmap_resource.h"

namespace {

#include "res/dialogs/d147_panorama_pictures.inc"

// Registered when the program starts, before the panorama action can open it.
[[maybe_unused]] const bool kRegistered = [] {
  for (const EdgePicture& picture : kEdgePictures)
    RegisterBitmapResource(picture.name, picture.bytes, picture.size);
  const DWORD radio = BS_AUTORADIOBUTTON | BS_BITMAP;
  RegisterDialogTemplate(
      CPanoramaDlg::IDD,
      {"ﾊﾟﾉﾗﾏ",
       214,
       150,
       {
           {ControlKind::OwnerDrawButton, CPanoramaDlg::IDC_PICTURE, "", 7, 7, 56, 72, BS_OWNERDRAW},
           {ControlKind::PushButton, CPanoramaDlg::IDC_TOP, "上", 92, 10, 28, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, CPanoramaDlg::IDC_LEFT, "左", 72, 28, 28, 14, WS_TABSTOP},
           {ControlKind::PushButton, CPanoramaDlg::IDC_RIGHT, "右", 112, 28, 28, 14, WS_TABSTOP},
           {ControlKind::PushButton, CPanoramaDlg::IDC_BOTTOM, "下", 92, 46, 28, 14, WS_TABSTOP},
           {ControlKind::CheckBox, CPanoramaDlg::IDC_FIT_LENGTH, "長さに合わせる(&F)", 72, 66, 80, 10,
            BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
           {ControlKind::CheckBox, CPanoramaDlg::IDC_REVERSE, "反転(&R)", 72, 80, 80, 10,
            BS_AUTOCHECKBOX | WS_TABSTOP},
           {ControlKind::GroupBox, 0xFFFF, "", 7, 92, 140, 30, 0},
           {ControlKind::RadioButton, CPanoramaDlg::IDC_ALIGN_ABOVE, "", 14, 101, 38, 18,
            radio | WS_TABSTOP | WS_GROUP},
           {ControlKind::RadioButton, CPanoramaDlg::IDC_ALIGN_ON, "", 58, 101, 38, 18, radio},
           {ControlKind::RadioButton, CPanoramaDlg::IDC_ALIGN_BELOW, "", 102, 101, 38, 18, radio},
           {ControlKind::Static, 0xFFFF, "間隔(&I)", 7, 131, 34, 8, SS_LEFT | WS_GROUP},
           {ControlKind::Edit, CPanoramaDlg::IDC_GAP, "", 44, 129, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP},
           {ControlKind::Static, CPanoramaDlg::IDC_GAP_UNIT, "mm", 98, 131, 30, 8, SS_LEFT},
           {ControlKind::DefPushButton, IDOK, "確定(&A)", 157, 7, 50, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 157, 25, 50, 14, WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
