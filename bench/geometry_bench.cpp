// Speed of the geometry kernel: flattening, curve fitting and point-in-polygon.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/geometry/bezier.h"
#include "model/geometry/curve_fit.h"
#include "model/geometry/primitives.h"
#include "tests/common/stroke.h"

namespace {

// A chain of n cubic segments (3n + 1 nodes) wandering over a page.
std::vector<PolyNode> CubicChain(int n) {
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> step(-20000, 20000);
  std::vector<PolyNode> nodes{{NODE_FIRST | NODE_LINE, 100000, 100000}};
  for (int i = 0; i < n; ++i) {
    for (DWORD type : {NODE_BEZIER1, NODE_BEZIER2, NODE_BEZIER_END}) {
      const PolyNode& last = nodes.back();
      nodes.push_back({type, last.x + step(rng), last.y + step(rng)});
    }
  }
  return nodes;
}

// A freehand stroke in client pixels, one point per pixel moved, with a pixel of jitter.
std::vector<POINT> Stroke(int n) { return vel::test::Stroke(n, 7); }

// One million separate cubic segments at level 2 (12 points each).
void BM_FlattenBezierLevel2_1M(benchmark::State& state) {
  const int n = 1000000;
  const auto nodes = CubicChain(n);
  POINT out[12];
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      FlattenBezier(out, &nodes[3 * static_cast<size_t>(i)], 2);
      benchmark::DoNotOptimize(out);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FlattenBezierLevel2_1M)->Unit(benchmark::kMillisecond);

// The same segments as one path, every point written out (11 million points).
void BM_FlattenPathLevel2_1M(benchmark::State& state) {
  const int n = 1000000;
  const auto nodes = CubicChain(n);
  std::vector<POINT> out(nodes.size() * 11);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        FlattenPath(out.data(), nullptr, nodes.data(), static_cast<int>(nodes.size()), 2));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FlattenPathLevel2_1M)->Unit(benchmark::kMillisecond);

// A 4,000-point noisy run: within one fit, no chunking.
void BM_FitNoisyRun4000(benchmark::State& state) {
  const auto pts = Stroke(4000);
  std::vector<PolyNode> nodes;
  for (auto _ : state) {
    nodes.clear();
    benchmark::DoNotOptimize(FitPolylineToBeziers(pts.data(), 4000, nodes, 4.0));
  }
  state.counters["segments"] = static_cast<double>(nodes.size() / 3);
}
BENCHMARK(BM_FitNoisyRun4000)->Unit(benchmark::kMillisecond);

// Freehand strokes through the chunking of long runs.
void BM_FitStroke(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto pts = Stroke(n);
  std::vector<PolyNode> nodes;
  for (auto _ : state) {
    nodes.clear();
    benchmark::DoNotOptimize(FitPolylineToBeziers(pts.data(), n, nodes, 4.0));
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["segments"] = static_cast<double>(nodes.size() / 3);
}
BENCHMARK(BM_FitStroke)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One point-in-polygon query on a polygon of 65,535 points, the most the count allows.
void BM_PtInPolygon65535(benchmark::State& state) {
  std::vector<POINT> pts(65535);
  for (int i = 0; i < 65534; ++i) {
    const double a = 2 * M_PI * i / 65534, r = 100000 + 20000 * std::sin(a * 37);
    pts[i] = {static_cast<LONG>(r * std::cos(a)), static_cast<LONG>(r * std::sin(a))};
  }
  pts[65534] = pts[0];
  RECT bounds{0, 0, 0, 0};
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PtInPolygon(pts.data(), 65535, x, 500, &bounds));
    x = (x + 997) % 120000;
  }
}
BENCHMARK(BM_PtInPolygon65535)->Unit(benchmark::kMicrosecond);

}  // namespace
