// Text and face names as documents bring them: a face name of the 32-byte field (code page bytes),
// a size, character codes for GetGlyphOutline, and a text with DrawText formats drawn into a small
// memory context. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/codec.h"
#include "platform/gdi/dc.h"

namespace {

struct Reader {
  const uint8_t* p;
  size_t n;
  uint32_t Take(int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes && n > 0; ++i, ++p, --n) v = (v << 8) | *p;
    return v;
  }
  std::string Bytes(size_t count) {
    count = std::min(count, n);
    std::string s(reinterpret_cast<const char*>(p), count);
    p += count;
    n -= count;
    return s;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  static const char* const kFaces[] = {"ＭＳ　明朝", "@ＭＳ ゴシック", "Arial", "IPAPMincho", ""};
  const uint32_t choice = in.Take(1);
  std::string face = (choice & 0x80) ? Cp932ToUtf8(in.Bytes(32)) : kFaces[choice % 5];
  if (choice & 0x40) face = "@" + face;
  // Sizes from tiny to larger than can be drawn; the drawing stays small.
  const int height = static_cast<int16_t>(in.Take(2));
  const int width = static_cast<int8_t>(in.Take(1));
  const int escapement = static_cast<int16_t>(in.Take(2));
  const int weight = static_cast<int>(in.Take(1)) * 4;
  const uint32_t style = in.Take(1);

  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateBitmap(64, 32, 1, 32, nullptr);
  CBitmap* oldBitmap = dc.SelectObject(&bitmap);
  CFont font;
  font.CreateFont(height, width, escapement, escapement, weight, style & 1, style & 2, style & 4,
                  DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_TT_ALWAYS, 0, 0, face);
  CFont* oldFont = dc.SelectObject(&font);
  dc.SetAntialiasing(style & 8);
  dc.SetBkMode((style & 16) ? OPAQUE : TRANSPARENT);

  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  std::vector<BYTE> buffer;
  for (int i = 0; i < 4 && in.n >= 2; ++i) {
    const UINT code = in.Take(2);
    GLYPHMETRICS gm;
    const DWORD need = dc.GetGlyphOutline(code, GGO_NATIVE, &gm, 0, nullptr, &identity);
    if (need != static_cast<DWORD>(GDI_ERROR) && need > 0 && need < (1u << 24)) {
      buffer.resize(need);
      dc.GetGlyphOutline(code, GGO_NATIVE, &gm, need, buffer.data(), &identity);
    }
  }

  const UINT format = in.Take(4);
  const int boxWidth = static_cast<int>(in.Take(1));
  const std::string text = in.Bytes(256);  // any bytes: valid UTF-8 or not
  // Big fonts measure and lay out but draw little: keep the drawing within the fuzzer's time.
  if (height > -400 && height < 400) {
    CRect box(2, 2, 2 + boxWidth, 30);
    dc.DrawText(text, &box, format & ~DT_CALCRECT);
    dc.TextOut(1, 1, text.substr(0, 16));
  }
  CRect calc(0, 0, boxWidth, 10);
  dc.DrawText(text, &calc, format | DT_CALCRECT);
  dc.GetTextExtent(text);

  dc.SelectObject(oldFont);
  dc.SelectObject(oldBitmap);
  return 0;
}
