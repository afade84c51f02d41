// Importing a large illustration-style EPS drawing (about 21 MB, 400,000 drawing lines) into a
// document, beside the floor of any line reader of such a file: splitting its lines and converting
// their numbers with strtod. Both run alternately in the same iterations; ours_ms, floor_ms and
// ratio are the medians. beyond_objects_MB is the most memory the import held above the objects it
// made, measured in a process of its own.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/exchange/import_eps_file.h"
#include "model/draw_doc.h"
#include "view/draw_view.h"

namespace {

constexpr int kDrawingLines = 400000;

std::string Coordinate(unsigned& seed) {
  seed = seed * 1103515245u + 12345u;
  char s[32];
  std::snprintf(s, sizeof s, "%.4f", (seed >> 8) % 60000000 / 10000.0);
  return s;
}

// Paths of one moveto, 17 curves and a lineto with a fill colour and a paint line, in a header
// with its bounding box and setup end: 20 drawing lines per path.
std::string BuildDrawing() {
  std::string s = "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 6000 6000\r\n%%EndSetup\r\n";
  unsigned seed = 28;
  for (int line = 0; line < kDrawingLines;) {
    s += "0.25 0.5 0.75 0.1 k\r\n";
    s += Coordinate(seed) + " " + Coordinate(seed) + " m\r\n";
    for (int i = 0; i < 17; ++i) {
      for (int j = 0; j < 6; ++j) s += Coordinate(seed) + (j < 5 ? " " : " c\r\n");
    }
    s += Coordinate(seed) + " " + Coordinate(seed) + " l\r\n";
    s += "F\r\n";
    line += 21;
  }
  return s + "%%PageTrailer\r\n%%Trailer\r\n%%EOF\r\n";
}

const std::string& DrawingPath() {
  static const std::string path = [] {
    const std::string p =
        (std::filesystem::temp_directory_path() / ("vel_eps_bench_" + std::to_string(getpid()) + ".ai"))
            .string();
    std::ofstream(p, std::ios::binary) << BuildDrawing();
    return p;
  }();
  return path;
}

// The floor: the file read whole, every line split off, every token of it converted with strtod.
double SplitAndConvert(const std::string& path) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  bytes.resize(got);
  bytes.push_back('\0');
  double sum = 0;
  const char* p = bytes.data();
  const char* const end = p + got;
  while (p < end) {
    const char* e = static_cast<const char*>(std::memchr(p, '\n', end - p));
    if (!e) e = end;
    for (const char* q = p; q < e;) {
      char* next = nullptr;
      const double v = std::strtod(q, &next);
      if (next == q || next > e) break;
      sum += v;
      q = next;
    }
    p = e + 1;
  }
  return sum;
}

struct ImportedDoc {
  CDrawDoc doc;
  CDrawView view;
  ImportedDoc() {
    doc.m_bAutoDelete = FALSE;
    doc.AddPage(-1);
    doc.AddView(&view);
  }
  ~ImportedDoc() {
    doc.RemoveView(&view);
    doc.DeleteContents();
  }
};

size_t StatusBytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return size_t(std::stoull(line.substr(prefix.size()))) * 1024;
  return 0;
}
double HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks) + double(m.hblkhd);
}

// The peak memory of one import above the objects it made, in a child process, in bytes.
double MemoryBeyondObjects(const std::string& path) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = double(StatusBytes("VmRSS"));
    const double heapBefore = HeapInUse();
    auto* d = new ImportedDoc;  // kept: its objects are what the import made
    const int ok = ImportEpsFile(path, "AI", &d->view, nullptr);
    const double objects = HeapInUse() - heapBefore;
    const double beyond = double(StatusBytes("VmHWM")) - before - objects;
    if (ok && write(fds[1], &beyond, sizeof beyond) != ssize_t(sizeof beyond)) _exit(2);
    _exit(ok ? 0 : 1);
  }
  close(fds[1]);
  double beyond = -1;
  if (pid > 0) {
    if (read(fds[0], &beyond, sizeof beyond) != ssize_t(sizeof beyond)) beyond = -1;
    waitpid(pid, nullptr, 0);
  }
  close(fds[0]);
  return beyond;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_EpsImport(benchmark::State& state) {
  const std::string& path = DrawingPath();
  std::vector<double> ours, floor;
  size_t objects = 0;
  for (auto _ : state) {
    auto d = std::make_unique<ImportedDoc>();
    const auto t0 = std::chrono::steady_clock::now();
    if (ImportEpsFile(path, "AI", &d->view, nullptr) != 1) state.SkipWithError("import failed");
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(SplitAndConvert(path));
    const auto t2 = std::chrono::steady_clock::now();
    objects = d->doc.GetCurrentPage() ? d->view.m_selection.size() : 0;
    ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    floor.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    state.SetIterationTime(ours.back() / 1000.0);
    d.reset();
  }
  state.counters["ours_ms"] = Median(ours);
  state.counters["floor_ms"] = Median(floor);
  state.counters["ratio"] = Median(ours) / Median(floor);
  state.counters["MB"] = double(std::filesystem::file_size(path)) / (1 << 20);
  state.counters["beyond_objects_MB"] = MemoryBeyondObjects(path) / (1 << 20);
  benchmark::DoNotOptimize(objects);
}
BENCHMARK(BM_EpsImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
