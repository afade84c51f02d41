// Printer contexts writing PDF files (read back with poppler's pdfinfo and pdftoppm), the print preview
// context, and image contexts over images the platform owns.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/gdi/dc.h"
#include "platform/gdi/image_dc.h"
#include "platform/gdi/pdf_printer.h"
#include "platform/gdi/preview_dc.h"
#include "tests/common/pdf_page.h"
#include "tests/common/test_env.h"
#include "tests/platform/gdi_test_util.h"

using vel::test::kBlack;
using vel::test::kWhite;
using vel::test::Run;
using vel::test::TempDir;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

int PageCount(const std::filesystem::path& pdf) {
  std::istringstream info(Run("pdfinfo '" + pdf.string() + "' 2>/dev/null"));
  std::string line;
  while (std::getline(info, line))
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  return -1;
}

// One page rendered by pdftoppm at the given resolution, as an RGB image.
QImage RenderPage(const std::filesystem::path& pdf, int page, int dpi, const TempDir& dir) {
  const std::string base = (dir.path() / "page").string();
  Run("pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " + std::to_string(page) +
      " -png -singlefile '" + pdf.string() + "' '" + base + "' 2>/dev/null");
  QImage img(QString::fromStdString(base + ".png"));
  return img.convertToFormat(QImage::Format_RGB32);
}

PdfPrinterSettings Settings(const std::filesystem::path& path) {
  PdfPrinterSettings s;
  s.path = path.string();
  s.dpi = 100;
  s.marginLeftMm = 10;
  s.marginTopMm = 20;
  s.marginRightMm = 10;
  s.marginBottomMm = 20;
  return s;
}

bool IsBlack(QRgb p) { return qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60; }
bool IsWhite(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; }

}  // namespace

TEST(GdiPrinter, PdfPrinterWritesOnePageForEachStartPage) {
  TempDir dir;
  const auto pdf = dir / "out.pdf";
  CDC dc;
  ASSERT_TRUE(dc.CreatePdfPrinterDC(Settings(pdf)));
  EXPECT_TRUE(dc.IsPrinting());
  EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 100);
  EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), 827, 1);  // 210 mm at 100 dpi
  EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALHEIGHT), 1169, 1);
  EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALOFFSETX), 39, 1);
  EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALOFFSETY), 79, 1);
  EXPECT_NEAR(dc.GetDeviceCaps(HORZRES), 748, 1);
  EXPECT_NEAR(dc.GetDeviceCaps(VERTRES), 1012, 1);
  EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 190);
  EXPECT_TRUE(dc.GetDeviceCaps(RASTERCAPS) & RC_STRETCHBLT);

  EXPECT_EQ(dc.StartPage(), SP_ERROR);  // no job yet
  ASSERT_GT(dc.StartDoc("test"), 0);
  for (int page = 0; page < 3; ++page) {
    ASSERT_GT(dc.StartPage(), 0);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.SelectStockObject(NULL_PEN);
    dc.Rectangle(100 * page, 0, 100 * page + 101, 101);  // one inch from the printable corner
    ASSERT_GT(dc.EndPage(), 0);
  }
  dc.Rectangle(0, 0, 500, 500);                // between pages: nothing is drawn
  EXPECT_FALSE(std::filesystem::exists(pdf));  // the file appears when the job ends
  ASSERT_GT(dc.EndDoc(), 0);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(PageCount(pdf), 3);

  // Page 2 at the printer's resolution: the square sits one inch right of the printable corner.
  const QImage page = RenderPage(pdf, 2, 100, dir);
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(page.width(), 827, 1);
  const int ox = dc.GetDeviceCaps(PHYSICALOFFSETX), oy = dc.GetDeviceCaps(PHYSICALOFFSETY);
  EXPECT_TRUE(IsBlack(page.pixel(ox + 150, oy + 50)));
  EXPECT_TRUE(IsWhite(page.pixel(ox + 50, oy + 50)));
  EXPECT_TRUE(IsWhite(page.pixel(ox + 250, oy + 50)));
  EXPECT_TRUE(IsWhite(page.pixel(ox + 150, oy + 150)));
  EXPECT_TRUE(IsWhite(page.pixel(ox + 150, oy / 2)));
}

TEST(GdiPrinter, ThePrintedFileGetsTheModeOfANewFileOrOfTheFileItReplaces) {
  TempDir dir;
  const auto print = [](const std::filesystem::path& pdf) {
    CDC dc;
    ASSERT_TRUE(dc.CreatePdfPrinterDC(Settings(pdf)));
    ASSERT_GT(dc.StartDoc("mode"), 0);
    dc.StartPage();
    dc.Rectangle(0, 0, 50, 50);
    dc.EndPage();
    ASSERT_GT(dc.EndDoc(), 0);
  };
  const auto modeOf = [](const std::filesystem::path& p) {
    struct stat st {};
    stat(p.c_str(), &st);
    return st.st_mode & 07777;
  };
  const mode_t old = umask(0);
  for (const mode_t mask : {mode_t{022}, mode_t{027}}) {
    SCOPED_TRACE(mask);
    umask(mask);
    const auto pdf = dir / ("new" + std::to_string(mask) + ".pdf");
    print(pdf);
    EXPECT_EQ(modeOf(pdf), 0666u & ~mask);
  }
  umask(022);
  const auto kept = dir / "kept.pdf";
  vel::test::WriteFileBytes(kept, "earlier");
  std::filesystem::permissions(kept, std::filesystem::perms(0660));
  print(kept);
  EXPECT_EQ(modeOf(kept), 0660u);
  umask(old);
}

TEST(GdiPrinter, AbortedAndEmptyJobsLeaveTheOldFile) {
  TempDir dir;
  const auto pdf = dir / "keep.pdf";
  vel::test::WriteFileBytes(pdf, "earlier");
  {
    CDC dc;
    ASSERT_TRUE(dc.CreatePdfPrinterDC(Settings(pdf)));
    ASSERT_GT(dc.StartDoc("aborted"), 0);
    dc.StartPage();
    dc.Rectangle(0, 0, 50, 50);
    EXPECT_GT(dc.AbortDoc(), 0);
    EXPECT_EQ(dc.EndDoc(), SP_ERROR);
    // A job without pages prints nothing.
    ASSERT_GT(dc.StartDoc("empty"), 0);
    EXPECT_GT(dc.EndDoc(), 0);
    // A context deleted in the middle of a job drops the job.
    ASSERT_GT(dc.StartDoc("dropped"), 0);
    dc.StartPage();
  }
  EXPECT_EQ(vel::test::ReadFileBytes(pdf), "earlier");
  int leftovers = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) leftovers += e.path() != pdf;
  EXPECT_EQ(leftovers, 0);

  PdfPrinterSettings bad = Settings(dir / "x.pdf");
  bad.marginLeftMm = 150;
  bad.marginRightMm = 100;
  CDC dc;
  EXPECT_FALSE(dc.CreatePdfPrinterDC(bad));
  bad = Settings(dir / "missing-folder" / "x.pdf");
  ASSERT_TRUE(dc.CreatePdfPrinterDC(bad));
  EXPECT_EQ(dc.StartDoc("nowhere"), SP_ERROR);
}

TEST(GdiPrinter, MaskThenPaintPrintsTheImageTransparently) {
  TempDir dir;
  const auto pdf = dir / "mask.pdf";
  // A 2x1 image: red, and the key colour green; its mask has 1 (white) on the key.
  vel::test::MemCanvas image(2, 1, RGB(0, 255, 0));
  image.dc.SetPixel(0, 0, kRed);
  vel::test::MemCanvas mask(2, 1, kWhite);
  mask.dc.SetPixel(0, 0, kBlack);
  image.dc.SetPixel(1, 0, kBlack);  // the image's key pixels are blacked out beforehand
  CDC dc;
  ASSERT_TRUE(dc.CreatePdfPrinterDC(Settings(pdf)));
  dc.StartDoc("mask");
  dc.StartPage();
  dc.SelectStockObject(GRAY_BRUSH);
  dc.SelectStockObject(NULL_PEN);
  dc.Rectangle(0, 0, 400, 100);  // something under the picture
  ASSERT_TRUE(dc.StretchBlt(0, 0, 400, 100, &mask.dc, 0, 0, 2, 1, SRCAND));
  ASSERT_TRUE(dc.StretchBlt(0, 0, 400, 100, &image.dc, 0, 0, 2, 1, SRCPAINT));
  dc.EndPage();
  ASSERT_GT(dc.EndDoc(), 0);
  const QImage page = RenderPage(pdf, 1, 100, dir);
  ASSERT_FALSE(page.isNull());
  const int ox = dc.GetDeviceCaps(PHYSICALOFFSETX), oy = dc.GetDeviceCaps(PHYSICALOFFSETY);
  const QRgb left = page.pixel(ox + 100, oy + 50), right = page.pixel(ox + 300, oy + 50);
  EXPECT_GT(qRed(left), 200);
  EXPECT_LT(qGreen(left), 60);
  EXPECT_NEAR(qRed(right), 128, 20);  // the grey shows through the key
  EXPECT_NEAR(qGreen(right), 128, 20);
}

TEST(GdiPrinter, PreviewDrawsPrinterUnitsIntoTheSheetImage) {
  const PdfPrinterSettings s = Settings("unused.pdf");
  const DeviceCaps caps = s.Caps();
  QImage sheet(caps.physicalWidth / 2, caps.physicalHeight / 2, QImage::Format_RGB32);  // half scale
  sheet.fill(Qt::white);
  CPreviewDC dc(&sheet, caps);
  EXPECT_TRUE(dc.IsPrinting());
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 100);
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), caps.horzRes);
  ASSERT_NE(dc.m_hAttribDC, dc.m_hDC);
  ASSERT_NE(CDC::FromHandle(dc.m_hAttribDC), nullptr);
  const int ox = caps.physicalOffsetX, oy = caps.physicalOffsetY;
  EXPECT_EQ(CDC::FromHandle(dc.m_hAttribDC)->GetDeviceCaps(PHYSICALOFFSETY), oy);
  EXPECT_GT(dc.StartDoc("preview"), 0);
  EXPECT_GT(dc.StartPage(), 0);

  dc.SelectStockObject(BLACK_BRUSH);
  dc.SelectStockObject(NULL_PEN);
  dc.Rectangle(100, 100, 201, 201);
  // Printer units 100..200 moved by the offset of the printable area, at half scale.
  EXPECT_EQ(sheet.pixel((ox + 150) / 2, (oy + 150) / 2), 0xFF000000u);
  EXPECT_EQ(sheet.pixel((ox + 50) / 2, (oy + 50) / 2), 0xFFFFFFFFu);
  // The margins lie outside the printable area, so nothing reaches them.
  dc.Rectangle(-100, -100, 10, 10);
  EXPECT_EQ(sheet.pixel(5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(sheet.pixel(ox / 2 + 2, oy / 2 + 2), 0xFF000000u);

  // Feedback with an inverting mode is exact on the preview as well.
  const QImage before = sheet.copy();
  dc.SetROP2(R2_NOTXORPEN);
  CPen pen(PS_DOT, 1, kBlack);
  dc.SelectObject(&pen);
  dc.SelectStockObject(GRAY_BRUSH);
  for (int i = 0; i < 2; ++i) {
    dc.Ellipse(20, 30, 600, 500);
    dc.PatBlt(300, 300, 200, 100, DSTINVERT);
  }
  EXPECT_EQ(sheet, before);
}

TEST(GdiPrinter, ImageContextDrawsIntoTheOwnersImage) {
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  CImageDC dc(&image, false);
  EXPECT_FALSE(dc.IsPrinting());
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 40);
  CBrush red(kRed);
  const CRect a(0, 0, 10, 10);
  dc.FillRect(&a, &red);
  EXPECT_EQ(image.pixel(5, 5), 0xFFFF0000u);
  // The owner shares the image (as a copy for the screen would); later drawing does not reach the copy.
  const QImage shown = image;
  dc.MoveTo(0, 15);
  dc.LineTo(40, 15);
  dc.SelectObject(&red);
  dc.PatBlt(20, 0, 5, 5, PATCOPY);
  EXPECT_EQ(shown.pixel(10, 15), 0xFFFFFFFFu);
  EXPECT_EQ(shown.pixel(21, 1), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(10, 15), 0xFF000000u);
  EXPECT_EQ(image.pixel(21, 1), 0xFFFF0000u);
  // A replaced image (the window was resized) is drawn into from then on.
  image = QImage(80, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  dc.MoveTo(0, 30);
  dc.LineTo(80, 30);
  EXPECT_EQ(image.pixel(70, 30), 0xFF000000u);

  QImage indexed(4, 4, QImage::Format_Indexed8);
  CDC other;
  EXPECT_FALSE(vel::gdi::AttachImage(other, &indexed, true));
}
