// What GetDeviceCaps reports for a device context.
#pragma once

#include "platform/gdi/gdi_const.h"

struct DeviceCaps {
  int technology = DT_RASDISPLAY;
  int horzSizeMm = 0;  // HORZSIZE, VERTSIZE: the printable or visible area in millimetres
  int vertSizeMm = 0;
  int horzRes = 0;  // HORZRES, VERTRES: the same area in device pixels
  int vertRes = 0;
  int bitsPixel = 32;
  int planes = 1;
  int numColors = -1;
  int rasterCaps = RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
  int logPixelsX = 96;
  int logPixelsY = 96;
  int physicalWidth = 0;  // printers: the whole paper, and where the printable area starts on it
  int physicalHeight = 0;
  int physicalOffsetX = 0;
  int physicalOffsetY = 0;

  // A value by its GetDeviceCaps index; 0 for an index this layer does not report.
  int Get(int index) const;
  // The caps of an image of width x height pixels at the given resolution.
  static DeviceCaps ForImage(int width, int height, int dpiX, int dpiY);
};
