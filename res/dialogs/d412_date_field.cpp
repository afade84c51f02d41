// Template 412: the date field dialog: the kind list at the top, the date and the time formats
// side by side below it (simple combo boxes, their lists always shown), the preview under them.
#include "labels/field_print_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the label settings dialog can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CDateFieldDlg;
  constexpr DWORD kFormats = CBS_SIMPLE | WS_VSCROLL | WS_TABSTOP | WS_GROUP;
  RegisterDialogTemplate(
      D::IDD, {"dateﾀｲﾌﾟ項目の設定",
               260,
               172,
               {
                   {ControlKind::GroupBox, 0xFFFF, "ﾌｫｰﾏｯﾄ", 7, 4, 246, 142, 0},
                   {ControlKind::ComboBox, D::IDC_KIND, "", 14, 16, 232, 80,
                    CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
                   {ControlKind::ComboBox, D::IDC_DATE_FORMAT, "", 14, 34, 114, 92, kFormats},
                   {ControlKind::ComboBox, D::IDC_TIME_FORMAT, "", 132, 34, 114, 92, kFormats},
                   {ControlKind::Static, D::IDC_PREVIEW, "", 14, 130, 232, 10, SS_LEFT},
                   {ControlKind::DefPushButton, IDOK, "OK", 148, 152, 50, 14, WS_TABSTOP | WS_GROUP},
                   {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 203, 152, 50, 14, WS_TABSTOP},
               },
               0});
  return true;
}();

}  // namespace
