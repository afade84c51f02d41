// The picture holder: sharing with copy on write, the stored form in both directions and the search
// for moved picture files, the pixel operations and the geometry that follows the object.
#include "model/image_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "platform/archive/archive_exception.h"
#include "res/resources.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "tests/common/mutate.h"
#include "tests/common/test_env.h"
#include "tests/model/model_test_util.h"
#include "tests/model/picture_test_util.h"

using namespace vel::test;

namespace {

// The current folder for the lifetime of the object.
// The folder before may be gone already (a document opened there moved the current folder into a
// temporary folder of an earlier test): then there is nothing to go back to.
class CurrentFolderScope {
 public:
  explicit CurrentFolderScope(const std::filesystem::path& p) : old_(std::filesystem::current_path(ec_)) {
    std::filesystem::current_path(p);
  }
  ~CurrentFolderScope() {
    if (!old_.empty()) std::filesystem::current_path(old_, ec_);
  }

 private:
  std::error_code ec_;
  std::filesystem::path old_;
};

void SavePng(const std::filesystem::path& p, int w, int h, COLORREF color) {
  std::filesystem::create_directories(p.parent_path());
  CImageBitmap image;
  FillPicture(&image, w, h, [color](int, int) { return color; });
  ASSERT_TRUE(image.SaveFile(p.string(), -1, -1, 0));
}

// The bytes of a holder stored by path, built field by field.
std::string ByPathRecord(WORD mode, const std::string& path) {
  Bytes b;
  b.u16(mode).u16(1).u32(0x00112233).u32(300).u32(400);
  b.s.append(64, '\0');  // a blank frame
  b.u32(0);
  b.s += char(path.size());
  b.s += path;
  return b.s;
}

template <class F>
void ExpectArchiveError(F&& f) {
  try {
    f();
    ADD_FAILURE() << "no archive exception";
  } catch (CArchiveException&) {
  }
}

}  // namespace

TEST(ImageData, CloneSharesUntilTheFirstChangeAndThenBothOwnTheirPixels) {
  CImageData a;
  GivePicture(&a, 8, 4, [](int, int) { return kRed; });
  a.m_nFillMode = CImageData::kFillTile;
  a.m_sizeTile = CSize(500, 600);
  a.m_bAlphaEffect = TRUE;
  std::unique_ptr<CImageData> b = a.Clone();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->GetBitmap(), a.GetBitmap());
  EXPECT_EQ(a.GetBitmap()->m_nRefCount, 2);
  EXPECT_EQ(b->m_nFillMode, CImageData::kFillTile);
  EXPECT_EQ(b->m_sizeTile, CSize(500, 600));
  EXPECT_TRUE(b->m_bAlphaEffect);

  ASSERT_TRUE(b->ApplyEffect(13, 0, 0));  // invert
  EXPECT_NE(b->GetBitmap(), a.GetBitmap());
  EXPECT_EQ(a.GetBitmap()->m_nRefCount, 1);
  EXPECT_EQ(b->GetBitmap()->m_nRefCount, 1);
  EXPECT_EQ(a.GetBitmap()->GetPixel(3, 2), kRed);
  EXPECT_EQ(b->GetBitmap()->GetPixel(3, 2), 0xFFFF00u);
  EXPECT_TRUE(b->m_bSaveInside);
  EXPECT_FALSE(a.m_bSaveInside);

  CImageData empty;
  EXPECT_FALSE(empty.Clone());
  EXPECT_FALSE(empty.ApplyEffect(0, 0, 1));
}

TEST(ImageData, AFailedPrivateCopyKeepsSharingAndFailsTheChange) {
  TempDir dir;
  CImageData a;
  a.LoadFile((dir / "missing.png").string());  // an image that is not loaded cannot be copied
  ASSERT_TRUE(a.GetBitmap());
  std::unique_ptr<CImageData> b = a.Clone();
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->Unshare());
  EXPECT_FALSE(b->MirrorHorizontal());
  EXPECT_EQ(b->GetBitmap(), a.GetBitmap());
  EXPECT_EQ(a.GetBitmap()->m_nRefCount, 2);
  b.reset();
  EXPECT_EQ(a.GetBitmap()->m_nRefCount, 1);
}

TEST(ImageData, CopyToGivesAPrivateCopyOfAnInsidePictureAndReloadsAPictureByPath) {
  TempDir dir;
  const std::string file = (dir / "p.png").string();
  SavePng(file, 6, 3, kGreen);

  CImageData inside;
  GivePicture(&inside, 5, 5, [](int, int) { return kBlue; });
  inside.m_bSaveInside = TRUE;
  inside.m_nFillMode = CImageData::kFillStretch;
  CImageData target;
  ASSERT_TRUE(inside.CopyTo(&target));
  ASSERT_TRUE(target.HasLoadedImage());
  EXPECT_NE(target.GetBitmap(), inside.GetBitmap());
  EXPECT_EQ(inside.GetBitmap()->m_nRefCount, 1);
  EXPECT_TRUE(target.m_bSaveInside);
  EXPECT_EQ(target.m_nFillMode, CImageData::kFillStretch);

  CImageData byPath;
  byPath.LoadFile(file);
  CImageData target2;
  ASSERT_TRUE(byPath.CopyTo(&target2));
  ASSERT_TRUE(target2.HasLoadedImage());
  EXPECT_EQ(target2.m_strFileName, file);
  EXPECT_EQ(target2.GetBitmap()->GetPixel(1, 1), kGreen);
  EXPECT_FALSE(byPath.CopyTo(nullptr));
}

TEST(ImageData, InsidePictureRoundTripsWithEverySetting) {
  CImageData a;
  GivePicture(
      &a, 7, 5, [](int x, int y) { return RGB(x * 30, y * 40, 7); },
      [](int x, int) { return x < 3 ? 0 : 255; });
  a.m_nFillMode = CImageData::kFillTile;
  a.m_bAlphaEffect = TRUE;
  a.m_bTransparent = TRUE;
  a.m_crTransparent = 0x00ABCDEF;
  a.m_sizeTile = CSize(1234, -5);
  a.m_bSaveInside = TRUE;
  a.m_pictureFrame = {FramePoint{0, 0}, FramePoint{0, 5}, FramePoint{7, 5}, FramePoint{7, 0}};
  const std::string bytes = StoreBytes(a);
  ASSERT_GE(bytes.size(), 88u);
  EXPECT_EQ(uint8_t(bytes[0]), 2 | 4);  // tiled, alpha effect

  CImageData b;
  LoadBytes(b, bytes);
  EXPECT_EQ(b.m_nFillMode, CImageData::kFillTile);
  EXPECT_TRUE(b.m_bAlphaEffect);
  EXPECT_TRUE(b.m_bTransparent);
  EXPECT_EQ(b.m_crTransparent, 0x00ABCDEFu);
  EXPECT_EQ(b.m_sizeTile, CSize(1234, -5));
  EXPECT_TRUE(b.m_bSaveInside);
  EXPECT_EQ(b.m_pictureFrame, a.m_pictureFrame);
  ASSERT_TRUE(b.HasLoadedImage());
  EXPECT_TRUE(b.GetBitmap()->HasAlpha());
  EXPECT_EQ(b.GetBitmap()->GetFrame(), a.m_pictureFrame);
  EXPECT_EQ(b.GetBitmap()->GetFrameB(), a.m_pictureFrame);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(b.GetBitmap()->GetPixel(x, y), RGB(x * 30, y * 40, 7));
  EXPECT_EQ(StoreBytes(b), bytes);
}

TEST(ImageData, PictureByPathIsStoredAsItsPathAndLoadedFromIt) {
  PrivateFolders folders;
  TempDir dir;
  const std::string file = (dir / "pic.png").string();
  SavePng(file, 4, 4, kRed);
  CImageData a;
  a.LoadFile(file);
  a.m_nFillMode = CImageData::kFillStretch;
  a.m_bTransparent = TRUE;
  a.m_crTransparent = 0x00112233;
  a.m_sizeTile = CSize(300, 400);
  const std::string expected = ByPathRecord(1, file);
  EXPECT_EQ(StoreBytes(a), expected);

  CImageData b;
  LoadBytes(b, expected);
  EXPECT_EQ(b.m_strFileName, file);
  ASSERT_TRUE(b.HasLoadedImage());
  EXPECT_EQ(b.GetBitmap()->GetPixel(2, 2), kRed);

  // A turned picture stored by path gets its turn back from the stored frame.
  SavePng(dir / "wide.png", 8, 4, kBlue);
  CImageData turned;
  turned.LoadFile((dir / "wide.png").string());
  turned.m_nFillMode = CImageData::kFillStretch;
  ASSERT_TRUE(turned.Rotate(90));
  CImageData back;
  LoadBytes(back, StoreBytes(turned));
  ASSERT_TRUE(back.HasLoadedImage());
  EXPECT_EQ(back.GetBitmap()->GetWidth(), 4);
  EXPECT_EQ(back.GetBitmap()->GetHeight(), 8);
  EXPECT_EQ(back.m_pictureFrame, turned.m_pictureFrame);

  // No path: no image; a missing file: the path and an image that is not loaded.
  CImageData c;
  LoadBytes(c, ByPathRecord(1, ""));
  EXPECT_FALSE(c.GetBitmap());
  CImageData d;
  const std::string gone = (dir / "gone.png").string();
  LoadBytes(d, ByPathRecord(1, gone));
  EXPECT_EQ(d.m_strFileName, gone);
  ASSERT_TRUE(d.GetBitmap());
  EXPECT_FALSE(d.HasLoadedImage());
}

TEST(ImageData, TheSaveInsideSettingPutsAPictureByPathIntoTheDocument) {
  PrivateFolders folders;
  TempDir dir;
  const std::string file = (dir / "pic.png").string();
  SavePng(file, 4, 4, kRed);
  CDrawApp app;
  app.SetRegistryKey("Korvanthel\\Vellora30");
  {
    CMainFrame first;
    EXPECT_FALSE(first.GetSaveInside());
    first.SetSaveInside(TRUE);
  }
  auto* frame = new CMainFrame;  // a new frame reads the setting back from the profile
  EXPECT_TRUE(frame->GetSaveInside());
  RegisterProgramResources();  // the frame makes its bars from them
  ASSERT_TRUE(frame->LoadFrame(1));
  app.m_pMainWnd = frame;

  CImageData a;
  a.LoadFile(file);
  const std::string bytes = StoreBytes(a);
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();        // the frame deletes itself
  EXPECT_TRUE(a.m_bSaveInside);  // and it stays so
  CImageData b;
  LoadBytes(b, bytes);
  EXPECT_TRUE(b.m_bSaveInside);
  ASSERT_TRUE(b.HasLoadedImage());
  EXPECT_EQ(b.GetBitmap()->GetPixel(3, 3), kRed);

  // Without a main frame a holder's own flag decides.
  CImageData c;
  c.LoadFile(file);
  EXPECT_EQ(StoreBytes(c), ByPathRecord(0, file).replace(2, 14, std::string(14, '\0')));
}

TEST(ImageData, MovedPictureIsFoundInASubfolderOfThePictureFolderOnly) {
  PrivateFolders folders;
  TempDir dir;
  SavePng(dir / "pictures" / "Flowers" / "rose.png", 3, 3, kGreen);
  SavePng(dir / "pictures" / "tulip.png", 3, 3, kBlue);
  std::filesystem::create_directories(dir / "elsewhere");
  CurrentFolderScope cwd(dir / "elsewhere");
  CDrawApp app;
  app.m_pictureFolder = (dir / "pictures").string();

  CImageData rose;
  LoadBytes(rose, ByPathRecord(1, "C:\\Old Folder\\rose.png"));
  ASSERT_TRUE(rose.HasLoadedImage());
  EXPECT_EQ(rose.GetBitmap()->GetPixel(1, 1), kGreen);
  EXPECT_NE(rose.m_strFileName.find("Flowers"), std::string::npos);

  // The picture folder itself is not searched, unless it is the current folder.
  std::string found;
  EXPECT_FALSE(CImageData::FindMovedFile("C:\\Old Folder\\tulip.png", &found));
  {
    CurrentFolderScope inPictures(dir / "pictures");
    EXPECT_TRUE(CImageData::FindMovedFile("C:\\Old Folder\\tulip.png", &found));
    EXPECT_TRUE(CImageData::FindMovedFile("tulip.png", &found));
  }
  // Without a picture folder there is no search.
  app.m_pictureFolder.clear();
  EXPECT_FALSE(CImageData::FindMovedFile("C:\\Old Folder\\rose.png", &found));
}

TEST(ImageData, DamagedRecordsFailAsArchiveErrorsAndDamagedPicturesLoadAsNoPicture) {
  CImageData a;
  GivePicture(&a, 6, 6, [](int x, int y) { return RGB(x * 40, y * 40, 0); });
  a.m_bSaveInside = TRUE;
  const std::string good = StoreBytes(a);

  for (size_t cut = 0; cut < good.size(); cut += (cut < 96 ? 1 : 37)) {
    CImageData b;
    ExpectArchiveError([&] { LoadBytes(b, good.substr(0, cut)); });
  }

  // A size beyond what the record holds is refused before anything is allocated.
  std::string huge = good;
  huge[84] = huge[85] = huge[86] = char(0xFF), huge[87] = char(0x7F);
  CImageData c;
  ExpectArchiveError([&] { LoadBytes(c, huge); });

  // A frame that no picture can have.
  std::string nan = good;
  for (int i = 0; i < 8; ++i) nan[16 + i] = char(0xFF);
  CImageData d;
  ExpectArchiveError([&] { LoadBytes(d, nan); });

  // Picture bytes the decoder cannot read: the record reads, the picture is not there.
  std::string damaged = good;
  for (size_t i = 88; i < damaged.size(); i += 3) damaged[i] = char(0x5A);
  CImageData e;
  LoadBytes(e, damaged);
  EXPECT_FALSE(e.HasLoadedImage());
  CImageData again;
  LoadBytes(again, StoreBytes(e));

  std::mt19937 rng(20261219);
  for (int round = 0; round < 200; ++round) {
    const std::string mutated = MutateBytes(good, rng, std::string("\0\xFF\x01\x80", 4), 4);
    CImageData f;
    try {
      CMemFile file(mutated);
      CArchive ar(&file, CArchive::load);
      f.Serialize(ar);
      StoreBytes(f);
    } catch (CArchiveException&) {
    }
  }
}

TEST(ImageData, FloodFillIsFourConnectedAndEndsOnPaletteImages) {
  // A 24-bit picture: a white field split by a black diagonal, which a 4-connected fill does not
  // cross.
  CImageData a;
  GivePicture(&a, 10, 10, [](int x, int y) { return x == y ? 0 : kWhite; });
  a.FloodFill(9, 0, kWhite, kRed);
  EXPECT_EQ(a.GetBitmap()->GetPixel(9, 0), kRed);
  EXPECT_EQ(a.GetBitmap()->GetPixel(5, 1), kRed);
  EXPECT_EQ(a.GetBitmap()->GetPixel(4, 4), 0u);
  EXPECT_EQ(a.GetBitmap()->GetPixel(0, 9), kWhite);
  EXPECT_TRUE(a.m_bSaveInside);

  CImageData same;
  GivePicture(&same, 4, 4, [](int, int) { return kWhite; });
  same.FloodFill(1, 1, kWhite, kWhite);
  EXPECT_FALSE(same.m_bSaveInside);

  // Palette images store the nearest entry: a new colour close to the old one stays the old
  // entry, and the fill must still end.
  for (int bits : {1, 4, 8}) {
    SCOPED_TRACE(bits);
    CImageBitmap image;
    ASSERT_TRUE(image.Create(16, 12, 24, IMG_ORDER_BGR));
    ImgFillBitmap(&image.GetBitmapHandle(), kWhite);
    ASSERT_TRUE(image.SetBitsPerPixel(bits));
    CImageData p;
    ASSERT_TRUE(p.AdoptBitmap("", image.GetBitmapHandle()));
    p.FloodFill(3, 3, kWhite, 0x00F8F8F8);
    EXPECT_EQ(p.GetBitmap()->GetPixel(15, 11), kWhite);
    p.FloodFill(3, 3, kWhite, 0);
    EXPECT_EQ(p.GetBitmap()->GetPixel(15, 11), 0u);
    EXPECT_EQ(p.GetBitmap()->GetPixel(0, 0), 0u);
  }
}

TEST(ImageData, EachEffectKindRunsItsOperationWithTheValueScaledAsTheKindSays) {
  // A picture with something for every effect to change: colours across, light to dark down.
  const auto colour = [](int x, int y) { return RGB(x * 15, 255 - y * 20, (x * y * 7) % 256); };
  struct Case {
    int kind, option, value;
    std::function<bool(CImageBitmap&, int)> effect;  // the image's operation, given a value
    int scale;                                       // what the kind multiplies the value by
  } cases[] = {
      {0, 0, 2, [](CImageBitmap& b, int v) { return b.Blur(v); }, 1},
      {1, 2, 3, [](CImageBitmap& b, int v) { return b.AddNoise(v, 2); }, 10},
      {3, 5, 2, [](CImageBitmap& b, int v) { return b.Emboss(5, v); }, 10},
      {4, 0, 2, [](CImageBitmap& b, int v) { return b.Median(v); }, 1},
      {5, 0, 3, [](CImageBitmap& b, int v) { return b.Mosaic(v); }, 1},
      {6, 0, 2, [](CImageBitmap& b, int v) { return b.OilPaint(v); }, 1},
      {7, 0, 5, [](CImageBitmap& b, int v) { return b.Sharpen(v); }, 10},
      {8, 0, 3, [](CImageBitmap& b, int v) { return b.Posterize(v); }, 1},
      {9, 0, 60, [](CImageBitmap& b, int v) { return b.ChangeHue(v); }, 1},
      {10, 0, -5, [](CImageBitmap& b, int v) { return b.ChangeSaturation(v); }, 10},
      {11, 0, 4, [](CImageBitmap& b, int v) { return b.ChangeBrightness(v); }, 10},
      {12, 0, 5, [](CImageBitmap& b, int v) { return b.ChangeContrast(v); }, 10},
      {13, 0, 0, [](CImageBitmap& b, int) { return b.Invert(); }, 1},
      {14, 0, 100, [](CImageBitmap& b, int v) { return b.Exposure(v); }, 1},
  };
  const auto samePixels = [](const CImageBitmap& a, const CImageBitmap& b) {
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
    for (int y = 0; y < a.GetHeight(); ++y)
      for (int x = 0; x < a.GetWidth(); ++x)
        if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CImageData holder;
    GivePicture(&holder, 16, 12, colour);
    ASSERT_TRUE(holder.ApplyEffect(c.kind, c.option, c.value));
    EXPECT_TRUE(holder.m_bSaveInside);
    CImageBitmap expected;
    FillPicture(&expected, 16, 12, colour);
    ASSERT_TRUE(c.effect(expected, c.value * c.scale));
    EXPECT_TRUE(samePixels(*holder.GetBitmap(), expected));
    if (c.scale != 1) {
      // The unscaled value gives another picture, so the scaling is what was seen.
      CImageBitmap unscaled;
      FillPicture(&unscaled, 16, 12, colour);
      ASSERT_TRUE(c.effect(unscaled, c.value));
      EXPECT_FALSE(samePixels(*holder.GetBitmap(), unscaled));
    }
  }
  // Kind 2 is asked for by no command; kinds outside the table do nothing.
  for (int kind : {2, 16, -1}) {
    CImageData holder;
    GivePicture(&holder, 16, 12, colour);
    EXPECT_FALSE(holder.ApplyEffect(kind, 0, 5)) << kind;
    EXPECT_FALSE(holder.m_bSaveInside) << kind;
    CImageBitmap original;
    FillPicture(&original, 16, 12, colour);
    EXPECT_TRUE(samePixels(*holder.GetBitmap(), original)) << kind;
  }
}

TEST(ImageData, FeatherFadesRingsAlongTheEdgesTowardsWhite) {
  CImageData a;
  GivePicture(&a, 100, 60, [](int, int) { return RGB(0, 0, 0); });
  ASSERT_TRUE(a.ApplyEffect(15, 0, 20));  // 30 rings: 2.5 % of 60 per unit
  const CImageBitmap& b = *a.GetBitmap();
  const BYTE outer = static_cast<BYTE>(255.0 * 29 / 30);
  EXPECT_EQ(b.GetPixel(50, 0), RGB(outer, outer, outer));
  EXPECT_EQ(b.GetPixel(50, 59), RGB(outer, outer, outer));
  EXPECT_EQ(b.GetPixel(0, 30), RGB(outer, outer, outer));
  EXPECT_EQ(b.GetPixel(99, 30), RGB(outer, outer, outer));
  EXPECT_EQ(b.GetPixel(50, 29), 0u);  // the innermost ring keeps its colour
  EXPECT_EQ(b.GetPixel(50, 30), 0u);
  EXPECT_EQ(b.GetPixel(30, 30), 0u);
  const BYTE corner = static_cast<BYTE>(outer / 30.0 + 255.0 * 29 / 30);  // faded twice
  EXPECT_EQ(b.GetPixel(0, 0), RGB(corner, corner, corner));
}

TEST(ImageData, CombiningInARectangleLeavesTheOtherHoldersPictureAlone) {
  CImageData target, filter;
  GivePicture(&target, 20, 10, [](int, int) { return kRed; });
  GivePicture(&filter, 4, 4, [](int, int) { return kBlue; });
  std::unique_ptr<CImageData> sharer = filter.Clone();
  target.CombineInRect(&filter, 0, FALSE, CRect(0, 0, 500, 500), CRect(0, 0, 1000, 1000));
  EXPECT_TRUE(target.m_bSaveInside);
  EXPECT_EQ(filter.GetBitmap()->GetWidth(), 4);
  EXPECT_EQ(filter.GetBitmap()->m_nRefCount, 2);
  EXPECT_EQ(sharer->GetBitmap()->GetHeight(), 4);
}

TEST(ImageData, GeometryFollowsTheObjectExceptForTiledPictures) {
  CImageData tiled;
  GivePicture(&tiled, 8, 4, [](int x, int) { return Halves(x, 8); });
  tiled.m_nFillMode = CImageData::kFillTile;
  EXPECT_TRUE(tiled.Rotate(90));
  EXPECT_TRUE(tiled.Slant(20, 0));
  EXPECT_EQ(tiled.GetBitmap()->GetWidth(), 8);
  EXPECT_EQ(tiled.m_pictureFrame, PictureFrame{});

  CImageData stretched;
  GivePicture(&stretched, 8, 4, [](int x, int) { return Halves(x, 8); });
  stretched.m_nFillMode = CImageData::kFillStretch;
  ASSERT_TRUE(stretched.Rotate(90));
  EXPECT_EQ(stretched.GetBitmap()->GetWidth(), 4);
  EXPECT_EQ(stretched.GetBitmap()->GetHeight(), 8);
  EXPECT_EQ(stretched.m_pictureFrame, stretched.GetBitmap()->GetFrame());
  EXPECT_FALSE(stretched.m_bSaveInside);

  CImageData mirrored;
  GivePicture(&mirrored, 8, 4, [](int x, int) { return Halves(x, 8); });
  ASSERT_TRUE(mirrored.MirrorHorizontal());
  EXPECT_EQ(mirrored.GetBitmap()->GetPixel(0, 0), kBlue);
  mirrored.ScaleWithRect(CRect(0, 0, 100, 100), CRect(0, 0, 200, 100));
  EXPECT_EQ(mirrored.GetBitmap()->GetLogicalWidth(), 16);

  CImageData none;
  EXPECT_FALSE(none.Rotate(90));
  EXPECT_FALSE(none.FlipVertical());
}
