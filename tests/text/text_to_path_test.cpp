// Texts turned into paths (one compound path keeping a copy of the text, or one path per
// character) and split into one text per character; converted and split texts cover the pixels of
// the text they came from. And the font sample of the text dialog.
#include "text/text_to_path.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "tests/model/doc_test_util.h"
#include "tests/model/picture_test_util.h"
#include "tests/text/text_test_util.h"

using vel::test::Canvas;

namespace {

constexpr COLORREF kFill = RGB(20, 60, 200);
constexpr COLORREF kLine = RGB(200, 20, 20);

// A laid-out text of the string in the page mapper (one pixel per 100 units), in two colours.
std::unique_ptr<CObjText> Sample(const std::string& utf8, LONG size, BOOL vertical = FALSE, LONG rotation = 0,
                                 LONG slant = 0, const char* face = vel::test::kGothic) {
  CCoordMapper m = vel::test::PageMapper();
  auto t = vel::test::TextOf(vel::test::CharsOf(utf8, size, face));
  for (int i = 0; i < t->m_charCount; ++i) {
    t->CharAt(i).fillColor = kFill;
    t->CharAt(i).outlineColor = kLine;
  }
  t->m_bVertical = vertical;
  t->m_anchor = CPoint(4000, 5000);
  t->m_charGap = 10;
  t->RegenerateGlyphs(&m);
  LayoutTextLines(*t);
  t->RegenerateGlyphs(&m);
  t->m_rotation = rotation;
  t->m_slant = slant;
  t->RegenerateGlyphs(&m);
  return t;
}

// Where a canvas holds ink: anything clearly off white.
std::vector<bool> InkMask(const Canvas& c) {
  std::vector<bool> ink(static_cast<size_t>(c.width) * c.height);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      ink[static_cast<size_t>(y) * c.width + x] = vel::test::ChannelGap(c.At(x, y), 0xFFFFFF) > 90;
  return ink;
}

using vel::test::InkOutsideBand;

int InkCount(const std::vector<bool>& a) { return static_cast<int>(std::count(a.begin(), a.end(), true)); }

// With VEL_TEXT_PICTURE set, the canvas goes to a PNG named after it in that folder.
void KeepPicture(Canvas& c, const std::string& name) {
  const char* folder = std::getenv("VEL_TEXT_PICTURE");
  if (!folder) return;
  CImageBitmap image;
  ASSERT_TRUE(CaptureDCPixels(&c.dc, CRect(0, 0, c.width, c.height), &image));
  EXPECT_TRUE(image.SaveFile(std::string(folder) + "/" + name + ".png", -1, -1, 0));
}

// The text and what it became, drawn side by side: every ink pixel of one lies within a pixel of
// the other's ink.
void ExpectSamePixels(CDrawObj& original, const std::vector<CDrawObj*>& result, const std::string& name) {
  CCoordMapper m = vel::test::PageMapper();
  Canvas a(520, 360), b(520, 360);
  original.Draw(&a.dc, &m);
  for (CDrawObj* o : result) o->Draw(&b.dc, &m);
  const std::vector<bool> inkA = InkMask(a), inkB = InkMask(b);
  EXPECT_GT(InkCount(inkA), 500);
  EXPECT_EQ(InkOutsideBand(inkA, inkB, a.width, a.height), 0);
  EXPECT_EQ(InkOutsideBand(inkB, inkA, a.width, a.height), 0);
  KeepPicture(a, name + "_text");
  KeepPicture(b, name + "_result");
}

}  // namespace

// ---- conversion -----------------------------------------------------------------------------------

TEST(TextToPath, ConvertedPathsDrawTheSamePixelsAsTheText) {
  struct Case {
    const char* name;
    const char* text;
    BOOL vertical;
    LONG rotation, slant;
  } cases[] = {
      {"horizontal", "Typing 日本語\nｶﾀｶﾅ gjl!", FALSE, 0, 0},
      {"vertical", "縦書きAb\n「括弧」", TRUE, 0, 0},
      {"turned", "回転 Turn", FALSE, 30, 0},
      {"slanted", "斜体 Slant", FALSE, 0, 20},
      {"turned and slanted vertical", "縦Ab字", TRUE, 300, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto text = Sample(c.text, 6000, c.vertical, c.rotation, c.slant);
    std::unique_ptr<CObjPoly> path(ConvertTextToPath(text.get()));
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->m_bClosed);
    ExpectSamePixels(*text, {path.get()}, std::string("convert_") + c.name);

    CDrawObjList chars;
    ASSERT_TRUE(BuildCharPathObjects(text.get(), chars));
    ExpectSamePixels(*text, std::vector<CDrawObj*>(chars.begin(), chars.end()),
                     std::string("chars_") + c.name);
    for (CDrawObj* o : chars) delete o;
  }
}

TEST(TextToPath, EveryCharacterWithAnOutlineGivesOnePathInItsOwnColours) {
  auto text = Sample("a b\n字", 5000);
  text->CharAt(2).fillOn = 0;
  text->CharAt(2).fillColor = 0xFFFFFF;
  text->CharAt(4).outlineColor = RGB(1, 2, 3);
  auto doc = vel::test::NewDoc();
  text->m_pDocument = doc.get();
  CDrawObjList paths;
  ASSERT_TRUE(BuildCharPathObjects(text.get(), paths));
  ASSERT_EQ(paths.size(), 3u);  // the space and the line feed have none
  const int chars[] = {0, 2, 4};
  auto it = paths.begin();
  for (int i : chars) {
    auto* p = static_cast<CObjPoly*>(*it++);
    const TextChar& c = text->CharAt(i);
    EXPECT_EQ(p->m_logbrush.lbColor, c.fillColor);
    EXPECT_EQ(p->m_bBrush, c.fillOn == 1);
    EXPECT_EQ(p->m_logpen.lopnColor, c.outlineColor);
    EXPECT_TRUE(p->m_bPen);
    EXPECT_TRUE(p->m_bClosed);
    EXPECT_EQ(p->m_pDocument, doc.get());
    EXPECT_EQ(static_cast<int>(p->m_counts.size()), c.contours);
    // Every contour starts with a first node and ends closed on its start.
    size_t at = 0;
    for (int n : p->m_counts) {
      EXPECT_EQ(p->m_nodes[at].flags, NODE_FIRST | NODE_LINE);
      const PolyNode& last = p->m_nodes[at + static_cast<size_t>(n) - 1];
      EXPECT_EQ(last.flags & (NODE_LAST | NODE_CLOSED), NODE_LAST | NODE_CLOSED);
      EXPECT_TRUE(last.x == p->m_nodes[at].x && last.y == p->m_nodes[at].y);
      at += static_cast<size_t>(n);
    }
    // The path's bounds hold the character's glyph box.
    const RECT& g = c.glyphRect;
    EXPECT_LE(p->m_position.left, g.right + text->m_anchor.x);
    EXPECT_GE(p->m_position.right, g.left + text->m_anchor.x);
    delete p;
  }

  // Spaces and line feeds alone give nothing, and nothing is appended.
  auto blank = Sample(" \n ", 5000);
  CDrawObjList none;
  EXPECT_FALSE(BuildCharPathObjects(blank.get(), none));
  EXPECT_EQ(ConvertTextToPath(blank.get()), nullptr);
  CDrawObjList kept{text.get()};
  EXPECT_FALSE(AppendCharPathObjects(blank.get(), kept));
  EXPECT_EQ(kept.size(), 1u);
  EXPECT_TRUE(AppendCharPathObjects(text.get(), kept));
  EXPECT_EQ(kept.size(), 4u);
  kept.pop_front();
  for (CDrawObj* o : kept) delete o;
}

TEST(TextToPath, TheFillMovesToThePathAndTheKeptCopyOfTheTextIsStoredWithIt) {
  auto text = Sample("塗り Fill", 6000);
  GradationRecord g;
  g.kind = kGradLinear;
  g.stops[0] = {int32_t(RGB(255, 0, 0)), 0};
  g.stops[1] = {int32_t(RGB(0, 0, 255)), 100};
  g.stopCount = 2;
  text->SetGradientFill(g);
  std::unique_ptr<CObjPoly> path(ConvertTextToPath(text.get()));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->m_fillKind, kFillGradient);
  ASSERT_TRUE(path->m_pGradient);
  EXPECT_EQ(0, std::memcmp(path->m_pGradient.get(), &g, sizeof g));
  ASSERT_TRUE(path->m_pSourceText);
  EXPECT_EQ(path->m_pSourceText->m_fillKind, kTextFillPlain);
  EXPECT_FALSE(path->m_pSourceText->m_pGradation);
  EXPECT_TRUE(text->m_pGradation);  // the text keeps its own
  EXPECT_EQ(path->m_pSourceText->m_charCount, text->m_charCount);

  // The path, written and read, still has the text it came from; so does a copy.
  const std::string bytes = vel::test::StoreBytes(*path);
  CObjPoly back;
  vel::test::LoadBytes(back, bytes);
  ASSERT_TRUE(back.m_pSourceText);
  std::string s;
  back.m_pSourceText->GetText(s);
  EXPECT_EQ(s, "塗り Fill");
  std::unique_ptr<CObjPoly> copy(static_cast<CObjPoly*>(path->Clone(nullptr, TRUE)));
  EXPECT_TRUE(copy->m_pSourceText);

  // A picture: the path shares the bitmap, the kept text has none.
  auto pictured = Sample("絵", 6000);
  pictured->m_pImage = std::make_unique<CImageData>();
  vel::test::GivePicture(pictured->m_pImage.get(), 4, 4, [](int, int) { return vel::test::kRed; });
  pictured->m_fillKind = kTextFillPicture;
  std::unique_ptr<CObjPoly> picturePath(ConvertTextToPath(pictured.get()));
  ASSERT_NE(picturePath, nullptr);
  EXPECT_EQ(picturePath->m_fillKind, kFillPicture);
  ASSERT_TRUE(picturePath->m_pPicture);
  EXPECT_EQ(picturePath->m_pPicture->GetBitmap(), pictured->m_pImage->GetBitmap());
  EXPECT_FALSE(picturePath->m_pSourceText->m_pImage);
  EXPECT_EQ(picturePath->m_pSourceText->m_fillKind, kTextFillPlain);
}

TEST(TextToPath, AHalfWidthLetterKeepsItsLeftSideBearingAsDrawn) {
  // A letter with a clear bearing: the converted ink starts where the drawn ink does, right of the
  // pen.
  auto text = Sample("l", 20000);
  CDrawObjList paths;
  ASSERT_TRUE(BuildCharPathObjects(text.get(), paths));
  ASSERT_EQ(paths.size(), 1u);
  auto* p = static_cast<CObjPoly*>(paths.front());
  const LONG pen = text->m_anchor.x + text->CharAt(0).x;
  EXPECT_GT(p->m_position.left, pen);
  CCoordMapper m = vel::test::PageMapper();
  Canvas canvas(520, 360);
  text->Draw(&canvas.dc, &m);
  int firstInk = -1;
  for (int x = 0; x < canvas.width && firstInk < 0; ++x)
    for (int y = 0; y < canvas.height; ++y)
      if (vel::test::ChannelGap(canvas.At(x, y), 0xFFFFFF) > 90) {
        firstInk = x;
        break;
      }
  EXPECT_NEAR(p->m_position.left / 100.0, firstInk, 1.0);
  delete p;
}

// ---- splitting ------------------------------------------------------------------------------------

TEST(TextToPath, SplittingGivesOneTextPerPrintableCharacterWhereItWas) {
  struct Case {
    const char* name;
    BOOL vertical;
    LONG rotation, slant;
  } cases[] = {{"plain", FALSE, 0, 0},
               {"vertical", TRUE, 0, 0},
               {"turned by 90", FALSE, 90, 0},
               {"turned and slanted", FALSE, 35, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto text = Sample("Ab 字\n次ｶ", 6000, c.vertical, c.rotation, c.slant);
    // A first byte of 255 is no character to split off.
    text->CharAt(2).code[0] = 0xFF;
    text->CharAt(2).code[1] = 0;
    auto doc = vel::test::NewDoc();
    doc->AddPage(-1);
    text->m_pDocument = doc.get();
    CDrawObjList out{nullptr};
    ASSERT_TRUE(SplitTextObject(text.get(), nullptr, out));
    out.pop_front();
    ASSERT_EQ(out.size(), 5u);  // A, b, 字, 次, ｶ
    const int source[] = {0, 1, 3, 5, 6};
    auto it = out.begin();
    std::vector<CDrawObj*> split;
    for (int i : source) {
      auto* t = dynamic_cast<CObjText*>(*it++);
      ASSERT_NE(t, nullptr);
      ASSERT_EQ(t->m_charCount, 1);
      EXPECT_EQ(t->CharAt(0).code[0], text->CharAt(i).code[0]);
      EXPECT_EQ(t->CharAt(0).x, 0);
      EXPECT_EQ(t->CharAt(0).y, 0);
      EXPECT_EQ(t->m_rotation, text->m_rotation);
      EXPECT_EQ(t->m_slant, text->m_slant);
      EXPECT_EQ(t->m_bVertical, text->m_bVertical);
      EXPECT_EQ(t->m_alignment, 0);
      EXPECT_EQ(t->m_pDocument, doc.get());
      // Its cell is drawn where the character's was.
      for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(t->CharAt(0).cellQuad[k].x, text->CharAt(i).cellQuad[k].x, 2) << k;
        EXPECT_NEAR(t->CharAt(0).cellQuad[k].y, text->CharAt(i).cellQuad[k].y, 2) << k;
      }
      split.push_back(t);
    }
    EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), 5u);
    text->CharAt(2).code[0] = ' ';
    ExpectSamePixels(*text, split, std::string("split_") + c.name);
  }
}

// ---- the font sample --------------------------------------------------------------------------------

TEST(TextToPath, TheSampleRunsInTwoFacesAndShrinksToFitItsRectangle) {
  auto inkRight = [](const Canvas& c) {
    int right = -1;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if (vel::test::ChannelGap(c.At(x, y), 0xFFFFFF) > 90) right = std::max(right, x);
    return right;
  };
  Canvas wide(600, 80);
  const int end = CreateSampleFont(&wide.dc, CRect(10, 10, 590, 70), "Abc あいう xyz", vel::test::kMincho,
                                   vel::test::kGothic, 40);
  EXPECT_GT(end, 200);
  EXPECT_NEAR(inkRight(wide), end, 12);

  // Too wide for its rectangle: drawn smaller, ending inside it.
  Canvas narrow(600, 80);
  const CRect box(10, 10, 110, 50);
  const int shrunk =
      CreateSampleFont(&narrow.dc, box, "Abc あいう xyz", vel::test::kMincho, vel::test::kGothic, 40);
  EXPECT_LE(shrunk, box.right);
  EXPECT_GT(shrunk, box.left + 20);
  EXPECT_LE(inkRight(narrow), box.right);
}
