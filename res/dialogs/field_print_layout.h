// What the field print settings templates share: the field's information at the top (its type
// and name, read-only) and OK and Cancel at the bottom right, in dialogs 200 units wide.
#pragma once

#include <vector>

#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace vel::res {

// The controls of a field print settings dialog: the information group, then the options the
// dialog adds (below y 52), then OK and Cancel at row y.
inline std::vector<DialogControlDef> FieldPrintControls(UINT typeId, UINT nameId,
                                                        std::vector<DialogControlDef> options, int y) {
  constexpr DWORD kReadOnly = ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP;
  std::vector<DialogControlDef> controls = {
      {ControlKind::GroupBox, 0xFFFF, "項目情報", 7, 4, 186, 44, 0},
      {ControlKind::Static, 0xFFFF, "種類", 14, 17, 30, 8, SS_LEFT},
      {ControlKind::Edit, typeId, "", 46, 15, 140, 13, kReadOnly | WS_GROUP},
      {ControlKind::Static, 0xFFFF, "名前", 14, 33, 30, 8, SS_LEFT},
      {ControlKind::Edit, nameId, "", 46, 31, 140, 13, kReadOnly},
  };
  controls.insert(controls.end(), options.begin(), options.end());
  controls.push_back({ControlKind::DefPushButton, IDOK, "OK", 88, y, 50, 14, WS_TABSTOP | WS_GROUP});
  controls.push_back({ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 143, y, 50, 14, WS_TABSTOP});
  return controls;
}

}  // namespace vel::res
