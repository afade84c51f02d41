// Template 247: the table dialog. Three groups stand one under the other (the cells, their size
// and their spacing), each of two rows of a label, an edit with its spin and what the number
// counts; OK and Cancel at the right.
#include "dialogs/auto_box_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

using D = CAutoBoxDlg;

// One row at y: the label, the edit, its spin and the text after it.
void Row(std::vector<DialogControlDef>& c, int y, const char* label, UINT edit, UINT spin, UINT after,
         const char* afterText) {
  c.push_back({ControlKind::Static, 0xFFFF, label, 14, y + 2, 44, 10, 0});
  c.push_back({ControlKind::Edit, edit, "", 60, y, 50, 12, WS_TABSTOP});
  c.push_back({ControlKind::Spin, spin, "", 110, y, 10, 12, UDS_SETBUDDYINT});
  c.push_back({ControlKind::Static, after, afterText, 124, y + 2, 20, 10, 0});
}

[[maybe_unused]] const bool kRegistered = [] {
  std::vector<DialogControlDef> c;
  c.push_back({ControlKind::GroupBox, 0xFFFF, "ｾﾙ", 7, 5, 140, 44, 0});
  Row(c, 18, "列(&H):", D::IDC_COLUMNS, D::IDC_SPIN_COLUMNS, 0xFFFF, "個");
  Row(c, 32, "行(&V):", D::IDC_ROWS, D::IDC_SPIN_ROWS, 0xFFFF, "個");
  c.push_back({ControlKind::GroupBox, 0xFFFF, "ｾﾙｻｲｽﾞ", 7, 53, 140, 44, 0});
  Row(c, 66, "列(&O):", D::IDC_WIDTH, D::IDC_SPIN_WIDTH, D::IDC_UNIT_WIDTH, "mm");
  Row(c, 80, "行(&E):", D::IDC_HEIGHT, D::IDC_SPIN_HEIGHT, D::IDC_UNIT_HEIGHT, "mm");
  c.push_back({ControlKind::GroupBox, 0xFFFF, "ｾﾙ間隔", 7, 101, 140, 44, 0});
  Row(c, 114, "列(&I):", D::IDC_GAP_X, D::IDC_SPIN_GAP_X, D::IDC_UNIT_GAP_X, "mm");
  Row(c, 128, "行(&R):", D::IDC_GAP_Y, D::IDC_SPIN_GAP_Y, D::IDC_UNIT_GAP_Y, "mm");
  c.push_back({ControlKind::DefPushButton, IDOK, "OK", 154, 9, 45, 14, WS_TABSTOP | WS_GROUP});
  c.push_back({ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 154, 27, 45, 14, WS_TABSTOP});
  RegisterDialogTemplate(D::IDD, {"ﾃｰﾌﾞﾙ", 206, 152, std::move(c), 0});
  return true;
}();

}  // namespace
