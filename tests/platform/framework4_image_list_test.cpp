// Image lists: strips cut into images, mask colours and mask bitmaps, growing and replacing, and
// drawing into a device context.
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/image_list.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"

namespace {

constexpr COLORREF kMask = RGB(191, 191, 191);
constexpr COLORREF kGreen = RGB(0, 160, 0);

// A 32-bit bitmap of width x height whose pixels come from colourAt(x, y).
template <class F>
void MakeBitmap(CBitmap& b, int width, int height, F colourAt) {
  std::vector<BYTE> bits;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colourAt(x, y);
      bits.insert(bits.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
    }
  ASSERT_TRUE(b.CreateBitmap(width, height, 1, 32, bits.data()));
}

// A green memory context of 12 x 6 pixels.
struct Canvas {
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
  Canvas() {
    dc.CreateCompatibleDC(nullptr);
    MakeBitmap(bitmap, 12, 6, [](int, int) { return kGreen; });
    old = dc.SelectObject(&bitmap);
  }
  ~Canvas() { dc.SelectObject(old); }
};

// Two images of 3 x 2 side by side: red with its top-left pixel in the mask colour, then blue.
void MakeStrip(CBitmap& strip) {
  MakeBitmap(strip, 6, 2, [](int x, int y) {
    if (x == 0 && y == 0) return kMask;
    return x < 3 ? RGB(255, 0, 0) : RGB(0, 0, 255);
  });
}

TEST(FrameworkImageList, AStripIsCutIntoImagesAndTheMaskColourDrawsAsNothing) {
  CBitmap strip;
  MakeStrip(strip);
  CImageList list;
  ASSERT_TRUE(list.Create(3, 2, ILC_COLOR24 | ILC_MASK, 0, 0));
  EXPECT_EQ(CImageList::FromHandle(list.GetSafeHandle()), &list);
  EXPECT_EQ(list.Add(&strip, kMask), 0);
  EXPECT_EQ(list.GetImageCount(), 2);

  Canvas c;
  ASSERT_TRUE(list.Draw(&c.dc, 0, CPoint(1, 1), ILD_NORMAL));
  ASSERT_TRUE(list.Draw(&c.dc, 1, CPoint(6, 1), ILD_NORMAL));
  EXPECT_EQ(c.dc.GetPixel(1, 1), kGreen);  // the masked pixel
  EXPECT_EQ(c.dc.GetPixel(2, 1), RGB(255, 0, 0));
  EXPECT_EQ(c.dc.GetPixel(3, 2), RGB(255, 0, 0));
  EXPECT_EQ(c.dc.GetPixel(4, 1), kGreen);  // outside the image
  EXPECT_EQ(c.dc.GetPixel(6, 1), RGB(0, 0, 255));
  EXPECT_FALSE(list.Draw(&c.dc, 2, CPoint(0, 0), ILD_NORMAL));

  // The mask: black where the image shows, white where it is transparent.
  ASSERT_TRUE(list.Draw(&c.dc, 0, CPoint(9, 3), ILD_MASK));
  EXPECT_EQ(c.dc.GetPixel(9, 3), RGB(255, 255, 255));
  EXPECT_EQ(c.dc.GetPixel(10, 3), RGB(0, 0, 0));

  // The handle goes with the list.
  const HIMAGELIST h = list.GetSafeHandle();
  EXPECT_TRUE(list.DeleteImageList());
  EXPECT_EQ(CImageList::FromHandle(h), nullptr);
  EXPECT_EQ(list.GetImageCount(), 0);
}

TEST(FrameworkImageList, AListWithoutAMaskKeepsEveryPixelAndAMaskBitmapClearsItsWhitePixels) {
  CBitmap strip;
  MakeStrip(strip);
  CImageList opaque;
  ASSERT_TRUE(opaque.Create(3, 2, ILC_COLOR24, 0, 1));
  EXPECT_EQ(opaque.Add(&strip, kMask), 0);
  Canvas c;
  opaque.Draw(&c.dc, 0, CPoint(0, 0), ILD_NORMAL);
  EXPECT_EQ(c.dc.GetPixel(0, 0), kMask);

  CBitmap mask;  // white (transparent) in the right column of each image
  MakeBitmap(mask, 6, 2, [](int x, int) { return x % 3 == 2 ? RGB(255, 255, 255) : RGB(0, 0, 0); });
  CImageList masked;
  ASSERT_TRUE(masked.Create(3, 2, ILC_COLOR24 | ILC_MASK, 2, 2));
  EXPECT_EQ(masked.Add(&strip, &mask), 0);
  masked.Draw(&c.dc, 1, CPoint(6, 3), ILD_TRANSPARENT);
  EXPECT_EQ(c.dc.GetPixel(6, 3), RGB(0, 0, 255));
  EXPECT_EQ(c.dc.GetPixel(8, 3), kGreen);
}

TEST(FrameworkImageList, ImagesAreReservedReplacedAndRemovedByIndex) {
  CImageList list;
  ASSERT_TRUE(list.Create(3, 2, ILC_COLOR24, 0, 1));
  EXPECT_FALSE(list.Create(3, 2, ILC_COLOR24, 0, 1));  // already made
  ASSERT_TRUE(list.SetImageCount(4));
  EXPECT_EQ(list.GetImageCount(), 4);
  Canvas c;
  list.Draw(&c.dc, 2, CPoint(0, 0), ILD_NORMAL);  // a reserved image is blank
  EXPECT_EQ(c.dc.GetPixel(0, 0), kGreen);

  CBitmap blue;
  MakeBitmap(blue, 3, 2, [](int, int) { return RGB(0, 0, 255); });
  EXPECT_TRUE(list.Replace(2, &blue, nullptr));
  EXPECT_FALSE(list.Replace(4, &blue, nullptr));
  list.Draw(&c.dc, 2, CPoint(0, 0), ILD_NORMAL);
  EXPECT_EQ(c.dc.GetPixel(2, 1), RGB(0, 0, 255));

  EXPECT_TRUE(list.Remove(0));
  EXPECT_EQ(list.GetImageCount(), 3);
  list.Draw(&c.dc, 1, CPoint(6, 0), ILD_NORMAL);  // the replaced image moved down one place
  EXPECT_EQ(c.dc.GetPixel(6, 0), RGB(0, 0, 255));
  EXPECT_TRUE(list.Remove(-1));
  EXPECT_EQ(list.GetImageCount(), 0);

  CImageList none;
  EXPECT_FALSE(none.Create(0, 17, ILC_COLOR8, 0, 0));
  EXPECT_EQ(none.Add(&blue, kMask), -1);
}

}  // namespace
