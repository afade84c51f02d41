#include "platform/fonts/font_alias.h"

#include <array>

namespace {

constexpr std::array<const char*, 2> kMincho{"IPAMincho", "IPAexMincho"};
constexpr std::array<const char*, 2> kGothic{"IPAGothic", "IPAexGothic"};
constexpr std::array<const char*, 2> kPMincho{"IPAPMincho", "IPAexMincho"};
constexpr std::array<const char*, 2> kPGothic{"IPAPGothic", "IPAexGothic"};
// The Korean system faces: NanumGothic holds the Hangul syllables and every Hanja of the Korean code.
constexpr std::array<const char*, 1> kKoreanGothic{"NanumGothic"};

struct Alias {
  std::string_view folded;
  std::span<const char* const> targets;
};

// Keys are folded (FoldFaceName): ASCII lower case, one ASCII space where the documents may have
// an ideographic one. The Latin faces of Windows go to the proportional gothic, which holds the
// Latin letters as well as the Japanese ones (documents and the rulers ask for "Arial" with the
// Japanese character set).
constexpr Alias kAliases[] = {
    {"ＭＳ 明朝", kMincho},        {"ms mincho", kMincho},      {"ＭＳ ゴシック", kGothic},
    {"ms gothic", kGothic},        {"ＭＳ Ｐ明朝", kPMincho},   {"ms pmincho", kPMincho},
    {"ＭＳ Ｐゴシック", kPGothic}, {"ms pgothic", kPGothic},    {"ms ui gothic", kPGothic},
    {"arial", kPGothic},           {"ms sans serif", kPGothic}, {"system", kPGothic},
    {"굴림", kKoreanGothic},       {"gulim", kKoreanGothic},    {"돋움", kKoreanGothic},
    {"dotum", kKoreanGothic},
};

}  // namespace

std::string FoldFaceName(std::string_view name) {
  if (const size_t nul = name.find('\0'); nul != std::string_view::npos) name = name.substr(0, nul);
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // U+3000 is E3 80 80 in UTF-8.
    if (c == '\xE3' && i + 2 < name.size() && name[i + 1] == '\x80' && name[i + 2] == '\x80') {
      out += ' ';
      i += 2;
    } else if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  const size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::span<const char* const> FontAliasTargets(std::string_view folded) {
  for (const Alias& a : kAliases)
    if (a.folded == folded) return a.targets;
  return {};
}

std::span<const char* const> DefaultFontFamilies() { return kGothic; }
