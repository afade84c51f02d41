// Texts as the view shows them: a page of 10,000 mixed Japanese characters (100 lines on a
// 1920 x 1080 screen at 96 dpi) laid out and drawn, and the glyphs of a 1,000-character text
// regenerated and converted into a path. cairo draws the same glyphs of the same font file at the
// same places as the yardsticks for the drawing: with FreeType's outlines and nothing kept, with
// its own kept glyph paths, and with cairo_show_glyphs (kept glyph masks) as the floor.
#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/screen_context.h"
#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "model/obj_poly.h"
#include "platform/base/codec.h"
#include "platform/fonts/font_alias.h"
#include "platform/fonts/font_catalog.h"
#include "text/glyph_outline_cache.h"
#include "text/obj_text.h"
#include "text/placed_glyphs.h"
#include "text/text_layout.h"
#include "text/text_to_path.h"

namespace {

// 2600 units are 9.8 pixels on the screen: lines of 99 characters fill its width.
constexpr LONG kCharSize = 2600;
constexpr const char* kFace = "ＭＳ ゴシック";

// Mixed Japanese: kanji, kana, half-width katakana, Latin, digits and punctuation.
std::string PageString(int chars, int perLine) {
  static const char* const kPieces[] = {"日本語の文章を", "縦横に組む", "テキスト", "ｶﾀｶﾅ",
                                        "Latin text ",    "12345",      "、。「」", "漢字かな交じり",
                                        "ABCxyz",         "！？"};
  std::u32string out;
  size_t piece = 0;
  while (static_cast<int>(out.size()) < chars) {
    std::string p = kPieces[piece++ % std::size(kPieces)];
    for (size_t i = 0; i < p.size();) {
      char32_t ch = 0;
      const size_t n = DecodeUtf8(p, i, ch);
      i += n ? n : 1;
      if (static_cast<int>(out.size()) % perLine == perLine - 1) out += U'\n';
      if (static_cast<int>(out.size()) < chars) out += ch;
    }
  }
  std::string utf8;
  for (char32_t c : out) AppendUtf8(utf8, c);
  return utf8;
}

// setup, when given, sets the text's direction, turn, slant or fill before its characters come.
std::unique_ptr<CObjText> MakeText(int chars, int perLine, CCoordMapper& mapper,
                                   const std::function<void(CObjText&)>& setup = nullptr) {
  auto t = std::make_unique<CObjText>();
  t->Reallocate(1);
  TextChar& c = t->CharAt(0);
  c.code[0] = 'A';
  c.width = c.height = c.boxWidth = c.boxHeight = kCharSize;
  c.fillOn = 1;
  c.outlineWidth = 1;
  SetFaceName(c, Utf8ToCp932(kFace));
  t->m_charCount = 1;
  t->m_anchor = CPoint(1000, 1000);
  if (setup) setup(*t);
  CDrawView* none = nullptr;
  t->SetText(PageString(chars, perLine), none);
  t->RegenerateGlyphs(&mapper);
  return t;
}

struct TextPage {
  ScreenContext screen;
  std::unique_ptr<CObjText> text;
  explicit TextPage(const std::function<void(CObjText&)>& setup = nullptr)
      : text(MakeText(10000, 100, screen.mapper, setup)) {}
  void Clear() { screen.dc.FillSolidRect(0, 0, 1920, 1080, 0xFFFFFF); }
};

void BM_TextLayout10k(benchmark::State& state) {
  TextPage page;
  for (auto _ : state) {
    LayoutTextLines(*page.text);
    benchmark::DoNotOptimize(page.text->CharAt(9999).x);
  }
  state.SetItemsProcessed(state.iterations() * page.text->m_charCount);
}
BENCHMARK(BM_TextLayout10k)->Unit(benchmark::kMillisecond);

void BM_TextDraw10k(benchmark::State& state) {
  TextPage page;
  for (auto _ : state) {
    page.Clear();
    page.text->Draw(&page.screen.dc, &page.screen.mapper);
  }
  state.SetItemsProcessed(state.iterations() * page.text->m_charCount);
}
BENCHMARK(BM_TextDraw10k)->Unit(benchmark::kMillisecond);

// The page in the other settings a text draws with: vertical columns (from the right edge), turned,
// slanted, and filled with a gradient or a picture, which regenerate the glyphs at every draw.
void BM_TextDrawScene10k(benchmark::State& state, std::function<void(CObjText&)> setup) {
  TextPage page(setup);
  for (auto _ : state) {
    page.Clear();
    page.text->Draw(&page.screen.dc, &page.screen.mapper);
  }
  state.SetItemsProcessed(state.iterations() * page.text->m_charCount);
}
BENCHMARK_CAPTURE(BM_TextDrawScene10k, vertical, [](CObjText& t) {
  t.m_bVertical = TRUE;
  t.m_anchor = CPoint(490000, 1000);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextDrawScene10k, turned, [](CObjText& t) {
  t.m_rotation = 30;
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextDrawScene10k, slanted, [](CObjText& t) {
  t.m_slant = 20;
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextDrawScene10k, gradient, [](CObjText& t) {
  GradationRecord g;
  g.stops[0] = {int32_t(RGB(0, 0, 255)), 0};
  g.stops[1] = {int32_t(RGB(0, 200, 0)), 100};
  t.SetGradientFill(g);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextDrawScene10k, picture, [](CObjText& t) {
  t.m_pImage = std::make_unique<CImageData>();
  CImageBitmap image;
  image.Create(64, 64, 24, IMG_ORDER_BGR);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) image.SetPixel(x, y, RGB(x * 4, y * 4, 128));
  image.UpdateInfo();
  t.m_pImage->AdoptBitmap("", image.GetBitmapHandle());
  t.m_pImage->m_nFillMode = CImageData::kFillStretch;
  t.m_fillKind = kTextFillPicture;
  t.CharAt(0).fillOn = 0;
})->Unit(benchmark::kMillisecond);

void BM_TextLayoutAndDraw10k(benchmark::State& state) {
  TextPage page;
  for (auto _ : state) {
    page.Clear();
    LayoutTextLines(*page.text);
    page.text->Draw(&page.screen.dc, &page.screen.mapper);
  }
  state.SetItemsProcessed(state.iterations() * page.text->m_charCount);
}
BENCHMARK(BM_TextLayoutAndDraw10k)->Unit(benchmark::kMillisecond);

// The page as cairo draws it: the glyphs of the face our outlines come from (the same font file,
// through FreeType), at the em size of our outlines, on the pen positions the layout gave
// (on the baseline), black.
struct CairoPage {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  cairo_font_face_t* fontFace = nullptr;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  double em = 0;
  std::vector<cairo_glyph_t> glyphs;

  CairoPage(TextPage& page, cairo_antialias_t antialias) {
    const CObjText& t = *page.text;
    const InstalledFace* installed = CFontCatalog::Instance().Resolve(FoldFaceName(kFace), FW_NORMAL, false);
    if (!installed || FT_Init_FreeType(&library) ||
        FT_New_Face(library, installed->file.c_str(), installed->index, &face))
      return;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1920, 1080);
    cr = cairo_create(surface);
    cairo_set_antialias(cr, antialias);
    fontFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_set_font_face(cr, fontFace);
    // The em of a font whose cell is the character's size, as the outlines are scaled.
    CFont font;
    font.CreateFont(5000, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                    CLIP_TT_ALWAYS, 0, 0, kFace);
    CFont* old = page.screen.dc.SelectObject(&font);
    TEXTMETRIC tm;
    page.screen.dc.GetTextMetrics(&tm);
    page.screen.dc.SelectObject(old);
    em = (tm.tmHeight - tm.tmInternalLeading) / 5000.0 * kCharSize * page.screen.mapper.m_pixelsPerUnitX;
    cairo_set_font_size(cr, em);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, antialias);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(em * 64 + 0.5), 72, 72);
    for (int i = 0; i < t.m_charCount; ++i) {
      const TextChar& c = t.CharAt(i);
      if (c.code[0] <= 32) continue;
      const UINT code = IsLeadByte(c.code[0]) ? c.code[0] * 256u + c.code[1] : c.code[0];
      const FT_UInt index = FT_Get_Char_Index(face, Cp932CodeToUnicode(code));
      if (index == 0) continue;
      POINT p{t.m_anchor.x + c.x, t.m_anchor.y + c.y + tm.tmAscent * c.height / 5000};
      page.screen.mapper.DocToDevicePoint(p);
      glyphs.push_back({index, double(p.x), double(p.y)});
    }
  }
  ~CairoPage() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
    if (fontFace) cairo_font_face_destroy(fontFace);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  CairoPage(const CairoPage&) = delete;
  CairoPage& operator=(const CairoPage&) = delete;
  bool ok() const { return cr && !glyphs.empty(); }

  void Clear() {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
  }
  void Finish() {
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }

  // cairo's own text drawing: glyph masks rendered once and kept by the scaled font.
  void ShowGlyphs() {
    Clear();
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    Finish();
  }
  // Each glyph's outline as a path (kept by the scaled font), filled on its own.
  void GlyphPathFill() {
    Clear();
    for (const cairo_glyph_t& g : glyphs) {
      cairo_glyph_path(cr, &g, 1);
      cairo_fill(cr);
    }
    Finish();
  }
  // Nothing kept: each glyph loaded from the face, its outline decomposed into a path and filled.
  void FreeTypeFill() {
    Clear();
    static const FT_Outline_Funcs kFuncs{&Move, &Line, &Conic, &Cubic, 0, 0};
    for (const cairo_glyph_t& g : glyphs) {
      if (FT_Load_Glyph(face, static_cast<FT_UInt>(g.index), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        continue;
      Pen pen{cr, g.x, g.y, 0, 0};
      FT_Outline_Decompose(&face->glyph->outline, &kFuncs, &pen);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
    Finish();
  }

 private:
  struct Pen {
    cairo_t* cr;
    double x, y;
    double lastX, lastY;  // the current point in device pixels
    void At(const FT_Vector* v, double* px, double* py) const {
      *px = x + v->x / 64.0, *py = y - v->y / 64.0;
    }
  };
  static int Move(const FT_Vector* to, void* user) {
    Pen& p = *static_cast<Pen*>(user);
    cairo_close_path(p.cr);
    p.At(to, &p.lastX, &p.lastY);
    cairo_move_to(p.cr, p.lastX, p.lastY);
    return 0;
  }
  static int Line(const FT_Vector* to, void* user) {
    Pen& p = *static_cast<Pen*>(user);
    p.At(to, &p.lastX, &p.lastY);
    cairo_line_to(p.cr, p.lastX, p.lastY);
    return 0;
  }
  static int Conic(const FT_Vector* control, const FT_Vector* to, void* user) {
    Pen& p = *static_cast<Pen*>(user);
    double cx, cy, tx, ty;
    p.At(control, &cx, &cy);
    p.At(to, &tx, &ty);
    cairo_curve_to(p.cr, p.lastX + 2.0 / 3.0 * (cx - p.lastX), p.lastY + 2.0 / 3.0 * (cy - p.lastY),
                   tx + 2.0 / 3.0 * (cx - tx), ty + 2.0 / 3.0 * (cy - ty), tx, ty);
    p.lastX = tx, p.lastY = ty;
    return 0;
  }
  static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    Pen& p = *static_cast<Pen*>(user);
    double x1, y1, x2, y2;
    p.At(c1, &x1, &y1);
    p.At(c2, &x2, &y2);
    p.At(to, &p.lastX, &p.lastY);
    cairo_curve_to(p.cr, x1, y1, x2, y2, p.lastX, p.lastY);
    return 0;
  }
};

void BM_CairoShowGlyphs10k(benchmark::State& state) {
  TextPage page;
  CairoPage cairo(page, CAIRO_ANTIALIAS_GRAY);
  if (!cairo.ok()) {
    state.SkipWithError("no face for cairo");
    return;
  }
  for (auto _ : state) cairo.ShowGlyphs();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cairo.glyphs.size()));
}
BENCHMARK(BM_CairoShowGlyphs10k)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Our drawing of the page beside cairo's, timed in turn in every iteration so that all see the
// same load; the counters are medians in milliseconds, each ratio our time over the peer's. The
// peers: FreeType and cairo keeping nothing (each glyph loaded, decomposed and filled), cairo's
// glyph paths filled one by one (the paths kept by cairo), and cairo_show_glyphs (glyph masks kept
// by cairo) as the floor. Argument 1 draws smoothed (our context as a window's, cairo's default
// antialiasing), 0 unsmoothed (our memory context, cairo without antialiasing).
void BM_TextDrawBesidePeers10k(benchmark::State& state) {
  const bool smooth = state.range(0) != 0;
  TextPage page;
  page.screen.dc.SetAntialiasing(smooth);
  CairoPage cairo(page, smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  if (!cairo.ok()) {
    state.SkipWithError("no face for cairo");
    return;
  }
  std::vector<double> ours, freetype, paths, masks;
  auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    page.Clear();
    page.text->Draw(&page.screen.dc, &page.screen.mapper);
    const auto t1 = std::chrono::steady_clock::now();
    cairo.FreeTypeFill();
    const auto t2 = std::chrono::steady_clock::now();
    cairo.GlyphPathFill();
    const auto t3 = std::chrono::steady_clock::now();
    cairo.ShowGlyphs();
    const auto t4 = std::chrono::steady_clock::now();
    ours.push_back(ms(t0, t1));
    freetype.push_back(ms(t1, t2));
    paths.push_back(ms(t2, t3));
    masks.push_back(ms(t3, t4));
  }
  const double o = Median(ours), f = Median(freetype), p = Median(paths), m = Median(masks);
  state.counters["ours_ms"] = o;
  state.counters["ft_cairo_ms"] = f;
  state.counters["glyph_path_ms"] = p;
  state.counters["show_glyphs_ms"] = m;
  state.counters["ratio_ft_cairo"] = f > 0 ? o / f : 0;
  state.counters["ratio_glyph_path"] = p > 0 ? o / p : 0;
  state.counters["ratio_show_glyphs"] = m > 0 ? o / m : 0;
  // What all texts keep between draws: placed points and glyph outlines.
  state.counters["kept_mb"] = static_cast<double>(PlacedGlyphBytes() + KeptGlyphOutlineBytes()) / (1 << 20);
}
BENCHMARK(BM_TextDrawBesidePeers10k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_RegenerateGlyphs1k(benchmark::State& state) {
  ScreenContext screen;
  auto text = MakeText(1000, 50, screen.mapper);
  for (auto _ : state) text->RegenerateGlyphs(&screen.mapper);
  state.SetItemsProcessed(state.iterations() * text->m_charCount);
}
BENCHMARK(BM_RegenerateGlyphs1k)->Unit(benchmark::kMillisecond);

// Convert to curves: the outlines of 1,000 characters as one path that keeps a copy of the text.
void BM_ConvertTextToPath1k(benchmark::State& state) {
  ScreenContext screen;
  auto text = MakeText(1000, 50, screen.mapper);
  for (auto _ : state) {
    std::unique_ptr<CObjPoly> path(ConvertTextToPath(text.get()));
    benchmark::DoNotOptimize(path->m_nodes.data());
  }
  state.SetItemsProcessed(state.iterations() * text->m_charCount);
}
BENCHMARK(BM_ConvertTextToPath1k)->Unit(benchmark::kMillisecond);

}  // namespace
