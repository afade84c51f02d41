// Texts filled with a picture that has an alpha channel: the picture is laid over what lies below
// the text, inside the glyphs only, on the screen (read back from the context, with and without
// the device-origin flag, and in the page image) and on a printer (the objects below rendered off
// screen). Pictures without alpha, or with the switch off, are drawn opaque.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dialogs/exchange/render_page.h"
#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "tests/common/pdf_page.h"
#include "tests/common/test_env.h"
#include "tests/model/doc_test_util.h"
#include "tests/model/picture_test_util.h"
#include "tests/text/text_test_util.h"

using namespace vel::test;

namespace {

constexpr int kTolerance = 40;
constexpr COLORREF kOutline = RGB(0, 160, 0);

// A laid-out text of the string whose fill is a w x h picture (colour and alpha per pixel), the
// characters' own fill off so the picture shows through their glyphs.
CObjText* PictureText(const std::string& utf8, LONG size, const char* face, POINT anchor, COLORREF outline,
                      int w, int h, const std::function<COLORREF(int, int)>& color,
                      const std::function<int(int, int)>& alpha, BOOL alphaEffect) {
  auto t = TextOf(CharsOf(utf8, size, face));
  t->m_anchor = anchor;
  for (int i = 0; i < t->m_charCount; ++i) {
    t->CharAt(i).fillOn = 0;
    t->CharAt(i).fillColor = 0;
    t->CharAt(i).outlineColor = outline;
  }
  t->m_pImage = std::make_unique<CImageData>();
  GivePicture(t->m_pImage.get(), w, h, color, alpha);
  t->m_pImage->m_nFillMode = CImageData::kFillStretch;
  t->m_pImage->m_bAlphaEffect = alphaEffect;
  t->m_fillKind = kTextFillPicture;
  CCoordMapper m = PageMapper();
  t->RegenerateGlyphs(&m);
  LayoutTextLines(*t);
  t->RegenerateGlyphs(&m);
  return t.release();
}

// A page: a red rectangle below a text of two black squares whose 40 x 20 picture is blue, its
// left half transparent (or, with halfAlpha, half transparent everywhere).
struct PicturePage {
  std::unique_ptr<CDrawDoc> doc = NewDoc();
  CObjPoly* under = nullptr;
  CObjText* text = nullptr;

  PicturePage(bool withUnder, BOOL alphaEffect, bool alphaPlane, bool halfAlpha = false) {
    doc->AddPage(-1);
    if (withUnder) {
      const COLORREF red = kRed;
      under = CreateRectPoly(0, 0, 30000, 16000, &red);
      doc->Add(under);
    }
    std::function<int(int, int)> alpha;
    if (halfAlpha)
      alpha = [](int x, int) { return x < 20 ? 128 : 129; };
    else if (alphaPlane)
      alpha = [](int x, int) { return x < 20 ? 0 : 255; };
    text = PictureText(
        "■■", 10000, kGothic, POINT{2000, 2000}, kOutline, 40, 20, [](int, int) { return kBlue; }, alpha,
        alphaEffect);
    doc->Add(text);
  }
  ~PicturePage() { doc->OnCloseDocument(); }

  // The centre of character i's glyph, and a point between the glyphs, in document units.
  POINT GlyphCentre(int i) const {
    const POINT* q = text->CharAt(i).glyphQuad;
    return POINT{(q[0].x + q[2].x) / 2, (q[0].y + q[2].y) / 2};
  }
  POINT Between() const {
    return POINT{(text->CharAt(0).glyphQuad[1].x + text->CharAt(1).glyphQuad[0].x) / 2, GlyphCentre(1).y};
  }
};

COLORREF At(const ImgBitmap& b, int x, int y) {
  COLORREF c = 0;
  ImgGetPixelColor(b, y, x, &c);
  return c;
}

#define EXPECT_NEAR_COLOR(actual, expected) EXPECT_LE(ChannelGap(actual, expected), kTolerance)

}  // namespace

TEST(TextPictureFill, OnTheScreenTheTransparentPartShowsWhatLiesBelowInsideTheGlyphsOnly) {
  struct Case {
    const char* name;
    BOOL alphaEffect;
    bool alphaPlane;
    BOOL deviceOrigin;
    COLORREF left;  // inside the first glyph, under the picture's transparent half
  } cases[] = {
      {"clip box of the glyph", TRUE, true, FALSE, kRed},
      {"device origin", TRUE, true, TRUE, kRed},
      {"no alpha plane", TRUE, false, FALSE, kBlue},
      {"switch off", FALSE, true, FALSE, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PicturePage page(true, c.alphaEffect, c.alphaPlane);
    Canvas canvas(320, 180);
    CCoordMapper m = PageMapper();
    m.m_bDeviceOrigin = c.deviceOrigin;
    page.under->Draw(&canvas.dc, &m);
    page.text->Draw(&canvas.dc, &m);
    const POINT g0 = page.GlyphCentre(0), g1 = page.GlyphCentre(1), gap = page.Between();
    EXPECT_NEAR_COLOR(canvas.At(g0.x / 100, g0.y / 100), c.left);
    EXPECT_NEAR_COLOR(canvas.At(g1.x / 100, g1.y / 100), kBlue);
    // Between the glyphs the picture does not show: the rectangle below does.
    EXPECT_NEAR_COLOR(canvas.At(gap.x / 100, gap.y / 100), kRed);
    EXPECT_EQ(canvas.At(310, 170), kWhite);
    if (const char* folder = std::getenv("VEL_TEXT_PICTURE")) {
      CImageBitmap image;
      ASSERT_TRUE(CaptureDCPixels(&canvas.dc, CRect(0, 0, 320, 180), &image));
      EXPECT_TRUE(image.SaveFile(std::string(folder) + "/picture_text_" + c.name + ".png", -1, -1, 0));
    }
  }
}

TEST(TextPictureFill, ThePageImageShowsTheObjectsBelowThroughThePicture) {
  PicturePage page(true, TRUE, true);
  CImageBitmap image;
  // 300 x 160 pixels for the 30000 x 16000 work area: one pixel per 100 units, as the page mapper.
  ASSERT_TRUE(RenderPageImage(&image, &page.doc->GetCurrentPage()->m_objects, 30000, 16000, 300));
  const POINT g0 = page.GlyphCentre(0), g1 = page.GlyphCentre(1), gap = page.Between();
  EXPECT_NEAR_COLOR(image.GetPixel(g0.x / 100, g0.y / 100), kRed);
  EXPECT_NEAR_COLOR(image.GetPixel(g1.x / 100, g1.y / 100), kBlue);
  EXPECT_NEAR_COLOR(image.GetPixel(gap.x / 100, gap.y / 100), kRed);
}

TEST(TextPictureFill, APrinterShowsTheObjectsBelowRenderedIntoThePicturesGrid) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is missing";
  TempDir dir;
  const std::string pdf = (dir / "text.pdf").string();
  CCoordMapper mapper;
  mapper.m_pixelsPerUnitX = mapper.m_pixelsPerUnitY = 100 * kInchPerDocUnit;
  mapper.m_zoom = 1.0;
  mapper.m_bDeviceOrigin = TRUE;
  auto device = [](LONG units) { return static_cast<int>(units * 100 * kInchPerDocUnit + 0.5); };

  // Page 1: the red rectangle below the text. Page 2: a half transparent picture on a text alone on
  // its page, laid over white once. Page 3: the switch off, drawn opaque.
  PicturePage below(true, TRUE, true);
  PicturePage alone(false, TRUE, true, true);
  PicturePage opaque(true, FALSE, true);
  CDC dc;
  ASSERT_TRUE(dc.CreatePdfPrinterDC(PdfPrinter(pdf, 100, 80, 50)));
  ASSERT_GT(dc.StartDoc("picture text"), 0);
  for (PicturePage* p : {&below, &alone, &opaque}) {
    dc.StartPage();
    if (p->under) p->under->Draw(&dc, &mapper);
    p->text->Draw(&dc, &mapper);
    dc.EndPage();
  }
  ASSERT_GT(dc.EndDoc(), 0);

  ImgBitmap page1, page2, page3;
  ASSERT_TRUE(RenderPage(pdf, 1, 100, dir, &page1));
  ASSERT_TRUE(RenderPage(pdf, 2, 100, dir, &page2));
  ASSERT_TRUE(RenderPage(pdf, 3, 100, dir, &page3));
  const POINT g0 = below.GlyphCentre(0), g1 = below.GlyphCentre(1), gap = below.Between();
  EXPECT_NEAR_COLOR(At(page1, device(g0.x), device(g0.y)), kRed);
  EXPECT_NEAR_COLOR(At(page1, device(g1.x), device(g1.y)), kBlue);
  EXPECT_NEAR_COLOR(At(page1, device(gap.x), device(gap.y)), kRed);
  const COLORREF half = At(page2, device(g0.x), device(g0.y));
  EXPECT_NEAR(GetRValue(half), 127, 12);  // white and blue in equal parts, blended once
  EXPECT_NEAR(GetBValue(half), 255, 12);
  EXPECT_EQ(At(page2, device(gap.x), device(gap.y)), kWhite);
  EXPECT_NEAR_COLOR(At(page3, device(g0.x), device(g0.y)), kBlue);
  EXPECT_NEAR_COLOR(At(page3, device(gap.x), device(gap.y)), kRed);
}

TEST(TextPictureFill, APictureFilledWordShowsThePictureOnlyInsideItsGlyphs) {
  // Stripes of blue and green whose top half is transparent, over a red rectangle under the left
  // half of the words.
  auto doc = NewDoc();
  doc->AddPage(-1);
  const COLORREF red = kRed;
  CObjPoly* under = CreateRectPoly(0, 0, 16000, 12000, &red);
  doc->Add(under);
  CObjText* text = PictureText(
      "写真 Photo", 6000, kMincho, POINT{1500, 2500}, RGB(40, 40, 40), 60, 20,
      [](int x, int) { return (x / 6) % 2 ? kBlue : kGreen; }, [](int, int y) { return y < 10 ? 0 : 255; },
      TRUE);
  doc->Add(text);
  CCoordMapper m = PageMapper();

  Canvas canvas(320, 120);
  under->Draw(&canvas.dc, &m);
  text->Draw(&canvas.dc, &m);
  // Blue and green only inside the glyph boxes (with a pixel of smoothing), and some of them.
  int pictured = 0, strays = 0;
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      const COLORREF c = canvas.At(x, y);
      if (ChannelGap(c, kBlue) > kTolerance && ChannelGap(c, kGreen) > kTolerance) continue;
      bool inGlyph = false;
      for (int i = 0; i < text->m_charCount && !inGlyph; ++i) {
        const RECT& g = text->CharAt(i).glyphRect;
        const CRect box(g.left + text->m_anchor.x, g.top + text->m_anchor.y, g.right + text->m_anchor.x,
                        g.bottom + text->m_anchor.y);
        inGlyph = x >= box.left / 100 - 1 && x <= box.right / 100 + 1 && y >= box.top / 100 - 1 &&
                  y <= box.bottom / 100 + 1;
      }
      (inGlyph ? pictured : strays) += 1;
    }
  EXPECT_GT(pictured, 150);
  EXPECT_EQ(strays, 0);
  if (const char* folder = std::getenv("VEL_TEXT_PICTURE")) {
    CImageBitmap image;
    ASSERT_TRUE(CaptureDCPixels(&canvas.dc, CRect(0, 0, canvas.width, canvas.height), &image));
    EXPECT_TRUE(image.SaveFile(std::string(folder) + "/picture_word.png", -1, -1, 0));
  }
  doc->OnCloseDocument();
}
