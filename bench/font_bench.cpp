// Glyph outlines as the text code fetches them: a font of cell height 5000, the size of the
// GGO_NATIVE outline asked for, then the outline itself (one item = both calls). FreeType, which
// the fonts are built on, is the yardstick for outlines that are not yet in the glyph cache.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/base/codec.h"
#include "platform/fonts/font_alias.h"
#include "platform/fonts/font_catalog.h"
#include "platform/gdi/dc.h"

namespace {

constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
constexpr const char* kOutlineFace = "ＭＳ　ゴシック";

bool CreateOutlineFont(CFont& font) {
  return font.CreateFont(5000, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                         CLIP_TT_ALWAYS, 0, 0, kOutlineFace);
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

using Clock = std::chrono::steady_clock;

// A font of the em height `em` (a negative height), so that FreeType can be given the same size.
bool CreateEmFont(CFont& font, int em) {
  return font.CreateFont(-em, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                         CLIP_TT_ALWAYS, 0, 0, kOutlineFace);
}

// FreeType on its own: one face, each glyph loaded unhinted and its outline decomposed into a
// plain array of segments, the least a caller of FreeType does to get an outline.
class FreeTypePeer {
 public:
  ~FreeTypePeer() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  bool Open(const InstalledFace& installed, const std::vector<UINT>& codes) {
    if (FT_Init_FreeType(&library_) || FT_New_Face(library_, installed.file.c_str(), installed.index, &face_))
      return false;
    FT_Select_Charmap(face_, FT_ENCODING_UNICODE);
    for (const UINT code : codes) glyphs_.push_back(FT_Get_Char_Index(face_, Cp932CodeToUnicode(code)));
    return true;
  }
  // Loads the outline of the k-th code's glyph at the em size.
  bool Outline(size_t k, int em) {
    if (em != em_) {
      if (FT_Set_Char_Size(face_, em * 64, em * 64, 72, 72)) return false;
      em_ = em;
    }
    if (FT_Load_Glyph(face_, glyphs_[k], FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) return false;
    if (face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    segments_.clear();
    static const FT_Outline_Funcs kFuncs{&Move, &Line, &Conic, &Cubic, 0, 0};
    if (FT_Outline_Decompose(&face_->glyph->outline, &kFuncs, &segments_)) return false;
    benchmark::DoNotOptimize(segments_.data());
    return !segments_.empty();
  }

 private:
  struct Segment {
    int kind;
    FT_Vector p[3];
  };
  using Segments = std::vector<Segment>;
  static int Move(const FT_Vector* to, void* s) { return Add(s, 0, *to, {}, {}); }
  static int Line(const FT_Vector* to, void* s) { return Add(s, 1, *to, {}, {}); }
  static int Conic(const FT_Vector* c, const FT_Vector* to, void* s) { return Add(s, 2, *c, *to, {}); }
  static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* s) {
    return Add(s, 3, *c1, *c2, *to);
  }
  static int Add(void* s, int kind, FT_Vector a, FT_Vector b, FT_Vector c) {
    static_cast<Segments*>(s)->push_back(Segment{kind, {a, b, c}});
    return 0;
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  int em_ = 0;
  std::vector<FT_UInt> glyphs_;
  Segments segments_;
};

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
// is in the cache, each is loaded from the face and converted. Beside it, in the same iteration
// and on the same glyphs, FreeType's own work for such an outline: the same face at the same em
// size, loaded unhinted and decomposed into an array of segments. Timed in blocks, one of ours and
// the same block of FreeType's, so that the load of a busy machine falls on both alike. One item
// is one outline, fetched as the text code fetches it (its size, then the outline).
void BM_GetGlyphOutlineKanjiUncached(benchmark::State& state) {
  const std::vector<UINT> codes = Kanji();
  const InstalledFace* installed =
      CFontCatalog::Instance().Resolve(FoldFaceName(kOutlineFace), FW_NORMAL, false);
  FreeTypePeer peer;
  if (!installed || !peer.Open(*installed, codes)) {
    state.SkipWithError("no face");
    return;
  }
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  auto font = std::make_unique<CFont>();
  int em = 4000;
  CreateEmFont(*font, em);
  CFont* old = dc.SelectObject(font.get());
  std::vector<BYTE> buffer;
  size_t i = 0;
  double oursNs = 0, peerNs = 0;
  int64_t glyphs = 0;
  constexpr size_t kBlock = 64;
  bool oursFirst = true;
  for (auto _ : state) {
    const size_t end = std::min(codes.size(), i + kBlock);
    // Both faces read the same mapped font file: whichever loads a glyph first finds its data
    // out of the processor's caches, so the two take turns at going first.
    const auto runOurs = [&] {
      const auto t = Clock::now();
      for (size_t k = i; k < end; ++k)
        if (!FetchOutline(dc, codes[k], buffer)) state.SkipWithError("no outline");
      return std::chrono::duration<double, std::nano>(Clock::now() - t).count();
    };
    const auto runPeer = [&] {
      const auto t = Clock::now();
      for (size_t k = i; k < end; ++k)
        if (!peer.Outline(k, em)) state.SkipWithError("FreeType has no outline");
      return std::chrono::duration<double, std::nano>(Clock::now() - t).count();
    };
    double ours, theirs;
    if (oursFirst) {
      ours = runOurs();
      theirs = runPeer();
    } else {
      theirs = runPeer();
      ours = runOurs();
    }
    oursFirst = !oursFirst;
    benchmark::DoNotOptimize(buffer.data());
    oursNs += ours;
    peerNs += theirs;
    glyphs += static_cast<int64_t>(end - i);
    state.SetIterationTime(ours * 1e-9);
    i = end;
    if (i == codes.size()) {
      i = 0;
      auto next = std::make_unique<CFont>();
      CreateEmFont(*next, ++em);
      dc.SelectObject(next.get());
      font = std::move(next);
    }
  }
  dc.SelectObject(old);
  state.SetItemsProcessed(glyphs);
  state.counters["ours_per_s"] = glyphs / (oursNs * 1e-9);
  state.counters["freetype_per_s"] = glyphs / (peerNs * 1e-9);
  // As in every pair of the benchmarks: our time over the peer's for the same outlines.
  state.counters["ratio"] = oursNs / peerNs;
}
BENCHMARK(BM_GetGlyphOutlineKanjiUncached)->UseManualTime();

}  // namespace
