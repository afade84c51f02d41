// Regions: sets of device pixels built from rectangles and polygons, combined and queried.
//
// A polygon region holds the pixels whose centres lie inside the polygon under its fill mode (ALTERNATE
// or WINDING), so the right and bottom edges of an axis-aligned polygon lie outside, as they do for a
// rectangle region.
#pragma once

#include "platform/gdi/gdi_object.h"

class CRgn : public CGdiObject {
 public:
  BOOL CreateRectRgn(int left, int top, int right, int bottom);
  BOOL CreateRectRgnIndirect(const RECT* rect);
  // Fails for fewer than 2 points or an unknown fill mode.
  BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
  // counts[i] points for each of polyCount polygons; fails when a count is below 2.
  BOOL CreatePolyPolygonRgn(const POINT* points, const int* counts, int polyCount, int fillMode);

  // Sets this region (which must exist) from a and b; RGN_COPY uses a alone. Returns the region kind
  // (NULLREGION, SIMPLEREGION, COMPLEXREGION) or ERROR.
  int CombineRgn(const CRgn* a, const CRgn* b, int mode);
  int CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }
  BOOL EqualRgn(const CRgn* other) const;
  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
  // TRUE when any pixel of the rectangle (right and bottom excluded) is in the region.
  BOOL RectInRegion(const RECT* rect) const;
  int GetRgnBox(RECT* rect) const;
  int OffsetRgn(int dx, int dy);
  int OffsetRgn(POINT p) { return OffsetRgn(p.x, p.y); }

  operator HRGN() const { return m_hObject; }
  static CRgn* FromHandle(HRGN handle);
};
