// The raster export of a page through its two dialogs in the running program: the extensions the
// export takes, every image kind read back (size, resolution, depth), where the objects land for
// each range, the size coupling of the dialog, the JPEG quality factors, a size too large for a
// picture and a file that cannot be written.
#include "dialogs/exchange/export_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/exchange/export_image_dlg.h"
#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "model/obj_poly.h"
#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/messages.h"
#include "platform/framework/slider_ctrl.h"
#include "platform/gdi/dc.h"
#include "platform/imaging/img_paint.h"
#include "platform/system/profile.h"
#include "tests/common/running_app.h"
#include "tests/common/test_env.h"
#include "tests/model/model_test_util.h"
#include "tests/model/picture_test_util.h"
#include "view/draw_view.h"

namespace {

namespace fs = std::filesystem;
using D = CExportImageDlg;
using Q = CJpgQualityDlg;

constexpr const char* kSection = "ExportImageSave Section";
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
const char* const kTooLarge = "ﾌｧｲﾙが作成できませんでした。\n横方向のｻｲｽﾞが大きすぎます。";
const char* const kSaveFailed = "ｲﾒｰｼﾞﾌｧｲﾙの保存に失敗しました。";

CWnd* Item(CWnd* d, UINT id) { return d->GetDlgItem(static_cast<int>(id)); }
std::string Text(CWnd* d, UINT id) { return Item(d, id)->GetWindowText(); }
void SetText(CWnd* d, UINT id, const std::string& text) { Item(d, id)->SetWindowText(text); }
void Press(CWnd* d, UINT id) { static_cast<CButton*>(Item(d, id))->Click(); }
bool Enabled(CWnd* d, UINT id) { return Item(d, id)->IsWindowEnabled() != FALSE; }
bool Checked(CWnd* d, UINT id) { return static_cast<CButton*>(Item(d, id))->GetCheck() == BST_CHECKED; }
CComboBox* Combo(CWnd* d) { return static_cast<CComboBox*>(Item(d, D::IDC_DEPTH)); }
CSliderCtrl* Slider(CWnd* d) { return static_cast<CSliderCtrl*>(Item(d, Q::IDC_SLIDER)); }

// The export dialog's answer: a width, a resolution, a range and a depth, then OK.
vel::DialogOpenedHook Answer(int width, int resolution, UINT range = D::IDC_RANGE_PAPER, int depth = 3) {
  return [=](CWnd* d) {
    Press(d, range);
    SetText(d, D::IDC_WIDTH, std::to_string(width));
    SetText(d, D::IDC_RESOLUTION, std::to_string(resolution));
    Combo(d)->SetCurSel(depth);
    Press(d, IDOK);
  };
}

class ExportImage : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteProfileString(kSection, nullptr, nullptr);
    const auto path = folders.Root() / "page.vrd";
    stest::WriteDrawing(path, 1);
    run = std::make_unique<stest::RunningApp>(std::vector<std::string>{path.string()});
    ASSERT_TRUE(run->started);
    view = dynamic_cast<CDrawView*>(run->ActiveView());
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    // The drawing's own rectangle goes; a red top-right quarter of the A4 page comes.
    const std::vector<CDrawObj*> old(doc->GetObjects()->begin(), doc->GetObjects()->end());
    for (CDrawObj* p : old) {
      doc->Remove(p);
      delete p;
    }
    red = vel::test::FilledRectPath(105000, 0, 210000, 148500, kRed);
    doc->Add(red);
    view->m_selection.clear();
  }
  void TearDown() override { run.reset(); }
  std::string Out(const std::string& name) const { return (out / name).string(); }

  stest::ProgramFolders folders;
  std::unique_ptr<stest::RunningApp> run;
  CDrawView* view = nullptr;
  CDrawDoc* doc = nullptr;
  CObjPoly* red = nullptr;
  vel::test::TempDir out;
};

TEST_F(ExportImage, TheExtensionChoosesTheExportWithoutRegardToCase) {
  EXPECT_EQ(ExportFile(Out("x.bmp"), "bmp", nullptr), 0);
  // No dialog opens for these (an unanswered one fails the test).
  for (const char* ext : {"jpeg", "tiff", "txt", ""})
    EXPECT_EQ(ExportFile(Out(std::string("x.") + ext), ext, view), 0) << ext;
  // A web page asks nothing.
  for (const char* ext : {"HTM", "html"}) {
    const std::string name = std::string("web_") + ext + "." + ext;
    EXPECT_EQ(ExportFile(Out(name), ext, view), 1) << ext;
    EXPECT_TRUE(fs::exists(out / name)) << ext;
  }
  for (const char* ext : {"bmp", "BMP", "Png", "tif"}) {
    vel::DialogHook hook(D::IDD, [](CWnd* d) { Press(d, IDCANCEL); });
    EXPECT_EQ(ExportFile(Out(std::string("x.") + ext), ext, view), 0) << ext;
    EXPECT_EQ(hook.Calls(), 1) << ext;
  }
  vel::DialogHook hook(D::IDD, Answer(300, 150));
  EXPECT_EQ(ExportFile(Out("x.BMP"), "BMP", view), 1);
  EXPECT_TRUE(fs::exists(out / "x.BMP"));
}

TEST_F(ExportImage, EveryImageKindReadsBackWithItsSizeResolutionAndDepth) {
  // A4 at 300 pixels across: 300 x 297000 / 210000 = 424.28 rows.
  for (const char* ext : {"BMP", "JPG", "PCX", "PNG", "PSD", "TGA", "TIF"}) {
    vel::DialogHook hook(D::IDD, Answer(300, 200));
    vel::DialogHook quality(Q::IDD, [](CWnd* d) { Press(d, IDOK); });
    const std::string path = Out(std::string("page.") + ext);
    ASSERT_EQ(ExportFile(path, ext, view), 1) << ext;
    EXPECT_EQ(quality.Calls(), std::string(ext) == "JPG" ? 1 : 0);
    CImageBitmap back;
    ASSERT_TRUE(back.LoadFile(path)) << ext;
    EXPECT_EQ(back.GetWidth(), 300) << ext;
    EXPECT_EQ(back.GetHeight(), 424) << ext;
    EXPECT_EQ(back.GetBitsPerPixel(), 24) << ext;
    if (std::string(ext) != "TGA") {  // TGA keeps no resolution
      EXPECT_EQ(back.GetXResolution(), 200) << ext;
    }
    // The red quarter at the top right, white elsewhere (a JPEG only nearly).
    const COLORREF inside = back.GetPixel(225, 50), outside = back.GetPixel(75, 300);
    EXPECT_GT(GetRValue(inside), 230) << ext;
    EXPECT_LT(GetGValue(inside), 25) << ext;
    EXPECT_GT(GetGValue(outside), 230) << ext;
    EXPECT_GT(GetGValue(back.GetPixel(299, 423)), 230) << ext;  // the last pixel is painted too
  }
}

TEST_F(ExportImage, TheColourDepthOfTheListIsTheDepthOfTheFile) {
  struct Case {
    int index, bits;
    bool grey;
  } cases[] = {{0, 1, false}, {1, 8, true}, {2, 8, false}, {3, 24, false}};
  // A third colour, so that the grey conversion has colours to turn grey.
  doc->Add(vel::test::FilledRectPath(0, 200000, 105000, 297000, RGB(0, 0, 255)));
  for (const char* ext : {"BMP", "PNG", "TIF"}) {
    for (const Case& c : cases) {
      vel::DialogHook hook(D::IDD, Answer(120, 96, D::IDC_RANGE_PAPER, c.index));
      const std::string path = Out("depth" + std::to_string(c.index) + "." + ext);
      ASSERT_EQ(ExportFile(path, ext, view), 1);
      CImageBitmap back;
      ASSERT_TRUE(back.LoadFile(path)) << ext << c.index;
      // BMP keeps the depth as asked; PNG packs a small palette tighter, and TIFF reads a
      // black-and-white file back in 8 bits: both hold no more than the colours asked for.
      if (std::string(ext) == "BMP") {
        EXPECT_EQ(back.GetBitsPerPixel(), c.bits) << ext << c.index;
      } else if (c.bits == 24) {
        EXPECT_EQ(back.GetBitsPerPixel(), 24) << ext;
      } else {
        EXPECT_LE(back.GetBitsPerPixel(), 8) << ext << c.index;
      }
      if (c.bits == 1) {
        EXPECT_LE(back.CountUsedColors(), 2) << ext;
      }
      if (c.grey) {
        const COLORREF p = back.GetPixel(90, 20);
        EXPECT_EQ(GetRValue(p), GetGValue(p)) << ext;
        EXPECT_EQ(GetGValue(p), GetBValue(p)) << ext;
      }
    }
  }
}

TEST_F(ExportImage, TheRangeNamesTheAreaAndATypedHeightScalesThePicture) {
  // The selection is the red quarter alone: it fills the picture.
  view->m_selection = {red};
  {
    vel::DialogHook hook(D::IDD, Answer(600, 72, D::IDC_RANGE_SELECTION));
    ASSERT_EQ(ExportFile(Out("sel.png"), "png", view), 1);
    CImageBitmap back;
    ASSERT_TRUE(back.LoadFile(Out("sel.png")));
    EXPECT_EQ(back.GetWidth(), 600);
    // 600 x 148500 / 105000 = 848.57: the dialog rounds to 849 and the picture is scaled to it.
    EXPECT_EQ(back.GetHeight(), 849);
    // Red to every edge, across the rows where the drawing is split.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{599, 0}, std::pair{300, 511}, std::pair{300, 512},
                        std::pair{599, 848}, std::pair{0, 848}})
      EXPECT_EQ(back.GetPixel(x, y), kRed) << x << "," << y;
  }
  // Keep ratio off: the height typed is the height of the file.
  vel::DialogHook hook(D::IDD, [](CWnd* d) {
    Press(d, D::IDC_RANGE_PAPER);
    if (Checked(d, D::IDC_KEEP_RATIO)) Press(d, D::IDC_KEEP_RATIO);
    SetText(d, D::IDC_WIDTH, "300");
    SetText(d, D::IDC_HEIGHT, "100");
    EXPECT_EQ(Text(d, D::IDC_WIDTH), "300");
    Press(d, IDOK);
  });
  ASSERT_EQ(ExportFile(Out("flat.bmp"), "bmp", view), 1);
  CImageBitmap back;
  ASSERT_TRUE(back.LoadFile(Out("flat.bmp")));
  EXPECT_EQ(back.GetWidth(), 300);
  EXPECT_EQ(back.GetHeight(), 100);
}

TEST_F(ExportImage, ASourceWithoutHeightCountsAsOneUnit) {
  // A horizontal line: its area has no height, so the picture is one row high.
  PolyNode nodes[5];
  MakeRectPath(nodes, 20000, 50000, 120000, 50000);
  auto* line = new CObjPoly(nodes, 5);
  ASSERT_EQ(line->m_position.Height(), 0);
  doc->Add(line);
  view->m_selection = {line};
  EXPECT_EQ(D::FollowingSide(300, 100000, 0), 1);
  EXPECT_EQ(D::FollowingSide(300, 0, 1000), 300000);
  EXPECT_EQ(D::FollowingSide(300, 210000, 297000), 424);
  vel::DialogHook hook(D::IDD, [](CWnd* d) {
    Press(d, D::IDC_RANGE_SELECTION);
    SetText(d, D::IDC_WIDTH, "300");
    EXPECT_EQ(Text(d, D::IDC_HEIGHT), "1");
    Press(d, IDOK);
  });
  ASSERT_EQ(ExportFile(Out("line.png"), "png", view), 1);
  CImageBitmap back;
  ASSERT_TRUE(back.LoadFile(Out("line.png")));
  EXPECT_EQ(back.GetWidth(), 300);
  EXPECT_EQ(back.GetHeight(), 1);
}

TEST_F(ExportImage, TheDialogOpensFromTheProfileAndCouplesWidthAndHeight) {
  WriteProfileInt(kSection, "ImageSave WorkArea", 2);  // no selection: the objects' area instead
  D dlg(view);
  vel::DialogHook hook(D::IDD, [](CWnd* d) {
    EXPECT_EQ(d->GetWindowText(), "ﾌｧｲﾙのｴｸｽﾎﾟｰﾄ");
    EXPECT_EQ(Text(d, D::IDC_WIDTH), "300");
    EXPECT_EQ(Text(d, D::IDC_RESOLUTION), "150");
    EXPECT_TRUE(Checked(d, D::IDC_KEEP_RATIO));
    EXPECT_EQ(Combo(d)->GetCount(), 4);
    EXPECT_EQ(Combo(d)->GetCurSel(), 3);
    EXPECT_FALSE(Enabled(d, D::IDC_RANGE_SELECTION));
    EXPECT_TRUE(Checked(d, D::IDC_RANGE_OBJECTS));
    // The red quarter alone: 300 x 148500 / 105000 = 424.3.
    EXPECT_EQ(Text(d, D::IDC_HEIGHT), "424");
    SetText(d, D::IDC_WIDTH, "600");
    EXPECT_EQ(Text(d, D::IDC_HEIGHT), "849");
    SetText(d, D::IDC_HEIGHT, "1414");
    EXPECT_EQ(Text(d, D::IDC_WIDTH), "1000");
    Press(d, D::IDC_KEEP_RATIO);  // off: the values typed stay
    SetText(d, D::IDC_WIDTH, "300");
    EXPECT_EQ(Text(d, D::IDC_HEIGHT), "1414");
    Press(d, D::IDC_RANGE_PAPER);
    EXPECT_EQ(Text(d, D::IDC_HEIGHT), "1414");
    Press(d, D::IDC_KEEP_RATIO);  // on again: the height follows the width at once
    EXPECT_EQ(Text(d, D::IDC_HEIGHT), "424");
    SetText(d, D::IDC_RESOLUTION, "300");
    Press(d, IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nRange, 0);
  EXPECT_EQ(dlg.m_nHeight, 424);
  EXPECT_EQ(GetProfileInt(kSection, "ImageSave Width", 0), 300u);
  EXPECT_EQ(GetProfileInt(kSection, "ImageSave Resolution", 0), 300u);
  EXPECT_EQ(GetProfileInt(kSection, "ImageSave WorkArea", 9), 0u);
  EXPECT_EQ(GetProfileInt(kSection, "ImageSave RatioCheck", 9), 1u);
}

TEST_F(ExportImage, APictureFilledPathOpensAtItsOwnPixels) {
  red->m_pPicture = std::make_unique<CImageData>();
  vel::test::GivePicture(red->m_pPicture.get(), 64, 48, [](int, int) { return vel::test::kBlue; });
  red->m_pPicture->GetBitmap()->SetResolution(240);
  red->m_fillKind = kFillPicture;
  view->m_selection = {red};
  WriteProfileInt(kSection, "ImageSave WorkArea", 0);
  D dlg(view);
  vel::DialogHook hook(D::IDD, [](CWnd* d) {
    EXPECT_EQ(Text(d, D::IDC_WIDTH), "64");
    EXPECT_EQ(Text(d, D::IDC_RESOLUTION), "240");
    EXPECT_TRUE(Checked(d, D::IDC_RANGE_SELECTION));
    EXPECT_FALSE(Enabled(d, D::IDC_RANGE_PAPER));
    EXPECT_FALSE(Enabled(d, D::IDC_RANGE_OBJECTS));
    EXPECT_TRUE(Enabled(d, D::IDC_RANGE_SELECTION));
    Press(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_bPicture, 1);
  EXPECT_EQ(GetProfileInt(kSection, "ImageSave Width", 0), 0u);  // Cancel writes nothing
}

TEST_F(ExportImage, TheJpegQualityTurnsIntoTheToolkitsFactor) {
  const int factors[11] = {255, 217, 194, 171, 148, 125, 102, 79, 56, 33, 2};
  for (int v = 0; v <= 10; ++v) EXPECT_EQ(Q::QualityFactor(v), factors[v]) << v;
  struct Case {
    const char* typed;  // into the edit, or null to drag the slider
    int drag, factor;
  } cases[] = {{nullptr, -1, 2}, {nullptr, 5, 125}, {"0", -1, 255}, {"7", -1, 79}};
  for (const Case& c : cases) {
    Q dlg;
    vel::DialogHook hook(Q::IDD, [&](CWnd* d) {
      EXPECT_EQ(d->GetWindowText(), "JPG 品質ｵﾌﾟｼｮﾝ");
      EXPECT_EQ(Slider(d)->GetRangeMax(), 10);
      EXPECT_EQ(Slider(d)->GetPageSize(), 3);
      EXPECT_EQ(Text(d, Q::IDC_QUALITY), "10");
      if (c.drag >= 0) {
        Slider(d)->DragTo(c.drag);
        EXPECT_EQ(Text(d, Q::IDC_QUALITY), std::to_string(c.drag));
      }
      if (c.typed) {
        SetText(d, Q::IDC_QUALITY, c.typed);
        EXPECT_EQ(Slider(d)->GetPos(), std::stoi(c.typed));
      }
      Press(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nQuality, c.factor);
  }
  // The factor reaches the file: the worst quality makes the smallest file; Cancel makes none.
  auto exportAt = [&](int position, const std::string& name) {
    vel::DialogHook hook(D::IDD, Answer(400, 96));
    vel::DialogHook quality(Q::IDD, [=](CWnd* d) {
      Slider(d)->DragTo(position);
      Press(d, IDOK);
    });
    return ExportFile(Out(name), "jpg", view);
  };
  ASSERT_EQ(exportAt(0, "worst.jpg"), 1);
  ASSERT_EQ(exportAt(10, "best.jpg"), 1);
  EXPECT_LT(fs::file_size(out / "worst.jpg"), fs::file_size(out / "best.jpg"));
  vel::DialogHook hook(D::IDD, Answer(400, 96));
  vel::DialogHook quality(Q::IDD, [](CWnd* d) { Press(d, IDCANCEL); });
  EXPECT_EQ(ExportFile(Out("none.JPG"), "JPG", view), 0);
  EXPECT_FALSE(fs::exists(out / "none.JPG"));
}

TEST_F(ExportImage, ASizeTooLargeForAPictureAsksAgainWithTheValuesEntered) {
  // Across the A4 page: a million pixels give 1,414,285 rows; 14,462 give 20,453 rows, past a
  // picture's longest side, though 14,462 x 297,000 taken in 32 bits would leave one row.
  for (const char* width : {"1000000", "14462"}) {
    vel::MessageBoxScript boxes({IDOK});
    int opened = 0;
    vel::DialogHook hook(D::IDD, [&](CWnd* d) {
      if (++opened == 1) {
        SetText(d, D::IDC_WIDTH, width);
        Press(d, IDOK);
      } else {
        EXPECT_EQ(Text(d, D::IDC_WIDTH), width);
        Press(d, IDCANCEL);
      }
    });
    EXPECT_EQ(ExportFile(Out("huge.png"), "png", view), 0);
    EXPECT_EQ(opened, 2);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, kTooLarge);
    EXPECT_FALSE(fs::exists(out / "huge.png"));
  }
}

TEST_F(ExportImage, AFileThatCannotBeWrittenShowsTheSaveMessageOnceAndCountsAsNotDone) {
  fs::create_directories(out / "locked");
  fs::permissions(out / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  vel::test::WriteFileBytes(out / "plain", "a file, not a folder");
  for (const fs::path& path :
       {out / "locked" / "x.png", out / "missing" / "x.png", out / "plain" / "x.png"}) {
    if (path.parent_path() == out / "locked" && access(path.parent_path().c_str(), W_OK) == 0)
      continue;  // root
    vel::MessageBoxScript boxes({IDOK});
    vel::DialogHook hook(D::IDD, Answer(100, 96));
    EXPECT_EQ(ExportFile(path.string(), "png", view), 0) << path;
    ASSERT_EQ(boxes.Shown().size(), 1u) << path;
    EXPECT_EQ(boxes.Shown()[0].text, kSaveFailed);
    EXPECT_FALSE(fs::exists(path));
  }
  fs::permissions(out / "locked", fs::perms::owner_all);
}

}  // namespace

namespace {

// Slanted shapes with outlines over the rows where the drawing is split, and one across them all.
CDrawObjList SlantedShapes() {
  CDrawObjList list;
  for (int i = 0; i < 12; ++i) {
    PolyNode nodes[4] = {{NODE_FIRST | NODE_LINE, 5000 + i * 8000, i * 24000},
                         {NODE_LINE, 60000 + i * 5000, 20000 + i * 25000},
                         {NODE_LINE, 20000 + i * 3000, 45000 + i * 24000},
                         {NODE_CLOSED | NODE_LAST | NODE_LINE, 5000 + i * 8000, i * 24000}};
    auto* p = new CObjPoly(nodes, 4);
    p->m_bBrush = TRUE;
    p->m_logbrush = {BS_SOLID, RGB(20 * i, 200 - 10 * i, 90), 0};
    p->m_bPen = TRUE;
    p->m_logpen = {PS_SOLID, {1, 0}, RGB(0, 0, 0)};
    p->m_lineWidth = 1500;
    list.push_back(p);
  }
  list.push_back(vel::test::FilledRectPath(90000, 1000, 95000, 296000, RGB(0, 0, 255)));
  // Wide outlines that reach over the split at row 256 (85,333 units) from either side.
  for (auto [top, bottom] : {std::pair{60000, 84000}, std::pair{87000, 110000}}) {
    CObjPoly* p = vel::test::FilledRectPath(10000, top, 40000, bottom, RGB(255, 255, 0));
    p->m_bPen = TRUE;
    p->m_logpen = {PS_SOLID, {1, 0}, RGB(200, 0, 0)};
    p->m_lineWidth = 5000;
    list.push_back(p);
  }
  return list;
}

}  // namespace

TEST(RenderIntoImage, BandByBandItMakesThePictureTheWholeAreaMakesAtOnce) {
  CDrawObjList shapes = SlantedShapes();
  constexpr int W = 300, H = 1100;  // several bands of rows
  constexpr LONG kSource = 100000;
  CImageBitmap banded;
  ASSERT_TRUE(banded.Create(W, H, 24, IMG_ORDER_BGR));
  ASSERT_TRUE(RenderIntoImage(&banded, &shapes, kSource, 0, 0));

  CImageBitmap whole;
  ASSERT_TRUE(whole.Create(W, H, 24, IMG_ORDER_BGR));
  CDC* pDC = nullptr;
  ASSERT_EQ(ImgCreateBitmapDC(&whole.GetBitmapHandle(), &pDC), IMG_SUCCESS);
  pDC->SetAntialiasing(true);
  RenderPageArea(pDC, CRect(0, 0, W, H), &shapes, kSource, 0, 0, nullptr, TRUE, 0, 0);
  ASSERT_EQ(ImgDeleteBitmapDC(pDC), IMG_SUCCESS);
  whole.UpdateInfo();

  int differing = 0, coloured = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      differing += banded.GetPixel(x, y) != whole.GetPixel(x, y);
      coloured += whole.GetPixel(x, y) != kWhite;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(coloured, W * H / 10);  // the shapes are there to compare
  for (CDrawObj* p : shapes) delete p;
}

TEST(RenderPageArea, ItConvertsTheRectanglesAndLandsTheOriginOnTheAreasCorner) {
  CImageBitmap image;
  ASSERT_TRUE(image.Create(200, 200, 24, IMG_ORDER_BGR));
  CDC* pDC = nullptr;
  ASSERT_EQ(ImgCreateBitmapDC(&image.GetBitmapHandle(), &pDC), IMG_SUCCESS);
  CDrawObjList objects{vel::test::FilledRectPath(50000, 50000, 60000, 60000, kRed)};
  // 10 cm across 100 pixels, from the page point (50 mm, 50 mm), into the area at (100, 100).
  RECT rects[2] = {{50000, 50000, 60000, 60000}, {0, 0, 100000, 100000}};
  RenderPageArea(pDC, CRect(100, 100, 200, 200), &objects, 100000, 100000, 2, rects, TRUE, 50000, 50000);
  ASSERT_EQ(ImgDeleteBitmapDC(pDC), IMG_SUCCESS);
  image.UpdateInfo();
  EXPECT_EQ(rects[0].left, 0);
  EXPECT_EQ(rects[0].right, 10);
  EXPECT_EQ(rects[1].left, -50);
  EXPECT_EQ(rects[1].bottom, 50);
  EXPECT_EQ(image.GetPixel(105, 105), kRed);
  EXPECT_EQ(image.GetPixel(115, 115), kWhite);
  EXPECT_EQ(image.GetPixel(199, 199), kWhite);
  EXPECT_EQ(image.GetPixel(50, 50), RGB(0, 0, 0));  // outside the area nothing is painted
  delete objects.front();
}
