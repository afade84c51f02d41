// Speed of drawing a page: a full page of plain-filled paths drawn through the document into a
// full-screen memory context, as the view paints it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/polygon20.h"
#include "bench/screen_context.h"
#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "platform/gdi/gdi_const.h"

namespace {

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
