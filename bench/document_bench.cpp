// Saving and opening a large drawing: 10 pages of 10,000 plain-filled paths of 20 nodes each
// (two million nodes), through the compound file the editor writes (the preview picture of page 0
// included); and the memory the drawing takes per node.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "model/one_page.h"

namespace {

constexpr int kPages = 10;
constexpr int kPathsPerPage = 10000;
constexpr int kNodesPerPath = 20;
constexpr double kNodes = double(kPages) * kPathsPerPage * kNodesPerPath;

std::unique_ptr<CDrawDoc> BuildDocument() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the preview picture needs the application, not a display
  auto doc = std::make_unique<CDrawDoc>();
  doc->m_bAutoDelete = FALSE;
  PolyNode nodes[kNodesPerPath];
  for (int p = 0; p < kPages; ++p) {
    doc->AddPage(-1);
    for (int i = 0; i < kPathsPerPage; ++i) {
      const LONG cx = (i % 100) * 2000 + 1000, cy = (i / 100) * 2900 + 1000;
      for (int k = 0; k < kNodesPerPath; ++k) {
        const double a = 2 * 3.1415926535 * k / (kNodesPerPath - 1);
        nodes[k] = PolyNode{NODE_LINE, cx + LONG(900 * std::cos(a)), cy + LONG(900 * std::sin(a))};
      }
      NormalizeSubpathFlags(nodes, kNodesPerPath);
      auto* path = new CObjPoly(nodes, kNodesPerPath);
      path->SetFillColor(0x3080C0, FALSE);
      path->m_bBrush = TRUE;
      doc->Add(path);
    }
  }
  return doc;
}

std::string BenchPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()) + ".vrd"))
      .string();
}

void BM_DocumentSave(benchmark::State& state) {
  auto doc = BuildDocument();
  const std::string path = BenchPath("vel_doc_save_");
  for (auto _ : state) {
    if (!doc->OnSaveDocument(path.c_str())) state.SkipWithError("save failed");
  }
  state.counters["MB"] = double(std::filesystem::file_size(path)) / (1 << 20);
  doc->OnCloseDocument();
  std::filesystem::remove(path);
}
BENCHMARK(BM_DocumentSave)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DocumentOpen(benchmark::State& state) {
  const std::string path = BenchPath("vel_doc_open_");
  {
    auto doc = BuildDocument();
    if (!doc->OnSaveDocument(path.c_str())) state.SkipWithError("save failed");
    doc->OnCloseDocument();
  }
  for (auto _ : state) {
    auto doc = std::make_unique<CDrawDoc>();
    doc->m_bAutoDelete = FALSE;
    if (!doc->OnOpenDocument(path.c_str())) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(doc->GetPageCount());
    state.PauseTiming();
    doc->OnCloseDocument();
    doc.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_DocumentOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

// Heap bytes per node of the built drawing, and of the same drawing read from its file.
void BM_DocumentMemoryPerNode(benchmark::State& state) {
  const std::string path = BenchPath("vel_doc_mem_");
  for (auto _ : state) {
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    auto doc = BuildDocument();
    const size_t built = mallinfo2().uordblks;
    if (!doc->OnSaveDocument(path.c_str())) state.SkipWithError("save failed");
    doc->OnCloseDocument();
    doc.reset();
    malloc_trim(0);
    const size_t base = mallinfo2().uordblks;
    auto back = std::make_unique<CDrawDoc>();
    back->m_bAutoDelete = FALSE;
    if (!back->OnOpenDocument(path.c_str())) state.SkipWithError("open failed");
    const size_t read = mallinfo2().uordblks;
    state.counters["built_B_per_node"] = (double(built) - double(before)) / kNodes;
    state.counters["read_B_per_node"] = (double(read) - double(base)) / kNodes;
    back->OnCloseDocument();
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_DocumentMemoryPerNode)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
