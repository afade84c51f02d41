// The compiled-in bitmaps: PNG files registered by numeric id or by name (res/ registers the
// program's at start-up), loaded by CBitmap::LoadBitmap.
#pragma once

#include <cstddef>

#include "platform/base/types.h"

// The bytes are copied; registering an id or name again replaces its bitmap.
void RegisterBitmapResource(UINT nID, const BYTE* pngBytes, size_t size);
void RegisterBitmapResource(const char* name, const BYTE* pngBytes, size_t size);
