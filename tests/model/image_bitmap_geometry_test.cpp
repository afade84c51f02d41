// The raster picture's geometry and colour operations: sizes, frames and pixels after rotation,
// slant, flips, crops, stretching and the replay of a stored frame.
#include <gtest/gtest.h>

#include <cmath>

#include "model/image_bitmap.h"
#include "tests/platform/imaging_test_util.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A white w x h picture with a red top-left and a blue bottom-right 4 x 4 square.
void MakeMarked(CImageBitmap* image, int w, int h) {
  ASSERT_TRUE(image->Create(w, h, 24, IMG_ORDER_BGR));
  ImgFillBitmap(&image->GetBitmapHandle(), kWhite);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      image->SetPixel(x, y, kRed);
      image->SetPixel(w - 1 - x, h - 1 - y, kBlue);
    }
  image->UpdateInfo();
}

void Extent(const PictureFrame& f, double* w, double* h) {
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const FramePoint& p : f) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  *w = x1 - x0;
  *h = y1 - y0;
}

FramePoint Centre(const PictureFrame& f) {
  return FramePoint{(f[0].x + f[1].x + f[2].x + f[3].x) / 4, (f[0].y + f[1].y + f[2].y + f[3].y) / 4};
}

// The colour of the pixel at the position of the frame's corner k, the frame taken as centred on
// the bitmap (corner 0 is the picture's original top-left, corner 2 its bottom-right).
COLORREF ColourAtCorner(const CImageBitmap& image, int k) {
  const PictureFrame& f = image.GetFrame();
  const FramePoint c = Centre(f);
  const double x = image.GetWidth() / 2.0 + (f[k].x - c.x) * 0.9;
  const double y = image.GetHeight() / 2.0 + (f[k].y - c.y) * 0.9;
  return image.GetPixel(static_cast<int>(x), static_cast<int>(y));
}

// The centre of the pixels close to a colour.
FramePoint MarkCentre(const CImageBitmap& image, COLORREF mark) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (vel::test::ChannelDistance(image.GetPixel(x, y), mark) < 60) sx += x, sy += y, ++n;
  EXPECT_GT(n, 0);
  return n ? FramePoint{sx / n, sy / n} : FramePoint{-1, -1};
}

void ExpectFrameNear(const PictureFrame& a, const PictureFrame& b, double tolerance) {
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(a[k].x, b[k].x, tolerance) << "corner " << k;
    EXPECT_NEAR(a[k].y, b[k].y, tolerance) << "corner " << k;
  }
}

}  // namespace

TEST(ImageGeometry, QuarterTurnsSwapTheSidesAndTheFramesTurnWithThePixels) {
  for (int angle : {90, -270, 450}) {
    CImageBitmap image;
    MakeMarked(&image, 40, 20);
    ASSERT_TRUE(image.Rotate(angle, 0)) << angle;
    EXPECT_EQ(image.GetWidth(), 20) << angle;
    EXPECT_EQ(image.GetHeight(), 40) << angle;
    EXPECT_EQ(image.GetLogicalWidth(), 20);
    // Counter-clockwise: the top-left corner goes to the bottom-left, and frame A's first corner
    // with it.
    EXPECT_EQ(image.GetPixel(1, 38), kRed) << angle;
    EXPECT_EQ(image.GetPixel(18, 1), kBlue) << angle;
    EXPECT_EQ(ColourAtCorner(image, 0), kRed) << angle;
    EXPECT_EQ(ColourAtCorner(image, 2), kBlue) << angle;
    ExpectFrameNear(image.GetFrameB(), image.GetFrame(), 1e-9);
  }
}

TEST(ImageGeometry, WholeTurnsChangeNothingAndNegativeAnglesFold) {
  CImageBitmap image;
  MakeMarked(&image, 30, 10);
  const PictureFrame before = image.GetFrame();
  for (int hundredths : {36000, 72000, -36000}) {
    EXPECT_TRUE(image.Rotate(0, hundredths));
    EXPECT_EQ(image.GetWidth(), 30);
    EXPECT_EQ(image.GetFrame(), before);
  }
  CImageBitmap a, b;
  MakeMarked(&a, 30, 10);
  MakeMarked(&b, 30, 10);
  ASSERT_TRUE(a.Rotate(0, -9000));
  ASSERT_TRUE(b.Rotate(0, 27000));
  EXPECT_EQ(vel::test::FirstDifference(a.GetBitmapHandle(), b.GetBitmapHandle()), "");
  ExpectFrameNear(a.GetFrame(), b.GetFrame(), 1e-6);
  EXPECT_FALSE(CImageBitmap().Rotate(90, 0));
}

TEST(ImageGeometry, ObliqueTurnKeepsTheGrownBitmapAtTheTurnedFrame) {
  for (int hundredths : {4500, 3000, 12000}) {
    CImageBitmap image;
    MakeMarked(&image, 60, 20);
    ASSERT_TRUE(image.Rotate(0, hundredths));
    double w = 0, h = 0;
    Extent(image.GetFrameB(), &w, &h);
    EXPECT_LE(std::abs(image.GetWidth() - static_cast<int>(w)), 1) << hundredths;
    EXPECT_LE(std::abs(image.GetHeight() - static_cast<int>(h)), 1) << hundredths;
    EXPECT_EQ(image.GetLogicalWidth(), image.GetWidth());
    EXPECT_EQ(ColourAtCorner(image, 0), kRed) << hundredths;
    EXPECT_EQ(ColourAtCorner(image, 2), kBlue) << hundredths;
    // The corners outside the turned picture are white.
    EXPECT_EQ(image.GetPixel(0, 0), kWhite) << hundredths;
  }
}

TEST(ImageGeometry, SlantKeepsTheSizeAndRefusesAnglesBeyondAQuarter) {
  CImageBitmap image;
  MakeMarked(&image, 40, 20);
  const PictureFrame frame = image.GetFrameB();
  ASSERT_TRUE(image.Slant(3000, 0));
  EXPECT_EQ(image.GetWidth(), 40);
  EXPECT_EQ(image.GetHeight(), 20);
  EXPECT_EQ(image.GetFrameB(), frame);
  ASSERT_TRUE(image.Slant(0, -2000));
  EXPECT_EQ(image.GetWidth(), 40);
  EXPECT_EQ(image.GetHeight(), 20);
  EXPECT_TRUE(image.Slant(0, 0));
  EXPECT_FALSE(image.Slant(9001, 0));
  EXPECT_FALSE(image.Slant(0, -9001));
  EXPECT_EQ(image.GetWidth(), 40);
}

TEST(ImageGeometry, StretchingScalesTheLogicalSizeAndTheAspectFixResamples) {
  CImageBitmap wide;
  MakeMarked(&wide, 40, 20);
  const CRect object(0, 0, 1000, 500);
  ASSERT_TRUE(wide.ScaleLogical(object, CRect(0, 0, 2000, 500)));
  EXPECT_EQ(wide.GetLogicalWidth(), 80);
  EXPECT_EQ(wide.GetWidth(), 40);  // the pixels wait for the next rotation
  EXPECT_EQ(wide.GetFrame()[2], (FramePoint{80, 20}));
  EXPECT_EQ(wide.GetFrameB()[3], (FramePoint{80, 0}));
  ASSERT_TRUE(wide.FixAspect());
  EXPECT_EQ(wide.GetWidth(), 80);
  EXPECT_EQ(wide.GetHeight(), 20);

  // Half the width: the width is kept and the height doubled, the same proportions.
  CImageBitmap narrow;
  MakeMarked(&narrow, 40, 20);
  ASSERT_TRUE(narrow.ScaleLogical(object, CRect(0, 0, 500, 500)));
  EXPECT_EQ(narrow.GetLogicalWidth(), 20);
  ASSERT_TRUE(narrow.FixAspect());
  EXPECT_EQ(narrow.GetWidth(), 40);
  EXPECT_EQ(narrow.GetHeight(), 40);
  EXPECT_EQ(narrow.GetLogicalWidth(), 40);

  // Both sides changed: nothing. A side squeezed to nothing keeps the last size.
  CImageBitmap both;
  MakeMarked(&both, 40, 20);
  ASSERT_TRUE(both.ScaleLogical(object, CRect(0, 0, 2000, 1000)));
  EXPECT_EQ(both.GetLogicalWidth(), 40);
  ASSERT_TRUE(both.ScaleLogical(object, CRect(0, 0, 0, 500)));
  EXPECT_EQ(both.GetLogicalWidth(), 40);
  EXPECT_TRUE(both.FixAspect());
  EXPECT_EQ(both.GetWidth(), 40);

  // Resizing scales the frames with the pixels.
  ASSERT_TRUE(both.ResizeTo(20, 60));
  EXPECT_EQ(both.GetWidth(), 20);
  EXPECT_EQ(both.GetHeight(), 60);
  EXPECT_EQ(both.GetFrame()[2], (FramePoint{20, 60}));
}

TEST(ImageGeometry, FlipsMirrorTheFramesAboutTheirCentres) {
  CImageBitmap image;
  MakeMarked(&image, 30, 20);
  ASSERT_TRUE(image.FlipVertical());
  EXPECT_EQ(image.GetPixel(1, 18), kRed);
  EXPECT_EQ(image.GetFrame()[0], (FramePoint{0, 20}));
  EXPECT_EQ(image.GetFrame()[1], (FramePoint{0, 0}));
  ASSERT_TRUE(image.MirrorHorizontal());
  EXPECT_EQ(image.GetPixel(28, 18), kRed);
  EXPECT_EQ(image.GetFrameB()[0], (FramePoint{30, 20}));
  EXPECT_FALSE(CImageBitmap().FlipVertical());
}

TEST(ImageGeometry, CropNormalisesTheRectangleAndResetsTheFrames) {
  CImageBitmap image;
  MakeMarked(&image, 30, 20);
  ASSERT_TRUE(image.Rotate(0, 9000));     // frames moved away from the reset
  ASSERT_TRUE(image.Crop(15, 25, 2, 1));  // any corner order, inclusive edges
  EXPECT_EQ(image.GetWidth(), 14);
  EXPECT_EQ(image.GetHeight(), 25);
  EXPECT_EQ(image.GetLogicalWidth(), 14);
  EXPECT_EQ(image.GetFrame()[2], (FramePoint{14, 25}));
  EXPECT_EQ(image.GetFrameB()[2], (FramePoint{14, 25}));

  CImageBitmap whole;
  MakeMarked(&whole, 30, 20);
  ASSERT_TRUE(whole.Crop(-1, -1, -1, -1));
  EXPECT_EQ(whole.GetWidth(), 30);
  ASSERT_TRUE(whole.Crop(-1, -1, 500, 9));  // edges clamp to the last column
  EXPECT_EQ(whole.GetWidth(), 30);
  EXPECT_EQ(whole.GetHeight(), 10);
  EXPECT_EQ(whole.GetPixel(0, 0), kRed);

  int l = -1, t = 7, r = 3, b = -1;
  whole.NormalizePixelRect(&l, &t, &r, &b);
  EXPECT_EQ((CRect(l, t, r, b)), (CRect(0, 7, 3, 9)));

  ASSERT_TRUE(whole.Trim(5, 2, 10, 4));
  EXPECT_EQ(whole.GetWidth(), 10);
  EXPECT_EQ(whole.GetHeight(), 4);
}

TEST(ImageGeometry, StoredFrameReplaysItsSizeAndTurn) {
  // The frame of a 200 x 100 picture on a 100 x 100 bitmap: a resize and nothing else.
  CImageBitmap image;
  MakeMarked(&image, 100, 100);
  image.SetStoredFrame(
      PictureFrame{FramePoint{0, 0}, FramePoint{0, 100}, FramePoint{200, 100}, FramePoint{200, 0}});
  ASSERT_TRUE(image.ReplayFrame());
  EXPECT_EQ(image.GetWidth(), 200);
  EXPECT_EQ(image.GetHeight(), 100);
  EXPECT_EQ(image.GetPixel(1, 1), kRed);

  // The same frame listed from the opposite corner: a half turn as well.
  CImageBitmap turned;
  MakeMarked(&turned, 100, 100);
  turned.SetStoredFrame(
      PictureFrame{FramePoint{200, 100}, FramePoint{200, 0}, FramePoint{0, 0}, FramePoint{0, 100}});
  ASSERT_TRUE(turned.ReplayFrame());
  EXPECT_EQ(turned.GetWidth(), 200);
  EXPECT_EQ(turned.GetHeight(), 100);
  EXPECT_EQ(turned.GetPixel(198, 98), kRed);
  EXPECT_EQ(turned.GetPixel(1, 1), kBlue);
}

TEST(ImageGeometry, FrameOfATransformedPictureReplaysOnTheFreshPixels) {
  // (A slant leaves the frames as they are, so it has nothing to replay.)
  struct Case {
    const char* what;
    int rotation;
    bool flip;
  } cases[] = {
      {"turn 30", 3000, false}, {"turn 200", 20000, false}, {"flip", 0, true}, {"flip, turn 75", 7500, true}};
  for (const Case& c : cases) {
    CImageBitmap edited;
    MakeMarked(&edited, 80, 40);
    if (c.flip) {
      ASSERT_TRUE(edited.FlipVertical());
    }
    if (c.rotation) {
      ASSERT_TRUE(edited.Rotate(0, c.rotation));
    }

    CImageBitmap fresh;
    MakeMarked(&fresh, 80, 40);
    fresh.SetStoredFrame(edited.GetFrame());
    ASSERT_TRUE(fresh.ReplayFrame()) << c.what;
    EXPECT_LE(std::abs(fresh.GetWidth() - edited.GetWidth()), 2) << c.what;
    EXPECT_LE(std::abs(fresh.GetHeight() - edited.GetHeight()), 2) << c.what;
    // The marks land where the edit put them.
    for (COLORREF mark : {kRed, kBlue}) {
      const FramePoint a = MarkCentre(edited, mark), b = MarkCentre(fresh, mark);
      EXPECT_NEAR(a.x, b.x, 2.5) << c.what;
      EXPECT_NEAR(a.y, b.y, 2.5) << c.what;
    }
  }
}

TEST(ImageGeometry, UnusableStoredFrameIsRefused) {
  CImageBitmap image;
  MakeMarked(&image, 40, 20);
  const double nan = std::nan("");
  for (const PictureFrame& f :
       {PictureFrame{FramePoint{0, 0}, FramePoint{0, nan}, FramePoint{40, 20}, FramePoint{40, 0}},
        PictureFrame{FramePoint{0, 0}, FramePoint{0, 20}, FramePoint{1e300, 20}, FramePoint{1e300, 0}},
        PictureFrame{FramePoint{0, 0}, FramePoint{0, 20}, FramePoint{INFINITY, 20}, FramePoint{40, 0}}}) {
    image.SetStoredFrame(f);
    EXPECT_FALSE(image.ReplayFrame());
    EXPECT_EQ(image.GetWidth(), 40);
    EXPECT_EQ(image.GetHeight(), 20);
  }
  // A frame without area replays no size change.
  image.SetStoredFrame(PictureFrame{});
  EXPECT_TRUE(image.ReplayFrame());
  EXPECT_EQ(image.GetWidth(), 40);
}

TEST(ImageColour, GreyNeedsThreeColoursAndWeighsTheChannels) {
  CImageBitmap two;
  ASSERT_TRUE(two.Create(4, 1, 24, IMG_ORDER_BGR));
  two.SetPixel(0, 0, kRed);
  EXPECT_FALSE(two.ToGrayscale());
  EXPECT_EQ(two.GetPixel(0, 0), kRed);

  two.SetPixel(1, 0, RGB(10, 200, 30));
  ASSERT_TRUE(two.ToGrayscale());
  const BYTE red = static_cast<BYTE>(0.3 * 255);
  const BYTE mixed = static_cast<BYTE>(0.11 * 30 + 0.59 * 200 + 0.3 * 10);
  EXPECT_EQ(two.GetPixel(0, 0), RGB(red, red, red));
  EXPECT_EQ(two.GetPixel(1, 0), RGB(mixed, mixed, mixed));
  EXPECT_EQ(two.GetPixel(2, 0), RGB(0, 0, 0));

  ASSERT_TRUE(two.SetBitsPerPixel(8));
  EXPECT_EQ(two.GetBitsPerPixel(), 8);
  EXPECT_EQ(two.GetColorCount(), 256u);
  EXPECT_EQ(two.GetPixel(1, 0), RGB(mixed, mixed, mixed));
}

TEST(ImageColour, TracingPreparationIsolatesAColour) {
  // A picture in two colours on white, each covering a large block.
  CImageBitmap image;
  ASSERT_TRUE(image.Create(40, 40, 24, IMG_ORDER_BGR));
  ImgFillBitmap(&image.GetBitmapHandle(), kWhite);
  for (int y = 5; y < 20; ++y)
    for (int x = 5; x < 35; ++x) image.SetPixel(x, y, kRed);
  for (int y = 25; y < 35; ++y)
    for (int x = 5; x < 35; ++x) image.SetPixel(x, y, kBlue);
  image.UpdateInfo();

  int count = 0;
  const std::vector<uint32_t> colours = image.PickTraceColours(&count);
  ASSERT_EQ(count, 2);
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(image.GetBitsPerPixel(), 4);
  // Largest first; palette values are blue, green, red bytes: the red block is the larger.
  EXPECT_GT(colours[0] >> 16 & 0xFF, 128u);
  EXPECT_GT(colours[1] & 0xFF, 128u);

  std::unique_ptr<CImageBitmap> red = image.Clone();
  ASSERT_TRUE(red->IsolateColour(colours[0]));
  EXPECT_EQ(red->GetBitsPerPixel(), 1);
  EXPECT_EQ(red->GetPixel(10, 10), RGB(0, 0, 0));
  EXPECT_EQ(red->GetPixel(10, 30), kWhite);
  // A colour the picture does not hold finds nothing.
  std::unique_ptr<CImageBitmap> none = image.Clone();
  EXPECT_FALSE(none->IsolateColour(0x00123456));

  std::unique_ptr<CImageBitmap> mono = image.Clone();
  ASSERT_TRUE(mono->ToMonochrome());
  EXPECT_EQ(mono->GetBitsPerPixel(), 1);
  EXPECT_EQ(mono->GetColorCount(), 2u);
  EXPECT_TRUE(mono->LightenMonochrome());
  EXPECT_EQ(mono->GetPixel(10, 30), RGB(192, 192, 192));
  EXPECT_EQ(mono->GetPixel(1, 1), kWhite);
}
