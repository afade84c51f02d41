// The raster picture: image types by extension, files and memory blocks written and read back,
// damaged input, and painting on the screen.
#include "model/image_bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/imaging/img_file.h"
#include "platform/imaging/img_scan.h"
#include "tests/common/test_env.h"
#include "tests/platform/gdi_test_util.h"
#include "tests/platform/imaging_test_util.h"

using vel::test::TempDir;

namespace {

// The comparison returns text: empty when the bitmaps match, otherwise a description of the
// mismatch. Tests compare it with "" so that a failure prints that description.
std::string FirstDifference(const CImageBitmap& a, const CImageBitmap& b) {
  return vel::test::FirstDifference(a.GetBitmapHandle(), b.GetBitmapHandle());
}

}  // namespace

// The codes run from 1 to 15, and -1 means no known type. The dot belongs to the four characters
// compared, so "a.jpeg" ends in "jpeg" and matches nothing, "jpg" is too short, and "a.bmp.txt" is
// judged by ".txt" alone.
TEST(ImageBitmap, TypeComesFromTheLastFourCharactersWithoutCase) {
  const struct {
    const char* path;
    int type;
  } cases[] = {
      {"a.bmp", 1},   {"a.PNG", 2},   {"a.pcd", 3},  {"a.Pcx", 4},      {"a.tga", 5},  {"a.jpg", 6},
      {"a.JPG", 6},   {"a.Jpg", 6},   {"a.psd", 7},  {"a.tif", 8},      {"a.wmf", 9},  {"a.gif", 10},
      {"a.cur", 11},  {"a.pct", 12},  {"a.ico", 13}, {"a.dcx", 14},     {"a.qpx", 15}, {"C:\\P\\X.QPX", 15},
      {"a.jpeg", -1}, {"a.tiff", -1}, {"jpg", -1},   {"a.bmp.txt", -1}, {"", -1},      {"dir.jpg/file", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(CImageBitmap::GetImageType(c.path), c.type) << c.path;
}

TEST(ImageBitmap, SavedTypesLoadBackWithTheSameSizeAndLosslessPixels) {
  TempDir dir;
  CImageBitmap image;
  // At 24 bits a row of 37 pixels takes 111 bytes, which is not a multiple of four, so formats
  // that pad their rows have to add and skip the padding correctly.
  ASSERT_TRUE(image.CopyFrom(vel::test::MakePattern(37, 23)));
  const struct {
    const char* name;
    bool lossless;
  } cases[] = {{"p.bmp", true},  {"p.png", true}, {"p.pcx", true}, {"p.tga", true},
               {"p.jpg", false}, {"p.psd", true}, {"p.tif", true}, {"p.wmf", true}};
  for (const auto& c : cases) {
    const std::string path = (dir / c.name).string();
    // The first -1 takes the type from the extension, the second keeps the picture's own depth.
    ASSERT_TRUE(image.SaveFile(path, -1, -1, 2)) << c.name;
    EXPECT_EQ(image.GetSavedType(), CImageBitmap::GetImageType(path));
    EXPECT_EQ(image.GetSavedName(), path);
    CImageBitmap back(path);
    ASSERT_TRUE(back.IsLoaded()) << c.name;
    EXPECT_EQ(back.GetWidth(), 37) << c.name;
    EXPECT_EQ(back.GetHeight(), 23) << c.name;
    if (c.lossless) {
      EXPECT_EQ(FirstDifference(image, back), "") << c.name;
    } else {
      // JPEG does not keep exact values, so only the middle pixel is compared, with a tolerance of
      // 24 levels.
      EXPECT_EQ(back.GetBitsPerPixel(), 24);
      EXPECT_LE(vel::test::ChannelDistance(back.GetPixel(18, 11), image.GetPixel(18, 11)), 24);
    }
    // The reloaded picture's frames are reset to its size.
    EXPECT_EQ(back.GetFrame()[2], (FramePoint{37, 23})) << c.name;
  }
}

TEST(ImageBitmap, UnsavedTypesFailAndWriteNothing) {
  TempDir dir;
  CImageBitmap image;
  ASSERT_TRUE(image.CopyFrom(vel::test::MakePattern(8, 8)));
  // The first four extensions have type codes but no writer, while ".jpeg" has no code at all.
  // Both kinds must end in the same refusal.
  for (const char* name : {"x.gif", "x.qpx", "x.pcd", "x.ico", "x.jpeg"}) {
    EXPECT_FALSE(image.SaveFile((dir / name).string(), -1, -1, 0)) << name;
    // A refused save must not leave an empty or partial file behind, so the directory is checked
    // as well as the return value.
    EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
  }
  // An explicit type wins over the extension.
  EXPECT_FALSE(image.SaveFile((dir / "x.png").string(), CImageBitmap::kTypeGif, -1, 0));
  EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
  EXPECT_TRUE(image.SaveFile((dir / "x.dat").string(), CImageBitmap::kTypePng, -1, 0));
  // The block is recognised by its content, which shows that PNG data was written under the
  // neutral name. The string from the first read lives until the end of the whole expression, so
  // its pointer stays valid during the load.
  EXPECT_TRUE(CImageBitmap().LoadFromMemory(
      reinterpret_cast<const uint8_t*>(vel::test::ReadFileBytes(dir / "x.dat").data()),
      vel::test::ReadFileBytes(dir / "x.dat").size()));
  // Nothing to save without a picture.
  EXPECT_FALSE(CImageBitmap().SaveFile((dir / "empty.png").string(), -1, -1, 0));
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

// Code -1 keeps the picture's 24 bits. Codes 1 and 2 both give 8 bits, so the depth alone does not
// tell them apart; the conversion to grey under code 1 is covered by the next test.
TEST(ImageBitmap, DepthCodesGiveTheirBitsPerPixel) {
  TempDir dir;
  CImageBitmap image;
  ASSERT_TRUE(image.CopyFrom(vel::test::MakePattern(16, 16)));
  const struct {
    int code;
    int bits;
  } cases[] = {{-1, 24}, {0, 1}, {1, 8}, {2, 8}, {3, 24}, {4, 4}};
  for (const auto& c : cases) {
    // Adding one to the code keeps the minus sign out of the name: the files run from d0.bmp for
    // -1 to d5.bmp for 4, one for each case.
    const std::string path = (dir / ("d" + std::to_string(c.code + 1) + ".bmp")).string();
    ASSERT_TRUE(image.SaveFile(path, -1, c.code, 0)) << c.code;
    ImgFileInfo info;
    // The depth is taken from the written file, since the picture in memory stays at 24 bits
    // whatever code it is saved with.
    ASSERT_EQ(ImgGetFileInfo(path, &info), IMG_SUCCESS);
    EXPECT_EQ(info.BitsPerPixel, c.bits) << c.code;
  }
}

TEST(ImageBitmap, GreySaveLeavesThePictureInColourAndTwoColoursAreNotGreyed) {
  TempDir dir;
  // Three colours: the file is grey, the picture in memory keeps its colours.
  ImgBitmap b;
  ASSERT_EQ(ImgCreateBitmap(&b, 3, 1, 24), IMG_SUCCESS);
  // The arguments are row, then column, the reverse of GetPixel(x, y): the pixel set with (0, 2)
  // is read back below as GetPixel(2, 0).
  ImgSetPixelColor(&b, 0, 0, RGB(255, 0, 0));
  ImgSetPixelColor(&b, 0, 1, RGB(0, 255, 0));
  ImgSetPixelColor(&b, 0, 2, RGB(0, 0, 255));
  CImageBitmap three;
  ASSERT_TRUE(three.CopyFrom(b));
  const std::string greyPath = (dir / "grey.png").string();
  ASSERT_TRUE(three.SaveFile(greyPath, -1, 1, 0));
  EXPECT_EQ(three.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(three.GetBitsPerPixel(), 24);
  CImageBitmap grey(greyPath);
  ASSERT_TRUE(grey.IsLoaded());
  // For pure red only the 0.3 term counts: 76.5 is cut to 76, not rounded to 77.
  const BYTE g = static_cast<BYTE>(0.3 * 255);  // trunc(0.11 B + 0.59 G + 0.3 R)
  EXPECT_EQ(grey.GetPixel(0, 0), RGB(g, g, g));

  // Two colours: saved at 8 bits with the colours as they are.
  ImgSetPixelColor(&b, 0, 1, RGB(255, 0, 0));
  // The bitmap now holds red, red, blue, one colour short of the three that the grey conversion
  // needs.
  CImageBitmap two;
  ASSERT_TRUE(two.CopyFrom(b));
  const std::string twoPath = (dir / "two.bmp").string();
  ASSERT_TRUE(two.SaveFile(twoPath, -1, 1, 0));
  ImgFileInfo info;
  ASSERT_EQ(ImgGetFileInfo(twoPath, &info), IMG_SUCCESS);
  EXPECT_EQ(info.BitsPerPixel, 8);
  CImageBitmap back(twoPath);
  EXPECT_EQ(back.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(back.GetPixel(2, 0), RGB(0, 0, 255));
}

TEST(ImageBitmap, MemoryBlockKeepsPixelsAndAlpha) {
  // Without alpha: a 24-bit PNG block.
  CImageBitmap plain;
  ASSERT_TRUE(plain.CopyFrom(vel::test::MakePattern(20, 10)));
  std::vector<uint8_t> block;
  size_t size = 0;
  // The vector is sized to the data exactly, so the separate size and the vector's own size can be
  // used interchangeably when loading.
  ASSERT_TRUE(plain.SaveToMemory(&block, &size));
  EXPECT_EQ(size, block.size());
  CImageBitmap plainBack;
  ASSERT_TRUE(plainBack.LoadFromMemory(block.data(), block.size()));
  EXPECT_EQ(FirstDifference(plain, plainBack), "");
  EXPECT_FALSE(plainBack.HasAlpha());

  // With an alpha plane of several values.
  ImgBitmap b = vel::test::MakePattern(20, 10, 32);
  ImgBitmap alpha;
  ASSERT_EQ(ImgCreateBitmap(&alpha, 20, 10, 8), IMG_SUCCESS);
  // The values run from 0 to 19 * 12 = 228 across each row, so they fit a byte and the plane is
  // clearly not constant.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) alpha.Row(y)[x] = static_cast<uint8_t>(x * 12);
  // An identity grey palette makes each index stand for its own value, so the plane means the same
  // whether it is read as indices or as grey levels.
  for (int i = 0; i < 256; ++i) alpha.Palette[i] = ImgPaletteEntry{BYTE(i), BYTE(i), BYTE(i), 0};
  ASSERT_EQ(ImgSetAlpha(&b, alpha), IMG_SUCCESS);
  CImageBitmap withAlpha;
  ASSERT_TRUE(withAlpha.CopyFrom(b));
  ASSERT_TRUE(withAlpha.HasAlpha());
  // The block and size still hold the earlier save, so this also shows that a save replaces old
  // content and does not append to it.
  ASSERT_TRUE(withAlpha.SaveToMemory(&block, &size));
  CImageBitmap back;
  ASSERT_TRUE(back.LoadFromMemory(block.data(), size));
  EXPECT_TRUE(back.HasAlpha());
  // The alpha bytes are compared directly, so a loss of transparency shows up even where the
  // colours match.
  EXPECT_EQ(back.GetBitmapHandle().Alpha, withAlpha.GetBitmapHandle().Alpha);
  EXPECT_EQ(FirstDifference(withAlpha, back), "");

  // An alpha plane of one value is no alpha channel.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) alpha.Row(y)[x] = 200;
  // Setting the constant plane succeeds; it is the picture that decides, from the values, that it
  // has no alpha channel.
  ASSERT_EQ(ImgSetAlpha(&b, alpha), IMG_SUCCESS);
  CImageBitmap flat;
  ASSERT_TRUE(flat.CopyFrom(b));
  EXPECT_FALSE(flat.HasAlpha());

  // Nothing to save without a picture.
  EXPECT_FALSE(CImageBitmap().SaveToMemory(&block, &size));
  // The size still held the length of the last block, so a failed save has to clear it. A caller
  // that looks only at the size then sees nothing to read.
  EXPECT_EQ(size, 0u);
}

TEST(ImageBitmap, DamagedFilesAndBlocksFailAndLeaveTheObjectUsable) {
  TempDir dir;
  CImageBitmap good;
  ASSERT_TRUE(good.CopyFrom(vel::test::MakePattern(30, 20)));
  const std::string pngPath = (dir / "good.png").string();
  ASSERT_TRUE(good.SaveFile(pngPath, -1, -1, 0));
  const std::string bytes = vel::test::ReadFileBytes(pngPath);

  // The picture starts out loaded, so the first failing load also shows that a failed load drops
  // the old picture. Creation behaves differently: when Create fails, the previous picture is
  // kept.
  CImageBitmap image(pngPath);
  ASSERT_TRUE(image.IsLoaded());
  // The state every failed load must leave: no size, and operations that report failure instead of
  // working on a missing bitmap. Loading remains possible, as the end of the test shows.
  auto expectUnloaded = [&](const char* what) {
    EXPECT_FALSE(image.IsLoaded()) << what;
    EXPECT_EQ(image.GetWidth(), 0) << what;
    EXPECT_EQ(image.GetHeight(), 0) << what;
    EXPECT_FALSE(image.Rotate(90, 0)) << what;
    EXPECT_FALSE(image.SaveFile((dir / "out.png").string(), -1, -1, 0)) << what;
    EXPECT_EQ(image.Clone(), nullptr) << what;
  };

  // Files: missing, truncated, garbage, a picture under an extension of another kind of file.
  EXPECT_FALSE(image.LoadFile((dir / "missing.png").string()));
  expectUnloaded("missing");
  vel::test::WriteFileBytes(dir / "short.png", bytes.substr(0, bytes.size() / 2));
  EXPECT_FALSE(image.LoadFile((dir / "short.png").string()));
  expectUnloaded("truncated");
  // A BMP file starts with the letters BM, so a run of B fails at the second byte.
  vel::test::WriteFileBytes(dir / "junk.bmp", std::string(500, 'B'));
  EXPECT_FALSE(image.LoadFile((dir / "junk.bmp").string()));
  expectUnloaded("junk");
  // The bytes are a good PNG here and in the .qpx case below, so these refusals come from the name
  // alone: ".jpeg" has no type code, and ".qpx" has one but is not loaded.
  vel::test::WriteFileBytes(dir / "real.jpeg", bytes);
  EXPECT_FALSE(image.LoadFile((dir / "real.jpeg").string()));
  expectUnloaded(".jpeg");
  vel::test::WriteFileBytes(dir / "photo.qpx", bytes);
  EXPECT_FALSE(image.LoadFile((dir / "photo.qpx").string()));
  expectUnloaded("qpx");
  int w = -1, h = -1;
  UINT colors = 7;
  EXPECT_FALSE(CImageBitmap::ReadFileInfo((dir / "photo.qpx").string(), &w, &h, &colors));
  // The size stands near the start of a PNG, so a cut file may still give it to one of the
  // readers. The check fails only if both accept the file; the second is not called when the first
  // refuses.
  EXPECT_FALSE(CImageBitmap::ReadFileInfo((dir / "short.png").string(), &w, &h, &colors) &&
               CImageBitmap::GetFileInfo((dir / "short.png").string(), &w, &h, &colors));

  // Blocks: empty, null, truncations at every tenth and seeded mutations.
  EXPECT_FALSE(image.LoadFromMemory(nullptr, 10));
  EXPECT_FALSE(image.LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), 0));
  expectUnloaded("empty block");
  // Adding one keeps the step above zero and the number of cuts at ten or fewer, none reaching the
  // full length. For 1000 bytes the step is 101 and the cuts run 0, 101, up to 909.
  for (size_t cut = 0; cut < bytes.size(); cut += bytes.size() / 10 + 1) {
    EXPECT_FALSE(image.LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), cut)) << cut;
    EXPECT_EQ(image.GetWidth(), 0);
  }
  // The fixed seed gives the same damaged blocks on each run, so a failure can be repeated.
  std::mt19937 rng(11);
  for (int round = 0; round < 40; ++round) {
    std::string m = bytes;
    for (int k = 0; k < 4; ++k) m[rng() % m.size()] = static_cast<char>(rng());
    // A changed block may still decode, so either result is accepted. What must hold is
    // consistency: a loaded picture can be saved again, and a refused one has no size.
    if (image.LoadFromMemory(reinterpret_cast<const uint8_t*>(m.data()), m.size())) {
      std::vector<uint8_t> again;
      size_t n = 0;
      EXPECT_TRUE(image.SaveToMemory(&again, &n));
    } else {
      EXPECT_EQ(image.GetWidth(), 0);
    }
  }

  // The object still loads a good picture afterwards.
  EXPECT_TRUE(image.LoadFile(pngPath));
  EXPECT_EQ(image.GetWidth(), 30);
  EXPECT_TRUE(CImageBitmap::ReadFileInfo(pngPath, &w, &h, &colors));
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 20);
}

TEST(ImageBitmap, ConstructionAndCopies) {
  CImageBitmap empty;
  EXPECT_FALSE(empty.IsLoaded());
  EXPECT_EQ(empty.m_nRefCount, 1);
  EXPECT_EQ(empty.GetWidth(), 0);
  EXPECT_EQ(empty.CloneRect(0, 0, 1, 1), nullptr);

  CImageBitmap image;
  ASSERT_TRUE(image.CopyFrom(vel::test::MakePattern(40, 30)));
  image.SetResolution(300);
  image.SetResolution(0);  // ignored
  EXPECT_EQ(image.GetXResolution(), 300);
  std::unique_ptr<CImageBitmap> clone = image.Clone();
  ASSERT_NE(clone, nullptr);
  // A clone starts with a count of its own and does not share the source's.
  EXPECT_EQ(clone->m_nRefCount, 1);
  EXPECT_EQ(FirstDifference(image, *clone), "");

  // A rectangle given in any corner order, from (left, top) of (right - left) x (bottom - top).
  std::unique_ptr<CImageBitmap> part = image.CloneRect(30, 20, 10, 5);
  ASSERT_NE(part, nullptr);
  // The corners are sorted to (10, 5) and (30, 20). The right and bottom edges are exclusive,
  // giving 20 x 15 pixels; Crop, in contrast, counts its edges as inside.
  EXPECT_EQ(part->GetWidth(), 20);
  EXPECT_EQ(part->GetHeight(), 15);
  EXPECT_EQ(part->GetPixel(0, 0), image.GetPixel(10, 5));
  EXPECT_EQ(part->GetFrame()[2], (FramePoint{20, 15}));
  // A rectangle of one pixel or less is widened by a pixel on each side.
  part = image.CloneRect(7, 7, 7, 8);
  ASSERT_NE(part, nullptr);
  // Width 0 and height 1 both count as too small: x grows from 7..7 to 6..8, which is 2 wide, and
  // y from 7..8 to 6..9, which is 3 high.
  EXPECT_EQ(part->GetWidth(), 2);
  EXPECT_EQ(part->GetHeight(), 3);
  EXPECT_EQ(part->GetPixel(0, 0), image.GetPixel(6, 6));

  ASSERT_TRUE(image.Create(12, 9, 24, IMG_ORDER_BGR));
  EXPECT_EQ(image.GetWidth(), 12);
  // A 24-bit picture stores its colours in the pixels and has no palette, hence a count of zero.
  EXPECT_EQ(image.GetColorCount(), 0u);
  EXPECT_EQ(image.GetFrame()[1], (FramePoint{0, 9}));
  EXPECT_TRUE(image.SetPixel(3, 2, RGB(1, 2, 3)));
  EXPECT_EQ(image.GetPixel(3, 2), RGB(1, 2, 3));
  // Columns run from 0 to 11, so 12 is the first one outside.
  EXPECT_FALSE(image.SetPixel(12, 0, 0));
  std::vector<uint8_t> dib;
  ASSERT_TRUE(image.GetDIB(&dib));
  // A 40-byte header, then 9 rows of 12 * 3 = 36 bytes. That is already a multiple of four, so no
  // padding is added: 364 bytes in all.
  EXPECT_EQ(dib.size(), 40u + 9 * 36);
  EXPECT_FALSE(image.Create(0, 9, 24, IMG_ORDER_BGR));
  EXPECT_TRUE(image.IsLoaded());  // a failed creation keeps the picture
}

TEST(ImageBitmap, PaintStretchesOnTheScreenWithinTheClip) {
  ImgBitmap b;
  ASSERT_EQ(ImgCreateBitmap(&b, 2, 2, 24), IMG_SUCCESS);
  ImgSetPixelColor(&b, 0, 0, RGB(255, 0, 0));
  ImgSetPixelColor(&b, 0, 1, RGB(0, 255, 0));
  ImgSetPixelColor(&b, 1, 0, RGB(0, 0, 255));
  ImgSetPixelColor(&b, 1, 1, RGB(255, 255, 0));
  CImageBitmap image;
  ASSERT_TRUE(image.CopyFrom(b));

  vel::test::MemCanvas canvas(60, 60);
  CPalette* paletteBefore = canvas.dc.GetCurrentPalette();
  // Two pixels stretch over 40 on each side, so each source pixel becomes a 20 x 20 block. The
  // points checked lie 5 pixels in from the outer edges, well away from the borders between
  // blocks.
  ASSERT_TRUE(image.Paint(&canvas.dc, CRect(10, 10, 50, 50), nullptr));
  EXPECT_EQ(canvas.At(15, 15), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(45, 15), RGB(0, 255, 0));
  EXPECT_EQ(canvas.At(15, 45), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(45, 45), RGB(255, 255, 0));
  EXPECT_EQ(canvas.At(5, 5), RGB(255, 255, 255));
  EXPECT_EQ(canvas.dc.GetCurrentPalette(), paletteBefore);  // painting leaves no palette behind

  vel::test::MemCanvas clipped(60, 60);
  const CRect clip(0, 0, 30, 60);
  ASSERT_TRUE(image.Paint(&clipped.dc, CRect(10, 10, 50, 50), &clip));
  EXPECT_EQ(clipped.At(15, 15), RGB(255, 0, 0));
  // This point lies in the green block but right of the clip's edge at 30, so the canvas keeps its
  // white.
  EXPECT_EQ(clipped.At(45, 15), RGB(255, 255, 255));

  // The key colour is left out.
  vel::test::MemCanvas keyed(60, 60, RGB(9, 9, 9));
  // The canvas colour (9, 9, 9) does not occur in the picture, so finding it in the green block
  // proves that nothing was drawn there.
  ASSERT_TRUE(image.PaintTransparent(&keyed.dc, CRect(10, 10, 50, 50), RGB(0, 255, 0), nullptr));
  EXPECT_EQ(keyed.At(15, 15), RGB(255, 0, 0));
  EXPECT_EQ(keyed.At(45, 15), RGB(9, 9, 9));

  // A source rectangle of the picture into a destination.
  vel::test::MemCanvas thumb(20, 20);
  // The destination comes first, then the source. With exclusive right and bottom edges the source
  // is the single yellow pixel in the lower right, which fills the whole canvas.
  ASSERT_TRUE(image.PaintThumbnail(&thumb.dc, CRect(0, 0, 20, 20), CRect(1, 1, 2, 2)));
  EXPECT_EQ(thumb.At(10, 10), RGB(255, 255, 0));

  CImageBitmap empty;
  EXPECT_FALSE(empty.Paint(&canvas.dc, CRect(0, 0, 10, 10), nullptr));
  EXPECT_FALSE(empty.PaintTransparent(&canvas.dc, CRect(0, 0, 10, 10), 0, nullptr));
  EXPECT_FALSE(empty.PaintThumbnail(&canvas.dc, CRect(0, 0, 10, 10), CRect(0, 0, 1, 1)));
}

TEST(ImageBitmap, CompositeLaysThePictureOverTheBackgroundByItsAlpha) {
  ImgBitmap b;
  ASSERT_EQ(ImgCreateBitmap(&b, 4, 8, 24), IMG_SUCCESS);  // black, the top half opaque
  // One alpha byte per pixel, row by row: 4 x 8 makes 32, and the first 16 are the top four rows.
  b.Alpha.assign(32, 128);
  std::fill(b.Alpha.begin(), b.Alpha.begin() + 16, 255);
  CImageBitmap picture;
  ASSERT_TRUE(picture.CopyFrom(b));
  ASSERT_TRUE(picture.HasAlpha());

  CImageBitmap background;
  ASSERT_TRUE(background.Create(8, 4, 24, IMG_ORDER_BGR));
  ImgFillBitmap(&background.GetBitmapHandle(), RGB(255, 255, 255));
  // The picture is 4 x 8 and the background 8 x 4, so the picture must be resized in both
  // directions, its alpha along with its colours.
  ASSERT_TRUE(picture.CompositeOver(&background, nullptr));
  // Resized to the background: the top half opaque black, the bottom half 255 (1 - 128/255).
  EXPECT_EQ(background.GetPixel(3, 0), RGB(0, 0, 0));
  EXPECT_EQ(background.GetPixel(3, 3), RGB(127, 127, 127));

  // A part in device units mapped onto the picture's pixels.
  CImageBitmap second;
  ASSERT_TRUE(second.Create(8, 4, 24, IMG_ORDER_BGR));
  ImgFillBitmap(&second.GetBitmapHandle(), RGB(255, 255, 255));
  // The whole rectangle of 400 x 200 units stands for the 4 x 8 picture, so 25 units make one row.
  // The part from 100 to 200 is rows 4 to 7, all with alpha 128, and it fills the entire target,
  // which is why both corners come out at 127.
  EXPECT_TRUE(picture.CompositePart(&second, CRect(0, 0, 400, 200), CRect(0, 100, 400, 200)));
  EXPECT_EQ(second.GetPixel(0, 0), RGB(127, 127, 127));
  EXPECT_EQ(second.GetPixel(7, 3), RGB(127, 127, 127));
  // A whole rectangle without width maps nothing and is refused, not divided by.
  EXPECT_FALSE(picture.CompositePart(&second, CRect(5, 0, 5, 200), CRect(0, 100, 400, 200)));
  // Without alpha there is nothing to composite.
  EXPECT_FALSE(second.CompositeOver(&background, nullptr));
}

TEST(ImageBitmap, AcquireTakesAPageFromTheScanner) {
  TempDir sane;
  // SANE looks for its configuration in this directory, so the scanners of the machine running the
  // test play no part. The variable has to be set before the first scan call.
  setenv("SANE_CONFIG_DIR", sane.str().c_str(), 1);
  // Describes one simulated scanner: a colour page of 40 x 60 mm at 25 dots per inch. It is used
  // only once dll.conf, the list of backends to load, names "test".
  vel::test::WriteFileBytes(
      sane / "test.conf",
      "number_of_devices 1\nmode Color\nresolution 25.0\ntest-picture \"Color pattern\"\n"
      "tl_x 0.0\ntl_y 0.0\nbr_x 40.0\nbr_y 60.0\n");
  // No scanner: nothing changes.
  vel::test::WriteFileBytes(sane / "dll.conf", "");
  CImageBitmap image;
  EXPECT_FALSE(image.Acquire(nullptr));
  EXPECT_FALSE(image.IsLoaded());

  vel::test::WriteFileBytes(sane / "dll.conf", "test\n");
  std::vector<ImgScanSource> sources;
  // The test backend may not be installed on the machine; the test is then skipped, as there is
  // nothing to scan from.
  if (ImgScanListSources(&sources) != IMG_SUCCESS || sources.empty()) GTEST_SKIP() << "no SANE test backend";
  ASSERT_TRUE(image.Acquire(nullptr));
  EXPECT_TRUE(image.IsLoaded());
  // Millimetres become pixels through 25.4 mm to the inch: 40 * 25 / 25.4 is about 39.4 and 60 *
  // 25 / 25.4 about 59.1. The tolerance of 2 leaves room for rounding by the scanner.
  EXPECT_NEAR(image.GetWidth(), 40 * 25 / 25.4, 2);
  EXPECT_NEAR(image.GetHeight(), 60 * 25 / 25.4, 2);
  EXPECT_EQ(image.GetLogicalWidth(), image.GetWidth());
  EXPECT_EQ(image.GetBitsPerPixel(), 24);
}
