// Template 249: the align dialog, with the pictures of its choices. The sample stands at the top
// left, the horizontal choices in a row under it and the vertical ones in a column at its right;
// each radio button has no text of its own and is followed by its picture.
#include "dialogs/align_objects_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"
#include "platform/gdi/bitmap_resource.h"

namespace {

#include "res/dialogs/d249_align_pictures.inc"

DialogControlDef Radio(UINT id, int x, int y, bool first) {
  return {ControlKind::RadioButton,
          id,
          "",
          x,
          y,
          10,
          10,
          BS_AUTORADIOBUTTON | WS_TABSTOP | (first ? WS_GROUP : 0u)};
}

DialogControlDef Picture(const char* name, int x, int y) {
  return {ControlKind::Static, 0xFFFF, name, x, y, 14, 14, SS_BITMAP};
}

// Registered when the program starts, before the align action can open it.
[[maybe_unused]] const bool kRegistered = [] {
  for (const AlignPicture& picture : kAlignPictures)
    RegisterBitmapResource(picture.name, picture.bytes, picture.size);
  std::vector<DialogControlDef> controls = {
      {ControlKind::OwnerDrawButton, CAlignObjectsDlg::IDC_SAMPLE, "", 7, 7, 103, 120, BS_OWNERDRAW},
  };
  const struct {
    UINT id;
    const char* picture;
  } horizontal[] = {{1300, "VERT_LEFTBOTTON"},
                    {1858, "VERT_MIDDLEBOTTON"},
                    {1321, "VERT_RIGHTBOTTON"},
                    {1327, "VERT_SAMEGAP"},
                    {1332, "CHECKOFF"}},
    vertical[] = {{1322, "HORZ_TOPBUTTON"},
                  {1323, "HORZ_MIDDLEBUTTON"},
                  {1324, "HORZ_BOTTOMBUTTON"},
                  {1326, "HORZ_SAMEGAP"},
                  {1333, "CHECKOFF"}};
  for (int i = 0; i < 5; ++i) {
    const int x = 7 + 27 * i;
    controls.push_back(Radio(horizontal[i].id, x, 135, i == 0));
    controls.push_back(Picture(horizontal[i].picture, x + 11, 133));
  }
  for (int i = 0; i < 5; ++i) {
    const int y = 10 + 24 * i;
    controls.push_back(Radio(vertical[i].id, 118, y + 2, i == 0));
    controls.push_back(Picture(vertical[i].picture, 128, y));
  }
  controls.push_back({ControlKind::DefPushButton, IDOK, "OK", 150, 10, 45, 14, WS_TABSTOP | WS_GROUP});
  controls.push_back({ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 150, 28, 45, 14, WS_TABSTOP});
  RegisterDialogTemplate(CAlignObjectsDlg::IDD, {"ｵﾌﾞｼﾞｪｸﾄの変更", 202, 154, std::move(controls), 0});
  return true;
}();

}  // namespace
