// Speed of the shape effects on large paths: the envelope warp into a straight and a curved frame,
// and an extrusion of the dialog's largest step count.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "model/envelope.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "model/shadow_extrusion.h"

namespace {

// A closed polygon of n straight segments zigzagging over the rectangle (0, 0, 10000, 6000).
std::unique_ptr<CObjPoly> Zigzag(int n) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> x(0, 10000), y(0, 6000);
  std::vector<PolyNode> nodes;
  for (int i = 0; i < n; ++i) nodes.push_back({NODE_LINE, x(rng), y(rng)});
  nodes.front().flags = NODE_FIRST | NODE_LINE;
  nodes.push_back({NODE_LINE | NODE_LAST | NODE_CLOSED, nodes.front().x, nodes.front().y});
  return std::make_unique<CObjPoly>(nodes.data(), static_cast<int>(nodes.size()));
}

// 100,000 straight segments warped into frame 5 (straight edges) or 23 (a wave: every segment
// becomes a fitted cubic).
void BM_EnvelopeWarp100k(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0));
  const auto source = Zigzag(100000);
  std::unique_ptr<CObjPoly> frame(MakeFrameShape(shape, 0, 0, 10000, 6000));
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CObjPoly> path(static_cast<CObjPoly*>(source->Clone(nullptr, TRUE)));
    CDrawObjList list{path.get(), frame.get()};
    RECT ref{0, 0, 10000, 6000};
    state.ResumeTiming();
    RefitFrameObjects(list, &ref);
    benchmark::DoNotOptimize(path->m_nodes.data());
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_EnvelopeWarp100k)->Arg(5)->Arg(23)->Unit(benchmark::kMillisecond);

// An extrusion of 200 copies of a 10,000-node path.
void BM_Extrusion200Steps10k(benchmark::State& state) {
  const auto source = Zigzag(10000);
  for (auto _ : state) {
    std::unique_ptr<CObjGroup> group(
        MakeExtrusion(source.get(), 30, 100, 40, kMaxExtrusionSteps, 0xFF, 0xFFFF, 0, nullptr));
    benchmark::DoNotOptimize(group->m_position);
    for (CDrawObj* member : group->m_members) delete member;
  }
}
BENCHMARK(BM_Extrusion200Steps10k)->Unit(benchmark::kMillisecond);

}  // namespace
