// Pictures and device contexts: painting stretched with raster codes and clips, transparent paint,
// capture, drawing into a picture, device-dependent bitmaps, palettes, and printing into a PDF.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/gdi/dc.h"
#include "platform/gdi/pdf_printer.h"
#include "platform/imaging/img_bitmap.h"
#include "platform/imaging/img_display.h"
#include "platform/imaging/img_file.h"
#include "platform/imaging/img_paint.h"
#include "tests/common/test_env.h"
#include "tests/platform/gdi_test_util.h"
#include "tests/platform/imaging_test_util.h"

using vel::test::kWhite;
using vel::test::MemCanvas;
using vel::test::PixelAt;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255),
                   kGrey = RGB(90, 90, 90);
// Differs from all colours drawn in these tests, so finding it on a canvas means a key pixel was
// painted.
constexpr COLORREF kKey = RGB(255, 0, 255);

// A 2 x 2 picture: red, green / blue, grey.
ImgBitmap Quad(int bits = 24) {
  ImgBitmap b;
  EXPECT_EQ(ImgCreateBitmap(&b, 2, 2, 24), IMG_SUCCESS);
  ImgSetPixelColor(&b, 0, 0, kRed), ImgSetPixelColor(&b, 0, 1, kGreen);
  ImgSetPixelColor(&b, 1, 0, kBlue), ImgSetPixelColor(&b, 1, 1, kGrey);
  // For palette depths the picture is made again with its four colours in entries 1-4, stored
  // blue, green, red. This needs a depth of at least 4, as a 1-bit palette has no such entries.
  if (bits != 24) {
    ImgBitmap p;
    ImgCreateBitmap(&p, 2, 2, bits);
    p.Palette[1] = {0, 0, 255, 0}, p.Palette[2] = {0, 255, 0, 0}, p.Palette[3] = {255, 0, 0, 0},
    p.Palette[4] = {90, 90, 90, 0};
    // The pixels are set after the palette, because a colour is looked up when it is written. In
    // the reverse order they would take entries from the default palette, which would then change
    // colour underneath them.
    ImgSetPixelColor(&p, 0, 0, kRed), ImgSetPixelColor(&p, 0, 1, kGreen);
    ImgSetPixelColor(&p, 1, 0, kBlue), ImgSetPixelColor(&p, 1, 1, kGrey);
    return p;
  }
  return b;
}

// The display mode is shared by the whole process and changes how painting scales. Each test
// starts with all bits cleared and gives the old mode back afterwards, also when an ASSERT ends it
// early.
class ImagingPaint : public ::testing::Test {
 protected:
  void SetUp() override { ImgSetDisplayMode(~0u, 0, &savedMode_); }
  void TearDown() override { ImgSetDisplayMode(~0u, savedMode_); }
  UINT savedMode_ = 0;
};

TEST_F(ImagingPaint, StretchedPaintFillsTheDestinationWithNearestPixelsAndNothingElse) {
  for (const int bits : {24, 8, 4}) {
    SCOPED_TRACE(bits);
    MemCanvas canvas(12, 10);
    const RECT dest{2, 1, 10, 7};  // 8 x 6: each source pixel becomes 4 x 3
    ASSERT_EQ(ImgPaintDC(&canvas.dc, Quad(bits), nullptr, &dest, nullptr, SRCCOPY), IMG_SUCCESS);
    EXPECT_EQ(canvas.BoundsOf(kRed), CRect(2, 1, 6, 4));
    EXPECT_EQ(canvas.BoundsOf(kGreen), CRect(6, 1, 10, 4));
    EXPECT_EQ(canvas.BoundsOf(kBlue), CRect(2, 4, 6, 7));
    EXPECT_EQ(canvas.BoundsOf(kGrey), CRect(6, 4, 10, 7));
    // The bounds alone could hide holes. With exactly 48 pixels no longer white, the 8 x 6 area is
    // filled completely and nothing lies outside it.
    EXPECT_EQ(canvas.Count(kWhite), 12 * 10 - 48);
  }
}

TEST_F(ImagingPaint, RasterCodesCombineWithTheDestination) {
  MemCanvas canvas(4, 4, RGB(0xF0, 0x0F, 0xAA));
  const RECT dest{0, 0, 4, 4};
  // A single pixel is stretched over the whole canvas, so one sample tells the result.
  ImgBitmap grey;
  ImgCreateBitmap(&grey, 1, 1, 24);
  ImgSetPixelColor(&grey, 0, 0, RGB(0x3C, 0x3C, 0x3C));
  ASSERT_EQ(ImgPaintDC(&canvas.dc, grey, nullptr, &dest, nullptr, SRCAND), IMG_SUCCESS);
  // The values are 0x30, 0x0C and 0x28. They hold no bits outside 0x3C, so the OR that follows
  // gives 0x3C in all three channels.
  EXPECT_EQ(canvas.At(1, 1), RGB(0xF0 & 0x3C, 0x0F & 0x3C, 0xAA & 0x3C));
  ASSERT_EQ(ImgPaintDC(&canvas.dc, grey, nullptr, &dest, nullptr, SRCPAINT), IMG_SUCCESS);
  EXPECT_EQ(canvas.At(2, 3), RGB((0xF0 & 0x3C) | 0x3C, (0x0F & 0x3C) | 0x3C, (0xAA & 0x3C) | 0x3C));
  // Inverting with the picture twice gives back the destination bit for bit.
  const auto before = canvas.Snapshot();
  const ImgBitmap pattern = vel::test::MakePattern(3, 3, 24);
  ASSERT_EQ(ImgPaintDC(&canvas.dc, pattern, nullptr, &dest, nullptr, SRCINVERT), IMG_SUCCESS);
  EXPECT_NE(canvas.Snapshot(), before);
  ASSERT_EQ(ImgPaintDC(&canvas.dc, pattern, nullptr, &dest, nullptr, SRCINVERT), IMG_SUCCESS);
  EXPECT_EQ(canvas.Snapshot(), before);
}

TEST_F(ImagingPaint, ClipsOriginsSourceRectanglesAndMirroringAreHonoured) {
  const ImgBitmap quad = Quad();
  {  // The clip rectangle and the context's own clipping both limit the paint.
    MemCanvas canvas(8, 8);
    const RECT dest{0, 0, 8, 8}, clip{0, 0, 4, 8};
    // The context allows rows 2-7 and the clip argument allows columns 0-3. Red would cover the
    // top left 4 x 4 pixels and keeps its rows 2 and 3, while green starts at column 4 and
    // disappears.
    canvas.dc.IntersectClipRect(0, 2, 8, 8);
    ASSERT_EQ(ImgPaintDC(&canvas.dc, quad, nullptr, &dest, &clip, SRCCOPY), IMG_SUCCESS);
    EXPECT_EQ(canvas.BoundsOf(kRed), CRect(0, 2, 4, 4));
    EXPECT_EQ(canvas.BoundsOf(kBlue), CRect(0, 4, 4, 8));
    EXPECT_EQ(canvas.Count(kGreen), 0);
  }
  {  // Logical coordinates go through the window origin.
    MemCanvas canvas(8, 8);
    // Logical (12, 20) minus the origin (10, 20) is device pixel (2, 0), so the 2 x 2 target
    // covers columns 2-3 and rows 0-1.
    canvas.dc.SetWindowOrg(10, 20);
    const RECT dest{12, 20, 14, 22};
    ASSERT_EQ(ImgPaintDC(&canvas.dc, quad, nullptr, &dest, nullptr, SRCCOPY), IMG_SUCCESS);
    EXPECT_EQ(canvas.At(2, 0), kRed);
    EXPECT_EQ(canvas.At(3, 1), kGrey);
  }
  {  // A source rectangle picks pixels; a reversed destination mirrors.
    MemCanvas canvas(4, 4);
    // The source rectangle is the right column, green over grey. The mirrored target runs from 4
    // back to 2, so source column 0 lands on column 3 and source column 1 on column 2.
    const RECT source{1, 0, 2, 2}, dest{0, 0, 2, 2}, mirrored{4, 0, 2, 2};
    ASSERT_EQ(ImgPaintDC(&canvas.dc, quad, &source, &dest, nullptr, SRCCOPY), IMG_SUCCESS);
    EXPECT_EQ(canvas.BoundsOf(kGreen), CRect(0, 0, 2, 1));
    EXPECT_EQ(canvas.BoundsOf(kGrey), CRect(0, 1, 2, 2));
    ASSERT_EQ(ImgPaintDC(&canvas.dc, quad, nullptr, &mirrored, nullptr, SRCCOPY), IMG_SUCCESS);
    EXPECT_EQ(canvas.At(3, 0), kRed);
    EXPECT_EQ(canvas.At(2, 1), kGrey);
  }
  {  // A bottom-up bitmap is painted the right way up; its source rows count from the bottom.
    ImgBitmap up;
    ImgCopyBitmap(&up, quad);
    ImgChangeRowOrder(&up, IMG_BOTTOM_UP);
    MemCanvas canvas(2, 3);
    // Row 0 of a bottom-up picture is the lowest visible row. The rectangle of one row therefore
    // picks blue and grey and puts them in the canvas row below the full picture.
    const RECT dest{0, 0, 2, 2}, bottomRow{0, 0, 2, 1}, strip{0, 2, 2, 3};
    ASSERT_EQ(ImgPaintDC(&canvas.dc, up, nullptr, &dest, nullptr, SRCCOPY), IMG_SUCCESS);
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(0, 1), kBlue);
    ASSERT_EQ(ImgPaintDC(&canvas.dc, up, &bottomRow, &strip, nullptr, SRCCOPY), IMG_SUCCESS);
    EXPECT_EQ(canvas.At(0, 2), kBlue);
  }
  MemCanvas canvas(4, 4);
  const RECT dest{0, 0, 4, 4}, outside{5, 5, 9, 9};
  // The rectangle starts past the 2 x 2 picture, so there is no pixel to paint, and this is
  // reported as a bad parameter.
  EXPECT_EQ(ImgPaintDC(&canvas.dc, quad, &outside, &dest, nullptr, SRCCOPY), IMG_ERR_INVALID_PARAM);
  ImgBitmap empty;
  EXPECT_EQ(ImgPaintDC(&canvas.dc, empty, nullptr, &dest, nullptr, SRCCOPY), IMG_ERR_NO_BITMAP);
}

TEST_F(ImagingPaint, TheResampleDisplayModeBlendsWhenShrinking) {
  ImgBitmap checker;
  ImgCreateBitmap(&checker, 2, 2, 24);
  ImgSetPixelColor(&checker, 0, 0, kWhite), ImgSetPixelColor(&checker, 1, 1, kWhite);
  const RECT dest{0, 0, 1, 1};
  // Red canvases, since neither way of scaling a black and white checker can give red. An
  // untouched pixel would be noticed.
  MemCanvas plain(1, 1, kRed), smooth(1, 1, kRed);
  ASSERT_EQ(ImgPaintDC(&plain.dc, checker, nullptr, &dest, nullptr, SRCCOPY), IMG_SUCCESS);
  // Without the resample bit, one of the four source pixels is taken as it is. Which one is left
  // open.
  EXPECT_TRUE(plain.At(0, 0) == kWhite || plain.At(0, 0) == RGB(0, 0, 0));
  ImgSetDisplayMode(IMG_DISPLAY_RESAMPLE, IMG_DISPLAY_RESAMPLE);
  ASSERT_EQ(ImgPaintDC(&smooth.dc, checker, nullptr, &dest, nullptr, SRCCOPY), IMG_SUCCESS);
  EXPECT_LE(vel::test::ChannelDistance(smooth.At(0, 0), RGB(128, 128, 128)), 1);
}

TEST_F(ImagingPaint, TransparentPaintLeavesKeyColouredPixelsUntouched) {
  ImgBitmap b;
  ImgCreateBitmap(&b, 3, 1, 24);
  ImgSetPixelColor(&b, 0, 0, kKey), ImgSetPixelColor(&b, 0, 1, kRed), ImgSetPixelColor(&b, 0, 2, kKey);
  MemCanvas canvas(8, 4, kGreen);
  const RECT dest{1, 1, 7, 3}, clip{0, 0, 6, 4};  // each pixel 2 x 2; the clip cuts the last column
  ASSERT_EQ(ImgPaintTransparentDC(&canvas.dc, b, &dest, &clip, kKey), IMG_SUCCESS);
  // The middle pixel is stretched to columns 3-4 and rows 1-2, so red covers exactly 4 pixels.
  EXPECT_EQ(canvas.BoundsOf(kRed), CRect(3, 1, 5, 3));
  EXPECT_EQ(canvas.Count(kRed), 4);
  EXPECT_EQ(canvas.Count(kKey), 0);
  EXPECT_EQ(canvas.Count(kGreen), 32 - 4);
  // Palette pictures too: the key is compared as a colour.
  MemCanvas second(2, 2, kGreen);
  ImgBitmap p;
  // The key in this part is white, a colour from the picture's own palette, while the pixels store
  // only indexes. The right half must stay green and the black half must still be painted.
  ImgCreateBitmap(&p, 2, 1, 1);  // black, white
  ImgSetPixelColor(&p, 0, 1, kWhite);
  const RECT all{0, 0, 2, 2};
  ASSERT_EQ(ImgPaintTransparentDC(&second.dc, p, &all, nullptr, kWhite), IMG_SUCCESS);
  EXPECT_EQ(second.At(0, 1), RGB(0, 0, 0));
  EXPECT_EQ(second.At(1, 1), kGreen);
}

TEST_F(ImagingPaint, CaptureReadsTheContextsPixelsAndFillsTheOutsideWithWhite) {
  MemCanvas canvas(10, 10, kBlue);
  canvas.dc.FillSolidRect(2, 2, 3, 3, kRed);
  // The first rectangle starts at 1, so red at canvas pixels 2-4 appears at 1-3 in the capture.
  // The second reaches 2 pixels past the canvas on both axes, so only its first 2 rows and columns
  // hold blue.
  const RECT inside{1, 1, 6, 6}, over{8, 8, 12, 12};
  ImgBitmap b;
  ASSERT_EQ(ImgCaptureDC(&b, &canvas.dc, &inside), IMG_SUCCESS);
  EXPECT_EQ(b.Width, 5);
  EXPECT_EQ(b.BitsPerPixel, 24);
  EXPECT_EQ(PixelAt(b, 0, 0), kBlue);
  EXPECT_EQ(PixelAt(b, 1, 1), kRed);
  EXPECT_EQ(PixelAt(b, 3, 3), kRed);
  EXPECT_EQ(PixelAt(b, 4, 4), kBlue);
  ASSERT_EQ(ImgCaptureDC(&b, &canvas.dc, &over), IMG_SUCCESS);
  EXPECT_EQ(PixelAt(b, 1, 1), kBlue);
  EXPECT_EQ(PixelAt(b, 2, 2), kWhite);
  // Painting the capture back where it came from changes nothing.
  const auto before = canvas.Snapshot();
  // Captured again because the handle still holds the overlapping capture. A capture replaces
  // whatever picture was in it.
  ASSERT_EQ(ImgCaptureDC(&b, &canvas.dc, &inside), IMG_SUCCESS);
  ASSERT_EQ(ImgPaintDC(&canvas.dc, b, nullptr, &inside, nullptr, SRCCOPY), IMG_SUCCESS);
  EXPECT_EQ(canvas.Snapshot(), before);
}

TEST_F(ImagingPaint, ADrawingContextOnAPictureWritesBackWhenDeleted) {
  for (const int bits : {24, 8}) {
    for (const int order : {IMG_TOP_DOWN, IMG_BOTTOM_UP}) {
      SCOPED_TRACE(std::to_string(bits) + " bits, order " + std::to_string(order));
      ImgBitmap b;
      ImgCreateBitmap(&b, 6, 4, bits);
      ImgChangeRowOrder(&b, order);
      CDC* dc = nullptr;
      ASSERT_EQ(ImgCreateBitmapDC(&b, &dc), IMG_SUCCESS);
      ASSERT_NE(dc, nullptr);
      // Without antialiasing, fills write whole pixels. Blended edges would add colours that a
      // palette picture may not hold.
      EXPECT_FALSE(dc->GetAntialiasing());
      dc->FillSolidRect(0, 0, 6, 1, kWhite);  // the top row of the picture
      dc->FillSolidRect(4, 2, 2, 2, kRed);
      EXPECT_EQ(PixelAt(b, order == IMG_TOP_DOWN ? 0 : 3, 0), RGB(0, 0, 0));  // not yet
      ASSERT_EQ(ImgDeleteBitmapDC(dc), IMG_SUCCESS);
      // PixelAt counts rows as they are stored, so in a 4-row picture the visible top is row 0 or
      // row 3 depending on the order. The context itself draws from the top in both cases.
      const int top = order == IMG_TOP_DOWN ? 0 : 3, row3 = order == IMG_TOP_DOWN ? 3 : 0;
      EXPECT_EQ(PixelAt(b, top, 5), kWhite);
      EXPECT_EQ(PixelAt(b, row3, 5), kRed);
      EXPECT_EQ(PixelAt(b, row3, 3), RGB(0, 0, 0));
    }
  }
  // A bitmap freed before its context is deleted takes nothing back and nothing breaks.
  ImgBitmap b;
  ImgCreateBitmap(&b, 4, 4, 24);
  CDC* dc = nullptr;
  ASSERT_EQ(ImgCreateBitmapDC(&b, &dc), IMG_SUCCESS);
  dc->FillSolidRect(0, 0, 4, 4, kRed);
  ImgFreeBitmap(&b);
  // The error tells the caller that the drawing went nowhere, but the context is finished with all
  // the same. The picture must not come back to life through the write-back.
  EXPECT_EQ(ImgDeleteBitmapDC(dc), IMG_ERR_INVALID_PARAM);
  EXPECT_FALSE(b.Allocated);
  // A context that did not come from one of the create functions has no picture to write to and is
  // refused.
  CDC other;
  EXPECT_EQ(ImgDeleteBitmapDC(&other), IMG_ERR_INVALID_PARAM);
}

TEST_F(ImagingPaint, ADrawingContextOnAPartOfAPictureDrawsInPicturePixelsAndTouchesOnlyThePart) {
  for (const int bits : {24, 32, 8}) {
    for (const int order : {IMG_TOP_DOWN, IMG_BOTTOM_UP}) {
      SCOPED_TRACE(std::to_string(bits) + " bits, order " + std::to_string(order));
      ImgBitmap b;
      ImgCreateBitmap(&b, 8, 6, bits);
      ImgChangeRowOrder(&b, order);
      // Right and bottom are exclusive, so the part is columns 2-5 and rows 1-3, and its last
      // pixel is (5, 3).
      const RECT part{2, 1, 6, 4};
      CDC* dc = nullptr;
      ASSERT_EQ(ImgCreateBitmapPartDC(&b, &part, &dc), IMG_SUCCESS);
      dc->FillSolidRect(0, 0, 8, 6, kWhite);  // the whole picture: only the part takes it
      dc->FillSolidRect(5, 3, 1, 1, kRed);    // the part's last pixel, in the picture's own units
      ASSERT_EQ(ImgDeleteBitmapDC(dc), IMG_SUCCESS);
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
          // Expected values are worked out with y counted from the visible top and then turned
          // into a stored row, 5 - y for a bottom-up picture of 6 rows.
          const bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
          const COLORREF expected = x == 5 && y == 3 ? kRed : inside ? kWhite : RGB(0, 0, 0);
          EXPECT_EQ(PixelAt(b, order == IMG_TOP_DOWN ? y : 5 - y, x), expected) << x << "," << y;
        }
    }
  }
  // A part that reaches past the picture is cut to it; one that leaves no pixel is refused.
  ImgBitmap b;
  ImgCreateBitmap(&b, 4, 4, 24);
  CDC* dc = nullptr;
  // Cut to the picture, this leaves columns 0-1 of row 0. Coordinates still count from the
  // picture's corner and not from the part's, so the fill has to start at -3 to match the
  // rectangle.
  const RECT corner{-3, -3, 2, 1};
  ASSERT_EQ(ImgCreateBitmapPartDC(&b, &corner, &dc), IMG_SUCCESS);
  dc->FillSolidRect(-3, -3, 10, 10, kWhite);
  ASSERT_EQ(ImgDeleteBitmapDC(dc), IMG_SUCCESS);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(b, 0, x), x < 2 ? kWhite : RGB(0, 0, 0)) << x;
  EXPECT_EQ(PixelAt(b, 1, 0), RGB(0, 0, 0));
  // The first rectangle begins just past the last column, and the second lies inside the picture
  // but has no width.
  for (const RECT& none : {RECT{4, 0, 8, 4}, RECT{1, 1, 1, 3}}) {
    EXPECT_EQ(ImgCreateBitmapPartDC(&b, &none, &dc), IMG_ERR_INVALID_PARAM);
    // The variable still held the context deleted above, so the refusal must clear it. A caller
    // that tests for null then cannot use the old one.
    EXPECT_EQ(dc, nullptr);
  }
}

TEST_F(ImagingPaint, DeviceDependentBitmapsGoOutAndComeBackWithTheSamePixels) {
  const ImgBitmap picture = vel::test::MakePattern(7, 5, 24);
  MemCanvas canvas(7, 5);
  HBITMAP ddb = nullptr;
  ASSERT_EQ(ImgConvertToDDB(picture, &canvas.dc, &ddb), IMG_SUCCESS);
  ASSERT_NE(ddb, nullptr);
  {
    // The inner scope ends the memory context before the bitmap is deleted. The bitmap is also
    // deselected first, as one that is still selected into a context must not be deleted.
    CDC mem;
    mem.CreateCompatibleDC(&canvas.dc);
    CBitmap* old = mem.SelectObject(CBitmap::FromHandle(ddb));
    ASSERT_NE(old, nullptr);
    canvas.dc.BitBlt(0, 0, 7, 5, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
  }
  // The canvas takes x first and PixelAt takes the row first. Both positions are off the diagonal,
  // so swapped axes would be noticed.
  EXPECT_EQ(canvas.At(6, 4), PixelAt(picture, 4, 6));
  EXPECT_EQ(canvas.At(2, 1), PixelAt(picture, 1, 2));
  ImgBitmap back;
  ASSERT_EQ(ImgConvertFromDDB(&back, &canvas.dc, ddb, nullptr), IMG_SUCCESS);
  EXPECT_EQ(vel::test::FirstDifference(picture, back), "");
  // The conversion hands the bitmap to the caller, who has to delete it.
  EXPECT_TRUE(DeleteObject(ddb));
  EXPECT_EQ(ImgConvertFromDDB(&back, &canvas.dc, ddb, nullptr), IMG_ERR_INVALID_PARAM);  // stale handle

  CBitmap mono;
  mono.CreateBitmap(9, 2, 1, 1, nullptr);  // white
  // A 1-bit bitmap converts without a context and keeps its depth. Column 8 is the first pixel of
  // the row's second byte, so the check reaches past a whole byte.
  ASSERT_EQ(ImgConvertFromDDB(&back, nullptr, mono, nullptr), IMG_SUCCESS);
  EXPECT_EQ(back.BitsPerPixel, 1);
  EXPECT_EQ(PixelAt(back, 1, 8), kWhite);
}

TEST_F(ImagingPaint, PaintPalettesHoldThePicturesEntriesOrAColourCube) {
  MemCanvas canvas(2, 2);
  // 4-bit and 8-bit pictures bring 16 and 256 entries of their own. A 24-bit picture has none and
  // gets a 256-entry palette that spreads over all colours.
  for (const auto& [bits, entries] : {std::pair{4, 16}, std::pair{8, 256}, std::pair{24, 256}}) {
    ImgBitmap b;
    ImgCreateBitmap(&b, 2, 2, bits);
    HPALETTE h = nullptr;
    ASSERT_EQ(ImgCreatePaintPalette(&canvas.dc, b, &h), IMG_SUCCESS);
    CPalette* palette = CPalette::FromHandle(h);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetEntryCount(), entries);
    if (bits == 4) {
      PALETTEENTRY e;
      palette->GetPaletteEntries(9, 1, &e);
      EXPECT_EQ(RGB(e.peRed, e.peGreen, e.peBlue), kRed);
    }
    // The palette belongs to the caller, so each pass deletes its own.
    DeleteObject(h);
  }
}

TEST_F(ImagingPaint, PaintingOnAPrinterLandsInThePdfAndTransparentPaintKeepsThePage) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftoppm (poppler-utils) is missing";
  vel::test::TempDir dir;
  PdfPrinterSettings settings;
  settings.path = (dir / "page.pdf").string();
  // One inch at 100 dots per inch is 100 device pixels each way. Rendering the page at 100 below
  // brings printer coordinates and image pixels to the same scale.
  settings.paperWidthMm = settings.paperHeightMm = 25.4;  // one inch
  settings.dpi = 100;
  CDC printer;
  ASSERT_TRUE(printer.CreatePdfPrinterDC(settings));
  ASSERT_TRUE(printer.IsPrinting());
  ASSERT_GT(printer.StartDoc("picture"), 0);
  ASSERT_GT(printer.StartPage(), 0);
  ImgBitmap red;
  ImgCreateBitmap(&red, 4, 4, 24);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ImgSetPixelColor(&red, y, x, x < 2 ? kRed : kKey);
  // Each target is 50 wide for 4 source columns, so the halves change at 25 and 75. The samples
  // below, at columns 10, 40, 60 and 90, lie clear of those borders.
  const RECT left{0, 0, 50, 50}, right{50, 50, 100, 100};
  ASSERT_EQ(ImgPaintDC(&printer, red, nullptr, &left, nullptr, SRCCOPY), IMG_SUCCESS);
  ASSERT_EQ(ImgPaintTransparentDC(&printer, red, &right, nullptr, kKey), IMG_SUCCESS);
  ImgBitmap capture;
  // A printer context records drawing and has no pixels to read back, so capturing reports that it
  // is not supported.
  EXPECT_EQ(ImgCaptureDC(&capture, &printer, &left), IMG_ERR_NOT_SUPPORTED);
  printer.EndPage();
  // The document must be closed before the file is complete enough for another program to read.
  ASSERT_GT(printer.EndDoc(), 0);
  // With -singlefile no page number is added to the output name, so the picture is exactly
  // page.png. The quotes keep a folder name with spaces in one piece.
  const std::string cmd =
      "pdftoppm -r 100 -png -singlefile '" + settings.path + "' '" + (dir / "page").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  ImgBitmap page;
  ASSERT_EQ(ImgLoadFile((dir / "page.png").string(), &page, 24), IMG_SUCCESS);
  ASSERT_EQ(page.Width, 100);
  // The small tolerance is for colour rounding in the PDF and in the program that renders it.
  EXPECT_LE(vel::test::ChannelDistance(PixelAt(page, 25, 10), kRed), 8);
  EXPECT_LE(vel::test::ChannelDistance(PixelAt(page, 25, 40), kKey), 8);  // plain paint shows the key
  EXPECT_LE(vel::test::ChannelDistance(PixelAt(page, 75, 60), kRed), 8);
  EXPECT_LE(vel::test::ChannelDistance(PixelAt(page, 75, 90), kWhite), 8);  // transparent paint does not
}

}  // namespace
