// Template 312: the 3-D and shadow dialog. Left, the kind and the three values with their edits,
// spins and sliders; in the middle the direction dial with its edit and the three colours; right,
// the preview with OK and Cancel under it. The dial is as high as it is wide on the screen (a
// dialog unit is taller than it is wide).
#include "dialogs/extrude_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

using D = CExtrudeDlg;

DialogControlDef Group(const char* caption, int x, int y, int cx, int cy) {
  return {ControlKind::GroupBox, 0xFFFF, caption, x, y, cx, cy, BS_GROUPBOX};
}

DialogControlDef Label(UINT id, const char* caption, int x, int y, int cx) {
  return {ControlKind::Static, id, caption, x, y, cx, 10, SS_LEFT};
}

DialogControlDef Edit(UINT id, int x, int y, int cx) {
  return {ControlKind::Edit, id, "", x, y, cx, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER};
}

DialogControlDef Spin(UINT id, int x, int y, bool bShowsNumber) {
  return {ControlKind::Spin, id, "", x, y, 10, 12, bShowsNumber ? UDS_SETBUDDYINT : 0u};
}

DialogControlDef Slider(UINT id, int x, int y) {
  return {ControlKind::Slider, id, "", x, y, 84, 14, TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP};
}

DialogControlDef Picker(UINT id, int x, int y) {
  return {ControlKind::OwnerDrawButton, id, "", x, y, 40, 14, BS_OWNERDRAW | WS_TABSTOP};
}

// Registered when the program starts, before the 3-D and shadow command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  std::vector<DialogControlDef> controls = {
      Group("種類", 7, 4, 96, 28),
      {ControlKind::RadioButton, D::IDC_SHADOW, "影(&S)", 15, 16, 36, 10,
       BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
      {ControlKind::RadioButton, D::IDC_3D, "&3D", 57, 16, 36, 10, BS_AUTORADIOBUTTON},
      Group("間隔", 7, 35, 96, 44),
      Edit(D::IDC_DEPTH, 15, 47, 40),
      Spin(D::IDC_DEPTH_SPIN, 55, 47, false),
      Label(D::IDC_DEPTH_UNIT, "mm", 69, 49, 24),
      Slider(D::IDC_DEPTH_SLIDER, 12, 62),
      Group("効果", 7, 82, 96, 44),
      Edit(D::IDC_EFFECT, 15, 94, 30),
      Spin(D::IDC_EFFECT_SPIN, 45, 94, true),
      Label(0xFFFF, "%", 59, 96, 20),
      Slider(D::IDC_EFFECT_SLIDER, 12, 109),
      Group("ｽﾃｯﾌﾟ", 7, 129, 96, 44),
      Edit(D::IDC_STEPS, 15, 141, 30),
      Spin(D::IDC_STEPS_SPIN, 45, 141, true),
      Slider(D::IDC_STEPS_SLIDER, 12, 156),
      Group("方向", 109, 4, 86, 90),
      {ControlKind::OwnerDrawButton, D::IDC_DIAL, "", 126, 14, 52, 56, BS_OWNERDRAW},
      Edit(D::IDC_DIRECTION, 130, 75, 30),
      Spin(D::IDC_DIRECTION_SPIN, 160, 75, true),
      Group("色", 109, 97, 86, 76),
      Label(0xFFFF, "描画色(&F)", 116, 111, 40),
      Picker(D::IDC_FACE_COLOUR, 150, 109),
      Label(D::IDC_START_LABEL, "開始(&A)", 116, 132, 34),
      Picker(D::IDC_START_COLOUR, 150, 130),
      Label(0xFFFF, "終了(&E)", 116, 153, 34),
      Picker(D::IDC_END_COLOUR, 150, 151),
      {ControlKind::OwnerDrawButton, D::IDC_PREVIEW, "", 202, 8, 120, 142, BS_OWNERDRAW},
      {ControlKind::DefPushButton, IDOK, "OK", 202, 157, 56, 14, WS_TABSTOP | WS_GROUP},
      {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 266, 157, 56, 14, WS_TABSTOP},
  };
  RegisterDialogTemplate(D::IDD, {"3D/影", 329, 178, std::move(controls), 0});
  return true;
}();

}  // namespace
