#include "platform/base/codec.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kLeadCount = 60;    // 0x81-0x9F and 0xE0-0xFC
constexpr int kTrailCount = 189;  // 0x40-0x7E and 0x80-0xFC

constexpr int LeadIndex(BYTE lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31; }
constexpr int TrailIndex(BYTE trail) { return trail <= 0x7E ? trail - 0x40 : trail - 0x41; }

// One character of a code page through a converter to UTF-32LE; 0 when the bytes are not exactly
// one character of the Basic Multilingual Plane.
char32_t Decode(iconv_t cd, const char* bytes, size_t n) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(bytes);
  unsigned char out[8];
  char* op = reinterpret_cast<char*>(out);
  size_t inLeft = n, outLeft = sizeof(out);
  if (iconv(cd, &in, &inLeft, &op, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
      outLeft != sizeof(out) - 4)
    return 0;
  const char32_t ch = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
  return ch < 0x10000 ? ch : 0;
}

// The conversion tables, built once from the C library's converter. Every code of the page is
// decoded one by one, and every character of the Basic Multilingual Plane encoded one by one, so
// the tables hold exactly the converter's mappings (the code page lies wholly inside that plane).
struct Tables {
  std::array<char16_t, 256> single{};                    // 0 = not a character (except for 0x00)
  std::array<char16_t, kLeadCount * kTrailCount> dbl{};  // 0 = not a character
  std::vector<uint16_t> encode;                          // by code point; 0 = cannot be held

  Tables() : encode(0x10000, 0) {
    iconv_t dec = Open(false);
    iconv_t enc = Open(true);
    for (unsigned b = 1; b < 256; ++b) {
      const char in[1] = {static_cast<char>(b)};
      single[b] = static_cast<char16_t>(Decode(dec, in, 1));
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(static_cast<BYTE>(lead))) continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsTrailByte(static_cast<BYTE>(trail))) continue;
        const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        dbl[LeadIndex(static_cast<BYTE>(lead)) * kTrailCount + TrailIndex(static_cast<BYTE>(trail))] =
            static_cast<char16_t>(Decode(dec, in, 2));
      }
    }
    for (char32_t ch = 1; ch < 0x10000; ++ch) {
      if (ch >= 0xD800 && ch <= 0xDFFF) continue;
      unsigned char out[4];
      size_t n = EncodeOne(enc, ch, out);
      unsigned code = 0;
      if (n == 1) {
        // A character outside ASCII must not become an ASCII byte (U+00A5 is not the backslash).
        if (ch < 0x80 ? out[0] == ch : (out[0] >= 0x80 && single[out[0]] != 0)) code = out[0];
      } else if (n == 2 && IsLeadByte(out[0]) && IsTrailByte(out[1]) &&
                 dbl[LeadIndex(out[0]) * kTrailCount + TrailIndex(out[1])] != 0) {
        code = out[0] * 256u + out[1];
      }
      encode[ch] = static_cast<uint16_t>(code);
    }
    iconv_close(dec);
    iconv_close(enc);
  }

  // The C library knows the code page as "CP932" and as "WINDOWS-31J".
  static iconv_t Open(bool toCp932) {
    for (const char* name : {"CP932", "WINDOWS-31J"}) {
      iconv_t cd = toCp932 ? iconv_open(name, "UTF-32LE") : iconv_open("UTF-32LE", name);
      if (cd != reinterpret_cast<iconv_t>(-1)) return cd;
    }
    throw std::runtime_error("the CP932 converter is not available");
  }

  static size_t EncodeOne(iconv_t cd, char32_t ch, unsigned char* out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    unsigned char in[4] = {static_cast<unsigned char>(ch), static_cast<unsigned char>(ch >> 8),
                           static_cast<unsigned char>(ch >> 16), static_cast<unsigned char>(ch >> 24)};
    char* ip = reinterpret_cast<char*>(in);
    char* op = reinterpret_cast<char*>(out);
    size_t inLeft = 4, outLeft = 4;
    if (iconv(cd, &ip, &inLeft, &op, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return 0;
    return 4 - outLeft;
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

// The EUC-KR tables, built once from the C library's converter: every two-byte code is decoded,
// and the encoding is the inverse of the decoding (the code holds no character twice).
struct EucKrTables {
  static constexpr int kSide = 94;            // 0xA1-0xFE for each byte
  std::array<char16_t, kSide * kSide> dbl{};  // 0 = not a character
  std::vector<uint16_t> encode;               // by code point; 0 = cannot be held

  EucKrTables() : encode(0x10000, 0) {
    iconv_t dec = iconv_open("UTF-32LE", "EUC-KR");
    if (dec == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("the EUC-KR converter is not available");
    for (int first = 0; first < kSide; ++first) {
      for (int second = 0; second < kSide; ++second) {
        const char in[2] = {static_cast<char>(0xA1 + first), static_cast<char>(0xA1 + second)};
        const char32_t ch = Decode(dec, in, 2);
        if (ch < 0x80) continue;  // an ASCII character is only ever its own byte
        dbl[first * kSide + second] = static_cast<char16_t>(ch);
        if (encode[ch] == 0) encode[ch] = static_cast<uint16_t>((0xA1 + first) * 256 + 0xA1 + second);
      }
    }
    iconv_close(dec);
  }

  char32_t At(BYTE first, BYTE second) const { return dbl[(first - 0xA1) * kSide + (second - 0xA1)]; }
};

const EucKrTables& GetEucKrTables() {
  static const EucKrTables tables;
  return tables;
}

// Length of the run of ASCII bytes starting at i.
inline size_t AsciiRun(std::string_view s, size_t i) {
  size_t j = i;
  const size_t n = s.size();
  while (j + 8 <= n) {
    uint64_t w;
    std::memcpy(&w, s.data() + j, 8);
    if (w & 0x8080808080808080ull) break;
    j += 8;
  }
  while (j < n && static_cast<unsigned char>(s[j]) < 0x80) ++j;
  return j - i;
}

// A string of a code page in UTF-8: ASCII runs are copied, every other character is read by
// `next`, which advances i past it and gives 0 for bytes that are not a character (U+FFFD then).
template <class Next>
std::string DecodeToUtf8(std::string_view s, Next next) {
  std::string out;
  out.reserve(s.size() + s.size() / 2);
  size_t i = 0;
  while (i < s.size()) {
    const size_t run = AsciiRun(s, i);
    out.append(s.data() + i, run);
    i += run;
    if (i >= s.size()) break;
    const char32_t ch = next(s, i);
    AppendUtf8(out, ch ? ch : U'\uFFFD');
  }
  return out;
}

// A UTF-8 string in a code page whose character codes `codeOf` gives (0: cannot be held, "?"
// then; below 0x100 one byte, else two).
template <class CodeOf>
std::string EncodeFromUtf8(std::string_view s, CodeOf codeOf) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const size_t run = AsciiRun(s, i);
    out.append(s.data() + i, run);
    i += run;
    if (i >= s.size()) break;
    char32_t ch;
    const size_t n = DecodeUtf8(s, i, ch);
    i += n ? n : 1;
    const unsigned code = n ? codeOf(ch) : 0;
    if (code == 0) {
      out.push_back('?');
    } else if (code < 0x100) {
      out.push_back(static_cast<char>(code));
    } else {
      out.push_back(static_cast<char>(code >> 8));
      out.push_back(static_cast<char>(code & 0xFF));
    }
  }
  return out;
}

}  // namespace

size_t DecodeUtf8(std::string_view s, size_t i, char32_t& ch) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = at(i);
  const size_t left = s.size() - i;
  if (b0 < 0x80) {
    ch = b0;
    return 1;
  }
  const auto cont = [&](size_t k) { return k < left && (at(i + k) & 0xC0) == 0x80; };
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    if (!cont(1)) return 0;
    ch = ((b0 & 0x1F) << 6) | (at(i + 1) & 0x3F);
    return 2;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    ch = ((b0 & 0x0F) << 12) | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F);
    if (ch < 0x800 || (ch >= 0xD800 && ch <= 0xDFFF)) return 0;
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    ch = ((b0 & 0x07) << 18) | ((at(i + 1) & 0x3F) << 12) | ((at(i + 2) & 0x3F) << 6) | (at(i + 3) & 0x3F);
    if (ch < 0x10000 || ch > 0x10FFFF) return 0;
    return 4;
  }
  return 0;
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    i += AsciiRun(bytes, i);
    if (i >= bytes.size()) break;
    char32_t ch;
    const size_t n = DecodeUtf8(bytes, i, ch);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

char32_t Cp932CodeToUnicode(unsigned code) {
  if (code < 0x80) return code;
  const Tables& t = GetTables();
  if (code < 0x100) return t.single[code];
  if (code > 0xFFFF) return 0;
  const BYTE lead = static_cast<BYTE>(code >> 8), trail = static_cast<BYTE>(code);
  if (!IsLeadByte(lead) || !IsTrailByte(trail)) return 0;
  return t.dbl[LeadIndex(lead) * kTrailCount + TrailIndex(trail)];
}

unsigned UnicodeToCp932Code(char32_t ch) {
  if (ch < 0x80) return ch;
  if (ch >= 0x10000) return 0;
  return GetTables().encode[ch];
}

std::string Cp932ToUtf8(std::string_view s) {
  return DecodeToUtf8(s, [](std::string_view s, size_t& i) -> char32_t {
    const Tables& t = GetTables();
    const BYTE b = static_cast<BYTE>(s[i]);
    if (!IsLeadByte(b)) return t.single[s[i++] & 0xFF];
    if (i + 1 >= s.size() || !IsTrailByte(static_cast<BYTE>(s[i + 1]))) {
      i += 1;
      return 0;
    }
    const BYTE trail = static_cast<BYTE>(s[i + 1]);
    i += 2;
    return t.dbl[LeadIndex(b) * kTrailCount + TrailIndex(trail)];
  });
}

std::string Utf8ToCp932(std::string_view s) { return EncodeFromUtf8(s, UnicodeToCp932Code); }

std::string DecodeAnsiText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return Cp932ToUtf8(bytes);
}

char32_t EucKrCodeToUnicode(unsigned code) {
  if (code < 0x80) return code;
  const BYTE first = static_cast<BYTE>(code >> 8), second = static_cast<BYTE>(code);
  if (code > 0xFFFF || !IsEucKrByte(first) || !IsEucKrByte(second)) return 0;
  return GetEucKrTables().At(first, second);
}

unsigned UnicodeToEucKrCode(char32_t ch) {
  if (ch < 0x80) return ch;
  if (ch >= 0x10000) return 0;
  return GetEucKrTables().encode[ch];
}

std::string EucKrToUtf8(std::string_view s) {
  return DecodeToUtf8(s, [](std::string_view s, size_t& i) -> char32_t {
    const BYTE b = static_cast<BYTE>(s[i]);
    if (!IsEucKrByte(b) || i + 1 >= s.size() || !IsEucKrByte(static_cast<BYTE>(s[i + 1]))) {
      i += 1;
      return 0;
    }
    i += 2;
    return GetEucKrTables().At(b, static_cast<BYTE>(s[i - 1]));
  });
}

std::string Utf8ToEucKr(std::string_view s) { return EncodeFromUtf8(s, UnicodeToEucKrCode); }
