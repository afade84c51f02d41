// A LOGFONT matched to an installed TrueType face at its size: what a CFont becomes when it is
// selected into a device context. Measurement and outlines depend on the LOGFONT alone, never on
// the device context they are asked through; heights and widths are device units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fonts/font_types.h"
#include "platform/fonts/glyph_data.h"

struct FontFace;

class CRealizedFont {
 public:
  // The font a LOGFONT asks for (shared: equal LOGFONTs give the same object). Face: the installed
  // family of that name, else the alias table's face for a Windows name, else the default gothic;
  // a leading "@" asks for the vertical face. Height: negative = character (em) height, positive
  // = cell height (the OS/2 winAscent + winDescent of the face), 0 = a cell of 16. Width: 0 = the
  // face's own proportions, else the average character width (OS/2 xAvgCharWidth). A weight of
  // 600 or more on a face without a bold style is emboldened, italic on a face without an italic
  // style is slanted. Returns null when no TrueType face is installed, or the em height or width
  // would exceed 65535 device units.
  static std::shared_ptr<const CRealizedFont> Create(const LOGFONT& lf);

  ~CRealizedFont();
  CRealizedFont(const CRealizedFont&) = delete;
  CRealizedFont& operator=(const CRealizedFont&) = delete;

  const LOGFONT& GetLogFont() const { return lf_; }
  // The installed family drawn (as font enumeration lists it).
  const std::string& GetFamilyName() const { return family_; }
  bool IsVertical() const { return vertical_; }
  const TEXTMETRIC& GetTextMetrics() const { return tm_; }

  // GetGlyphOutline for a character code of the documents' code page (lead byte x 256 + trail
  // byte, or the single byte), with an identity matrix. Formats: GGO_METRICS (fills the metrics,
  // returns 1) and GGO_NATIVE (the TrueType outline buffer, y growing upwards, coordinates in
  // device units relative to the glyph origin); GGO_UNHINTED is accepted and changes nothing, as
  // every outline here is the unhinted outline scaled to the size. A null buffer or a size of 0
  // asks for the size needed. A glyph without contours (a space) gives 0 with its metrics.
  // GDI_ERROR (as a DWORD, 0xFFFFFFFF): no matrix or not the identity, another format, a code that is not a
  // character, a character the face does not hold (so that the caller's fallback face gets its turn rather
  // than a substitute box being drawn), a buffer smaller than the outline, or a font too large for
  // the FIXED coordinates. In a vertical ("@") face, double-byte characters give their vertical
  // form (the face's 'vert'/'vrt2' substitution) turned a quarter turn counter-clockwise, so that
  // they stand upright in text drawn at an escapement of 2700; single-byte characters stay as in
  // the horizontal face.
  DWORD GetGlyphOutline(UINT code, UINT format, GLYPHMETRICS* gm, DWORD cbBuffer, void* buffer,
                        const MAT2* mat) const;

  // The glyph drawn for a Unicode character (its vertical form in a vertical face when it is a
  // full-width character); a character the face does not hold gets the face's missing-glyph
  // box, as text output shows it. Never null.
  std::shared_ptr<const GlyphData> GetCharGlyph(char32_t ch) const;
  // The character's outline as the face gives it, with its points and their kinds kept (loaded
  // afresh, not cached); null for a character the face does not hold.
  std::shared_ptr<const GlyphData> GetCharOutlinePoints(char32_t ch) const;

  // The width of a string as GetTextExtentPoint32 gives it: the sum of the characters' advances,
  // and the cell height tmHeight.
  SIZE GetTextExtent(std::u32string_view text) const;

  // Underline and strike-out lines below the baseline (positive = below), in device units.
  int UnderlineOffset() const { return underlineOffset_; }
  int UnderlineThickness() const { return underlineThickness_; }
  int StrikeOutOffset() const { return strikeOutOffset_; }
  int StrikeOutThickness() const { return strikeOutThickness_; }

  // Whether a character counts as full-width: it is double-byte in the documents' code page, or
  // (outside the code page) an East Asian character from U+1100 on.
  static bool IsFullWidth(char32_t ch);

 private:
  friend class CFontEngine;
  CRealizedFont() = default;

  LOGFONT lf_;
  std::string family_;
  FontFace* face_ = nullptr;  // owned by the engine, lives as long as the process
  int32_t xSize26_ = 0;       // em width and height in 26.6 device units
  int32_t ySize26_ = 0;
  bool bold_ = false;     // emboldened
  bool oblique_ = false;  // slanted
  bool vertical_ = false;
  TEXTMETRIC tm_;
  int underlineOffset_ = 0, underlineThickness_ = 1, strikeOutOffset_ = 0, strikeOutThickness_ = 1;
};
