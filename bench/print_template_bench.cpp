// Speed of the print template dialog's numbering: a label sheet of 40 cells (4 columns of 10) on
// an A4 template, laid out in the dialog's picture and numbered down the columns and across the
// rows, as each click with the numbers shown does; the same on a picture of the page at full
// screen size (96 pixels per inch) to show how the numbering grows with the picture; and the
// picture's whole preparation (the template opened without a window, laid out and numbered).
// No other library does this work: the counters are our own medians in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "labels/print_template_dlg.h"
#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// An A4 template of 4 x 10 cells of 48 x 27 mm, listed row by row.
const std::string& TemplatePath() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / "vel_bench_sheet40.vrd";
    CDrawDoc doc;
    doc.OnNewDocument();
    for (int row = 0; row < 10; ++row)
      for (int col = 0; col < 4; ++col) {
        PolyNode nodes[5];
        const int left = 8000 + col * 49000, top = 13000 + row * 27500;
        MakeRectPath(nodes, left, top, left + 48000, top + 27000);
        doc.Add(new CObjPoly(nodes, 5));
      }
    doc.OnSaveDocument(file.string().c_str());
    return file.string();
  }();
  return path;
}

// The picture laid out in a client area of that size, every cell printed.
std::unique_ptr<CTemplatePreviewButton> LaidOut(int width, int height) {
  auto button = std::make_unique<CTemplatePreviewButton>();
  button->m_strTemplatePath = TemplatePath();
  button->m_rcClient = CRect(0, 0, width, height);
  button->CalcLayout(nullptr);
  for (int k = 0; k < button->m_nCells; ++k) button->m_pCells[k].m_bPrint = 1;
  return button;
}

void Numbering(benchmark::State& state, int width, int height) {
  auto button = LaidOut(width, height);
  if (button->m_nCells != 40) {
    state.SkipWithError("the template did not lay out");
    return;
  }
  std::vector<double> down, across;
  for (auto _ : state) {
    auto t0 = Clock::now();
    button->NumberDownColumns();
    auto t1 = Clock::now();
    button->NumberAcrossRows();
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(button->m_pCells[39].m_nOrder);
    down.push_back(Ms(t1 - t0));
    across.push_back(Ms(t2 - t1));
  }
  state.counters["down_ms"] = Median(down);
  state.counters["across_ms"] = Median(across);
  state.counters["page_px"] = static_cast<double>(button->m_rcPage.Width()) * button->m_rcPage.Height();
}

// The dialog's picture (128 x 165 dialog units).
void BM_PrintTemplateNumbering40Cells(benchmark::State& state) { Numbering(state, 192, 268); }
BENCHMARK(BM_PrintTemplateNumbering40Cells)->Unit(benchmark::kMillisecond)->Iterations(200);

// The page at 96 pixels per inch: about 900,000 pixels.
void BM_PrintTemplateNumbering40CellsFullPage(benchmark::State& state) { Numbering(state, 800, 1129); }
BENCHMARK(BM_PrintTemplateNumbering40CellsFullPage)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_PrintTemplatePicturePrepared(benchmark::State& state) {
  TemplatePath();
  std::vector<double> times;
  for (auto _ : state) {
    auto t0 = Clock::now();
    auto button = LaidOut(192, 268);
    button->NumberDownColumns();
    benchmark::DoNotOptimize(button->m_nCells);
    button.reset();  // closes the template
    times.push_back(Ms(Clock::now() - t0));
  }
  state.counters["ms"] = Median(times);
}
BENCHMARK(BM_PrintTemplatePicturePrepared)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
