// Speed of a page exported as a web page: an A4 page of 1,000 separate filled polygons, so that
// every object is a piece of its own (1,000 JPEG files and the tables that place them). There is
// no peer that does the same work; the figure is the whole export, pictures written included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/polygon20.h"
#include "dialogs/exchange/export_html.h"
#include "model/draw_doc.h"

namespace {

void BM_ExportHtmlThousandPieces(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  CDrawDoc doc;  // A4
  // 40 across and 25 down, 3 mm apart: none meets another, so none merges.
  for (int i = 0; i < 1000; ++i) {
    const int col = i % 40, row = i / 40;
    doc.Add(Polygon20(1000 + col * 5200, 1000 + row * 11800, 3500, RGB(40 + col * 5, 90 + row * 6, 200)));
  }
  // In memory where there is such a folder: each picture is written safely (synced), and a disk's
  // sync time is not the export's.
  const std::filesystem::path shm = "/dev/shm";
  const auto folder = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
                      "vel_export_html_bench";
  std::filesystem::create_directories(folder);
  const std::string page = (folder / "page.htm").string();
  std::vector<double> times;
  for (auto _ : state) {
    // Fresh each time: existing pieces would ask before they are replaced.
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    if (ExportHtmlPage(page, &doc) != 1) state.SkipWithError("export failed");
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  size_t pieces = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    pieces += entry.path().extension() == ".jpg";
  std::filesystem::remove_all(folder);
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
  state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_ExportHtmlThousandPieces)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace
