// The imaging toolkit's effects, colour adjustments, combine operations, display mode and the QPX
// stand-in.
#include <gtest/gtest.h>

#include "platform/imaging/img_bitmap.h"
#include "platform/imaging/img_combine.h"
#include "platform/imaging/img_display.h"
#include "platform/imaging/img_effects.h"
#include "platform/qpx/qpx_preview.h"
#include "tests/platform/imaging_test_util.h"

using vel::test::ChannelDistance;
using vel::test::FirstDifference;
using vel::test::MakePattern;
using vel::test::PixelAt;

namespace {

// Fills through ImgSetPixelColor, which takes the row before the column, so y comes first. At a
// palette depth the colour should be one the new picture's palette holds, as black and white are
// at 1 bit, or the filled picture will not show exactly c.
ImgBitmap Solid(int w, int h, COLORREF c, int bits = 24) {
  ImgBitmap b;
  // EXPECT rather than ASSERT, because a fatal gtest assertion can only stand in a function that
  // returns void, and this one returns the picture.
  EXPECT_EQ(ImgCreateBitmap(&b, w, h, bits), IMG_SUCCESS);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ImgSetPixelColor(&b, y, x, c);
  return b;
}

// Left half one colour, right half another.
ImgBitmap Edge(int w, int h, COLORREF left, COLORREF right) {
  // The right half starts at column w / 2. For w = 60 the last left column is 29 and the first
  // right one is 30, and the tests below read the columns on both sides of that step.
  ImgBitmap b = Solid(w, h, left);
  for (int y = 0; y < h; ++y)
    for (int x = w / 2; x < w; ++x) ImgSetPixelColor(&b, y, x, right);
  return b;
}

// One channel is enough where the picture is grey, since red, green and blue are then equal.
int Red(const ImgBitmap& b, int row, int col) { return GetRValue(PixelAt(b, row, col)); }

TEST(ImagingEffects, BlurSoftensEdgesOnlyNearThem) {
  ImgBitmap b = Edge(60, 10, RGB(0, 0, 0), RGB(255, 255, 255));
  // Works in place, as do the other effects here. Column 29 was 0 and column 30 was 255 before the
  // call, so the bounds of 40 and 215 demand a visible mix on both sides of the step.
  ASSERT_EQ(ImgBlurBitmap(&b, 10), IMG_SUCCESS);
  EXPECT_GT(Red(b, 5, 29), 40);
  EXPECT_LT(Red(b, 5, 30), 215);
  // Column 0 is 30 columns from the nearest white pixel and column 59 is 30 from the nearest black
  // one. Both are beyond the reach of a blur of 10, so the comparison is exact and also catches a
  // blur that darkens or lightens the picture's rim.
  EXPECT_EQ(PixelAt(b, 5, 0), RGB(0, 0, 0));
  EXPECT_EQ(PixelAt(b, 5, 59), RGB(255, 255, 255));
  EXPECT_EQ(ImgBlurBitmap(&b, 101), IMG_ERR_INVALID_PARAM);
}

TEST(ImagingEffects, NoiseChangesOnlyTheChosenChannelAndRepeatsItself) {
  const ImgBitmap grey = Solid(30, 30, RGB(128, 128, 128));
  ImgBitmap a, b;
  // Two separate copies, because the noise is written into the picture it is given. Equal input,
  // amount and channel must give equal noise, so a generator seeded from the clock or carried on
  // from the first call would fail the comparison below.
  ImgCopyBitmap(&a, grey), ImgCopyBitmap(&b, grey);
  ASSERT_EQ(ImgAddNoiseBitmap(&a, 500, IMG_NOISE_RED), IMG_SUCCESS);
  ASSERT_EQ(ImgAddNoiseBitmap(&b, 500, IMG_NOISE_RED), IMG_SUCCESS);
  EXPECT_EQ(FirstDifference(a, b), "");
  int changed = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const COLORREF c = PixelAt(a, y, x);
      // The grey starts at 128 in all three channels, so a change in green or blue here means the
      // noise left its channel.
      ASSERT_EQ(GetGValue(c), 128);
      ASSERT_EQ(GetBValue(c), 128);
      ASSERT_LE(std::abs(GetRValue(c) - 128), 128);
      changed += GetRValue(c) != 128;
    }
  // There are 900 pixels. Asking for more than 800 changed ones leaves room for draws that happen
  // to add nothing.
  EXPECT_GT(changed, 800);
  EXPECT_EQ(ImgAddNoiseBitmap(&a, 500, 4), IMG_ERR_INVALID_PARAM);
  EXPECT_EQ(ImgAddNoiseBitmap(&a, 1001, 0), IMG_ERR_INVALID_PARAM);
}

TEST(ImagingEffects, EmbossGivesGreyReliefLitFromTheDirection) {
  // A flat picture has no differences between neighbours, so the relief is mid-grey, 128, at any
  // strength. The source colour is deliberately not grey, which shows that its hue does not leak
  // into the result.
  ImgBitmap flat = Solid(10, 10, RGB(200, 10, 50));
  ASSERT_EQ(ImgEmbossBitmap(&flat, IMG_EMBOSS_W_TO_E, 500), IMG_SUCCESS);
  EXPECT_EQ(PixelAt(flat, 5, 5), RGB(128, 128, 128));
  ImgBitmap a = Edge(20, 6, RGB(0, 0, 0), RGB(255, 255, 255));
  ImgBitmap b;
  // The copy has to be taken before the first emboss overwrites a. Both directions then see the
  // same dark-to-light step.
  ImgCopyBitmap(&b, a);
  ASSERT_EQ(ImgEmbossBitmap(&a, IMG_EMBOSS_W_TO_E, 250), IMG_SUCCESS);
  ASSERT_EQ(ImgEmbossBitmap(&b, IMG_EMBOSS_E_TO_W, 250), IMG_SUCCESS);
  // Column 10 is the first white column of the 20. Turning the light round must flip the relief
  // there from darker than 128 to lighter, so this pair of checks fixes the sign of the direction.
  EXPECT_LT(Red(a, 3, 10), 128);
  EXPECT_GT(Red(b, 3, 10), 128);
  EXPECT_EQ(ImgEmbossBitmap(&a, 8, 100), IMG_ERR_INVALID_PARAM);
}

TEST(ImagingEffects, MedianRemovesSpecksAndKeepsEdges) {
  ImgBitmap b = Edge(20, 20, RGB(0, 0, 0), RGB(255, 255, 255));
  // One speck of the opposite colour in each half, well away from the step. In a 3 x 3 window a
  // lone speck is 1 pixel of 9, while a pixel beside the step still has 6 of 9 on its own side, so
  // the median drops the first and keeps the second.
  ImgSetPixelColor(&b, 5, 5, RGB(255, 255, 255));
  ImgSetPixelColor(&b, 12, 15, RGB(0, 0, 0));
  ImgBitmap reference = Edge(20, 20, RGB(0, 0, 0), RGB(255, 255, 255));
  ASSERT_EQ(ImgMedianBitmap(&b, 3), IMG_SUCCESS);
  // Compared with a freshly built edge over the whole picture, so the rim, where the window hangs
  // over the border, has to be right as well.
  EXPECT_EQ(FirstDifference(b, reference), "");
  // A palette picture stays one (the tracer filters 1-bit pictures this way).
  ImgBitmap mono = Solid(9, 9, RGB(255, 255, 255), 1);
  ImgSetPixelColor(&mono, 4, 4, RGB(0, 0, 0));
  ASSERT_EQ(ImgMedianBitmap(&mono, 3), IMG_SUCCESS);
  EXPECT_EQ(mono.BitsPerPixel, 1);
  EXPECT_EQ(PixelAt(mono, 4, 4), RGB(255, 255, 255));
}

TEST(ImagingEffects, MosaicFillsSquaresWithTheirMeanColour) {
  // With squares of 4, a width of 10 gives columns 0-3, 4-7 and a rest of 2, and a height of 7
  // gives rows 0-3 and a rest of 3. Both sides therefore end in a partial square.
  ImgBitmap b = MakePattern(10, 7, 24);
  ImgBitmap original;
  ImgCopyBitmap(&original, b);
  ASSERT_EQ(ImgMosaicBitmap(&b, 4), IMG_SUCCESS);
  // The expected mean comes from the untouched copy. Adding 8, half of the 16 pixels, rounds to
  // the nearest value: a sum of 1000 gives 1008 / 16 = 63, where plain division would give 62.
  int sum = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) sum += Red(original, y, x);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Red(b, y, x), (sum + 8) / 16);
  // The last, partial square (columns 8-9, rows 4-6) is one colour too.
  EXPECT_EQ(PixelAt(b, 4, 8), PixelAt(b, 6, 9));
  // Guards against averaging over an area larger than one square, which would still pass the
  // checks above it if everything came out in one colour.
  EXPECT_NE(PixelAt(b, 0, 0), PixelAt(b, 0, 4));
}

TEST(ImagingEffects, OilPaintFlattensDetailIntoTheCommonestTone) {
  ImgBitmap b = Solid(15, 15, RGB(40, 80, 120));
  // The bright pixel is outvoted by its neighbours, so its own place must take their colour
  // exactly, with no trace of 250 mixed in. The corner checked afterwards has part of its
  // neighbourhood outside the picture.
  ImgSetPixelColor(&b, 7, 7, RGB(250, 250, 250));
  ASSERT_EQ(ImgOilifyBitmap(&b, 2), IMG_SUCCESS);
  EXPECT_EQ(PixelAt(b, 7, 7), RGB(40, 80, 120));
  EXPECT_EQ(PixelAt(b, 0, 14), RGB(40, 80, 120));
}

TEST(ImagingEffects, SharpenRaisesAndSoftenLowersEdgeContrast) {
  // The levels 100 and 150 leave room below and above, so an overshoot is not hidden by clamping
  // at 0 or 255.
  const ImgBitmap edge = Edge(20, 5, RGB(100, 100, 100), RGB(150, 150, 150));
  ImgBitmap sharp, soft;
  ImgCopyBitmap(&sharp, edge), ImgCopyBitmap(&soft, edge);
  // The sign selects the effect: positive values push the two sides of the step apart, past 100
  // and 150, and negative values pull them towards each other.
  ASSERT_EQ(ImgSharpenBitmap(&sharp, 500), IMG_SUCCESS);
  ASSERT_EQ(ImgSharpenBitmap(&soft, -1000), IMG_SUCCESS);
  EXPECT_LT(Red(sharp, 2, 9), 100);
  EXPECT_GT(Red(sharp, 2, 10), 150);
  EXPECT_GT(Red(soft, 2, 9), 100);
  EXPECT_LT(Red(soft, 2, 10), 150);
  EXPECT_EQ(Red(sharp, 2, 3), 100);  // flat areas stay
}

TEST(ImagingEffects, ColourAdjustmentsMoveColoursTheWayTheirNamesSay) {
  struct Case {
    const char* name;
    // The adjustments share one signature, a picture and a value, so a single loop can run them
    // all from the table.
    int (*apply)(ImgBitmap*, int);
    int value;
    COLORREF in, out;
    int tolerance;
  };
  // The expected numbers follow from simple rules. Without saturation a colour keeps the middle of
  // its largest and smallest channel, (200 + 0) / 2 = 100. Brightness +400 scales by 1.4, so 100
  // becomes 140. Contrast +250 doubles the distance from 128: 128 - 2 * 28 = 72 and 128 + 2 * 22 =
  // 172. Two posterize levels are 0 and 255, whichever is nearer. Full exposure doubles and
  // clamps, so 200 becomes 255 instead of 400.
  const Case cases[] = {
      {"hue +120 turns red green", ImgChangeHueBitmap, 120, RGB(255, 0, 0), RGB(0, 255, 0), 3},
      {"hue -120 turns red blue", ImgChangeHueBitmap, -120, RGB(255, 0, 0), RGB(0, 0, 255), 3},
      {"no saturation is grey", ImgChangeSaturationBitmap, -1000, RGB(200, 100, 0), RGB(100, 100, 100), 2},
      {"no brightness is black", ImgChangeBrightnessBitmap, -1000, RGB(200, 100, 50), RGB(0, 0, 0), 0},
      {"brightness +400 lightens", ImgChangeBrightnessBitmap, 400, RGB(100, 100, 100), RGB(140, 140, 140), 2},
      {"contrast -1000 is flat", ImgChangeContrastBitmap, -1000, RGB(10, 200, 90), RGB(128, 128, 128), 0},
      {"contrast +250 doubles", ImgChangeContrastBitmap, 250, RGB(100, 150, 128), RGB(72, 172, 128), 0},
      {"posterize to 2 levels", ImgPosterizeBitmap, 2, RGB(100, 200, 20), RGB(0, 255, 0), 0},
      {"full exposure doubles", ImgExposureBitmap, 255, RGB(100, 200, 0), RGB(200, 255, 0), 0},
      {"no exposure keeps", ImgExposureBitmap, 0, RGB(100, 200, 0), RGB(100, 200, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int bits : {24, 8}) {
      ImgBitmap b;
      ImgCreateBitmap(&b, 4, 4, bits);
      if (bits == 8) {
        // Palette entries are stored blue, green, red. The new picture's pixels are relied on to
        // be index 0, so changing this one entry colours all of it with the exact input, which
        // need not be in the default palette.
        b.Palette[0] = {GetBValue(c.in), GetGValue(c.in), GetRValue(c.in), 0};
      } else {
        for (int y = 0; y < 4; ++y)
          for (int x = 0; x < 4; ++x) ImgSetPixelColor(&b, y, x, c.in);
      }
      // One byte for each of the 4 x 4 pixels. A colour adjustment must leave the alpha plane
      // alone, whichever depth it works on.
      b.Alpha.assign(16, 33);
      ASSERT_EQ(c.apply(&b, c.value), IMG_SUCCESS);
      EXPECT_LE(ChannelDistance(PixelAt(b, 2, 3), c.out), c.tolerance) << std::hex << PixelAt(b, 2, 3);
      EXPECT_EQ(b.BitsPerPixel, bits);
      EXPECT_EQ(b.Alpha[5], 33);
    }
  }
  ImgBitmap b = Solid(2, 2, 0);
  EXPECT_EQ(ImgChangeHueBitmap(&b, 181), IMG_ERR_INVALID_PARAM);
  EXPECT_EQ(ImgPosterizeBitmap(&b, 65), IMG_ERR_INVALID_PARAM);
  EXPECT_EQ(ImgExposureBitmap(&b, 256), IMG_ERR_INVALID_PARAM);
  // A picture that was never created holds no pixels. The value 3 is valid for the blur, so the
  // error must come from the missing bitmap and not from the parameter.
  ImgBitmap empty;
  EXPECT_EQ(ImgBlurBitmap(&empty, 3), IMG_ERR_NO_BITMAP);
  EXPECT_EQ(ImgChangeContrastBitmap(&empty, 3), IMG_ERR_NO_BITMAP);
}

TEST(ImagingCombine, EachModeCombinesTheChannelsAsDocumented) {
  struct Case {
    int mode;
    int result;  // for destination 200 and source 100
  };
  // Results are clamped to 0-255 and fractions are cut: ADD 300 becomes 255, SUBDST 100 - 200
  // becomes 0, MUL is 200 * 100 / 255 = 78.4, and DIVDST is 100 * 255 / 200 = 127.5, kept as 127.
  for (const Case& c :
       {Case{IMG_COMBINE_AND, 200 & 100}, Case{IMG_COMBINE_OR, 200 | 100}, Case{IMG_COMBINE_XOR, 200 ^ 100},
        Case{IMG_COMBINE_ADD, 255}, Case{IMG_COMBINE_SUBSRC, 100}, Case{IMG_COMBINE_SUBDST, 0},
        Case{IMG_COMBINE_MUL, 78}, Case{IMG_COMBINE_DIVSRC, 255}, Case{IMG_COMBINE_DIVDST, 127},
        Case{IMG_COMBINE_AVG, 150}, Case{IMG_COMBINE_MIN, 100}, Case{IMG_COMBINE_MAX, 200}}) {
    // Built anew for each mode, because the result is written into the destination and would be
    // the next mode's input.
    ImgBitmap dest = Solid(4, 4, RGB(200, 200, 200));
    const ImgBitmap src = Solid(4, 4, RGB(100, 100, 100));
    ASSERT_EQ(ImgCombineBitmap(&dest, 0, 0, 4, 4, src, 0, 0, c.mode), IMG_SUCCESS);
    EXPECT_EQ(PixelAt(dest, 1, 1), RGB(c.result, c.result, c.result)) << "mode " << std::hex << c.mode;
  }
}

TEST(ImagingCombine, TheRectangleIsClippedToBothPictures) {
  // On black, ADD yields the source pixel itself, so copied positions can be compared directly
  // with the source.
  ImgBitmap dest = Solid(10, 10, RGB(0, 0, 0));
  ImgBitmap src = MakePattern(6, 6, 24);
  // Placed 2 left of the destination: source columns 2-5 land on columns 0-3.
  ASSERT_EQ(ImgCombineBitmap(&dest, -2, 3, 20, 20, src, 0, 0, IMG_COMBINE_ADD), IMG_SUCCESS);
  // The source's row 0 lands on row 3, and its last pixel (5, 5) lands on row 3 + 5 = 8, column -2
  // + 5 = 3. Column 4 would need source column 6, which does not exist, so it stays black, as does
  // row 2 above the rectangle.
  EXPECT_EQ(PixelAt(dest, 3, 0), PixelAt(src, 0, 2));
  EXPECT_EQ(PixelAt(dest, 8, 3), PixelAt(src, 5, 5));
  EXPECT_EQ(PixelAt(dest, 3, 4), RGB(0, 0, 0));
  EXPECT_EQ(PixelAt(dest, 2, 0), RGB(0, 0, 0));
  // The first two calls leave no common pixel: column 10 is past a destination of 10, and column 6
  // is past a source of 6. The last two have a good rectangle, so there the mode is what gets
  // refused.
  EXPECT_EQ(ImgCombineBitmap(&dest, 10, 0, 5, 5, src, 0, 0, IMG_COMBINE_ADD), IMG_ERR_INVALID_PARAM);
  EXPECT_EQ(ImgCombineBitmap(&dest, 0, 0, 5, 5, src, 6, 0, IMG_COMBINE_ADD), IMG_ERR_INVALID_PARAM);
  EXPECT_EQ(ImgCombineBitmap(&dest, 0, 0, 5, 5, src, 0, 0, 0x0C00), IMG_ERR_INVALID_PARAM);
  EXPECT_EQ(ImgCombineBitmap(&dest, 0, 0, 5, 5, src, 0, 0, 0x0301), IMG_ERR_INVALID_PARAM);
  // A palette destination keeps its palette.
  ImgBitmap mono = Solid(4, 4, RGB(0, 0, 0), 1);
  ASSERT_EQ(ImgCombineBitmap(&mono, 0, 0, 2, 4, Solid(4, 4, RGB(240, 240, 240)), 0, 0, IMG_COMBINE_ADD),
            IMG_SUCCESS);
  // Black plus 240 gives 240, which the two-entry palette can only show as white. Column 2 lies
  // outside the rectangle of width 2.
  EXPECT_EQ(PixelAt(mono, 0, 1), RGB(255, 255, 255));
  EXPECT_EQ(PixelAt(mono, 0, 2), RGB(0, 0, 0));
}

TEST(ImagingDisplay, DisplayModeChangesTheMaskedBitsAndCanBeRestored) {
  UINT saved = 0;
  // The first argument masks the bits to change, the second gives their values, and the third
  // receives the whole mode as it was before the call.
  ASSERT_EQ(ImgSetDisplayMode(0x0F, 0x05, &saved), IMG_SUCCESS);
  EXPECT_EQ(ImgGetDisplayMode() & 0x0F, 0x05u);
  UINT previous = 0;
  ImgSetDisplayMode(IMG_DISPLAY_RESAMPLE, IMG_DISPLAY_RESAMPLE, &previous);
  EXPECT_EQ(previous & 0x0F, 0x05u);
  // Bits outside both masks must still be those saved at the start, the low four must be 5 from
  // the first call, and the resample bit comes from the second.
  EXPECT_EQ(ImgGetDisplayMode(), (saved & ~0x0Fu) | 0x05u | IMG_DISPLAY_RESAMPLE);
  // The mode outlives the test, so all bits are put back for whatever runs next in the same
  // process.
  ImgSetDisplayMode(~0u, saved);
  EXPECT_EQ(ImgGetDisplayMode(), saved);
}

TEST(ImagingQpx, EveryCallOfThePhotoLibraryReportsFailureAndTouchesNothing) {
  ImgBitmap b;
  EXPECT_EQ(GetQpxPreview("/tmp/photo.qpx", &b), 0);
  EXPECT_FALSE(b.Allocated);
  // An arbitrary marker value: if the failing call wrote its output anyway, 42 would be gone.
  int percent = 42;
  EXPECT_EQ(GetQpxAlpha("/tmp/photo.qpx", &b, nullptr, &percent), 0);
  EXPECT_EQ(percent, 42);
  const RECT r{0, 0, 10, 10};
  // Zero means failure in all three functions, so a caller can take the same path as for an
  // unreadable picture.
  EXPECT_EQ(DrawQpxPreviewDC(nullptr, "/tmp/photo.qpx", &r, 0), 0);
}

}  // namespace
