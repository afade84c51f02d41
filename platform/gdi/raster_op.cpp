#include "platform/gdi/raster_op.h"

namespace vel::gdi {

void Rop3Row(uint8_t code, uint32_t* dst, const uint32_t* src, const uint32_t* pat, int n) {
  constexpr uint32_t kA = 0xFF000000u;
  // The operations the program names get their own loops; every other code goes through the table.
  switch (code) {
    case 0xCC:  // SRCCOPY
      for (int i = 0; i < n; ++i) dst[i] = src[i] | kA;
      return;
    case 0x88:  // SRCAND
      for (int i = 0; i < n; ++i) dst[i] = (dst[i] & src[i]) | kA;
      return;
    case 0xEE:  // SRCPAINT
      for (int i = 0; i < n; ++i) dst[i] = dst[i] | src[i] | kA;
      return;
    case 0x66:  // SRCINVERT
      for (int i = 0; i < n; ++i) dst[i] = (dst[i] ^ src[i]) | kA;
      return;
    case 0x22:  // destination AND NOT source
      for (int i = 0; i < n; ++i) dst[i] = (dst[i] & ~src[i]) | kA;
      return;
    case 0x33:  // NOTSRCCOPY
      for (int i = 0; i < n; ++i) dst[i] = ~src[i] | kA;
      return;
    case 0x55:  // DSTINVERT
      for (int i = 0; i < n; ++i) dst[i] = ~dst[i] | kA;
      return;
    case 0xF0:  // PATCOPY
      for (int i = 0; i < n; ++i) dst[i] = pat[i] | kA;
      return;
    case 0x5A:  // PATINVERT
      for (int i = 0; i < n; ++i) dst[i] = (dst[i] ^ pat[i]) | kA;
      return;
    case 0x00:  // BLACKNESS
      for (int i = 0; i < n; ++i) dst[i] = kA;
      return;
    case 0xFF:  // WHITENESS
      for (int i = 0; i < n; ++i) dst[i] = 0xFFFFFFFFu;
      return;
    case 0xAA:  // the destination itself
      return;
    default:
      break;
  }
  for (int i = 0; i < n; ++i) dst[i] = Rop3(code, pat ? pat[i] : 0, src ? src[i] : 0, dst[i]);
}

}  // namespace vel::gdi
