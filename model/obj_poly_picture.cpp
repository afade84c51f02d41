// Drawing the picture fill of a path object with the picture's alpha channel: over the pixels on
// the screen, over the objects below it rendered off-screen for a printer, and over a tile of a
// tiled printout; the mapping of document points to picture pixels; and cutting a picture with a
// shape.
#include "model/obj_poly_picture.h"

#include <cstdint>
#include <vector>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/geometry/numeric.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/message_box.h"
#include "platform/gdi/dc.h"
#include "platform/imaging/img_paint.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

BOOL CObjPoly::DrawPictureFill(CDC* pDC, const CRect& fillRect, CCoordMapper* pMapper) {
  if (!m_pPicture) return FALSE;
  BOOL ok = FALSE;
  if (pDC->IsPrinting()) {
    ok = DrawPicturePrint(pDC, fillRect, pMapper);
  } else if (pMapper->m_bDeviceOrigin) {
    ok = pMapper->m_bClip ? DrawPictureTiled(pDC, fillRect, pMapper)
                          : DrawPictureScreen(pDC, fillRect, pMapper, nullptr);
  } else {
    CRect visible;
    pDC->GetClipBox(&visible);
    ok = DrawPictureScreen(pDC, fillRect, pMapper, &visible);
  }
  // A picture that could not be laid over its background is drawn opaque.
  if (!ok) m_pPicture->Draw(pDC, fillRect, pMapper);
  return ok;
}

BOOL CObjPoly::DrawPictureScreen(CDC* pDC, const CRect& fillRect, CCoordMapper*, const CRect* pVisible) {
  if (!m_pPicture || !m_pPicture->GetBitmap()) return FALSE;
  return CompositePictureOnScreen(pDC, *m_pPicture->GetBitmap(), fillRect, pVisible);
}

BOOL CObjPoly::CompositePictureOver(CDC* pDC, const CRect& fillRect, CCoordMapper*,
                                    CImageBitmap* pBackground) {
  if (!m_pPicture || !m_pPicture->GetBitmap()) return FALSE;
  return CompositeWholePicture(pDC, *m_pPicture->GetBitmap(), fillRect, pBackground);
}

BOOL CObjPoly::DrawPicturePrint(CDC* pDC, const CRect& fillRect, CCoordMapper* pMapper) {
  if (!pDC->IsPrinting() || !m_pPicture || !m_pPicture->GetBitmap()) return FALSE;
  return PrintPictureOverObjectsBelow(pDC, *m_pPicture->GetBitmap(), this, m_position, fillRect, pMapper);
}

CPoint CObjPoly::DocToPicturePoint(int x, int y) const {
  const CImageBitmap* pImage = m_pPicture ? m_pPicture->GetBitmap() : nullptr;
  if (!pImage) return CPoint(0, 0);
  const double w = m_position.Width(), h = m_position.Height();
  const double W = pImage->GetWidth(), H = pImage->GetHeight();
  return CPoint(w != 0 ? TruncToInt(W * (x - m_position.left) / w) : 0,
                h != 0 ? TruncToInt(H * (y - m_position.top) / h) : 0);
}

namespace {

// The shape's rectangle moved, never resized, into the picture object (left edge first, then top,
// right and bottom), after the user agreed to the move; FALSE when the shape is larger than the
// object (message 59467), the object has no area, or the user declined (message 59468).
bool FitShapeIntoPicture(const CRect& P, CRect& S) {
  if (S.Width() > P.Width() || S.Height() > P.Height()) {
    AfxMessageBox(LoadResString(59467));
    return false;
  }
  // A picture object without area has no pixels to map the shape onto.
  if (P.Width() <= 0 || P.Height() <= 0) return false;
  const CRect asDrawn = S;
  if (S.left < P.left) S.OffsetRect(P.left - S.left, 0);
  if (S.top < P.top) S.OffsetRect(0, P.top - S.top);
  if (S.right > P.right) S.OffsetRect(P.right - S.right, 0);
  if (S.bottom > P.bottom) S.OffsetRect(0, P.bottom - S.bottom);
  return S == asDrawn || AfxMessageBox(LoadResString(59468), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDCANCEL;
}

bool CanCut(const CObjPoly* pPicture, const CObjPoly* pShape) {
  return pPicture && pShape && pPicture->m_pPicture && pPicture->m_pPicture->GetBitmap() &&
         pShape->IsClosed();
}

}  // namespace

CObjPoly* CropImageInside(CDrawView* pView, CObjPoly* pPicture, CObjPoly* pShape) {
  if (!CanCut(pPicture, pShape)) return nullptr;
  CDrawDoc* pDoc = pView ? dynamic_cast<CDrawDoc*>(pView->GetDocument()) : nullptr;
  if (!pDoc) pDoc = pShape->m_pDocument ? pShape->m_pDocument : pPicture->m_pDocument;

  if (!pShape->m_pPicture) {
    const CRect P = pPicture->m_position;
    CRect S = pShape->m_position;
    if (!FitShapeIntoPicture(P, S)) return nullptr;

    std::unique_ptr<CImageData> pCut = pPicture->m_pPicture->Clone();
    if (!pCut || !pCut->Unshare()) return nullptr;
    CImageBitmap* pImage = pCut->GetBitmap();
    const int64_t W = pImage->GetWidth(), H = pImage->GetHeight();
    const int64_t pw = P.Width(), ph = P.Height();
    if (!pImage->Crop(
            static_cast<int>(W * (S.left - P.left) / pw), static_cast<int>(H * (S.top - P.top) / ph),
            static_cast<int>(W * (S.right - P.left) / pw), static_cast<int>(H * (S.bottom - P.top) / ph)))
      return nullptr;
    pShape->SetRect(S);
    // The picture is the shape's fill from now on; a gradient would be drawn and stored instead.
    pShape->m_pGradient.reset();
    pShape->m_pPicture = std::move(pCut);
    pShape->m_fillKind = kFillPicture;
    pShape->m_bBrush = TRUE;
    pPicture->SetHidden(TRUE);
  }

  if (pDoc) {
    pDoc->Remove(pShape);
    if (!pDoc->InsertAfter(pPicture, pShape)) pDoc->Add(pShape);
  }
  pShape->RecalcBounds();
  pShape->m_pPicture->m_bSaveInside = TRUE;
  return pShape;
}

CObjPoly* CropImageOutside(CDrawView* pView, CObjPoly* pPicture, CObjPoly* pShape) {
  if (!pView || !CanCut(pPicture, pShape)) return nullptr;
  const CRect P = pPicture->m_position;
  const CRect drawn = pShape->m_position;
  CRect S = drawn;
  if (!FitShapeIntoPicture(P, S)) return nullptr;
  std::unique_ptr<CImageData> pWhole = pPicture->m_pPicture->Clone();
  if (!pWhole) return nullptr;

  // The two are combined into one path whose outline runs round the picture and round the shape,
  // so the shape's area is left out of the picture.
  pShape->SetRect(S);
  pView->m_selection = {pPicture, pShape};
  const BOOL bCombined = pView->DoAction(12);
  // The shape goes back where it was drawn: combined or not, the moved copy of its outline is
  // the combined path's, and Undo shows the shape as it was.
  pShape->SetRect(drawn);
  if (!bCombined || pView->m_selection.empty()) return nullptr;
  auto* pResult = dynamic_cast<CObjPoly*>(pView->m_selection.front());
  if (!pResult) return nullptr;
  pResult->m_pGradient.reset();
  pResult->m_pPicture = std::move(pWhole);
  pResult->m_fillKind = kFillPicture;
  pResult->m_bBrush = TRUE;
  if (S != P && pView->GetSafeHwnd()) pView->Invalidate(FALSE);
  return pResult;
}
