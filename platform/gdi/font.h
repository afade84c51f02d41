// A font as a drawing object: the LOGFONT it was made from, selectable into a device context. Glyphs,
// metrics and text output come from the fonts layer.
#pragma once

#include <string_view>

#include "platform/gdi/gdi_object.h"

class CDC;

class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONT* logFont);
  // The LOGFONT fields in their order; the face name is UTF-8.
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                  BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                  BYTE quality, BYTE pitchAndFamily, std::string_view faceName);
  // A font of pointSize tenths of a point at the context's vertical resolution (the screen's 96 dpi
  // without one): the character height -pointSize x LOGPIXELSY / 720, rounded.
  BOOL CreatePointFont(int pointSize, std::string_view faceName, CDC* dc = nullptr);
  int GetLogFont(LOGFONT* logFont) const;

  operator HFONT() const { return m_hObject; }
  static CFont* FromHandle(HFONT handle);
};
