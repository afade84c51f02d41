// The double-byte code page of the documents (CP932, Japanese Windows) and its conversion to and
// from the UTF-8 strings the program keeps in memory.
//
// Rules shared by every function here:
// - Lead bytes are 0x81-0x9F and 0xE0-0xFC (IsLeadByte). 0xA1-0xDF are single-byte half-width
//   katakana. A trail byte is 0x40-0x7E or 0x80-0xFC, so it may be an ASCII byte such as 0x5C.
// - 0x5C is the backslash U+005C and 0x7E the tilde U+007E, as Windows maps them. The NEC special
//   row (0x87xx), the NEC-selected IBM extension (0xED40-0xEEFC), the IBM extension (0xFA40-0xFC4B)
//   and the user-defined area (0xF040-0xF9FC, to U+E000-U+E757) decode as Windows decodes them.
// - Encoding picks the code Windows picks for a character that the code page holds twice (U+2252
//   is 0x81E0, not 0x8790; U+2170 is 0xFA40, not 0xEEEF). The JIS X 0208 forms of a few
//   characters are accepted as well (U+301C WAVE DASH becomes 0x8160, U+2212 MINUS SIGN 0x817C),
//   since input methods on Linux produce them. A non-ASCII character never becomes an ASCII byte:
//   U+00A5 YEN SIGN and U+203E OVERLINE cannot be held (they would turn into a backslash and a
//   tilde, which change the meaning of paths and texts).
// - When converting into CP932, a character the code page cannot hold becomes "?", and so does
//   each byte of the input that is not part of a valid UTF-8 sequence.
// - When converting from CP932, a byte sequence that is not a character becomes U+FFFD: a lead
//   byte with a trail byte whose code is unassigned takes both bytes, a lead byte without a
//   valid trail byte (or at the end) takes only itself, as do the unassigned single bytes 0x80,
//   0xA0 and 0xFD-0xFF.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/types.h"

// True for the first byte of a double-byte character.
constexpr bool IsLeadByte(BYTE b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// True for a byte that may follow a lead byte.
constexpr bool IsTrailByte(BYTE b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

// Text files that may come from Windows or from Linux: valid UTF-8 is returned unchanged,
// anything else is decoded as CP932 (invalid sequences become U+FFFD, as above).
std::string DecodeAnsiText(std::string_view bytes);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values above
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Decodes one character at s[i] (i < s.size()). Returns its length (1-4), or 0 when the bytes there
// do not start a well-formed, shortest-form sequence of a scalar value.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& ch);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t ch);

// One character: code is lead x 256 + trail for a double-byte character, the byte itself for a
// single-byte one. Returns 0 when the code is not a character of the code page.
char32_t Cp932CodeToUnicode(unsigned code);

// The CP932 code of a character (lead x 256 + trail, or the single byte); 0 when the code page
// cannot hold it.
unsigned UnicodeToCp932Code(char32_t ch);

// The Korean double-byte code (EUC-KR, the code of KS X 1001), which Korean texts are kept in where
// the program handles them as bytes. A character is an ASCII byte, or two bytes 0xA1-0xFE each.
// Conversions follow the rules above: a character the code cannot hold becomes "?", a byte
// sequence that is not a character becomes U+FFFD (two bytes when both are in the double-byte
// range but the code is unassigned, else the one byte).
constexpr bool IsEucKrByte(BYTE b) { return b >= 0xA1 && b <= 0xFE; }

std::string EucKrToUtf8(std::string_view euckr);
std::string Utf8ToEucKr(std::string_view utf8);

// One character: code is first byte x 256 + second byte, or the ASCII byte; 0 when the code is not
// a character of the code.
char32_t EucKrCodeToUnicode(unsigned code);

// The EUC-KR code of a character; 0 when the code cannot hold it.
unsigned UnicodeToEucKrCode(char32_t ch);
