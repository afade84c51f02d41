// A full-screen memory context (1920 x 1080, 32 bits) and the mapper of a 96-dpi screen at zoom 1,
// for the benchmarks that draw objects as the view paints them.
#pragma once

#include "model/coord_mapper.h"
#include "platform/gdi/dc.h"

struct ScreenContext {
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
  CCoordMapper mapper;

  ScreenContext() {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(1920, 1080, 1, 32, nullptr);
    old = dc.SelectObject(&bitmap);
    mapper.m_pixelsPerUnitX = mapper.m_pixelsPerUnitY = 96 * kInchPerDocUnit;
    mapper.m_zoom = 1.0;
    mapper.m_sheetsPerPage = 1;
    mapper.m_pageBase = 1;
    mapper.m_recordIndex = -1;
    mapper.m_currentPage = 1;
  }
  ~ScreenContext() { dc.SelectObject(old); }
  ScreenContext(const ScreenContext&) = delete;
  ScreenContext& operator=(const ScreenContext&) = delete;
};
