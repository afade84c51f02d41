// Saving and opening a large drawing: 10 (and 50) pages of 10,000 plain-filled paths of 20 nodes
// each (two million nodes per 10 pages), through the compound file the editor writes (the preview
// picture of page 0 included), with the memory a save and an open take above the drawing itself; the memory
// the drawing takes per node; and opening pages of many groups: 20,000 groups of two paths, and
// one chain of 65,535 groups each inside the next.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/archive/archive.h"
#include "platform/archive/exception.h"
#include "platform/archive/mem_file.h"
#include "platform/storage/compound_file.h"

namespace {

constexpr int kPages = 10;
constexpr int kPathsPerPage = 10000;
constexpr int kNodesPerPath = 20;
constexpr double kNodes = double(kPages) * kPathsPerPage * kNodesPerPath;

std::unique_ptr<CDrawDoc> NewDocument() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the preview picture needs the application, not a display
  auto doc = std::make_unique<CDrawDoc>();
  doc->m_bAutoDelete = FALSE;
  return doc;
}

// A plain-filled ring of nodes round the i-th cell of a 100-column grid.
CObjPoly* NewRing(int i, int nodeCount) {
  std::vector<PolyNode> nodes(static_cast<size_t>(nodeCount));
  const LONG cx = (i % 100) * 2000 + 1000, cy = (i / 100 % 100) * 2900 + 1000;
  for (int k = 0; k < nodeCount; ++k) {
    const double a = 2 * 3.1415926535 * k / (nodeCount - 1);
    nodes[k] = PolyNode{NODE_LINE, cx + LONG(900 * std::cos(a)), cy + LONG(900 * std::sin(a))};
  }
  NormalizeSubpathFlags(nodes.data(), nodeCount);
  auto* path = new CObjPoly(nodes.data(), nodeCount);
  path->SetFillColor(0x3080C0, FALSE);
  path->m_bBrush = TRUE;
  return path;
}

std::unique_ptr<CDrawDoc> BuildDocument(int pages = kPages) {
  auto doc = NewDocument();
  for (int p = 0; p < pages; ++p) {
    doc->AddPage(-1);
    for (int i = 0; i < kPathsPerPage; ++i) doc->Add(NewRing(i, kNodesPerPath));
  }
  return doc;
}

// A group of the objects, put on the page above them.
CObjGroup* AddGroup(CDrawDoc& doc, const CDrawObjList& members) {
  auto* group = new CObjGroup(members, nullptr, nullptr);
  doc.Add(group);
  return group;
}

// The process's resident memory now, and the most it held since ResetPeakMemory, in bytes.
size_t StatusBytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return size_t(std::stoull(line.substr(prefix.size()))) * 1024;
  return 0;
}
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::string BenchPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()) + ".vrd"))
      .string();
}

// Argument: the number of pages. peak_over_file is the most memory the save held above the
// drawing itself, in units of the file's size.
void BM_DocumentSave(benchmark::State& state) {
  auto doc = BuildDocument(int(state.range(0)));
  const std::string path = BenchPath("vel_doc_save_");
  double peak = 0;
  for (auto _ : state) {
    malloc_trim(0);
    ResetPeakMemory();
    const size_t before = StatusBytes("VmRSS");
    if (!doc->OnSaveDocument(path.c_str())) state.SkipWithError("save failed");
    peak = std::max(peak, double(StatusBytes("VmHWM")) - double(before));
  }
  const double size = double(std::filesystem::file_size(path));
  state.counters["MB"] = size / (1 << 20);
  state.counters["peak_over_file"] = peak / size;
  doc->OnCloseDocument();
  std::filesystem::remove(path);
}
BENCHMARK(BM_DocumentSave)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening a saved drawing, timed; the argument's document is built and saved first.
void OpenSaved(benchmark::State& state, const std::unique_ptr<CDrawDoc>& built, const char* name) {
  const std::string path = BenchPath(name);
  if (!built->OnSaveDocument(path.c_str())) state.SkipWithError("save failed");
  built->OnCloseDocument();
  for (auto _ : state) {
    auto doc = NewDocument();
    if (!doc->OnOpenDocument(path.c_str())) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(doc->GetPageCount());
    state.PauseTiming();
    doc->OnCloseDocument();
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["MB"] = double(std::filesystem::file_size(path)) / (1 << 20);
  std::filesystem::remove(path);
}

void BM_DocumentOpen(benchmark::State& state) { OpenSaved(state, BuildDocument(), "vel_doc_open_"); }
BENCHMARK(BM_DocumentOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

// Memory of one open, measured in a process of its own (a fresh heap, so that nothing an earlier
// open freed is counted or reused), in bytes: the resident size before and the most it reached
// during the open, and the heap the opened drawing holds (what is allocated once it is open, less
// what was before; freed memory that the heap keeps resident is not the drawing's).
struct OpenMemory {
  double before = 0, peak = 0, drawing = 0;
};
double HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks) + double(m.hblkhd);
}
template <typename Open>
OpenMemory MeasureOpenInChild(const std::string& path, Open open) {
  OpenMemory m;
  int fds[2];
  if (pipe(fds) != 0) return m;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    malloc_trim(0);
    ResetPeakMemory();
    OpenMemory r;
    r.before = double(StatusBytes("VmRSS"));
    const double heapBefore = HeapInUse();
    auto doc = NewDocument();
    const bool ok = open(*doc, path);
    r.drawing = HeapInUse() - heapBefore;
    r.peak = double(StatusBytes("VmHWM"));
    if (ok && write(fds[1], &r, sizeof r) != ssize_t(sizeof r)) _exit(2);
    _exit(ok ? 0 : 1);
  }
  close(fds[1]);
  if (pid > 0) {
    if (read(fds[0], &m, sizeof m) != ssize_t(sizeof m)) m = OpenMemory{};
    waitpid(pid, nullptr, 0);
  }
  close(fds[0]);
  return m;
}

// The open as it was read before: the "Contents" stream read out, then copied into a memory file
// that the archive reads (the stream held twice).
bool OpenThroughACopy(CDrawDoc& doc, const std::string& path) {
  try {
    auto file = CCompoundFile::Open(path, CCompoundFile::OpenMode::readOnly);
    const std::vector<uint8_t> contents = file->Root().ReadStream(CCompoundFile::kContentsStream);
    CMemFile mem(std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()));
    CArchive ar(&mem, CArchive::load);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
    ar.Close();
    return true;
  } catch (CException&) {
    return false;
  }
}

// The most memory opening a saved drawing holds above the opened drawing itself, in units of the
// file's size (the resident peak during the open less the resident size before and the heap the
// drawing holds): ours, the document's own open, beside the open through a copy of the stream,
// alternating, medians of five each. The argument is the number of pages.
void BM_DocumentOpenPeakMemory(benchmark::State& state) {
  const std::string path = BenchPath("vel_doc_open_peak_");
  {
    auto built = BuildDocument(int(state.range(0)));
    if (!built->OnSaveDocument(path.c_str())) state.SkipWithError("save failed");
    built->OnCloseDocument();
  }
  const double size = double(std::filesystem::file_size(path));
  std::vector<double> ours, copied, held;
  for (auto _ : state) {
    for (int i = 0; i < 5; ++i) {
      const OpenMemory a = MeasureOpenInChild(
          path, [](CDrawDoc& doc, const std::string& p) { return doc.OnOpenDocument(p.c_str()) != FALSE; });
      const OpenMemory b = MeasureOpenInChild(path, OpenThroughACopy);
      if (a.peak == 0 || b.peak == 0) state.SkipWithError("open failed");
      ours.push_back((a.peak - a.before - a.drawing) / size);
      copied.push_back((b.peak - b.before - b.drawing) / size);
      held.push_back(a.drawing / size);
    }
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["MB"] = size / (1 << 20);
  state.counters["drawing_over_file"] = median(held);
  state.counters["peak_over_file"] = median(ours);
  state.counters["copy_peak_over_file"] = median(copied);
  std::filesystem::remove(path);
}
BENCHMARK(BM_DocumentOpenPeakMemory)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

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

// 20,000 groups of two paths of 10 nodes on one page.
void BM_DocumentOpenManyGroups(benchmark::State& state) {
  auto doc = NewDocument();
  doc->AddPage(-1);
  for (int i = 0; i < 20000; ++i) {
    CObjPoly* a = NewRing(2 * i, 10);
    CObjPoly* b = NewRing(2 * i + 1, 10);
    doc->Add(a);
    doc->Add(b);
    AddGroup(*doc, {a, b});
  }
  OpenSaved(state, doc, "vel_doc_groups_");
}
BENCHMARK(BM_DocumentOpenManyGroups)->Unit(benchmark::kMillisecond)->Iterations(3);

// One path inside 65,535 groups, each group inside the next.
void BM_DocumentOpenDeepGroups(benchmark::State& state) {
  auto doc = NewDocument();
  doc->AddPage(-1);
  CDrawObj* inner = NewRing(0, 10);
  doc->Add(inner);
  for (int i = 0; i < 65535; ++i) inner = AddGroup(*doc, {inner});
  OpenSaved(state, doc, "vel_doc_chain_");
}
BENCHMARK(BM_DocumentOpenDeepGroups)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
