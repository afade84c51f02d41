// Helpers of the text tests: characters and texts built field by field, and texts laid out from a
// string in a face of the installed fonts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/coord_mapper.h"
#include "platform/base/codec.h"
#include "text/obj_text.h"
#include "text/text_layout.h"

namespace vel::test {

constexpr const char* kGothic = "ＭＳ ゴシック";
constexpr const char* kMincho = "ＭＳ 明朝";

// One character (a UTF-8 character) of the given size, face (UTF-8) and colours.
inline TextChar MakeChar(const std::string& utf8, LONG width, LONG height, const char* face = kGothic,
                         COLORREF fill = 0, COLORREF outline = 0) {
  TextChar c{};
  const std::string bytes = utf8 == "\n" ? std::string("\n") : Utf8ToCp932(utf8);
  c.code[0] = static_cast<BYTE>(bytes[0]);
  c.code[1] = bytes.size() > 1 ? static_cast<BYTE>(bytes[1]) : 0;
  c.width = c.boxWidth = width;
  c.height = c.boxHeight = height;
  c.fillOn = 1;
  c.fillColor = fill;
  c.outlineColor = outline;
  c.outlineWidth = 1;
  SetFaceName(c, Utf8ToCp932(face));
  return c;
}

inline TextChar LineFeed(LONG width, LONG height) {
  TextChar c = MakeChar("A", width, height);
  c.code[0] = 10;
  return c;
}

// A text holding exactly these characters.
inline std::unique_ptr<CObjText> TextOf(const std::vector<TextChar>& chars) {
  auto t = std::make_unique<CObjText>();
  t->m_chars = chars;
  t->m_charCount = t->m_charCapacity = static_cast<int>(chars.size());
  return t;
}

// The characters of a UTF-8 string (a line feed per "\n"), all of one size and face.
inline std::vector<TextChar> CharsOf(const std::string& utf8, LONG size, const char* face = kGothic) {
  std::vector<TextChar> chars;
  size_t i = 0;
  while (i < utf8.size()) {
    size_t len = 1;
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b >= 0xF0)
      len = 4;
    else if (b >= 0xE0)
      len = 3;
    else if (b >= 0xC0)
      len = 2;
    const std::string one = utf8.substr(i, len);
    chars.push_back(one == "\n" ? LineFeed(size, size) : MakeChar(one, size, size, face));
    i += len;
  }
  return chars;
}

// A mapper of one device pixel per document unit at zoom 1.
inline CCoordMapper UnitMapper() {
  CCoordMapper m;
  m.m_pixelsPerUnitX = m.m_pixelsPerUnitY = 1.0;
  m.m_zoom = 1.0;
  m.m_sheetsPerPage = 1;
  m.m_pageBase = 1;
  m.m_recordIndex = -1;
  m.m_currentPage = 1;
  return m;
}

// A plain text of the string at the anchor, regenerated and laid out with the mapper.
inline std::unique_ptr<CObjText> LaidOutText(const std::string& utf8, LONG size, CCoordMapper& mapper,
                                             const char* face = kGothic, int alignment = 0,
                                             BOOL vertical = FALSE, POINT anchor = {0, 0}, LONG charGap = 0) {
  auto t = TextOf(CharsOf(utf8, size, face));
  t->m_charGap = charGap;
  t->m_alignment = alignment;
  t->m_bVertical = vertical;
  t->m_anchor = anchor;
  t->RegenerateGlyphs(&mapper);
  LayoutTextLines(*t);
  t->RegenerateGlyphs(&mapper);
  return t;
}

// The ink pixels of a that have no ink of b within one pixel (eight neighbours); both masks are
// w by h, row by row.
inline int InkOutsideBand(const std::vector<bool>& a, const std::vector<bool>& b, int w, int h) {
  int outside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!a[static_cast<size_t>(y) * w + x]) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          const int X = x + dx, Y = y + dy;
          near = X >= 0 && Y >= 0 && X < w && Y < h && b[static_cast<size_t>(Y) * w + X];
        }
      outside += near ? 0 : 1;
    }
  return outside;
}

}  // namespace vel::test
