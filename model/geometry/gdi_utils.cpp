/*
 * Draws dotted rubber-band outlines, rectangles as polygons, text without a background and bitmaps
 * with one colour left out. The two rubber-band routines hand their drawing to WithRubberBand,
 * which sets up the context, runs it and puts the context back. The bitmap routine composes its
 * picture in four memory contexts and writes to the target only with its last blit, so the steps
 * between never show.
 */
#include "model/geometry/gdi_utils.h"

#include "model/geometry/shape_makers.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"

namespace {

constexpr COLORREF kRubberColour = 0xFF0000;  // blue

// Draws with the rubber-band pen, the null brush and R2_NOTXORPEN, restoring all three after.
template <typename Draw>
void WithRubberBand(CDC* pDC, Draw draw) {
  CPen pen;
  if (!pen.CreatePen(PS_DOT, 1, kRubberColour)) return;
  const int oldRop = pDC->SetROP2(R2_NOTXORPEN);
  CPen* oldPen = pDC->SelectObject(&pen);
  CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
  draw();
  // The pen has to leave the context before it is destroyed at the end of this function.
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
  pDC->SetROP2(oldRop);
}

}  // namespace

void DrawRubberRect(CDC* pDC, const RECT& rect) {
  WithRubberBand(pDC, [&] { pDC->Rectangle(rect.left, rect.top, rect.right, rect.bottom); });
}

void DrawRubberPolygon(CDC* pDC, const POINT* points, int count) {
  if (!points || count <= 0) return;
  WithRubberBand(pDC, [&] {
    pDC->MoveTo(points[0]);
    pDC->Polygon(points, count);
  });
}

BOOL DrawRectPolygon(CDC* pDC, const RECT& rect) {
  POINT corners[4];
  RectToPolygon(corners, rect);
  return pDC->Polygon(corners, 4);
}

BOOL TextOutTransparent(CDC* pDC, int x, int y, const std::string& text, COLORREF colour) {
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = pDC->SetTextColor(colour);
  const BOOL result = pDC->TextOut(x, y, text);
  pDC->SetTextColor(oldColour);
  pDC->SetBkMode(oldMode);
  return result;
}

void DrawTransparentBitmap(int x, int y, CDC* pDC, CBitmap* bitmap, COLORREF key) {
  BITMAP info{};
  if (!bitmap || !bitmap->GetBitmap(&info)) return;
  const int w = info.bmWidth, h = info.bmHeight;

  CDC picture, mask, cutout, result;
  if (!picture.CreateCompatibleDC(pDC) || !mask.CreateCompatibleDC(pDC) || !cutout.CreateCompatibleDC(pDC) ||
      !result.CreateCompatibleDC(pDC))
    return;
  // Selected before the compatible bitmaps are made: a new memory context holds a monochrome
  // bitmap, and bitmaps compatible with that would lose the colours.
  CBitmap* oldPicture = picture.SelectObject(bitmap);

  // The mask: 1 where the picture has the key colour, 0 elsewhere.
  CBitmap maskBits, cutoutBits, resultBits;
  if (!maskBits.CreateBitmap(w, h, 1, 1, nullptr) || !cutoutBits.CreateCompatibleBitmap(&picture, w, h) ||
      !resultBits.CreateCompatibleBitmap(&picture, w, h)) {
    picture.SelectObject(oldPicture);
    return;
  }
  CBitmap* oldMask = mask.SelectObject(&maskBits);
  CBitmap* oldCutout = cutout.SelectObject(&cutoutBits);
  CBitmap* oldResult = result.SelectObject(&resultBits);
  // A blit from colour to monochrome sets the pixels that equal the source's background colour to
  // 1, so key is the background for this one blit.
  const COLORREF oldBk = picture.SetBkColor(key);
  mask.BitBlt(0, 0, w, h, &picture, 0, 0, SRCCOPY);
  picture.SetBkColor(oldBk);

  // The picture with its key pixels turned black.
  cutout.BitBlt(0, 0, w, h, &picture, 0, 0, SRCCOPY);
  cutout.BitBlt(0, 0, w, h, &mask, 0, 0, 0x220326);

  // The target's area with the picture's opaque pixels black, then the picture laid in.
  result.BitBlt(0, 0, w, h, pDC, x, y, SRCCOPY);
  result.BitBlt(0, 0, w, h, &mask, 0, 0, SRCAND);
  // ORs the picture onto the blackened pixels; its own key pixels are black and leave the target
  // unchanged there.
  result.BitBlt(0, 0, w, h, &cutout, 0, 0, SRCPAINT);
  pDC->BitBlt(x, y, w, h, &result, 0, 0, SRCCOPY);

  // The bitmaps are destroyed before the contexts, so they must be deselected first.
  result.SelectObject(oldResult);
  cutout.SelectObject(oldCutout);
  mask.SelectObject(oldMask);
  picture.SelectObject(oldPicture);
}
