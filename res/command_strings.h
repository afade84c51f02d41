// The strings of the commands on the program's tool bars: the prompt the message pane shows while
// the command's menu item is highlighted or the pointer is on its button, then after a line break
// the button's tip.
#pragma once

#include "platform/base/types.h"

// The command's string, or nullptr when it has none.
const char* FindCommandString(UINT id);
