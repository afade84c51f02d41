// Glyph outlines as the text code fetches them: a font of cell height 5000, the size of the
// GGO_NATIVE outline asked for, then the outline itself (one item = both calls).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/base/codec.h"
#include "platform/gdi/dc.h"

namespace {

constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

bool CreateOutlineFont(CFont& font) {
  return font.CreateFont(5000, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                         CLIP_TT_ALWAYS, 0, 0, "ＭＳ　ゴシック");
}

bool FetchOutline(CDC& dc, UINT code, std::vector<BYTE>& buffer) {
  GLYPHMETRICS gm;
  const DWORD size = dc.GetGlyphOutline(code, GGO_NATIVE, &gm, 0, nullptr, &kIdentity);
  if (size == static_cast<DWORD>(GDI_ERROR) || size == 0) return false;
  if (buffer.size() < size) buffer.resize(size);
  return dc.GetGlyphOutline(code, GGO_NATIVE, &gm, size, buffer.data(), &kIdentity) == size;
}

// The kanji of the code page's first and second levels.
std::vector<UINT> Kanji() {
  std::vector<UINT> codes;
  for (UINT lead = 0x88; lead <= 0xEA; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (UINT trail = 0x40; trail <= 0xFC; ++trail) {
      const UINT code = lead * 256 + trail;
      const char32_t ch = Cp932CodeToUnicode(code);
      if (ch >= 0x4E00 && ch <= 0x9FFF) codes.push_back(code);
    }
  }
  return codes;
}

// One kanji again and again in one font: the case the glyph cache serves.
void BM_GetGlyphOutlineKanji(benchmark::State& state) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont font;
  CreateOutlineFont(font);
  CFont* old = dc.SelectObject(&font);
  std::vector<BYTE> buffer;
  for (auto _ : state) {
    if (!FetchOutline(dc, 0x889F, buffer)) state.SkipWithError("no outline");  // 亜
    benchmark::DoNotOptimize(buffer.data());
  }
  dc.SelectObject(old);
  state.SetItemsProcessed(state.iterations());
  state.counters["outlines_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetGlyphOutlineKanji);

// As the text code does it for every character: create and select the font, fetch, restore and
// delete it.
void BM_GetGlyphOutlineKanjiWithFontPerCharacter(benchmark::State& state) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  std::vector<BYTE> buffer;
  for (auto _ : state) {
    CFont font;
    CreateOutlineFont(font);
    CFont* old = dc.SelectObject(&font);
    if (!FetchOutline(dc, 0x889F, buffer)) state.SkipWithError("no outline");
    dc.SelectObject(old);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetGlyphOutlineKanjiWithFontPerCharacter);

// Every kanji of the code page in turn, and after each round a font one unit taller: no outline
// is in the cache, each is loaded from the face and converted.
void BM_GetGlyphOutlineKanjiUncached(benchmark::State& state) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  auto font = std::make_unique<CFont>();
  int height = 5000;
  font->CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                   CLIP_TT_ALWAYS, 0, 0, "ＭＳ　ゴシック");
  CFont* old = dc.SelectObject(font.get());
  const std::vector<UINT> codes = Kanji();
  std::vector<BYTE> buffer;
  size_t i = 0;
  for (auto _ : state) {
    if (!FetchOutline(dc, codes[i], buffer)) state.SkipWithError("no outline");
    benchmark::DoNotOptimize(buffer.data());
    if (++i == codes.size()) {
      state.PauseTiming();
      i = 0;
      auto next = std::make_unique<CFont>();
      next->CreateFont(++height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                       CLIP_TT_ALWAYS, 0, 0, "ＭＳ　ゴシック");
      dc.SelectObject(next.get());
      font = std::move(next);
      state.ResumeTiming();
    }
  }
  dc.SelectObject(old);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetGlyphOutlineKanjiUncached);

}  // namespace
