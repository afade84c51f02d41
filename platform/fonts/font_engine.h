// The FreeType side of the fonts: one library, each installed face opened once, the realized fonts
// and the glyph cache. Included only by the font code of platform/fonts.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/fonts/font_catalog.h"
#include "platform/fonts/glyph_cache.h"
#include "platform/fonts/realized_font.h"

// One opened face with the table values the metrics are made of (font units).
struct FontFace {
  uint32_t id = 0;
  const InstalledFace* installed = nullptr;
  FT_Face ft = nullptr;
  FT_F26Dot6 sizeX = 0, sizeY = 0;  // the size last set on ft

  // The glyph indices of the characters of the Basic Multilingual Plane looked up so far, by pages
  // of 256 made on first use: the text code asks for the same characters again and again, at
  // every size.
  std::unique_ptr<uint32_t[]> charGlyphs[256];

  hb_font_t* hb = nullptr;  // for the vertical forms, made on first use
  bool hbTried = false;
  std::unordered_map<char32_t, uint32_t> verticalGlyphs;

  int upem = 2048;
  int winAscent = 0, winDescent = 0;
  int hheaAscender = 0, hheaDescender = 0, hheaLineGap = 0;
  int avgCharWidth = 0, maxAdvance = 0, weightClass = 400;
  int firstChar = 0x20, lastChar = 0xFF;
  int underlinePosition = 0, underlineThickness = 0, strikeoutPosition = 0, strikeoutSize = 0;
  double emDescent = 0;  // descent of the em square as a fraction of the em
  bool fixedPitch = false;
  BYTE family = FF_DONTCARE;
};

class CFontEngine {
 public:
  static CFontEngine& Instance();

  std::shared_ptr<const CRealizedFont> Realize(const LOGFONT& lf);
  // The glyph of a character; when `vertical`, its vertical form (through the face's vertical
  // substitution) turned a quarter turn. A character the face does not hold gets the face's
  // missing-glyph box when `missingBox`, else null; so does a glyph that cannot be loaded.
  std::shared_ptr<const GlyphData> CharGlyph(const CRealizedFont& font, char32_t ch, bool vertical,
                                             bool missingBox);
  // Hands the glyph that CharGlyph(font, ch, vertical, false) gives (or null) to `use`, under the
  // engine's lock and without a share of it: for callers that copy out of it at once, as
  // GetGlyphOutline does.
  template <class Use>
  auto UseCharGlyph(const CRealizedFont& font, char32_t ch, bool vertical, Use&& use) {
    std::lock_guard lock(mutex_);
    return use(CharGlyphLocked(font, ch, vertical));
  }
  // The same glyph loaded afresh with its points, tags and contour ends kept (not cached), for
  // checks against the face's own outline; null where CharGlyph would give none.
  std::shared_ptr<const GlyphData> CharGlyphPoints(const CRealizedFont& font, char32_t ch, bool vertical);

 private:
  CFontEngine();
  // The glyph index of a character (0: not held), as CharGlyph looks it up.
  uint32_t GlyphIndex(const CRealizedFont& font, char32_t ch, bool vertical);
  FontFace* OpenFace(const InstalledFace& installed);
  // UseCharGlyph's glyph, valid while the lock is held.
  const GlyphData* CharGlyphLocked(const CRealizedFont& font, char32_t ch, bool vertical);
  GlyphKey KeyOf(const CRealizedFont& font, uint32_t glyph, bool rotate) const;
  // A glyph for the cache (with `key`), or one with its points kept (without).
  std::shared_ptr<const GlyphData> LoadGlyph(const CRealizedFont& font, uint32_t glyph, bool rotate,
                                             const GlyphKey* key);

  std::mutex mutex_;
  FT_Library library_ = nullptr;
  std::unordered_map<const InstalledFace*, std::unique_ptr<FontFace>> faces_;
  uint32_t nextFaceId_ = 1;

  // Realized fonts by LOGFONT, the most recently used first; a bounded number is kept.
  using FontEntry = std::pair<std::string, std::shared_ptr<const CRealizedFont>>;
  std::list<FontEntry> fonts_;
  std::unordered_map<std::string, std::list<FontEntry>::iterator> fontIndex_;

  CGlyphCache glyphs_;
  // The outline of the glyph being loaded, before it is copied into the glyph's own block; kept
  // from glyph to glyph so that loading one allocates nothing here.
  std::vector<OutlinePoint> points_;
  std::vector<OutlineTag> tags_;
  std::vector<uint32_t> contourEnds_;
  std::vector<BYTE> native_;
  // The glyph loaded last for the cache, viewing native_, which still holds its buffer: outlines
  // are asked for twice in a row (the size, then the outline), and the second time the buffer is
  // read from here, where it was just written.
  GlyphKey lastKey_;
  GlyphData last_;
  bool lastValid_ = false;
};
