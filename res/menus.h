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
// The select tool's context menus: empty paper (or one object's frame), one text object, several
// objects, one path, one group, one embedded object, one text box, one label field.
constexpr UINT IDM_CONTEXT_PAGE = 317;
constexpr UINT IDM_CONTEXT_TEXT = 318;
constexpr UINT IDM_CONTEXT_OBJECTS = 319;
constexpr UINT IDM_CONTEXT_PATH = 322;
constexpr UINT IDM_CONTEXT_GROUP = 325;
constexpr UINT IDM_CONTEXT_OLE = 327;
constexpr UINT IDM_CONTEXT_TEXT_BOX = 359;
constexpr UINT IDM_CONTEXT_LABEL_FIELD = 360;
// The node edit tool's context menu.
constexpr UINT IDM_NODE_CONTEXT = 334;

void RegisterMenus();

// The two main menus (res/menus_main.cpp).
std::vector<MenuResourceItem> FrameMenu();
std::vector<MenuResourceItem> DrawingMenu();
