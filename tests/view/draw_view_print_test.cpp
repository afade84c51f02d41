// Printing a drawing: the program's print dialog in place of the standard one, pages fitted to the
// paper or printed at actual size over the chosen sheets, the sheet labels and crop marks, a page
// range, the print preview running the same job, and what the end of a job puts back. Printed
// sheets are written to PDF files and read back with pdftoppm at the printer's resolution, then
// compared with the page's own picture (RenderPageImage at the printed scale).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/exchange/file_print_preview.h"
#include "dialogs/exchange/render_page.h"
#include "model/geometry/bezier.h"
#include "model/image_bitmap.h"
#include "platform/framework/message_box.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/print_info.h"
#include "platform/framework/print_preview.h"
#include "platform/framework/printers.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/imaging/img_paint.h"
#include "tests/common/pdf_page.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

constexpr UINT ID_FILE_PRINT = 57607;
constexpr int kDpi = 100;

// What the print dialog hands the job and the view when the user presses OK.
struct DialogAnswer {
  PdfPrinterSettings printer;
  bool actualSize = false;
  std::vector<int> sheets;  // chosen sheets of the grid, row by row
  bool pageNumbers = false;
  bool guideLines = false;
  UINT from = 0, to = 0;  // 0: all pages
};

DialogAnswer Fitted(const PdfPrinterSettings& printer, bool pageNumbers = false, UINT from = 0, UINT to = 0) {
  DialogAnswer a;
  a.printer = printer;
  a.pageNumbers = pageNumbers;
  a.from = from;
  a.to = to;
  return a;
}

DialogAnswer ActualSize(const PdfPrinterSettings& printer, std::vector<int> sheets, bool pageNumbers,
                        bool guideLines, UINT from = 0, UINT to = 0) {
  DialogAnswer a = Fitted(printer, pageNumbers, from, to);
  a.actualSize = true;
  a.sheets = std::move(sheets);
  a.guideLines = guideLines;
  return a;
}

// Answers the print dialog as its OK does: the printer and the range go into the job, the print
// method, the chosen sheets and their number and the two options into the print settings of the
// view the dialog was given.
class PrintDialogAnswer {
 public:
  PrintDialogAnswer(CDrawView* view, DialogAnswer answer)
      : chooser_([this, view, answer](CPrintInfo* info) {
          ++calls;
          auto* dialog = dynamic_cast<CFilePrintPreview*>(info->m_pPD);
          EXPECT_NE(dialog, nullptr) << "the program's own print dialog";
          if (!dialog) return false;
          EXPECT_EQ(dialog->m_pView, view);
          EXPECT_EQ(dialog->m_pPrintInfo, info);
          EXPECT_TRUE(dialog->m_pd.Flags & PD_ENABLEPRINTTEMPLATE);
          EXPECT_EQ(dialog->m_pd.lpPrintTemplateName, MAKEINTRESOURCE(1511));
          EXPECT_TRUE(dialog->PrintCollate());
          EXPECT_EQ(dialog->m_pd.nCopies, 1);
          EXPECT_TRUE(dialog->m_pView->m_tileFlags.empty()) << "no sheets chosen before the dialog";
          pagesOffered = info->GetMaxPage();
          previewed = info->m_bPreview != FALSE;
          info->m_printer = answer.printer;
          if (answer.from) info->SetPageRange(answer.from, answer.to);
          CDrawView* v = dialog->m_pView;
          v->m_printMapper.m_bClip = answer.actualSize;
          v->m_tileFlags = answer.sheets;
          v->m_printMapper.m_sheetsPerPage =
              static_cast<int>(std::count(answer.sheets.begin(), answer.sheets.end(), 1));
          v->m_bPrintPageNo = answer.pageNumbers;
          v->m_bPrintGuideline = answer.guideLines;
          return true;
        }) {}
  int calls = 0;
  UINT pagesOffered = 0;
  bool previewed = false;

 private:
  vel::PrintDialogChooser chooser_;
};

struct Sheet {
  int width = 0, height = 0;         // printable area in printer pixels
  LONG docWidth = 0, docHeight = 0;  // the same in document units, as the view lays out sheets
};

Sheet SheetOf(const PdfPrinterSettings& s) {
  const DeviceCaps caps = s.Caps();
  Sheet sheet;
  sheet.width = caps.horzRes;
  sheet.height = caps.vertRes;
  sheet.docWidth = static_cast<LONG>(double(caps.horzRes) / caps.logPixelsX * 25400 + 0.5);
  sheet.docHeight = static_cast<LONG>(double(caps.vertRes) / caps.logPixelsY * 25400 + 0.5);
  return sheet;
}

int PdfPages(const std::string& pdf) {
  const std::string info = vel::test::Run("pdfinfo '" + pdf + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

// A picture's pixels, read once.
struct Pixels {
  int width = 0, height = 0;
  std::vector<COLORREF> rgb;
  COLORREF At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

Pixels PixelsOf(const CImageBitmap& image) {
  Pixels p;
  p.width = image.GetWidth();
  p.height = image.GetHeight();
  p.rgb.resize(static_cast<size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.rgb[static_cast<size_t>(y) * p.width + x] = image.GetPixel(x, y);
  return p;
}

// One printed sheet, rendered by pdftoppm at the printer's resolution.
Pixels ReadSheet(const std::string& pdf, int page, const vel::test::TempDir& dir) {
  ImgBitmap pixels;
  CImageBitmap image;
  if (!vel::test::RenderPage(pdf, page, kDpi, dir, &pixels) || !image.CopyFrom(pixels)) return Pixels();
  return PixelsOf(image);
}

// The page's own picture at a scale of `scale` printer pixels per document unit.
Pixels PagePicture(CDrawDoc* doc, int pageIndex, double scale) {
  COnePage* page = doc->m_pages[static_cast<size_t>(pageIndex)].get();
  CImageBitmap image;
  const LONG longer = std::max(doc->m_workSize.cx, doc->m_workSize.cy);
  if (!RenderPageImage(&image, &page->m_objects, doc->m_workSize.cx, doc->m_workSize.cy,
                       static_cast<int>(longer * scale + 0.5)))
    return Pixels();
  return PixelsOf(image);
}

bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

struct Comparison {
  int compared = 0;
  int differing = 0;
};

// Compares a printed sheet with the page's picture laid at (offsetX, offsetY) of the page: every
// sheet pixel whose 5 x 5 neighbourhood in the picture is one colour must show that colour within
// 40 levels a channel (beyond the picture the paper is white). Pixels within two of an edge are
// left out: the two renderers smooth edges differently and the scales differ by under half a
// pixel across the page; so is the picture's one-pixel frame, and the areas given as excluded
// (sheet labels, crop marks).
Comparison CompareSheet(const Pixels& sheet, const Pixels& picture, int offsetX, int offsetY,
                        const std::vector<CRect>& excluded = {}) {
  auto ref = [&](int x, int y) -> COLORREF {
    if (!picture.Inside(x, y)) return RGB(255, 255, 255);
    if (x == 0 || y == 0 || x == picture.width - 1 || y == picture.height - 1)
      return CLR_INVALID;  // the frame
    return picture.At(x, y);
  };
  Comparison c;
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      if (std::any_of(excluded.begin(), excluded.end(),
                      [&](const CRect& r) { return r.PtInRect(CPoint(x, y)); }))
        continue;
      const COLORREF want = ref(x + offsetX, y + offsetY);
      bool uniform = want != CLR_INVALID;
      for (int dy = -2; dy <= 2 && uniform; ++dy)
        for (int dx = -2; dx <= 2 && uniform; ++dx) uniform = ref(x + offsetX + dx, y + offsetY + dy) == want;
      if (!uniform) continue;
      ++c.compared;
      if (!Near(sheet.At(x, y), want, 40)) ++c.differing;
    }
  }
  return c;
}

// A sheet matches the page's picture: most of it was compared, and (allowing for a stray pixel of
// a renderer) nothing else differs.
void ExpectMatches(const Comparison& c, const Pixels& sheet, const std::string& what) {
  EXPECT_GT(c.compared, sheet.width * sheet.height / 2) << what;
  EXPECT_LE(c.differing, c.compared / 1000) << what << ": " << c.differing << " of " << c.compared;
}

bool Dark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 450; }

// The dark pixels of a sheet inside a rectangle.
int DarkPixels(const Pixels& sheet, const CRect& r) {
  int n = 0;
  for (int y = std::max<LONG>(0, r.top); y < std::min<LONG>(r.bottom, sheet.height); ++y)
    for (int x = std::max<LONG>(0, r.left); x < std::min<LONG>(r.right, sheet.width); ++x)
      if (Dark(sheet.At(x, y))) ++n;
  return n;
}

// The bounding box of the dark pixels inside a rectangle (empty when there are none).
CRect DarkBounds(const Pixels& sheet, const CRect& r) {
  CRect box;
  for (int y = std::max<LONG>(0, r.top); y < std::min<LONG>(r.bottom, sheet.height); ++y)
    for (int x = std::max<LONG>(0, r.left); x < std::min<LONG>(r.right, sheet.width); ++x)
      if (Dark(sheet.At(x, y))) box.UnionRect(box, CRect(x, y, x + 1, y + 1));
  return box;
}

// The sheet label as the view draws it on a printer: a 10-point "System" font on the paper.
struct SheetLabel {
  LOGFONT font{};
  CSize extent;
  int height = 0;  // the font's
};
SheetLabel MeasureLabel(const PdfPrinterSettings& printer, const std::string& text) {
  CDC dc;
  SheetLabel m;
  if (!dc.CreatePdfPrinterDC(printer)) return m;  // no job: nothing is written
  CFont font;
  if (!font.CreatePointFont(100, "System", &dc)) return m;
  font.GetLogFont(&m.font);
  CFont* old = dc.SelectObject(&font);
  m.extent = dc.GetTextExtent(text);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  m.height = tm.tmHeight;
  dc.SelectObject(old);
  return m;
}

// Which of the candidates the sheet label of a printed sheet reads: each is drawn, as the view
// draws the label, centred on the bottom edge of a picture as wide as the sheet at the printer's
// resolution, and the one whose ink differs least from the sheet's bottom strip is taken.
std::string ReadSheetLabel(const Pixels& sheet, const PdfPrinterSettings& printer,
                           const std::vector<std::string>& candidates) {
  const int width = std::min(sheet.width, SheetOf(printer).width);
  const int bottom = std::min(sheet.height, SheetOf(printer).height);
  std::string best;
  int bestMismatch = INT_MAX;
  for (const std::string& text : candidates) {
    const SheetLabel m = MeasureLabel(printer, text);
    if (m.height <= 0) continue;
    CImageBitmap image;
    CDC* dc = nullptr;
    if (!image.Create(width, m.height, 24, IMG_ORDER_BGR) ||
        ImgCreateBitmapDC(&image.GetBitmapHandle(), &dc) != IMG_SUCCESS)
      continue;
    dc->SetAntialiasing(true);
    dc->FillSolidRect(0, 0, width, m.height, RGB(255, 255, 255));
    CFont font;
    font.CreateFontIndirect(&m.font);
    CFont* old = dc->SelectObject(&font);
    dc->TextOut((width - m.extent.cx) / 2, 0, text);
    dc->SelectObject(old);
    ImgDeleteBitmapDC(dc);
    const Pixels drawn = PixelsOf(image);
    int mismatch = 0;
    for (int y = 0; y < m.height; ++y)
      for (int x = 0; x < width; ++x)
        if (Dark(drawn.At(x, y)) != Dark(sheet.At(x, bottom - m.height + y))) ++mismatch;
    if (mismatch < bestMismatch) {
      bestMismatch = mismatch;
      best = text;
    }
  }
  return best;
}

class DrawViewPrinting : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    vel::ForgetPrinterSettings();
  }
  void TearDown() override {
    ViewTest::TearDown();
    vel::ForgetPrinterSettings();
  }
  PdfPrinterSettings Printer(const std::string& name, double widthMm = 210, double heightMm = 297) {
    return vel::test::PdfPrinter((dir / name).string(), kDpi, widthMm, heightMm);
  }
  // A document of `count` pages, each with one filled rectangle of its own colour and place.
  void MakePages(int count, const std::vector<COLORREF>& colours) {
    while (doc->GetPageCount() < count) doc->AddPage(doc->GetPageCount());
    for (int i = 0; i < count; ++i) {
      doc->SetCurrentPage(i);
      const int l = 20000 + 30000 * i, t = 30000 + 40000 * i;
      AddObject(doc, MakeRect(l, t, l + 90000, t + 120000, colours[static_cast<size_t>(i) % colours.size()]));
    }
    doc->SetCurrentPage(0);
  }
  // A filled rectangle without an outline on a page.
  void AddRect(int pageIndex, int l, int t, int r, int b, COLORREF colour) {
    while (doc->GetPageCount() <= pageIndex) doc->AddPage(doc->GetPageCount());
    const int current = doc->m_nCurrentPage;
    doc->SetCurrentPage(pageIndex);
    AddObject(doc, MakeRect(l, t, r, b, colour))->m_bPen = FALSE;
    doc->SetCurrentPage(current);
  }
  vel::test::TempDir dir;
};

const std::vector<COLORREF> kColours = {RGB(230, 40, 40), RGB(40, 170, 60), RGB(50, 70, 220)};

TEST_F(DrawViewPrinting, FittedPagesOfARangeEachFillOneSheetAtTheScaleOfTheLimitingSide) {
  MakePages(3, kColours);
  doc->SetCurrentPage(1);
  const PdfPrinterSettings printer = Printer("fitted.pdf", 180, 297);
  PrintDialogAnswer answer(view, Fitted(printer, true, 2, 3));
  program->Command(ID_FILE_PRINT);
  EXPECT_EQ(answer.calls, 1);
  EXPECT_EQ(answer.pagesOffered, 3u);
  ASSERT_EQ(PdfPages(printer.path), 2);
  EXPECT_EQ(doc->m_nCurrentPage, 1) << "the page shown before is current again";
  EXPECT_FALSE(g_bPrinting);
  EXPECT_TRUE(view->m_tileFlags.empty());

  // The paper is relatively narrower than the page: the width limits, with 1 mm to spare.
  const Sheet sheet = SheetOf(printer);
  const double scale = double(sheet.width) / (210000 + 1000);
  for (int page = 2; page <= 3; ++page) {
    const Pixels printed = ReadSheet(printer.path, page - 1, dir);
    const Pixels picture = PagePicture(doc, page - 1, scale);
    // pdftoppm rounds the sheet's size up to whole pixels.
    ASSERT_NEAR(printed.width, sheet.width, 1) << page;
    ASSERT_NEAR(printed.height, sheet.height, 1) << page;
    // The sheet label: "page-last page", centred across the sheet, standing on its bottom edge.
    const std::string label = std::to_string(page) + "-3";
    const SheetLabel m = MeasureLabel(printer, label);
    ASSERT_GT(m.height, 0);
    const CRect strip(0, sheet.height - m.height, sheet.width, sheet.height);
    const CRect ink = DarkBounds(printed, strip);
    EXPECT_NEAR(ink.left, (sheet.width - m.extent.cx) / 2, 3) << label;
    EXPECT_NEAR(ink.right, (sheet.width + m.extent.cx) / 2, 3) << label;
    EXPECT_GE(ink.bottom, sheet.height - m.height / 2) << label;
    EXPECT_EQ(ReadSheetLabel(printed, printer, {"1-3", "2-3", "3-3", "2-2", "3-2"}), label);
    ExpectMatches(CompareSheet(printed, picture, 0, 0, {strip}), printed, "page " + std::to_string(page));
  }
}

// The printer mapping each kind of job gets, read from the view after OnBeginPrinting on a
// printer context (no job is started, nothing is written).
TEST_F(DrawViewPrinting, BeginningAJobLaysOutFittedAndActualSizePrints) {
  MakePages(3, kColours);
  struct Case {
    const char* what;
    CSize page;
    bool labelSheet;  // the document has a print template of that size
    double paperWidthMm, paperHeightMm;
    bool actualSize;
    std::vector<int> sheets;
    UINT from, to;
  };
  const PdfPrinterSettings a4 = Printer("never.pdf");
  const Sheet s = SheetOf(a4);
  const Case cases[] = {
      {"fitted, the height limits", {210000, 297000}, false, 210, 250, false, {}, 0, 0},
      {"fitted, the width limits", {297000, 210000}, false, 210, 297, false, {}, 2, 3},
      {"actual size, two sheets across", {2 * s.docWidth, s.docHeight}, false, 210, 297, true, {1, 1}, 1, 2},
      {"actual size, no sheet chosen",
       {s.docWidth * 3 / 2, s.docHeight * 3 / 2},
       false,
       210,
       297,
       true,
       {0, 0, 0, 0},
       0,
       0},
      {"a label sheet", {210000, 297000}, true, 210, 297, false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PdfPrinterSettings printer = vel::test::PdfPrinter(a4.path, kDpi, c.paperWidthMm, c.paperHeightMm);
    const DeviceCaps caps = printer.Caps();
    const int P = caps.horzRes, Q = caps.vertRes;
    doc->m_workSize = c.labelSheet ? CSize(150000, 100000) : c.page;
    doc->m_templatePath = c.labelSheet ? (dir / "sheet.vrd").string() : std::string();
    doc->m_templateSize = c.page;
    view->m_printMapper.m_bClip = c.actualSize;
    view->m_tileFlags = c.sheets;
    CDC dc;
    ASSERT_TRUE(dc.CreatePdfPrinterDC(printer));
    CPrintInfo info;
    info.SetMinPage(1);
    info.SetMaxPage(3);
    if (c.from) info.SetPageRange(c.from, c.to);
    const UINT first = c.from ? c.from : 1, last = c.from ? c.to : 3;

    ASSERT_FALSE(g_bPrinting);
    view->OnBeginPrinting(&dc, &info);
    EXPECT_TRUE(g_bPrinting);
    const CCoordMapper& m = view->m_printMapper;
    EXPECT_EQ(m.m_reserved[1], static_cast<DWORD>(P));
    EXPECT_EQ(m.m_reserved[0], static_cast<DWORD>(Q));
    EXPECT_EQ(m.m_originX, 0);
    EXPECT_EQ(m.m_originY, 0);
    EXPECT_EQ(m.m_pageBase, static_cast<int>(first));
    const LONG W = c.page.cx, H = c.page.cy;
    if (!c.actualSize && !c.labelSheet) {
      EXPECT_FALSE(m.m_bClip);
      EXPECT_EQ(m.m_pixelsPerUnitX, 1.0);
      EXPECT_EQ(m.m_pixelsPerUnitY, 1.0);
      const bool widthLimits = double(P) / Q < double(W) / H;
      EXPECT_EQ(widthLimits, W > H) << "the case is the one its name says";
      EXPECT_DOUBLE_EQ(m.m_zoom, widthLimits ? double(P) / (W + 1000) : double(Q) / (H + 1000));
      EXPECT_EQ(info.GetMinPage(), first);
      EXPECT_EQ(info.GetMaxPage(), last);
    } else {
      EXPECT_TRUE(m.m_bClip);
      EXPECT_DOUBLE_EQ(m.m_pixelsPerUnitX, kDpi * kInchPerDocUnit);
      EXPECT_EQ(m.m_zoom, 1.0);
      EXPECT_EQ(m.m_pageValue, static_cast<int>(last));
      const int columns = static_cast<int>((W + s.docWidth - 1) / s.docWidth);
      const int rows = static_cast<int>((H + s.docHeight - 1) / s.docHeight);
      EXPECT_EQ(view->m_nTileColumns, columns);
      EXPECT_EQ(view->m_nTileRows, rows);
      const int chosen = std::max(1, static_cast<int>(std::count(c.sheets.begin(), c.sheets.end(), 1)));
      EXPECT_EQ(m.m_sheetsPerPage, chosen);
      if (chosen == 1) {
        EXPECT_EQ(view->m_tileFlags, std::vector<int>{1}) << "the first sheet";
      }
      // The print loop counts printed sheets.
      EXPECT_EQ(info.GetMinPage(), 1u);
      EXPECT_EQ(info.GetMaxPage(), (last - first + 1) * chosen);
      EXPECT_EQ(info.GetFromPage(), 1u);
      EXPECT_EQ(info.GetToPage(), (last - first + 1) * chosen);
    }
    view->OnEndPrinting(&dc, &info);
    EXPECT_FALSE(g_bPrinting);
    EXPECT_TRUE(view->m_tileFlags.empty());
  }
  doc->m_templatePath.clear();
  doc->m_workSize = CSize(210000, 297000);
}

TEST_F(DrawViewPrinting, AtActualSizeEveryChosenSheetOfEveryPageOfTheRangePrints) {
  const PdfPrinterSettings printer = Printer("tiles.pdf", 100, 80);
  const Sheet sheet = SheetOf(printer);
  // Two pages, each two printable widths wide and one high; the rectangles cross the sheets' seam.
  doc->m_workSize = CSize(2 * sheet.docWidth, sheet.docHeight);
  AddRect(0, 10000, 10000, sheet.docWidth + 50000, 50000, RGB(230, 40, 40));
  AddRect(0, sheet.docWidth + 70000, 30000, sheet.docWidth + 90000, 70000, RGB(50, 70, 220));
  AddRect(1, 60000, 20000, 2 * sheet.docWidth - 10000, 60000, RGB(40, 170, 60));
  PrintDialogAnswer answer(view, ActualSize(printer, {1, 1}, true, false, 1, 2));
  program->Command(ID_FILE_PRINT);
  ASSERT_EQ(PdfPages(printer.path), 4);

  const double scale = kDpi / 25400.0;
  const Pixels pictures[2] = {PagePicture(doc, 0, scale), PagePicture(doc, 1, scale)};
  const char* labels[] = {"1-1", "1-2", "2-1", "2-2"};
  const SheetLabel m = MeasureLabel(printer, "1-1");
  for (int n = 1; n <= 4; ++n) {
    const Pixels printed = ReadSheet(printer.path, n, dir);
    ASSERT_NEAR(printed.width, sheet.width, 1);
    EXPECT_EQ(ReadSheetLabel(printed, printer, {"1-1", "1-2", "2-1", "2-2"}), labels[n - 1]);
    const CRect strip(0, sheet.height - m.height, sheet.width, sheet.height);
    const int column = (n - 1) % 2;
    ExpectMatches(CompareSheet(printed, pictures[(n - 1) / 2], column * sheet.width, 0, {strip}), printed,
                  std::string("sheet ") + labels[n - 1]);
  }
}

TEST_F(DrawViewPrinting, OnlyTheChosenSheetsPrintWithCropMarksAlongThePrintedArea) {
  const PdfPrinterSettings printer = Printer("chosen.pdf", 100, 80);
  const Sheet sheet = SheetOf(printer);
  // A grid of 2 x 2 sheets, of which the first row and the last sheet are chosen. The page's
  // objects are wider than high together, so the sheets print row by row.
  doc->m_workSize = CSize(sheet.docWidth * 3 / 2, sheet.docHeight * 3 / 2);
  AddRect(0, 20000, 20000, 80000, 50000, RGB(255, 255, 0));
  AddRect(0, sheet.docWidth + 10000, sheet.docHeight + 10000, sheet.docWidth + 35000, sheet.docHeight + 30000,
          RGB(0, 255, 255));
  PrintDialogAnswer answer(view, ActualSize(printer, {1, 1, 0, 1}, true, true));
  program->Command(ID_FILE_PRINT);
  ASSERT_EQ(PdfPages(printer.path), 3);

  SIZE mark{500, 500};  // 5 mm
  CDC dc;
  ASSERT_TRUE(dc.CreatePdfPrinterDC(printer));
  dc.HIMETRICtoDP(&mark);
  const LONG L = mark.cx;
  const double scale = kDpi / 25400.0;
  const Pixels picture = PagePicture(doc, 0, scale);
  const SheetLabel label = MeasureLabel(printer, "1-4");
  const CRect strip(0, sheet.height - label.height, sheet.width, sheet.height);
  // The printed area of a sheet inside the grid is the sheet; of a sheet in the last row or
  // column, the part of the page on it.
  const LONG pageRight = static_cast<LONG>(doc->m_workSize.cx * scale + 0.5) - sheet.width;
  const LONG pageBottom = static_cast<LONG>(doc->m_workSize.cy * scale + 0.5) - sheet.height;
  struct Printed {
    const char* label;
    int column, row;  // from 0
    CRect area;
  };
  const Printed sheets[] = {
      {"1-1", 0, 0, CRect(0, 0, sheet.width - 1, sheet.height - 1)},
      {"1-2", 1, 0, CRect(0, 0, pageRight - 1, sheet.height - 1)},
      {"1-4", 1, 1, CRect(0, 0, pageRight - 1, pageBottom - 1)},
  };
  for (int n = 1; n <= 3; ++n) {
    const Printed& p = sheets[n - 1];
    SCOPED_TRACE(p.label);
    const Pixels printed = ReadSheet(printer.path, n, dir);
    EXPECT_EQ(ReadSheetLabel(printed, printer, {"1-1", "1-2", "1-3", "1-4"}), p.label);
    const CRect& r = p.area;
    auto near = [](LONG x0, LONG y0, LONG x1, LONG y1) {  // a stroke, with a pixel of slack around it
      return CRect(std::min(x0, x1) - 1, std::min(y0, y1) - 1, std::max(x0, x1) + 2, std::max(y0, y1) + 2);
    };
    // The L of every corner and the tick in the middle of every edge (dash-dotted: some ink on each).
    const CRect strokes[] = {near(r.left, r.top, r.left + L, r.top),
                             near(r.left, r.top, r.left, r.top + L),
                             near(r.right - L, r.top, r.right, r.top),
                             near(r.right, r.top, r.right, r.top + L),
                             near(r.right, r.bottom - L, r.right, r.bottom),
                             near(r.right - L, r.bottom, r.right, r.bottom),
                             near(r.left, r.bottom, r.left + L, r.bottom),
                             near(r.left, r.bottom - L, r.left, r.bottom),
                             near((r.right - L - r.left) / 2, r.top, (r.right - r.left + L) / 2, r.top),
                             near((r.right - L - r.left) / 2, r.bottom, (r.right - r.left + L) / 2, r.bottom),
                             near(r.left, (r.bottom - r.top - L) / 2, r.left, (r.bottom - r.top + L) / 2),
                             near(r.right, (r.bottom - r.top - L) / 2, r.right, (r.bottom - r.top + L) / 2)};
    for (const CRect& stroke : strokes)
      EXPECT_GT(DarkPixels(printed, stroke), L / 4) << stroke.left << "," << stroke.top;
    // Between the marks the edges stay clear, and beyond the printed area nothing is marked.
    EXPECT_EQ(DarkPixels(printed, CRect(r.left + L + 3, r.top, (r.right - L - r.left) / 2 - 3, r.top + 2)),
              0);
    EXPECT_EQ(DarkPixels(printed, CRect(r.right + 3, 0, sheet.width, strip.top)), 0);
    std::vector<CRect> excluded = {strip};
    for (const CRect& stroke : strokes)
      excluded.push_back(CRect(stroke.left - 2, stroke.top - 2, stroke.right + 2, stroke.bottom + 2));
    ExpectMatches(CompareSheet(printed, picture, p.column * sheet.width, p.row * sheet.height, excluded),
                  printed, p.label);
  }
}

TEST_F(DrawViewPrinting, ThePreviewRunsTheSameJobOnPreviewPagesUntilItCloses) {
  MakePages(3, kColours);
  doc->SetCurrentPage(2);
  // A job at actual size first: its choices are the dialog's for that job, not the preview's.
  {
    PrintDialogAnswer tiled(view, ActualSize(Printer("tiled.pdf"), {1, 1}, false, false));
    program->Command(ID_FILE_PRINT);
    ASSERT_EQ(tiled.calls, 1);
  }
  DEVMODE dm = vel::JobSettingsOf(vel::kPdfPrinterName);
  ASSERT_TRUE(vel::SetPaper(dm, DMPAPER_A5));
  vel::SetApplicationPrinter(dm);
  view->m_bPrintPageNo = TRUE;
  PrintDialogAnswer answer(view, Fitted(Printer("never.pdf")));
  view->OnFilePrintPreview();
  CPreviewView* preview = CPreviewView::ForView(view);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(answer.calls, 0) << "a preview takes the application's printer";
  CPrintPreview& pages = *preview->GetPreview();
  ASSERT_EQ(pages.GetPageCount(), 3) << "fitted: one sheet a page";
  // While the preview shows, the job lasts, and the view behind it keeps its page.
  EXPECT_TRUE(g_bPrinting);
  EXPECT_TRUE(view->m_bLabelPreview);
  EXPECT_EQ(doc->m_nCurrentPage, 2);

  // Each preview page is the page at the fitted scale, seen at screen size (96 dpi).
  const DeviceCaps caps = pages.GetPrintInfo().m_printer.Caps();
  const double toScreen = 96.0 / caps.logPixelsX;
  const double scale = view->m_printMapper.m_zoom * toScreen;
  const CSize size = pages.GetPageSize();
  const int offsetX = static_cast<int>(caps.physicalOffsetX * toScreen + 0.5);
  const int offsetY = static_cast<int>(caps.physicalOffsetY * toScreen + 0.5);
  for (int i = 0; i < 3; ++i) {
    Pixels shown;
    shown.width = size.cx;
    shown.height = size.cy;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) shown.rgb.push_back(pages.GetPixel(i, x, y));
    const Pixels picture = PagePicture(doc, i, scale);
    // The label's strip at the bottom of the printable area, at screen size.
    const CRect strip(0, static_cast<LONG>((caps.physicalOffsetY + caps.vertRes) * toScreen) - 20, size.cx,
                      size.cy);
    ExpectMatches(CompareSheet(shown, picture, -offsetX, -offsetY, {strip}), shown,
                  "preview page " + std::to_string(i + 1));
    EXPECT_GT(DarkPixels(shown, strip), 0) << "the sheet label";
  }

  preview->ClosePreview();
  EXPECT_FALSE(g_bPrinting);
  EXPECT_FALSE(view->m_bLabelPreview);
  EXPECT_EQ(doc->m_nCurrentPage, 2);
  EXPECT_TRUE(view->m_tileFlags.empty());
  vel::ProcessPendingMessages();
  EXPECT_EQ(CPreviewView::ForView(view), nullptr);

  // Closing the drawing while its preview shows ends the preview's job with it.
  view->OnFilePrintPreview();
  ASSERT_NE(CPreviewView::ForView(view), nullptr);
  EXPECT_TRUE(g_bPrinting);
  const CDrawView* closed = view;
  doc->OnCloseDocument();
  vel::ProcessPendingMessages();
  EXPECT_FALSE(g_bPrinting);
  EXPECT_EQ(CPreviewView::ForView(closed), nullptr);
  view = nullptr;
  doc = nullptr;
}

TEST_F(DrawViewPrinting, ALabelMergePrintsASheetPerRecordAndShowsTheDialogForAPreviewToo) {
  AddRect(0, 20000, 20000, 120000, 80000, RGB(230, 40, 40));
  view->m_bLabelMode = TRUE;
  struct Case {
    const char* what;
    int kind;
    long records;
    bool all;
    std::list<DWORD> chosen;
    bool labelSheet;
    int cells;
    int pages;
  };
  const Case cases[] = {
      {"a text file's records", 1, 4, true, {}, false, 0, 4},
      {"the chosen records of a database", 0, 9, false, {2, 5}, false, 0, 2},
      {"all records, four to a label sheet", 1, 9, true, {}, true, 4, 3},
      {"a label sheet without cells still makes one sheet", 1, 9, true, {}, true, 0, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Record counts come from a text file's lines; a database's chosen records count alone.
    view->m_nLabelSource = c.kind == 1 ? kLabelSourceText : kLabelSourceDatabase;
    view->m_textRecords.Load(std::vector<std::string>(c.records, "record"), ",", 1);
    view->m_bAllRecords = c.all;
    view->m_selectedRecords = c.chosen;
    view->m_nPrintedCells = c.cells;
    doc->m_templatePath = c.labelSheet ? (dir / "no such sheet.vrd").string() : std::string();
    const PdfPrinterSettings printer = Printer("labels" + std::to_string(++n) + ".pdf");
    PrintDialogAnswer answer(view, Fitted(printer));
    EXPECT_TRUE(view->PrintDocument(nullptr));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(PdfPages(printer.path), c.pages);
  }
  doc->m_templatePath.clear();
  view->m_nLabelSource = kLabelSourceText;
  view->m_textRecords.Load(std::vector<std::string>(4, "record"), ",", 1);

  PrintDialogAnswer answer(view, Fitted(Printer("never.pdf", 148, 210)));
  view->OnFilePrintPreview();
  CPreviewView* preview = CPreviewView::ForView(view);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(answer.calls, 1);
  EXPECT_TRUE(answer.previewed);
  EXPECT_EQ(preview->GetPreview()->GetPageCount(), 4);
  EXPECT_NEAR(preview->GetPreview()->GetPageSize().cx, 148 / 25.4 * 96, 2) << "the dialog's printer";
  EXPECT_TRUE(view->m_bLabelPreview);
  preview->ClosePreview();
  EXPECT_FALSE(view->m_bLabelPreview);
  vel::ProcessPendingMessages();

  // A preview whose dialog is cancelled leaves no label preview behind.
  vel::PrintDialogChooser cancel([](CPrintInfo*) { return false; });
  view->OnFilePrintPreview();
  EXPECT_EQ(CPreviewView::ForView(view), nullptr);
  EXPECT_FALSE(view->m_bLabelPreview);
  view->m_bLabelMode = FALSE;
}

TEST_F(DrawViewPrinting, APageWithoutASizeIsNotPrinted) {
  AddRect(0, 20000, 20000, 120000, 80000, RGB(230, 40, 40));
  doc->m_workSize = CSize(0, 297000);
  vel::MessageBoxScript script({IDOK});
  const PdfPrinterSettings printer = Printer("none.pdf");
  PrintDialogAnswer answer(view, Fitted(printer));
  EXPECT_FALSE(view->PrintDocument(nullptr));
  doc->m_workSize = CSize(210000, 297000);
  EXPECT_EQ(answer.calls, 0);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "印刷する内容がありません。");
  EXPECT_FALSE(std::filesystem::exists(printer.path));
  EXPECT_FALSE(g_bPrinting);
}

TEST_F(DrawViewPrinting, ThePrintCommandNeedsAnObjectAndLeavesNodeEditingFirst) {
  EXPECT_FALSE(program->IsEnabled(ID_FILE_PRINT)) << "an empty page";
  AddRect(0, 20000, 20000, 120000, 80000, RGB(230, 40, 40));
  EXPECT_TRUE(program->IsEnabled(ID_FILE_PRINT));
  view->OnToolNodeEdit();
  ASSERT_EQ(view->m_toolMode, kToolNodeEdit);
  int asked = 0;
  vel::PrintDialogChooser cancel([&](CPrintInfo*) {
    ++asked;
    EXPECT_EQ(view->m_toolMode, kToolSelect);
    return false;
  });
  program->Command(ID_FILE_PRINT);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  EXPECT_FALSE(g_bPrinting);
}

}  // namespace
}  // namespace vtest
