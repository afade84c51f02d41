// Resize, rotate and shear of the imaging toolkit: sizes, direction, fill and pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/imaging/img_bitmap.h"
#include "platform/imaging/img_geometry.h"
#include "tests/platform/imaging_test_util.h"

using vel::test::ChannelDistance;
using vel::test::MakePattern;
using vel::test::PixelAt;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The optional depth lets the rotation tests fill palette pictures too. The caller must then
// choose a colour from the palette if it wants to compare exactly.
ImgBitmap Solid(int w, int h, COLORREF c, int bits = 24) {
  ImgBitmap b;
  EXPECT_EQ(ImgCreateBitmap(&b, w, h, bits), IMG_SUCCESS);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ImgSetPixelColor(&b, y, x, c);
  return b;
}

TEST(ImagingGeometry, RotationByThirtyDegreesGrowsToTheBoundingBoxWithWhiteCorners) {
  ImgBitmap b = Solid(100, 60, kRed);
  // Angles are in hundredths of a degree, so 3000 is 30 degrees.
  ASSERT_EQ(ImgRotateBitmap(&b, 3000, IMG_ROTATE_RESIZE | IMG_ROTATE_RESAMPLE, kWhite), IMG_SUCCESS);
  const double c = std::cos(3.14159265358979 / 6), s = std::sin(3.14159265358979 / 6);
  // The bounding box is 86.6 + 30 = 116.6 wide and 50 + 51.96 = 101.96 high. Both are rounded up
  // so that no part of the picture is cut off.
  EXPECT_EQ(b.Width, static_cast<int>(std::ceil(100 * c + 60 * s)));   // 117
  EXPECT_EQ(b.Height, static_cast<int>(std::ceil(100 * s + 60 * c)));  // 102
  // The pairs are (x, y), while PixelAt takes the row first, hence the swap in the check.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{b.Width - 1, 0}, std::pair{0, b.Height - 1},
                             std::pair{b.Width - 1, b.Height - 1}})
    EXPECT_EQ(PixelAt(b, y, x), kWhite) << x << "," << y;
  EXPECT_EQ(PixelAt(b, b.Height / 2, b.Width / 2), kRed);
  // The picture's corners touch the middle of each edge of the grown bitmap.
  EXPECT_LE(ChannelDistance(PixelAt(b, 3, 86), kRed), 40);
}

TEST(ImagingGeometry, QuarterTurnsAreExactAndCounterClockwise) {
  // Unequal sides show whether width and height are swapped, and a marker in one corner tells a
  // quarter turn from a turn the other way or a mirror image.
  ImgBitmap src = MakePattern(7, 4, 24);
  ImgSetPixelColor(&src, 0, 6, RGB(1, 2, 3));  // top-right marker
  struct Case {
    int angle;
    int w, h;
    int mx, my;  // where the marker lands
  };
  // The top-right marker goes to the top left after 90 degrees, the bottom left after 180 and the
  // bottom right after 270. Angles outside one turn are reduced: -90 acts as 270, 360 changes
  // nothing, and 810 acts as 90.
  for (const Case& c : {Case{9000, 4, 7, 0, 0}, Case{18000, 7, 4, 0, 3}, Case{27000, 4, 7, 3, 6},
                        Case{-9000, 4, 7, 3, 6}, Case{36000, 7, 4, 6, 0}, Case{72000 + 9000, 4, 7, 0, 0}}) {
    SCOPED_TRACE(c.angle);
    for (const int bits : {24, 4}) {
      ImgBitmap b;
      ImgCopyBitmap(&b, src);
      // Creating the 4-bit picture in the same handle replaces the copied pattern, so here the red
      // marker stands on an otherwise untouched picture.
      if (bits == 4) ImgCreateBitmap(&b, 7, 4, 4), ImgSetPixelColor(&b, 0, 6, RGB(255, 0, 0));
      // Read back instead of taken from the constant, so the check compares with what the picture
      // really stores at either depth.
      const COLORREF marker = PixelAt(b, 0, 6);
      ASSERT_EQ(ImgRotateBitmap(&b, c.angle, IMG_ROTATE_RESIZE | IMG_ROTATE_RESAMPLE, kWhite), IMG_SUCCESS);
      EXPECT_EQ(b.Width, c.w);
      EXPECT_EQ(b.Height, c.h);
      EXPECT_EQ(PixelAt(b, c.my, c.mx), marker);
    }
  }
  // A nearly quarter turn puts things where the exact one does.
  ImgBitmap a = Solid(40, 40, kWhite), q;
  // A quarter turn maps column x to row 39 - x and row y to column y. Columns 34-39 become rows
  // 0-5 and rows 18-21 become columns 18-21, so (2, 20) lies well inside the block even if 89.9
  // degrees shifts it slightly.
  for (int y = 18; y < 22; ++y)
    for (int x = 34; x < 40; ++x) ImgSetPixelColor(&a, y, x, kRed);  // on the right edge
  ImgCopyBitmap(&q, a);
  ASSERT_EQ(ImgRotateBitmap(&a, 8990, IMG_ROTATE_RESIZE | IMG_ROTATE_RESAMPLE, kWhite), IMG_SUCCESS);
  ASSERT_EQ(ImgRotateBitmap(&q, 9000, IMG_ROTATE_RESIZE, kWhite), IMG_SUCCESS);
  EXPECT_EQ(PixelAt(q, 2, 20), kRed);  // now at the top
  EXPECT_EQ(PixelAt(a, 2, 20), kRed);
}

TEST(ImagingGeometry, RotationOfPaletteImagesFillsWithTheNearestEntryAndKeepsTheDepth) {
  ImgBitmap b = Solid(20, 10, RGB(0, 0, 0), 8);
  ASSERT_EQ(ImgRotateBitmap(&b, 4500, IMG_ROTATE_RESIZE | IMG_ROTATE_RESAMPLE, kWhite), IMG_SUCCESS);
  // Resampling works with mixed colours, so the result has to be mapped back to the palette for
  // the depth to stay at 8.
  EXPECT_EQ(b.BitsPerPixel, 8);
  EXPECT_EQ(PixelAt(b, 0, 0), kWhite);
  EXPECT_EQ(PixelAt(b, b.Height / 2, b.Width / 2), RGB(0, 0, 0));
  // Without the grow flag the size is kept and the corners are cut off.
  ImgBitmap kept = Solid(20, 10, kRed);
  ASSERT_EQ(ImgRotateBitmap(&kept, 4500, 0, kWhite), IMG_SUCCESS);
  EXPECT_EQ(kept.Width, 20);
  EXPECT_EQ(PixelAt(kept, 0, 0), kWhite);
}

TEST(ImagingGeometry, ShearGrowsAlongTheShearAndLeansTheRightWay) {
  struct Case {
    int angle;
    bool horizontal;
    int w, h;
    // For a positive horizontal angle the top row moves right, leaving fill at the top left, and
    // the bottom row stays. A negative angle does the reverse. For a positive vertical angle the
    // left column moves down.
    std::pair<int, int> white, red;  // (x, y) of a filled corner and of a picture corner
  };
  // There are 39 steps between the first and the last of 40 lines, so the shift is 39 * 0.577 =
  // 22.5, rounded up. Counting 40 lines would give 23.1 and thus 24.
  const int grow = static_cast<int>(std::ceil(39 * std::tan(3.14159265358979 / 6)));  // 23
  for (const Case& c :
       {Case{3000, true, 50 + grow, 40, {0, 0}, {0, 39}}, Case{-3000, true, 50 + grow, 40, {0, 39}, {0, 0}},
        Case{3000, false, 40, 50 + grow, {0, 0}, {39, 0}}}) {
    SCOPED_TRACE(c.angle);
    // The sides are swapped for the vertical case, so 40 lines are shifted in each case and the
    // same growth applies.
    ImgBitmap b = Solid(c.horizontal ? 50 : 40, c.horizontal ? 40 : 50, kRed);
    ASSERT_EQ(ImgShearBitmap(&b, c.angle, c.horizontal, kWhite), IMG_SUCCESS);
    EXPECT_EQ(b.Width, c.w);
    EXPECT_EQ(b.Height, c.h);
    EXPECT_EQ(PixelAt(b, c.white.second, c.white.first), kWhite);
    EXPECT_EQ(PixelAt(b, c.red.second, c.red.first), kRed);
  }
  ImgBitmap b = Solid(10, 10, kRed);
  // The tangent has no finite value at 90 degrees in either direction, so these angles are refused
  // before any size is worked out.
  EXPECT_EQ(ImgShearBitmap(&b, 9000, true, kWhite), IMG_ERR_INVALID_PARAM);
  EXPECT_EQ(ImgShearBitmap(&b, -9000, false, kWhite), IMG_ERR_INVALID_PARAM);
  ImgBitmap tall = Solid(10, 4000, kRed);
  // The width would grow by 3999 * 573, about 2.3 million columns. The size is checked before the
  // picture is replaced, so the old width still stands.
  EXPECT_EQ(ImgShearBitmap(&tall, 8990, true, kWhite), IMG_ERR_TOO_LARGE);  // tan = 573
  EXPECT_EQ(tall.Width, 10);
  ASSERT_EQ(ImgShearBitmap(&b, 0, true, kWhite), IMG_SUCCESS);
  EXPECT_EQ(b.Width, 10);
}

TEST(ImagingGeometry, PlainResizeRepeatsPixelsAndResamplingAverages) {
  // The two pixels that are not set stay black, as a new picture starts out.
  ImgBitmap checker;
  ImgCreateBitmap(&checker, 2, 2, 24);
  ImgSetPixelColor(&checker, 0, 0, kWhite);
  ImgSetPixelColor(&checker, 1, 1, kWhite);
  ImgBitmap big;
  ImgCopyBitmap(&big, checker);
  ASSERT_EQ(ImgResizeBitmap(&big, 6, 4, IMG_RESIZE_NORMAL), IMG_SUCCESS);
  // x / 3 and y / 2 give the source column and row, and the checker is white where the two are
  // equal.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(PixelAt(big, y, x), ((x / 3) == (y / 2)) ? kWhite : RGB(0, 0, 0));

  ImgBitmap small;
  ImgCopyBitmap(&small, checker);
  ASSERT_EQ(ImgResizeBitmap(&small, 1, 1, IMG_RESIZE_RESAMPLE), IMG_SUCCESS);
  // Two white and two black pixels average 127.5, which may be rounded either way.
  EXPECT_LE(ChannelDistance(PixelAt(small, 0, 0), RGB(128, 128, 128)), 1);

  ImgBitmap flat = Solid(13, 7, RGB(10, 200, 90));
  flat.Alpha.assign(13 * 7, 77);
  ASSERT_EQ(ImgResizeBitmap(&flat, 31, 5, IMG_RESIZE_RESAMPLE), IMG_SUCCESS);
  // The width grows while the height shrinks. On a single colour the weights must add up to
  // exactly one in both directions, or the values would drift.
  for (int x = 0; x < 31; ++x) EXPECT_EQ(PixelAt(flat, 4, x), RGB(10, 200, 90));
  EXPECT_EQ(flat.Alpha.size(), 31u * 5);
  // The alpha plane is resized along with the pixels to 155 bytes. Index 100 is row 3, column 7,
  // in the new layout.
  EXPECT_EQ(flat.Alpha[100], 77);

  ImgBitmap palette = MakePattern(8, 8, 4);
  ASSERT_EQ(ImgResizeBitmap(&palette, 16, 4, IMG_RESIZE_RESAMPLE), IMG_SUCCESS);
  EXPECT_EQ(palette.BitsPerPixel, 4);
  EXPECT_EQ(ImgResizeBitmap(&palette, 0, 4, 0), IMG_ERR_INVALID_PARAM);
  // 400 million pixels are over the limit although both sides are valid numbers.
  EXPECT_EQ(ImgResizeBitmap(&palette, 20000, 20000, 0), IMG_ERR_TOO_LARGE);
}

}  // namespace
