// Speed of the metafile import: a placeable metafile of 200,000 drawing and state records read
// into path objects, beside libwmf's scan of the same bytes (it plays every record to find the
// picture's bounds, the least a metafile reader does; its SVG device is named but not drawn on).
#include <benchmark/benchmark.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/exchange/metafile_reader.h"
#include "model/obj_list_geometry.h"
#include "tests/dialogs/wmf_bytes.h"

namespace {

constexpr int kRecords = 200000;

// Ten records a block: the pen and brush selected, a rectangle, an ellipse, a polygon, a polyline,
// a move with two lines and the window extent.
const std::string& MetafileBytes() {
  static const std::string bytes = [] {
    vel::test::Wmf w(0, 0, 20000, 20000, 1440);
    w.CreatePen(0, 2, 0, 0x0000FF).CreateBrush(0, 0x00FF00, 0);
    for (int i = 0; i < kRecords / 10; ++i) {
      const int x = (i * 37) % 19000, y = (i * 91) % 19000;
      w.Rec(0x012D, {0}).Rec(0x012D, {1});
      w.Rect(x, y, x + 500, y + 300);
      w.Rec(0x0418, {uint16_t(y + 400), uint16_t(x + 400), uint16_t(y), uint16_t(x)});
      w.Polygon({{x, y}, {x + 300, y}, {x + 300, y + 300}, {x, y + 300}});
      w.Polyline({{x, y}, {x + 100, y + 200}, {x + 200, y}});
      w.Rec(0x0214, {uint16_t(y), uint16_t(x)}).Rec(0x0213, {uint16_t(y + 50), uint16_t(x + 50)});
      w.Rec(0x0213, {uint16_t(y + 90), uint16_t(x)}).Rec(0x020C, {20000, 20000});
    }
    return w.Bytes();
  }();
  return bytes;
}

std::string MetafilePath() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / "veldraw-metafile-bench.wmf";
    std::ofstream(file, std::ios::binary) << MetafileBytes();
    return file.string();
  }();
  return path;
}

void BM_MetafileImport(benchmark::State& state) {
  const std::string path = MetafilePath();
  for (auto _ : state) {
    CDrawObjList objects;
    const int result = ImportMetafile(path, nullptr, &objects);
    benchmark::DoNotOptimize(result);
    state.PauseTiming();
    if (objects.size() != size_t{kRecords / 10 * 6}) state.SkipWithError("unexpected object count");
    DeleteObjectList(objects);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_MetafileImport)->Unit(benchmark::kMillisecond);

void BM_MetafileLibwmfScan(benchmark::State& state) {
  std::vector<unsigned char> bytes(MetafileBytes().begin(), MetafileBytes().end());
  for (auto _ : state) {
    wmfAPI* api = nullptr;
    // A device must be named for the player to start; the scan itself draws nothing with it.
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
      state.SkipWithError("libwmf did not start");
      break;
    }
    wmfD_Rect bounds{};
    const bool ok = wmf_mem_open(api, bytes.data(), static_cast<long>(bytes.size())) == wmf_E_None &&
                    wmf_scan(api, 0, &bounds) == wmf_E_None;
    benchmark::DoNotOptimize(bounds);
    state.counters["right"] = bounds.BR.x;  // the whole file played: close to 19,800
    wmf_mem_close(api);
    wmf_api_destroy(api);
    if (!ok) {
      state.SkipWithError("libwmf could not scan the file");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_MetafileLibwmfScan)->Unit(benchmark::kMillisecond);

}  // namespace
