// The imaging toolkit's bitmap handle: creation, copies, pixels, palettes, rows, row order and alpha.
#include <gtest/gtest.h>

#include "platform/imaging/img_bitmap.h"
#include "tests/platform/imaging_test_util.h"

using vel::test::FirstDifference;
using vel::test::MakePattern;
using vel::test::PixelAt;

namespace {

// These tests drive the ImgBitmap handle through free functions that return a status code, then
// read the result back as colours, raw row bytes or alpha bytes. Each test builds its own bitmaps,
// so none depends on another's state. Pixel calls take the row before the column, whereas
// rectangle calls take left, top, width, height. Steps that later reads rely on use ASSERT, so a
// failed creation ends the test before a missing pixel is touched.
TEST(ImagingBitmap, AnEmptyHandleIsOneByOneByOneAndRefusesPixelWork) {
  ImgBitmap b;
  EXPECT_EQ(b.Width, 1);
  EXPECT_EQ(b.Height, 1);
  EXPECT_EQ(b.BitsPerPixel, 1);
  EXPECT_FALSE(b.Allocated);
  COLORREF c;
  EXPECT_EQ(ImgGetPixelColor(b, 0, 0, &c), IMG_ERR_NO_BITMAP);
  ImgBitmap copy;
  EXPECT_EQ(ImgCopyBitmap(&copy, b), IMG_ERR_NO_BITMAP);
  EXPECT_EQ(ImgFlipBitmap(&b), IMG_ERR_NO_BITMAP);

  ASSERT_EQ(ImgCreateBitmap(&b, 5, 3, 24), IMG_SUCCESS);
  ASSERT_EQ(ImgFreeBitmap(&b), IMG_SUCCESS);
  EXPECT_FALSE(b.Allocated);
  // Width 1 instead of the former 5 shows that freeing restores the empty state and does not
  // merely drop the pixels.
  EXPECT_EQ(b.Width, 1);
}

TEST(ImagingBitmap, CreateGivesBlankPixelsAndFullPalettesAndRefusesBadArguments) {
  struct Case {
    int bits;
    size_t entries;
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits take 15 bytes and so 16, and
    // at 4 bits 20 bits need 3 bytes and so 4.
    int stride;  // for width 5
  };
  for (const Case& c : {Case{1, 2, 4}, Case{4, 16, 4}, Case{8, 256, 8}, Case{24, 0, 16}, Case{32, 0, 20}}) {
    ImgBitmap b;
    ASSERT_EQ(ImgCreateBitmap(&b, 5, 3, c.bits), IMG_SUCCESS);
    EXPECT_EQ(b.Palette.size(), c.entries);
    EXPECT_EQ(b.BytesPerLine, c.stride);
    EXPECT_EQ(PixelAt(b, 2, 4), RGB(0, 0, 0));
  }
  for (const int bits : {1, 4, 24, 32}) {  // filled with one colour, as the presentation preview is
    ImgBitmap b;
    // Nine pixels at 1 bit spill into a second byte, so reading column 8 shows that the fill goes
    // beyond the first.
    ASSERT_EQ(ImgCreateBitmap(&b, 9, 2, bits), IMG_SUCCESS);
    ASSERT_EQ(ImgFillBitmap(&b, RGB(255, 255, 255)), IMG_SUCCESS);
    EXPECT_EQ(PixelAt(b, 1, 8), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(b, 0, 0), RGB(255, 255, 255));
  }
  ImgBitmap b;
  EXPECT_EQ(ImgCreateBitmap(&b, 5, 3, 16), IMG_ERR_BAD_BITS);
  EXPECT_EQ(ImgCreateBitmap(&b, 0, 3, 24), IMG_ERR_INVALID_PARAM);
  EXPECT_EQ(ImgCreateBitmap(&b, 5, 3, 24, 0), IMG_ERR_INVALID_PARAM);
  // A refused creation must leave the handle unallocated.
  EXPECT_FALSE(b.Allocated);
}

TEST(ImagingBitmap, PixelsReadBackAndPaletteImagesStoreTheNearestEntry) {
  ImgBitmap b;
  ASSERT_EQ(ImgCreateBitmap(&b, 9, 4, 24), IMG_SUCCESS);
  ASSERT_EQ(ImgSetPixelColor(&b, 3, 8, RGB(10, 20, 30)), IMG_SUCCESS);
  EXPECT_EQ(PixelAt(b, 3, 8), RGB(10, 20, 30));
  // Column 8 starts at byte 8 * 3 = 24.
  EXPECT_EQ(b.Row(3)[24], 30);  // blue first
  COLORREF c = 1;
  // With 4 rows the last valid index is 3, so row 4 is the first one outside.
  EXPECT_EQ(ImgGetPixelColor(b, 4, 0, &c), IMG_ERR_INVALID_PARAM);
  EXPECT_EQ(ImgSetPixelColor(&b, 0, -1, 0), IMG_ERR_INVALID_PARAM);

  ImgBitmap mono;
  ASSERT_EQ(ImgCreateBitmap(&mono, 9, 1, 1), IMG_SUCCESS);
  ImgSetPixelColor(&mono, 0, 1, RGB(200, 210, 190));  // nearer to white
  ImgSetPixelColor(&mono, 0, 8, RGB(255, 255, 255));
  EXPECT_EQ(PixelAt(mono, 0, 1), RGB(255, 255, 255));
  EXPECT_EQ(PixelAt(mono, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(mono.Row(0)[0], 0x40);  // the leftmost pixel is the highest bit
  EXPECT_EQ(mono.Row(0)[1], 0x80);

  ImgBitmap nibbles;
  ASSERT_EQ(ImgCreateBitmap(&nibbles, 3, 1, 4), IMG_SUCCESS);
  ImgSetPixelColor(&nibbles, 0, 0, RGB(255, 0, 0));      // entry 9
  ImgSetPixelColor(&nibbles, 0, 1, RGB(255, 255, 255));  // entry 15
  // The even column takes the high nibble: 9 and 15 pack into 0x9F.
  EXPECT_EQ(nibbles.Row(0)[0], 0x9F);
}

TEST(ImagingBitmap, CopiesAreExactAndRectanglesAreClippedToTheSource) {
  ImgBitmap src = MakePattern(30, 20, 4);
  src.XResolution = 200;
  ImgBitmap copy;
  ASSERT_EQ(ImgCopyBitmap(&copy, src), IMG_SUCCESS);
  EXPECT_EQ(FirstDifference(src, copy), "");
  EXPECT_EQ(copy.XResolution, 200);

  ImgBitmap part;
  ASSERT_EQ(ImgCopyBitmapRect(&part, src, 3, 5, 7, 4), IMG_SUCCESS);
  EXPECT_EQ(part.Width, 7);
  EXPECT_EQ(part.Height, 4);
  // The rectangle starts at column 3, row 5, so pixel (y, x) of the part comes from row 5 + y,
  // column 3 + x.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x) ASSERT_EQ(PixelAt(part, y, x), PixelAt(src, 5 + y, 3 + x));

  // Columns 25 to 124 are cut to 25 to 29 and rows -5 to 4 to 0 to 4, which leaves 5 x 5 pixels
  // starting at source row 0, column 25.
  ASSERT_EQ(ImgCopyBitmapRect(&part, src, 25, -5, 100, 10), IMG_SUCCESS);
  EXPECT_EQ(part.Width, 5);
  EXPECT_EQ(part.Height, 5);
  EXPECT_EQ(PixelAt(part, 0, 0), PixelAt(src, 0, 25));
  // Left edge 40 lies beyond the width of 30, so nothing remains after clipping and the call fails
  // instead of giving an empty bitmap.
  EXPECT_EQ(ImgCopyBitmapRect(&part, src, 40, 0, 5, 5), IMG_ERR_INVALID_PARAM);

  ImgBitmap trimmed;
  ImgCopyBitmap(&trimmed, src);
  ASSERT_EQ(ImgTrimBitmap(&trimmed, 10, 2, 5, 6), IMG_SUCCESS);
  EXPECT_EQ(trimmed.Width, 5);
  // The last pixel of the trimmed image: row 2 + 5 = 7, column 10 + 4 = 14 of the source.
  EXPECT_EQ(PixelAt(trimmed, 5, 4), PixelAt(src, 7, 14));
}

TEST(ImagingBitmap, FlipAndMirrorMovePixelsAndTheAlphaPlaneTogether) {
  for (const int bits : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bits);
    // Width 7 leaves a spare bit at 1 bit and a spare nibble at 4 bits, so mirroring cannot simply
    // reverse the bytes of a row.
    const ImgBitmap src = MakePattern(7, 5, bits);
    ImgBitmap b;
    ImgCopyBitmap(&b, src);
    // One alpha byte per pixel, 7 * 5 = 35, with a single marked one to follow through both moves.
    b.Alpha.assign(35, 0);
    b.Alpha[0] = 9;  // top-left
    ASSERT_EQ(ImgFlipBitmap(&b), IMG_SUCCESS);
    EXPECT_EQ(PixelAt(b, 4, 2), PixelAt(src, 0, 2));
    EXPECT_EQ(b.Alpha[4 * 7], 9);
    ASSERT_EQ(ImgMirrorBitmap(&b), IMG_SUCCESS);
    // Flip and mirror together are a half turn: the top-left pixel ends at row 4, column 6, which
    // is alpha index 34.
    EXPECT_EQ(PixelAt(b, 4, 6), PixelAt(src, 0, 0));
    EXPECT_EQ(PixelAt(b, 0, 0), PixelAt(src, 4, 6));
    EXPECT_EQ(b.Alpha[4 * 7 + 6], 9);
  }
}

TEST(ImagingBitmap, RowOrderChangesTheStorageButNotThePicture) {
  ImgBitmap b = MakePattern(6, 4, 24);
  // Only the 6 * 3 = 18 pixel bytes are kept, since the padding after them is not part of the
  // picture.
  const std::vector<uint8_t> topRow(b.Row(0), b.Row(0) + 18);
  ImgBitmap before;
  ImgCopyBitmap(&before, b);
  ASSERT_EQ(ImgChangeRowOrder(&b, IMG_BOTTOM_UP), IMG_SUCCESS);
  EXPECT_EQ(b.RowOrder, IMG_BOTTOM_UP);
  // Row() counts stored rows, so in bottom-up order the top picture row is the last of the four.
  EXPECT_EQ(std::vector<uint8_t>(b.Row(3), b.Row(3) + 18), topRow);
  EXPECT_EQ(FirstDifference(before, b), "");  // compared in picture coordinates
  ASSERT_EQ(ImgChangeRowOrder(&b, IMG_TOP_DOWN), IMG_SUCCESS);
  EXPECT_EQ(std::vector<uint8_t>(b.Row(0), b.Row(0) + 18), topRow);
  EXPECT_EQ(ImgChangeRowOrder(&b, 1), IMG_ERR_INVALID_PARAM);
}

TEST(ImagingBitmap, PaletteAndRowAccessExchangeRawEntriesAndBytes) {
  ImgBitmap b;
  ASSERT_EQ(ImgCreateBitmap(&b, 10, 2, 4), IMG_SUCCESS);
  ImgPaletteEntry entries[16];
  int copied = 0;
  ASSERT_EQ(ImgGetPalette(b, entries, 16, &copied), IMG_SUCCESS);
  EXPECT_EQ(copied, 16);
  entries[3] = {1, 2, 3, 99};
  ASSERT_EQ(ImgPutPalette(&b, 3, 1, &entries[3]), IMG_SUCCESS);
  EXPECT_EQ(b.Palette[3], (ImgPaletteEntry{1, 2, 3, 0}));  // the fourth byte stays 0
  // Two entries from index 15 would reach index 16, past the end of the 16-entry palette.
  EXPECT_EQ(ImgPutPalette(&b, 15, 2, entries), IMG_ERR_INVALID_PARAM);

  const uint8_t row[5] = {0x01, 0x23, 0x45, 0x67, 0x89};
  uint8_t got[8] = {};
  // Writing a row needs ImgAccessBitmap first, and one ImgReleaseBitmap ends that access.
  EXPECT_EQ(ImgPutBitmapRow(&b, row, 1, 5), IMG_ERR_NOT_LOCKED);
  ASSERT_EQ(ImgAccessBitmap(&b), IMG_SUCCESS);
  ASSERT_EQ(ImgPutBitmapRow(&b, row, 1, 5), IMG_SUCCESS);
  ASSERT_EQ(ImgGetBitmapRow(b, got, 1, 8), IMG_SUCCESS);  // at most the row's 5 bytes
  // Ten 4-bit pixels fill 5 bytes; the zeros after them show that the padding is not handed out.
  EXPECT_EQ(std::vector<uint8_t>(got, got + 8),
            (std::vector<uint8_t>{0x01, 0x23, 0x45, 0x67, 0x89, 0, 0, 0}));
  EXPECT_EQ(ImgGetBitmapRow(b, got, 2, 5), IMG_ERR_INVALID_PARAM);
  ASSERT_EQ(ImgReleaseBitmap(&b), IMG_SUCCESS);
  EXPECT_EQ(ImgReleaseBitmap(&b), IMG_ERR_NOT_LOCKED);
  // Palette entries store blue first, so {1, 2, 3} reads as RGB(3, 2, 1).
  EXPECT_EQ(PixelAt(b, 1, 3), RGB(3, 2, 1));  // pixel 3 holds index 3, the entry put above
}

TEST(ImagingBitmap, AlphaComesOutAsAGreyImageAndGoesInFromOne) {
  ImgBitmap b = MakePattern(4, 3, 24);
  ImgBitmap alpha;
  ASSERT_EQ(ImgGetAlpha(b, &alpha), IMG_SUCCESS);
  EXPECT_EQ(alpha.BitsPerPixel, 8);
  EXPECT_EQ(PixelAt(alpha, 2, 3), RGB(255, 255, 255));  // no plane: opaque

  ImgBitmap grey;
  ImgCreateBitmap(&grey, 4, 3, 24);
  ImgSetPixelColor(&grey, 1, 2, RGB(77, 77, 77));
  ImgSetPixelColor(&grey, 0, 0, RGB(255, 0, 0));  // a colour counts by its luminance
  ASSERT_EQ(ImgSetAlpha(&b, grey), IMG_SUCCESS);
  ASSERT_TRUE(b.HasAlpha());
  EXPECT_EQ(b.Alpha[1 * 4 + 2], 77);
  // Pure red weighs about 0.299 * 255 = 76.2, stored as 76.
  EXPECT_EQ(b.Alpha[0], 76);
  ASSERT_EQ(ImgGetAlpha(b, &alpha), IMG_SUCCESS);
  EXPECT_EQ(PixelAt(alpha, 1, 2), RGB(77, 77, 77));

  ImgBitmap wrong;
  ImgCreateBitmap(&wrong, 3, 3, 8);
  // The alpha source must match the bitmap's size, and 3 x 3 does not fit 4 x 3.
  EXPECT_EQ(ImgSetAlpha(&b, wrong), IMG_ERR_INVALID_PARAM);
  ASSERT_EQ(ImgClearAlpha(&b), IMG_SUCCESS);
  EXPECT_FALSE(b.HasAlpha());
}

TEST(ImagingBitmap, InvertTurnsEveryColourIntoItsComplement) {
  // One palette depth and one true-colour depth, both judged by the resulting colour and not by
  // the stored index.
  for (const int bits : {4, 24}) {
    const ImgBitmap src = MakePattern(5, 5, bits);
    ImgBitmap b;
    ImgCopyBitmap(&b, src);
    ASSERT_EQ(ImgInvertBitmap(&b), IMG_SUCCESS);
    const COLORREF a = PixelAt(src, 3, 2);
    EXPECT_EQ(PixelAt(b, 3, 2), RGB(255 - GetRValue(a), 255 - GetGValue(a), 255 - GetBValue(a)));
  }
}

}  // namespace
