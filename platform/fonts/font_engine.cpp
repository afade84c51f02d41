#include "platform/fonts/font_engine.h"

#include FT_OUTLINE_H
#include FT_BBOX_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/fonts/font_alias.h"
#include "platform/fonts/glyph_outline.h"

namespace {

constexpr size_t kMaxFonts = 128;               // realized fonts kept for reuse
constexpr size_t kGlyphCacheBytes = 16u << 20;  // glyphs kept, by their size in memory
constexpr size_t kMaxVerticalGlyphs = 65536;    // remembered vertical substitutions per face
constexpr double kMaxEm = 65535.0;              // FreeType's largest pixel size
constexpr double kDefaultCellHeight = 16.0;     // a LOGFONT height of 0

// Outlines with more points than a record of the buffer may count take the general way.
constexpr int kMaxFastPoints = 0xFFFE;

constexpr uint8_t kBold = 1, kOblique = 2, kRotate = 4;

// Slant of a synthesised italic: x moves by 0.2126 of y (about 12 degrees).
constexpr FT_Fixed kObliqueShear = 0x0366A;

LONG Round(double v) { return static_cast<LONG>(std::floor(v + 0.5)); }
FT_Pos FloorPixel(FT_Pos v26) { return v26 >> 6; }
FT_Pos CeilPixel(FT_Pos v26) { return -((-v26) >> 6); }

// Copies the contours of the outline that have an outline to draw into the arrays (room for every
// point and contour), in plain loops that the compiler makes vector code of; the rare contour of
// a single point is taken out afterwards. The points left out are measured into `leftOn` and
// `leftOff` (the outline's box counts them). Returns false when a coordinate does not fit 32 bits.
bool CopyContours(const FT_Outline& outline, OutlinePoint* points, OutlineTag* tags, uint32_t* ends,
                  size_t& pointCount, size_t& contourCount, PointBox& leftOn, PointBox& leftOff) {
  const size_t n = static_cast<size_t>(outline.n_points);
  const FT_Vector* from = outline.points;
  const char* fromTags = outline.tags;
  uint64_t wide = 0;  // a coordinate beyond 32 bits
  for (size_t i = 0; i < n; ++i) {
    const FT_Pos x = from[i].x, y = from[i].y;
    wide |= (static_cast<uint64_t>(x) + 0x80000000u) | (static_cast<uint64_t>(y) + 0x80000000u);
    points[i] = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
  }
  // The point kinds are FreeType's own tag values; the unused fourth counts as a quadratic
  // control point.
  for (size_t i = 0; i < n; ++i) {
    const unsigned tag = FT_CURVE_TAG(fromTags[i]);
    tags[i] = static_cast<OutlineTag>(tag == 3 ? 0 : tag);
  }
  const auto leaveOut = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) (tags[i] == OutlineTag::kOn ? leftOn : leftOff).Add(points[i]);
  };
  size_t kept = 0, contours = 0;
  size_t first = 0;
  for (int c = 0; c < outline.n_contours; ++c) {
    const size_t last = static_cast<size_t>(outline.contours[c]);
    if (outline.contours[c] < 0 || last < first || last >= n) break;
    // A contour of a single point (some fonts keep such points for their hinting) has no outline
    // to draw: the contours after it move up.
    if (last == first) {
      leaveOut(first, first + 1);
    } else {
      const size_t count = last - first + 1;
      if (kept != first) {
        std::memmove(points + kept, points + first, count * sizeof *points);
        std::memmove(tags + kept, tags + first, count * sizeof *tags);
      }
      kept += count;
      ends[contours++] = static_cast<uint32_t>(kept - 1);
    }
    first = last + 1;
  }
  leaveOut(first, n);
  pointCount = kept;
  contourCount = contours;
  return (wide >> 32) == 0;
}

// The FIXED word of a 26.6 coordinate that fits one (the whole part in the upper half).
inline uint32_t FixedWord26(FT_Pos v26) { return static_cast<uint32_t>(v26) << 10; }
inline void PutWord(BYTE* at, uint32_t w) { std::memcpy(at, &w, sizeof w); }

// The outline buffer written straight from FreeType's outline, for the outlines TrueType faces
// have: every contour of two or more points starts on the curve, and its control points are
// quadratic. The bytes are those WriteNativeOutline writes from the copied points: the contours
// of a single point are left out, a run of on-curve points is a line record, a run of control
// points with the on-curve point that ends it (the start for the last) a quadratic spline record.
// The on-curve points are measured on the way into `on`, the control points into `off`.
// Returns the buffer's size, or -1 for an outline of another kind, which the general conversion
// takes.
ptrdiff_t WriteTrueTypeOutline(const FT_Outline& outline, BYTE* const out, FT_BBox& on, FT_BBox& off) {
  const FT_Vector* const pts = outline.points;
  const char* const tags = outline.tags;
  const auto isOn = [&](size_t i) { return (tags[i] & 3) == 1; };
  // The box is kept in locals (registers) and handed back at the end.
  FT_Pos x0 = on.xMin, y0 = on.yMin, x1 = on.xMax, y1 = on.yMax;
  const auto measure = [&](const FT_Vector& p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  };
  FT_Pos u0 = off.xMin, v0 = off.yMin, u1 = off.xMax, v1 = off.yMax;
  const auto measureOff = [&](const FT_Vector& p) {
    u0 = std::min(u0, p.x), v0 = std::min(v0, p.y), u1 = std::max(u1, p.x), v1 = std::max(v1, p.y);
  };
  BYTE* at = out;
  size_t first = 0;
  const size_t n = static_cast<size_t>(outline.n_points);
  for (int c = 0; c < outline.n_contours; ++c) {
    const long end = outline.contours[c];
    const size_t last = static_cast<size_t>(end);
    if (end < 0 || last < first || last >= n) return -1;
    const FT_Vector start = pts[first];
    if (!isOn(first)) {
      if (last != first) return -1;  // a contour that starts between two control points
      measureOff(start);             // a lone control point
      ++first;
      continue;
    }
    measure(start);
    if (last == first) {  // a lone point has no outline to draw
      ++first;
      continue;
    }
    BYTE* const contour = at;
    PutWord(at + 4, TT_POLYGON_TYPE);
    PutWord(at + 8, FixedWord26(start.x));
    PutWord(at + 12, FixedWord26(start.y));
    at += sizeof(TTPOLYGONHEADER);
    size_t i = first + 1;
    while (i <= last) {
      BYTE* const record = at;
      at += 4;
      const size_t from = i;
      if (isOn(i)) {
        do {
          measure(pts[i]);
          PutWord(at, FixedWord26(pts[i].x));
          PutWord(at + 4, FixedWord26(pts[i].y));
          at += 8;
        } while (++i <= last && isOn(i));
        PutWord(record, TT_PRIM_LINE | static_cast<uint32_t>(i - from) << 16);
        continue;
      }
      do {
        if ((tags[i] & 3) == 2) return -1;  // a cubic control point
        measureOff(pts[i]);
        PutWord(at, FixedWord26(pts[i].x));
        PutWord(at + 4, FixedWord26(pts[i].y));
        at += 8;
      } while (++i <= last && !isOn(i));
      // The on-curve point that ends the spline; the start again at the end of the contour.
      const FT_Vector& to = i <= last ? pts[i] : start;
      if (i <= last) {
        measure(to);
        ++i;
      }
      PutWord(at, FixedWord26(to.x));
      PutWord(at + 4, FixedWord26(to.y));
      at += 8;
      PutWord(record, TT_PRIM_QSPLINE | static_cast<uint32_t>((at - record - 4) / 8) << 16);
    }
    PutWord(contour, static_cast<uint32_t>(at - contour));
    first = last + 1;
  }
  if (first != n) return -1;  // points after the last contour
  on = {x0, y0, x1, y1};
  off = {u0, v0, u1, v1};
  return at - out;
}

// Whether box b (empty when its xMin > xMax) lies in box a.
bool BoxWithin(const FT_BBox& b, const FT_BBox& a) {
  return b.xMin > b.xMax || (b.xMin >= a.xMin && b.yMin >= a.yMin && b.xMax <= a.xMax && b.yMax <= a.yMax);
}

// Whether the box's coordinates fit a FIXED (whole device units from -32768 to 32767).
bool BoxFitsFixed(const FT_BBox& b) {
  constexpr FT_Pos kMin = -32768 * 64, kMax = 32767 * 64 + 63;
  return b.xMin >= kMin && b.yMin >= kMin && b.xMax <= kMax && b.yMax <= kMax;
}

// The glyph index of the character in the face's own character map (0: not held).
uint32_t PlainGlyph(FontFace& face, char32_t ch) {
  if (ch >= 0x10000) return FT_Get_Char_Index(face.ft, ch);
  constexpr uint32_t kNotLookedUp = ~uint32_t{0};
  std::unique_ptr<uint32_t[]>& page = face.charGlyphs[ch >> 8];
  if (!page) {
    page = std::make_unique_for_overwrite<uint32_t[]>(256);
    std::fill_n(page.get(), 256, kNotLookedUp);
  }
  uint32_t& glyph = page[ch & 0xFF];
  if (glyph == kNotLookedUp) glyph = FT_Get_Char_Index(face.ft, ch);
  return glyph;
}

std::string FontKey(const LOGFONT& lf, const std::string& folded) {
  std::string key = folded;
  for (const LONG v : {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight,
                       LONG{lf.lfItalic}, LONG{lf.lfUnderline}, LONG{lf.lfStrikeOut}, LONG{lf.lfCharSet}}) {
    key += '\x1F';
    key += std::to_string(v);
  }
  return key;
}

}  // namespace

CFontEngine& CFontEngine::Instance() {
  // Never destroyed: fonts may still be in use while other static objects go away.
  static CFontEngine* const engine = new CFontEngine();
  return *engine;
}

CFontEngine::CFontEngine() : glyphs_(kGlyphCacheBytes) {
  if (FT_Init_FreeType(&library_)) library_ = nullptr;
}

FontFace* CFontEngine::OpenFace(const InstalledFace& installed) {
  if (const auto it = faces_.find(&installed); it != faces_.end()) return it->second.get();
  if (!library_) return nullptr;
  auto face = std::make_unique<FontFace>();
  if (FT_New_Face(library_, installed.file.c_str(), installed.index, &face->ft)) return nullptr;
  FT_Face ft = face->ft;
  if (!FT_IS_SCALABLE(ft) || ft->units_per_EM == 0) {
    FT_Done_Face(ft);
    return nullptr;
  }
  FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
  face->id = nextFaceId_++;
  face->installed = &installed;
  face->upem = ft->units_per_EM;

  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST));
  if (os2 && os2->version == 0xFFFF) os2 = nullptr;
  face->hheaAscender = hhea ? hhea->Ascender : ft->ascender;
  face->hheaDescender = hhea ? hhea->Descender : ft->descender;
  face->hheaLineGap = hhea ? hhea->Line_Gap : 0;
  face->maxAdvance = hhea ? hhea->advance_Width_Max : ft->max_advance_width;
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    face->winAscent = os2->usWinAscent;
    face->winDescent = os2->usWinDescent;
  } else {
    face->winAscent = std::max(0, face->hheaAscender);
    face->winDescent = std::max(0, -face->hheaDescender);
  }
  if (face->winAscent + face->winDescent <= 0) face->winAscent = face->upem;
  face->avgCharWidth = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : face->upem / 2;
  face->weightClass = os2 && os2->usWeightClass ? os2->usWeightClass : installed.weight;
  if (os2) {
    face->firstChar = std::min<int>(os2->usFirstCharIndex, 0xFF);
    face->lastChar = std::min<int>(os2->usLastCharIndex, 0xFF);
    face->strikeoutPosition = os2->yStrikeoutPosition;
    face->strikeoutSize = os2->yStrikeoutSize;
  }
  if (face->strikeoutSize <= 0) {
    face->strikeoutSize = std::max(1, face->upem / 20);
    face->strikeoutPosition = face->upem * 3 / 10;
  }
  face->underlinePosition = post ? post->underlinePosition : -face->upem / 10;
  face->underlineThickness =
      post && post->underlineThickness > 0 ? post->underlineThickness : face->upem / 20;

  // The em square that vertical forms are turned in: from the typographic descender up one em.
  const int typoAsc = os2 ? os2->sTypoAscender : 0, typoDesc = os2 ? os2->sTypoDescender : 0;
  if (typoAsc - typoDesc > 0 && typoDesc <= 0)
    face->emDescent = static_cast<double>(-typoDesc) / (typoAsc - typoDesc);
  else
    face->emDescent = static_cast<double>(face->winDescent) / (face->winAscent + face->winDescent);

  // Pitch and family as the Windows font mapper reports them, from the PANOSE numbers.
  face->fixedPitch = (post && post->isFixedPitch) || (os2 && os2->panose[0] == 2 && os2->panose[3] == 9);
  if (os2 && os2->panose[0] == 3)
    face->family = FF_SCRIPT;
  else if (os2 && os2->panose[0] == 4)
    face->family = FF_DECORATIVE;
  else if (face->fixedPitch)
    face->family = FF_MODERN;
  else if (os2 && os2->panose[0] == 2 && os2->panose[1] >= 11 && os2->panose[1] <= 13)
    face->family = FF_SWISS;
  else if (os2 && os2->panose[0] == 2 && os2->panose[1] >= 2 && os2->panose[1] <= 10)
    face->family = FF_ROMAN;

  FontFace* raw = face.get();
  faces_.emplace(&installed, std::move(face));
  return raw;
}

std::shared_ptr<const CRealizedFont> CFontEngine::Realize(const LOGFONT& lf) {
  std::string folded = FoldFaceName(lf.lfFaceName);
  const bool vertical = !folded.empty() && folded[0] == '@';
  if (vertical) folded.erase(0, 1);
  const std::string key = FontKey(lf, vertical ? "@" + folded : folded);

  std::lock_guard lock(mutex_);
  if (const auto it = fontIndex_.find(key); it != fontIndex_.end()) {
    fonts_.splice(fonts_.begin(), fonts_, it->second);
    return it->second->second;
  }

  const InstalledFace* installed = CFontCatalog::Instance().Resolve(folded, lf.lfWeight, lf.lfItalic != 0);
  if (!installed) return nullptr;
  FontFace* face = OpenFace(*installed);
  if (!face) return nullptr;

  const double upem = face->upem;
  const double cell = face->winAscent + face->winDescent;
  double em;
  if (lf.lfHeight < 0)
    em = -static_cast<double>(lf.lfHeight);
  else if (lf.lfHeight > 0)
    em = lf.lfHeight * upem / cell;
  else
    em = kDefaultCellHeight * upem / cell;
  const double xem =
      lf.lfWidth == 0 ? em : std::fabs(static_cast<double>(lf.lfWidth)) * upem / face->avgCharWidth;
  if (em > kMaxEm || xem > kMaxEm) return nullptr;

  std::shared_ptr<CRealizedFont> font(new CRealizedFont());
  font->lf_ = lf;
  font->family_ = installed->family;
  font->face_ = face;
  font->vertical_ = vertical;
  font->ySize26_ = std::max<int32_t>(64, static_cast<int32_t>(std::lround(em * 64)));
  font->xSize26_ = std::max<int32_t>(64, static_cast<int32_t>(std::lround(xem * 64)));
  font->bold_ = lf.lfWeight >= FW_SEMIBOLD && face->weightClass < FW_SEMIBOLD;
  font->oblique_ = lf.lfItalic && installed->slant == 0;

  // Text metrics as Windows makes them from the OS/2 and hhea tables.
  const double sy = font->ySize26_ / 64.0 / upem, sx = font->xSize26_ / 64.0 / upem;
  const double boldWidth = font->bold_ ? font->xSize26_ / 24.0 / 64.0 : 0.0;
  TEXTMETRIC& tm = font->tm_;
  tm.tmAscent = Round(face->winAscent * sy);
  tm.tmDescent = Round(face->winDescent * sy);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - Round(font->ySize26_ / 64.0));
  const int lineGap =
      face->hheaLineGap - ((face->winAscent + face->winDescent) - (face->hheaAscender - face->hheaDescender));
  tm.tmExternalLeading = std::max<LONG>(0, Round(lineGap * sy));
  tm.tmAveCharWidth = Round(face->avgCharWidth * sx + boldWidth);
  tm.tmMaxCharWidth = Round(face->maxAdvance * sx + boldWidth);
  tm.tmWeight = font->bold_ ? FW_BOLD : face->weightClass;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = static_cast<BYTE>(face->firstChar);
  tm.tmLastChar = static_cast<BYTE>(face->lastChar);
  tm.tmDefaultChar = '?';
  tm.tmBreakChar = ' ';
  tm.tmItalic = lf.lfItalic || installed->slant != 0 ? 255 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 255 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 255 : 0;
  tm.tmPitchAndFamily = static_cast<BYTE>(face->family | TMPF_TRUETYPE | TMPF_VECTOR |
                                          (face->fixedPitch ? 0 : TMPF_FIXED_PITCH));
  tm.tmCharSet = installed->japanese ? SHIFTJIS_CHARSET : ANSI_CHARSET;

  font->underlineOffset_ = Round(-face->underlinePosition * sy);
  font->underlineThickness_ = std::max<LONG>(1, Round(face->underlineThickness * sy));
  font->strikeOutOffset_ = Round(-face->strikeoutPosition * sy);
  font->strikeOutThickness_ = std::max<LONG>(1, Round(face->strikeoutSize * sy));

  fonts_.emplace_front(key, font);
  fontIndex_.emplace(key, fonts_.begin());
  while (fonts_.size() > kMaxFonts) {
    fontIndex_.erase(fonts_.back().first);
    fonts_.pop_back();
  }
  return font;
}

uint32_t CFontEngine::GlyphIndex(const CRealizedFont& font, char32_t ch, bool vertical) {
  FontFace* face = font.face_;
  const uint32_t plain = PlainGlyph(*face, ch);
  if (!vertical || plain == 0) return plain;
  if (const auto it = face->verticalGlyphs.find(ch); it != face->verticalGlyphs.end()) return it->second;

  if (!face->hbTried) {
    face->hbTried = true;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(face->installed->file.c_str());
    if (blob) {
      hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(face->installed->index));
      face->hb = hb_font_create(hbFace);
      hb_face_destroy(hbFace);
      hb_blob_destroy(blob);
    }
  }
  uint32_t glyph = plain;
  if (face->hb) {
    // Shaping the character alone down a vertical line applies the face's vertical forms.
    static const hb_feature_t kFeatures[] = {{HB_TAG('v', 'e', 'r', 't'), 1, 0, static_cast<unsigned>(-1)},
                                             {HB_TAG('v', 'r', 't', '2'), 1, 0, static_cast<unsigned>(-1)}};
    hb_buffer_t* buffer = hb_buffer_create();
    const uint32_t cp = ch;
    hb_buffer_add_utf32(buffer, &cp, 1, 0, 1);
    hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
    hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face->hb, buffer, kFeatures, 2);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    if (count == 1 && info[0].codepoint != 0) glyph = info[0].codepoint;
    hb_buffer_destroy(buffer);
  }
  if (face->verticalGlyphs.size() >= kMaxVerticalGlyphs) face->verticalGlyphs.clear();
  face->verticalGlyphs.emplace(ch, glyph);
  return glyph;
}

GlyphKey CFontEngine::KeyOf(const CRealizedFont& font, uint32_t glyph, bool rotate) const {
  return GlyphKey{font.face_->id, font.xSize26_, font.ySize26_, glyph,
                  static_cast<uint8_t>((font.bold_ ? kBold : 0) | (font.oblique_ ? kOblique : 0) |
                                       (rotate ? kRotate : 0))};
}

std::shared_ptr<const GlyphData> CFontEngine::CharGlyph(const CRealizedFont& font, char32_t ch, bool vertical,
                                                        bool missingBox) {
  std::lock_guard lock(mutex_);
  const uint32_t glyph = GlyphIndex(font, ch, vertical);
  if (glyph == 0 && !missingBox) return nullptr;
  const GlyphKey key = KeyOf(font, glyph, vertical);
  lastValid_ = lastValid_ && key == lastKey_;
  if (auto cached = glyphs_.Find(key)) return cached;
  std::shared_ptr<const GlyphData> loaded = LoadGlyph(font, glyph, vertical, &key);
  if (!loaded) return nullptr;
  glyphs_.Insert(key, loaded);
  return loaded;
}

const GlyphData* CFontEngine::CharGlyphLocked(const CRealizedFont& font, char32_t ch, bool vertical) {
  const uint32_t glyph = GlyphIndex(font, ch, vertical);
  if (glyph == 0) return nullptr;
  const GlyphKey key = KeyOf(font, glyph, vertical);
  // Asked for again with nothing asked for in between: the cache's most recently used glyph.
  if (lastValid_ && key == lastKey_) return &last_;
  lastValid_ = false;
  if (const GlyphData* cached = glyphs_.FindHeld(key)) return cached;
  std::shared_ptr<const GlyphData> loaded = LoadGlyph(font, glyph, vertical, &key);
  if (!loaded) return nullptr;
  const GlyphData* held = loaded.get();
  glyphs_.Insert(key, std::move(loaded));
  return lastValid_ ? &last_ : held;
}

std::shared_ptr<const GlyphData> CFontEngine::CharGlyphPoints(const CRealizedFont& font, char32_t ch,
                                                              bool vertical) {
  std::lock_guard lock(mutex_);
  const uint32_t glyph = GlyphIndex(font, ch, vertical);
  if (glyph == 0) return nullptr;
  return LoadGlyph(font, glyph, vertical, nullptr);
}

std::shared_ptr<const GlyphData> CFontEngine::LoadGlyph(const CRealizedFont& font, uint32_t glyph,
                                                        bool rotate, const GlyphKey* key) {
  const bool keepPoints = key == nullptr;
  // native_ is written over below.
  lastValid_ = false;
  FontFace* face = font.face_;
  FT_Face ft = face->ft;
  if (face->sizeX != font.xSize26_ || face->sizeY != font.ySize26_) {
    if (FT_Set_Char_Size(ft, font.xSize26_, font.ySize26_, 72, 72)) return nullptr;
    face->sizeX = font.xSize26_;
    face->sizeY = font.ySize26_;
  }
  // Unhinted: the outline is the design scaled to the size, the same on every device.
  if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) return nullptr;
  FT_GlyphSlot slot = ft->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
  FT_Outline& outline = slot->outline;

  int64_t advance26 = (static_cast<int64_t>(slot->linearHoriAdvance) + 512) >> 10;
  if (font.bold_) {
    const FT_Pos strength = font.xSize26_ / 24;
    FT_Outline_EmboldenXY(&outline, strength, font.ySize26_ / 24);
    advance26 += strength;
  }
  if (font.oblique_) {
    FT_Matrix shear{0x10000, kObliqueShear, 0, 0x10000};
    FT_Outline_Transform(&outline, &shear);
  }
  if (rotate) {
    // A quarter turn counter-clockwise that maps the em square (x from 0 to one em, y from the
    // em's descent below the baseline to the rest of the em above it) onto itself: the top of the
    // character comes to its left. Turned back by the line's quarter turn clockwise (escapement
    // 2700), it stands upright in its column. Every such character advances by one em, the
    // square it is turned in (the vertical metrics of proportional faces differ between a
    // character and its vertical form, which would move the turned glyph out of its square).
    const FT_Pos descent = static_cast<FT_Pos>(std::lround(font.ySize26_ * face->emDescent));
    const FT_Pos ascent = font.ySize26_ - descent;
    for (int i = 0; i < outline.n_points; ++i) {
      const FT_Vector p = outline.points[i];
      outline.points[i].x = ascent - p.y;
      outline.points[i].y = p.x - descent;
    }
    advance26 = font.ySize26_;
  }

  GlyphData g;
  g.advance = static_cast<int32_t>((advance26 + 32) >> 6);
  GLYPHMETRICS& gm = g.metrics;
  gm.gmBlackBoxX = gm.gmBlackBoxY = 1;  // a glyph without ink has a box of one unit, at the origin
  size_t points = 0, contours = 0, nativeSize = 0;
  bool fits = true;  // the buffer holds the outline
  bool done = false;
  // A glyph whose advance does not fit the metrics keeps its points for drawing: the general way.
  const bool advanceFits = g.advance >= -32768 && g.advance <= 32767;
  if (!keepPoints && advanceFits && outline.n_points > 0 && outline.n_points <= kMaxFastPoints &&
      outline.n_contours > 0) {
    // The outlines of TrueType faces are written straight from FreeType's points. Their box is
    // that of the on-curve points when every control point lies in it; the outlines that this
    // does not settle, or whose points do not all fit a FIXED, take the general way below.
    const size_t bound = static_cast<size_t>(outline.n_contours) * sizeof(TTPOLYGONHEADER) +
                         (static_cast<size_t>(outline.n_points) + outline.n_contours) * (sizeof(POINTFX) + 4);
    if (native_.size() < bound) native_.resize(bound);
    FT_BBox on{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN}, off = on;
    const ptrdiff_t size = WriteTrueTypeOutline(outline, native_.data(), on, off);
    if (size >= 0 && on.xMin <= on.xMax && BoxFitsFixed(on) && BoxWithin(off, on)) {
      nativeSize = static_cast<size_t>(size);
      const FT_Pos left = FloorPixel(on.xMin), right = CeilPixel(on.xMax);
      const FT_Pos bottom = FloorPixel(on.yMin), top = CeilPixel(on.yMax);
      gm.gmBlackBoxX = static_cast<UINT>(std::max<FT_Pos>(1, right - left));
      gm.gmBlackBoxY = static_cast<UINT>(std::max<FT_Pos>(1, top - bottom));
      gm.gmptGlyphOrigin = {static_cast<LONG>(left), static_cast<LONG>(top)};
      done = true;
    }
  }
  if (!done && outline.n_points > 0 && outline.n_contours > 0) {
    // The arrays only grow, and are never cleared: their elements are written before they are read.
    if (points_.size() < static_cast<size_t>(outline.n_points)) {
      points_.resize(outline.n_points);
      tags_.resize(outline.n_points);
    }
    if (contourEnds_.size() < static_cast<size_t>(outline.n_contours))
      contourEnds_.resize(outline.n_contours);
    PointBox leftOn, leftOff;
    fits = CopyContours(outline, points_.data(), tags_.data(), contourEnds_.data(), points, contours, leftOn,
                        leftOff);
    g.points = {points_.data(), points};
    g.tags = {tags_.data(), points};
    g.contourEnds = {contourEnds_.data(), contours};
    // The exact box, as FT_Outline_Get_BBox gives it: the box of the on-curve points when no
    // control point lies outside it (most glyphs), else FreeType works out the extremes of the
    // curves. The buffer is written into memory kept from glyph to glyph, measuring the points
    // on the way; it is kept when every point written fits a FIXED.
    FT_BBox box;
    PointBox on, off;
    if (fits) {
      if (native_.size() < NativeOutlineBound(g)) native_.resize(NativeOutlineBound(g));
      nativeSize = WriteNativeOutline(g, native_.data(), &on, &off);
      PointBox written = on;
      written.Add(off);
      fits = (nativeSize > 0 || contours == 0) && FitsFixed(written);
      on.Add(leftOn);
      off.Add(leftOff);
    }
    if (!on.Empty() && on.Contains(off))
      box = {on.x0, on.y0, on.x1, on.y1};
    else
      FT_Outline_Get_BBox(&outline, &box);
    const FT_Pos left = FloorPixel(box.xMin), right = CeilPixel(box.xMax);
    const FT_Pos bottom = FloorPixel(box.yMin), top = CeilPixel(box.yMax);
    gm.gmBlackBoxX = static_cast<UINT>(std::max<FT_Pos>(1, right - left));
    gm.gmBlackBoxY = static_cast<UINT>(std::max<FT_Pos>(1, top - bottom));
    gm.gmptGlyphOrigin = {static_cast<LONG>(left), static_cast<LONG>(top)};
  }
  g.metricsValid = g.advance >= -32768 && g.advance <= 32767;
  gm.gmCellIncX = static_cast<SHORT>(std::clamp<int32_t>(g.advance, -32768, 32767));
  gm.gmCellIncY = 0;
  g.nativeValid = g.metricsValid && fits;
  if (g.nativeValid) {
    // The buffer holds the same outline in half the memory; drawing reads it from there.
    g.native = {native_.data(), nativeSize};
    if (!keepPoints) {
      g.points = {};
      g.tags = {};
      g.contourEnds = {};
    }
  }
  std::shared_ptr<const GlyphData> copy = CopyGlyph(g);
  if (key && copy) {
    lastKey_ = *key;
    last_ = g;
    // A glyph without a buffer keeps its points, which only its copy holds: not kept here.
    lastValid_ = g.nativeValid;
  }
  return copy;
}
