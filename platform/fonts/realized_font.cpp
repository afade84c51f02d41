/*
 * Answers questions about one matched font by turning a character or code into what CFontEngine
 * needs: a Unicode character and whether its turned vertical form is wanted. Outline requests copy
 * out of a glyph that the engine lends to a callback. Text is measured from the glyphs that
 * GetCharGlyph returns, so a character the face lacks still counts with the advance of whatever
 * stands in for it.
 */
#include "platform/fonts/realized_font.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/codec.h"
#include "platform/fonts/font_engine.h"

namespace {

bool IsIdentity(const MAT2& m) {
  return m.eM11.value == 1 && m.eM11.fract == 0 && m.eM22.value == 1 && m.eM22.fract == 0 &&
         m.eM12.value == 0 && m.eM12.fract == 0 && m.eM21.value == 0 && m.eM21.fract == 0;
}

}  // namespace

std::shared_ptr<const CRealizedFont> CRealizedFont::Create(const LOGFONT& lf) {
  return CFontEngine::Instance().Realize(lf);
}

CRealizedFont::~CRealizedFont() = default;

bool CRealizedFont::IsFullWidth(char32_t ch) {
  if (ch < 0x80) return false;
  const unsigned code = UnicodeToCp932Code(ch);
  // The code page decides where it can: the half-width katakana U+FF71 has the single-byte code
  // 0xB1 and is not full-width, though it lies above 0x1100.
  if (code != 0) return code > 0xFF;
  return ch >= 0x1100;
}

DWORD CRealizedFont::GetGlyphOutline(UINT code, UINT format, GLYPHMETRICS* gm, DWORD cbBuffer, void* buffer,
                                     const MAT2* mat) const {
  if (!mat || !IsIdentity(*mat)) return GDI_ERROR;
  const UINT kind = format & ~GGO_UNHINTED;
  if (kind != GGO_METRICS && kind != GGO_NATIVE) return GDI_ERROR;
  if (code > 0xFFFF) return GDI_ERROR;
  const char32_t ch = Cp932CodeToUnicode(code);
  if (ch == 0) return GDI_ERROR;
  const bool rotate = vertical_ && code > 0xFF;
  // The outline is copied out while the glyph is held for us.
  return CFontEngine::Instance().UseCharGlyph(*this, ch, rotate, [&](const GlyphData* glyph) -> DWORD {
    if (!glyph || !glyph->metricsValid) return GDI_ERROR;
    // Filled before the outline is looked at, so a call that then fails for the outline or for a
    // small buffer has still written the metrics.
    if (gm) *gm = glyph->metrics;
    if (kind == GGO_METRICS) return 1;
    if (!glyph->nativeValid) return GDI_ERROR;
    const DWORD size = static_cast<DWORD>(glyph->native.size());
    if (size == 0) return 0;
    if (!buffer || cbBuffer == 0) return size;
    if (cbBuffer < size) return GDI_ERROR;
    std::memcpy(buffer, glyph->native.data(), size);
    return size;
  });
}

std::shared_ptr<const GlyphData> CRealizedFont::GetCharGlyph(char32_t ch) const {
  const bool rotate = vertical_ && IsFullWidth(ch);
  if (auto glyph = CFontEngine::Instance().CharGlyph(*this, ch, rotate, true)) return glyph;
  // A glyph the face cannot load at all is drawn as nothing.
  static const auto empty = std::make_shared<const GlyphData>();
  return empty;
}

std::shared_ptr<const GlyphData> CRealizedFont::GetCharOutlinePoints(char32_t ch) const {
  return CFontEngine::Instance().CharGlyphPoints(*this, ch, vertical_ && IsFullWidth(ch));
}

SIZE CRealizedFont::GetTextExtent(std::u32string_view text) const {
  // Summed in 64 bits so that a very long text is clamped to the LONG range instead of wrapping.
  int64_t width = 0;
  for (const char32_t ch : text) width += GetCharGlyph(ch)->advance;
  return SIZE{static_cast<LONG>(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX)), tm_.tmHeight};
}
