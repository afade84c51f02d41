// Template 248: the edit and grid page of the settings sheet. The undo limit, the knife's width
// and the move step at the top, the grid and guide-line group in the middle, auto-save and the
// pictures check at the bottom; each length with its unit after it.
#include "dialogs/set_up_edit_tab.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

namespace {

using P = CSetUpEditTab;

void Row(std::vector<DialogControlDef>& c, const char* label, UINT edit, UINT spin, UINT unitID,
         const char* unit, int x, int y) {
  if (label) c.push_back({ControlKind::Static, 0xFFFF, label, x, y + 2, 70, 9, 0});
  c.push_back({ControlKind::Edit, edit, "", x + 72, y, 50, 13, WS_TABSTOP | WS_GROUP});
  if (spin) c.push_back({ControlKind::Spin, spin, "", x + 122, y, 10, 13, UDS_SETBUDDYINT});
  c.push_back({ControlKind::Static, unitID, unit, x + 136, y + 2, 30, 9, 0});
}

void CheckBox(std::vector<DialogControlDef>& c, UINT id, const char* caption, int x, int y) {
  c.push_back({ControlKind::CheckBox, id, caption, x, y, 110, 10, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP});
}

[[maybe_unused]] const bool kRegistered = [] {
  std::vector<DialogControlDef> c;
  Row(c, "ｱﾝﾄﾞｩ回数(&N):", P::IDC_UNDO, P::IDC_UNDO_SPIN, 0xFFFF, "回", 8, 8);
  Row(c, "ﾅｲﾌの幅(&K):", P::IDC_KNIFE, 0, P::IDC_KNIFE_UNIT, "mm", 8, 26);
  Row(c, "移動量(&M):", P::IDC_MOVE, 0, P::IDC_MOVE_UNIT, "mm", 8, 44);
  c.push_back({ControlKind::GroupBox, 0xFFFF, "ｸﾞﾘｯﾄﾞ/ｶﾞｲﾄﾞﾗｲﾝ", 4, 62, 282, 84, 0});
  CheckBox(c, P::IDC_SHOW_GRID, "ｸﾞﾘｯﾄﾞを表示(&G)", 12, 74);
  Row(c, "ｸﾞﾘｯﾄﾞ間隔(&S):", P::IDC_GRID_SIZE, P::IDC_GRID_SIZE_SPIN, P::IDC_GRID_UNIT, "mm", 120, 72);
  CheckBox(c, P::IDC_SNAP_GRID, "ｸﾞﾘｯﾄﾞにｽﾅｯﾌﾟ", 12, 96);
  Row(c, "吸着範囲:", P::IDC_GRID_GAP, P::IDC_GRID_GAP_SPIN, 0xFFFF, "pt", 120, 94);
  CheckBox(c, P::IDC_SNAP_GUIDES, "ｶﾞｲﾄﾞﾗｲﾝにｽﾅｯﾌﾟ(&U)", 12, 118);
  Row(c, "吸着範囲:", P::IDC_GUIDE_GAP, P::IDC_GUIDE_GAP_SPIN, 0xFFFF, "pt", 120, 116);
  CheckBox(c, P::IDC_AUTO_SAVE, "自動保存(&A)", 12, 156);
  c.push_back({ControlKind::Edit, P::IDC_MINUTES, "", 120, 154, 40, 13, WS_TABSTOP | WS_GROUP});
  c.push_back({ControlKind::Spin, P::IDC_MINUTES_SPIN, "", 160, 154, 10, 13, UDS_SETBUDDYINT | UDS_WRAP});
  c.push_back({ControlKind::Static, 0xFFFF, "分", 174, 156, 20, 9, 0});
  CheckBox(c, P::IDC_SAVE_INSIDE, "ｲﾒｰｼﾞも保存する(&M)", 12, 176);
  RegisterDialogTemplate(P::IDD, {"編集/ｸﾞﾘｯﾄﾞ", 290, 196, std::move(c), 0});
  return true;
}();

}  // namespace
