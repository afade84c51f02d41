/*
 * Keeps the display flags in one atomic word, so that threads changing different bits do not lose
 * each other's updates.
 */
#include "platform/imaging/img_display.h"

#include <atomic>

#include "platform/imaging/img_bitmap.h"

namespace {
std::atomic<UINT> g_displayMode{0};
}

UINT ImgGetDisplayMode() { return g_displayMode.load(); }

int ImgSetDisplayMode(UINT mask, UINT value, UINT* previous) {
  UINT old = g_displayMode.load();
  // A failed exchange reloads old, so it ends as the value really replaced.
  while (!g_displayMode.compare_exchange_weak(old, (old & ~mask) | (value & mask))) {
  }
  if (previous) *previous = old;
  return IMG_SUCCESS;
}
