// Templates 21702 and 21700: the two pages of the guide-line sheet, "水平" (its list sorted) and
// "垂直" (its list in the order added). The position to add and its unit above the list, the
// buttons beside it.
#include "dialogs/gride_line_set_sheet.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

DialogTemplate GuidePage(const char* caption, DWORD listSort, UINT clearID) {
  using P = CGrideLinePage;
  return {caption,
          186,
          150,
          {
              {ControlKind::Static, 0xFFFF, "位置(&P):", 8, 10, 40, 9, 0},
              {ControlKind::Edit, P::IDC_VALUE, "", 50, 8, 64, 13, WS_TABSTOP | WS_GROUP},
              {ControlKind::Static, P::IDC_UNIT, "mm", 118, 10, 30, 9, 0},
              {ControlKind::ListBox, P::IDC_LIST, "", 8, 28, 106, 114,
               listSort | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
              {ControlKind::PushButton, P::IDC_ADD, "追加(&A)", 124, 28, 54, 14, WS_TABSTOP | WS_GROUP},
              {ControlKind::PushButton, P::IDC_DELETE, "削除(&D)", 124, 46, 54, 14, WS_TABSTOP},
              {ControlKind::PushButton, clearID, "全て削除(&E)", 124, 64, 54, 14, WS_TABSTOP},
          },
          0};
}

[[maybe_unused]] const bool kRegistered = [] {
  RegisterDialogTemplate(CGrideLineHorzTab::IDD,
                         GuidePage("水平", LBS_SORT, CGrideLineHorzTab::IDC_DELETE_ALL));
  RegisterDialogTemplate(CGrideLineVertTab::IDD, GuidePage("垂直", 0, CGrideLineVertTab::IDC_DELETE_ALL));
  return true;
}();

}  // namespace
