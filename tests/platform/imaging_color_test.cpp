// Colour depth changes, colour counts, packed DIBs and metafiles of the imaging toolkit.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/imaging/img_bitmap.h"
#include "platform/imaging/img_color.h"
#include "platform/imaging/img_dib.h"
#include "platform/imaging/img_metafile.h"
#include "tests/platform/imaging_test_util.h"

using vel::test::FirstDifference;
using vel::test::MakePattern;
using vel::test::PixelAt;

namespace {

// These tests check what the toolkit produces when it changes colour depth, counts colours, and
// writes or reads packed DIBs and metafiles. Output buffers are examined at fixed byte offsets
// through two little-endian readers, which do no bounds checks, so the buffer's size has to be
// asserted or known first. Round trips then read the same bytes back and compare pictures, and
// patched or shortened buffers must give a particular error code. A metafile embeds a packed DIB,
// so its test builds on the layout the DIB tests establish.
uint32_t Get32(const std::vector<uint8_t>& v, size_t at) {
  return v[at] | (v[at + 1] << 8) | (v[at + 2] << 16) | (static_cast<uint32_t>(v[at + 3]) << 24);
}
uint16_t Get16(const std::vector<uint8_t>& v, size_t at) {
  return static_cast<uint16_t>(v[at] | (v[at + 1] << 8));
}

TEST(ImagingColor, ReductionGivesPalettesOfTheDepthsSize) {
  for (const auto& [bits, entries] : {std::pair{1, 2u}, std::pair{4, 16u}, std::pair{8, 256u}}) {
    for (const int flags :
         {IMG_CRF_FIXED_PALETTE, IMG_CRF_OPTIMIZED_PALETTE, IMG_CRF_OPTIMIZED_PALETTE | IMG_CRF_DITHER}) {
      ImgBitmap b = MakePattern(64, 40, 24);
      b.Alpha.assign(64 * 40, 7);
      ASSERT_EQ(ImgColorResBitmap(&b, bits, flags), IMG_SUCCESS);
      EXPECT_EQ(b.BitsPerPixel, bits);
      EXPECT_EQ(b.Palette.size(), entries);
      EXPECT_EQ(b.Alpha.size(), 64u * 40);  // the alpha plane stays
      int count = 0;
      ImgColorCount(b, &count);
      // The palette size bounds the count from above; the lower bound of 2 catches a reduction
      // that collapses the pattern into one colour.
      EXPECT_LE(count, static_cast<int>(entries));
      EXPECT_GE(count, 2);
    }
  }
}

TEST(ImagingColor, AnOptimisedPaletteKeepsFewColoursExactlyAndExpansionKeepsEveryColour) {
  ImgBitmap b;
  ImgCreateBitmap(&b, 30, 10, 24);
  const COLORREF colours[5] = {RGB(12, 34, 56), RGB(200, 0, 3), RGB(1, 2, 3), RGB(255, 255, 255),
                               RGB(90, 91, 92)};
  // The diagonal pattern uses all five colours, fewer than the 16 entries, so each can get an
  // exact entry and dithering has no error to spread.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 30; ++x) ImgSetPixelColor(&b, y, x, colours[(x + y) % 5]);
  ImgBitmap original;
  ImgCopyBitmap(&original, b);
  ASSERT_EQ(ImgColorResBitmap(&b, 4, IMG_CRF_OPTIMIZED_PALETTE | IMG_CRF_DITHER), IMG_SUCCESS);
  EXPECT_EQ(FirstDifference(original, b), "");
  // Going from 4 to 32 and then to 24 bits only looks colours up or repacks them, so the picture
  // must still equal the original.
  ASSERT_EQ(ImgColorResBitmap(&b, 32, 0), IMG_SUCCESS);
  EXPECT_EQ(b.BitsPerPixel, 32);
  EXPECT_EQ(FirstDifference(original, b), "");
  ASSERT_EQ(ImgColorResBitmap(&b, 24, 0), IMG_SUCCESS);
  EXPECT_EQ(FirstDifference(original, b), "");
  EXPECT_EQ(ImgColorResBitmap(&b, 16, 0), IMG_ERR_BAD_BITS);
}

TEST(ImagingColor, DitheringSpreadsAMiddleGreyOverBlackAndWhite) {
  auto whiteShare = [](int flags) {
    ImgBitmap b;
    ImgCreateBitmap(&b, 40, 40, 24);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) ImgSetPixelColor(&b, y, x, RGB(128, 128, 128));
    // EXPECT is needed here because ASSERT returns without a value, which a lambda returning int
    // cannot do.
    EXPECT_EQ(ImgColorResBitmap(&b, 1, flags), IMG_SUCCESS);
    int white = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) white += PixelAt(b, y, x) == RGB(255, 255, 255);
    return white;
  };
  const int plain = whiteShare(IMG_CRF_FIXED_PALETTE);
  // Equal pixels without dithering all map to the same entry, so the share is none or all of 40 *
  // 40 = 1600; which one is left open.
  EXPECT_TRUE(plain == 0 || plain == 1600);
  // Grey 128 is 128 / 255 of white, about 803 of 1600 pixels, hence 800 with a margin for the
  // error lost at the edges.
  EXPECT_NEAR(whiteShare(IMG_CRF_FIXED_PALETTE | IMG_CRF_DITHER), 800, 40);
}

TEST(ImagingColor, ColourCountCountsDistinctColoursOfThePixels) {
  ImgBitmap b;
  ImgCreateBitmap(&b, 10, 10, 24);
  int count = 0;
  ASSERT_EQ(ImgColorCount(b, &count), IMG_SUCCESS);
  EXPECT_EQ(count, 1);
  ImgSetPixelColor(&b, 1, 1, RGB(1, 0, 0));
  ImgSetPixelColor(&b, 2, 2, RGB(0, 0, 1));
  ImgColorCount(b, &count);
  // Black plus two colours that differ from it by one level in different channels: near colours
  // are not merged.
  EXPECT_EQ(count, 3);
  ImgBitmap p;
  ImgCreateBitmap(&p, 10, 10, 8);  // index 0 only, although 256 entries exist
  ImgColorCount(p, &count);
  EXPECT_EQ(count, 1);
}

TEST(ImagingDib, PackedDibHasTheHeaderPaletteAndBottomUpPaddedRows) {
  ImgBitmap b;
  ImgCreateBitmap(&b, 3, 2, 24);
  // 254 dpi converts without rounding: 254 / 0.0254 = 10000 pixels per metre.
  b.XResolution = b.YResolution = 254;
  ImgSetPixelColor(&b, 0, 0, RGB(1, 2, 3));  // top-left
  ImgSetPixelColor(&b, 1, 2, RGB(7, 8, 9));  // bottom-right
  std::vector<uint8_t> dib;
  ASSERT_EQ(ImgToPackedDIB(b, &dib), IMG_SUCCESS);
  ASSERT_EQ(dib.size(), 40u + 2 * 12);
  EXPECT_EQ(Get32(dib, 0), 40u);
  EXPECT_EQ(Get32(dib, 4), 3u);
  EXPECT_EQ(Get32(dib, 8), 2u);  // positive: bottom-up
  EXPECT_EQ(Get16(dib, 12), 1);
  EXPECT_EQ(Get16(dib, 14), 24);
  // Compression 0 means plain uncompressed pixels; the next field is the size of the two 12-byte
  // rows.
  EXPECT_EQ(Get32(dib, 16), 0u);
  EXPECT_EQ(Get32(dib, 20), 24u);
  EXPECT_EQ(Get32(dib, 24), 10000u);  // 254 dpi in pixels per metre
  EXPECT_EQ(Get32(dib, 32), 0u);
  // First stored row: the bottom one, blue green red, padded from 9 to 12 bytes.
  EXPECT_EQ(std::vector<uint8_t>(dib.begin() + 40, dib.begin() + 52),
            (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 9, 8, 7, 0, 0, 0}));
  // The second stored row starts at 40 + 12 = 52 and holds the top row, so RGB(1, 2, 3) appears as
  // 3, 2, 1.
  EXPECT_EQ(dib[52], 3);
  EXPECT_EQ(dib[53], 2);
  EXPECT_EQ(dib[54], 1);

  ImgBitmap mono;
  ImgCreateBitmap(&mono, 9, 1, 1);
  ImgSetPixelColor(&mono, 0, 0, RGB(255, 255, 255));
  ASSERT_EQ(ImgToPackedDIB(mono, &dib), IMG_SUCCESS);
  // Header, two 4-byte palette entries, and one row of 9 bits padded to 4 bytes.
  ASSERT_EQ(dib.size(), 40u + 8 + 4);
  EXPECT_EQ(Get32(dib, 32), 2u);
  EXPECT_EQ(Get32(dib, 44), 0x00FFFFFFu);  // palette entry 1: white
  EXPECT_EQ(dib[48], 0x80);
}

TEST(ImagingDib, PackedDibsReadBackWithTheirRowOrder) {
  for (const int bits : {1, 4, 8, 24, 32}) {
    const ImgBitmap b = MakePattern(13, 5, bits);
    std::vector<uint8_t> dib;
    ASSERT_EQ(ImgToPackedDIB(b, &dib), IMG_SUCCESS);
    ImgBitmap back;
    ASSERT_EQ(ImgFromPackedDIB(&back, dib.data(), dib.size()), IMG_SUCCESS);
    EXPECT_EQ(back.RowOrder, IMG_BOTTOM_UP);
    EXPECT_EQ(back.BitsPerPixel, bits);
    EXPECT_EQ(FirstDifference(b, back), "") << bits;
  }
  // A negative height is a top-down DIB.
  const ImgBitmap b = MakePattern(4, 3, 24);
  std::vector<uint8_t> dib;
  ImgToPackedDIB(b, &dib);
  const int32_t negative = -3;
  // Offset 8 is the height field. Only its sign changes and the stored rows stay in place, so the
  // picture turns upside down.
  std::memcpy(&dib[8], &negative, 4);
  ImgBitmap back;
  ASSERT_EQ(ImgFromPackedDIB(&back, dib.data(), dib.size()), IMG_SUCCESS);
  EXPECT_EQ(back.RowOrder, IMG_TOP_DOWN);
  EXPECT_EQ(PixelAt(back, 0, 0), PixelAt(b, 2, 0));  // the first stored row was the bottom one
}

TEST(ImagingDib, SixteenBitAndBitFieldPixelsBecomeTrueColour) {
  // 2 x 1 pixels of 5-6-5 bit fields: pure red, pure blue.
  std::vector<uint8_t> dib(40 + 12 + 4, 0);
  auto put32 = [&](size_t at, uint32_t x) { std::memcpy(&dib[at], &x, 4); };
  // Header size 40, 2 x 1 pixels, one plane, 16 bits, and compression 3, which announces colour
  // masks after the header.
  put32(0, 40), put32(4, 2), put32(8, 1), dib[12] = 1, dib[14] = 16, put32(16, 3);
  // The red, green and blue masks occupy bytes 40 to 51, so the pixels start at 52.
  put32(40, 0xF800), put32(44, 0x07E0), put32(48, 0x001F);
  dib[52] = 0x00, dib[53] = 0xF8, dib[54] = 0x1F, dib[55] = 0x00;
  ImgBitmap b;
  ASSERT_EQ(ImgFromPackedDIB(&b, dib.data(), dib.size()), IMG_SUCCESS);
  EXPECT_EQ(b.BitsPerPixel, 24);
  // The 5-bit maximum 31 must widen to 255, not to the 248 a bare shift would give.
  EXPECT_EQ(PixelAt(b, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(PixelAt(b, 0, 1), RGB(0, 0, 255));
}

TEST(ImagingDib, DamagedOrCompressedDibsAreRefused) {
  const ImgBitmap b = MakePattern(16, 16, 8);
  std::vector<uint8_t> dib;
  ImgToPackedDIB(b, &dib);
  ImgBitmap back;
  EXPECT_EQ(ImgFromPackedDIB(&back, dib.data(), dib.size() - 1), IMG_ERR_FILE_DAMAGED);  // a row short
  EXPECT_EQ(ImgFromPackedDIB(&back, dib.data(), 30), IMG_ERR_FILE_DAMAGED);
  // Works on a copy, so each case below has exactly one altered field.
  auto patched = [&](size_t at, uint32_t value) {
    std::vector<uint8_t> v = dib;
    std::memcpy(&v[at], &value, 4);
    return v;
  };
  // Offsets 4 and 8 are width and height, 16 the compression, 32 the palette count and 0 the
  // header size. A count of 257 exceeds what 8 bits can index, a header size of 0xFFFFFFF0 would
  // wrap in 32-bit sums, and height 17 needs 272 pixel bytes where 256 are present.
  for (const auto& [at, value, expected] :
       {std::tuple{size_t{4}, 100000u, IMG_ERR_TOO_LARGE},
        std::tuple{size_t{8}, 0x7FFFFFFFu, IMG_ERR_TOO_LARGE},
        std::tuple{size_t{4}, 0u, IMG_ERR_FILE_DAMAGED}, std::tuple{size_t{32}, 257u, IMG_ERR_FILE_DAMAGED},
        std::tuple{size_t{16}, 1u, IMG_ERR_NOT_SUPPORTED},
        std::tuple{size_t{0}, 0xFFFFFFF0u, IMG_ERR_FILE_DAMAGED},
        std::tuple{size_t{8}, 17u, IMG_ERR_FILE_DAMAGED}}) {
    const auto v = patched(at, value);
    EXPECT_EQ(ImgFromPackedDIB(&back, v.data(), v.size()), expected) << "offset " << at << " value " << value;
  }
  EXPECT_FALSE(back.Allocated);
}

TEST(ImagingMetafile, PlaceableMetafileCarriesTheHeaderChecksumAndAStretchDibRecord) {
  ImgBitmap b = MakePattern(10, 6, 24);
  b.XResolution = 150;
  std::vector<uint8_t> wmf;
  ASSERT_EQ(ImgWriteMetafile(b, &wmf), IMG_SUCCESS);
  EXPECT_EQ(Get32(wmf, 0), 0x9AC6CDD7u);
  EXPECT_EQ(Get16(wmf, 10), 10);  // bounding box right
  EXPECT_EQ(Get16(wmf, 12), 6);   // bottom
  // The units per inch equal the bitmap's resolution, so the bounding box can be given in pixels.
  EXPECT_EQ(Get16(wmf, 14), 150);
  // The checksum is the XOR of the ten 16-bit words before it, bytes 0 to 19.
  uint16_t sum = 0;
  for (size_t i = 0; i < 20; i += 2) sum ^= Get16(wmf, i);
  EXPECT_EQ(Get16(wmf, 20), sum);
  EXPECT_EQ(Get16(wmf, 22), 1);  // memory metafile
  EXPECT_EQ(Get16(wmf, 24), 9);
  // The size leaves out the 22-byte placeable header in front.
  EXPECT_EQ(Get32(wmf, 28) * 2, wmf.size() - 22);  // size in words
  // Records: SetMapMode, SetWindowOrg, SetWindowExt, StretchDIBits, end.
  size_t at = 40;
  std::vector<uint16_t> functions;
  // Each record starts with its size in 16-bit words, then its function number; doubling the size
  // gives the step to the next record.
  while (at + 6 <= wmf.size()) {
    functions.push_back(Get16(wmf, at + 4));
    at += Get32(wmf, at) * 2;
  }
  EXPECT_EQ(functions, (std::vector<uint16_t>{0x0103, 0x020B, 0x020C, 0x0F43, 0x0000}));
  // Landing exactly on the end proves that the record sizes add up.
  EXPECT_EQ(at, wmf.size());
  // The first record follows the 22 + 18 header bytes; the three before the bitmap take 8, 10 and
  // 10 bytes, giving 68.
  const size_t stretch = 40 + 8 + 10 + 10;
  EXPECT_EQ(Get32(wmf, stretch + 6), 0x00CC0020u);  // SRCCOPY
  EXPECT_EQ(Get32(wmf, stretch + 28), 40u);         // the packed DIB's header follows

  ImgBitmap back;
  ASSERT_EQ(ImgReadMetafileBitmap(wmf.data(), wmf.size(), &back), IMG_SUCCESS);
  EXPECT_EQ(FirstDifference(b, back), "");
  // A metafile without a bitmap is no raster picture; a record running past the end is damage.
  std::vector<uint8_t> empty(wmf.begin(), wmf.begin() + 40);
  const uint8_t eof[6] = {3, 0, 0, 0, 0, 0};
  // The copied header still states the full file's size, so the reader must get past that mismatch
  // to report that no bitmap was found.
  empty.insert(empty.end(), eof, eof + 6);
  EXPECT_EQ(ImgReadMetafileBitmap(empty.data(), empty.size(), &back), IMG_ERR_NOT_SUPPORTED);
  // Ends 50 bytes into the bitmap record, whose stated size then reaches beyond the buffer.
  std::vector<uint8_t> cut(wmf.begin(), wmf.begin() + static_cast<ptrdiff_t>(stretch + 50));
  EXPECT_EQ(ImgReadMetafileBitmap(cut.data(), cut.size(), &back), IMG_ERR_FILE_DAMAGED);
}

}  // namespace
