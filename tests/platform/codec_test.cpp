#include "platform/base/codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

TEST(Cp932, LeadBytesAreTheDoubleByteRangesOnly) {
  for (int b = 0; b < 256; ++b) {
    const bool want = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(IsLeadByte(static_cast<BYTE>(b)), want) << std::hex << b;
  }
}

TEST(Cp932, CharacterCodesDecodeAsWindowsMapsThem) {
  struct Case {
    unsigned code;
    char32_t ch;
  } cases[] = {
      {0x5C, U'\\'},      // backslash, not the yen sign
      {0x7E, U'~'},       // tilde, not the overline
      {0xA1, U'\uFF61'},  // half-width katakana are single bytes
      {0xB1, U'\uFF71'},  // ｱ
      {0xDF, U'\uFF9F'},
      {0x8140, U'\u3000'},  // ideographic space
      {0x815F, U'\uFF3C'},  // fullwidth reverse solidus
      {0x8160, U'\uFF5E'},  // fullwidth tilde, not the wave dash
      {0x8161, U'\u2225'},
      {0x817C, U'\uFF0D'},  // fullwidth hyphen-minus, not the minus sign
      {0x8191, U'\uFFE0'},
      {0x81CA, U'\uFFE2'},
      {0x835C, U'\u30BD'},  // ソ: trail byte 0x5C
      {0x955C, U'\u8868'},  // 表: trail byte 0x5C
      {0x889F, U'\u4E9C'},
      {0x8740, U'\u2460'},  // NEC special row
      {0x8754, U'\u2160'},
      {0x8790, U'\u2252'},
      {0xED40, U'\u7E8A'},  // NEC-selected IBM extension
      {0xEEEF, U'\u2170'},
      {0xFA40, U'\u2170'},  // IBM extension
      {0xFA5C, U'\u7E8A'},
      {0xFC4B, U'\u9ED1'},
      {0xF040, U'\uE000'},  // user-defined area
      {0xF9FC, U'\uE757'},
      // Not characters of the code page.
      {0x80, 0},
      {0xA0, 0},
      {0xFD, 0},
      {0x8120, 0},  // trail byte out of range
      {0x85A0, 0},  // unassigned
      {0x10000, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp932CodeToUnicode(c.code), c.ch) << std::hex << c.code;
}

TEST(Cp932, CharactersEncodeToTheCodeWindowsPicks) {
  struct Case {
    char32_t ch;
    unsigned code;
  } cases[] = {
      {U'\\', 0x5C},
      {U'\uFF71', 0xB1},
      {U'\u8868', 0x955C},
      {U'\u2252', 0x81E0},  // held twice: the JIS row wins over the NEC row
      {U'\u2235', 0x81E6},
      {U'\uFFE2', 0x81CA},
      {U'\u2160', 0x8754},  // the NEC row wins over the IBM extension
      {U'\u2170', 0xFA40},  // the IBM extension wins over the NEC-selected copy
      {U'\u7E8A', 0xFA5C},
      {U'\uE000', 0xF040},
      {U'\u301C', 0x8160},  // JIS forms that input methods produce
      {U'\u2212', 0x817C},
      // Characters the code page cannot hold.
      {U'\u00A5', 0},  // must not become the backslash
      {U'\u203E', 0},  // must not become the tilde
      {U'\u20AC', 0},
      {U'\u0E01', 0},
      {U'\U0001F600', 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UnicodeToCp932Code(c.ch), c.code) << std::hex << static_cast<unsigned>(c.ch);
}

TEST(Cp932, TablesAgreeInBothDirections) {
  // Every character decodes from the code it encodes to, except the handful of JIS forms that
  // share a code with their Windows form.
  int variants = 0;
  for (char32_t ch = 1; ch < 0x10000; ++ch) {
    const unsigned code = UnicodeToCp932Code(ch);
    if (code == 0 || Cp932CodeToUnicode(code) == ch) continue;
    ++variants;
    EXPECT_NE(Cp932CodeToUnicode(code), 0u) << std::hex << static_cast<unsigned>(ch);
  }
  EXPECT_EQ(variants, 7);
  // Every code decodes to a character whose preferred code decodes to it again.
  for (unsigned code = 0x80; code < 0x10000; ++code) {
    const char32_t ch = Cp932CodeToUnicode(code);
    if (ch == 0) continue;
    EXPECT_EQ(Cp932CodeToUnicode(UnicodeToCp932Code(ch)), ch) << std::hex << code;
  }
}

TEST(Cp932, StringsRoundTrip) {
  const std::string text = "表示 ｱｲｳｴｵ ﾃﾞｰﾀ ソフト C:\\dir\\file.vrd ①Ⅰ～ 亜";
  const std::string cp = Utf8ToCp932(text);
  EXPECT_EQ(Cp932ToUtf8(cp), text);
  // Half-width katakana are one byte each; 表 and ソ end in the backslash byte.
  EXPECT_EQ(Utf8ToCp932("ｶﾅ"), Bytes({0xB6, 0xC5}));
  EXPECT_EQ(Utf8ToCp932("表ソ\\"), Bytes({0x95, 0x5C, 0x83, 0x5C, 0x5C}));
  EXPECT_EQ(Cp932ToUtf8(Bytes({0x95, 0x5C, 0x5C, 0xB1})), "表\\ｱ");
  EXPECT_EQ(Cp932ToUtf8(""), "");
  EXPECT_EQ(Utf8ToCp932(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp932, WhatCannotBeConvertedBecomesAReplacement) {
  struct Case {
    std::string in, want;
  } toCp932[] = {
      {"a€b😀c", "a?b?c"},                  // characters the code page lacks
      {"¥100", "?100"},                    // never the backslash
      {Bytes({'a', 0xFF, 'b'}), "a?b"},    // invalid byte
      {Bytes({0xE3, 0x81}), "??"},         // truncated sequence
      {Bytes({0xC0, 0xAF}), "??"},         // overlong form
      {Bytes({0xED, 0xA0, 0x80}), "???"},  // surrogate
  };
  for (const auto& c : toCp932) EXPECT_EQ(Utf8ToCp932(c.in), c.want) << c.in;

  struct Case2 {
    std::string in, want;
  } fromCp932[] = {
      {Bytes({0x81}), "\uFFFD"},                // lead byte at the end
      {Bytes({0x81, 0x20, 0x41}), "\uFFFD A"},  // lead byte without a trail byte
      {Bytes({0x85, 0xA0, 0x41}), "\uFFFDA"},   // unassigned code takes both bytes
      {Bytes({0x80, 0xA0, 0xFD, 0xFF}), "\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : fromCp932) EXPECT_EQ(Cp932ToUtf8(c.in), c.want);
}

TEST(Cp932, AnsiTextIsUtf8WhenValidElseCp932) {
  EXPECT_EQ(DecodeAnsiText("表示 ﾃﾞｰﾀ"), "表示 ﾃﾞｰﾀ");
  EXPECT_EQ(DecodeAnsiText(Utf8ToCp932("表示 ﾃﾞｰﾀ")), "表示 ﾃﾞｰﾀ");
  EXPECT_EQ(DecodeAnsiText("plain ascii"), "plain ascii");
  EXPECT_EQ(DecodeAnsiText(Bytes({0x82, 0xA0, 0x81})), "あ\uFFFD");
  EXPECT_TRUE(IsValidUtf8("表"));
  EXPECT_FALSE(IsValidUtf8(Bytes({0xF4, 0x90, 0x80, 0x80})));  // above U+10FFFF
}

TEST(EucKr, CodesDecodeAsKsX1001MapsThem) {
  struct Case {
    unsigned code;
    char32_t ch;
  } cases[] = {
      {0x41, U'A'},
      {0xA1A1, U'\u3000'},  // ideographic space
      {0xA2D1, U'\u261E'},  // the pointing hand
      {0xB0A1, U'\uAC00'},  // the first Hangul syllable
      {0xC8FE, U'\uD79D'},  // the last one
      {0xCAA1, U'\u4F3D'},  // the first Hanja
      {0xCBD0, U'\uF900'},  // a Hanja of a second reading is a compatibility ideograph
      {0xFDFE, U'\u8A70'},  // the last Hanja
      // Not characters of the code.
      {0x80, 0},
      {0xA0A1, 0},
      {0xA2FE, 0},  // unassigned
      {0xC9A1, 0},  // user-defined row
      {0xFEFE, 0},
      {0x10000, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(EucKrCodeToUnicode(c.code), c.ch) << std::hex << c.code;
  EXPECT_EQ(UnicodeToEucKrCode(U'\uAC00'), 0xB0A1u);
  EXPECT_EQ(UnicodeToEucKrCode(U'\uF900'), 0xCBD0u);
  EXPECT_EQ(UnicodeToEucKrCode(U'\uB620'), 0u);  // a modern syllable outside KS X 1001
  EXPECT_EQ(UnicodeToEucKrCode(U'\u3042'), 0xAAA2u);
  // Every code decodes to a character that encodes to it again.
  for (unsigned code = 0xA1A1; code <= 0xFEFE; ++code) {
    const char32_t ch = EucKrCodeToUnicode(code);
    if (ch != 0) {
      EXPECT_EQ(UnicodeToEucKrCode(ch), code) << std::hex << code;
    }
  }
}

TEST(EucKr, StringsConvertWithReplacements) {
  const std::string text = "한자 漢字 A-1 ☞";
  EXPECT_EQ(Utf8ToEucKr("가伽"), Bytes({0xB0, 0xA1, 0xCA, 0xA1}));
  EXPECT_EQ(EucKrToUtf8(Utf8ToEucKr(text)), text);
  EXPECT_EQ(Utf8ToEucKr("a똠😀b"), "a??b");
  EXPECT_EQ(Utf8ToEucKr(Bytes({'a', 0xFF})), "a?");
  EXPECT_EQ(EucKrToUtf8(Bytes({0xB0})), "\uFFFD");               // first byte at the end
  EXPECT_EQ(EucKrToUtf8(Bytes({0xB0, 0x41})), "\uFFFDA");        // without a second byte
  EXPECT_EQ(EucKrToUtf8(Bytes({0xC9, 0xA1, 0x41})), "\uFFFDA");  // unassigned takes both
  EXPECT_EQ(EucKrToUtf8(Bytes({0x80, 0xA0, 0xFF})), "\uFFFD\uFFFD\uFFFD");
}

}  // namespace
