// Template 385: the query settings dialog. A header line names the columns; five rows follow, each
// a check box, the field list, "=>" and the shown text of its clause, and at the right the join
// list that leads to the next row. "標準(&D)" and "結果(&R)" stand at the bottom left, OK and
// Cancel at the bottom right.
#include "labels/query_setting_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  using D = CQuerySettingDlg;
  std::vector<DialogControlDef> c = {
      {ControlKind::Static, 0xFFFF, "ﾌｨｰﾙﾄﾞ", 20, 7, 90, 9, 0},
      {ControlKind::Static, 0xFFFF, "式", 130, 7, 110, 9, 0},
      {ControlKind::Static, 0xFFFF, "条件", 246, 7, 44, 9, 0},
  };
  for (int r = 0; r < D::kRows; ++r) {
    const int y = 20 + 22 * r;
    c.push_back({ControlKind::CheckBox, D::kCheckIds[r], "", 7, y + 2, 10, 10,
                 BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP});
    c.push_back({ControlKind::ComboBox, D::kFieldIds[r], "", 20, y, 90, 100,
                 CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP});
    c.push_back({ControlKind::Static, 0xFFFF, "=>", 114, y + 2, 12, 9, 0});
    c.push_back({ControlKind::Edit, D::kShownIds[r], "", 130, y, 110, 13, ES_READONLY | ES_AUTOHSCROLL});
    if (r < D::kRows - 1)
      c.push_back({ControlKind::ComboBox, D::kJoinIds[r], "", 246, y, 44, 40, CBS_DROPDOWNLIST | WS_TABSTOP});
  }
  c.push_back({ControlKind::PushButton, D::IDC_DEFAULT, "標準(&D)", 7, 134, 50, 14, WS_TABSTOP | WS_GROUP});
  c.push_back({ControlKind::PushButton, D::IDC_RESULT, "結果(&R)", 62, 134, 50, 14, WS_TABSTOP});
  c.push_back({ControlKind::DefPushButton, IDOK, "OK", 186, 134, 50, 14, WS_TABSTOP});
  c.push_back({ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 240, 134, 50, 14, WS_TABSTOP});
  RegisterDialogTemplate(D::IDD, {"ｸｴﾘ設定", 297, 155, std::move(c), 0});
  return true;
}();

}  // namespace
