// Speed of raster tracing and vectorizing. Tracing a page of text and shapes is measured in turn
// with potrace (when it is installed) on the same picture as a yardstick. The two results differ:
// the segment counts of both and how much of the page each gives back when filled are reported
// beside the times, but the tracer's are the result of its own rules, not a target.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "model/draw_obj.h"
#include "model/geometry/raster_trace.h"
#include "model/image_bitmap.h"
#include "model/obj_poly.h"
#include "model/vectorize.h"
#include "platform/fonts/font_types.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_const.h"

#ifdef VEL_HAVE_POTRACE
#include <potracelib.h>
#endif

namespace {

constexpr int kPage = 2000;

// A 2,000 x 2,000 page drawn without smoothing: lines of Japanese and Latin text at several sizes,
// and filled shapes. One byte per pixel, 1 for black, rows top-down.
const std::vector<uint8_t>& PagePixels() {
  static const std::vector<uint8_t> pixels = [] {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kPage, kPage, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, kPage, kPage, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    const char* lines[] = {"図形の輪郭を追跡してパスにします。", "Tracing outlines of shapes 0123456789",
                           "永あいうえおかきくけこ漢字カタカナ",
                           "The quick brown fox jumps over the lazy dog"};
    int y = 40;
    for (int size : {90, 64, 48, 36, 28}) {
      CFont font;
      font.CreateFont(-size, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                      size % 3 ? "IPAGothic" : "IPAMincho");
      CFont* prev = dc.SelectObject(&font);
      for (const char* line : lines) {
        dc.TextOut(40, y, line);
        y += size + size / 4;
      }
      dc.SelectObject(prev);
    }
    CBrush black(RGB(0, 0, 0));
    CBrush* prevBrush = dc.SelectObject(&black);
    for (int i = 0; i < 6; ++i) {
      dc.Ellipse(100 + i * 300, 1650, 320 + i * 300, 1900);
      dc.Rectangle(130 + i * 300, 1500, 290 + i * 300, 1600);
    }
    dc.SelectObject(prevBrush);
    dc.SelectObject(old);
    std::vector<uint8_t> bits(static_cast<size_t>(kPage) * kPage * 4);
    bitmap.GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data());
    std::vector<uint8_t> out(static_cast<size_t>(kPage) * kPage);
    for (size_t i = 0; i < out.size(); ++i)
      out[i] = (bits[4 * i] & bits[4 * i + 1] & bits[4 * i + 2]) != 0xFF;
    return out;
  }();
  return pixels;
}

// The page as the tracer's block: one bit per pixel, bottom row first, black as 0.
std::vector<uint8_t> PageDib() {
  const std::vector<uint8_t>& px = PagePixels();
  const size_t stride = ((kPage + 31) / 32) * 4;
  std::vector<uint8_t> dib(48 + stride * kPage, 0xFF);
  std::memset(dib.data(), 0, 48);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) dib[at + k] = static_cast<uint8_t>(v >> (8 * k));
  };
  put32(0, 40), put32(4, kPage), put32(8, kPage);
  dib[12] = 1, dib[14] = 1;
  dib[44] = dib[45] = dib[46] = 0xFF;
  for (int r = 0; r < kPage; ++r) {
    uint8_t* row = dib.data() + 48 + static_cast<size_t>(r) * stride;
    const uint8_t* src = px.data() + static_cast<size_t>(kPage - 1 - r) * kPage;
    for (int x = 0; x < kPage; ++x)
      if (src[x]) row[x >> 3] &= static_cast<uint8_t>(~(0x80 >> (x & 7)));
  }
  return dib;
}

int SegmentCount(const NodePieces& table) {
  int segments = 0;
  for (const auto& s : table)
    for (size_t i = 1; i < s.size(); ++i)
      segments += NodeType(s[i]) == NODE_LINE || NodeType(s[i]) == NODE_BEZIER_END;
  return segments;
}

// Outlines filled back into the page, even-odd and unsmoothed (a pixel is filled when its centre
// lies inside), and compared with the page: the share of the page's black pixels whose colour the
// fill gets wrong. draw adds the outlines to cairo's path in pixel-edge coordinates.
template <typename Draw>
double FilledBackDifference(Draw draw) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kPage, kPage);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  draw(cr);
  cairo_fill(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const std::vector<uint8_t>& px = PagePixels();
  int64_t black = 0, wrong = 0;
  for (int y = 0; y < kPage; ++y)
    for (int x = 0; x < kPage; ++x) {
      const bool b = px[static_cast<size_t>(y) * kPage + x] != 0;
      const bool filled = data[static_cast<size_t>(y) * stride + x] != 0;
      black += b;
      wrong += b != filled;
    }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return black ? static_cast<double>(wrong) / static_cast<double>(black) : 0;
}

// The share of the page's black pixels that have a white pixel among their eight neighbours. The
// tracer's outlines run through these pixels' centres, so about half of each is lost when they are
// filled back.
double BoundaryShare() {
  const std::vector<uint8_t>& px = PagePixels();
  auto black = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < kPage && y < kPage && px[static_cast<size_t>(y) * kPage + x] != 0;
  };
  int64_t all = 0, boundary = 0;
  for (int y = 0; y < kPage; ++y)
    for (int x = 0; x < kPage; ++x) {
      if (!black(x, y)) continue;
      ++all;
      bool edge = false;
      for (int v = -1; v <= 1 && !edge; ++v)
        for (int u = -1; u <= 1 && !edge; ++u) edge = !black(x + u, y + v);
      boundary += edge;
    }
  return all ? static_cast<double>(boundary) / static_cast<double>(all) : 0;
}

// Our outlines: a traced point (x, y) is the centre of pixel (x, y - 1), rows top-down.
double OursFilledBack(const NodePieces& table) {
  return FilledBackDifference([&](cairo_t* cr) {
    auto at = [](const PolyNode& n) { return std::pair{n.x + 0.5, n.y - 0.5}; };
    for (const auto& s : table) {
      if (s.empty()) continue;
      const auto [x0, y0] = at(s[0]);
      cairo_move_to(cr, x0, y0);
      for (size_t i = 1; i < s.size(); ++i) {
        if (NodeType(s[i]) == NODE_BEZIER1 && i + 2 < s.size()) {
          const auto [x1, y1] = at(s[i]);
          const auto [x2, y2] = at(s[i + 1]);
          const auto [x3, y3] = at(s[i + 2]);
          cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
          i += 2;
        } else {
          const auto [x, y] = at(s[i]);
          cairo_line_to(cr, x, y);
        }
      }
      cairo_close_path(cr);
    }
  });
}

#ifdef VEL_HAVE_POTRACE
// potrace's bitmap of the page: its row y is the page's row y, a pixel (x, y) the square from
// (x, y) to (x + 1, y + 1).
struct PotraceBitmap {
  std::vector<potrace_word> words;
  potrace_bitmap_t bm{};
  PotraceBitmap() {
    const std::vector<uint8_t>& px = PagePixels();
    constexpr int kBits = 8 * sizeof(potrace_word);
    const int dy = (kPage + kBits - 1) / kBits;
    words.assign(static_cast<size_t>(dy) * kPage, 0);
    for (int y = 0; y < kPage; ++y)
      for (int x = 0; x < kPage; ++x)
        if (px[static_cast<size_t>(y) * kPage + x])
          words[static_cast<size_t>(y) * dy + x / kBits] |= potrace_word{1} << (kBits - 1 - x % kBits);
    bm = {kPage, kPage, dy, words.data()};
  }
};

double PotraceFilledBack(const potrace_state_t* st) {
  return FilledBackDifference([&](cairo_t* cr) {
    for (const potrace_path_t* p = st->plist; p; p = p->next) {
      const potrace_curve_t& c = p->curve;
      if (c.n == 0) continue;
      cairo_move_to(cr, c.c[c.n - 1][2].x, c.c[c.n - 1][2].y);
      for (int i = 0; i < c.n; ++i) {
        if (c.tag[i] == POTRACE_CURVETO) {
          cairo_curve_to(cr, c.c[i][0].x, c.c[i][0].y, c.c[i][1].x, c.c[i][1].y, c.c[i][2].x, c.c[i][2].y);
        } else {
          cairo_line_to(cr, c.c[i][1].x, c.c[i][1].y);
          cairo_line_to(cr, c.c[i][2].x, c.c[i][2].y);
        }
      }
      cairo_close_path(cr);
    }
  });
}

// Our tracing and potrace's of the same page, in turn in every iteration; "ratio" is our time over
// potrace's. The two give different results: beside the times stand the shares of the page's
// black pixels that each result, filled back, gets wrong.
void BM_TraceTextPage2000BesidePotrace(benchmark::State& state) {
  const std::vector<uint8_t> dib = PageDib();
  PotraceBitmap bitmap;
  potrace_param_t* param = potrace_param_default();
  NodePieces table;
  double ours = 0, theirs = 0;
  bool potraceOk = true;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<uint8_t> work = dib;  // the tracer rewrites the bits
    TraceBitmap(work, table, 0, TRUE);
    benchmark::DoNotOptimize(table.data());
    const auto t1 = std::chrono::steady_clock::now();
    potrace_state_t* st = potrace_trace(param, &bitmap.bm);
    potraceOk = potraceOk && st && st->status == POTRACE_STATUS_OK;
    potrace_state_free(st);
    const auto t2 = std::chrono::steady_clock::now();
    ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
    theirs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / runs;
  state.counters["potrace_ms"] = theirs / runs;
  state.counters["outlines"] = static_cast<double>(table.size());
  state.counters["segments"] = SegmentCount(table);
  state.counters["filled_back_diff"] = OursFilledBack(table);
  state.counters["boundary_share"] = BoundaryShare();
  potrace_state_t* st = potrace_trace(param, &bitmap.bm);
  if (potraceOk && st && st->status == POTRACE_STATUS_OK) {
    int paths = 0, segments = 0;
    for (potrace_path_t* p = st->plist; p; p = p->next) ++paths, segments += p->curve.n;
    state.counters["potrace_outlines"] = paths;
    state.counters["potrace_segments"] = segments;
    state.counters["potrace_filled_back_diff"] = PotraceFilledBack(st);
    if (theirs > 0) state.counters["ratio"] = ours / theirs;
  } else {
    state.SetLabel("no ratio: potrace gave no result");
  }
  potrace_state_free(st);
  potrace_param_free(param);
}
BENCHMARK(BM_TraceTextPage2000BesidePotrace)->Unit(benchmark::kMillisecond);
#else
void BM_TraceTextPage2000(benchmark::State& state) {
  const std::vector<uint8_t> dib = PageDib();
  NodePieces table;
  for (auto _ : state) {
    std::vector<uint8_t> work = dib;  // the tracer rewrites the bits
    TraceBitmap(work, table, 0, TRUE);
    benchmark::DoNotOptimize(table.data());
  }
  state.counters["outlines"] = static_cast<double>(table.size());
  state.counters["segments"] = SegmentCount(table);
  state.counters["filled_back_diff"] = OursFilledBack(table);
}
BENCHMARK(BM_TraceTextPage2000)->Unit(benchmark::kMillisecond);
#endif

// A 1,000 x 1,000 picture of eight coloured areas (stripes, discs and a frame) on white.
std::unique_ptr<CImageBitmap> ColourPicture() {
  auto pic = std::make_unique<CImageBitmap>();
  pic->Create(1000, 1000, 24, 1);
  const COLORREF colours[8] = {RGB(220, 30, 30),  RGB(30, 160, 40),  RGB(30, 40, 200),  RGB(240, 200, 20),
                               RGB(140, 30, 160), RGB(20, 180, 190), RGB(250, 130, 20), RGB(60, 60, 60)};
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 1000; ++x) {
      COLORREF c = RGB(255, 255, 255);
      const int band = (x / 125) % 8;
      if (y >= 100 && y < 300) c = colours[band];
      const double r = std::hypot((x % 250) - 125.0, (y % 250) - 125.0);
      if (y >= 400 && r < 80) c = colours[(x / 250 + y / 250) % 8];
      if (x < 30 || y > 970) c = colours[7];
      pic->SetPixel(x, y, c);
    }
  return pic;
}

void BM_VectorizeEightColours1000(benchmark::State& state) {
  const std::unique_ptr<CImageBitmap> picture = ColourPicture();
  size_t objects = 0;
  for (auto _ : state) {
    std::unique_ptr<CImageBitmap> copy = picture->Clone();
    int n = 0;
    const std::vector<uint32_t> colours = copy->PickTraceColours(&n);
    const std::vector<DWORD> chosen(colours.size(), 1);
    CDrawObjList list;
    VectorizeChosenColours(list, *copy, colours, chosen, nullptr, 0, TRUE);
    objects = list.size();
    for (CDrawObj* p : list) delete p;
  }
  state.counters["colours"] = static_cast<double>(objects);
}
BENCHMARK(BM_VectorizeEightColours1000)->Unit(benchmark::kMillisecond);

}  // namespace
