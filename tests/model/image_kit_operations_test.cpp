// What the exports, the picture dialogs and the resample command rely on from a picture beyond
// what the picture's own tests cover: a creation the toolkit cannot hold fails and keeps the
// picture, JPEG files are written at 24 bits whatever depth is asked for, and a resize that is
// refused leaves every pixel as it was.
#include <gtest/gtest.h>

#include <vector>

#include "model/image_bitmap.h"
#include "platform/imaging/img_file.h"
#include "tests/common/test_env.h"
#include "tests/platform/imaging_test_util.h"

namespace {

std::vector<COLORREF> Pixels(const CImageBitmap& p) {
  std::vector<COLORREF> v;
  for (int y = 0; y < p.GetHeight(); ++y)
    for (int x = 0; x < p.GetWidth(); ++x) v.push_back(p.GetPixel(x, y));
  return v;
}

TEST(ImageKitOperations, CreationBeyondTheToolkitsLimitsFailsAndKeepsThePicture) {
  CImageBitmap image;
  ASSERT_TRUE(image.CopyFrom(vel::test::MakePattern(9, 7)));
  const std::vector<COLORREF> before = Pixels(image);
  EXPECT_FALSE(image.Create(IMG_MAX_SIDE + 1, 10, 24, IMG_ORDER_BGR));
  EXPECT_FALSE(image.Create(12000, 12000, 24, IMG_ORDER_BGR));  // more pixels than it holds
  EXPECT_TRUE(image.IsLoaded());
  EXPECT_EQ(Pixels(image), before);
}

TEST(ImageKitOperations, JpegIsWrittenAtTwentyFourBitsWhateverTheDepthCode) {
  vel::test::TempDir dir;
  CImageBitmap image;
  ASSERT_TRUE(image.CopyFrom(vel::test::MakePattern(16, 16)));
  for (int code : {-1, 0, 2, 3}) {
    const std::string path = (dir / ("d" + std::to_string(code + 1) + ".jpg")).string();
    ASSERT_TRUE(image.SaveFile(path, -1, code, 2)) << code;
    ImgFileInfo info;
    ASSERT_EQ(ImgGetFileInfo(path, &info), IMG_SUCCESS);
    EXPECT_EQ(info.FormatName, "JPEG");
    EXPECT_EQ(info.BitsPerPixel, 24) << code;
  }
  EXPECT_EQ(image.GetBitsPerPixel(), 24);  // the picture keeps its own depth
}

TEST(ImageKitOperations, RefusedResizesLeaveEveryPixel) {
  for (int bits : {8, 24}) {
    CImageBitmap image;
    ASSERT_TRUE(image.CopyFrom(vel::test::MakePattern(9, 7, bits)));
    const std::vector<COLORREF> before = Pixels(image);
    for (int mode : {0, 2}) {
      EXPECT_FALSE(image.Resize(0, 7, mode));
      EXPECT_FALSE(image.Resize(9, -1, mode));
      EXPECT_FALSE(image.Resize(IMG_MAX_SIDE + 1, 7, mode));
      EXPECT_EQ(image.GetWidth(), 9);
      EXPECT_EQ(image.GetBitsPerPixel(), bits);
      EXPECT_EQ(Pixels(image), before) << bits << " " << mode;
      ASSERT_TRUE(image.Resize(18, 14, mode));
      EXPECT_EQ(image.GetWidth(), 18);
      EXPECT_EQ(image.GetHeight(), 14);
      EXPECT_EQ(image.GetBitsPerPixel(), bits);  // a palette picture keeps its depth
      ASSERT_TRUE(image.CopyFrom(vel::test::MakePattern(9, 7, bits)));
    }
  }
}

}  // namespace
