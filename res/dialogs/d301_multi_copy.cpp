// Template 301: the multi-copy dialog. The horizontal and the vertical group stand one under the
// other, each with the number of pieces (an edit with its spin) and the gap between them; OK and
// Cancel at the right.
#include "dialogs/multi_copy_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

using D = CMultiCopyDlg;

// The two rows of a group whose box starts at y.
void Group(std::vector<DialogControlDef>& c, int y, const char* caption, const char* countLabel, UINT count,
           UINT spin, UINT gap, UINT unit) {
  c.push_back({ControlKind::GroupBox, 0xFFFF, caption, 7, y, 140, 44, 0});
  c.push_back({ControlKind::Static, 0xFFFF, countLabel, 14, y + 15, 44, 10, 0});
  c.push_back({ControlKind::Edit, count, "", 60, y + 13, 50, 12, WS_TABSTOP});
  c.push_back({ControlKind::Spin, spin, "", 110, y + 13, 10, 12, UDS_SETBUDDYINT});
  c.push_back({ControlKind::Static, 0xFFFF, "個", 124, y + 15, 20, 10, 0});
  c.push_back({ControlKind::Static, 0xFFFF, "ﾀﾌﾞ:", 14, y + 29, 44, 10, 0});
  c.push_back({ControlKind::Edit, gap, "", 60, y + 27, 50, 12, WS_TABSTOP});
  c.push_back({ControlKind::Static, unit, "mm", 114, y + 29, 30, 10, 0});
}

[[maybe_unused]] const bool kRegistered = [] {
  std::vector<DialogControlDef> c;
  Group(c, 5, "水平", "数量(&N):", D::IDC_HORZ_PIECE, D::IDC_SPIN_HORZ, D::IDC_HORZ_GAP, D::IDC_UNIT_HORZ);
  Group(c, 53, "垂直", "数量:", D::IDC_VERT_PIECE, D::IDC_SPIN_VERT, D::IDC_VERT_GAP, D::IDC_UNIT_VERT);
  c.push_back({ControlKind::DefPushButton, IDOK, "OK", 154, 9, 45, 14, WS_TABSTOP | WS_GROUP});
  c.push_back({ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 154, 27, 45, 14, WS_TABSTOP});
  RegisterDialogTemplate(D::IDD, {"ﾏﾙﾁｺﾋﾟｰ", 206, 104, std::move(c), 0});
  return true;
}();

}  // namespace
