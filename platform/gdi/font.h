// A font as a drawing object: the LOGFONT it was made from, selectable into a device context. Glyphs,
// metrics and text output come from the fonts layer.
#pragma once

#include "platform/gdi/gdi_object.h"

class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONT* logFont);
  int GetLogFont(LOGFONT* logFont) const;

  operator HFONT() const { return m_hObject; }
  static CFont* FromHandle(HFONT handle);
};
