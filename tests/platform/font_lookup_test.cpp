// Face lookup: the Windows face names documents carry, installed names, "@" faces, and the
// families font enumeration lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fonts/font_catalog.h"
#include "platform/fonts/font_enum.h"
#include "platform/fonts/realized_font.h"

namespace {

std::shared_ptr<const CRealizedFont> Font(const std::string& face) {
  LOGFONT lf;
  lf.lfHeight = -20;
  lf.lfFaceName = face;
  auto f = CRealizedFont::Create(lf);
  EXPECT_TRUE(f) << face;
  return f;
}

TEST(FontLookup, WindowsFaceNamesMapToTheIpaFacesWithEitherSpace) {
  struct Case {
    const char* name;
    const char* family;
  } cases[] = {
      {"ＭＳ 明朝", "IPA明朝"},
      {"ＭＳ　明朝", "IPA明朝"},
      {"MS Mincho", "IPA明朝"},
      {"ＭＳ ゴシック", "IPAゴシック"},
      {"ＭＳ　ゴシック", "IPAゴシック"},
      {"MS Gothic", "IPAゴシック"},
      {"ＭＳ Ｐ明朝", "IPA P明朝"},
      {"ＭＳ　Ｐ明朝", "IPA P明朝"},
      {"MS PMincho", "IPA P明朝"},
      {"ＭＳ Ｐゴシック", "IPA Pゴシック"},
      {"ＭＳ　Ｐゴシック", "IPA Pゴシック"},
      {"MS PGothic", "IPA Pゴシック"},
      {"MS UI Gothic", "IPA Pゴシック"},
      {"Arial", "IPA Pゴシック"},
      {"ms sans serif", "IPA Pゴシック"},
      {"System", "IPA Pゴシック"},
      // Installed faces by any of their names, without regard to case.
      {"IPAexMincho", "IPAex明朝"},
      {"ipaexgothic", "IPAexゴシック"},
      {"IPA明朝", "IPA明朝"},
      // Anything else, and no name, falls back to the gothic.
      {"ＨＧ丸ゴシックM-PRO", "IPAゴシック"},
      {"", "IPAゴシック"},
  };
  for (const Case& c : cases) {
    auto f = Font(c.name);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetFamilyName(), c.family) << c.name;
    EXPECT_FALSE(f->IsVertical()) << c.name;
  }
}

TEST(FontLookup, KoreanSystemFacesMapToTheNanumGothic) {
  for (const char* name : {"굴림", "Gulim", "돋움", "DOTUM"}) {
    auto f = Font(name);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetFamilyName(), "나눔고딕") << name;  // its Korean name
  }
}

TEST(FontLookup, FaceNameFromAFixedFieldEndsAtItsFirstNul) {
  std::string field = "ＭＳ　明朝";
  field.resize(32, '\0');
  field[30] = 'x';
  EXPECT_EQ(Font(field)->GetFamilyName(), "IPA明朝");
}

TEST(FontLookup, AtSignAsksForTheVerticalFaceOfTheSameFamily) {
  auto f = Font("@ＭＳ　Ｐ明朝");
  EXPECT_TRUE(f->IsVertical());
  EXPECT_EQ(f->GetFamilyName(), "IPA P明朝");
  // The same LOGFONT gives the same realized font.
  EXPECT_EQ(Font("@ＭＳ　Ｐ明朝"), f);
  EXPECT_NE(Font("ＭＳ　Ｐ明朝"), f);
}

bool Has(const std::vector<FontFamilyInfo>& list, const std::string& name, BYTE charSet) {
  return std::any_of(list.begin(), list.end(), [&](const FontFamilyInfo& i) {
    return i.lf.lfFaceName == name && i.lf.lfCharSet == charSet && i.fontType == TRUETYPE_FONTTYPE;
  });
}

TEST(FontEnumeration, JapaneseFacesComeWithTheirCharsetAndTheirVerticalFaces) {
  LOGFONT all;
  all.lfCharSet = DEFAULT_CHARSET;
  const std::vector<FontFamilyInfo> list = EnumFontFamilies(all);
  for (const char* name :
       {"IPA明朝", "IPAゴシック", "IPA P明朝", "IPA Pゴシック", "IPAex明朝", "IPAexゴシック"}) {
    EXPECT_TRUE(Has(list, name, SHIFTJIS_CHARSET)) << name;
    EXPECT_TRUE(Has(list, std::string("@") + name, SHIFTJIS_CHARSET)) << name;
  }
  // Each family once (IPAex faces are installed under two file names), sorted; the faces without
  // Japanese have ANSI_CHARSET and no vertical face; every listed name creates its own face.
  for (size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1].lf.lfFaceName, list[i].lf.lfFaceName);
  for (const FontFamilyInfo& info : list) {
    if (info.lf.lfCharSet == ANSI_CHARSET) {
      EXPECT_FALSE(Has(list, "@" + info.lf.lfFaceName, ANSI_CHARSET));
    }
    auto f = Font(info.lf.lfFaceName);
    const std::string plain =
        info.lf.lfFaceName[0] == '@' ? info.lf.lfFaceName.substr(1) : info.lf.lfFaceName;
    EXPECT_EQ(f->GetFamilyName(), plain);
    EXPECT_EQ(f->GetTextMetrics().tmCharSet, info.lf.lfCharSet) << plain;
  }
}

TEST(FontEnumeration, FilterByCharsetAndFaceAndStopWhenTheCallbackSaysSo) {
  LOGFONT ansi;
  ansi.lfCharSet = ANSI_CHARSET;
  for (const FontFamilyInfo& info : EnumFontFamilies(ansi)) EXPECT_EQ(info.lf.lfCharSet, ANSI_CHARSET);
  EXPECT_FALSE(Has(EnumFontFamilies(ansi), "IPAゴシック", SHIFTJIS_CHARSET));

  LOGFONT one;
  one.lfCharSet = DEFAULT_CHARSET;
  one.lfFaceName = "@ipaゴシック";
  const auto list = EnumFontFamilies(one);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].lf.lfFaceName, "@IPAゴシック");

  LOGFONT all;
  all.lfCharSet = DEFAULT_CHARSET;
  int calls = 0;
  EXPECT_EQ(EnumFontFamiliesEx(all, [&](const LOGFONT&, DWORD) { return ++calls < 3 ? 1 : 0; }), 0);
  EXPECT_EQ(calls, 3);
}

}  // namespace

namespace {

std::vector<std::string> ScriptsOf(const std::string& face) {
  std::vector<std::string> scripts;
  for (const FontFamilyInfo& info : EnumFontScripts())
    if (info.lf.lfFaceName == face) scripts.push_back(info.script);
  return scripts;
}

TEST(FontLookup, TheScriptListingGivesEachFamilyTheCharacterSetsItsLanguagesCover) {
  // The IPA gothic covers Japanese, the Western and Central European languages and Russian, but
  // neither Greek nor Hebrew; DejaVu Sans covers Greek and no Japanese.
  const std::vector<std::string> gothic = ScriptsOf("IPAゴシック");
  EXPECT_EQ(gothic, (std::vector<std::string>{"欧文", "中央ヨーロッパ言語", "キリル言語", "日本語"}));
  EXPECT_EQ(ScriptsOf("@IPAゴシック"), gothic);  // the vertical face with the same sets
  const std::vector<std::string> dejavu = ScriptsOf("DejaVu Sans");
  EXPECT_NE(std::find(dejavu.begin(), dejavu.end(), "ギリシャ語"), dejavu.end());
  EXPECT_NE(std::find(dejavu.begin(), dejavu.end(), "欧文"), dejavu.end());
  EXPECT_EQ(std::find(dejavu.begin(), dejavu.end(), "日本語"), dejavu.end());
  EXPECT_TRUE(ScriptsOf("@DejaVu Sans").empty());
  // Every listing carries its character set's number with the name.
  for (const FontFamilyInfo& info : EnumFontScripts()) {
    const auto& sets = CharSetScripts();
    const auto it = std::find_if(sets.begin(), sets.end(),
                                 [&](const CharSetScript& s) { return s.script == info.script; });
    ASSERT_NE(it, sets.end()) << info.script;
    EXPECT_EQ(it->charSet, info.lf.lfCharSet) << info.lf.lfFaceName;
  }
}

}  // namespace
