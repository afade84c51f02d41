// Speed of drawing a page: a full page of plain-filled paths drawn through the document into a
// full-screen memory context, as the view paints it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/screen_context.h"
#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "platform/gdi/gdi_const.h"

namespace {

// A closed polygon of 19 corners (20 nodes with the closing one) inside the box.
CObjPoly* Polygon20(int l, int t, int size, COLORREF colour) {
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

void BM_PageOfTenThousandPaths(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the wait cursor needs the application, not a display
  ScreenContext screen;

  CDrawDoc doc;
  doc.AddPage(-1);
  // 125 x 80 objects of 6 mm over the 1920 x 1080 pixels of the screen at 96 dpi.
  for (int i = 0; i < 10000; ++i) {
    const int col = i % 125, row = i / 125;
    doc.Add(Polygon20(col * 4064, row * 3556, 6000, RGB(40 + col, 90 + row, 200)));
  }
  const CRect whole(0, 0, 1920, 1080);
  for (auto _ : state) {
    screen.dc.FillSolidRect(&whole, RGB(255, 255, 255));
    doc.Draw(&screen.dc, whole, &screen.mapper, nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PageOfTenThousandPaths)->Unit(benchmark::kMillisecond);

}  // namespace
