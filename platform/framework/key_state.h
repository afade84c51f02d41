// The state of the keys and mouse buttons as the input messages left it.
#pragma once

#include "platform/base/types.h"

// High bit set (negative) while the key is down; low bit toggled by every press.
SHORT GetKeyState(int nVirtKey);
