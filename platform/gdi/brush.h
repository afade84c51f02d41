// Brushes: solid, hatched (HS_*), pattern (from a bitmap) and null.
//
// Hatched brushes draw their lines in the brush colour and, in OPAQUE background mode, their gaps in the
// context's background colour. A monochrome pattern draws its 1 bits in the context's background colour
// and its 0 bits in the text colour; a colour pattern draws its own pixels. Patterns repeat from the
// device origin.
#pragma once

#include "platform/gdi/gdi_object.h"

class CBitmap;

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
  explicit CBrush(CBitmap* bitmap) { CreatePatternBrush(bitmap); }

  BOOL CreateSolidBrush(COLORREF color);
  BOOL CreateHatchBrush(int hatch, COLORREF color);
  // The brush keeps a copy of the bitmap's pixels, so the bitmap may be changed or deleted afterwards.
  BOOL CreatePatternBrush(CBitmap* bitmap);
  // BS_SOLID, BS_NULL, BS_HATCHED (HS_HORIZONTAL .. HS_DIAGCROSS) and BS_PATTERN (lbHatch is the
  // bitmap's handle); any other record fails, so a damaged record draws nothing.
  BOOL CreateBrushIndirect(const LOGBRUSH* logBrush);
  int GetLogBrush(LOGBRUSH* logBrush) const;

  operator HBRUSH() const { return m_hObject; }
  static CBrush* FromHandle(HBRUSH handle);
};

HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush);
