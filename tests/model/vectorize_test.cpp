/*
 * Checks how bitmaps become path objects, from the single-picture calls up to the tracing of
 * several chosen colours. Test pictures are drawn or set pixel by pixel at known coordinates, so
 * the bounds of a traced path can be compared with the shapes within a few pixels. The early tests
 * use monochrome pictures, with and without a view that scales the result. The later ones use a
 * 24-bit picture and go through the colour dialog, or past it by handing over the colour list
 * directly. Paths come back as raw pointers that the caller deletes.
 */
#include "model/vectorize.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dialogs/vector_convert_dlg.h"
#include "model/image_bitmap.h"
#include "model/obj_poly.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/gdi/dc.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

// A two-colour picture: black shapes drawn on white into a monochrome bitmap.
std::unique_ptr<CImageBitmap> TwoColourPicture(int w, int h, const std::vector<CRect>& rects,
                                               const std::vector<CRect>& discs = {}) {
  // The context draws into whatever bitmap is selected, so the selection precedes the white fill
  // and the shapes. The old brush and bitmap go back before FromDDB, and before the locals are
  // destroyed, which happens in reverse order with the context last.
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateBitmap(w, h, 1, 1, nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
  CBrush black(RGB(0, 0, 0));
  for (const CRect& r : rects) dc.FillRect(&r, &black);
  CBrush* prev = dc.SelectObject(&black);
  for (const CRect& r : discs) dc.Ellipse(&r);
  dc.SelectObject(prev);
  dc.SelectObject(old);
  auto pic = std::make_unique<CImageBitmap>();
  EXPECT_TRUE(pic->FromDDB(&dc, bitmap));
  return pic;
}

TEST(Vectorize, TwoColourPicturesBecomeOnePathOfAllOutlines) {
  auto pic = TwoColourPicture(200, 120, {CRect(20, 20, 120, 60)}, {CRect(130, 30, 180, 80)});
  ASSERT_EQ(pic->GetColorCount(), 2u);
  std::unique_ptr<CObjPoly> path(VectorizeBitmap(pic.get(), nullptr, 0, TRUE));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->SubpathCount(), 2);
  EXPECT_TRUE(path->IsClosed());
  // In picture pixels, y running down (the traced outline runs through the boundary pixels).
  EXPECT_NEAR(path->m_position.left, 20, 3);
  // The disc's rectangle ends at 180 exclusive, so its last black column is 179. The top is 21
  // rather than 20 because tracing puts the centre of pixel row y at y + 1.
  EXPECT_NEAR(path->m_position.right, 179, 3);
  EXPECT_NEAR(path->m_position.top, 21, 3);
  // Every subpath begins with NODE_FIRST and ends closed.
  size_t at = 0;
  // The nodes of all subpaths lie one after another in m_nodes and m_counts gives the length of
  // each run, so the running offset finds where each begins.
  for (int c : path->m_counts) {
    EXPECT_EQ(path->m_nodes[at].flags & NODE_FIRST, NODE_FIRST);
    EXPECT_EQ(path->m_nodes[at + c - 1].flags & (NODE_LAST | NODE_CLOSED), NODE_LAST | NODE_CLOSED);
    at += c;
  }
}

TEST(Vectorize, WithAViewPixelsBecomeClientPixelsAtItsZoom) {
  auto pic = TwoColourPicture(200, 120, {CRect(50, 20, 150, 60)});
  CDrawView view;
  std::unique_ptr<CObjPoly> at100(VectorizeBitmap(pic.get(), &view, 0, TRUE));
  view.m_screenMapper.m_zoom = 2.0;
  std::unique_ptr<CObjPoly> at200(VectorizeBitmap(pic.get(), &view, 0, TRUE));
  ASSERT_NE(at100, nullptr);
  ASSERT_NE(at200, nullptr);
  const double w100 = at100->m_position.Width(), w200 = at200->m_position.Width();
  // The zoom is already 2 here, so 100 client pixels measure half the document length they had at
  // zoom 1. Doubling gives the width expected of the first path, and the tolerance is doubled for
  // the same reason.
  EXPECT_NEAR(w100, view.ClientToDocLength(100) * 2, view.ClientToDocLength(6) * 2);
  EXPECT_NEAR(w200 * 2, w100, 2);
  // Lengths convert without the view's origin: the picture's left edge stays near 50 pixels.
  EXPECT_NEAR(at200->m_position.left, view.ClientToDocLength(50), view.ClientToDocLength(3));
}

TEST(Vectorize, NothingTracedLeavesThePathAsItWas) {
  // An all-white picture and a null picture both give a null path. The variant that fills an
  // existing path returns false instead and must keep the four nodes it was given.
  auto blank = TwoColourPicture(80, 80, {});
  EXPECT_EQ(VectorizeBitmap(blank.get(), nullptr, 0, TRUE), nullptr);
  EXPECT_EQ(VectorizeBitmap(nullptr, nullptr, 0, TRUE), nullptr);
  CObjPoly path;
  path.m_nodes = {{0x41, 0, 0}, {1, 5000, 0}, {1, 5000, 5000}, {0xA1, 0, 0}};
  path.m_counts = {4};
  path.RecalcBounds();
  EXPECT_FALSE(VectorizeBitmapInto(&path, blank.get(), nullptr, 0, TRUE));
  EXPECT_EQ(path.NodeCount(), 4);
  // A picture with shapes replaces the subpaths.
  auto shapes = TwoColourPicture(100, 100, {CRect(20, 20, 80, 80)});
  EXPECT_TRUE(VectorizeBitmapInto(&path, shapes.get(), nullptr, 0, TRUE));
  EXPECT_EQ(path.SubpathCount(), 1);
  EXPECT_NEAR(path.m_position.right, 79, 3);
}

TEST(Vectorize, PicturesThatCannotBeTracedSaySo) {
  // A colour picture handed to the two-colour tracer.
  CImageBitmap colour;
  // At 24 bits per pixel the picture is refused with a message. The script answers it with IDOK,
  // and the text is compared both with the string resource and with its literal wording.
  ASSERT_TRUE(colour.Create(60, 60, 24, 1));
  vel::MessageBoxScript script({IDOK});
  EXPECT_EQ(VectorizeBitmap(&colour, nullptr, 0, TRUE), nullptr);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, LoadResString(59428));
  EXPECT_EQ(script.Shown()[0].text, "DIBが読み込めません。");
}

TEST(Vectorize, TwoColourPicturesNeedNoColourDialog) {
  auto pic = TwoColourPicture(100, 100, {CRect(20, 20, 80, 80)});
  CDrawObjList list;
  VectorizeColorImage(list, pic.get(), nullptr, 0, TRUE);  // no dialog hook: a dialog would fail
  ASSERT_EQ(list.size(), 1u);
  // The list holds plain pointers and does not own them here, so the test deletes the objects
  // itself.
  for (CDrawObj* p : list) delete p;
}

// Black ground with a red square of 1600 pixels, a near-white one of 2500 and a blue one of 49,
// just under the size that gets traced. The squares do not overlap, so each keeps its full pixel
// count.
std::unique_ptr<CImageBitmap> ColourPicture() {
  auto pic = std::make_unique<CImageBitmap>();
  EXPECT_TRUE(pic->Create(120, 120, 24, 1));
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) {
      COLORREF c = RGB(0, 0, 0);
      if (x >= 10 && x < 50 && y >= 10 && y < 50) c = RGB(255, 0, 0);
      if (x >= 60 && x < 110 && y >= 60 && y < 110) c = RGB(250, 250, 250);
      if (x >= 70 && x < 77 && y >= 10 && y < 17) c = RGB(0, 0, 255);  // 49 pixels
      pic->SetPixel(x, y, c);
    }
  return pic;
}

TEST(Vectorize, CancellingTheColourDialogAddsNothing) {
  auto pic = ColourPicture();
  CDrawObjList list;
  // The hook closes the dialog with IDCANCEL. One counted call proves that the dialog did open, so
  // the empty list is the result of cancelling and not of an earlier exit.
  vel::DialogHook hook(CVectorConvertDlg::IDD,
                       [](CWnd* dlg) { static_cast<CDialog*>(dlg)->EndDialog(IDCANCEL); });
  VectorizeColorImage(list, pic.get(), nullptr, 0, TRUE);
  EXPECT_EQ(hook.Calls(), 1);
  EXPECT_TRUE(list.empty());
}

// After the dialog: each ticked colour is isolated and traced; a colour near white is outlined in
// green, any other in its own colour, and a colour of 50 pixels or fewer gives nothing.
TEST(Vectorize, ChosenColoursAreTracedInTheirOwnOutlineColour) {
  auto pic = ColourPicture();
  // The reduction to 8 bits comes before the colours are sampled, so the values passed on are
  // those the picture really holds afterwards.
  ASSERT_TRUE(pic->SetBitsPerPixel(8));
  // Packs red in the third byte and blue in the lowest, the reverse of COLORREF: RGB(255, 0, 0)
  // becomes 0xFF0000.
  auto value = [&](int x, int y) {
    const COLORREF c = pic->GetPixel(x, y);
    return uint32_t{GetBValue(c)} | uint32_t{GetGValue(c)} << 8 | uint32_t{GetRValue(c)} << 16;
  };
  const uint32_t red = value(20, 20), nearWhite = value(80, 80), blue = value(72, 12);
  ASSERT_EQ(red, 0xFF0000u);
  ASSERT_EQ(nearWhite, 0xFAFAFAu);
  CDrawObjList list;
  // Four entries give two paths: the blue one is ticked but has only 49 pixels, and the second red
  // is not ticked. The results follow the order of the colour list, so red comes first and
  // near-white second.
  VectorizeChosenColours(list, *pic, {red, blue, nearWhite, red}, {1, 1, 1, 0}, nullptr, 0, TRUE);
  ASSERT_EQ(list.size(), 2u);
  auto* first = static_cast<CObjPoly*>(list.front());
  auto* second = static_cast<CObjPoly*>(list.back());
  EXPECT_EQ(first->m_logpen.lopnColor, RGB(255, 0, 0));
  EXPECT_NEAR(first->m_position.left, 10, 3);
  EXPECT_EQ(second->m_logpen.lopnColor, RGB(0, 255, 0));
  EXPECT_NEAR(second->m_position.left, 60, 3);
  for (CDrawObj* p : list) delete p;
}

TEST(Vectorize, ColourDistanceIsEuclideanOverTheFirstThreeBytes) {
  struct Case {
    uint32_t a, b;
    int d;
  };
  // The root is cut to a whole number: 0xFAFAFA against white differs by 5 in three bytes, and the
  // root of 75, about 8.66, gives 8. The fifth case differs in the top byte alone and must give 0.
  for (const Case c :
       {Case{0xFFFFFF, 0xFFFFFF, 0}, Case{0xFAFAFA, 0xFFFFFF, 8}, Case{0x000000, 0xFFFFFF, 441},
        Case{0xFF0000, 0x00FF00, 360}, Case{0x01000000, 0x00000000, 0}, Case{0x0000F3, 0x0000FF, 12}})
    EXPECT_EQ(EuclideanColourDistance(c.a, c.b), c.d) << std::hex << c.a << " " << c.b;
}

}  // namespace
