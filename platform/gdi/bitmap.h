// Device-dependent bitmaps: colour bitmaps of 32 (or 24) bits per pixel and monochrome bitmaps of 1 bit.
//
// The bits exchanged by SetBitmapBits/GetBitmapBits are the device-dependent layout: top-down rows
// padded to a multiple of 2 bytes; 1 bit per pixel with 1 for white; 24 bits as B, G, R; 32 bits as
// B, G, R and an unused byte.
#pragma once

#include "platform/gdi/gdi_object.h"

class CDC;

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

class CBitmap : public CGdiObject {
 public:
  // planes must be 1; bitsPerPixel 1, 24 or 32. bits (may be null: white for 1 bit, black otherwise)
  // holds height rows of the device-dependent layout. Fails for sizes that are not positive or would
  // need more than the layer's limit (32767 pixels a side, 256 MiB of pixels).
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  // A bitmap in the format of the bitmap selected into dc when dc is a memory context (so monochrome for
  // a memory context that has none selected yet), otherwise a colour bitmap. A zero size gives a 1x1
  // monochrome bitmap. The pixels start black.
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  // A 32-bit colour bitmap from a registered PNG (platform/gdi/bitmap_resource.h); FALSE when
  // nothing is registered under the id or name, the bytes do not decode, or this object already
  // holds a bitmap.
  BOOL LoadBitmap(UINT nIDResource);
  BOOL LoadBitmap(const char* lpszResourceName);
  int GetBitmap(BITMAP* info) const;
  // Both copy at most count bytes and return the number copied.
  DWORD SetBitmapBits(DWORD count, const void* bits);
  DWORD GetBitmapBits(DWORD count, void* bits) const;

  operator HBITMAP() const { return m_hObject; }
  static CBitmap* FromHandle(HBITMAP handle);
};
