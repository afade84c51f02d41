// The Qt side of menus (platform-internal).
#pragma once

#include "platform/framework/menu.h"

class QMenu;

namespace vel {

// Fills a Qt menu with the items of menu; popups fill themselves when they open, after the
// owner's update handlers ran. With sendCommands, choosing an item sends WM_COMMAND to the owner.
void FillQtMenu(QMenu* qmenu, CMenu* menu, CWnd* owner, bool sendCommands);

// The owner's frame is told of the menu's highlighted items (WM_MENUSELECT) and, when the menu
// closes, that it closed.
void ConnectMenuClose(QMenu* qmenu, CWnd* owner);

BOOL TrackPopup(CMenu* menu, UINT nFlags, int x, int y, CWnd* pWnd);

}  // namespace vel
