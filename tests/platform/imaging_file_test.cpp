// Loading and saving pictures through the imaging toolkit: every written format reads back, damaged
// and oversized files fail cleanly, and the format is taken from the content.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/imaging/img_bitmap.h"
#include "platform/imaging/img_color.h"
#include "platform/imaging/img_file.h"
#include "tests/common/test_env.h"
#include "tests/platform/imaging_test_util.h"

using vel::test::FirstDifference;
using vel::test::MakePattern;
using vel::test::PixelAt;
using vel::test::TempDir;

namespace {

// The lossless flag chooses how a picture is compared after loading: pixel for pixel, or by one
// sample with a tolerance.
struct FormatCase {
  int format;
  const char* extension;
  bool lossless;
};

// The extension only names the file on disk. What is written is decided by the format constant
// passed to ImgSaveFile.
const FormatCase kFormats[] = {
    {IMG_FILE_BMP, ".bmp", true}, {IMG_FILE_PNG, ".png", true},   {IMG_FILE_PCX, ".pcx", true},
    {IMG_FILE_TGA, ".tga", true}, {IMG_FILE_PSD, ".psd", true},   {IMG_FILE_TIFF, ".tif", true},
    {IMG_FILE_WMF, ".wmf", true}, {IMG_FILE_JPEG, ".jpg", false},
};

// Copies the text without a terminating zero, so the loader sees exactly the characters given.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(ImagingFile, EveryWrittenFormatLoadsBackWithTheSameSizeAndLosslessOnesWithTheSamePixels) {
  TempDir dir;
  for (const int bits : {1, 4, 8, 24}) {
    // An odd width makes rows need padding at all four depths: 37 pixels take 5, 19, 37 and 111
    // bytes at 1, 4, 8 and 24 bits, and are padded to 8, 20, 40 and 112. That gives the padding
    // check below something to look at in each case.
    const ImgBitmap picture = MakePattern(37, 23, bits);
    for (const FormatCase& f : kFormats) {
      SCOPED_TRACE(std::string(f.extension) + " at " + std::to_string(bits) + " bits");
      // The depth is part of the name, so no pass can read back a file left by an earlier one.
      const std::string path = (dir / ("p" + std::to_string(bits) + f.extension)).string();
      ASSERT_EQ(ImgSaveFile(path, picture, f.format), IMG_SUCCESS);
      ImgBitmap back;
      ASSERT_EQ(ImgLoadFile(path, &back), IMG_SUCCESS);
      EXPECT_EQ(back.Width, 37);
      EXPECT_EQ(back.Height, 23);
      // Loaded pictures come out top-down even from formats such as BMP that usually store the
      // bottom row first. Code that walks rows after a load may rely on this.
      EXPECT_EQ(back.RowOrder, IMG_TOP_DOWN);
      // The bytes that pad each row to 4 bytes are cleared (they reach DIBs and files).
      for (int y = 0; y < back.Height; ++y)
        for (int i = ImgRowBytes(back.Width, back.BitsPerPixel); i < back.BytesPerLine; ++i)
          ASSERT_EQ(back.Row(y)[i], 0) << "row " << y << " byte " << i;
      if (f.lossless) {
        // FirstDifference gives an empty string when the pictures match. The depth after loading
        // is not checked here; the next test does that for the formats that keep it.
        EXPECT_EQ(FirstDifference(picture, back), "");
      } else {
        EXPECT_EQ(back.BitsPerPixel, 24);  // JPEG is always written in true colour
        // A single sample, row 11 and column 17, with a wide margin for what JPEG compression does
        // to a detailed pattern.
        EXPECT_LE(vel::test::ChannelDistance(PixelAt(picture, 11, 17), PixelAt(back, 11, 17)), 60);
      }
    }
  }
}

TEST(ImagingFile, WrittenDepthsReadBackWhereTheFormatKeepsThem) {
  TempDir dir;
  for (const int bits : {1, 4, 8, 24}) {
    const ImgBitmap picture = MakePattern(20, 10, bits);
    // Depth is asserted for these two formats alone, because other writers may store the same
    // colours at another depth and still pass the pixel comparison above.
    for (const int format : {IMG_FILE_BMP, IMG_FILE_WMF}) {
      std::vector<uint8_t> data;
      ASSERT_EQ(ImgSaveMemory(&data, picture, format), IMG_SUCCESS);
      ImgBitmap back;
      ASSERT_EQ(ImgLoadMemory(data.data(), data.size(), &back), IMG_SUCCESS);
      EXPECT_EQ(back.BitsPerPixel, bits) << "format " << format;
    }
  }
  // Saving with a depth converts a copy; the handle keeps its own.
  const ImgBitmap colour = MakePattern(20, 10, 24);
  std::vector<uint8_t> data;
  // The picture is 24-bit and the file is asked for at 8 bits, so the reduction has to happen
  // inside the save.
  ASSERT_EQ(ImgSaveMemory(&data, colour, IMG_FILE_BMP, 8), IMG_SUCCESS);
  EXPECT_EQ(colour.BitsPerPixel, 24);
  ImgBitmap back;
  ASSERT_EQ(ImgLoadMemory(data.data(), data.size(), &back), IMG_SUCCESS);
  EXPECT_EQ(back.BitsPerPixel, 8);
  // Loading with a depth converts the result.
  ASSERT_EQ(ImgLoadMemory(data.data(), data.size(), &back, 24), IMG_SUCCESS);
  // The data is still the 8-bit file from above, so the 24 can only come from the conversion after
  // decoding.
  EXPECT_EQ(back.BitsPerPixel, 24);
}

TEST(ImagingFile, MemoryRoundTripOfThePngWithAlphaKeepsTheAlphaPlane) {
  ImgBitmap picture = MakePattern(16, 12, 24);
  // The alpha plane is handed over as an ordinary picture whose grey level is the opacity: 0 in
  // the left half and 200 in the right. It must have the same 16 x 12 size as the picture.
  ImgBitmap alpha;
  ASSERT_EQ(ImgCreateBitmap(&alpha, 16, 12, 24), IMG_SUCCESS);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) ImgSetPixelColor(&alpha, y, x, x < 8 ? RGB(0, 0, 0) : RGB(200, 200, 200));
  ASSERT_EQ(ImgSetAlpha(&picture, alpha), IMG_SUCCESS);

  std::vector<uint8_t> data;
  ASSERT_EQ(ImgSaveMemory(&data, picture, IMG_FILE_PNG_ALPHA, 0, -5), IMG_SUCCESS);
  ImgBitmap back;
  ASSERT_EQ(ImgLoadMemory(data.data(), data.size(), &back), IMG_SUCCESS);
  ASSERT_TRUE(back.HasAlpha());
  // Alpha holds one byte per pixel, row after row, so index 15 is the last pixel of the first row
  // and belongs to the right half.
  EXPECT_EQ(back.Alpha[0], 0);
  EXPECT_EQ(back.Alpha[15], 200);
  // The colours under alpha 0 must survive too. Multiplying colour by alpha on the way out would
  // turn the left half black.
  EXPECT_EQ(FirstDifference(picture, back), "");

  // The plain PNG format carries no alpha.
  ASSERT_EQ(ImgSaveMemory(&data, picture, IMG_FILE_PNG, 24), IMG_SUCCESS);
  ASSERT_EQ(ImgLoadMemory(data.data(), data.size(), &back), IMG_SUCCESS);
  // The same handle had an alpha plane from the load before, so this also shows that a load drops
  // the old plane.
  EXPECT_FALSE(back.HasAlpha());
  EXPECT_EQ(back.BitsPerPixel, 24);
}

TEST(ImagingFile, JpegFactorMapsLinearlyOntoQualityAndSmallerFactorsGiveLargerFiles) {
  // The factor range 2-255 maps onto quality 100-1. For 128 that is 100 - 126 * 99 / 253 = 50.7,
  // rounded to 51.
  EXPECT_EQ(ImgJpegQualityFromFactor(2), 100);
  EXPECT_EQ(ImgJpegQualityFromFactor(255), 1);
  EXPECT_EQ(ImgJpegQualityFromFactor(128), 51);
  EXPECT_EQ(ImgJpegQualityFromFactor(0), 100);  // clamped
  EXPECT_EQ(ImgJpegQualityFromFactor(1000), 1);

  const ImgBitmap picture = MakePattern(96, 64, 24);
  // Starting from the largest possible size lets the first factor pass without a special case.
  // After that, each file must be strictly smaller than the one before.
  size_t previous = SIZE_MAX;
  for (const int factor : {2, 60, 150, 255}) {
    std::vector<uint8_t> data;
    ASSERT_EQ(ImgSaveMemory(&data, picture, IMG_FILE_JPEG, 0, factor), IMG_SUCCESS);
    EXPECT_LT(data.size(), previous) << "factor " << factor;
    previous = data.size();
  }
}

TEST(ImagingFile, FormatComesFromTheContentNotTheName) {
  TempDir dir;
  const ImgBitmap picture = MakePattern(9, 7, 24);
  const std::string path = (dir / "really_a_png.bmp").string();
  ASSERT_EQ(ImgSaveFile(path, picture, IMG_FILE_PNG), IMG_SUCCESS);
  ImgBitmap back;
  ASSERT_EQ(ImgLoadFile(path, &back), IMG_SUCCESS);
  EXPECT_EQ(FirstDifference(picture, back), "");
  // The information call has to look at the content as well, or it would report BMP because of the
  // name.
  ImgFileInfo info;
  ASSERT_EQ(ImgGetFileInfo(path, &info), IMG_SUCCESS);
  EXPECT_EQ(info.Format, IMG_FILE_PNG);

  // Text that ImageMagick would happily interpret as a drawing script is no picture here.
  const auto script = Bytes("push graphic-context\nviewbox 0 0 10 10\nimage over 0,0 0,0 '/etc/passwd'\n");
  // From here on the inputs are refused with the same format error, the empty buffer with a null
  // pointer included. A caller therefore needs no length check of its own before calling.
  EXPECT_EQ(ImgLoadMemory(script.data(), script.size(), &back), IMG_ERR_FILE_FORMAT);
  const auto svg = Bytes("<?xml version=\"1.0\"?><svg width=\"10\" height=\"10\"></svg>");
  EXPECT_EQ(ImgLoadMemory(svg.data(), svg.size(), &back), IMG_ERR_FILE_FORMAT);
  EXPECT_EQ(ImgLoadMemory(nullptr, 0, &back), IMG_ERR_FILE_FORMAT);
  EXPECT_EQ(FirstDifference(picture, back), "");  // failed loads left the handle as it was
}

TEST(ImagingFile, FileInformationGivesSizeAndDepthWithoutKeepingPixels) {
  TempDir dir;
  struct Case {
    int format;
    const char* name;
    int bits;
  };
  for (const Case& c :
       {Case{IMG_FILE_BMP, "a.bmp", 8}, Case{IMG_FILE_BMP, "b.bmp", 4}, Case{IMG_FILE_PNG, "c.png", 24},
        Case{IMG_FILE_WMF, "d.wmf", 1}, Case{IMG_FILE_TIFF, "e.tif", 24}}) {
    SCOPED_TRACE(c.name);
    ImgBitmap picture = MakePattern(41, 17, c.bits);
    // BMP and PNG store resolution per metre as a whole number. Taken as dots per inch, 300
    // becomes 11811, which converts back to 299.9994, so a reader that cuts instead of rounding
    // would report 299.
    picture.XResolution = picture.YResolution = 300;
    const std::string path = (dir / c.name).string();
    ASSERT_EQ(ImgSaveFile(path, picture, c.format), IMG_SUCCESS);
    ImgFileInfo info;
    ASSERT_EQ(ImgGetFileInfo(path, &info), IMG_SUCCESS);
    EXPECT_EQ(info.Width, 41);
    EXPECT_EQ(info.Height, 17);
    EXPECT_EQ(info.BitsPerPixel, c.bits);
    EXPECT_EQ(info.XResolution, 300);
    EXPECT_EQ(info.Format, c.format);
    // The library returns an unsigned size, so it is cast to the signed 64-bit type to avoid a
    // mixed comparison.
    EXPECT_EQ(info.SizeOfFile, static_cast<int64_t>(std::filesystem::file_size(path)));
  }
  ImgFileInfo info;
  // A file that cannot be opened has its own code, distinct from one that opens but holds no known
  // format.
  EXPECT_EQ(ImgGetFileInfo((dir / "missing.png").string(), &info), IMG_ERR_FILE_OPEN);
}

TEST(ImagingFile, FormatsThatAreNotWrittenFailAndWriteNothing) {
  TempDir dir;
  const ImgBitmap picture = MakePattern(8, 8, 24);
  const std::string path = (dir / "x.gif").string();
  // Three different reasons to fail follow: a format that is not written, a picture without
  // pixels, and a folder that does not exist. None may leave a file, which the last line checks
  // for all of them together.
  EXPECT_EQ(ImgSaveFile(path, picture, 7), IMG_ERR_FORMAT_NOT_SAVED);
  EXPECT_FALSE(std::filesystem::exists(path));
  ImgBitmap empty;
  EXPECT_EQ(ImgSaveFile(path, empty, IMG_FILE_PNG), IMG_ERR_NO_BITMAP);
  EXPECT_EQ(ImgSaveFile((dir / "no/such/dir/x.png").string(), picture, IMG_FILE_PNG), IMG_ERR_FILE_WRITE);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // no temporary file left behind
}

TEST(ImagingFile, TruncatedFilesFailToLoadAndLeaveTheHandleUsable) {
  const ImgBitmap picture = MakePattern(64, 48, 24);
  for (const int format : {IMG_FILE_PNG, IMG_FILE_JPEG, IMG_FILE_BMP, IMG_FILE_TIFF, IMG_FILE_WMF}) {
    SCOPED_TRACE("format " + std::to_string(format));
    std::vector<uint8_t> data;
    ASSERT_EQ(ImgSaveMemory(&data, picture, format), IMG_SUCCESS);
    // Its size and depth differ from the saved picture, so a partly applied load would show in the
    // width.
    ImgBitmap target = MakePattern(5, 5, 8);
    // The cuts fall in different places: half and nine tenths usually end inside the pixel data,
    // while 20 bytes leave barely a header. Multiplying before dividing keeps the nine tenths
    // accurate for small files.
    for (const size_t keep : {data.size() / 2, data.size() * 9 / 10, size_t{20}}) {
      const int rc = ImgLoadMemory(data.data(), keep, &target);
      // Any negative code will do, since which error comes up depends on the format and on where
      // the data stops.
      EXPECT_LT(rc, 0) << "kept " << keep << " of " << data.size();
    }
    EXPECT_EQ(target.Width, 5);
    // Writing the last pixel of the 5 x 5 picture shows that its buffer is still there after three
    // failed loads.
    EXPECT_EQ(ImgSetPixelColor(&target, 4, 4, RGB(255, 255, 255)), IMG_SUCCESS);
  }
}

// A BMP header with the given size and no pixels behind it.
std::vector<uint8_t> BmpHeader(int32_t width, int32_t height) {
  // 14 bytes of file header and 40 of picture header. Fields not set below stay 0, which for the
  // compression field means uncompressed.
  std::vector<uint8_t> v(54, 0);
  // Writes the low byte first, as BMP requires, whatever the byte order of the machine: 100000 is
  // 0x186A0 and becomes A0 86 01 00.
  auto put32 = [&v](size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
  };
  v[0] = 'B', v[1] = 'M';
  // The fields are the file size at 2, the start of the pixels at 10, the header size at 14, the
  // width at 18 and the height at 22. Size and start are both 54, so the file ends where its
  // pixels should begin.
  put32(2, 54), put32(10, 54), put32(14, 40), put32(18, static_cast<uint32_t>(width)),
      put32(22, static_cast<uint32_t>(height));
  v[26] = 1, v[28] = 24;
  return v;
}

TEST(ImagingFile, ImagesAboveTheLimitsAreRefusedBeforeDecoding) {
  ImgBitmap target = MakePattern(3, 3, 24);
  // The sizes test a huge square, a single row that is one pixel too wide, and a square of 144
  // million pixels.
  for (const auto& [w, h] :
       {std::pair{100000, 100000}, std::pair{IMG_MAX_SIDE + 1, 1}, std::pair{12000, 12000}}) {
    const auto bmp = BmpHeader(w, h);
    // The data has no pixels, so a decoder that went ahead would fail for that reason instead.
    // Getting the size error shows that the dimensions are checked first, before memory for them
    // is needed.
    EXPECT_EQ(ImgLoadMemory(bmp.data(), bmp.size(), &target), IMG_ERR_TOO_LARGE) << w << "x" << h;
  }
  EXPECT_EQ(target.Width, 3);
  // Our own operations refuse such sizes as well.
  ImgBitmap big;
  EXPECT_EQ(ImgCreateBitmap(&big, IMG_MAX_SIDE + 1, 1, 24), IMG_ERR_TOO_LARGE);
  // At 1 bit this picture would need just 1500 * 12000 = 18 million bytes. It is refused all the
  // same, so a low depth does not lift the limit.
  EXPECT_EQ(ImgCreateBitmap(&big, 12000, 12000, 1), IMG_ERR_TOO_LARGE);
}

TEST(ImagingFile, RandomDamageNeverCrashesAndWhatLoadsCanBeSavedAgain) {
  const ImgBitmap picture = MakePattern(24, 16, 8);
  // A fixed seed, and a generator whose output the C++ standard defines, so a failing round can be
  // repeated exactly.
  std::mt19937 random(1234);
  for (const int format : {IMG_FILE_BMP, IMG_FILE_PNG, IMG_FILE_PCX, IMG_FILE_TGA, IMG_FILE_PSD,
                           IMG_FILE_TIFF, IMG_FILE_WMF, IMG_FILE_JPEG}) {
    std::vector<uint8_t> data;
    ASSERT_EQ(ImgSaveMemory(&data, picture, format), IMG_SUCCESS);
    for (int round = 0; round < 12; ++round) {
      std::vector<uint8_t> damaged = data;
      // Between 1 and 8 bytes are overwritten. Several may hit the same place or keep the old
      // value, so a round can even leave the file intact.
      const int changes = 1 + static_cast<int>(random() % 8);
      for (int i = 0; i < changes; ++i) damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
      ImgBitmap back;
      // Both outcomes are accepted, since damage to a pixel still gives a valid file. What must
      // hold is that a picture reported as loaded is consistent enough to be written out again.
      if (ImgLoadMemory(damaged.data(), damaged.size(), &back) == IMG_SUCCESS) {
        std::vector<uint8_t> again;
        EXPECT_EQ(ImgSaveMemory(&again, back, IMG_FILE_PNG), IMG_SUCCESS);
      }
    }
  }
}

}  // namespace
