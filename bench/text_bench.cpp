// Texts as the view shows them: a page of 10,000 mixed Japanese characters (100 lines on a
// 1920 x 1080 screen at 96 dpi) laid out and drawn, and the glyphs of a 1,000-character text
// regenerated and converted into a path. cairo draws the same glyphs of the same font at the same places with
// cairo_show_glyphs as the yardstick for the drawing.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/screen_context.h"
#include "model/obj_poly.h"
#include "platform/base/codec.h"
#include "text/obj_text.h"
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

std::unique_ptr<CObjText> MakeText(int chars, int perLine, CCoordMapper& mapper) {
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
  CDrawView* none = nullptr;
  t->SetText(PageString(chars, perLine), none);
  t->RegenerateGlyphs(&mapper);
  return t;
}

struct TextPage {
  ScreenContext screen;
  std::unique_ptr<CObjText> text;
  TextPage() : text(MakeText(10000, 100, screen.mapper)) {}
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

// cairo, the same glyphs at the pen positions the layout gave (on the baseline), black, smoothed
// as cairo draws text.
void BM_CairoShowGlyphs10k(benchmark::State& state) {
  TextPage page;
  const CObjText& t = *page.text;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1920, 1080);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "IPAGothic", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // The em of a font whose cell is the character's size, as the outlines are scaled.
  CFont font;
  font.CreateFont(5000, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                  CLIP_TT_ALWAYS, 0, 0, kFace);
  CFont* old = page.screen.dc.SelectObject(&font);
  TEXTMETRIC tm;
  page.screen.dc.GetTextMetrics(&tm);
  page.screen.dc.SelectObject(old);
  const double em =
      (tm.tmHeight - tm.tmInternalLeading) / 5000.0 * kCharSize * page.screen.mapper.m_pixelsPerUnitX;
  cairo_set_font_size(cr, em);
  cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
  std::vector<cairo_glyph_t> glyphs;
  for (int i = 0; i < t.m_charCount; ++i) {
    const TextChar& c = t.CharAt(i);
    if (c.code[0] <= 32) continue;
    std::string bytes(reinterpret_cast<const char*>(c.code), IsLeadByte(c.code[0]) ? 2 : 1);
    const std::string utf8 = Cp932ToUtf8(bytes);
    cairo_glyph_t* one = nullptr;
    int n = 0;
    if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, utf8.c_str(), static_cast<int>(utf8.size()), &one, &n,
                                         nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
      continue;
    POINT p{t.m_anchor.x + c.x, t.m_anchor.y + c.y + tm.tmAscent * c.height / 5000};
    page.screen.mapper.DocToDevicePoint(p);
    if (n > 0) glyphs.push_back({one[0].index, double(p.x), double(p.y)});
    cairo_glyph_free(one);
  }
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(glyphs.size()));
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoShowGlyphs10k)->Unit(benchmark::kMillisecond);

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
