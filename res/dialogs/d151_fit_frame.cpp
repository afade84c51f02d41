// Template 151: the fit-to-frame dialog. The 24 shape buttons stand four to a row in six rows,
// each captioned with the base name of its pictures (FRAME01 ... FRAME24: "U" the normal face,
// "D" the pressed one, 32 x 32 pixels), with "確定" and "ｷｬﾝｾﾙ" below them.
#include <cstdio>
#include <string>

#include "dialogs/fit_frame_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"
#include "platform/gdi/bitmap_resource.h"
#include "res/embedded.h"

namespace {

// Registered when the program starts, before the fit-to-frame command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  std::vector<DialogControlDef> controls;
  for (int i = 0; i < CFitFrameDlg::kShapeCount; ++i) {
    char base[16];
    std::snprintf(base, sizeof base, "FRAME%02d", i + 1);
    for (const char* face : {"U", "D"}) {
      const std::string name = std::string(base) + face;
      if (const EmbeddedFile* f = FindEmbeddedFile(("bitmaps/" + name + ".png").c_str()))
        RegisterBitmapResource(name.c_str(), f->bytes, f->size);
    }
    const int x = 7 + 25 * (i % 4), y = 7 + 25 * (i / 4);
    controls.push_back({ControlKind::OwnerDrawButton, CFitFrameDlg::kButtonIds[static_cast<size_t>(i)], base,
                        x, y, 22, 22, BS_OWNERDRAW | WS_TABSTOP});
  }
  controls.push_back({ControlKind::DefPushButton, IDOK, "確定", 7, 160, 46, 14, WS_TABSTOP | WS_GROUP});
  controls.push_back({ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 59, 160, 46, 14, WS_TABSTOP});
  RegisterDialogTemplate(CFitFrameDlg::IDD, {"ﾌﾚｰﾑに合わせる", 112, 181, std::move(controls), 0});
  return true;
}();

}  // namespace
