// The program's menus: registered with the framework at start-up (RegisterMenus), found by id.
#pragma once

#include "platform/base/types.h"

// The menu of a drawing window.
constexpr UINT IDR_DRAWTYPE = 129;
// The context menu of the presentation mode.
constexpr UINT IDM_PRESENTATION = 404;
// The node edit tool's context menu.
constexpr UINT IDM_NODE_CONTEXT = 334;

void RegisterMenus();
