/*
 * Turns the catalog's installed faces into font lists. Both listing functions fold each face's
 * name into a map key, let the style nearest regular weight supply the name and weight, then sort
 * by the name as shown. One applies a LOGFONT filter and gives a row per family; the other takes
 * no filter and gives a row per family and character set. The callback form walks the filtered
 * list.
 */
#include "platform/fonts/font_enum.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/fonts/font_alias.h"
#include "platform/fonts/font_catalog.h"

std::vector<FontFamilyInfo> EnumFontFamilies(const LOGFONT& filter) {
  const std::string wanted = FoldFaceName(filter.lfFaceName);
  // Folded name -> family, so that a family listed by several files (styles) appears once.
  std::map<std::string, FontFamilyInfo> families;
  auto add = [&](const std::string& name, BYTE charSet, int weight) {
    const std::string folded = FoldFaceName(name);
    if (!wanted.empty() && folded != wanted) return;
    if (filter.lfCharSet != DEFAULT_CHARSET && filter.lfCharSet != charSet) return;
    auto [it, added] = families.try_emplace(folded);
    // On a tie the face met first stays: after 300, a 500 is equally far from 400 and changes
    // nothing, while 400 replaces either.
    FontFamilyInfo& info = it->second;
    // The weight reported is the one nearest to regular among the family's styles.
    if (!added && std::abs(info.lf.lfWeight - FW_NORMAL) <= std::abs(weight - FW_NORMAL)) return;
    info.lf.lfFaceName = name;
    info.lf.lfCharSet = charSet;
    info.lf.lfWeight = weight;
  };
  for (const InstalledFace& face : CFontCatalog::Instance().Faces()) {
    const BYTE charSet = face.japanese ? SHIFTJIS_CHARSET : ANSI_CHARSET;
    add(face.family, charSet, face.weight);
    if (face.japanese) add("@" + face.family, charSet, face.weight);
  }
  std::vector<FontFamilyInfo> out;
  out.reserve(families.size());
  for (auto& entry : families) out.push_back(std::move(entry.second));
  std::sort(out.begin(), out.end(), [](const FontFamilyInfo& a, const FontFamilyInfo& b) {
    return a.lf.lfFaceName < b.lf.lfFaceName;
  });
  return out;
}

std::vector<FontFamilyInfo> EnumFontScripts() {
  struct Family {
    FontFamilyInfo info;
    std::vector<BYTE> charSets;
  };
  std::map<std::string, Family> families;  // folded name -> the family and its sets
  auto add = [&](const std::string& name, const InstalledFace& face) {
    auto [it, added] = families.try_emplace(FoldFaceName(name));
    Family& family = it->second;
    // A new entry must be filled whatever its weight: its weight of 0 is 400 from regular, so a
    // lone 900 face, 500 away, would otherwise leave the name empty.
    if (added || std::abs(family.info.lf.lfWeight - FW_NORMAL) > std::abs(face.weight - FW_NORMAL)) {
      family.info.lf.lfFaceName = name;
      family.info.lf.lfWeight = face.weight;
    }
    // Sets are gathered from every style, including those whose weight lost above.
    for (BYTE set : face.charSets)
      if (std::find(family.charSets.begin(), family.charSets.end(), set) == family.charSets.end())
        family.charSets.push_back(set);
  };
  for (const InstalledFace& face : CFontCatalog::Instance().Faces()) {
    add(face.family, face);
    if (face.japanese) add("@" + face.family, face);
  }
  // The pointers stay good because the map is not changed after this.
  std::vector<Family*> sorted;
  for (auto& entry : families) sorted.push_back(&entry.second);
  std::sort(sorted.begin(), sorted.end(),
            [](const Family* a, const Family* b) { return a->info.lf.lfFaceName < b->info.lf.lfFaceName; });
  std::vector<FontFamilyInfo> out;
  // A set that CharSetScripts lacks gives no row, so a family with no listed set drops out.
  for (const Family* family : sorted)
    for (const CharSetScript& set : CharSetScripts()) {
      if (std::find(family->charSets.begin(), family->charSets.end(), set.charSet) == family->charSets.end())
        continue;
      FontFamilyInfo info = family->info;
      info.lf.lfCharSet = set.charSet;
      info.script = set.script;
      out.push_back(std::move(info));
    }
  return out;
}

int EnumFontFamiliesEx(const LOGFONT& filter,
                       const std::function<int(const LOGFONT&, DWORD fontType)>& proc) {
  int result = 1;
  // The whole list is built before the first call to proc.
  for (const FontFamilyInfo& info : EnumFontFamilies(filter)) {
    result = proc(info.lf, info.fontType);
    if (result == 0) break;
  }
  return result;
}
