// Conversion between document units (1/1000 mm) and the pixels of one device, with the state of
// a tiled print or a label merge that the objects read while they draw.
#pragma once

#include "platform/base/types.h"

class CDaoRecordset;
class CTextRecordSet;

// Device pixels per document unit for a device of the given pixels per inch.
constexpr double kInchPerDocUnit = 3.937007874015748e-05;

class CCoordMapper {
 public:
  CCoordMapper();

  // Every conversion adds 0.5 and truncates toward zero; results beyond the 32-bit range stop at
  // its ends. The x scale is pixels per unit x times zoom, the y scale likewise; lengths always
  // use the x scale.
  void DocToDevicePoint(POINT& pt) const;
  void DocToDeviceRect(RECT& rc) const;
  void DocToDeviceSize(SIZE& size) const;
  LONG DocToDeviceLength(LONG& length) const;
  void DeviceToDocPoint(POINT& pt) const;
  void DeviceToDocRect(RECT& rc) const;
  void DeviceToDocSize(SIZE& size) const;
  LONG DeviceToDocLength(LONG& length) const;

  // The origin is in document units while both origin flags are clear, in device pixels while
  // either is set.
  LONG m_originX;
  LONG m_originY;
  // Drawing into a device context whose window origin was moved to the update rectangle
  // (off-screen images, thumbnails, previews).
  BOOL m_bWindowOrigin;
  // Printing: the origin is a device offset, and device points convert without it.
  BOOL m_bDeviceOrigin;
  // Tiled printing: path objects are clipped to the clip rectangle.
  BOOL m_bClip;
  // Outline view on the screen.
  BOOL m_bOutline;
  CRect m_clipRect;     // device pixels: the current sheet tile or label cell
  CRect m_visibleRect;  // device pixels: fills are clipped to it with the window-origin flag
  double m_pixelsPerUnitX;
  double m_pixelsPerUnitY;
  double m_zoom;
  DWORD m_reserved[2];
  LONG m_sheetOffsetX;  // document units
  LONG m_sheetOffsetY;
  int m_sheetsPerPage;
  int m_pageBase;   // 1-based page or label-sheet number for the record formulas
  int m_pageValue;  // kept by the view's print preparation
  CDaoRecordset* m_pRecordSource;
  CTextRecordSet* m_pTextRecords;
  BOOL m_bMergePreview;
  int m_recordIndex;     // 0-based record the objects show; -1 none
  int m_currentPage;     // 1-based page being printed
  int m_printValues[2];  // kept by the view's print preparation

 private:
  double ScaleX() const { return m_pixelsPerUnitX * m_zoom; }
  double ScaleY() const { return m_pixelsPerUnitY * m_zoom; }
};
