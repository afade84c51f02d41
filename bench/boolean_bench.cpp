// Speed of the path boolean engine and of clipping to a rectangle. The weld is measured next to
// Clipper on the same input (when it is installed) as a yardstick.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "model/geometry/path_boolean.h"
#include "model/geometry/rect_clip.h"

#ifdef VEL_HAVE_POLYCLIPPING
#include <clipper.hpp>
#endif

namespace {

// A closed polygon of n random vertices over a page: it crosses itself many times.
std::vector<POINT> RandomPolygon(unsigned seed, int n) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> c(0, 200000);
  std::vector<POINT> pts;
  for (int i = 0; i < n; ++i) pts.push_back({c(rng), c(rng)});
  return pts;
}

NodePath AsPath(const std::vector<POINT>& pts) {
  NodePath path;
  std::vector<PolyNode> nodes;
  for (const POINT& p : pts) nodes.push_back({NODE_LINE, p.x, p.y});
  nodes.push_back({NODE_LINE, pts[0].x, pts[0].y});
  NormalizeSubpathFlags(nodes.data(), static_cast<int>(nodes.size()));
  path.AddSubpath(nodes);
  return path;
}

void BM_WeldRandomPolygons1000(benchmark::State& state) {
  const std::vector<NodePath> in{AsPath(RandomPolygon(1, 1000)), AsPath(RandomPolygon(2, 1000))};
  NodePath out;
  for (auto _ : state) {
    WeldPaths(in, out);
    benchmark::DoNotOptimize(out.nodes.data());
  }
  state.counters["subpaths"] = out.SubpathCount();
}
BENCHMARK(BM_WeldRandomPolygons1000)->Unit(benchmark::kMillisecond);

#ifdef VEL_HAVE_POLYCLIPPING
void BM_ClipperUnionRandomPolygons1000(benchmark::State& state) {
  ClipperLib::Paths a(1), b(1);
  for (const POINT& p : RandomPolygon(1, 1000)) a[0].push_back({p.x * 32, p.y * 32});
  for (const POINT& p : RandomPolygon(2, 1000)) b[0].push_back({p.x * 32 + 1, p.y * 32 + 1});
  ClipperLib::Paths out;
  for (auto _ : state) {
    ClipperLib::Clipper c;
    c.AddPaths(a, ClipperLib::ptSubject, true);
    c.AddPaths(b, ClipperLib::ptClip, true);
    c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["subpaths"] = static_cast<double>(out.size());
}
BENCHMARK(BM_ClipperUnionRandomPolygons1000)->Unit(benchmark::kMillisecond);
#endif

// A detailed outline of 100,000 points (a wavy ring) clipped to a tile that cuts through it.
void BM_ClipPolyline100000(benchmark::State& state) {
  std::vector<POINT> pts;
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307 * i / n, r = 80000 + 3000 * std::sin(40 * a) + 500 * std::sin(997 * a);
    pts.push_back({static_cast<LONG>(100000 + r * std::cos(a)), static_cast<LONG>(100000 + r * std::sin(a))});
  }
  std::vector<POINT> out(pts.size() * 2 + 16);
  int kept = 0;
  for (auto _ : state) {
    kept = ClipPolylineToRect(pts.data(), static_cast<int>(pts.size()), out.data(),
                              static_cast<int>(out.size()), 0, 0, 100000, 100000);
    benchmark::DoNotOptimize(kept);
  }
  state.counters["points"] = kept;
}
BENCHMARK(BM_ClipPolyline100000)->Unit(benchmark::kMillisecond);

// The hard case: 100,000 points jumping between radii, crossing the tile's edges about 48,000
// times.
void BM_ClipSpikyPolyline100000(benchmark::State& state) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> radius(20000, 100000);
  std::vector<POINT> pts;
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307 * i / n, r = radius(rng);
    pts.push_back({static_cast<LONG>(100000 + r * std::cos(a)), static_cast<LONG>(100000 + r * std::sin(a))});
  }
  pts.push_back(pts[0]);
  std::vector<POINT> out(pts.size() * 2 + 16);
  int kept = 0;
  for (auto _ : state) {
    kept = ClipPolylineToRect(pts.data(), static_cast<int>(pts.size()), out.data(),
                              static_cast<int>(out.size()), 50000, 50000, 150000, 150000);
    benchmark::DoNotOptimize(kept);
  }
  state.counters["points"] = kept;
}
BENCHMARK(BM_ClipSpikyPolyline100000)->Unit(benchmark::kMillisecond);

}  // namespace
