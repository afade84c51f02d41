// Speed of a page exported as a picture: an A4 page of 10,000 filled paths rendered 2480 pixels
// wide into a 24-bit picture, as the image export does, beside cairo filling the same polygons
// into a surface of the same size, in turn in every iteration; then the picture saved.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/polygon20.h"
#include "dialogs/exchange/export_image.h"
#include "model/image_bitmap.h"

namespace {

constexpr LONG kPageWidth = 210000, kPageHeight = 297000;
constexpr int kWidth = 2480;
constexpr int kHeight = static_cast<int>(int64_t{kWidth} * kPageHeight / kPageWidth);  // 3508

// 100 x 100 fill-only polygons of 2 mm over the page.
CDrawObjList MakePage() {
  CDrawObjList page;
  for (int i = 0; i < 10000; ++i) {
    const int col = i % 100, row = i / 100;
    CObjPoly* p = Polygon20(col * 2100, row * 2970, 2000, RGB(40 + col, 90 + row, 200));
    p->m_bPen = FALSE;
    page.push_back(p);
  }
  return page;
}

long MaxRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_ExportA4PageBesideCairo(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  CDrawObjList page = MakePage();
  const double scale = double(kWidth) / kPageWidth;
  const auto file = std::filesystem::temp_directory_path() / "vel_export_bench.bmp";

  double ours = 0, theirs = 0, saving = 0;
  long rssGrowth = -1, rendered = -1;
  for (auto _ : state) {
    const long before = MaxRssKb();
    const auto t0 = std::chrono::steady_clock::now();
    {
      CImageBitmap image;
      if (!image.Create(kWidth, kHeight, 24, IMG_ORDER_BGR)) state.SkipWithError("no picture");
      RenderIntoImage(&image, &page, kPageWidth, 0, 0);
      if (rendered < 0) rendered = MaxRssKb() - before;
      benchmark::DoNotOptimize(image.GetPixel(kWidth / 2, kHeight / 2));
      const auto t1 = std::chrono::steady_clock::now();
      image.SaveFile(file.string(), -1, 3, 2);
      const auto t2 = std::chrono::steady_clock::now();
      ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
      saving += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    if (rssGrowth < 0) rssGrowth = MaxRssKb() - before;

    const auto c0 = std::chrono::steady_clock::now();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (CDrawObj* obj : page) {
      auto* p = static_cast<CObjPoly*>(obj);
      const PolyNode* n = p->m_nodes.data();
      cairo_move_to(cr, n[0].x * scale, n[0].y * scale);
      for (int i = 1; i < p->NodeCount(); ++i) cairo_line_to(cr, n[i].x * scale, n[i].y * scale);
      cairo_close_path(cr);
      const COLORREF c = p->m_logbrush.lbColor;
      cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
      cairo_fill(cr);
    }
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    const auto c1 = std::chrono::steady_clock::now();
    theirs += std::chrono::duration<double, std::milli>(c1 - c0).count();
  }
  std::filesystem::remove(file);
  for (CDrawObj* p : page) delete p;
  const double runs = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / runs;
  state.counters["cairo_ms"] = theirs / runs;
  if (theirs > 0) state.counters["ratio"] = ours / theirs;
  state.counters["save_bmp_ms"] = saving / runs;
  // The peak the first export added, in 24-bit page pictures (2480 x 3508 x 3 bytes): by the
  // picture and its drawing, and with the save.
  const double pageKb = double(kWidth) * kHeight * 3 / 1024.0;
  state.counters["page_images_drawn"] = rendered / pageKb;
  state.counters["page_images_saved"] = rssGrowth / pageKb;
}
BENCHMARK(BM_ExportA4PageBesideCairo)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace
