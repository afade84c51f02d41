// One character of a text object: its code in the documents' code page, its size, position and
// colours, the face its outline comes from, and the boxes and quads that glyph regeneration
// derives for hit tests, the caret, node editing and the text's bounds.
#pragma once

#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/base/codec.h"
#include "platform/base/types.h"

// The second code byte of a soft line break (first byte 10) that wrapping inserts.
constexpr BYTE kSoftBreakMark = 0x60;
// The fields of a face name: 32 bytes of the code page, zero-terminated.
constexpr int kFaceNameBytes = 32;

struct TextChar {
  BYTE code[2];  // first and second byte; a single-byte character has second byte 0
  BYTE fntScaleFlag;
  BYTE fillOn;
  WORD fontNo;    // stroke-font file number, 0 = TrueType
  WORD contours;  // of the last outline made
  SHORT angle;    // rotation of this character (text along a path)
  SHORT slant;
  LONG x, y;  // pen position relative to the text's anchor
  LONG width, height;
  LONG boxWidth, boxHeight;
  POINT cellQuad[4];  // character cell; corner 3 is the character's node point
  RECT glyphRect;     // glyph box relative to the anchor
  COLORREF outlineColor;
  COLORREF fillColor;  // 0xFFFFFF: none
  char faceName[kFaceNameBytes];
  DWORD penStyle;
  LONG outlineWidth;
  POINT lineQuad[4];   // line cell: caret hit test and highlight
  POINT glyphQuad[4];  // glyph box after slant and rotation: object hit test
  LONG baseline;       // from the cell top
  DWORD selected;
  RECT lineRect;  // line cell relative to the anchor, before slant and rotation
};

// Characters are copied, zero-filled and moved as plain bytes, as the stored forms are.
static_assert(std::is_trivially_copyable_v<TextChar>);

inline bool IsLineFeed(const TextChar& c) { return c.code[0] == 10; }
inline bool IsSoftBreak(const TextChar& c) { return c.code[0] == 10 && c.code[1] == kSoftBreakMark; }
inline bool IsSpace(const TextChar& c) { return c.code[0] == 32; }
// Line feeds, spaces and the other codes below 33 have no outline.
inline bool IsControlOrSpace(const TextChar& c) { return c.code[0] < 33; }
// A double-byte character of the code page (its first byte is a lead byte).
inline bool IsDoubleByte(const TextChar& c) { return IsLeadByte(c.code[0]); }
// A printable single-byte character: ASCII from 33 on and the half-width katakana.
inline bool IsSingleBytePrintable(const TextChar& c) { return c.code[0] >= 33 && !IsLeadByte(c.code[0]); }

// The face name as a string: up to its first zero byte, never past the field.
inline std::string_view FaceNameOf(const TextChar& c) {
  return std::string_view(c.faceName, strnlen(c.faceName, kFaceNameBytes));
}
// Copies a face name (code-page bytes) into a 32-byte field, cut to 31 bytes at a character
// boundary and zero-filled.
void CopyFaceName(char* field, std::string_view cp932);
inline void SetFaceName(TextChar& c, std::string_view cp932) { CopyFaceName(c.faceName, cp932); }
