// Template 425: the tool palette, a dialog bar; the bar places its controls in pixels when it is
// created.
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"
#include "shell/tool_box_bar.h"

namespace {

// Builds one palette button. The caption "Radio1" and the size 19 by 17 are the same for all
// fourteen, so a call gives only the id, the place and the group bit. That bit is or'ed into the
// shared style: WS_GROUP for the first button and 0 for the rest, so that the buttons following it
// belong to its radio group.
DialogControlDef ToolButton(UINT id, int x, int y, DWORD group) {
  return {ControlKind::RadioButton, id, "Radio1", x, y, 19, 17, 0x50009009 | group};
}

// The lambda runs during static initialization, so registering must not rely on anything set up in
// main.
[[maybe_unused]] const bool kRegistered = [] {
  // The tool ids are also command ids of the tools popup in DrawingMenu, except 33318, so an id
  // changed here must change there too.
  RegisterDialogTemplate(CToolBoxBar::IDD,
                         {"",
                          48,
                          226,
                          {
                              {ControlKind::Static, 1655, "TOOLS", 8, 3, 32, 8, 0x40020000},
                              ToolButton(32875, 3, 15, WS_GROUP),
                              ToolButton(32869, 25, 15, 0),
                              ToolButton(32872, 3, 35, 0),
                              ToolButton(33128, 25, 35, 0),
                              ToolButton(32878, 3, 56, 0),
                              ToolButton(32876, 25, 56, 0),
                              ToolButton(32871, 3, 77, 0),
                              ToolButton(33108, 25, 77, 0),
                              ToolButton(33107, 3, 97, 0),
                              ToolButton(32877, 25, 97, 0),
                              ToolButton(32005, 3, 118, 0),
                              ToolButton(33132, 25, 118, 0),
                              ToolButton(33318, 3, 139, 0),
                              ToolButton(33341, 25, 139, 0),
                              {ControlKind::Static, 1915, "COLOR", 8, 164, 32, 8, 0x40020000},
                              {ControlKind::Static, 1656, "", 27, 181, 17, 15, 0x50000007},
                              {ControlKind::Static, 1657, "", 27, 201, 17, 15, 0x50000007},
                          },
                          0});
  return true;
}();

}  // namespace
