// Helpers of the document-model tests: little-endian byte building, archive round trips and a
// memory context over a colour bitmap.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/coord_mapper.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"

namespace vel::test {

struct Bytes {
  std::string s;
  Bytes& u16(uint32_t v) {
    s += char(v & 0xFF), s += char((v >> 8) & 0xFF);
    return *this;
  }
  Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Bytes& rect(int l, int t, int r, int b) { return u32(l).u32(t).u32(r).u32(b); }
};

// What an object writes into an archive.
template <class T>
std::string StoreBytes(T& obj, CDocument* pDoc = nullptr) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = pDoc;
    obj.Serialize(ar);
    ar.Close();
  }
  const auto v = file.Detach();
  return std::string(v.begin(), v.end());
}

// Reads an object from bytes; the bytes must be used up exactly.
template <class T>
void LoadBytes(T& obj, const std::string& bytes, CDocument* pDoc = nullptr) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = pDoc;
  obj.Serialize(ar);
  EXPECT_EQ(ar.GetBytesRemaining(), 0u);
}

constexpr COLORREF kWhite = 0xFFFFFF;

struct Canvas {
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
  int width, height;
  Canvas(int w, int h) : width(w), height(h) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(w, h, 1, 32, nullptr);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, w, h, kWhite);
  }
  ~Canvas() { dc.SelectObject(old); }
  COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
};

// A mapper of a screen-like device with every field set: one pixel per 100 units at zoom 1, no
// tile or cell, no record.
inline CCoordMapper PageMapper(double zoom = 1.0) {
  CCoordMapper m;
  m.m_pixelsPerUnitX = m.m_pixelsPerUnitY = 0.01;
  m.m_zoom = zoom;
  m.m_clipRect = CRect(0, 0, 0, 0);
  m.m_visibleRect = CRect(0, 0, 10000, 10000);
  m.m_sheetsPerPage = 1;
  m.m_pageBase = 1;
  m.m_pageValue = 0;
  m.m_pRecordSource = nullptr;
  m.m_pTextRecords = nullptr;
  m.m_recordIndex = -1;
  m.m_currentPage = 1;
  return m;
}

// A rectangle path filled with a solid colour and no outline (the caller owns it).
inline CObjPoly* FilledRectPath(int l, int t, int r, int b, COLORREF colour) {
  PolyNode nodes[5];
  MakeRectPath(nodes, l, t, r, b);
  auto* p = new CObjPoly(nodes, 5);
  p->m_bBrush = TRUE;
  p->m_logbrush = {BS_SOLID, colour, 0};
  p->m_bPen = FALSE;
  return p;
}

// The coordinates of every node of the path, in order.
inline std::vector<CPoint> NodePoints(const CObjPoly& p) {
  std::vector<CPoint> v;
  for (const PolyNode& n : p.m_nodes) v.push_back(CPoint(n.x, n.y));
  return v;
}

inline int ChannelGap(COLORREF a, COLORREF b) {
  int d = 0;
  for (int s = 0; s <= 16; s += 8) d = std::max(d, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
  return d;
}

}  // namespace vel::test
