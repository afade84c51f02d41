// Window classes: the class style (double clicks, redraw on resize), the cursor and the
// background colour a window gets when it is created with the class's name.
#pragma once

#include <optional>

#include "platform/framework/messages.h"

namespace vel {
struct WindowClass {
  UINT style = CS_DBLCLKS;
  HCURSOR cursor = nullptr;
  std::optional<COLORREF> background;
};
// The class registered under this name, or null (also for a null name: the default class).
const WindowClass* FindWindowClass(const char* lpszClassName);
}  // namespace vel

// Registers a class with these properties and returns its name; the same properties give the
// same name. A background colour of CLR_NONE_BACKGROUND means the window is never erased.
constexpr COLORREF CLR_NONE_BACKGROUND = 0xFFFFFFFF;
const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                                COLORREF background = CLR_NONE_BACKGROUND);
