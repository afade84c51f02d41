// Template 153: the text information dialog. The face list at the top (the Japanese list in the
// same place stays hidden), the writing direction and the alignment at the right, the size and the
// gaps in the font group, the sample string and its preview under them, the buttons at the bottom.
#include "dialogs/char_info_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

constexpr DWORD kSpin = UDS_WRAP | UDS_SETBUDDYINT;
constexpr DWORD kFaceList =
    CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_AUTOHSCROLL | CBS_SORT | CBS_HASSTRINGS;

// Registered when the program starts, before the text information command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CCharInfoDlg;
  RegisterDialogTemplate(
      D::IDD,
      {"ﾃｷｽﾄ情報",
       250,
       160,
       {
           {ControlKind::Static, D::IDC_JAPANESE_LABEL, "日本語(&K)", 7, 9, 36, 8, 0},
           {ControlKind::ComboBox, D::IDC_JAPANESE_FACE, "", 46, 7, 140, 120,
            CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
           {ControlKind::Static, D::IDC_FACE_LABEL, "英語(&E)", 7, 9, 36, 8, 0},
           {ControlKind::ComboBox, D::IDC_FACE, "", 46, 7, 140, 120, kFaceList | WS_VSCROLL | WS_TABSTOP},
           {ControlKind::GroupBox, 0xFFFF, "方向", 192, 4, 51, 40, 0},
           {ControlKind::RadioButton, D::IDC_HORIZONTAL, "横書き(&D)", 198, 16, 43, 10,
            BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
           {ControlKind::RadioButton, D::IDC_VERTICAL, "縦書き", 198, 28, 43, 10, BS_AUTORADIOBUTTON},
           {ControlKind::GroupBox, 0xFFFF, "ﾌｫﾝﾄ", 7, 24, 179, 58, 0},
           {ControlKind::Static, 0xFFFF, "ｻｲｽﾞ(&Z)", 14, 38, 44, 8, 0},
           {ControlKind::Edit, D::IDC_SIZE, "", 62, 36, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::Spin, D::IDC_SIZE_SPIN, "", 112, 36, 10, 12, kSpin},
           {ControlKind::Static, D::IDC_UNIT, "mm", 126, 38, 30, 8, 0},
           {ControlKind::Static, 0xFFFF, "文字間隔(&C)", 14, 52, 44, 8, 0},
           {ControlKind::Edit, D::IDC_CHAR_GAP, "", 62, 50, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::Spin, D::IDC_CHAR_GAP_SPIN, "", 112, 50, 10, 12, kSpin},
           {ControlKind::Static, 0xFFFF, "%", 126, 52, 10, 8, 0},
           {ControlKind::Static, 0xFFFF, "行間隔(&L)", 14, 66, 44, 8, 0},
           {ControlKind::Edit, D::IDC_LINE_GAP, "", 62, 64, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::Spin, D::IDC_LINE_GAP_SPIN, "", 112, 64, 10, 12, kSpin},
           {ControlKind::Static, 0xFFFF, "%", 126, 66, 10, 8, 0},
           {ControlKind::GroupBox, 0xFFFF, "配置", 192, 46, 51, 60, 0},
           {ControlKind::RadioButton, D::IDC_LEFT, "左(&L)", 198, 57, 43, 10,
            BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
           {ControlKind::RadioButton, D::IDC_CENTRE, "中央(&C)", 198, 68, 43, 10, BS_AUTORADIOBUTTON},
           {ControlKind::RadioButton, D::IDC_RIGHT, "右(&R)", 198, 79, 43, 10, BS_AUTORADIOBUTTON},
           {ControlKind::RadioButton, D::IDC_JUSTIFY, "均等(&F)", 198, 90, 43, 10, BS_AUTORADIOBUTTON},
           {ControlKind::Static, 0xFFFF, "編集(&E):", 7, 96, 36, 8, 0},
           {ControlKind::Edit, D::IDC_SAMPLE, "", 46, 94, 140, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::OwnerDrawButton, D::IDC_PREVIEW, "", 7, 111, 236, 24, BS_OWNERDRAW},
           {ControlKind::DefPushButton, IDOK, "OK", 139, 140, 50, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 193, 140, 50, 14, WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
