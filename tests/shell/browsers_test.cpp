// The start page's browsers, driven from the start page as the user drives them: the sample
// browser's folders and thumbnails (made from the previews stored in the documents), the one
// previewed document, Next into a new untitled drawing, Back, the profile's folder choice per kind;
// the browser of the user's own documents opening the document itself; and pages whose pictures,
// folders or documents are missing or damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "platform/framework/cursor.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/message_box.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/system/profile.h"
#include "shell/form_view_first.h"
#include "shell/form_view_open_user_data.h"
#include "shell/form_view_second.h"
#include "tests/common/running_app.h"
#include "tests/common/test_env.h"
#include "view/draw_view.h"

namespace {

namespace fs = std::filesystem;
using stest::ProgramFolders;
using stest::RunningApp;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBaseGrey = RGB(0xE0, 0xE0, 0xE0);
constexpr COLORREF kLitOrange = RGB(0xFF, 0x90, 0x20);

// A drawing of the given work size whose pages are each filled with one colour; the writer stores
// its preview (none for a work size of nothing).
void WriteFilled(const fs::path& path, int width, int height, COLORREF colour, int pages = 1) {
  auto doc = std::make_unique<CDrawDoc>();
  doc->OnNewDocument();
  doc->m_workSize = CSize(width, height);
  for (int i = 1; i < pages; ++i) doc->AddPage(-1);
  for (int i = 0; i < pages; ++i) {
    doc->SetCurrentPage(i);
    doc->Add(CreateRectPoly(0, 0, std::max(width, 1000), std::max(height, 1000), &colour));
  }
  doc->SetCurrentPage(0);
  ASSERT_TRUE(doc->OnSaveDocument(path.string().c_str()));
}

void WritePicture(const fs::path& path, int w, int h, COLORREF colour) {
  CImageBitmap image;
  ASSERT_TRUE(image.Create(w, h, 24, IMG_ORDER_BGR));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.SetPixel(x, y, colour);
  image.UpdateInfo();
  ASSERT_TRUE(image.SaveFile(path.string(), CImageBitmap::kTypePng, 3, 0));
}

// A document file holding only its header and a stored preview of w x h pixels of one colour:
// enough for its thumbnail and its preview (its pages cannot be read).
void WritePreviewOnly(const fs::path& path, int w, int h, COLORREF colour) {
  CImageBitmap image;
  ASSERT_TRUE(image.Create(w, h, 24, IMG_ORDER_BGR));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.SetPixel(x, y, colour);
  image.UpdateInfo();
  std::vector<uint8_t> png;
  ASSERT_TRUE(image.SaveToMemory(&png, nullptr));
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    ar << static_cast<LONG>(300000) << static_cast<LONG>(150000) << static_cast<DWORD>(0xFFFFFF)
       << kFormatString30 << 1.0 << "" << static_cast<LONG>(300000) << static_cast<LONG>(150000)
       << static_cast<DWORD>(png.size());
    ar.Write(png.data(), static_cast<UINT>(png.size()));
    ar.Close();
  }
  const std::vector<BYTE> bytes = mem.Detach();
  vel::test::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
}

// The program folder before the program first starts: the browsers' pictures of button n and
// whatever else the test puts there (the rest is copied from the shipped data at the start).
class Browsers : public ::testing::Test {
 protected:
  fs::path Program() const { return folders.ProgramFolder(); }
  void Pictures(int n, bool lit = true) {
    fs::create_directories(Program() / "Image");
    WritePicture(Program() / "Image" / ("vellora_" + std::to_string(n) + "_D.png"), 483, 387, kBaseGrey);
    if (lit)
      WritePicture(Program() / "Image" / ("vellora_" + std::to_string(n) + "_U.png"), 483, 387, kLitOrange);
    else
      unlit_.insert(Program() / "Image" / ("vellora_" + std::to_string(n) + "_U.png"));
  }
  fs::path Letters(const std::string& folder) { return SampleFolder("LETTER", folder); }
  // A sample folder of the test's own; the browsers see only the test's folders of a kind.
  fs::path SampleFolder(const std::string& kind, const std::string& folder) {
    const fs::path p = Program() / "Sample" / kind / folder;
    fs::create_directories(p);
    own_.insert(p);
    return p;
  }
  void Start() {
    run = std::make_unique<RunningApp>();
    ASSERT_TRUE(run->started);
    // The start copied the shipped samples and pictures the program folder lacked; the test's
    // browsers show only what the test put there.
    std::error_code ec;
    for (const fs::path& p : unlit_) fs::remove(p, ec);
    for (const auto& kind : fs::directory_iterator(Program() / "Sample", ec)) {
      if (!kind.is_directory()) continue;
      std::vector<fs::path> shipped;
      for (const auto& sub : fs::directory_iterator(kind.path(), ec))
        if (!own_.count(sub.path())) shipped.push_back(sub.path());
      for (const fs::path& p : shipped) fs::remove_all(p, ec);
    }
  }
  std::set<fs::path> own_, unlit_;
  // A click on a start-page button, as the user gives it.
  void ChooseOnStartPage(int button) {
    auto* page = dynamic_cast<CFormViewFirst*>(run->ActiveView());
    ASSERT_NE(page, nullptr);
    vel::PresentNow(page);
    const RECT& r = StartButtonRects[button];
    const CPoint p(page->m_origin.x + (r.left + r.right) / 2, page->m_origin.y + (r.top + r.bottom) / 2);
    vel::SimulateMouseDown(page, vel::MouseButton::Left, p);
    vel::ProcessPendingMessages();
  }
  template <class View>
  View* Page() const {
    return dynamic_cast<View*>(run->ActiveView());
  }
  CPoint ButtonCentre(CBrowserView* view, int button) const {
    const CPoint o = view->PictureOrigin();
    const RECT& r = BrowserButtonRects[button];
    return CPoint(o.x + (r.left + r.right) / 2, o.y + (r.top + r.bottom) / 2);
  }
  void ClickButton(CBrowserView* view, int button) {
    vel::SimulateMouseDown(view, vel::MouseButton::Left, ButtonCentre(view, button));
    vel::ProcessPendingMessages();
  }
  void ClickThumbnail(CBrowserView* view, int item, bool dbl = false) {
    CRect r;
    ASSERT_TRUE(view->m_thumbnails.GetItemRect(item, &r, LVIR_BOUNDS));
    const CPoint p = r.CenterPoint();
    vel::SimulateMouseDown(&view->m_thumbnails, vel::MouseButton::Left, p);
    vel::SimulateMouseUp(&view->m_thumbnails, vel::MouseButton::Left, p);
    if (dbl) {
      vel::SimulateDoubleClick(&view->m_thumbnails, vel::MouseButton::Left, p);
      vel::SimulateMouseUp(&view->m_thumbnails, vel::MouseButton::Left, p);
    }
    vel::ProcessPendingMessages();
  }
  // The documents open without a window or with one (the previewed one among them).
  size_t OpenDrawDocuments() const { return run->app.m_pDrawTemplate->GetDocuments().size(); }
  // A pixel of a thumbnail as the list holds it.
  COLORREF ThumbnailPixel(CBrowserView* view, int image, int x, int y) {
    CClientDC screen(view);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 150, 100);
    CBitmap* old = dc.SelectObject(&bitmap);
    view->m_images.Draw(&dc, image, CPoint(0, 0), ILD_NORMAL);
    const COLORREF c = dc.GetPixel(x, y);
    dc.SelectObject(old);
    return c;
  }

  ProgramFolders folders;
  std::unique_ptr<RunningApp> run;
};

TEST(ThumbnailFit, PreviewsSitInTheFrameByTheirProportions) {
  struct Case {
    int w, h;
    bool fits;
    CRect place;
  };
  const Case cases[] = {
      {300, 150, true, CRect(CPoint(4, 14), CSize(142, 71))},  // wide: the frame's width
      {250, 250, true, CRect(CPoint(29, 4), CSize(92, 92))},   // square: the frame's height
      {100, 90, true, CRect(CPoint(24, 4), CSize(102, 92))},   // wider, but not enough for the width
      {177, 250, true, CRect(CPoint(42, 4), CSize(65, 92))},   // an upright page
      {5000, 1, true, CRect(CPoint(4, 49), CSize(142, 1))},    // a sliver keeps a row
      {1, 5000, true, CRect(CPoint(74, 4), CSize(1, 92))},
      {0, 0, false, CRect()},  // no size: the empty frame, and no division by it
      {0, 150, false, CRect()},
      {300, 0, false, CRect()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    CRect place;
    ASSERT_EQ(FitThumbnail(c.w, c.h, &place), c.fits);
    if (c.fits) {
      EXPECT_EQ(place, c.place);
    }
  }
}

TEST_F(Browsers, TheSampleBrowserShowsAFoldersThumbnailsAndPreviewsOneDocumentAtATime) {
  Pictures(2);
  WriteFilled(Letters("a 年賀状") / "wide.vrd", 300000, 150000, kRed);
  WriteFilled(Letters("a 年賀状") / "square.vrd", 200000, 200000, kBlue, 2);
  WriteFilled(Letters("a 年賀状") / "upright.vrd", 210000, 297000, kRed);
  WritePreviewOnly(Letters("a 年賀状") / "exact.vrd", 300, 150, kBlue);
  WriteFilled(Letters("b 暑中見舞い") / "one.vrd", 210000, 297000, kBlue);
  Letters("c 空");
  Start();
  ChooseOnStartPage(2);
  EXPECT_EQ(run->Frame()->m_nAppMode, 1);
  auto* view = Page<CFormViewSecond>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_nKind, 2);
  ASSERT_EQ(view->m_folderList.GetCount(), 3);
  std::string name;
  view->m_folderList.GetText(0, name);
  EXPECT_EQ(name, "a 年賀状");
  EXPECT_EQ(view->m_folderList.GetCurSel(), 0);

  // Two columns 155 pixels apart and rows 122 apart, in descending order of name.
  ASSERT_EQ(view->m_thumbnails.GetItemCount(), 4);
  EXPECT_EQ(view->m_names, (std::vector<std::string>{"wide", "upright", "square", "exact"}));
  const CPoint places[] = {{5, 22}, {160, 22}, {5, 144}, {160, 144}};
  for (int i = 0; i < 4; ++i) {
    CPoint p;
    ASSERT_TRUE(view->m_thumbnails.GetItemPosition(i, &p));
    EXPECT_EQ(p, places[i]) << i;
  }
  // The thumbnails are the stored previews in the frame: the wide one across the frame's width,
  // the square one centred across its height (images follow the file list: find them by name).
  auto imageOf = [&](const std::string& n) {
    LVITEM item;
    item.mask = LVIF_IMAGE;
    item.iItem =
        static_cast<int>(std::find(view->m_names.begin(), view->m_names.end(), n) - view->m_names.begin());
    view->m_thumbnails.GetItem(&item);
    return item.iImage;
  };
  EXPECT_EQ(ThumbnailPixel(view, imageOf("wide"), 75, 50), kRed);
  EXPECT_EQ(ThumbnailPixel(view, imageOf("wide"), 6, 20), kRed);
  EXPECT_NE(ThumbnailPixel(view, imageOf("wide"), 75, 8), kRed);
  EXPECT_EQ(ThumbnailPixel(view, imageOf("square"), 75, 50), kBlue);
  EXPECT_EQ(ThumbnailPixel(view, imageOf("square"), 31, 6), kBlue);
  EXPECT_NE(ThumbnailPixel(view, imageOf("square"), 20, 50), kBlue);
  // A preview of 300 x 150 is 142 x 71 at (4, 14).
  const int exact = imageOf("exact");
  for (const CPoint inside : {CPoint(4, 14), CPoint(145, 84)})
    EXPECT_EQ(ThumbnailPixel(view, exact, inside.x, inside.y), kBlue);
  for (const CPoint outside : {CPoint(3, 50), CPoint(146, 50), CPoint(75, 13), CPoint(75, 85)})
    EXPECT_NE(ThumbnailPixel(view, exact, outside.x, outside.y), kBlue) << outside.x << ", " << outside.y;

  // The first thumbnail is previewed, for its preview only; each choice replaces it.
  ASSERT_NE(view->m_pPreviewDoc, nullptr);
  EXPECT_TRUE(view->m_pPreviewDoc->m_pages.empty());
  EXPECT_EQ(view->m_nCurrentThumbnail, 0);
  EXPECT_EQ(OpenDrawDocuments(), 1u);
  ClickThumbnail(view, 2);
  EXPECT_EQ(view->m_nCurrentThumbnail, 2);
  EXPECT_TRUE(view->m_pPreviewDoc->GetPathName().ends_with("square.vrd"));
  EXPECT_EQ(OpenDrawDocuments(), 1u);

  // Choosing the same folder again keeps what is shown; another folder shows its own documents
  // and previews its first; an empty one shows nothing and previews nothing.
  view->m_folderList.ChooseItem(0);
  EXPECT_EQ(view->m_nCurrentThumbnail, 2);
  view->m_folderList.ChooseItem(1);
  EXPECT_EQ(view->m_names, std::vector<std::string>{"one"});
  ASSERT_NE(view->m_pPreviewDoc, nullptr);
  view->m_folderList.ChooseItem(2);
  EXPECT_EQ(view->m_thumbnails.GetItemCount(), 0);
  EXPECT_EQ(view->m_pPreviewDoc, nullptr);
  EXPECT_EQ(OpenDrawDocuments(), 0u);
  ClickButton(view, 1);  // Next with nothing previewed
  EXPECT_EQ(run->Frame()->m_nAppMode, 1);

  // Next takes the previewed sample into a new untitled drawing with its pages.
  view->m_folderList.ChooseItem(0);
  ClickThumbnail(view, 2);
  // The file index kept is the previewed document's place in the (unsorted) file list.
  const int squareIndex = view->m_fileList.FindStringExact(-1, "square");
  ClickButton(view, 1);
  EXPECT_EQ(run->Frame()->m_nAppMode, 3);
  const std::vector<CDrawDoc*> drawings = run->Drawings();
  ASSERT_EQ(drawings.size(), 1u);
  EXPECT_EQ(drawings[0]->GetPathName(), "");
  EXPECT_EQ(drawings[0]->GetPageCount(), 2);
  EXPECT_EQ(drawings[0]->m_workSize, CSize(200000, 200000));
  EXPECT_EQ(GetProfileInt("Sample Section", "Letter", -1), 0u);
  EXPECT_EQ(GetProfileInt("Sample Section", "LetterFile", -1), static_cast<UINT>(squareIndex));
}

TEST_F(Browsers, TheFolderChosenByNextIsTheOneTheKindsBrowserOpensWith) {
  Pictures(2);
  for (const char* f : {"0", "1", "2", "3"})
    WriteFilled(Letters(f) / ("in " + std::string(f) + ".vrd"), 1000, 1000, kRed);
  Start();
  ChooseOnStartPage(2);
  auto* view = Page<CFormViewSecond>();
  ASSERT_NE(view, nullptr);
  view->m_folderList.ChooseItem(3);
  ClickButton(view, 1);
  ASSERT_EQ(run->Frame()->m_nAppMode, 3);
  EXPECT_EQ(GetProfileInt("Sample Section", "Letter", -1), 3u);
  EXPECT_EQ(run->Drawings().size(), 1u);

  run->Frame()->SwitchMode(0);
  ChooseOnStartPage(2);
  view = Page<CFormViewSecond>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_folderList.GetCurSel(), 3);
  EXPECT_EQ(view->m_names, std::vector<std::string>{"in 3"});
  // Another kind keeps its own keys.
  EXPECT_EQ(GetProfileInt("Sample Section", "Card", 7), 7u);

  // Back closes the previewed document and shows the start page.
  ASSERT_NE(view->m_pPreviewDoc, nullptr);
  const size_t before = OpenDrawDocuments();
  ClickButton(view, 0);
  EXPECT_EQ(run->Frame()->m_nAppMode, 0);
  EXPECT_NE(Page<CFormViewFirst>(), nullptr);
  EXPECT_EQ(OpenDrawDocuments(), before - 1);
}

TEST_F(Browsers, AFolderChosenAfterAnEmptyFirstOneShowsItsDocuments) {
  Pictures(2);
  Letters("a empty");
  WriteFilled(Letters("b full") / "only.vrd", 1000, 1000, kRed);
  Start();
  ChooseOnStartPage(2);
  auto* view = Page<CFormViewSecond>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_thumbnails.GetItemCount(), 0);
  view->m_folderList.ChooseItem(1);
  EXPECT_EQ(view->m_names, std::vector<std::string>{"only"});
  EXPECT_NE(view->m_pPreviewDoc, nullptr);
  // Quitting with a document previewed closes both.
  run->Close();
}

TEST_F(Browsers, DamagedOrPreviewLessDocumentsGetTheEmptyFrameAndTheBrowserGoesOn) {
  Pictures(2);
  const fs::path dir = Letters("mixed");
  WriteFilled(dir / "a good.vrd", 1000, 1000, kRed);
  vel::test::WriteFileBytes((dir / "b damaged.vrd").string(), std::string("not a document at all"));
  WriteFilled(dir / "c no preview.vrd", 0, 0, kBlue, 3);  // a page of no size stores no preview
  Start();
  ChooseOnStartPage(2);
  auto* view = Page<CFormViewSecond>();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->m_names, (std::vector<std::string>{"c no preview", "b damaged", "a good"}));
  CBitmap frame;
  ASSERT_TRUE(frame.LoadBitmap(471));
  for (int item = 0; item < 2; ++item) {
    LVITEM it;
    it.mask = LVIF_IMAGE;
    it.iItem = item;
    view->m_thumbnails.GetItem(&it);
    // The frame's white inside, nothing drawn over it.
    EXPECT_EQ(ThumbnailPixel(view, it.iImage, 75, 50), RGB(255, 255, 255)) << item;
  }

  // The damaged document is not previewed, and nothing is said of it but its empty frame: Next
  // stays.
  ClickThumbnail(view, 1);
  EXPECT_EQ(view->m_nCurrentThumbnail, 1);
  EXPECT_EQ(view->m_pPreviewDoc, nullptr);
  ClickButton(view, 1);
  EXPECT_EQ(run->Frame()->m_nAppMode, 1);
  // A document without a stored preview is read whole when it is taken: its pages come along.
  ClickThumbnail(view, 0);
  ASSERT_NE(view->m_pPreviewDoc, nullptr);
  ClickButton(view, 1);
  ASSERT_EQ(run->Frame()->m_nAppMode, 3);
  ASSERT_EQ(run->Drawings().size(), 1u);
  EXPECT_EQ(run->Drawings()[0]->GetPageCount(), 3);
}

TEST_F(Browsers, WithoutTheLitPictureNothingLightsAndTheKindStillChoosesItsFolder) {
  Pictures(3, /*lit=*/false);
  for (const char* f : {"x", "y"}) {
    const fs::path p = SampleFolder("CARD", f);
    WriteFilled(p / (std::string(f) + ".vrd"), 1000, 1000, kRed);
  }
  Start();
  WriteProfileInt("Sample Section", "Card", 1);
  ChooseOnStartPage(3);
  auto* view = Page<CFormViewSecond>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_nKind, 3);
  EXPECT_EQ(view->m_folderList.GetCurSel(), 1);
  vel::PresentNow(view);
  const CPoint next = ButtonCentre(view, 1);
  vel::SimulateMouseMove(view, next);
  EXPECT_EQ(view->m_hover[1], 0);
  EXPECT_EQ(vel::GetBackImagePixel(view, next.x, next.y), kBaseGrey);
  // The buttons work all the same.
  ClickButton(view, 0);
  EXPECT_EQ(run->Frame()->m_nAppMode, 0);
}

TEST_F(Browsers, TheButtonsLightFromTheLitPictureAndCarryTheirTips) {
  Pictures(9);
  Start();
  ChooseOnStartPage(9);
  auto* view = Page<CFormViewSecond>();
  ASSERT_NE(view, nullptr);
  vel::PresentNow(view);
  const CPoint back = ButtonCentre(view, 0), next = ButtonCentre(view, 1);
  EXPECT_EQ(vel::GetBackImagePixel(view, back.x, back.y), kBaseGrey);
  vel::SimulateMouseMove(view, back);
  EXPECT_EQ(view->m_hover[0], 1);
  EXPECT_EQ(GetCursorId(GetCursor()), 310u);
  EXPECT_EQ(vel::GetBackImagePixel(view, back.x, back.y), kLitOrange);
  vel::SimulateMouseMove(view, next);
  EXPECT_EQ(view->m_hover[0], 0);
  EXPECT_EQ(view->m_hover[1], 1);
  EXPECT_EQ(vel::GetBackImagePixel(view, back.x, back.y), kBaseGrey);
  vel::SimulateMouseMove(view, CPoint(next.x, next.y + 60));
  EXPECT_EQ(view->m_hover[1], 0);
  EXPECT_EQ(vel::GetBackImagePixel(view, next.x, next.y), kBaseGrey);
  std::string tip;
  view->m_tipBack.GetText(tip, view, CFormViewSecond::IDD);
  EXPECT_EQ(tip, "前へ");
  view->m_tipNext.GetText(tip, view, CFormViewSecond::IDD);
  EXPECT_EQ(tip, "次へ");
}

TEST_F(Browsers, AMissingOrEmptySampleFolderShowsAnEmptyPageThatStillGoesBack) {
  for (bool make : {false, true}) {
    SCOPED_TRACE(make);
    const fs::path samples = folders.Root() / (make ? "empty samples" : "no samples");
    if (make) fs::create_directories(samples / "POSTER");
    if (!run) Start();
    WriteProfileString("System Path", "Sample Path", samples.string().c_str());
    run.reset();
    Start();
    ChooseOnStartPage(5);
    auto* view = Page<CFormViewSecond>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_folderList.GetCount(), 0);
    EXPECT_EQ(view->m_thumbnails.GetItemCount(), 0);
    EXPECT_EQ(view->m_pPreviewDoc, nullptr);
    ClickButton(view, 1);
    EXPECT_EQ(run->Frame()->m_nAppMode, 1);
    // Without its pictures the page is white and the buttons are where the picture would be.
    vel::PresentNow(view);
    EXPECT_EQ(vel::GetBackImagePixel(view, 5, 5), RGB(255, 255, 255));
    ClickButton(view, 0);
    EXPECT_EQ(run->Frame()->m_nAppMode, 0);
  }
}

TEST_F(Browsers, TheUserDocumentBrowserOpensTheDocumentItself) {
  Pictures(1);
  fs::create_directories(Program() / "user");
  WriteFilled(Program() / "user" / "plan.vrd", 210000, 297000, kRed, 2);
  WriteFilled(Program() / "user" / "memo.vrd", 1000, 1000, kBlue);
  Start();
  ChooseOnStartPage(1);
  EXPECT_EQ(run->Frame()->m_nAppMode, 4);
  auto* view = Page<CFormViewOpenUserData>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_names, (std::vector<std::string>{"plan", "memo"}));
  ASSERT_NE(view->m_pPreviewDoc, nullptr);
  EXPECT_EQ(OpenDrawDocuments(), 1u);

  // A document saved into the folder shows the next time the browser opens.
  WriteFilled(Program() / "user" / "zz new.vrd", 1000, 1000, kRed);
  ClickButton(view, 0);
  ASSERT_EQ(run->Frame()->m_nAppMode, 0);
  EXPECT_EQ(OpenDrawDocuments(), 0u);
  ChooseOnStartPage(1);
  view = Page<CFormViewOpenUserData>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_names, (std::vector<std::string>{"zz new", "plan", "memo"}));

  // The click before the double click previews; the double click opens it as itself.
  ClickThumbnail(view, 1, /*dbl=*/true);
  ASSERT_EQ(run->Frame()->m_nAppMode, 3);
  const std::vector<CDrawDoc*> drawings = run->Drawings();
  ASSERT_EQ(drawings.size(), 1u);
  // (The program's folders join their names with the backslash, which is a separator here.)
  std::string path = drawings[0]->GetPathName();
  std::replace(path.begin(), path.end(), '\\', '/');
  EXPECT_TRUE(fs::equivalent(path, Program() / "user" / "plan.vrd")) << path;
  EXPECT_EQ(drawings[0]->GetTitle(), "plan.vrd");
  EXPECT_EQ(drawings[0]->GetPageCount(), 2);
}

TEST_F(Browsers, ASampleLinkedToATextFileBringsItsRecordsAndSeparatorIntoTheNewDrawing) {
  Pictures(1);
  const fs::path list = folders.Root() / "names.txt";
  vel::test::WriteFileBytes(list, "1|山田|東京\n2|鈴木|\n");
  {
    auto doc = std::make_unique<CDrawDoc>();
    doc->OnNewDocument();
    COLORREF colour = kRed;
    doc->Add(CreateRectPoly(0, 0, 50000, 30000, &colour));
    doc->m_dataLinkKind = 1;
    doc->m_dataPath = list.string();
    doc->m_separatorIndex = 4;
    doc->m_separator = "|";
    ASSERT_TRUE(doc->OnSaveDocument((Letters("a 宛名") / "card.vrd").string().c_str()));
  }
  Start();
  ChooseOnStartPage(2);
  auto* view = Page<CFormViewSecond>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->m_pPreviewDoc, nullptr);
  ClickButton(view, 1);
  ASSERT_EQ(run->Frame()->m_nAppMode, 3);
  const std::vector<CDrawDoc*> drawings = run->Drawings();
  ASSERT_EQ(drawings.size(), 1u);
  CDrawView* drawing = drawings[0]->m_pView;
  ASSERT_NE(drawing, nullptr);
  EXPECT_TRUE(drawing->m_bLabelMode);
  EXPECT_EQ(drawing->m_nLabelSource, kLabelSourceText);
  EXPECT_EQ(drawing->m_strSeparator, "|");
  EXPECT_EQ(drawing->GetLabelRecordCount(), 2);
  EXPECT_EQ(drawing->m_textRecords.GetField(2), "東京");
}

TEST_F(Browsers, AnEmptyUserFolderShowsNothingAndNextStays) {
  Pictures(1);
  fs::create_directories(Program() / "user");
  Start();
  ChooseOnStartPage(1);
  auto* view = Page<CFormViewOpenUserData>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_thumbnails.GetItemCount(), 0);
  ClickButton(view, 1);
  EXPECT_EQ(run->Frame()->m_nAppMode, 4);
}

}  // namespace
