// Template 395: the record list. A virtual list of the records fills the dialog above an etched
// line; OK and Cancel stand centred below it, with the always hidden deselect button left of OK.
// The dialog has a sizing frame: its size handler keeps the list filling it.
#include "labels/record_list_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/list_ctrl.h"
#include "platform/framework/messages.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  using D = CRecordListDlg;
  RegisterDialogTemplate(
      D::IDD,
      {"一覧表示",
       360,
       220,
       {
           {ControlKind::ListView, D::IDC_LIST, "", 8, 8, 344, 168,
            LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDATA | LVS_SHAREIMAGELISTS | WS_BORDER | WS_TABSTOP},
           {ControlKind::Static, D::IDC_LINE, "", 8, 184, 344, 2, SS_ETCHEDHORZ},
           {ControlKind::PushButton, D::IDC_DESELECT, "選択解除", 60, 196, 58, 14, WS_TABSTOP},
           {ControlKind::DefPushButton, IDOK, "OK", 122, 196, 58, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 184, 196, 58, 14, WS_TABSTOP},
       },
       WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX});
  return true;
}();

}  // namespace
