// Speed of the contour: the vector method on a path of 10,000 nodes, the bitmap method on a path
// the size of a page.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/contour.h"
#include "model/contour_bitmap.h"
#include "model/obj_poly.h"

namespace {

// A closed wavy ring: one start node and cubics of three nodes each, nodeCount nodes in all; the
// waves make concave and convex stretches all round.
std::unique_ptr<CObjPoly> WavyRing(int nodeCount, double radius, double wave, double cx, double cy) {
  const int cubics = (nodeCount - 1) / 3;
  auto at = [&](double t) {
    const double a = 6.283185307179586 * t;
    const double r = radius + wave * std::sin(a * cubics / 30.0);
    return POINT{static_cast<LONG>(cx + r * std::cos(a)), static_cast<LONG>(cy + r * std::sin(a))};
  };
  auto p = std::make_unique<CObjPoly>();
  const POINT s = at(0);
  p->m_nodes.push_back({NODE_FIRST | NODE_LINE, s.x, s.y});
  for (int k = 0; k < cubics; ++k) {
    const double t0 = double(k) / cubics, t1 = double(k + 1) / cubics;
    const POINT c1 = at(t0 + (t1 - t0) / 3), c2 = at(t0 + 2 * (t1 - t0) / 3),
                e = k + 1 == cubics ? s : at(t1);
    p->m_nodes.push_back({NODE_BEZIER1, c1.x, c1.y});
    p->m_nodes.push_back({NODE_BEZIER2, c2.x, c2.y});
    p->m_nodes.push_back({NODE_BEZIER_END, e.x, e.y});
  }
  p->m_nodes.back().flags |= NODE_LAST | NODE_CLOSED;
  p->m_counts = {p->NodeCount()};
  p->RecalcBounds();
  p->m_bClosed = TRUE;
  return p;
}

// A closed star polygon of nodeCount line nodes.
std::unique_ptr<CObjPoly> StarPolygon(int nodeCount, double outer, double inner, double cx, double cy) {
  auto p = std::make_unique<CObjPoly>();
  const int corners = nodeCount - 1;
  for (int i = 0; i < corners; ++i) {
    const double a = 6.283185307179586 * i / corners, r = i % 2 ? inner : outer;
    p->m_nodes.push_back(
        {NODE_LINE, static_cast<LONG>(cx + r * std::cos(a)), static_cast<LONG>(cy + r * std::sin(a))});
  }
  p->m_nodes.push_back(p->m_nodes.front());
  p->m_nodes.front().flags = NODE_FIRST | NODE_LINE;
  p->m_nodes.back().flags = NODE_LAST | NODE_CLOSED | NODE_LINE;
  p->m_counts = {p->NodeCount()};
  p->RecalcBounds();
  p->m_bClosed = TRUE;
  return p;
}

void RunVector(benchmark::State& state, CObjPoly& source, BOOL outward, LONG distance) {
  size_t nodes = 0;
  for (auto _ : state) {
    std::unique_ptr<CObjPoly> c(MakeContour(&source, outward, distance));
    nodes = c ? c->m_nodes.size() : 0;
    benchmark::DoNotOptimize(c.get());
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}

void BM_VectorContourWavyRing10000(benchmark::State& state) {
  const auto source = WavyRing(10000, 80000, 1500, 105000, 148000);
  RunVector(state, *source, state.range(0) != 0, 3000);
}
BENCHMARK(BM_VectorContourWavyRing10000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The clean-up merges nodes closer than a hundredth of their subpath's diagonal, so a single
// subpath keeps a few hundred nodes at most; 40 rings of 250 nodes keep most of their 10,000.
void BM_VectorContourForty250NodeRings(benchmark::State& state) {
  auto all = std::make_unique<CObjPoly>();
  for (int i = 0; i < 40; ++i) {
    const auto ring = WavyRing(250, 9000, 400, 15000 + (i % 8) * 25000, 20000 + (i / 8) * 25000);
    all->m_nodes.insert(all->m_nodes.end(), ring->m_nodes.begin(), ring->m_nodes.end());
    all->m_counts.push_back(ring->NodeCount());
  }
  all->RecalcBounds();
  all->m_bClosed = TRUE;
  state.counters["source"] = all->NodeCount();
  RunVector(state, *all, state.range(0) != 0, 1500);
}
BENCHMARK(BM_VectorContourForty250NodeRings)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_VectorContourStar10000(benchmark::State& state) {
  const auto source = StarPolygon(10001, 90000, 89000, 105000, 148000);
  RunVector(state, *source, state.range(0) != 0, 2000);
}
BENCHMARK(BM_VectorContourStar10000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_BitmapContourPage(benchmark::State& state) {
  const auto source = WavyRing(1000, 95000, 4000, 105000, 148500);
  source->SetRect(CRect(5000, 5000, 205000, 292000));  // stretched over an A4 page
  size_t nodes = 0;
  for (auto _ : state) {
    std::unique_ptr<CObjPoly> c(MakeContourBitmap(source.get(), state.range(0) != 0, 10000, nullptr));
    nodes = c ? c->m_nodes.size() : 0;
    benchmark::DoNotOptimize(c.get());
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_BitmapContourPage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
