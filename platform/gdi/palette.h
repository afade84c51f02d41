// Logical palettes, as far as painting needs them. Every surface here is true colour, so selecting and
// realising a palette maps nothing; the palette still answers index and nearest-colour queries, and
// PALETTEINDEX colours drawn on a context take their colour from its selected palette.
#pragma once

#include "platform/gdi/gdi_object.h"

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
};

class CPalette : public CGdiObject {
 public:
  // Reads palNumEntries entries (1 to 1024) that follow the header.
  BOOL CreatePalette(const LOGPALETTE* logPalette);
  int GetEntryCount() const;
  UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
  UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries);
  // The index of the entry closest to colour (squared distance of the channels), CLR_INVALID without
  // a palette.
  UINT GetNearestPaletteIndex(COLORREF color) const;

  operator HPALETTE() const { return m_hObject; }
  static CPalette* FromHandle(HPALETTE handle);
};
