// Blits with ternary raster codes, the monochrome conversion rules, stretching, bitmaps and DIBs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "tests/platform/gdi_test_util.h"

using vel::test::kBlack;
using vel::test::kWhite;
using vel::test::MemCanvas;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// The result of a raster code computed bit by bit from its truth table, independently of the layer.
COLORREF TruthTable(uint8_t code, COLORREF p, COLORREF s, COLORREF d) {
  COLORREF r = 0;
  for (int bit = 0; bit < 24; ++bit) {
    const int i = (((p >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
    if (code & (1 << i)) r |= 1u << bit;
  }
  return r;
}

// A 1-bit bitmap from rows of '#' (0, black) and '.' (1, white).
void MonoFromText(CBitmap& bm, const std::vector<std::string>& rows) {
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  const int wb = ((w + 15) / 16) * 2;
  std::vector<BYTE> bits(static_cast<size_t>(wb) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rows[y][x] == '.') bits[y * wb + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
  ASSERT_TRUE(bm.CreateBitmap(w, h, 1, 1, bits.data()));
}

}  // namespace

TEST(GdiBlit, RasterCodesCombinePatternSourceAndDestination) {
  const COLORREF p = RGB(0xF0, 0x0F, 0x3C), s = RGB(0xCC, 0xAA, 0x55), d = RGB(0xA5, 0x96, 0x69);
  const DWORD codes[] = {SRCCOPY,   SRCPAINT,   SRCAND,     SRCINVERT,  SRCERASE,  NOTSRCCOPY, NOTSRCERASE,
                         MERGECOPY, MERGEPAINT, PATCOPY,    PATPAINT,   PATINVERT, DSTINVERT,  BLACKNESS,
                         WHITENESS, 0x00220326, 0x00B8074A, 0x00E20746, 0x001D0000};
  for (DWORD code : codes) {
    MemCanvas src(4, 4, s), dst(4, 4, d);
    CBrush brush(p);
    dst.dc.SelectObject(&brush);
    ASSERT_TRUE(dst.dc.BitBlt(0, 0, 3, 3, &src.dc, 0, 0, code)) << std::hex << code;
    EXPECT_EQ(dst.At(1, 1), TruthTable(static_cast<uint8_t>(code >> 16), p, s, d)) << std::hex << code;
    EXPECT_EQ(dst.At(3, 3), d) << "outside the blit";
  }
  // Codes that use no source work through PatBlt; PatBlt refuses a code that needs one.
  MemCanvas c(4, 4, d);
  CBrush brush(p);
  c.dc.SelectObject(&brush);
  EXPECT_TRUE(c.dc.PatBlt(0, 0, 2, 2, PATINVERT));
  EXPECT_EQ(c.At(0, 0), (p ^ d) & 0xFFFFFF);
  EXPECT_FALSE(c.dc.PatBlt(0, 0, 2, 2, SRCCOPY));
  // A negative extent covers the pixels on the other side of the point.
  EXPECT_TRUE(c.dc.PatBlt(4, 4, -2, -1, BLACKNESS));
  EXPECT_EQ(c.Picture(kBlack), "....\n....\n....\n..##\n");
}

TEST(GdiBlit, ColourToMonochromeAndBack) {
  // The source's background colour marks the pixels that become 1 (white) in a monochrome bitmap.
  MemCanvas colour(6, 2, kGreen);
  colour.dc.SetPixel(1, 0, kRed);
  colour.dc.SetPixel(4, 1, RGB(0, 254, 0));  // near the key is not the key
  colour.dc.SetBkColor(kGreen);
  CDC mono;
  mono.CreateCompatibleDC(nullptr);
  CBitmap mask;
  ASSERT_TRUE(mask.CreateCompatibleBitmap(&mono, 6, 2));
  CBitmap* old = mono.SelectObject(&mask);
  ASSERT_TRUE(mono.BitBlt(0, 0, 6, 2, &colour.dc, 0, 0, SRCCOPY));
  std::string bits;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) bits += mono.GetPixel(x, y) == kWhite ? '1' : '0';
  EXPECT_EQ(bits, "101111111101");

  // Into colour: 1 becomes the destination's background colour and 0 its text colour.
  MemCanvas out(6, 2);
  out.dc.SetBkColor(kBlue);
  out.dc.SetTextColor(kRed);
  ASSERT_TRUE(out.dc.BitBlt(0, 0, 6, 2, &mono, 0, 0, SRCCOPY));
  EXPECT_EQ(out.At(0, 0), kBlue);
  EXPECT_EQ(out.At(1, 0), kRed);
  EXPECT_EQ(out.At(4, 1), kRed);
  mono.SelectObject(old);
}

TEST(GdiBlit, KeyColourMaskPaintsTransparently) {
  // The mask technique: a mask from the key colour, the image's key pixels blacked out, the background
  // cut out with the mask, then the two ORed together.
  MemCanvas image(4, 1, kGreen);
  image.dc.SetPixel(1, 0, kRed);
  image.dc.SetPixel(2, 0, kBlue);
  image.dc.SetBkColor(kGreen);
  CDC maskDC;
  maskDC.CreateCompatibleDC(nullptr);
  CBitmap mask;
  mask.CreateCompatibleBitmap(&maskDC, 4, 1);
  CBitmap* old = maskDC.SelectObject(&mask);
  maskDC.BitBlt(0, 0, 4, 1, &image.dc, 0, 0, SRCCOPY);
  // The image's key pixels to black: destination AND NOT mask, with the mask as 1 = white.
  image.dc.SetBkColor(kWhite);
  image.dc.SetTextColor(kBlack);
  image.dc.BitBlt(0, 0, 4, 1, &maskDC, 0, 0, 0x00220326);
  MemCanvas back(4, 1, RGB(9, 9, 9));
  back.dc.SetBkColor(kWhite);
  back.dc.SetTextColor(kBlack);
  back.dc.BitBlt(0, 0, 4, 1, &maskDC, 0, 0, SRCAND);
  back.dc.BitBlt(0, 0, 4, 1, &image.dc, 0, 0, SRCPAINT);
  EXPECT_EQ(back.At(0, 0), RGB(9, 9, 9));
  EXPECT_EQ(back.At(1, 0), kRed);
  EXPECT_EQ(back.At(2, 0), kBlue);
  EXPECT_EQ(back.At(3, 0), RGB(9, 9, 9));
  maskDC.SelectObject(old);
}

TEST(GdiBlit, StretchModes) {
  MemCanvas src(4, 1, kWhite);
  src.dc.SetPixel(0, 0, kBlack);
  struct Case {
    int mode;
    COLORREF want;
  } cases[] = {{BLACKONWHITE, kBlack}, {WHITEONBLACK, kWhite}, {COLORONCOLOR, kWhite}};
  for (const Case& k : cases) {
    MemCanvas dst(1, 1, kRed);
    if (k.mode != BLACKONWHITE) dst.dc.SetStretchBltMode(k.mode);
    ASSERT_TRUE(dst.dc.StretchBlt(0, 0, 1, 1, &src.dc, 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0), k.want) << k.mode;
  }
  EXPECT_EQ(MemCanvas(1, 1).dc.GetStretchBltMode(), BLACKONWHITE);
  // Halftone averages what it shrinks.
  MemCanvas half(1, 1);
  half.dc.SetStretchBltMode(HALFTONE);
  half.dc.StretchBlt(0, 0, 1, 1, &src.dc, 0, 0, 4, 1, SRCCOPY);
  EXPECT_NEAR(GetRValue(half.At(0, 0)), 191, 4);
  // Enlarging repeats pixels; opposite signs of the extents mirror.
  MemCanvas big(8, 2);
  big.dc.StretchBlt(0, 0, 8, 2, &src.dc, 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(big.Picture(kBlack), "##......\n##......\n");
  big.dc.StretchBlt(8, 0, -8, 2, &src.dc, 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(big.Picture(kBlack), "......##\n......##\n");
}

TEST(GdiBlit, SourceOutsideItsBitmapAndOverlappingCopies) {
  MemCanvas src(4, 4, kRed);
  MemCanvas dst(8, 8, kWhite);
  // Only the part of the source rectangle inside the bitmap is copied.
  ASSERT_TRUE(dst.dc.BitBlt(0, 0, 8, 8, &src.dc, -2, -2, SRCCOPY));
  EXPECT_EQ(dst.BoundsOf(kRed), CRect(2, 2, 6, 6));
  EXPECT_EQ(dst.Count(kWhite), 64 - 16);

  // A blit within one context reads the source before writing.
  MemCanvas c(8, 1);
  for (int x = 0; x < 8; ++x) c.dc.SetPixel(x, 0, RGB(x, 0, 0));
  c.dc.BitBlt(2, 0, 6, 1, &c.dc, 0, 0, SRCCOPY);
  for (int x = 2; x < 8; ++x) EXPECT_EQ(c.At(x, 0), RGB(x - 2, 0, 0));
  // A blit that needs a source fails without one.
  EXPECT_FALSE(c.dc.BitBlt(0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST(GdiBlit, BitmapBitsRoundTrip) {
  // 1 bit: rows padded to 2 bytes, 1 = white.
  CBitmap mono;
  MonoFromText(mono, {"#.#.#.#.#..", "..........#"});
  BITMAP bm{};
  ASSERT_EQ(mono.GetBitmap(&bm), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmWidth, 11);
  EXPECT_EQ(bm.bmHeight, 2);
  EXPECT_EQ(bm.bmWidthBytes, 2);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  BYTE out[4] = {};
  EXPECT_EQ(mono.GetBitmapBits(4, out), 4u);
  EXPECT_EQ(out[0], 0x55);
  EXPECT_EQ(out[1] & 0xE0, 0x60);
  EXPECT_EQ(out[2], 0xFF);
  EXPECT_EQ(out[3] & 0xE0, 0xC0);

  // 32 bits: B, G, R, unused; the count limits what is copied.
  CBitmap colour;
  const BYTE px[] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0};
  ASSERT_TRUE(colour.CreateBitmap(2, 2, 1, 32, px));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&colour);
  EXPECT_EQ(dc.GetPixel(1, 0), RGB(6, 5, 4));
  EXPECT_EQ(dc.GetPixel(0, 1), RGB(9, 8, 7));
  dc.SelectObject(old);
  BYTE back[16] = {};
  EXPECT_EQ(colour.GetBitmapBits(6, back), 6u);
  EXPECT_EQ(std::memcmp(back, px, 6), 0);
  EXPECT_EQ(back[6], 0);
  const BYTE two[] = {0xFF, 0xFF, 0xFF, 0};
  EXPECT_EQ(colour.SetBitmapBits(4, two), 4u);
  EXPECT_EQ(colour.GetBitmapBits(16, back), 16u);
  EXPECT_EQ(back[0], 0xFF);
  EXPECT_EQ(back[4], 4);

  // Sizes beyond the limit fail, so callers can retry smaller; a zero size gives 1x1 monochrome.
  CBitmap huge, zero;
  EXPECT_FALSE(huge.CreateCompatibleBitmap(&dc, 40000, 100));
  EXPECT_FALSE(huge.CreateCompatibleBitmap(&dc, 20000, 20000));
  EXPECT_FALSE(huge.CreateBitmap(-5, 5, 1, 32, nullptr));
  EXPECT_FALSE(huge.CreateBitmap(5, 5, 1, 8, nullptr));
  EXPECT_TRUE(zero.CreateCompatibleBitmap(&dc, 0, 0));
  zero.GetBitmap(&bm);
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
}

TEST(GdiBlit, StretchDIBitsReadsEveryDepthAndRowOrder) {
  // A 3x2 image: top row red, green, blue; bottom row white, black, grey.
  const COLORREF top[3] = {kRed, kGreen, kBlue}, bottom[3] = {kWhite, kBlack, RGB(128, 128, 128)};
  auto check = [&](const MemCanvas& c, const char* what) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(c.At(x, 0), top[x]) << what << " " << x;
      EXPECT_EQ(c.At(x, 1), bottom[x]) << what << " " << x;
    }
  };
  struct Dib24 {
    BITMAPINFOHEADER h;
    BYTE bits[2][12];
  };
  auto bgr = [](COLORREF c, BYTE* p) { p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c); };
  for (bool bottomUp : {true, false}) {
    Dib24 d{};
    d.h = {40, 3, bottomUp ? 2 : -2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    for (int x = 0; x < 3; ++x) {
      bgr(top[x], &d.bits[bottomUp ? 1 : 0][3 * x]);
      bgr(bottom[x], &d.bits[bottomUp ? 0 : 1][3 * x]);
    }
    MemCanvas c(3, 2, kRed);
    EXPECT_EQ(c.dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, d.bits, reinterpret_cast<BITMAPINFO*>(&d.h),
                                 DIB_RGB_COLORS, SRCCOPY),
              2);
    check(c, bottomUp ? "24 bottom-up" : "24 top-down");
    // The source rectangle of a bottom-up image is measured from its bottom-left corner.
    MemCanvas one(1, 1);
    one.dc.StretchDIBits(0, 0, 1, 1, 2, 0, 1, 1, d.bits, reinterpret_cast<BITMAPINFO*>(&d.h), DIB_RGB_COLORS,
                         SRCCOPY);
    EXPECT_EQ(one.At(0, 0), bottomUp ? bottom[2] : top[2]);
  }
  // 8 bits with a colour table, 4 bits, 1 bit.
  struct Dib8 {
    BITMAPINFOHEADER h;
    RGBQUAD colours[6];
    BYTE bits[2][4];
  } d8{};
  d8.h = {40, 3, -2, 1, 8, BI_RGB, 0, 0, 0, 6, 0};
  const COLORREF all[6] = {kRed, kGreen, kBlue, kWhite, kBlack, RGB(128, 128, 128)};
  for (int i = 0; i < 6; ++i) d8.colours[i] = {GetBValue(all[i]), GetGValue(all[i]), GetRValue(all[i]), 0};
  for (int x = 0; x < 3; ++x) d8.bits[0][x] = static_cast<BYTE>(x), d8.bits[1][x] = static_cast<BYTE>(3 + x);
  MemCanvas c8(3, 2);
  c8.dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, d8.bits, reinterpret_cast<BITMAPINFO*>(&d8.h), DIB_RGB_COLORS,
                      SRCCOPY);
  check(c8, "8 bits");
  Dib8 d4 = d8;
  d4.h.biBitCount = 4;
  std::memset(d4.bits, 0, sizeof d4.bits);
  d4.bits[0][0] = 0x01, d4.bits[0][1] = 0x20, d4.bits[1][0] = 0x34, d4.bits[1][1] = 0x50;
  MemCanvas c4(3, 2);
  c4.dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, d4.bits, reinterpret_cast<BITMAPINFO*>(&d4.h), DIB_RGB_COLORS,
                      SRCCOPY);
  check(c4, "4 bits");

  // What a packed DIB holds: header, colour table, rows padded to 4 bytes.
  EXPECT_EQ(PackedDibSize(reinterpret_cast<BITMAPINFO*>(&d8.h), DIB_RGB_COLORS), 40u + 24 + 8);
  EXPECT_EQ(PackedDibSize(reinterpret_cast<BITMAPINFO*>(&d8.h), DIB_PAL_COLORS), 40u + 12 + 8);

  // Headers that describe something else are refused.
  auto refused = [&](auto mutate) {
    Dib8 bad = d8;
    mutate(bad.h);
    MemCanvas c(3, 2, kRed);
    EXPECT_EQ(c.dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, bad.bits, reinterpret_cast<BITMAPINFO*>(&bad.h),
                                 DIB_RGB_COLORS, SRCCOPY),
              0);
    EXPECT_EQ(c.Count(kRed), 6);
    EXPECT_EQ(PackedDibSize(reinterpret_cast<BITMAPINFO*>(&bad.h), DIB_RGB_COLORS), 0u);
  };
  refused([](BITMAPINFOHEADER& h) { h.biSize = 12; });
  refused([](BITMAPINFOHEADER& h) { h.biBitCount = 7; });
  refused([](BITMAPINFOHEADER& h) { h.biClrUsed = 257; });
  refused([](BITMAPINFOHEADER& h) { h.biWidth = 0; });
  refused([](BITMAPINFOHEADER& h) { h.biWidth = 70000; });
  refused([](BITMAPINFOHEADER& h) { h.biHeight = -70000; });
  refused([](BITMAPINFOHEADER& h) { h.biCompression = 1; });  // run-length coded
  refused([](BITMAPINFOHEADER& h) { h.biPlanes = 3; });
}

TEST(GdiBlit, DibBitsOfABitmapRoundTrip) {
  CBitmap bm;
  ASSERT_TRUE(bm.CreateBitmap(5, 3, 1, 32, nullptr));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bm);
  std::mt19937 rng(3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) dc.SetPixel(x, y, rng() & 0xFFFFFF);
  dc.SelectObject(old);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  ASSERT_EQ(GetDIBits(dc, bm, 0, 3, nullptr, &info, DIB_RGB_COLORS), 3);  // the bitmap's own format
  EXPECT_EQ(info.bmiHeader.biWidth, 5);
  EXPECT_EQ(info.bmiHeader.biBitCount, 32);
  info.bmiHeader.biBitCount = 24;
  std::vector<BYTE> rows(16 * 3);  // 5 x 3 bytes padded to 16
  ASSERT_EQ(GetDIBits(dc, bm, 0, 3, rows.data(), &info, DIB_RGB_COLORS), 3);
  EXPECT_EQ(info.bmiHeader.biSizeImage, 48u);

  CBitmap copy;
  ASSERT_TRUE(copy.CreateBitmap(5, 3, 1, 32, nullptr));
  ASSERT_EQ(SetDIBits(dc, copy, 0, 3, rows.data(), &info, DIB_RGB_COLORS), 3);
  std::vector<BYTE> a(60), b(60);
  bm.GetBitmapBits(60, a.data());
  copy.GetBitmapBits(60, b.data());
  EXPECT_EQ(a, b);
  // Only the bottom row: the first row of a bottom-up DIB.
  CBitmap part;
  ASSERT_TRUE(part.CreateBitmap(5, 3, 1, 32, nullptr));
  ASSERT_EQ(SetDIBits(dc, part, 0, 1, rows.data(), &info, DIB_RGB_COLORS), 1);
  part.GetBitmapBits(60, b.data());
  EXPECT_EQ(std::memcmp(a.data() + 40, b.data() + 40, 20), 0);
  EXPECT_EQ(b[0], 0);
  // A header of another size than the bitmap is refused.
  info.bmiHeader.biWidth = 4;
  EXPECT_EQ(GetDIBits(dc, bm, 0, 3, rows.data(), &info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBits(dc, copy, 0, 3, rows.data(), &info, DIB_RGB_COLORS), 0);
}
