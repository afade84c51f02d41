// The pictures texts draw, pixel for pixel: pages of mixed Japanese in both directions, turned,
// slanted, with their own styles per character, filled with gradients and pictures, in the outline
// view and zoomed and scrolled, on plain and smoothed contexts. Every picture must equal the one
// stored in tests/data/text/draw_pixels.txt (a hash of its pixels), at the first draw of a text
// and at every later one; and a text changed after a draw must draw what a new text of the same
// settings draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "model/coord_mapper.h"
#include "model/gradation.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "tests/common/test_env.h"
#include "tests/model/model_test_util.h"
#include "tests/model/picture_test_util.h"
#include "tests/text/text_test_util.h"
#include "text/glyph_outline_cache.h"
#include "text/placed_glyphs.h"

using namespace vel::test;

namespace {

constexpr int kWidth = 360, kHeight = 300;
// 2600 units are 9.8 pixels of a 96-dpi screen, as on a page of small print.
constexpr LONG kSize = 2600;

// Mixed Japanese: kanji, kana, half-width katakana, Latin, digits and punctuation, with a line
// feed after every perLine - 1 characters.
std::string MixedText(int chars, int perLine) {
  static const char* const kPieces[] = {"日本語の文章を", "縦横に組む", "テキスト", "ｶﾀｶﾅ",
                                        "Latin text ",    "12345",      "、。「」", "漢字かな交じり",
                                        "ABCxyz",         "！？"};
  std::u32string out;
  for (size_t piece = 0; static_cast<int>(out.size()) < chars; ++piece) {
    const std::string p = kPieces[piece % std::size(kPieces)];
    for (size_t i = 0; i < p.size();) {
      char32_t ch = 0;
      const size_t n = DecodeUtf8(p, i, ch);
      i += n ? n : 1;
      if (static_cast<int>(out.size()) % perLine == perLine - 1) out += U'\n';
      if (static_cast<int>(out.size()) < chars) out += ch;
    }
  }
  std::string utf8;
  for (char32_t c : out) AppendUtf8(utf8, c);
  return utf8;
}

// The mapper of a 96-dpi screen at zoom 1, as the view draws.
CCoordMapper ScreenMapper() {
  CCoordMapper m = PageMapper();
  m.m_pixelsPerUnitX = m.m_pixelsPerUnitY = 96 * kInchPerDocUnit;
  return m;
}

struct Scene {
  const char* name;
  int count, perLine;
  LONG size;
  // Settings of the whole text before its layout, and of its characters after it.
  std::function<void(CObjText&)> text;
  std::function<void(TextChar&, int)> perChar;
  std::function<void(CCoordMapper&)> mapper;
};

GradationRecord Gradient(int kind, int angle) {
  GradationRecord g;
  g.kind = kind;
  g.angle = angle;
  g.centreX = 30;
  g.centreY = 60;
  g.stops[0] = {int32_t(RGB(0, 0, 255)), 0};
  g.stops[1] = {int32_t(RGB(0, 200, 0)), 60};
  g.stops[2] = {int32_t(RGB(250, 120, 0)), 100};
  g.stopCount = 3;
  return g;
}

void GivePictureFill(CObjText& t, bool alpha) {
  t.m_pImage = std::make_unique<CImageData>();
  GivePicture(
      t.m_pImage.get(), 48, 32, [](int x, int y) { return RGB(x * 5, y * 7, 255 - x * 5); },
      alpha ? std::function<int(int, int)>([](int x, int) { return x < 16 ? 40 : 220; }) : nullptr);
  t.m_pImage->m_nFillMode = CImageData::kFillStretch;
  t.m_pImage->m_bAlphaEffect = alpha;
  t.m_fillKind = kTextFillPicture;
  for (int i = 0; i < t.m_charCount; ++i) t.CharAt(i).fillOn = 0, t.CharAt(i).fillColor = 0;
}

void DarkOutline(TextChar& c, int) { c.outlineColor = RGB(60, 60, 60); }

const Scene kScenes[] = {
    {"horizontal", 240, 20, kSize, nullptr, nullptr, nullptr},
    {"vertical", 240, 20, kSize, [](CObjText& t) { t.m_bVertical = TRUE; }, nullptr, nullptr},
    {"turned", 200, 20, kSize, [](CObjText& t) { t.m_rotation = -30; },
     [](TextChar& c, int i) {
       c.angle = static_cast<SHORT>(i % 5 == 0 ? 45 : i % 11 == 0 ? -90 : 0);
     },
     nullptr},
    {"turned vertical", 200, 20, kSize,
     [](CObjText& t) {
       t.m_bVertical = TRUE;
       t.m_rotation = 200;
     },
     nullptr, nullptr},
    {"slanted", 200, 20, kSize, [](CObjText& t) { t.m_slant = 20; },
     [](TextChar& c, int i) {
       c.slant = static_cast<SHORT>(i % 4 == 0 ? 15 : i % 9 == 0 ? -10 : 0);
     },
     nullptr},
    {"slanted and turned", 200, 20, kSize,
     [](CObjText& t) {
       t.m_slant = -25;
       t.m_rotation = 75;
     },
     nullptr, nullptr},
    {"styles", 60, 10, 7000, nullptr,
     [](TextChar& c, int i) {
       c.fillColor = RGB(40 * (i % 7), 90 * (i % 3), 30 * (i % 9));
       c.outlineColor = RGB(200 - 20 * (i % 5), 0, 60 * (i % 4));
       c.fillOn = i % 6 == 5 ? 0 : 1;
       c.outlineWidth = i % 4 == 3 ? 800 : 1;
       c.penStyle = i % 8 == 7 ? PS_DASH : PS_SOLID;
       if (i % 13 == 12) c.fillColor = 0xFFFFFF;
       if (i % 10 == 9) c.height = 9000;
       if (i % 10 == 4) c.width = 5000;
     },
     nullptr},
    {"gradient", 40, 10, 8000,
     [](CObjText& t) {
       t.m_rotation = 10;
       t.SetGradientFill(Gradient(kGradLinear, 30));
     },
     [](TextChar& c, int i) {
       c.outlineColor = RGB(60, 60, 60);
       if (i % 7 == 6) c.fillColor = 0xFFFFFF;
     },
     nullptr},
    {"circular gradient", 40, 10, 8000, [](CObjText& t) { t.SetGradientFill(Gradient(kGradCircular, 0)); },
     DarkOutline, nullptr},
    {"picture", 40, 10, 8000, [](CObjText& t) { GivePictureFill(t, false); }, DarkOutline, nullptr},
    {"picture over", 40, 10, 8000, [](CObjText& t) { GivePictureFill(t, true); }, DarkOutline, nullptr},
    {"outline view", 40, 10, 8000, nullptr, nullptr, [](CCoordMapper& m) { m.m_bOutline = TRUE; }},
    {"zoomed and scrolled", 200, 20, kSize, nullptr, nullptr,
     [](CCoordMapper& m) {
       m.m_zoom = 1.75;
       m.m_originX = 3100;
       m.m_originY = -1700;
     }},
};

CCoordMapper MapperOf(const Scene& s) {
  CCoordMapper m = ScreenMapper();
  if (s.mapper) s.mapper(m);
  return m;
}

// The scene's text laid out, regenerated and moved so that its bounds start near the canvas's
// top-left corner.
std::unique_ptr<CObjText> SceneText(const Scene& s, const std::function<void(CObjText&)>& change = nullptr) {
  auto t = TextOf({MakeChar("A", s.size, s.size)});
  if (s.text) s.text(*t);
  CCoordMapper m = MapperOf(s);
  const bool fill = t->m_pGradation || t->m_pImage;
  t->SetText(MixedText(s.count, s.perLine), nullptr);
  if (fill)
    for (int i = 0; i < t->m_charCount; ++i) t->CharAt(i).fillOn = 0, t->CharAt(i).fillColor = 0;
  if (s.perChar)
    for (int i = 0; i < t->m_charCount; ++i) s.perChar(t->CharAt(i), i);
  if (change) change(*t);
  t->RegenerateGlyphs(&m);
  LayoutTextLines(*t);
  t->RegenerateGlyphs(&m);
  CRect device = t->m_position;
  m.DocToDeviceRect(device);
  LONG dx = 12 - device.left, dy = 12 - device.top;
  CCoordMapper unit = ScreenMapper();
  unit.m_zoom = m.m_zoom;
  unit.DeviceToDocLength(dx);
  unit.DeviceToDocLength(dy);
  t->MoveBy(dx, dy);
  t->RegenerateGlyphs(&m);
  if (t->m_pGradation) t->SetGradientFill(*t->m_pGradation);
  return t;
}

// A canvas that draws texts and hashes what it shows: FNV-1a over every pixel's colour, row by row.
struct PixelCanvas {
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
  explicit PixelCanvas(bool smooth) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    old = dc.SelectObject(&bitmap);
    dc.SetAntialiasing(smooth);
  }
  ~PixelCanvas() { dc.SelectObject(old); }
  uint64_t Draw(CObjText& t, CCoordMapper& m) {
    // A grey page with a stripe, so that pictures laid over it show what they cover.
    dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(236, 236, 236));
    dc.FillSolidRect(0, kHeight / 3, kWidth, 40, RGB(255, 0, 0));
    t.Draw(&dc, &m);
    std::vector<uint32_t> bits(static_cast<size_t>(kWidth) * kHeight);
    bitmap.GetBitmapBits(static_cast<DWORD>(bits.size() * 4), bits.data());
    uint64_t h = 1469598103934665603ull;
    for (uint32_t px : bits) {
      for (int k = 0; k < 3; ++k) {
        h ^= (px >> (8 * k)) & 0xFF;
        h *= 1099511628211ull;
      }
    }
    return h;
  }
};

std::string Key(const Scene& s, bool smooth) {
  return std::string(s.name) + (smooth ? " / smooth" : " / plain");
}

std::string Hex(uint64_t h) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// The stored hashes: one line "hash scene / plain" or "hash scene / smooth" each; # starts a
// comment.
std::map<std::string, std::string> StoredHashes() {
  std::ifstream in(DataFile("text/draw_pixels.txt"));
  std::map<std::string, std::string> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    if (space != std::string::npos) out[line.substr(space + 1)] = line.substr(0, space);
  }
  return out;
}

}  // namespace

TEST(TextDrawPixels, EveryDrawOfEverySceneShowsTheStoredPicture) {
  const auto stored = StoredHashes();
  EXPECT_FALSE(stored.empty()) << DataFile("text/draw_pixels.txt");
  std::ostringstream now;  // the lines of the file as this build draws them
  for (const Scene& s : kScenes) {
    auto t = SceneText(s);
    CCoordMapper m = MapperOf(s);
    PixelCanvas plain(false), smooth(true);
    uint64_t first[2] = {};
    // The same text on both contexts in turn, three times.
    for (int draw = 0; draw < 3; ++draw) {
      for (int k = 0; k < 2; ++k) {
        const std::string key = Key(s, k == 1);
        const uint64_t h = (k ? smooth : plain).Draw(*t, m);
        if (draw > 0) {
          EXPECT_EQ(Hex(h), Hex(first[k])) << key << ", draw " << draw + 1;
          continue;
        }
        first[k] = h;
        now << Hex(h) << ' ' << key << '\n';
        const auto it = stored.find(key);
        EXPECT_TRUE(it != stored.end() && it->second == Hex(h)) << key << ": first draw " << Hex(h);
      }
    }
  }
  if (HasFailure()) std::printf("%s", now.str().c_str());
}

// A text changed after it was drawn draws what a new text with those settings draws.
TEST(TextDrawPixels, AChangeAfterADrawShowsAsOnANewText) {
  struct Change {
    const char* what;
    Scene scene;
    std::function<void(CObjText&)> change;
    // Whether the change moves characters, so that the layout must run again.
    bool relayout;
  };
  // Short texts of the scenes: a change shows in any of their characters.
  auto shortScene = [](Scene s) {
    s.count = std::min(s.count, 60);
    s.perLine = 10;
    return s;
  };
  const Scene plain = shortScene(kScenes[0]), turned = shortScene(kScenes[2]),
              styles = shortScene(kScenes[6]), gradient = shortScene(kScenes[7]);
  const std::string mincho = Utf8ToCp932(kMincho);
  const Change changes[] = {
      {"a character's code", plain,
       [](CObjText& t) {
         const std::string b = Utf8ToCp932("字");
         t.SetCharCode(reinterpret_cast<const BYTE*>(b.data()), 5);
       },
       false},
      // 章 becomes 証: the second byte alone changes.
      {"a character's code in its face", plain, [](CObjText& t) { t.CharAt(5).code[1] = 0xD8; }, false},
      {"a character's face", plain, [&](CObjText& t) { SetFaceName(t.CharAt(3), mincho); }, false},
      {"the face of every character", plain,
       [&](CObjText& t) {
         for (int i = 0; i < t.m_charCount; ++i) SetFaceName(t.CharAt(i), mincho);
       },
       false},
      {"a character's height", plain, [](CObjText& t) { t.CharAt(7).height = 4000; }, true},
      {"a character's width", plain, [](CObjText& t) { t.CharAt(8).width = 5200; }, true},
      {"a character's fill colour", plain, [](CObjText& t) { t.CharAt(2).fillColor = RGB(0, 128, 255); },
       false},
      {"a character's outline", styles,
       [](CObjText& t) {
         t.CharAt(1).outlineColor = RGB(0, 255, 0);
         t.CharAt(1).outlineWidth = 1200;
         t.CharAt(2).penStyle = PS_DASH;
         t.CharAt(4).fillOn = 0;
       },
       false},
      {"the colours of the text", styles,
       [](CObjText& t) {
         t.SetFillColor(RGB(0, 0, 200), FALSE);
         t.SetLineColor(RGB(200, 0, 0), FALSE);
       },
       false},
      {"a character's turn and slant", plain,
       [](CObjText& t) {
         t.CharAt(4).angle = 30;
         t.CharAt(6).slant = 20;
       },
       false},
      {"the text's turn", turned, [](CObjText& t) { t.m_rotation = 50; }, false},
      {"the text's slant", plain, [](CObjText& t) { t.m_slant = -15; }, false},
      {"the anchor", plain, [](CObjText& t) { t.m_anchor.Offset(1300, 700); }, false},
      {"the direction", plain, [](CObjText& t) { t.m_bVertical = TRUE; }, true},
      {"the gradient", gradient, [](CObjText& t) { t.SetGradientFill(Gradient(kGradCircular, 0)); }, false},
      {"a removed character", plain, [](CObjText& t) { t.RemoveCharAt(10); }, true},
  };
  for (const Change& c : changes) {
    for (bool smooth : {false, true}) {
      auto edited = SceneText(c.scene);
      CCoordMapper m = MapperOf(c.scene);
      PixelCanvas canvas(smooth);
      canvas.Draw(*edited, m);
      c.change(*edited);
      if (c.relayout) LayoutTextLines(*edited);
      edited->RegenerateGlyphs(&m);
      const uint64_t after = canvas.Draw(*edited, m);
      // The same settings in a text that was never drawn, with no glyph kept from earlier draws.
      ForgetCachedGlyphOutlines();
      std::unique_ptr<CObjText> fresh(static_cast<CObjText*>(edited->Clone(nullptr, TRUE)));
      fresh->RegenerateGlyphs(&m);
      EXPECT_EQ(Hex(after), Hex(canvas.Draw(*fresh, m))) << c.what << (smooth ? ", smooth" : ", plain");
    }
  }
  // The view zoomed, scrolled or switched to outlines after a draw.
  const std::pair<const char*, std::function<void(CCoordMapper&)>> views[] = {
      {"zoom", [](CCoordMapper& v) { v.m_zoom = 1.25; }},
      {"scroll across", [](CCoordMapper& v) { v.m_originX = -2000; }},
      {"scroll down", [](CCoordMapper& v) { v.m_originY = 900; }},
      {"outline view", [](CCoordMapper& v) { v.m_bOutline = TRUE; }},
  };
  for (const auto& [what, change] : views) {
    auto t = SceneText(plain);
    CCoordMapper m = MapperOf(plain);
    PixelCanvas canvas(false);
    canvas.Draw(*t, m);
    change(m);
    const uint64_t after = canvas.Draw(*t, m);
    ForgetCachedGlyphOutlines();
    std::unique_ptr<CObjText> fresh(static_cast<CObjText*>(t->Clone(nullptr, TRUE)));
    EXPECT_EQ(Hex(after), Hex(canvas.Draw(*fresh, m))) << what;
  }
}

// What a text keeps between draws lives with it: removing characters gives their part back, and so
// does the text when it goes. The kept glyph outlines stay within their limit.
TEST(TextDrawPixels, WhatATextKeepsGoesWithItsCharactersAndWithIt) {
  const size_t before = PlacedGlyphBytes();
  const Scene& s = kScenes[0];
  auto t = SceneText(s);
  CCoordMapper m = MapperOf(s);
  PixelCanvas canvas(false);
  canvas.Draw(*t, m);
  const size_t drawn = PlacedGlyphBytes();
  EXPECT_GT(drawn, before);
  while (t->m_charCount > 10) t->RemoveCharAt(t->m_charCount - 1);
  canvas.Draw(*t, m);
  EXPECT_LT(PlacedGlyphBytes(), before + (drawn - before) / 10);
  t.reset();
  EXPECT_EQ(PlacedGlyphBytes(), before);
  EXPECT_GT(KeptGlyphOutlineBytes(), 0u);
  EXPECT_LE(KeptGlyphOutlineBytes(), kMaxKeptGlyphOutlineBytes);
}

// A regeneration leaves the characters' device points to the draw, but the bounds it gives the
// text are those that placing every point gives: a draw that places them all from empty bounds
// finds the same rectangle. In the scenes, and for single large characters whose ink reaches past
// their cells, plain, stretched, vertical, slanted and turned.
TEST(TextDrawPixels, TheBoundsOfARegenerationAreThoseOfEveryPlacedPoint) {
  auto expectSameBounds = [](CObjText& t, CCoordMapper& m, const std::string& what) {
    const CRect regenerated = t.m_position;
    t.m_position = CRect(kTextBoundsLow, kTextBoundsLow, kTextBoundsHigh, kTextBoundsHigh);
    PixelCanvas canvas(false);
    canvas.Draw(t, m);
    EXPECT_EQ(t.m_position, regenerated) << what;
  };
  for (const Scene& s : kScenes) {
    auto t = SceneText(s);
    CCoordMapper m = MapperOf(s);
    expectSameBounds(*t, m, s.name);
  }
  const std::pair<const char*, std::function<void(CObjText&)>> settings[] = {
      {"plain", nullptr},
      {"stretched", [](CObjText& t) { t.CharAt(0).width = 31000; }},
      {"vertical", [](CObjText& t) { t.m_bVertical = TRUE; }},
      {"slanted", [](CObjText& t) { t.CharAt(0).slant = 20; }},
      {"text slanted", [](CObjText& t) { t.m_slant = -15; }},
      {"turned", [](CObjText& t) { t.CharAt(0).angle = 30; }},
      {"text turned", [](CObjText& t) { t.m_rotation = 75; }},
  };
  CCoordMapper m = ScreenMapper();
  m.m_zoom = 3.0;
  for (const char* one : {"f", "j", "W", "g", "ｶ", "漢", "」"})
    for (const char* face : {kGothic, "ＭＳ Ｐ明朝"})
      for (const auto& [what, setting] : settings) {
        auto t = TextOf({MakeChar(one, 19000, 19000, face)});
        t->m_anchor = CPoint(1234, 5678);
        if (setting) setting(*t);
        t->RegenerateGlyphs(&m);
        LayoutTextLines(*t);
        t->RegenerateGlyphs(&m);
        expectSameBounds(*t, m, std::string(one) + ", " + face + ", " + what);
      }
}
