// Drawing texts: fills and outlines where the glyphs are, gradients through the glyph shapes, the
// outline view, wrapped texts inside their frame, the frame quad's slant and rotation, the failing
// character and its message, control codes, and the routes every object draws in (off-screen,
// the page image, printers, tiles and label cells).
#include <gtest/gtest.h>

#include <cmath>

#include "dialogs/exchange/render_page.h"
#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"
#include "tests/common/pdf_page.h"
#include "tests/model/model_test_util.h"
#include "tests/text/text_test_util.h"

using vel::test::Canvas;
using vel::test::kWhite;
using vel::test::MakeChar;
using vel::test::TextOf;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A square glyph ("■") of 10000 units: 100 pixels at the page mapper's one pixel per 100 units.
std::unique_ptr<CObjText> Squares(int n, COLORREF fill = kRed, COLORREF outline = kRed) {
  std::vector<TextChar> chars;
  for (int i = 0; i < n; ++i) chars.push_back(MakeChar("■", 10000, 10000, vel::test::kGothic, fill, outline));
  auto t = TextOf(chars);
  CCoordMapper m = vel::test::PageMapper();
  t->RegenerateGlyphs(&m);
  LayoutTextLines(*t);
  t->RegenerateGlyphs(&m);
  return t;
}

// The centre of character i's glyph box in device pixels of the page mapper.
POINT GlyphCentre(const CObjText& t, int i) {
  const TextChar& c = t.CharAt(i);
  POINT p{(c.glyphQuad[0].x + c.glyphQuad[2].x) / 2, (c.glyphQuad[0].y + c.glyphQuad[2].y) / 2};
  CCoordMapper m = vel::test::PageMapper();
  m.DocToDevicePoint(p);
  return p;
}

std::vector<std::string> Shown(const vel::MessageBoxScript& s) {
  std::vector<std::string> out;
  for (const auto& box : s.Shown()) out.push_back(box.text);
  return out;
}

}  // namespace

TEST(TextDraw, FilledGlyphsShowTheirFillInsideAndNothingAround) {
  auto t = Squares(2, kRed, kBlue);
  t->m_anchor = CPoint(2000, 3000);
  Canvas canvas(300, 200);
  CCoordMapper m = vel::test::PageMapper();
  t->Draw(&canvas.dc, &m);
  for (int i = 0; i < 2; ++i) {
    const POINT c = GlyphCentre(*t, i);
    EXPECT_EQ(canvas.At(c.x, c.y), kRed) << i;
  }
  EXPECT_EQ(canvas.At(5, 5), kWhite);
  EXPECT_EQ(canvas.At(290, 190), kWhite);
  // The bounds hold the glyphs and the frame holds the line cells.
  const CRect& pos = t->m_position;
  EXPECT_LE(pos.left, t->CharAt(0).glyphQuad[0].x);
  EXPECT_GE(pos.right, t->CharAt(1).glyphQuad[2].x);
  EXPECT_EQ(t->m_frame.left, 2000);
  EXPECT_EQ(t->m_frame.top, 3000);
}

TEST(TextDraw, OutlineViewDrawsOnePixelOutlinesAndPrintersFill) {
  auto t = Squares(1);
  CCoordMapper m = vel::test::PageMapper();
  m.m_bOutline = TRUE;
  Canvas canvas(200, 200);
  t->Draw(&canvas.dc, &m);
  const POINT c = GlyphCentre(*t, 0);
  EXPECT_EQ(canvas.At(c.x, c.y), kWhite);
  // The outline is there: some pixel of the row through the centre is red.
  int red = 0;
  for (int x = 0; x < 200; ++x) red += canvas.At(x, c.y) == kRed;
  EXPECT_GE(red, 2);
  // Off-screen images do not show the outline view.
  m.m_bWindowOrigin = TRUE;
  Canvas image(200, 200);
  t->Draw(&image.dc, &m);
  EXPECT_EQ(image.At(c.x, c.y), kRed);
}

TEST(TextDraw, AGradientShowsThroughTheGlyphsAndAnUnfilledCharacterIsOutlineOnly) {
  auto t = Squares(2, kRed, 0);
  t->m_anchor = CPoint(5000, 5000);
  GradationRecord g;
  g.kind = kGradLinear;
  g.stops[0] = {int32_t(kBlue), 0};
  g.stops[1] = {int32_t(RGB(0, 255, 0)), 100};
  ASSERT_TRUE(t->SetGradientFill(g));
  EXPECT_EQ(t->CharAt(0).fillOn, 0);
  EXPECT_EQ(t->CharAt(0).fillColor, 0u);
  t->CharAt(1).fillColor = 0xFFFFFF;
  Canvas canvas(300, 200);
  CCoordMapper m = vel::test::PageMapper();
  t->Draw(&canvas.dc, &m);
  const COLORREF first = canvas.At(GlyphCentre(*t, 0).x, GlyphCentre(*t, 0).y);
  EXPECT_NE(first, kWhite);
  EXPECT_NE(first, kRed);
  EXPECT_EQ(GetRValue(first), 0);  // between blue and green
  EXPECT_EQ(canvas.At(GlyphCentre(*t, 1).x, GlyphCentre(*t, 1).y), kWhite);
  // Beside the glyph the gradient does not show.
  EXPECT_EQ(canvas.At(t->CharAt(0).glyphQuad[0].x / 100 - 2, GlyphCentre(*t, 0).y), kWhite);
}

TEST(TextDraw, OffScreenImagesShowTheGradientWhereTheGlyphsAre) {
  // Drawn into an image of the update area (the window origin moved to it), as previews are.
  CDrawDoc doc;
  COnePage* page = doc.AddPage(-1);
  auto owned = Squares(2, kRed, 0);
  owned->m_anchor = CPoint(5000, 5000);
  GradationRecord g;
  g.stops[0] = {int32_t(kBlue), 0};
  g.stops[1] = {int32_t(kBlue), 100};
  owned->SetGradientFill(g);
  CObjText* t = owned.release();
  page->Add(t);
  CCoordMapper m = vel::test::PageMapper();
  t->RegenerateGlyphs(&m);
  m.m_bWindowOrigin = TRUE;
  m.m_visibleRect = CRect(0, 0, 400, 200);
  Canvas canvas(400, 200);
  const CRect update(50, 0, 400, 200);
  doc.Draw(&canvas.dc, update, &m, nullptr);
  // The image's pixel of a page point: the window origin takes the update area's corner away.
  for (int i = 0; i < 2; ++i) {
    POINT c = GlyphCentre(*t, i);
    EXPECT_EQ(canvas.At(c.x + update.left, c.y), kBlue) << i;
  }
  const POINT between{(GlyphCentre(*t, 0).x + GlyphCentre(*t, 1).x) / 2 + update.left, GlyphCentre(*t, 0).y};
  EXPECT_NE(canvas.At(between.x, between.y - 70), kBlue);
}

TEST(TextDraw, AWrappedTextShowsOnlyTheLinesInsideItsFrame) {
  std::vector<TextChar> chars(6, MakeChar("■", 10000, 10000, vel::test::kGothic, kRed, kRed));
  auto t = TextOf(chars);
  t->m_bWrap = TRUE;
  t->m_frame = CRect(0, 0, 25000, 25000);  // two lines of two fit, the third line falls below
  CCoordMapper m = vel::test::PageMapper();
  // The first regeneration wraps with the boxes the characters were made with, the second with
  // those of their glyphs.
  t->RegenerateGlyphs(&m);
  t->RegenerateGlyphs(&m);
  ASSERT_EQ(t->m_charCount, 8);  // two soft breaks
  Canvas canvas(300, 400);
  t->Draw(&canvas.dc, &m);
  EXPECT_EQ(canvas.At(GlyphCentre(*t, 0).x, GlyphCentre(*t, 0).y), kRed);
  EXPECT_EQ(canvas.At(GlyphCentre(*t, 4).x, GlyphCentre(*t, 4).y), kRed);
  EXPECT_EQ(canvas.At(GlyphCentre(*t, 6).x, GlyphCentre(*t, 6).y), kWhite);
  EXPECT_EQ(t->m_charCount, 8);  // kept
  // Regenerating again removes the soft breaks and wraps anew, to the same result.
  t->RegenerateGlyphs(&m);
  EXPECT_EQ(t->m_charCount, 8);
  EXPECT_TRUE(IsSoftBreak(t->CharAt(2)));
}

TEST(TextDraw, RewrappingKeepsTheCaretAfterTheSameCharacters) {
  std::vector<TextChar> chars(7, MakeChar("■", 10000, 10000, vel::test::kGothic, kRed, kRed));
  auto t = TextOf(chars);
  t->m_bWrap = TRUE;
  t->m_frame = CRect(0, 0, 25000, 60000);
  CCoordMapper m = vel::test::PageMapper();
  t->RegenerateGlyphs(&m);
  t->RegenerateGlyphs(&m);
  ASSERT_EQ(t->m_charCount, 10);  // three soft breaks
  for (int caret : {0, 1, 3, 5, 10}) {
    SCOPED_TRACE(caret);
    t->m_caret = caret;
    t->RegenerateGlyphs(&m);  // a gradient-filled text does this at every draw
    EXPECT_EQ(t->m_caret, caret);
  }
}

TEST(TextDraw, TheFrameQuadSlantsAndTurns) {
  auto t = Squares(1);
  t->m_frame = CRect(0, 0, 2000, 1000);
  t->m_slant = 45;
  t->UpdateFrame();
  // tan(45 degrees) by the program's degree factor falls just short of 1.
  EXPECT_EQ(t->m_frameQuad[0].x, 999);
  EXPECT_EQ(t->m_frameQuad[1].x, 2999);
  EXPECT_EQ(t->m_frameQuad[2].x, 2000);
  t->m_slant = 0;
  t->m_rotation = -30;
  t->UpdateFrame();
  EXPECT_EQ(t->m_rotation, 330);
  // About the frame's centre (1000, 500).
  const double r = 330 * 3.1415926535 / 180;
  EXPECT_EQ(t->m_frameQuad[0].x,
            static_cast<LONG>((0 - 1000) * std::cos(r) + 1000 - (0 - 500) * std::sin(r) + 0.5));
  EXPECT_EQ(t->m_frameQuad[0].y,
            static_cast<LONG>((0 - 500) * std::cos(r) + (0 - 1000) * std::sin(r) + 500 + 0.5));
}

TEST(TextDraw, SpacesAndLineFeedsDrawNothingAndBoundTheirCells) {
  std::vector<TextChar> chars{MakeChar(" ", 4000, 4000), vel::test::LineFeed(4000, 4000),
                              MakeChar(" ", 4000, 4000)};
  auto t = TextOf(chars);
  CCoordMapper m = vel::test::PageMapper();
  Canvas canvas(100, 100);
  {
    vel::MessageBoxScript script;
    t->RegenerateGlyphs(&m);
    LayoutTextLines(*t);
    t->RegenerateGlyphs(&m);
    t->Draw(&canvas.dc, &m);
    EXPECT_TRUE(script.Shown().empty());
  }
  for (int y = 0; y < 100; y += 7)
    for (int x = 0; x < 100; x += 7) ASSERT_EQ(canvas.At(x, y), kWhite);
  RECT u{0x7FFFFFFF, 0x7FFFFFFF, static_cast<LONG>(0x80000000), static_cast<LONG>(0x80000000)};
  for (int i = 0; i < 3; ++i)
    for (const POINT& p : t->CharAt(i).lineQuad) {
      u.left = std::min(u.left, p.x), u.top = std::min(u.top, p.y);
      u.right = std::max(u.right, p.x), u.bottom = std::max(u.bottom, p.y);
    }
  EXPECT_EQ(t->m_position, CRect(u));
  EXPECT_EQ(t->CharAt(0).boxWidth, 1000);
  EXPECT_EQ(t->CharAt(1).boxWidth, 0);
}

TEST(TextDraw, ControlCodesAreEmptyGlyphsWithoutAMessage) {
  std::vector<TextChar> chars = vel::test::CharsOf("A■B", 10000);
  chars[1].code[0] = 9;  // a tab typed into the text
  chars[1].code[1] = 0;
  auto t = TextOf(chars);
  CCoordMapper m = vel::test::PageMapper();
  Canvas canvas(300, 200);
  vel::MessageBoxScript script;
  t->RegenerateGlyphs(&m);
  t->Draw(&canvas.dc, &m);
  EXPECT_TRUE(script.Shown().empty());
  EXPECT_EQ(t->CharAt(1).boxWidth, 0);
  EXPECT_GT(t->CharAt(2).contours, 0);
}

TEST(TextDraw, ACharacterNoFaceHoldsStopsTheTextWithOneMessage) {
  std::vector<TextChar> chars = vel::test::CharsOf("■■■", 10000);
  for (TextChar& c : chars) c.fillColor = kRed;
  chars[1].code[0] = 0xF0;  // a code of the user-defined area
  chars[1].code[1] = 0x40;
  auto t = TextOf(chars);
  CCoordMapper m = vel::test::PageMapper();
  {
    vel::MessageBoxScript script({IDOK});
    t->RegenerateGlyphs(&m);
    EXPECT_EQ(Shown(script), std::vector<std::string>{LoadResString(59429)});
  }
  EXPECT_GT(t->CharAt(0).contours, 0);
  EXPECT_EQ(t->CharAt(2).contours, 0);  // never reached: its previous geometry stays
  // A draw that also regenerates (a freshly read text) reports once.
  t->m_bLoaded = TRUE;
  Canvas canvas(400, 200);
  {
    vel::MessageBoxScript script({IDOK});
    t->Draw(&canvas.dc, &m);
    EXPECT_EQ(script.Shown().size(), 1u);
  }
  EXPECT_EQ(canvas.At(GlyphCentre(*t, 0).x, GlyphCentre(*t, 0).y), kRed);
}

TEST(TextDraw, AnUnknownFaceDrawsInTheDefaultGothicFace) {
  std::vector<TextChar> chars = vel::test::CharsOf("■", 10000, "NoSuchFaceAnywhere");
  chars[0].fillColor = kRed;
  auto t = TextOf(chars);
  CCoordMapper m = vel::test::PageMapper();
  Canvas canvas(200, 200);
  vel::MessageBoxScript script;
  t->RegenerateGlyphs(&m);
  t->Draw(&canvas.dc, &m);
  EXPECT_TRUE(script.Shown().empty());
  EXPECT_EQ(canvas.At(GlyphCentre(*t, 0).x, GlyphCentre(*t, 0).y), kRed);
}

TEST(TextDraw, TilesAndLabelCellsClipTheText) {
  // Two squares side by side; the tile shows the first one's left half only.
  auto t = Squares(2);
  CCoordMapper m = vel::test::PageMapper();
  m.m_bClip = TRUE;
  m.m_bDeviceOrigin = TRUE;
  const POINT c0 = GlyphCentre(*t, 0), c1 = GlyphCentre(*t, 1);
  m.m_clipRect = CRect(0, 0, c0.x, 200);
  Canvas canvas(300, 200);
  t->Draw(&canvas.dc, &m);
  EXPECT_EQ(canvas.At(c0.x - 10, c0.y), kRed);
  EXPECT_EQ(canvas.At(c0.x + 10, c0.y), kWhite);
  EXPECT_EQ(canvas.At(c1.x, c1.y), kWhite);
  // An off-screen label cell clips the same way.
  m.m_bDeviceOrigin = FALSE;
  m.m_bWindowOrigin = TRUE;
  Canvas cell(300, 200);
  cell.dc.SetWindowOrg(0, 0);
  t->Draw(&cell.dc, &m);
  EXPECT_EQ(cell.At(c0.x - 10, c0.y), kRed);
  EXPECT_EQ(cell.At(c1.x, c1.y), kWhite);
}

TEST(TextDraw, ThePageImageAndThePrinterShowTheText) {
  CDrawDoc doc;
  doc.m_workSize = CSize(60000, 30000);
  COnePage* page = doc.AddPage(-1);
  auto owned = Squares(2, kRed, kRed);
  owned->m_anchor = CPoint(10000, 10000);
  CObjText* t = owned.release();
  CCoordMapper m = vel::test::PageMapper();
  t->RegenerateGlyphs(&m);
  page->Add(t);
  // The preview picture: 250 pixels for 60000 units.
  CImageBitmap image;
  ASSERT_TRUE(RenderPageImage(&image, &page->m_objects, 60000, 30000, 250));
  POINT c = GlyphCentre(*t, 0);
  const int px = static_cast<int>(c.x * 100 * 250.0 / 60000),
            py = static_cast<int>(c.y * 100 * 250.0 / 60000);
  EXPECT_EQ(image.GetPixel(px, py), kRed);
  EXPECT_EQ(image.GetPixel(5, 5), kWhite);

  // A PDF printer at 100 dpi.
  vel::test::TempDir dir;
  const std::string pdf = (dir / "text.pdf").string();
  CDC dc;
  ASSERT_TRUE(dc.CreatePdfPrinterDC(vel::test::PdfPrinter(pdf, 100, 60, 30)));
  ASSERT_GT(dc.StartDoc("text"), 0);
  ASSERT_GT(dc.StartPage(), 0);
  CCoordMapper pm = vel::test::PageMapper();
  pm.m_pixelsPerUnitX = pm.m_pixelsPerUnitY = 100 * kInchPerDocUnit;
  pm.m_bDeviceOrigin = TRUE;
  doc.Draw(&dc, CRect(0, 0, 236, 118), &pm, nullptr);
  ASSERT_GT(dc.EndPage(), 0);
  ASSERT_GT(dc.EndDoc(), 0);
  ImgBitmap pixels;
  ASSERT_TRUE(vel::test::RenderPage(pdf, 1, 100, dir, &pixels));
  CImageBitmap sheet;
  ASSERT_TRUE(sheet.CopyFrom(pixels));
  POINT q{(t->CharAt(1).glyphQuad[0].x + t->CharAt(1).glyphQuad[2].x) / 2,
          (t->CharAt(1).glyphQuad[0].y + t->CharAt(1).glyphQuad[2].y) / 2};
  pm.m_bDeviceOrigin = FALSE;
  pm.DocToDevicePoint(q);
  const COLORREF printed = sheet.GetPixel(q.x, q.y);
  EXPECT_GT(GetRValue(printed), 200);
  EXPECT_LT(GetGValue(printed), 60);
  const COLORREF blank = sheet.GetPixel(3, 3);
  EXPECT_GT(GetGValue(blank), 200);
}

TEST(TextDraw, CharacterListsLimitTheColourOperations) {
  auto t = Squares(3, kRed, 0);
  const std::vector<UINT> marked{1};
  t->m_pCharIndexes = &marked;
  t->SetFillColor(kBlue, FALSE);
  t->SetLineColor(kBlue, FALSE);
  EXPECT_EQ(t->CharAt(0).fillColor, kRed);
  EXPECT_EQ(t->CharAt(1).fillColor, kBlue);
  EXPECT_EQ(t->CharAt(1).outlineColor, kBlue);
  t->SetNoFill();
  EXPECT_EQ(t->CharAt(1).fillOn, 0);
  EXPECT_EQ(t->CharAt(0).fillOn, 1);
  const std::vector<UINT> none;
  t->m_pCharIndexes = &none;
  t->SetNoFill();
  EXPECT_EQ(t->CharAt(0).fillOn, 1);
  t->m_pCharIndexes = nullptr;
  t->SetGradientFill(DefaultGradation());
  t->SetFillColor(kRed, FALSE);
  EXPECT_FALSE(t->m_pGradation);
  EXPECT_EQ(t->m_fillKind, kTextFillPlain);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t->CharAt(i).fillColor, kRed);
}

TEST(TextDraw, ClonesOwnTheirCharactersGradientAndPath) {
  CObjText empty;
  std::unique_ptr<CDrawObj> emptyCopy(empty.Clone(nullptr, TRUE));
  EXPECT_EQ(static_cast<CObjText*>(emptyCopy.get())->m_charCapacity, 0);
  auto t = Squares(3);
  t->Reallocate(40);
  t->m_bGrouped = TRUE;
  t->m_bHidden = TRUE;
  t->SetGradientFill(DefaultGradation());
  PolyNode nodes[5];
  MakeRectPath(nodes, 0, 0, 100, 100);
  t->m_pPath = std::make_unique<CObjPoly>(nodes, 5);
  t->m_bOnPath = TRUE;
  std::unique_ptr<CObjText> copy(static_cast<CObjText*>(t->Clone(nullptr, TRUE)));
  EXPECT_EQ(copy->m_charCapacity, 3);
  EXPECT_FALSE(copy->m_bGrouped);
  EXPECT_FALSE(copy->m_bHidden);
  ASSERT_TRUE(copy->m_pGradation);
  EXPECT_NE(copy->m_pGradation.get(), t->m_pGradation.get());
  ASSERT_TRUE(copy->m_pPath);
  t.reset();
  EXPECT_EQ(copy->m_pPath->NodeCount(), 5);
  EXPECT_EQ(copy->m_rotationCentre, CPoint(kCentreUnset, kCentreUnset));
}

TEST(TextDraw, AHundredThousandCharactersAreCutAtTheStoredFormsLimit) {
  auto t = TextOf({MakeChar("あ", 3000, 3000)});
  std::string text;
  for (int i = 0; i < 100000; ++i) text += (i % 60 == 59) ? "\n" : (i % 2 ? "字" : "a");
  EXPECT_FALSE(t->SetText(text, nullptr));
  EXPECT_EQ(t->m_charCount, kMaxTextChars);
  std::string back;
  t->GetText(back);
  EXPECT_EQ(back.substr(0, 5), "a字a");
  // Nothing more goes in, and what is there is stored and read back whole.
  const BYTE code[2] = {'x', 0};
  EXPECT_FALSE(t->AppendChar(code));
  EXPECT_FALSE(t->InsertSoftBreak(3));
  const std::string bytes = vel::test::StoreBytes(*t);
  CObjText read;
  vel::test::LoadBytes(read, bytes);
  EXPECT_EQ(read.m_charCount, kMaxTextChars);
  EXPECT_EQ(read.CharAt(kMaxTextChars - 1).code[0], t->CharAt(kMaxTextChars - 1).code[0]);
}
