// The program's tool bar resources: the buttons of each bar (res/toolbars.cpp), registered with
// the framework at start-up.
#pragma once

#include "platform/base/types.h"

// The standard bar and its pictures (32 x 32; transparent colour 0xBFBFBF).
constexpr UINT IDR_STANDARD_BAR = 433;
constexpr UINT IDB_STANDARD_BAR = 497;
constexpr UINT IDB_STANDARD_BAR_DISABLED = 460;

void RegisterToolBars();
