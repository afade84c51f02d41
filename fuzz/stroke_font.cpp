// Robustness of the stroke-font glyph files: any bytes read as a font file give a glyph entry
// bounded by the buffer (or none), and any glyph bytes walk into polygons and path nodes, placed in
// a text with a mapper, without a text, and through the reader of the font folder.
#include "text/stroke_font.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "model/coord_mapper.h"
#include "model/obj_poly.h"
#include "platform/archive/mem_file.h"
#include "platform/framework/message_box.h"
#include "platform/system/atomic_file.h"
#include "text/obj_text.h"

namespace {

// The characters of each kind of file: a letter, Hangul, Hanja, a symbol, a lead without a kind.
constexpr BYTE kCodes[][2] = {{'A', 0}, {0xB0, 0xA1}, {0xCA, 0xA2}, {0xAA, 0xA3}, {0x90, 0x41}, {0xC8, 0xFE}};
constexpr int kGlyphCounts[] = {188, 2350, 4888, 1128, 1128, 2350};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int pick = data[0] % 6;
  const bool vertical = (data[0] & 0x40) != 0;
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);

  CObjText text;
  text.Reallocate(1);
  TextChar& ch = text.CharAt(0);
  ch.code[0] = kCodes[pick][0];
  ch.code[1] = kCodes[pick][1];
  ch.width = ch.height = 4000 + data[1] * 97;
  ch.fontNo = data[1] % 4;
  ch.angle = static_cast<SHORT>(data[1] % 3 == 0 ? -30 : 0);
  text.m_charCount = 1;
  text.m_bVertical = vertical ? TRUE : FALSE;
  text.m_rotation = data[1] % 5 == 0 ? 45 : 0;
  text.m_slant = data[1] % 7 == 0 ? 20 : 0;
  text.m_frame = CRect(1000, 1000, 1000, 1000);

  std::vector<BYTE> buffer(kFntGlyphBuffer);
  const FntGlyphLocation loc = LocateFntGlyph(ch, text.m_bVertical);
  CMemFile memory(file);
  int bytes = ReadFntEntry(memory, kGlyphCounts[pick], loc.index, buffer.data());
  // The file's bytes also stand for a glyph of their own.
  if (bytes == 0) {
    bytes = static_cast<int>(std::min<size_t>(file.size(), kFntGlyphBuffer));
    std::copy(file.begin(), file.begin() + bytes, buffer.begin());
  }
  UnscrambleGlyph(buffer.data(), bytes);

  CCoordMapper mapper;
  mapper.m_pixelsPerUnitX = mapper.m_pixelsPerUnitY = 0.01;
  mapper.m_zoom = 1.0;
  std::vector<POINT> points;
  std::vector<int> counts;
  int contours = 0, nodes = 0;
  FntGlyphToPath(&text, ch, buffer.data(), bytes, &contours, points, counts, &mapper);
  FntGlyphToPath(nullptr, ch, buffer.data(), bytes, &contours, points, counts, nullptr);
  CObjPoly path;
  FntGlyphToObject(&text, ch, &path, buffer.data(), bytes, &contours, &nodes);
  FntGlyphToObject(nullptr, ch, &path, buffer.data(), bytes, &contours, &nodes);

  // Through the font folder: the bytes as the character's file.
  static const std::filesystem::path folder = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / "fuzz_stroke_font";
    std::filesystem::create_directories(p);
    return p;
  }();
  if (data[0] & 0x80) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%04d.FNT", loc.kind, loc.fontNo);
    WriteFileAtomically((folder / name).string(), file);
    vel::MessageBoxScript script(std::vector<int>(4, IDOK));
    int a = 0, b = 0, c = 0;
    ReadFntGlyph(&text, ch, folder.string(), buffer.data(), &bytes, &a, &b, &c, kFntForPaths);
  }
  return 0;
}
