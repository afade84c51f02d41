// A test shape of the drawing benchmarks: a filled star-like polygon of 19 corners.
#pragma once

#include <cmath>

#include "model/obj_poly.h"
#include "platform/gdi/gdi_const.h"

// A closed polygon of 19 corners (20 nodes with the closing one) inside the box.
inline CObjPoly* Polygon20(int l, int t, int size, COLORREF colour) {
  PolyNode nodes[20];
  const double cx = l + size / 2.0, cy = t + size / 2.0;
  for (int i = 0; i < 19; ++i) {
    const double a = i * 2 * 3.1415926535 / 19;
    const double r = (i % 2 ? 0.3 : 0.5) * size;
    nodes[i] = {NODE_LINE, static_cast<LONG>(cx + r * std::cos(a)), static_cast<LONG>(cy + r * std::sin(a))};
  }
  nodes[0].flags = NODE_FIRST | NODE_LINE;
  nodes[19] = {NODE_CLOSED | NODE_LAST | NODE_LINE, nodes[0].x, nodes[0].y};
  auto* p = new CObjPoly(nodes, 20);
  p->m_bBrush = TRUE;
  p->m_logbrush = {BS_SOLID, colour, 0};
  p->m_logpen = {PS_SOLID, {1, 0}, 0};
  p->m_lineWidth = 50;
  return p;
}
