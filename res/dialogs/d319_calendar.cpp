// Template 319: the calendar dialog. The three styles stand on top (month, weekday titles,
// proportion), then the blocks across and down, then the first year and month; OK and Cancel at
// the bottom.
#include "dialogs/calendar_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

using D = CCalendarDlg;

void Combo(std::vector<DialogControlDef>& c, int y, const char* label, UINT id) {
  c.push_back({ControlKind::Static, 0xFFFF, label, 10, y + 2, 30, 10, 0});
  c.push_back({ControlKind::ComboBox, id, "", 44, y, 80, 80, CBS_DROPDOWNLIST | WS_TABSTOP});
}

void Number(std::vector<DialogControlDef>& c, int y, const char* label, UINT edit, UINT spin) {
  c.push_back({ControlKind::Static, 0xFFFF, label, 16, y + 2, 30, 10, 0});
  c.push_back({ControlKind::Edit, edit, "", 50, y, 50, 12, WS_TABSTOP});
  c.push_back({ControlKind::Spin, spin, "", 100, y, 10, 12, UDS_SETBUDDYINT});
}

[[maybe_unused]] const bool kRegistered = [] {
  std::vector<DialogControlDef> c;
  Combo(c, 8, "月", D::IDC_MONTH_TYPE);
  Combo(c, 24, "曜日", D::IDC_WEEK_TITLE);
  Combo(c, 40, "幅", D::IDC_XY_RATIO);
  c.push_back({ControlKind::GroupBox, 0xFFFF, "ｻｲｽﾞ", 7, 56, 121, 40, 0});
  Number(c, 66, "幅", D::IDC_FORM_X, D::IDC_SPIN_FORM_X);
  Number(c, 80, "高さ", D::IDC_FORM_Y, D::IDC_SPIN_FORM_Y);
  c.push_back({ControlKind::GroupBox, 0xFFFF, "年月", 7, 100, 121, 40, 0});
  Number(c, 110, "年", D::IDC_YEAR, D::IDC_SPIN_YEAR);
  Number(c, 124, "月", D::IDC_MONTH, D::IDC_SPIN_MONTH);
  c.push_back({ControlKind::DefPushButton, IDOK, "OK", 20, 144, 45, 14, WS_TABSTOP | WS_GROUP});
  c.push_back({ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 72, 144, 45, 14, WS_TABSTOP});
  RegisterDialogTemplate(D::IDD, {"ｶﾚﾝﾀﾞｰ", 135, 162, std::move(c), 0});
  return true;
}();

}  // namespace
