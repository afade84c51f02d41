// The program's menus: registered with the framework at start-up (RegisterMenus), found by id.
#pragma once

#include <vector>

#include "platform/base/types.h"

struct MenuResourceItem;

// The main frame's menu, accelerators, icon and title; the start page and its browsers share it.
constexpr UINT IDR_MAINFRAME = 110;
// The menu of a drawing window.
constexpr UINT IDR_DRAWTYPE = 129;
// The context menu of the presentation mode.
constexpr UINT IDM_PRESENTATION = 404;

void RegisterMenus();

// The two main menus (res/menus_main.cpp).
std::vector<MenuResourceItem> FrameMenu();
std::vector<MenuResourceItem> DrawingMenu();
