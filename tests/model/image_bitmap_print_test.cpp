// Printing a raster picture: horizontal bands on a printer (a real PDF job, read back with poppler's
// pdfimages and pdftoppm), and transparent printing.
#include <gtest/gtest.h>

#include "model/image_bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pdf_printer.h"
#include "platform/imaging/img_file.h"
#include "platform/imaging/img_paint.h"
#include "tests/common/pdf_page.h"
#include "tests/common/test_env.h"
#include "tests/platform/imaging_test_util.h"

using vel::test::ImagesOnPage;
using vel::test::RenderPage;
using vel::test::TempDir;

namespace {

PdfPrinterSettings Printer(const std::string& path) { return vel::test::PdfPrinter(path, 100, 400, 120); }

// A smooth 24-bit picture, so that resampling differences stay small away from the band seams.
void MakeSmooth(CImageBitmap* image, int w, int h) {
  ASSERT_TRUE(image->Create(w, h, 24, IMG_ORDER_BGR));
  ImgBitmap& b = image->GetBitmapHandle();
  for (int y = 0; y < h; ++y) {
    uint8_t* row = b.Row(y);
    for (int x = 0; x < w; ++x) {
      row[3 * x] = static_cast<uint8_t>(x * 255 / w);
      row[3 * x + 1] = static_cast<uint8_t>(y * 255 / h);
      row[3 * x + 2] = static_cast<uint8_t>(128 + (x + y) * 100 / (w + h));
    }
  }
  image->UpdateInfo();
}

}  // namespace

TEST(ImagePrint, BandCountGrowsWithImageAndDestination) {
  const struct {
    int w, h, dw, dh, bands;
  } cases[] = {{800, 600, 500, 500, 1},    {1500, 800, 500, 500, 4},   {3000, 800, 500, 500, 5},
               {1000, 1000, 1001, 10, 4},  {3000, 800, 1500, 400, 20}, {2500, 2500, 2100, 100, 25},
               {1200, 900, 1500, 400, 16}, {10, 2001, 10, 10, 5}};
  for (const auto& c : cases) {
    const CRect dest(100, 50, 100 + c.dw, 50 + c.dh);
    const std::vector<PrintBand> bands = CImageBitmap::PrintBands(c.w, c.h, dest, false);
    ASSERT_EQ(static_cast<int>(bands.size()), c.bands)
        << c.w << "x" << c.h << " into " << c.dw << "x" << c.dh;
    // The bands cover every source row and every destination row, overlapping by a row.
    EXPECT_EQ(bands.front().sourceTop, 0);
    EXPECT_GE(bands.back().sourceTop + bands.back().sourceRows, c.h);
    EXPECT_LE(bands.back().sourceTop + bands.back().sourceRows, c.h);
    EXPECT_EQ(bands.front().dest.top, dest.top);
    EXPECT_EQ(bands.back().dest.bottom, dest.bottom + 1);
    for (size_t i = 1; i < bands.size(); ++i) EXPECT_EQ(bands[i].dest.top + 1, bands[i - 1].dest.bottom);
  }
  // Bottom-up rows: the bands run from the bottom.
  const std::vector<PrintBand> up = CImageBitmap::PrintBands(1500, 800, CRect(0, 0, 100, 400), true);
  EXPECT_EQ(up.front().dest, CRect(0, 299, 100, 400));
  EXPECT_EQ(up.back().dest, CRect(0, -1, 100, 100));
}

TEST(ImagePrint, BandedPrintMatchesOneUnbandedPaint) {
  TempDir dir;
  const std::string pdf = (dir / "bands.pdf").string();
  CImageBitmap image;
  MakeSmooth(&image, 3000, 800);
  const CRect dest(40, 30, 1540, 430);  // 1500 x 400 printer pixels

  CDC dc;
  ASSERT_TRUE(dc.CreatePdfPrinterDC(Printer(pdf)));
  ASSERT_GT(dc.StartDoc("bands"), 0);
  dc.StartPage();
  ASSERT_TRUE(image.Paint(&dc, dest, nullptr));
  dc.EndPage();
  dc.StartPage();
  const RECT whole{dest.left, dest.top, dest.right, dest.bottom};
  ASSERT_EQ(ImgPaintDC(&dc, image.GetBitmapHandle(), nullptr, &whole, nullptr, SRCCOPY), IMG_SUCCESS);
  dc.EndPage();
  ASSERT_GT(dc.EndDoc(), 0);

  EXPECT_EQ(ImagesOnPage(pdf, 1), 20);
  EXPECT_EQ(ImagesOnPage(pdf, 2), 1);

  ImgBitmap banded, single;
  ASSERT_TRUE(RenderPage(pdf, 1, 100, dir, &banded));
  ASSERT_TRUE(RenderPage(pdf, 2, 100, dir, &single));
  ASSERT_EQ(banded.Width, single.Width);
  ASSERT_EQ(banded.Height, single.Height);
  // Bands overlap by a row and are resampled separately: the row on each side of a seam may differ,
  // elsewhere a few levels of resampling difference are allowed.
  int compared = 0, worst = 0;
  for (int y = dest.top + 1; y < dest.bottom - 1; ++y) {
    bool seam = false;
    for (int i = 1; i < 20 && !seam; ++i) seam = std::abs(y - (dest.top + 400 * i / 20)) <= 1;
    if (seam) continue;
    for (int x = dest.left + 1; x < dest.right - 1; x += 7) {
      const int d =
          vel::test::ChannelDistance(vel::test::PixelAt(banded, y, x), vel::test::PixelAt(single, y, x));
      worst = std::max(worst, d);
      ++compared;
    }
  }
  EXPECT_GT(compared, 50000);
  EXPECT_LE(worst, 6);
  // Outside the destination the page stays white.
  EXPECT_EQ(vel::test::PixelAt(banded, dest.top - 5, dest.left + 100), RGB(255, 255, 255));
  EXPECT_EQ(vel::test::PixelAt(banded, dest.bottom + 5, dest.left + 100), RGB(255, 255, 255));
}

TEST(ImagePrint, BandsOutsideTheClipAreSkippedAndTheKeyLetsThePageShow) {
  TempDir dir;
  const std::string pdf = (dir / "clip.pdf").string();
  CImageBitmap image;
  MakeSmooth(&image, 1500, 800);  // 4 bands into a small destination
  CDC dc;
  ASSERT_TRUE(dc.CreatePdfPrinterDC(Printer(pdf)));
  ASSERT_GT(dc.StartDoc("clip"), 0);
  dc.StartPage();
  const CRect clip(0, 0, 2000, 140);
  ASSERT_TRUE(image.Paint(&dc, CRect(100, 100, 500, 300), &clip));  // bands from 100, 150, 200, 250
  dc.EndPage();

  // Transparent printing: the key colour lets the page show through.
  CImageBitmap keyed;
  ASSERT_TRUE(keyed.Create(2, 1, 24, IMG_ORDER_BGR));
  keyed.SetPixel(0, 0, RGB(255, 0, 0));
  keyed.SetPixel(1, 0, RGB(0, 255, 0));
  dc.StartPage();
  CBrush grey(RGB(128, 128, 128));
  const CRect under(0, 0, 800, 200);
  dc.FillRect(&under, &grey);
  ASSERT_TRUE(keyed.PaintTransparent(&dc, CRect(0, 0, 800, 200), RGB(0, 255, 0), nullptr));
  dc.EndPage();
  ASSERT_GT(dc.EndDoc(), 0);
  EXPECT_EQ(ImagesOnPage(pdf, 1), 1);

  ImgBitmap page;
  ASSERT_TRUE(RenderPage(pdf, 2, 100, dir, &page));
  const COLORREF left = vel::test::PixelAt(page, 100, 200), right = vel::test::PixelAt(page, 100, 600);
  EXPECT_GT(GetRValue(left), 200);
  EXPECT_LT(GetGValue(left), 60);
  EXPECT_NEAR(GetRValue(right), 128, 20);
  EXPECT_NEAR(GetGValue(right), 128, 20);
}
