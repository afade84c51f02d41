// Template 270: the gradation dialog. At the left the style list, the eight kind buttons (captioned
// with the base name of their pictures GRAD1 ... GRAD8: "U" the normal face, "D" the pressed one),
// the stop strip, the colour-stop bar and the large preview, with the buttons under them; right of
// the line 1340 the options panel, which the dialog folds away when it opens.
#include <string>

#include "dialogs/gradation_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"
#include "platform/gdi/bitmap_resource.h"
#include "res/embedded.h"

namespace {

// Registered when the program starts, before the gradation command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CGradationDlg;
  std::vector<DialogControlDef> controls;
  controls.push_back({ControlKind::ComboBox, D::IDC_STYLE, "", 6, 7, 130, 147,
                      CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_GROUP});
  for (int i = 0; i < D::kKinds; ++i) {
    const std::string base = "GRAD" + std::to_string(i + 1);
    for (const char* face : {"U", "D"}) {
      const std::string name = base + face;
      if (const EmbeddedFile* f = FindEmbeddedFile(("bitmaps/" + name + ".png").c_str()))
        RegisterBitmapResource(name.c_str(), f->bytes, f->size);
    }
    controls.push_back({ControlKind::OwnerDrawButton, D::kKindIds[i], base, 8 + 16 * i, 25, 16, 16,
                        BS_OWNERDRAW | WS_TABSTOP});
  }
  controls.push_back({ControlKind::OwnerDrawButton, D::IDC_STRIP, "", 6, 51, 12, 119, BS_OWNERDRAW});
  controls.push_back({ControlKind::OwnerDrawButton, D::IDC_STOP_BAR, "", 21, 46, 15, 131, BS_OWNERDRAW | WS_TABSTOP});
  controls.push_back({ControlKind::OwnerDrawButton, D::IDC_PREVIEW, "", 43, 51, 93, 119, BS_OWNERDRAW});
  controls.push_back({ControlKind::DefPushButton, IDOK, "確定", 6, 187, 40, 14, WS_TABSTOP | WS_GROUP});
  controls.push_back({ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 50, 187, 40, 14, WS_TABSTOP});
  controls.push_back({ControlKind::PushButton, D::IDC_OPTIONS, "ｵﾌﾟｼｮﾝ(&O)>>", 94, 187, 42, 14, WS_TABSTOP});
  controls.push_back({ControlKind::Static, D::IDC_PANEL_EDGE, "", 142, 7, 1, 196, SS_BLACKFRAME});
  controls.push_back({ControlKind::PushButton, D::IDC_SAVE_STYLE, "ｽﾀｲﾙ保存(&S)", 148, 7, 58, 14, WS_TABSTOP});
  controls.push_back({ControlKind::PushButton, D::IDC_DELETE_STYLE, "ｽﾀｲﾙ削除(&D)", 148, 24, 58, 14, WS_TABSTOP});
  controls.push_back({ControlKind::Static, 0xFFFF, "色&位置:", 149, 56, 40, 9, 0});
  controls.push_back({ControlKind::Edit, D::IDC_POSITION, "", 149, 67, 30, 13, ES_AUTOHSCROLL | WS_TABSTOP});
  controls.push_back({ControlKind::Static, 0xFFFF, "%", 182, 69, 10, 9, 0});
  controls.push_back({ControlKind::Static, 0xFFFF, "ﾚﾍﾞﾙ(&L):", 149, 93, 26, 9, 0});
  controls.push_back({ControlKind::Edit, D::IDC_LEVEL, "", 175, 91, 24, 13, ES_AUTOHSCROLL | WS_TABSTOP});
  controls.push_back({ControlKind::Spin, D::IDC_LEVEL_SPIN, "", 199, 91, 9, 13, UDS_SETBUDDYINT});
  controls.push_back({ControlKind::Static, 0xFFFF, "角度(&A)", 149, 111, 26, 9, 0});
  controls.push_back({ControlKind::Edit, D::IDC_ANGLE, "", 175, 109, 24, 13, ES_AUTOHSCROLL | WS_TABSTOP});
  controls.push_back({ControlKind::Spin, D::IDC_ANGLE_SPIN, "", 199, 109, 9, 13, UDS_SETBUDDYINT});
  controls.push_back({ControlKind::GroupBox, 0xFFFF, "中心位置(&P)", 148, 132, 60, 50, 0});
  controls.push_back({ControlKind::Static, 0xFFFF, "&X ", 157, 148, 12, 9, 0});
  controls.push_back({ControlKind::Edit, D::IDC_CENTRE_X, "", 171, 146, 30, 13, ES_AUTOHSCROLL | WS_TABSTOP});
  controls.push_back({ControlKind::Static, 0xFFFF, "&Y", 157, 165, 12, 9, 0});
  controls.push_back({ControlKind::Edit, D::IDC_CENTRE_Y, "", 171, 163, 30, 13, ES_AUTOHSCROLL | WS_TABSTOP});
  controls.push_back(
      {ControlKind::PushButton, D::IDC_APPLY_OPTIONS, "ｵﾌﾟｼｮﾝ確定(&A)", 148, 187, 58, 14, WS_TABSTOP});
  RegisterDialogTemplate(D::IDD, {"ｸﾞﾗﾃﾞｰｼｮﾝ", 213, 210, std::move(controls), 0});
  return true;
}();

}  // namespace
