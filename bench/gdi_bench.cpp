// The way the drawing objects paint a page: 10,000 closed polygons of 600 points (50 cubic segments
// flattened at 12 points each), each filled with its own brush and outlined with a 1-pixel solid pen
// through PolyPolygon, into a 1920 x 1080 colour bitmap of a memory context, unsmoothed (as memory
// contexts draw) and smoothed (as the window images and the pictures made for people to look at draw).
// cairo fills and strokes the same polygons into an image surface, in turn with ours, as the yardstick.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "platform/gdi/dc.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kPolygons = 10000, kSegments = 50, kSteps = 12;

struct Scene {
  std::vector<POINT> points;  // kPolygons x 600
  std::vector<COLORREF> fills;
};

// Star-ish outlines (anchors alternate between two radii: 25 spikes) or rounded blobs (the radius
// swells and shrinks three times round), joined by cubic segments whose handles lie along the
// circle; each segment is sampled at 12 points as the view's flattening gives.
Scene MakeScene(bool spiky) {
  {
    Scene s;
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> unit(0, 1);
    s.points.reserve(size_t{kPolygons} * kSegments * kSteps);
    for (int p = 0; p < kPolygons; ++p) {
      const double r = 8 + 40 * unit(rng), inner = r * (0.45 + 0.3 * unit(rng));
      const double cx = r + (kWidth - 2 * r) * unit(rng), cy = r + (kHeight - 2 * r) * unit(rng);
      const double turn = unit(rng) * 2 * M_PI, phase = unit(rng) * 2 * M_PI;
      auto anchor = [&](int i, double* x, double* y, double* tx, double* ty) {
        const double a = turn + 2 * M_PI * i / kSegments;
        const double rad = spiky ? ((i % 2) ? inner : r) : r * (1 + 0.15 * std::sin(3 * a + phase));
        *x = cx + rad * std::cos(a), *y = cy + rad * std::sin(a);
        *tx = -std::sin(a) * rad * 2 * M_PI / kSegments / 3,
        *ty = std::cos(a) * rad * 2 * M_PI / kSegments / 3;
      };
      for (int i = 0; i < kSegments; ++i) {
        double x0, y0, tx0, ty0, x3, y3, tx3, ty3;
        anchor(i, &x0, &y0, &tx0, &ty0);
        anchor(i + 1, &x3, &y3, &tx3, &ty3);
        const double x1 = x0 + tx0, y1 = y0 + ty0, x2 = x3 - tx3, y2 = y3 - ty3;
        for (int k = 0; k < kSteps; ++k) {
          const double t = double(k) / kSteps, u = 1 - t;
          const double x = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3;
          const double y = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3;
          s.points.push_back({static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))});
        }
      }
      s.fills.push_back(RGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF));
    }
    return s;
  }
}

const Scene& TheScene(bool spiky) {
  static const Scene stars = MakeScene(true), blobs = MakeScene(false);
  return spiky ? stars : blobs;
}

// Our page and cairo's, drawn in turn in every iteration so that both see the same load of the
// shared machine; "ratio" is our time over cairo's.
void BM_GdiPolyPolygonPageBesideCairo(benchmark::State& state) {
  const bool smooth = state.range(0) != 0;
  const Scene& scene = TheScene(state.range(1) != 0);
  const int count = kSegments * kSteps;

  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap page;
  page.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&page);
  dc.SetAntialiasing(smooth);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1.0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);

  double ours = 0, theirs = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
    for (int p = 0; p < kPolygons; ++p) {
      // Each object makes its own pen and brush, as the drawing objects do.
      CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
      CBrush brush(scene.fills[p]);
      CPen* oldPen = dc.SelectObject(&pen);
      CBrush* oldBrush = dc.SelectObject(&brush);
      dc.PolyPolygon(scene.points.data() + static_cast<size_t>(p) * count, &count, 1);
      dc.SelectObject(oldBrush);
      dc.SelectObject(oldPen);
    }
    benchmark::DoNotOptimize(dc.GetPixel(kWidth / 2, kHeight / 2));
    const auto t1 = std::chrono::steady_clock::now();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (int p = 0; p < kPolygons; ++p) {
      const POINT* pts = scene.points.data() + static_cast<size_t>(p) * count;
      cairo_move_to(cr, pts[0].x + 0.5, pts[0].y + 0.5);
      for (int i = 1; i < count; ++i) cairo_line_to(cr, pts[i].x + 0.5, pts[i].y + 0.5);
      cairo_close_path(cr);
      const COLORREF c = scene.fills[p];
      cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_stroke(cr);
    }
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    const auto t2 = std::chrono::steady_clock::now();
    ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
    theirs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  dc.SelectObject(old);
  const double runs = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / runs;
  state.counters["cairo_ms"] = theirs / runs;
  if (theirs > 0) state.counters["ratio"] = ours / theirs;
}
// The machine is shared: with repetitions, the fastest run is the one least disturbed by others.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_GdiPolyPolygonPageBesideCairo)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"smooth", "stars"})
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

}  // namespace
