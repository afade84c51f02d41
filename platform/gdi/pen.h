// Pens: cosmetic pens (CreatePen, CreatePenIndirect) and geometric pens (ExtCreatePen).
//
// A cosmetic pen of width 0 or 1 is one device pixel wide and draws its dash style pixel by pixel; a
// cosmetic pen wider than that draws solid with round caps and joins whatever its dash style says.
// PS_INSIDEFRAME keeps the line inside the bounding rectangle of Rectangle, RoundRect, Ellipse and Pie
// and is an ordinary solid pen elsewhere. Geometric pens keep their style, end caps and joins.
#pragma once

#include "platform/gdi/gdi_object.h"

class CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  CPen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr) {
    CreatePen(style, width, brush, styleCount, styles);
  }

  // Fails for a style this layer does not know (only PS_SOLID .. PS_INSIDEFRAME exist).
  BOOL CreatePen(int style, int width, COLORREF color);
  BOOL CreatePenIndirect(const LOGPEN* logPen);
  // The extended form: PS_GEOMETRIC or PS_COSMETIC with PS_ENDCAP_* and PS_JOIN_*, the colour from a
  // solid brush record. User-defined dash arrays are not supported (styleCount must be 0).
  BOOL CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0,
                 const DWORD* styles = nullptr);
  int GetLogPen(LOGPEN* logPen) const;

  operator HPEN() const { return m_hObject; }
  static CPen* FromHandle(HPEN handle);
};

HPEN CreatePen(int style, int width, COLORREF color);
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles);
