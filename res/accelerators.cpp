#include "res/accelerators.h"

#include "platform/framework/accelerator.h"
#include "platform/framework/messages.h"

namespace {

constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr WORD kF5 = VK_F1 + 4, kF6 = VK_F1 + 5, kF7 = VK_F1 + 6;

AccelEntry Key(BYTE flags, UINT key, UINT cmd) {
  return {flags, static_cast<WORD>(key), static_cast<WORD>(cmd)};
}

}  // namespace

void RegisterAccelerators() {
  // The keys of a drawing window.
  RegisterAcceleratorTable(IDR_DRAWTYPE, {
                                             Key(kCtrl, VK_ADD, 32834),       // zoom in
                                             Key(kCtrl, VK_SUBTRACT, 32811),  // zoom out
                                             Key(FVIRTKEY, kF5, 32886),       // whole page
                                             Key(FVIRTKEY, kF6, 33146),       // fit height
                                             Key(FVIRTKEY, kF7, 33145),       // fit width
                                             Key(kCtrl, VK_MULTIPLY, 57642),  // select all
                                             Key(FVIRTKEY, VK_DELETE, 57632), Key(kCtrl, 'Z', 57643),  // undo
                                             Key(kCtrl, 'Y', 57644),                                   // redo
                                             Key(kCtrl, 'J', 33066),  // settings
                                             Key(kCtrl, 'R', 32835),  // redraw
                                             Key(kCtrl, 'W', 32821),  // outline
                                             Key(kCtrl, 'P', 57607),  // print
                                             Key(kCtrl, 'S', 57603),  // save
                                             Key(kCtrl, 'E', 33183),  // export
                                             // node editing
                                             Key(FVIRTKEY, VK_INSERT, 33177),           // add node
                                             Key(FVIRTKEY | FALT, VK_SUBTRACT, 33179),  // split node
                                             Key(FVIRTKEY | FALT, VK_MULTIPLY, 33174),  // join nodes
                                             Key(FVIRTKEY, VK_F1 + 10, 33180),          // to lines
                                             Key(FVIRTKEY, VK_F1 + 11, 33181),          // to curves
                                         });
}
