// Printing: the print protocol onto a PDF file (the pages counted and rendered back with
// pdftoppm), the page range read again after OnBeginPrinting, the print dialog's seam, and the
// preview that runs the same protocol and shows the pages.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/framework/print_dialog.h"
#include "platform/framework/print_info.h"
#include "platform/framework/print_preview.h"
#include "platform/framework/system_printer.h"
#include "platform/framework/view.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "tests/common/test_env.h"

namespace {

const COLORREF kPageColors[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};

// A view of a three-page document: each page is one colour, with a margin of white.
class ThreePageView : public CView {
 public:
  std::vector<std::string> calls;
  UINT pagesKnownAtBegin = 0;
  bool ownDialog = false;
  void OnDraw(CDC*) override {}
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    calls.push_back("prepare");
    if (ownDialog) return TRUE;  // the program's own print dialog took the place of the standard one
    return DoPreparePrinting(pInfo);
  }
  void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override {
    calls.push_back("begin");
    pagesKnownAtBegin = pInfo->GetMaxPage();
    pInfo->SetMaxPage(3);  // measured now
  }
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
    if (pInfo) calls.push_back("dc " + std::to_string(pInfo->m_nCurPage));
    CView::OnPrepareDC(pDC, pInfo);
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    calls.push_back("print " + std::to_string(pInfo->m_nCurPage));
    drawRects.push_back(pInfo->m_rectDraw);
    previews.push_back(pInfo->m_bPreview != FALSE);
    CRect r = pInfo->m_rectDraw;
    r.DeflateRect(r.Width() / 10, r.Height() / 10);
    CBrush brush(kPageColors[(pInfo->m_nCurPage - 1) % 3]);
    pDC->FillRect(&r, &brush);
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { calls.push_back("end"); }
  std::vector<CRect> drawRects;
  std::vector<bool> previews;
};

class FrameworkPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    view = new ThreePageView;  // a view deletes itself with its window
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 1));
  }
  static PdfPrinterSettings A5At100Dpi(const std::string& path) {
    PdfPrinterSettings s;
    s.path = path;
    s.paperWidthMm = 148;
    s.paperHeightMm = 210;
    s.marginLeftMm = s.marginTopMm = s.marginRightMm = s.marginBottomMm = 5;
    s.dpi = 100;
    return s;
  }
  CWnd host;
  ThreePageView* view = nullptr;
  vel::test::TempDir dir;
};

// Renders the PDF's pages with pdftoppm at 20 dpi; the pages' pixel rows, as PPM files.
std::vector<std::vector<unsigned char>> RenderPages(const std::string& pdf, const std::string& prefix, int& w,
                                                    int& h) {
  const std::string cmd = "pdftoppm -r 20 '" + pdf + "' '" + prefix + "' 2>/dev/null";
  std::vector<std::vector<unsigned char>> pages;
  if (std::system(cmd.c_str()) != 0) return pages;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(prefix).parent_path()))
    if (e.path().extension() == ".ppm") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> w >> h >> maxval;
    in.get();
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
    in.read(reinterpret_cast<char*>(px.data()), static_cast<std::streamsize>(px.size()));
    pages.push_back(std::move(px));
  }
  return pages;
}

TEST_F(FrameworkPrinting, ThreePagesPrintToPdfThroughTheProtocol) {
  const std::string pdf = (dir.path() / "out.pdf").string();
  vel::PrintDialogChooser chooser([&](CPrintInfo* info) {
    info->m_printer = A5At100Dpi(pdf);
    return true;
  });
  CPrintInfo info;
  ASSERT_TRUE(view->PrintDocument(&info));
  EXPECT_EQ(view->pagesKnownAtBegin, 0xFFFFu);  // unknown until OnBeginPrinting measured it
  EXPECT_EQ(view->calls, (std::vector<std::string>{"prepare", "begin", "dc 1", "print 1", "dc 2", "print 2",
                                                   "dc 3", "print 3", "end"}));
  // The printable area: A5 less 5 mm margins at 100 dpi, from the printable area's corner.
  ASSERT_EQ(view->drawRects.size(), 3u);
  EXPECT_EQ(view->drawRects[0].TopLeft(), CPoint(0, 0));
  EXPECT_NEAR(view->drawRects[0].Width(), 138 / 25.4 * 100, 2);
  EXPECT_NEAR(view->drawRects[0].Height(), 200 / 25.4 * 100, 2);
  EXPECT_FALSE(view->previews[0]);

  int w = 0, h = 0;
  const auto pages = RenderPages(pdf, (dir.path() / "page").string(), w, h);
  ASSERT_EQ(pages.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const unsigned char* c = &pages[i][(static_cast<size_t>(h / 2) * w + w / 2) * 3];
    EXPECT_NEAR(c[0], GetRValue(kPageColors[i]), 40) << i;
    EXPECT_NEAR(c[1], GetGValue(kPageColors[i]), 40) << i;
    EXPECT_NEAR(c[2], GetBValue(kPageColors[i]), 40) << i;
    const unsigned char* corner = &pages[i][(2 * static_cast<size_t>(w) + 2) * 3];
    EXPECT_GT(corner[0] + corner[1] + corner[2], 700) << i;  // the margin stays white
  }
}

TEST_F(FrameworkPrinting, APrinterTheSystemDoesNotHaveFailsAndWritesNothing) {
  const std::string pdf = (dir.path() / "never.pdf").string();
  vel::PrintDialogChooser chooser([&](CPrintInfo* info) {
    info->m_printer = A5At100Dpi(pdf);
    info->m_printerName = "no such printer here";
    return true;
  });
  EXPECT_FALSE(view->PrintDocument(nullptr));
  EXPECT_FALSE(std::filesystem::exists(pdf));  // the job does not fall back to the file
  EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "begin"), 0);
  CDC dc;
  EXPECT_FALSE(vel::CreateSystemPrinterDC(dc, "no such printer here", A5At100Dpi("")));
  EXPECT_FALSE(vel::CreateSystemPrinterDC(dc, "", A5At100Dpi("")));
}

TEST_F(FrameworkPrinting, PageRangeCancelAndTheProgramsOwnDialog) {
  const std::string pdf = (dir.path() / "range.pdf").string();
  {
    vel::PrintDialogChooser chooser([&](CPrintInfo* info) {
      info->m_printer = A5At100Dpi(pdf);
      info->SetPageRange(2, 9);  // clipped to the document's pages
      return true;
    });
    ASSERT_TRUE(view->PrintDocument(nullptr));
  }
  EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "print 2"), 1);
  EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "print 1"), 0);
  EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "print 3"), 1);
  {
    vel::PrintDialogChooser chooser([](CPrintInfo*) { return false; });
    view->calls.clear();
    EXPECT_FALSE(view->PrintDocument(nullptr));
    EXPECT_EQ(view->calls, (std::vector<std::string>{"prepare"}));
  }
  BOOL printed = TRUE;
  EXPECT_NONFATAL_FAILURE(printed = view->PrintDocument(nullptr), "unanswered print dialog");
  EXPECT_FALSE(printed);
  // A program's own dialog sets the printer itself.
  view->ownDialog = true;
  CPrintInfo info;
  info.m_printer = A5At100Dpi((dir.path() / "own.pdf").string());
  EXPECT_TRUE(view->PrintDocument(&info));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "own.pdf"));
}

TEST_F(FrameworkPrinting, PreviewRunsTheSameProtocolAndShowsThePages) {
  CPrintPreview preview(view);
  preview.GetPrintInfo().m_printer = A5At100Dpi("");
  ASSERT_TRUE(preview.Run());  // no print dialog for the preview
  ASSERT_EQ(preview.GetPageCount(), 3);
  EXPECT_TRUE(view->previews[0]);
  // The whole A5 sheet at screen size.
  const CSize size = preview.GetPageSize();
  EXPECT_NEAR(size.cx, 148 / 25.4 * 96, 2);
  EXPECT_NEAR(size.cy, 210 / 25.4 * 96, 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(preview.GetPixel(i, size.cx / 2, size.cy / 2), kPageColors[i]) << i;
    EXPECT_EQ(preview.GetPixel(i, 3, 3), RGB(255, 255, 255)) << i;
  }
  EXPECT_EQ(preview.GetPixel(3, 0, 0), CLR_INVALID);
  ASSERT_TRUE(preview.Show(&host));
  EXPECT_TRUE(preview.IsShown());
  EXPECT_EQ(preview.GetShownPageSize(), size);
  preview.NextPage();
  preview.NextPage();
  preview.NextPage();  // stays on the last page
  EXPECT_EQ(preview.GetCurrentPage(), 2);
  preview.SetZoom(0.5);
  EXPECT_EQ(preview.GetShownPageSize(), CSize(size.cx / 2, size.cy / 2));
  preview.Close();
  EXPECT_FALSE(preview.IsShown());
}

}  // namespace

#include "platform/framework/printers.h"

namespace {

TEST(PrinterSettings, PaperOrientationAndResolutionMakeTheSheetAndItsMetrics) {
  struct Case {
    const char* paper;
    bool landscape;
    double w, h;
  };
  const Case cases[] = {{"A4", false, 210, 297},
                        {"a4", true, 297, 210},
                        {"B5", false, 182, 257},
                        {"Hagaki", false, 100, 148},
                        {"Letter", true, 279.4, 215.9}};
  for (const Case& c : cases) {
    PdfPrinterSettings s;
    PrintJobSettings job;
    job.paper = c.paper;
    job.landscape = c.landscape;
    job.dpi = 300;
    job.marginMm = 5;
    ASSERT_TRUE(vel::ApplyJobSettings(job, s)) << c.paper;
    EXPECT_DOUBLE_EQ(s.paperWidthMm, c.w) << c.paper;
    EXPECT_DOUBLE_EQ(s.paperHeightMm, c.h) << c.paper;
    const DeviceCaps caps = s.Caps();
    EXPECT_EQ(caps.logPixelsX, 300);
    EXPECT_NEAR(caps.physicalWidth, c.w / 25.4 * 300, 2) << c.paper;
    // The margins are kept in whole points, so the printable width may differ by a few pixels.
    EXPECT_NEAR(caps.horzRes, (c.w - 10) / 25.4 * 300, 5) << c.paper;
    EXPECT_NEAR(caps.physicalOffsetX, 5 / 25.4 * 300, 3) << c.paper;
  }
  PdfPrinterSettings s;
  const PdfPrinterSettings before = s;
  PrintJobSettings bad;
  for (const PrintJobSettings& job : {PrintJobSettings{"Z9"}, PrintJobSettings{"A4", false, 1, 10},
                                      PrintJobSettings{"A4", false, 1, 600, 200}}) {
    bad = job;
    EXPECT_FALSE(vel::ApplyJobSettings(bad, s)) << bad.paper;
    EXPECT_EQ(s.paperWidthMm, before.paperWidthMm);
  }
  EXPECT_EQ(vel::ClampCopies(0), 1);
  EXPECT_EQ(vel::ClampCopies(5), 5);
  EXPECT_EQ(vel::ClampCopies(100000), 999);
  // The machine may have no printers; every one listed has a name, and at most one is the default.
  const auto printers = vel::EnumPrinters();
  EXPECT_LE(std::count_if(printers.begin(), printers.end(),
                          [](const PrinterDescription& p) { return p.isDefault; }),
            1);
  for (const PrinterDescription& p : printers) EXPECT_FALSE(p.name.empty());
}

}  // namespace
