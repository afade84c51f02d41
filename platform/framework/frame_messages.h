// The messages about a window's frame: its size limits (WM_GETMINMAXINFO), the commands of its
// system menu and caption buttons (WM_SYSCOMMAND), and the place of its client area inside it
// (WM_NCCALCSIZE).
#pragma once

#include "platform/base/types.h"

constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NCCALCSIZE = 0x0083;

// The window's size limits, in pixels of the whole window: maximized size and position, and the
// smallest and largest size the user may drag it to.
struct MINMAXINFO {
  POINT ptReserved{0, 0};
  POINT ptMaxSize{0, 0};
  POINT ptMaxPosition{0, 0};
  POINT ptMinTrackSize{0, 0};
  POINT ptMaxTrackSize{0, 0};
};

// rgrc[0]: the window's rectangle (in its parent's client coordinates), which the handler turns into
// the client area's rectangle.
struct NCCALCSIZE_PARAMS {
  RECT rgrc[3]{};
  void* lppos = nullptr;
};

// System commands (the low four bits of the id are the system's own).
constexpr UINT SC_SIZE = 0xF000;
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_RESTORE = 0xF120;
