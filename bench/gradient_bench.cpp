// Speed of gradient fills: a hundred gradient-filled paths drawn into a full-screen memory
// context, through the path object's drawing as the page draws them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/screen_context.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"

namespace {

// Argument 0: every kind in turn; 1 to 5: that kind alone.
void BM_HundredGradientPaths(benchmark::State& state) {
  const int only = static_cast<int>(state.range(0));
  ScreenContext screen;
  // 100 ellipses of about 190 x 100 pixels in a 10 x 10 grid, every kind in turn.
  std::vector<std::unique_ptr<CObjPoly>> paths;
  for (int i = 0; i < 100; ++i) {
    const int col = i % 10, row = i / 10;
    const int l = col * 50800, t = row * 28575;
    PolyNode nodes[13];
    const int n = MakeEllipsePath(nodes, l, t, l + 50000, t + 26000);
    auto p = std::make_unique<CObjPoly>(nodes, n);
    GradationRecord g = DefaultGradation();
    g.kind = only ? only : 1 + i % 5;
    g.angle = (i * 37) % 360;
    g.stopCount = 3;
    g.stops[1] = {0x00FF00, 40};
    g.stops[2] = {0x0000FF, 100};
    p->SetGradientFill(g);
    paths.push_back(std::move(p));
  }
  for (auto _ : state) {
    for (auto& p : paths) p->Draw(&screen.dc, &screen.mapper);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HundredGradientPaths)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
