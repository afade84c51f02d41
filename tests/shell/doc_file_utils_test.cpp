// The shared file utilities: thumbnail layout and drawing, the preview picture read from document
// files (with damaged files), list and combo boxes filled from real folders, paths in the sample
// folder and new folders.
#include "shell/doc_file_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "model/obj_group.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/archive/archive_exception.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/list_box.h"
#include "platform/framework/message_box.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage_exception.h"
#include "shell/draw_app.h"
#include "shell/res_string.h"
#include "tests/common/mutate.h"
#include "tests/common/test_env.h"
#include "tests/model/picture_test_util.h"
#include "tests/platform/gdi_test_util.h"

namespace {

using vel::test::MemCanvas;
using vel::test::ReadFileBytes;
using vel::test::TempDir;
using vel::test::WriteFileBytes;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kFace = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

DRAWITEMSTRUCT Item(MemCanvas& canvas) {
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_BUTTON;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.hDC = canvas.dc.GetSafeHdc();
  dis.rcItem = RECT{0, 0, canvas.width, canvas.height};
  return dis;
}

CObjPoly* Filled(int l, int t, int r, int b, COLORREF colour) { return CreateRectPoly(l, t, r, b, &colour); }

// The black frame around the page, and its inside, as a test of where the page landed.
void ExpectPage(const MemCanvas& c, const CRect& page, COLORREF background) {
  EXPECT_EQ(c.At(page.left, (page.top + page.bottom) / 2), kBlack);
  EXPECT_EQ(c.At(page.right - 1, (page.top + page.bottom) / 2), kBlack);
  EXPECT_EQ(c.At((page.left + page.right) / 2, page.top), kBlack);
  EXPECT_EQ(c.At((page.left + page.right) / 2, page.bottom - 1), kBlack);
  EXPECT_EQ(c.At(page.left - 1, page.top - 1), background);
  EXPECT_EQ(c.At(page.right, page.bottom), background);
  EXPECT_EQ(c.At(0, 0), background);
}

TEST(ThumbnailLayout, WideContentSpansTheWidthAndTallContentTheHeight) {
  const double ppu = 96 * 3.937007874015748e-05;
  ThumbnailPage t;
  // A landscape A4 in a 100 x 80 item: 94 wide, 94 x 210000 / 297000 = 66.46 high.
  ASSERT_TRUE(LayoutThumbnail(CRect(0, 0, 100, 80), 297000, 210000, ppu, ppu, &t));
  EXPECT_EQ(t.page, CRect(3, 7, 97, 73));
  EXPECT_DOUBLE_EQ(t.zoom, 94 / (297000 * ppu));
  // A portrait picture of 300 x 600 pixels in a 100 x 100 item: 47 wide, from 27.
  ASSERT_TRUE(LayoutThumbnail(CRect(0, 0, 100, 100), 300, 600, ppu, ppu, &t));
  EXPECT_EQ(t.page, CRect(27, 3, 74, 97));
  EXPECT_DOUBLE_EQ(t.zoom, 94 / (600 * ppu));
  // The item's own place counts.
  ASSERT_TRUE(LayoutThumbnail(CRect(10, 20, 110, 120), 1000, 1000, ppu, ppu, &t));
  EXPECT_EQ(t.page, CRect(13, 23, 107, 117));
  // Content that would run past the item's other sides that way spans the other way: a nearly
  // square drawing in a tall item spans its width, a nearly square one in a wide item its height.
  ASSERT_TRUE(LayoutThumbnail(CRect(0, 0, 100, 200), 950, 1000, ppu, ppu, &t));
  EXPECT_EQ(t.page.left, 3);
  EXPECT_EQ(t.page.right, 97);
  EXPECT_LE(t.page.bottom, 197);
  ASSERT_TRUE(LayoutThumbnail(CRect(0, 0, 200, 100), 1000, 950, ppu, ppu, &t));
  EXPECT_EQ(t.page.top, 3);
  EXPECT_EQ(t.page.bottom, 97);
  EXPECT_LE(t.page.right, 197);
  // Content without width or height has no proportions to fit; nor has an item too small.
  EXPECT_FALSE(LayoutThumbnail(CRect(0, 0, 100, 100), 0, 600, ppu, ppu, &t));
  EXPECT_FALSE(LayoutThumbnail(CRect(0, 0, 100, 100), 300, 0, ppu, ppu, &t));
  EXPECT_FALSE(LayoutThumbnail(CRect(0, 0, 100, 100), -300, 600, ppu, ppu, &t));
  EXPECT_FALSE(LayoutThumbnail(CRect(0, 0, 5, 5), 300, 600, ppu, ppu, &t));
}

TEST(Thumbnails, ADocumentDrawsItsPageOrItsStoredPreview) {
  auto doc = std::make_unique<CDrawDoc>();
  doc->m_bAutoDelete = FALSE;
  doc->AddPage(-1);
  doc->m_workSize = CSize(297000, 210000);
  // The top-left quarter of the page in blue.
  doc->Add(Filled(0, 0, 148500, 105000, kBlue));
  MemCanvas canvas(100, 80, kWhite);
  DRAWITEMSTRUCT dis = Item(canvas);
  DrawDocThumbnail(&dis, doc.get(), kFace);
  ExpectPage(canvas, CRect(3, 7, 97, 73), kFace);
  EXPECT_EQ(canvas.At(20, 20), kBlue);
  EXPECT_EQ(canvas.At(70, 60), kWhite);  // the rest of the page
  const CRect blue = canvas.BoundsOf(kBlue);
  EXPECT_NEAR(blue.left, 4, 1);
  EXPECT_NEAR(blue.top, 8, 1);
  EXPECT_NEAR(blue.right, 50, 1);
  EXPECT_NEAR(blue.bottom, 40, 1);

  // With a preview picture the picture is drawn, on its own proportions.
  doc->m_pPreview = std::make_unique<CImageBitmap>();
  vel::test::FillPicture(doc->m_pPreview.get(), 50, 25, [](int, int) { return kRed; });
  MemCanvas second(100, 80, kWhite);
  dis = Item(second);
  DrawDocThumbnail(&dis, doc.get(), kFace);
  ExpectPage(second, CRect(3, 17, 97, 64), kFace);
  EXPECT_EQ(second.At(50, 40), kRed);
  EXPECT_EQ(second.Count(kBlue), 0);

  // No document: the item is left as it was.
  MemCanvas untouched(30, 30, kWhite);
  dis = Item(untouched);
  DrawDocThumbnail(&dis, nullptr, kFace);
  DrawPreviewThumbnail(&dis, nullptr, kFace);
  DrawImageThumbnail(&dis, nullptr);
  EXPECT_EQ(untouched.Count(kWhite), 30 * 30);
  doc->OnCloseDocument();
}

TEST(Thumbnails, AnObjectListIsDrawnFromTheDocumentOriginOnGrey) {
  CDrawObjList list;
  list.push_back(Filled(10000, 10000, 20000, 20000, kRed));
  list.push_back(new CObjGroup());  // not a path: no part of the bounds
  EXPECT_EQ(GetObjectListBounds(&list), CRect(10000, 10000, 20000, 20000));
  MemCanvas canvas(100, 100, kWhite);
  DRAWITEMSTRUCT dis = Item(canvas);
  DrawObjectListThumbnail(&dis, &list);
  // Content 20000 x 20000 from the origin: the square sits in the lower right half of the page.
  ExpectPage(canvas, CRect(3, 3, 97, 97), kGrey);
  const CRect red = canvas.BoundsOf(kRed);
  EXPECT_NEAR(red.left, 50, 1);
  EXPECT_NEAR(red.top, 50, 1);
  EXPECT_NEAR(red.right, 97, 1);
  EXPECT_EQ(list.size(), 2u);  // the list is drawn, not taken
  FreeObjectList(&list);
  EXPECT_TRUE(list.empty());

  // Without paths there is nothing to fit: only the grey background.
  MemCanvas empty(40, 40, kWhite);
  dis = Item(empty);
  DrawObjectListThumbnail(&dis, &list);
  EXPECT_EQ(empty.Count(kGrey), 40 * 40);
}

TEST(Thumbnails, BoundsComeFromEachPathsNodes) {
  CDrawObjList list;
  CObjPoly* stale = Filled(0, 0, 1000, 1000, kRed);
  stale->m_position = CRect(0, 0, 50, 50);  // out of date with its nodes
  list.push_back(stale);
  list.push_back(Filled(-5000, 2000, -1000, 3000, kBlue));
  EXPECT_EQ(GetObjectListBounds(&list), CRect(-5000, 0, 1000, 3000));
  EXPECT_EQ(stale->m_position, CRect(0, 0, 1000, 1000));
  FreeObjectList(&list);
  EXPECT_EQ(GetObjectListBounds(&list), CRect(0, 0, 0, 0));
}

TEST(Thumbnails, APictureFillShowsItsPictureFittedOnGrey) {
  CImageData data;
  vel::test::GivePicture(&data, 300, 600, [](int x, int) { return vel::test::Halves(x, 300); });
  data.m_nFillMode = CImageData::kFillStretch;
  MemCanvas canvas(100, 100, kWhite);
  DRAWITEMSTRUCT dis = Item(canvas);
  DrawImageThumbnail(&dis, &data);
  ExpectPage(canvas, CRect(27, 3, 74, 97), kGrey);
  EXPECT_EQ(canvas.At(35, 50), vel::test::kRed);
  EXPECT_EQ(canvas.At(65, 50), vel::test::kBlue);
}

// ---- the preview picture read from files ----------------------------------------------------

struct Bytes {
  std::string s;
  Bytes& u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
    return *this;
  }
  Bytes& str(const std::string& t) {
    s += char(t.size());
    s += t;
    return *this;
  }
  Bytes& dbl(double d) {
    s.append(reinterpret_cast<const char*>(&d), 8);
    return *this;
  }
};

std::string PngOf(int w, int h, COLORREF colour) {
  CImageBitmap image;
  vel::test::FillPicture(&image, w, h, [colour](int, int) { return colour; });
  std::vector<uint8_t> png;
  EXPECT_TRUE(image.SaveToMemory(&png, nullptr));
  return std::string(png.begin(), png.end());
}

// A document file's archive of the given format up to and with its preview block.
std::string HeaderWithPreview(const std::string& format, const std::string& png) {
  Bytes b;
  b.u32(210000).u32(297000).u32(0xFFFFFF).str(format).dbl(1.0).str("").u32(210000).u32(297000);
  b.u32(static_cast<uint32_t>(png.size()));
  b.s += png;
  return b.s;
}

class DocThumbnailFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    WriteFileBytes(path, bytes);
    return path;
  }
  TempDir dir_;
};

TEST_F(DocThumbnailFile, SavedDocumentsGiveBackTheirPreviewAndStayUnchanged) {
  auto doc = std::make_unique<CDrawDoc>();
  doc->m_bAutoDelete = FALSE;
  doc->AddPage(-1);
  doc->Add(Filled(20000, 20000, 190000, 270000, kRed));
  const std::string compound = (dir_ / "plan.vrd").string();
  const std::string flat = (dir_ / "plan.vrs").string();
  ASSERT_TRUE(doc->OnSaveDocument(compound.c_str()));
  ASSERT_TRUE(CDrawDoc::SaveToFile(flat.c_str(), doc.get(), nullptr));
  doc->OnCloseDocument();

  for (const std::string& path : {compound, flat}) {
    const std::string before = ReadFileBytes(path);
    const auto stamp = std::filesystem::last_write_time(path);
    std::unique_ptr<CImageBitmap> picture = ReadDocThumbnail(path.c_str());
    ASSERT_NE(picture, nullptr) << path;
    EXPECT_EQ(picture->GetWidth(), 177);
    EXPECT_EQ(picture->GetHeight(), 250);
    EXPECT_EQ(picture->GetPixel(88, 125), kRed);
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(std::filesystem::last_write_time(path), stamp);
  }
}

TEST_F(DocThumbnailFile, OnlyTheFormatsWithAStoredPictureGiveOne) {
  const std::string png = PngOf(8, 4, kBlue);
  struct Case {
    const char* format;
    bool picture;
  };
  const Case cases[] = {{"Vellora      Version 2.0", true},  {"Vellora      Version 2.5", true},
                        {"Vellora      Version 3.0", true},  {"Vellora      Version 2.4", false},
                        {"Vellora      Version 1.0", false}, {"Plakora98 Version 8.2", false},
                        {"Vellora Version 3.0", false}};
  for (const Case& c : cases) {
    const std::string path = Write("v.vrd", HeaderWithPreview(c.format, png));
    std::unique_ptr<CImageBitmap> picture = ReadDocThumbnail(path.c_str());
    EXPECT_EQ(picture != nullptr, c.picture) << c.format;
    if (picture) {
      EXPECT_EQ(picture->GetWidth(), 8);
    }
  }
}

TEST_F(DocThumbnailFile, FilesWithoutAPictureGiveNoneAndUnreadableOnesThrow) {
  // No picture stored.
  EXPECT_EQ(ReadDocThumbnail(Write("none.vrd", HeaderWithPreview(kFormatString30, "")).c_str()), nullptr);
  // An empty file: an empty "Contents".
  EXPECT_EQ(ReadDocThumbnail(Write("empty.vrd", "").c_str()), nullptr);
  // A compound file without "Contents".
  {
    auto file = CCompoundFile::Create();
    const std::string other = "other";
    file->Root().WriteStream("Other", std::vector<uint8_t>(other.begin(), other.end()));
    file->SaveAs((dir_ / "nocontents.vrd").string());
  }
  EXPECT_EQ(ReadDocThumbnail((dir_ / "nocontents.vrd").string().c_str()), nullptr);
  // A picture block that claims more bytes than are left: nothing is allocated for it.
  std::string huge = HeaderWithPreview(kFormatString30, "");
  huge.replace(huge.size() - 4, 4, std::string("\xF0\xFF\xFF\xFF", 4));
  huge += "not enough";
  EXPECT_EQ(ReadDocThumbnail(Write("huge.vrd", huge).c_str()), nullptr);
  // Bytes that are no picture.
  EXPECT_EQ(
      ReadDocThumbnail(Write("junk.vrd", HeaderWithPreview(kFormatString30, "no picture here")).c_str()),
      nullptr);

  EXPECT_THROW(ReadDocThumbnail((dir_ / "missing.vrd").string().c_str()), CStorageException);
  EXPECT_THROW(ReadDocThumbnail(Write("short.vrd", std::string("\x10\x27\x00", 3)).c_str()),
               CArchiveException);
}

TEST_F(DocThumbnailFile, DamagedFilesGiveAPictureNoneOrAnExceptionNeverACrash) {
  const std::string good = HeaderWithPreview(kFormatString30, PngOf(16, 16, kRed)) + "pages follow";
  // Cut at every length, and changed at random.
  std::vector<std::string> files;
  for (size_t n = 0; n < good.size(); n += 3) files.push_back(good.substr(0, n));
  std::mt19937 rng(4206);
  for (int i = 0; i < 300; ++i)
    files.push_back(vel::test::MutateBytes(good, rng, std::string("\0\xFF\x01", 3), 6));
  int pictures = 0, nones = 0, thrown = 0;
  for (const std::string& bytes : files) {
    const std::string path = Write("damaged.vrd", bytes);
    try {
      std::unique_ptr<CImageBitmap> picture = ReadDocThumbnail(path.c_str());
      (picture ? pictures : nones)++;
    } catch (CException&) {
      ++thrown;
    }
  }
  EXPECT_GT(pictures, 0);
  EXPECT_GT(nones, 0);
  EXPECT_GT(thrown, 0);
}

// ---- lists of files and folders -------------------------------------------------------------

class FolderListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Create(nullptr, "host", 0, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &host_, 1));
    ASSERT_TRUE(combo_.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 100, 100, 200), &host_, 2));
  }
  void TearDown() override { host_.DestroyWindow(); }
  void Touch(const std::string& name) { WriteFileBytes(dir_ / name, "x"); }
  void Folder(const std::string& name) { std::filesystem::create_directories(dir_ / name); }
  std::string Pattern(const std::string& p) const { return (dir_ / p).string(); }
  static std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
  std::vector<std::string> ListNames() const {
    std::vector<std::string> v;
    for (int i = 0; i < list_.GetCount(); ++i) {
      std::string s;
      list_.GetText(i, s);
      v.push_back(s);
    }
    return v;
  }
  std::vector<std::string> ComboNames() const {
    std::vector<std::string> v;
    for (int i = 0; i < combo_.GetCount(); ++i) v.push_back(combo_.GetLBText(i));
    return v;
  }

  TempDir dir_;
  CWnd host_;
  CListBox list_;
  CComboBox combo_;
};

TEST_F(FolderListsTest, FilesFillTheListWithOrWithoutTheirExtension) {
  for (const char* f : {"letter.vrd", "card.VRD", "notes.txt", "photo.jpeg", "readme"}) Touch(f);
  Folder("Old.vrd");
  list_.AddString("left over");

  EXPECT_TRUE(FillListWithFiles(Pattern("*.vrd").c_str(), &list_, TRUE));
  EXPECT_EQ(Sorted(ListNames()), (std::vector<std::string>{"Old", "card", "letter"}));

  // Without stripping every name found keeps its extension, folders included; only a real
  // three-letter extension is ever taken off.
  list_.ResetContent();  // callers that list every name empty the list themselves
  EXPECT_TRUE(FillListWithFiles(Pattern("*.*").c_str(), &list_, FALSE));
  EXPECT_EQ(Sorted(ListNames()), (std::vector<std::string>{"Old.vrd", "card.VRD", "letter.vrd", "notes.txt",
                                                           "photo.jpeg", "readme"}));
  list_.ResetContent();
  EXPECT_TRUE(FillListWithFiles(Pattern("*.*").c_str(), &list_, TRUE));
  EXPECT_EQ(Sorted(ListNames()),
            (std::vector<std::string>{"Old", "card", "letter", "notes", "photo.jpeg", "readme"}));

  // Nothing found empties the list.
  EXPECT_FALSE(FillListWithFiles(Pattern("*.wmf").c_str(), &list_, TRUE));
  EXPECT_EQ(list_.GetCount(), 0);
}

TEST_F(FolderListsTest, AListOfEveryNameIsLeftToItsCallerToEmpty) {
  // Whatever order the file system lists them in, folders found first included.
  Folder("Only");
  Touch("a.vrd");
  list_.AddString("kept");
  EXPECT_TRUE(FillListWithFiles(Pattern("*.*").c_str(), &list_, TRUE));
  EXPECT_EQ(Sorted(ListNames()), (std::vector<std::string>{"Only", "a", "kept"}));
  EXPECT_TRUE(FillListWithFiles(Pattern("Only*").c_str(), &list_, TRUE));
  EXPECT_EQ(ListNames(), std::vector<std::string>{"Only"});
}

TEST_F(FolderListsTest, TemplateFilesFillTheComboOrTheMessageSaysThereAreNone) {
  for (const char* f : {"a4-12.vrd", "card.vrd"}) Touch(f);
  combo_.AddString("A4");
  FillComboWithFiles(Pattern("*.vrd").c_str(), &combo_, FALSE, FALSE);
  EXPECT_EQ(Sorted(ComboNames()), (std::vector<std::string>{"A4", "a4-12", "card"}));
  FillComboWithFiles(Pattern("*.vrd").c_str(), &combo_, TRUE, TRUE);
  EXPECT_EQ(Sorted(ComboNames()), (std::vector<std::string>{"a4-12.vrd", "card.vrd"}));

  vel::MessageBoxScript script({IDOK});
  FillComboWithFiles(Pattern("*.xyz").c_str(), &combo_, FALSE, TRUE);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "ﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙが見つかりませんでした。");
  EXPECT_EQ(script.Shown()[0].type & MB_TYPEMASK, MB_OK);
  EXPECT_EQ(combo_.GetCount(), 2);  // unchanged
}

TEST_F(FolderListsTest, FolderListsHoldOnlyFolders) {
  Folder("Letters");
  Folder("Cards");
  Touch("file.vrd");
  EXPECT_TRUE(FillListWithFolders(Pattern("*.*").c_str(), &list_));
  EXPECT_EQ(Sorted(ListNames()), (std::vector<std::string>{"Cards", "Letters"}));
  EXPECT_TRUE(FillComboWithFolders(Pattern("*.*").c_str(), &combo_));
  EXPECT_EQ(Sorted(ComboNames()), (std::vector<std::string>{"Cards", "Letters"}));
  std::vector<std::string> folders{"before"};
  EXPECT_TRUE(ListFolders(Pattern("*.*").c_str(), &folders));
  EXPECT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders.front(), "before");
  EXPECT_TRUE(FillListWithFolders(Pattern("missing\\*.*").c_str(), &list_));
  EXPECT_EQ(list_.GetCount(), 2);  // nothing found adds nothing
}

TEST_F(FolderListsTest, TheCalendarPreviewsAreFoundThroughTheSampleFolder) {
  CDrawApp app;
  app.m_sampleFolder = (dir_ / "Sample").string();
  std::filesystem::create_directories(dir_ / "Sample" / "calendar" / "preview");
  WriteFileBytes(dir_ / "Sample" / "calendar" / "preview" / "2025.vrd", "x");
  std::string pattern;
  const int length = BuildDataPath(pattern, "CALENDAR", "PREVIEW", "*", "vrd");
  EXPECT_EQ(pattern, app.m_sampleFolder + "\\CALENDAR\\PREVIEW\\*.vrd");
  EXPECT_EQ(length, static_cast<int>(pattern.size()));
  // Separators and letter case as Windows paths have them still find the files.
  EXPECT_TRUE(FillListWithFiles(pattern.c_str(), &list_, TRUE));
  EXPECT_EQ(ListNames(), std::vector<std::string>{"2025"});
}

TEST(MakeFolderTest, FoldersAreMadeByTheirFullPathAndTheCurrentFolderStays) {
  TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  EXPECT_TRUE(MakeFolder(dir.str().c_str(), "新しい分類"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "新しい分類"));
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_FALSE(MakeFolder(dir.str().c_str(), "新しい分類"));  // already there
  EXPECT_FALSE(MakeFolder((dir / "missing").string().c_str(), "x"));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(OpenDocumentPreviewTest, ReadsOnlyThePreviewAndLeavesTheFlagCleared) {
  TempDir dir;
  const std::string path = (dir / "card.vrd").string();
  {
    auto doc = std::make_unique<CDrawDoc>();
    doc->m_bAutoDelete = FALSE;
    doc->AddPage(-1);
    doc->Add(Filled(0, 0, 50000, 50000, kBlue));
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    doc->OnCloseDocument();
  }
  CDrawDoc* preview = OpenDocumentPreview(path.c_str());
  ASSERT_NE(preview, nullptr);
  EXPECT_NE(preview->m_pPreview, nullptr);
  EXPECT_EQ(preview->GetPageCount(), 0);
  EXPECT_FALSE(IsPreviewOnly());
  // The thumbnail of such a document is its preview picture.
  MemCanvas canvas(60, 80, kWhite);
  DRAWITEMSTRUCT dis = Item(canvas);
  DrawDocThumbnail(&dis, preview, kGrey);
  EXPECT_GT(canvas.Count(kBlue), 0);
  preview->OnCloseDocument();

  vel::MessageBoxScript script({IDOK, IDOK});
  EXPECT_EQ(OpenDocumentPreview((dir / "missing.vrd").string().c_str()), nullptr);
  EXPECT_FALSE(IsPreviewOnly());
}

}  // namespace
