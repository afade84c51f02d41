#include "res/accelerators.h"

#include "platform/framework/accelerator.h"
#include "platform/framework/messages.h"

namespace {

constexpr BYTE kKey = FVIRTKEY;
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kAlt = FVIRTKEY | FALT;
constexpr BYTE kCtrlAlt = FVIRTKEY | FCONTROL | FALT;
constexpr BYTE kCtrlShift = FVIRTKEY | FCONTROL | FSHIFT;
constexpr BYTE kShiftAlt = FVIRTKEY | FSHIFT | FALT;
constexpr WORD kF5 = VK_F1 + 4, kF6 = VK_F1 + 5, kF7 = VK_F1 + 6, kF11 = VK_F1 + 10;

AccelEntry Key(BYTE flags, UINT key, UINT cmd) {
  return {flags, static_cast<WORD>(key), static_cast<WORD>(cmd)};
}

}  // namespace

void RegisterAccelerators() {
  // The keys of the frame while no drawing window is active.
  RegisterAcceleratorTable(IDR_MAINFRAME, {
                                              Key(kCtrl, 'N', 57600),  // new drawing
                                              Key(kCtrl, 'O', 57601),  // open
                                          });
  // The keys of a drawing window. A key listed twice acts on its first entry (Ctrl+A locks).
  RegisterAcceleratorTable(IDR_DRAWTYPE, {
                                             Key(kCtrl, 'N', 57600),          // new drawing
                                             Key(kCtrl, 'O', 57601),          // open
                                             Key(kCtrl, 'S', 57603),          // save
                                             Key(kCtrl, 'P', 57607),          // print
                                             Key(kCtrl, 'I', 32800),          // import
                                             Key(kCtrl, 'E', 33183),          // export
                                             Key(kCtrlShift, 'O', 33182),     // vectorize
                                             Key(kCtrl, 'J', 33066),          // settings
                                             Key(kCtrl, 'Z', 57643),          // undo
                                             Key(kCtrl, 'Y', 57644),          // redo
                                             Key(kCtrl, 'X', 57635),          // cut
                                             Key(kCtrl, 'C', 57634),          // copy
                                             Key(kCtrl, 'V', 57637),          // paste
                                             Key(kKey, VK_DELETE, 57632),     // delete
                                             Key(kCtrl, VK_MULTIPLY, 57642),  // select all
                                             Key(kCtrl, 'B', 33117),          // multiple copy
                                             Key(kCtrl, 'D', 33336),          // continuous copy
                                             Key(kCtrl, VK_ADD, 32834),       // zoom in
                                             Key(kCtrl, VK_SUBTRACT, 32811),  // zoom out
                                             Key(kKey, kF5, 32886),           // whole page
                                             Key(kKey, kF6, 33146),           // fit height
                                             Key(kKey, kF7, 33145),           // fit width
                                             Key(kCtrl, 'W', 32821),          // outline
                                             Key(kCtrl, 'R', 32835),          // redraw
                                             Key(kKey, VK_F8, 33166),         // presentation
                                             Key(kCtrl, VK_HOME, 32837),      // to the front
                                             Key(kCtrl, VK_PRIOR, 32838),     // forward
                                             Key(kCtrl, VK_NEXT, 32839),      // backward
                                             Key(kCtrl, VK_END, 32781),       // to the back
                                             Key(kCtrl, 'G', 32841),          // group
                                             Key(kCtrl, 'U', 32842),          // ungroup
                                             Key(kCtrl, 'L', 32843),          // combine
                                             Key(kCtrl, 'K', 32844),          // break apart
                                             Key(kCtrl, 'A', 59579),          // lock
                                             Key(kCtrl, 'A', 32846),          // snap to the grid
                                             Key(kCtrl, 'Q', 32845),          // to outlines
                                             Key(kCtrlAlt, 'D', 32998),       // edit text
                                             Key(kCtrl, 'T', 3286),           // text information
                                             Key(kCtrl, 'H', 32995),          // horizontal writing
                                             Key(kCtrlAlt, 'V', 32996),       // vertical writing
                                             Key(kCtrl, 'F', 32903),          // the font box
                                             Key(kCtrl, 'M', 33003),          // clip art
                                             Key(kKey, VK_INSERT, 33177),     // add a node
                                             Key(kAlt, VK_SUBTRACT, 33179),   // split a node
                                             Key(kAlt, VK_MULTIPLY, 33174),   // join nodes
                                             Key(kKey, kF11, 33180),          // to a line
                                             Key(kKey, VK_F12, 33181),        // to a curve
                                             Key(kCtrlAlt, '1', 32005),       // zoom tool
                                             Key(kCtrlAlt, '3', 33318),       // label creation
                                             Key(kCtrlAlt, '4', 33341),       // other tools
                                             Key(kCtrlAlt, '5', 33134),       // image tools
                                             Key(kAlt, 'L', 33342),           // label settings
                                         });
}
