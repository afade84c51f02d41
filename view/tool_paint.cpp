/*
 * Turns mouse presses, moves and releases into changes to the bitmap inside a picture-filled path,
 * and picks colours from the page. A press finds the path under the pointer, gives up any share of
 * its picture, stores the path in m_pTarget and flattens its outline; moves then go on painting
 * into that target until the release or a cancel clears it. The outline is built from m_pTarget,
 * so the target has to be set first, and the direct repaint also goes through it. Positions arrive
 * in client coordinates, pass through document units, and are painted in picture pixels. The flood
 * fill does all its work at the release and holds a target just for its repaint.
 */
#include "view/tool_paint.h"

#include <algorithm>
#include <cmath>

#include "model/draw_doc.h"
#include "model/geometry/bezier.h"
#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/cursor.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/imaging/img_paint.h"
#include "res/cursors.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"
#include "view/tool_hand.h"

namespace {

// This counts tries, not pixels set: dots that fall outside the circle, the picture or the outline
// are dropped and not tried again.
constexpr int kDotsPerBurst = 100;

}  // namespace

UINT CToolPaint::CursorOf(UINT nSubTool) {
  switch (nSubTool) {
    case kEraser:
      return IDC_PAINT_ERASER;
    case kPen:
      return IDC_PAINT_PEN;
    case kBrush:
      return IDC_PAINT_BRUSH;
    case kSpray:
      return IDC_PAINT_SPRAY;
    case kFill:
      return IDC_PAINT_FILL;
    case kDropper:
      return IDC_PAINT_DROPPER;
    default:
      // Zero also tells OnMouseMove that the sub-tool is not one of the six handled here, so the
      // move goes to the base class.
      return 0;
  }
}

// ---- the mouse -----------------------------------------------------------------------------------

void CToolPaint::OnLButtonDown(CDrawView* pView, UINT, CPoint& point) {
  if (pView->m_toolMode != kToolPaint) return;
  switch (pView->m_nPaintSubTool) {
    case kEraser:
    case kPen:
    case kBrush:
      BeginStroke(pView, point);
      break;
    case kSpray:
      BeginSpray(pView, point);
      break;
    case kDropper:
      PickColor(pView, point);
      break;
    default:  // the fill acts at the release
      break;
  }
}

void CToolPaint::OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) {
  if (pView->m_toolMode != kToolPaint) return;
  const UINT nSubTool = pView->m_nPaintSubTool;
  const UINT nCursor = CursorOf(nSubTool);
  if (!nCursor) {
    CTool::OnMouseMove(pView, nFlags, point);
    return;
  }
  SetCursor(LoadCursorResource(nCursor));
  if (nSubTool == kEraser || nSubTool == kPen || nSubTool == kBrush)
    ContinueStroke(pView, point);
  else if (nSubTool == kSpray)
    ContinueSpray(pView, point);
}

void CToolPaint::OnLButtonUp(CDrawView* pView, UINT, CPoint& point) {
  if (pView->m_toolMode != kToolPaint) return;
  switch (pView->m_nPaintSubTool) {
    case kEraser:
    case kPen:
    case kBrush:
      EndStroke(pView);
      break;
    case kSpray:
      EndSpray();
      break;
    case kFill:
      FloodFillAt(pView, point);
      break;
    default:
      break;
  }
}

// Pixels already painted stay in the picture; only the state held between press and release is
// dropped. The target is forgotten without being touched, so it does not matter whether the object
// still exists.
void CToolPaint::OnCancel() {
  m_bPainting = FALSE;
  FreeClipPolygons();
  m_pTarget = nullptr;
}

// ---- what is painted -----------------------------------------------------------------------------

CObjPoly* CToolPaint::PathWithPictureAt(CDrawView* pView, CPoint point, CDrawObj** ppTop) {
  CDrawDoc* pDoc = pView->GetDocument();
  if (!pDoc) return nullptr;
  CPoint doc = point;
  pView->ClientToDoc(doc);
  CDrawObj* pObj = pDoc->ObjectAt(doc);
  if (ppTop) *ppTop = pObj;
  auto* pPath = dynamic_cast<CObjPoly*>(pObj);
  if (!pPath || !pPath->m_pPicture || !pPath->m_pPicture->HasLoadedImage()) return nullptr;
  const CImageBitmap* pImage = pPath->m_pPicture->GetBitmap();
  return pImage->GetWidth() > 0 && pImage->GetHeight() > 0 ? pPath : nullptr;
}

// Every move and repaint comes through here rather than using m_pTarget directly, because the
// pointer is kept across mouse messages.
CObjPoly* CToolPaint::PaintTarget(CDrawView* pView) const {
  if (!m_pTarget) return nullptr;
  // The object may have gone from the page (deleted, or its page left) since the press.
  CDrawDoc* pDoc = pView->GetDocument();
  COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr;
  // The order of the tests matters: the pointer is looked up among the page's objects before
  // m_bHidden is read through it, so a deleted object is not dereferenced.
  if (!pPage || pPage->Find(m_pTarget) == pPage->m_objects.end() || m_pTarget->m_bHidden) return nullptr;
  auto* pPath = dynamic_cast<CObjPoly*>(m_pTarget);
  if (!pPath || !pPath->m_pPicture || !pPath->m_pPicture->HasLoadedImage()) return nullptr;
  return pPath;
}

// Gives picture pixels per client pixel, measured across the width: a picture 800 pixels wide
// shown 200 client pixels wide gives 4. Multiplying a client length by it gives a length in the
// picture. It is computed afresh from the object's present size on screen, and callers treat 0 as
// a reason to stop.
double CToolPaint::PictureScale(CDrawView* pView, const CObjPoly* pPath) const {
  CRect rc = pPath->m_position;
  pView->DocToClientRect(rc);
  rc.NormalizeRect();
  // An object under one client pixel wide gives no scale: nothing is painted into it.
  if (rc.Width() < 1) return 0;
  return static_cast<double>(pPath->m_pPicture->GetBitmap()->GetWidth()) / rc.Width();
}

CPoint CToolPaint::ToPicture(CDrawView* pView, const CObjPoly* pPath, CPoint client) const {
  pView->ClientToDoc(client);
  return pPath->DocToPicturePoint(client.x, client.y);
}

// Call this before any write to the picture, and use the pointer it returns rather than one
// fetched earlier. With bTrueColour set, a picture of any depth other than 24 or 32 bits, such as
// 8, is converted to 24.
CImageBitmap* CToolPaint::OwnPicture(CObjPoly* pPath, bool bTrueColour) {
  CImageData* pHolder = pPath->m_pPicture.get();
  // The copies of the object keep the picture as it was: the share is given up before any change,
  // a change of depth included.
  if (!pHolder->Unshare()) return nullptr;
  CImageBitmap* pImage = pHolder->GetBitmap();
  if (!pImage || !pImage->IsLoaded()) return nullptr;
  if (bTrueColour && pImage->GetBitsPerPixel() != 32 && pImage->GetBitsPerPixel() != 24 &&
      !pImage->SetBitsPerPixel(24))
    return nullptr;
  return pImage;
}

// When this holds, the direct repaint is followed or replaced by InvalObj, so that the object is
// redrawn in the ordinary way as well.
bool CToolPaint::HasExtraPlane(const CObjPoly* pPath) const {
  const CImageBitmap* pImage = pPath->m_pPicture->GetBitmap();
  return pPath->m_pPicture->m_bAlphaEffect && pImage && pImage->HasAlpha();
}

void CToolPaint::MarkModified(CDrawView* pView) {
  // Paint is no undo step: the document's modified flag is its only trace, so that closing the
  // window asks to save the painted picture.
  if (CDrawDoc* pDoc = pView->GetDocument()) pDoc->SetModifiedFlag(TRUE);
}

// A linear congruential step; unsigned arithmetic wraps, so overflow is harmless. The result comes
// from bits 16 to 30, since the low bits of such a generator repeat after short periods. From the
// seed 1 the state becomes 2745024 and the first result is 41.
int CToolPaint::NextRandom() {
  m_nRandomSeed = m_nRandomSeed * 214013u + 2531011u;
  return static_cast<int>((m_nRandomSeed >> 16) & 0x7FFF);
}

// The rectangle is a copy, so cutting it to the picture leaves the caller's own rectangle whole: a
// dab at the picture's edge keeps its round shape and is merely cut off. The callback draws with
// whole-picture coordinates.
template <typename F>
bool CToolPaint::DrawIntoPicture(CImageBitmap* pImage, CRect part, F&& draw) {
  part.NormalizeRect();
  part.IntersectRect(part, CRect(0, 0, pImage->GetWidth(), pImage->GetHeight()));
  if (part.IsRectEmpty()) return false;
  CDC* pDC = nullptr;
  const RECT area = part;
  if (ImgCreateBitmapPartDC(&pImage->GetBitmapHandle(), &area, &pDC) != IMG_SUCCESS || !pDC) return false;
  // The context's device pixels start at the part's corner.
  if (m_pPictureClip) {
    // Clip regions are in device pixels, so the outline has to be shifted by the part's corner.
    // The shift is made on a copy because m_pPictureClip serves the whole stroke. SelectClipRgn
    // copies the region, so the local one may go at the end of the block.
    CRgn clip;
    clip.CreateRectRgn(0, 0, 0, 0);
    clip.CopyRgn(m_pPictureClip.get());
    clip.OffsetRgn(-part.left, -part.top);
    pDC->SelectClipRgn(&clip);
  }
  draw(pDC);
  const bool ok = ImgDeleteBitmapDC(pDC) == IMG_SUCCESS;
  pImage->UpdateInfo();
  return ok;
}

// The result tells the spray whether anything changed. Without a clip region, the picture's bounds
// are the only limit.
bool CToolPaint::SetPicturePixel(CImageBitmap* pImage, int x, int y) {
  if (x < 0 || y < 0 || x >= pImage->GetWidth() || y >= pImage->GetHeight()) return false;
  if (m_pPictureClip && !m_pPictureClip->PtInRegion(x, y)) return false;
  return pImage->SetPixel(x, y, m_color);
}

// ---- strokes: the eraser, the pen and the brush ----------------------------------------------------

void CToolPaint::BeginStroke(CDrawView* pView, CPoint point) {
  CObjPoly* pPath = PathWithPictureAt(pView, point, nullptr);
  if (!pPath) return;
  const double scale = PictureScale(pView, pPath);
  // Tested before OwnPicture, so a press on an object too small to paint does not split a shared
  // picture.
  if (scale <= 0) return;
  CImageBitmap* pImage = OwnPicture(pPath, true);
  if (!pImage) return;
  m_pTarget = pPath;
  m_bPainting = TRUE;
  m_ptLastClient = point;
  m_ptLastPicture = ToPicture(pView, pPath, point);
  // Colour and width are read once, at the press, and hold for the whole stroke; without a main
  // frame the previous values remain.
  if (CMainFrame* pMain = GetMainFrame()) {
    m_color = pMain->GetCurrentLineColor();
    m_nWidth = pView->DocToClientLength(pMain->GetCurrentLineWidth());
  }
  // Needs m_pTarget, set above, and must come before the first dab, which is limited by the region
  // built here.
  BuildClipPolygons(pView);

  const int x = m_ptLastPicture.x, y = m_ptLastPicture.y;
  // Half the line width in picture pixels, rounded: a width of 3 at scale 2 gives 6.5 * 0.5 =
  // 3.25, so r is 3. Anything below 1.5 picture pixels gives 0 and is painted as a single pixel.
  const int r = static_cast<int>((m_nWidth * scale + 0.5) * 0.5);
  CRect changed;
  if (r == 0) {
    SetPicturePixel(pImage, x, y);
    changed.SetRect(x, y, x + 1, y + 1);
  } else {
    changed.SetRect(x - r - 1, y - r - 1, x + r, y + r);
    DrawIntoPicture(pImage, changed, [&](CDC* pDC) {
      CPen pen(PS_SOLID, 1, m_color);
      CBrush brush(m_color);
      CPen* pOldPen = pDC->SelectObject(&pen);
      CBrush* pOldBrush = pDC->SelectObject(&brush);
      pDC->Ellipse(&changed);
      // The old pen and brush go back before the local ones are destroyed, as GDI does not delete
      // an object still selected into a context.
      pDC->SelectObject(pOldPen);
      pDC->SelectObject(pOldBrush);
    });
  }
  RepaintPicture(pView, &changed);
  MarkModified(pView);
}

// Draws one straight piece from the end of the last one to the pointer. Any early return leaves
// m_ptLastPicture alone, so the next piece that succeeds bridges the gap.
void CToolPaint::ContinueStroke(CDrawView* pView, CPoint point) {
  if (!m_bPainting) return;
  CObjPoly* pPath = PaintTarget(pView);
  if (!pPath) return;
  // Strokes stop at the edge of the object: the next point inside goes on from the last one.
  CRect position = pPath->m_position;
  pView->DocToClientRect(position);
  position.NormalizeRect();
  if (!position.PtInRect(point)) return;
  const double scale = PictureScale(pView, pPath);
  if (scale <= 0) return;
  // Asked again on each move, so a share taken since the press is given up too.
  CImageBitmap* pImage = OwnPicture(pPath, true);
  if (!pImage) return;
  const int penWidth = static_cast<int>(m_nWidth * scale);  // 0 draws one pixel
  m_ptNewPicture = ToPicture(pView, pPath, point);
  // The +1 is there because a rectangle's right and bottom edges are exclusive; the inflation
  // makes room for half the pen and some rounding. From (10,20) to (14,18) with a pen of 5, the
  // box 10,18,15,21 grows by 4 to 6,14,19,25.
  CRect changed(std::min(m_ptLastPicture.x, m_ptNewPicture.x), std::min(m_ptLastPicture.y, m_ptNewPicture.y),
                std::max(m_ptLastPicture.x, m_ptNewPicture.x) + 1,
                std::max(m_ptLastPicture.y, m_ptNewPicture.y) + 1);
  changed.InflateRect(penWidth / 2 + 2, penWidth / 2 + 2);
  DrawIntoPicture(pImage, changed, [&](CDC* pDC) {
    CPen pen(PS_SOLID, penWidth, m_color);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(m_ptLastPicture);
    pDC->LineTo(m_ptNewPicture);
    pDC->SelectObject(pOldPen);
  });
  m_ptLastPicture = m_ptNewPicture;
  RepaintPicture(pView, &changed);
  MarkModified(pView);
}

void CToolPaint::EndStroke(CDrawView* pView) {
  if (m_bPainting) {
    // Must run while m_pTarget is still set, as PaintTarget depends on it.
    if (CObjPoly* pPath = PaintTarget(pView); pPath && HasExtraPlane(pPath)) pView->InvalObj(pPath);
    m_bPainting = FALSE;
  }
  if (m_pTarget) FreeClipPolygons();
  m_pTarget = nullptr;
}

// ---- the spray -----------------------------------------------------------------------------------

void CToolPaint::BeginSpray(CDrawView* pView, CPoint point) {
  CObjPoly* pPath = PathWithPictureAt(pView, point, nullptr);
  if (!pPath || PictureScale(pView, pPath) <= 0) return;
  // The spray keeps the picture's depth.
  if (!OwnPicture(pPath, false)) return;
  m_pTarget = pPath;
  m_bPainting = TRUE;
  BuildClipPolygons(pView);
  if (CMainFrame* pMain = GetMainFrame()) {
    m_color = pMain->GetCurrentLineColor();
    // The line width serves as the spray's diameter; a width of 1 would halve to 0, so the radius
    // is held at 1 or more.
    m_nSprayRadius = std::max<int>(pView->DocToClientLength(pMain->GetCurrentLineWidth()) / 2, 1);
  }
  SprayDots(pView, point);
  if (HasExtraPlane(pPath)) pView->InvalObj(pPath);
}

void CToolPaint::ContinueSpray(CDrawView* pView, CPoint point) {
  SetCursor(LoadCursorResource(IDC_PAINT_SPRAY));
  // A spray held still adds nothing until the mouse moves on.
  if (!m_bPainting || point == m_ptLastClient) return;
  SprayDots(pView, point);
}

void CToolPaint::SprayDots(CDrawView* pView, CPoint point) {
  CObjPoly* pPath = PaintTarget(pView);
  if (!pPath) return;
  const double scale = PictureScale(pView, pPath);
  if (scale <= 0) return;
  CImageBitmap* pImage = OwnPicture(pPath, false);
  if (!pImage) return;
  m_ptLastClient = point;
  // The radius and the dots are in picture pixels, the centre's own units.
  const CPoint c = ToPicture(pView, pPath, point);
  const int rp = static_cast<int>(m_nSprayRadius * scale);
  // NextRandom() / 65536.0 stays below one half, so a span of 4 * rp + 1 yields offsets from 0 to
  // 2 * rp. With rp = 3 the product runs from 0 to just under 6.5, and dx lands from c.x - 3 to
  // c.x + 3. With rp = 0 every try hits the centre.
  const double span = 4.0 * rp + 1;
  bool bChanged = false;
  for (int i = 0; i < kDotsPerBurst; ++i) {
    const int dx = static_cast<int>(std::floor(NextRandom() / 65536.0 * span + c.x - rp));
    const int dy = static_cast<int>(std::floor(NextRandom() / 65536.0 * span + c.y - rp));
    // Tries fill a square and those outside the circle are rejected here. The squares are taken in
    // 64 bits so that a large radius cannot overflow.
    const int64_t ex = dx - c.x, ey = dy - c.y;
    if (ex * ex + ey * ey <= int64_t{rp} * rp) bChanged |= SetPicturePixel(pImage, dx, dy);
  }
  if (!bChanged) return;
  // The whole circle is repainted rather than the single dots; the +1 takes in the last column and
  // row.
  CRect changed(c.x - rp, c.y - rp, c.x + rp + 1, c.y + rp + 1);
  RepaintPicture(pView, &changed);
  MarkModified(pView);
}

void CToolPaint::EndSpray() {
  if (!m_bPainting) return;
  m_bPainting = FALSE;
  FreeClipPolygons();
  m_pTarget = nullptr;
}

// ---- the fill and the dropper --------------------------------------------------------------------

void CToolPaint::FloodFillAt(CDrawView* pView, CPoint point) {
  CObjPoly* pPath = PathWithPictureAt(pView, point, nullptr);
  if (!pPath) return;
  CImageBitmap* pImage = pPath->m_pPicture->GetBitmap();
  // The right and bottom edges of the object map one past the picture's last pixel.
  const CPoint p = ToPicture(pView, pPath, point);
  const int x = std::clamp<int>(p.x, 0, pImage->GetWidth() - 1);
  const int y = std::clamp<int>(p.y, 0, pImage->GetHeight() - 1);
  if (CMainFrame* pMain = GetMainFrame()) m_color = pMain->GetCurrentLineColor();
  // The mask compares only the three colour bytes and ignores whatever the top byte holds.
  const COLORREF seed = pImage->GetPixel(x, y) & 0xFFFFFF;
  // The region already has the colour: nothing changes, not even the picture's depth or its sharing.
  if (seed == (m_color & 0xFFFFFF)) return;
  {
    CWaitCursor wait;
    pImage = OwnPicture(pPath, true);
    if (!pImage) return;
    // The seed colour is read again because OwnPicture may have changed the depth; it has to match
    // the pixels as they are now.
    pPath->m_pPicture->FloodFill(x, y, pImage->GetPixel(x, y), m_color);
  }
  MarkModified(pView);
  // The target and outline are set only after the fill, for the repaint, and are dropped again
  // straight afterwards.
  m_pTarget = pPath;
  BuildClipPolygons(pView);
  if (HasExtraPlane(pPath))
    pView->InvalObj(pPath);
  else
    RepaintPicture(pView);
  FreeClipPolygons();
  m_pTarget = nullptr;
}

void CToolPaint::PickColor(CDrawView* pView, CPoint point) {
  COLORREF color = 0;
  if (!CToolHand::ColorAt(pView, point, &color, nullptr)) return;
  // The picked colour is the current fill and line colour, with the fill switched on; the colour
  // bar shows it, and the tool paints with it. The object picked stays as it is.
  if (CMainFrame* pMain = GetMainFrame()) pMain->SetCurrentColors(color, color, 1);
  pView->ApplyFillColor(color);
}

// ---- the outline and the direct repaint -----------------------------------------------------------

void CToolPaint::BuildClipPolygons(CDrawView* pView) {
  // Clearing first means that an early return leaves no outline from an earlier target.
  FreeClipPolygons();
  auto* pPath = dynamic_cast<CObjPoly*>(m_pTarget);
  if (!pPath || pPath->m_nodes.empty() || pPath->m_counts.empty()) return;
  const std::vector<PolyNode> nodes = pPath->m_nodes;  // the flattening works on a copy
  m_clipPoints.resize(nodes.size() * 11 + 1);
  m_clipCounts.resize(pPath->m_counts.size());
  const int total = FlattenSubpaths(m_clipPoints.data(), m_clipCounts.data(), nodes.data(),
                                    pPath->SubpathCount(), pPath->m_counts.data(), nullptr);
  // The buffer was sized generously for the flattening and is cut to the points really written; a
  // negative total counts as none.
  m_clipPoints.resize(static_cast<size_t>(std::max(total, 0)));

  // The outline in the picture's pixels, where the strokes and the spray paint.
  const CRect& pos = pPath->m_position;
  const CImageBitmap* pImage = pPath->m_pPicture ? pPath->m_pPicture->GetBitmap() : nullptr;
  // An object of zero width or height would divide by zero; it gets no picture region. For one 200
  // units wide starting at 100, with a picture 400 wide, sx is 2 and an outline point at 150 maps
  // to 100.
  if (pImage && pos.Width() != 0 && pos.Height() != 0) {
    const double sx = static_cast<double>(pImage->GetWidth()) / pos.Width();
    const double sy = static_cast<double>(pImage->GetHeight()) / pos.Height();
    m_picturePoints.resize(m_clipPoints.size());
    for (size_t i = 0; i < m_clipPoints.size(); ++i)
      m_picturePoints[i] = {static_cast<LONG>(std::lround((m_clipPoints[i].x - pos.left) * sx)),
                            static_cast<LONG>(std::lround((m_clipPoints[i].y - pos.top) * sy))};
    auto pRgn = std::make_unique<CRgn>();
    // With ALTERNATE, a subpath lying inside another cuts a hole, which stays unpainted.
    if (pRgn->CreatePolyPolygonRgn(m_picturePoints.data(), m_clipCounts.data(),
                                   static_cast<int>(m_clipCounts.size()), ALTERNATE))
      m_pPictureClip = std::move(pRgn);
  }
  // Done last, because the mapping into picture pixels above needs these points still in document
  // units.
  for (POINT& p : m_clipPoints) pView->DocToClient(p);
}

void CToolPaint::FreeClipPolygons() {
  m_clipPoints.clear();
  m_clipCounts.clear();
  m_picturePoints.clear();
  m_pPictureClip.reset();
}

// Draws at once through a client context instead of waiting for a paint message. The area drawn is
// the overlap of the outline, the object's rectangle inside its pen, and the changed part if one
// is given.
void CToolPaint::RepaintPicture(CDrawView* pView, const CRect* pPictureArea) {
  CObjPoly* pPath = PaintTarget(pView);
  if (!pPath || !pView->GetSafeHwnd()) return;
  CImageBitmap* pImage = pPath->m_pPicture->GetBitmap();
  CRect target = pPath->m_position;
  pView->DocToClientRect(target);
  target.NormalizeRect();
  if (target.IsRectEmpty()) return;

  CClientDC dc(pView);
  pView->OnPrepareDC(&dc);
  if (!m_clipPoints.empty()) {
    // A clip region is in device pixels: the client points without the scroll position.
    std::vector<POINT> device = m_clipPoints;
    const CPoint scroll = pView->GetScrollPosition();
    for (POINT& p : device) p.x -= scroll.x, p.y -= scroll.y;
    CRgn outline;
    if (outline.CreatePolyPolygonRgn(device.data(), m_clipCounts.data(),
                                     static_cast<int>(m_clipCounts.size()), ALTERNATE))
      dc.SelectClipRgn(&outline);
  }
  CRect box;
  // GetClipBox answers in logical coordinates, so the result can be intersected with the target
  // rectangle directly.
  dc.GetClipBox(&box);
  box.IntersectRect(box, target);
  // The outline's pen stays drawn over the picture.
  const int half = pView->DocToClientLength((pPath->m_lineWidth + 1) / 2);
  box.DeflateRect(half, half);
  box.left += 1;
  box.top += 1;
  if (pPictureArea) {
    // Only what the change touched, in client pixels, with a pixel to spare for the rounding.
    const double kx = static_cast<double>(target.Width()) / pImage->GetWidth();
    const double ky = static_cast<double>(target.Height()) / pImage->GetHeight();
    // Rounding outwards keeps partly covered client pixels: at kx 0.25, picture columns 10 to 13
    // become 2 to 4, then 1 to 5 with the spare pixel.
    const CRect area(target.left + static_cast<int>(std::floor(pPictureArea->left * kx)) - 1,
                     target.top + static_cast<int>(std::floor(pPictureArea->top * ky)) - 1,
                     target.left + static_cast<int>(std::ceil(pPictureArea->right * kx)) + 1,
                     target.top + static_cast<int>(std::ceil(pPictureArea->bottom * ky)) + 1);
    box.IntersectRect(box, area);
  }
  if (box.IsRectEmpty()) return;
  const CImageData& holder = *pPath->m_pPicture;
  if (holder.m_bTransparent)
    pImage->PaintTransparent(&dc, target, holder.m_crTransparent, &box);
  else
    pImage->Paint(&dc, target, &box);
}
