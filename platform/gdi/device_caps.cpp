/*
 * Answers capability queries from the fields of DeviceCaps and fills those fields for an image.
 * ForImage works out the millimetre size from the pixels and the resolution, and Get later maps an
 * index to the stored value or to a fixed answer.
 */
#include "platform/gdi/device_caps.h"

#include <cmath>

int DeviceCaps::Get(int index) const {
  switch (index) {
    case DRIVERVERSION:
      return 0x4000;
    case TECHNOLOGY:
      return technology;
    case HORZSIZE:
      return horzSizeMm;
    case VERTSIZE:
      return vertSizeMm;
    case HORZRES:
      return horzRes;
    case VERTRES:
      return vertRes;
    case BITSPIXEL:
      return bitsPixel;
    case PLANES:
      return planes;
    case NUMBRUSHES:
    case NUMPENS:
      return -1;
    case NUMFONTS:
      return 0;
    case NUMCOLORS:
      return numColors;
    case RASTERCAPS:
      return rasterCaps;
    case LOGPIXELSX:
      return logPixelsX;
    case LOGPIXELSY:
      return logPixelsY;
    case SIZEPALETTE:
    case NUMRESERVED:
      return 0;
    case COLORRES:
      // The fourth byte of a 32-bit pixel adds no colour, so 24 is reported for it.
      return bitsPixel >= 24 ? 24 : bitsPixel;
    case PHYSICALWIDTH:
      return physicalWidth;
    case PHYSICALHEIGHT:
      return physicalHeight;
    case PHYSICALOFFSETX:
      return physicalOffsetX;
    case PHYSICALOFFSETY:
      return physicalOffsetY;
    default:
      return 0;
  }
}

DeviceCaps DeviceCaps::ForImage(int width, int height, int dpiX, int dpiY) {
  DeviceCaps c;
  // A resolution of zero or less falls back to 96, which also keeps the divisions below from
  // dividing by zero.
  c.logPixelsX = dpiX > 0 ? dpiX : 96;
  c.logPixelsY = dpiY > 0 ? dpiY : 96;
  c.horzRes = width;
  c.vertRes = height;
  // An inch is 25.4 mm: 960 pixels at 96 per inch give 254 mm.
  c.horzSizeMm = static_cast<int>(std::lround(width * 25.4 / c.logPixelsX));
  c.vertSizeMm = static_cast<int>(std::lround(height * 25.4 / c.logPixelsY));
  return c;
}
