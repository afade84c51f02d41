// Command ids and window ids the framework itself defines.
#pragma once

#include "platform/base/types.h"

constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_CLOSE = 0xE102;
constexpr UINT ID_FILE_SAVE = 0xE103;
constexpr UINT ID_FILE_SAVE_AS = 0xE104;
constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;
constexpr UINT ID_FILE_PRINT = 0xE107;
constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;
constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
constexpr UINT ID_FILE_MRU_LAST = 0xE11F;
constexpr UINT ID_APP_EXIT = 0xE141;
constexpr UINT ID_WINDOW_CASCADE = 0xE131;
constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
// The framework's window commands (the Window menu is the popup that holds one of them).
constexpr UINT AFX_IDM_WINDOW_FIRST = 0xE130;
constexpr UINT AFX_IDM_WINDOW_LAST = 0xE13F;
// The numbered entries of the open document windows at the end of the Window menu.
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;
constexpr int AFX_MAX_LISTED_MDICHILD = 9;

// The view of a frame.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
