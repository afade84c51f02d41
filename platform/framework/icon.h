// Window icons: pictures (PNG) registered by resource id (res/ registers the program's at
// start-up). A frame loaded from a resource id shows the icon of that id, and the program's main
// window gives its icon to the whole program and to the desktop entry.
#pragma once

#include <cstddef>
#include <string>

#include "platform/base/types.h"

// The bytes are copied; a later registration of the id replaces the icon. FALSE when the bytes
// are not a picture.
BOOL RegisterIconResource(UINT nID, const BYTE* pngBytes, size_t size);

class CWnd;

namespace vel {
// The registered PNG bytes of the id, empty when there is none.
std::string IconResourceBytes(UINT nID);
// Shows the icon of the id on the window (and, for a top-level window, on every window of the
// program without one of its own); nothing when no icon has that id.
void ApplyIcon(CWnd* pWnd, UINT nID);
}  // namespace vel
