#include "platform/fonts/font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/fonts/font_alias.h"
#include "platform/fonts/font_types.h"

namespace {

std::string GetString(FcPattern* p, const char* object, int n) {
  FcChar8* s = nullptr;
  if (FcPatternGetString(p, object, n, &s) != FcResultMatch || !s) return {};
  return reinterpret_cast<const char*>(s);
}

int GetInt(FcPattern* p, const char* object, int fallback) {
  int v = 0;
  if (FcPatternGetInteger(p, object, 0, &v) == FcResultMatch) return v;
  double d = 0;
  if (FcPatternGetDouble(p, object, 0, &d) == FcResultMatch) return static_cast<int>(d);
  return fallback;
}

bool HasLang(FcLangSet* langs, const char* lang) {
  return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) == FcLangEqual;
}

}  // namespace

const std::vector<CharSetScript>& CharSetScripts() {
  // The names are those a Japanese desktop shows for the character sets.
  static const std::vector<CharSetScript> scripts = {
      {ANSI_CHARSET, "欧文", {"en", "de", nullptr}},
      {EASTEUROPE_CHARSET, "中央ヨーロッパ言語", {"cs", "pl", "hu"}},
      {RUSSIAN_CHARSET, "キリル言語", {"ru", nullptr, nullptr}},
      {GREEK_CHARSET, "ギリシャ語", {"el", nullptr, nullptr}},
      {TURKISH_CHARSET, "トルコ語", {"tr", nullptr, nullptr}},
      {HEBREW_CHARSET, "ヘブライ語", {"he", nullptr, nullptr}},
      {ARABIC_CHARSET, "アラビア語", {"ar", nullptr, nullptr}},
      {BALTIC_CHARSET, "バルト言語", {"lt", "lv", nullptr}},
      {VIETNAMESE_CHARSET, "ベトナム語", {"vi", nullptr, nullptr}},
      {THAI_CHARSET, "タイ語", {"th", nullptr, nullptr}},
      {SHIFTJIS_CHARSET, "日本語", {"ja", nullptr, nullptr}},
      {HANGUL_CHARSET, "ハングル", {"ko", nullptr, nullptr}},
      {GB2312_CHARSET, "簡体中国語", {"zh-cn", nullptr, nullptr}},
      {CHINESEBIG5_CHARSET, "繁体中国語", {"zh-tw", nullptr, nullptr}},
  };
  return scripts;
}

const CFontCatalog& CFontCatalog::Instance() {
  // Never destroyed: fonts may be asked for while other static objects go away.
  static const CFontCatalog* const catalog = new CFontCatalog();
  return *catalog;
}

CFontCatalog::CFontCatalog() {
  if (!FcInit()) return;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT,
                                          FC_WIDTH, FC_LANG, FC_VARIABLE, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  if (!set) return;

  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* p = set->fonts[i];
    FcBool variable = FcFalse;
    if (FcPatternGetBool(p, FC_VARIABLE, 0, &variable) == FcResultMatch && variable) continue;
    InstalledFace face;
    face.file = GetString(p, FC_FILE, 0);
    face.index = GetInt(p, FC_INDEX, 0);
    // Named instances of variable fonts carry the instance number in the upper bits.
    if (face.file.empty() || face.index < 0 || face.index > 0xFFFF) continue;
    face.weight = FcWeightToOpenType(GetInt(p, FC_WEIGHT, FC_WEIGHT_REGULAR));
    face.slant = GetInt(p, FC_SLANT, FC_SLANT_ROMAN);
    face.width = GetInt(p, FC_WIDTH, FC_WIDTH_NORMAL);
    FcLangSet* langs = nullptr;
    const bool hasLangs = FcPatternGetLangSet(p, FC_LANG, 0, &langs) == FcResultMatch;
    face.japanese = hasLangs && HasLang(langs, "ja");
    if (hasLangs)
      for (const CharSetScript& set : CharSetScripts()) {
        bool all = true;
        for (const char* lang : set.langs)
          if (lang && !HasLang(langs, lang)) all = false;
        if (all) face.charSets.push_back(set.charSet);
      }
    // A face that covers none of them (symbols, a script of its own) is listed as Windows lists
    // such faces: with its own set, here the Western one, or the Japanese one for a Japanese face.
    if (face.charSets.empty()) face.charSets.push_back(face.japanese ? SHIFTJIS_CHARSET : ANSI_CHARSET);

    std::vector<std::string> names;
    std::string japaneseName;
    for (int n = 0;; ++n) {
      std::string name = GetString(p, FC_FAMILY, n);
      if (name.empty()) break;
      if (japaneseName.empty() && GetString(p, FC_FAMILYLANG, n) == "ja") japaneseName = name;
      names.push_back(std::move(name));
    }
    if (names.empty()) continue;
    // fontconfig lists the typographic family before the legacy one, which is the family
    // Windows lists.
    face.family = !japaneseName.empty() ? japaneseName : names.back();
    face.foldedFamily = FoldFaceName(face.family);
    const size_t at = faces_.size();
    faces_.push_back(std::move(face));
    for (const std::string& name : names) {
      std::vector<size_t>& list = byFamily_[FoldFaceName(name)];
      if (std::find(list.begin(), list.end(), at) == list.end()) list.push_back(at);
    }
  }
  FcFontSetDestroy(set);
}

const InstalledFace* CFontCatalog::Best(const std::vector<size_t>& candidates, const std::string& folded,
                                        LONG weight, bool italic) const {
  const int want = weight <= 0 ? 400 : std::clamp(static_cast<int>(weight), 1, 1000);
  const InstalledFace* best = nullptr;
  long bestScore = std::numeric_limits<long>::max();
  for (size_t i : candidates) {
    const InstalledFace& f = faces_[i];
    // A face listed under the name asked for comes first (a file may carry the names of two
    // families), then width (a condensed face is another design), then slant, then weight; ties
    // go to the first listed, so that the choice is stable.
    const long score = (f.foldedFamily != folded ? 10000000L : 0L) + std::abs(f.width - 100) * 10000L +
                       ((f.slant != 0) != italic ? 5000L : 0L) + std::abs(f.weight - want);
    if (score < bestScore) best = &f, bestScore = score;
  }
  return best;
}

const InstalledFace* CFontCatalog::FindFamily(std::string_view faceName, LONG weight, bool italic) const {
  const std::string folded = FoldFaceName(faceName);
  const auto it = byFamily_.find(folded);
  if (it == byFamily_.end()) return nullptr;
  return Best(it->second, folded, weight, italic);
}

const InstalledFace* CFontCatalog::Resolve(std::string_view faceName, LONG weight, bool italic) const {
  const std::string folded = FoldFaceName(faceName);
  if (!folded.empty()) {
    if (const InstalledFace* f = FindFamily(folded, weight, italic)) return f;
    for (const char* target : FontAliasTargets(folded))
      if (const InstalledFace* f = FindFamily(target, weight, italic)) return f;
  }
  for (const char* target : DefaultFontFamilies())
    if (const InstalledFace* f = FindFamily(target, weight, italic)) return f;
  for (const InstalledFace& f : faces_)
    if (f.japanese) return FindFamily(f.family, weight, italic);
  return faces_.empty() ? nullptr : FindFamily(faces_.front().family, weight, italic);
}
