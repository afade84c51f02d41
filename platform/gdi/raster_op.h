// Platform-internal: the binary (pen) and ternary (blit) raster operations, evaluated bit by bit on
// 0xAARRGGBB pixels. Results always carry an opaque alpha byte.
#pragma once

#include <cstdint>

namespace vel::gdi {

// One of the sixteen R2_* modes (1..16) applied to a pen colour and a destination pixel.
inline uint32_t Rop2(int mode, uint32_t pen, uint32_t dst) {
  const uint32_t t = static_cast<uint32_t>(mode - 1);
  uint32_t r = 0;
  if (t & 1) r |= ~pen & ~dst;
  if (t & 2) r |= ~pen & dst;
  if (t & 4) r |= pen & ~dst;
  if (t & 8) r |= pen & dst;
  return r | 0xFF000000u;
}

// The ternary operation whose truth table is code (the high word's low byte of a raster code): bit
// number (P << 2 | S << 1 | D) of code is the result for those pattern, source and destination bits.
inline uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(code & (1u << i))) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r | 0xFF000000u;
}

// Applies code to a row of n pixels; src or pat may be null when code does not use them.
void Rop3Row(uint8_t code, uint32_t* dst, const uint32_t* src, const uint32_t* pat, int n);

constexpr bool Rop3UsesSource(uint8_t code) { return (((code >> 2) ^ code) & 0x33) != 0; }
constexpr bool Rop3UsesPattern(uint8_t code) { return (((code >> 4) ^ code) & 0x0F) != 0; }
constexpr bool Rop3UsesDest(uint8_t code) { return (((code >> 1) ^ code) & 0x55) != 0; }
// The binary mode as a ternary code over pattern and destination.
constexpr uint8_t Rop2AsRop3(int mode) {
  const unsigned t = static_cast<unsigned>(mode - 1) & 0xF;  // bit (P << 1 | D)
  uint8_t code = 0;
  for (int i = 0; i < 8; ++i) {
    const int p = (i >> 2) & 1, d = i & 1;
    if (t & (1u << (p << 1 | d))) code |= static_cast<uint8_t>(1u << i);
  }
  return code;
}

}  // namespace vel::gdi
