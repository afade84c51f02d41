/*
 * Converts points, rectangles, sizes and lengths between document units and device pixels.
 * Rectangles go through the point conversions corner by corner, so the origin and its flags apply
 * to them too, while sizes and lengths are only scaled. All conversions overwrite their argument.
 */
#include "model/coord_mapper.h"

#include "model/geometry/numeric.h"

// The pixels per unit start at 0.0 and the conversions to document units divide by them, so they
// have to be set first.
CCoordMapper::CCoordMapper()
    : m_originX(0),
      m_originY(0),
      m_bWindowOrigin(FALSE),
      m_bDeviceOrigin(FALSE),
      m_bClip(FALSE),
      m_bOutline(FALSE),
      m_pixelsPerUnitX(0.0),
      m_pixelsPerUnitY(0.0),
      m_zoom(1.0),
      m_reserved{0, 0},
      m_sheetOffsetX(0),
      m_sheetOffsetY(0),
      m_sheetsPerPage(0),
      m_pageBase(0),
      m_pageValue(0),
      m_pRecordSource(nullptr),
      m_pTextRecords(nullptr),
      m_bMergePreview(FALSE),
      m_recordIndex(-1),
      m_currentPage(0),
      m_printValues{0, 0} {}

void CCoordMapper::DocToDevicePoint(POINT& pt) const {
  if (!m_bWindowOrigin && !m_bDeviceOrigin) {
    // Document origin: moved before scaling, in 64 bits so that no coordinate can overflow.
    pt.x = TruncHalfUp(static_cast<double>(static_cast<int64_t>(pt.x) - m_originX) * ScaleX());
    pt.y = TruncHalfUp(static_cast<double>(static_cast<int64_t>(pt.y) - m_originY) * ScaleY());
  } else {
    // Here the origin counts in device units and comes off after scaling. With origin 100 and
    // scale 2, 150 becomes 300 - 100 = 200, against (150 - 100) * 2 = 100 in the branch above.
    pt.x = ClampToInt(static_cast<int64_t>(TruncHalfUp(pt.x * ScaleX())) - m_originX);
    pt.y = ClampToInt(static_cast<int64_t>(TruncHalfUp(pt.y * ScaleY())) - m_originY);
  }
}

void CCoordMapper::DocToDeviceRect(RECT& rc) const {
  // The corners are rounded one by one, so the resulting width can differ by a pixel from what
  // DocToDeviceSize gives for the same width.
  POINT tl{rc.left, rc.top}, br{rc.right, rc.bottom};
  DocToDevicePoint(tl);
  DocToDevicePoint(br);
  rc = RECT{tl.x, tl.y, br.x, br.y};
}

void CCoordMapper::DocToDeviceSize(SIZE& size) const {
  size.cx = TruncHalfUp(size.cx * ScaleX());
  size.cy = TruncHalfUp(size.cy * ScaleY());
}

LONG CCoordMapper::DocToDeviceLength(LONG& length) const {
  // A length has no direction, so the horizontal scale stands for both axes.
  length = TruncHalfUp(length * m_zoom * m_pixelsPerUnitX);
  return length;
}

void CCoordMapper::DeviceToDocPoint(POINT& pt) const {
  pt.x = TruncHalfUp(pt.x / m_pixelsPerUnitX / m_zoom);
  pt.y = TruncHalfUp(pt.y / m_pixelsPerUnitY / m_zoom);
  if (!m_bDeviceOrigin) {
    // Added after unscaling, in document units: with origin 100 and scale 2, pixel 100 gives 50 +
    // 100 = 150.
    pt.x = ClampToInt(static_cast<int64_t>(pt.x) + m_originX);
    pt.y = ClampToInt(static_cast<int64_t>(pt.y) + m_originY);
  }
}

void CCoordMapper::DeviceToDocRect(RECT& rc) const {
  POINT tl{rc.left, rc.top}, br{rc.right, rc.bottom};
  DeviceToDocPoint(tl);
  DeviceToDocPoint(br);
  rc = RECT{tl.x, tl.y, br.x, br.y};
}

void CCoordMapper::DeviceToDocSize(SIZE& size) const {
  size.cx = TruncHalfUp(size.cx / m_pixelsPerUnitX / m_zoom);
  size.cy = TruncHalfUp(size.cy / m_pixelsPerUnitY / m_zoom);
}

LONG CCoordMapper::DeviceToDocLength(LONG& length) const {
  length = TruncHalfUp(length / m_zoom / m_pixelsPerUnitX);
  return length;
}
