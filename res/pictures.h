// The compiled-in pictures (res/bitmaps, res/cursors, res/icons; see res/embedded.h): the bitmaps
// and icons are registered under the resource id their file name begins with.
#pragma once

void RegisterBitmaps();
void RegisterIcons();
