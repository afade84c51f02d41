// Speed of the path boolean engine and of clipping to a rectangle. The weld is measured next to
// Clipper on the same input as a yardstick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <clipper.hpp>
#include <cmath>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/geometry/path_boolean.h"
#include "model/geometry/rect_clip.h"
#include "tests/common/wavy_ring.h"

namespace {

using vel::test::WavyRing;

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

enum class Shape { kCircles, kWavyRings, kRandomPolygons };

// Two outlines of n edges each: two circles that cross twice, two wavy rings that cross about
// n / 8 times, or two random polygons that cross each other (and themselves) very often.
std::pair<std::vector<POINT>, std::vector<POINT>> WeldInput(Shape shape, int n) {
  switch (shape) {
    case Shape::kCircles:
      return {WavyRing(n, 100000, 100000, 80000, 0, 0, 0), WavyRing(n, 150000, 130000, 80000, 0, 0, 0)};
    case Shape::kWavyRings: {
      const int waves = std::max(1, n / 16);
      return {WavyRing(n, 100000, 100000, 80000, 2000, waves, 0),
              WavyRing(n, 100300, 100200, 80000, 2000, waves, 2.0)};
    }
    default:
      return {RandomPolygon(1, n), RandomPolygon(2, n)};
  }
}

// The weld of two outlines next to Clipper's union of the same outlines (in the same boolean
// space, each outline even-odd), timed in turn in every iteration so that both see the same load;
// "ratio" is our time over Clipper's. With a block of 1 the two alternate call by call, so the
// memory that one side frees is what the other side's next call takes; in blocks (20 welds one
// after another, then 20 of Clipper's unions) each side meets the memory it leaves itself, as when
// it runs alone.
void WeldBesideClipper(benchmark::State& state, Shape shape, int block) {
  const auto [pa, pb] = WeldInput(shape, static_cast<int>(state.range(0)));
  const std::vector<NodePath> in{AsPath(pa), AsPath(pb)};
  ClipperLib::Paths a(1), b(1);
  for (const POINT& p : pa) a[0].push_back({p.x * 32, p.y * 32});
  for (const POINT& p : pb) b[0].push_back({p.x * 32 + 1, p.y * 32 + 1});
  NodePath out;
  ClipperLib::Paths theirs;
  double ours = 0, clipper = 0;
  bool ok = true;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < block; ++k) {
      ok = WeldPaths(in, out) && ok;
      benchmark::DoNotOptimize(out.nodes.data());
    }
    const auto t1 = std::chrono::steady_clock::now();
    for (int k = 0; k < block; ++k) {
      ClipperLib::Clipper c;
      c.AddPaths(a, ClipperLib::ptSubject, true);
      c.AddPaths(b, ClipperLib::ptClip, true);
      c.Execute(ClipperLib::ctUnion, theirs, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
      benchmark::DoNotOptimize(theirs.data());
    }
    const auto t2 = std::chrono::steady_clock::now();
    ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
    clipper += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double runs = static_cast<double>(state.iterations()) * block;
  state.counters["ours_ms"] = ours / runs;
  state.counters["clipper_ms"] = clipper / runs;
  state.counters["subpaths"] = ok ? out.SubpathCount() : -1;
  state.counters["clipper_subpaths"] = static_cast<double>(theirs.size());
  // A time against a result the other side did not give compares nothing: no ratio then.
  if (ok && !theirs.empty() && clipper > 0)
    state.counters["ratio"] = ours / clipper;
  else
    state.SetLabel(ok ? "no ratio: Clipper gave no result" : "no ratio: the weld refused the input");
}

void BM_WeldBesideClipper(benchmark::State& state, Shape shape) { WeldBesideClipper(state, shape, 1); }
void BM_WeldBesideClipperInBlocks(benchmark::State& state, Shape shape) { WeldBesideClipper(state, shape, 20); }

void Sizes(benchmark::internal::Benchmark* b, std::initializer_list<int> edges) {
  for (int n : edges) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}
void AllSizes(benchmark::internal::Benchmark* b) { Sizes(b, {250, 1000, 4000, 16000}); }
// From 4,000 edges on, the random polygons cross each other more often than one operation may
// list, and the weld is refused (subpaths -1).
void RandomSizes(benchmark::internal::Benchmark* b) { Sizes(b, {250, 1000, 4000}); }

BENCHMARK_CAPTURE(BM_WeldBesideClipper, circles, Shape::kCircles)->Apply(AllSizes);
BENCHMARK_CAPTURE(BM_WeldBesideClipper, wavy_rings, Shape::kWavyRings)->Apply(AllSizes);
BENCHMARK_CAPTURE(BM_WeldBesideClipper, random_polygons, Shape::kRandomPolygons)->Apply(RandomSizes);
BENCHMARK_CAPTURE(BM_WeldBesideClipperInBlocks, circles, Shape::kCircles)->Apply([](auto* b) {
  Sizes(b, {16000});
});

// Our weld alone, where Clipper would take too long to wait for (about 26 s at 4,000 random
// edges, and some forty times that for four times the edges).
void BM_Weld(benchmark::State& state, Shape shape) {
  const auto [pa, pb] = WeldInput(shape, static_cast<int>(state.range(0)));
  const std::vector<NodePath> in{AsPath(pa), AsPath(pb)};
  NodePath out;
  bool ok = true;
  for (auto _ : state) {
    ok = WeldPaths(in, out);
    benchmark::DoNotOptimize(out.nodes.data());
  }
  state.counters["subpaths"] = ok ? out.SubpathCount() : -1;
}
BENCHMARK_CAPTURE(BM_Weld, random_polygons, Shape::kRandomPolygons)->Apply([](auto* b) {
  Sizes(b, {16000});
});

// How the weld of wavy rings grows with their edges: 16,000 to 256,000 edges (about n / 8
// crossings), each size welded in turn in every iteration; "x_<n>" is the time at n edges over the
// time at half as many.
void BM_WeldWavyRingsPerDoubling(benchmark::State& state) {
  constexpr int kSizes[] = {16000, 32000, 64000, 128000, 256000};
  std::vector<std::vector<NodePath>> inputs;
  for (int n : kSizes) {
    const auto [pa, pb] = WeldInput(Shape::kWavyRings, n);
    inputs.push_back({AsPath(pa), AsPath(pb)});
  }
  std::vector<double> ms(std::size(kSizes), 0);
  NodePath out;
  bool ok = true;
  for (auto _ : state) {
    for (size_t i = 0; i < inputs.size(); ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      ok = WeldPaths(inputs[i], out) && ok;
      benchmark::DoNotOptimize(out.nodes.data());
      ms[i] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
  }
  const double runs = static_cast<double>(state.iterations());
  for (size_t i = 0; i < ms.size(); ++i) {
    state.counters["ms_" + std::to_string(kSizes[i])] = ms[i] / runs;
    if (i > 0) state.counters["x_" + std::to_string(kSizes[i])] = ms[i] / ms[i - 1];
  }
  if (!ok) state.SkipWithError("a weld was refused");
}
BENCHMARK(BM_WeldWavyRingsPerDoubling)->Unit(benchmark::kMillisecond);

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
