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

CObjPoly* CropImageInside(CDrawView* pView, CObjPoly* pPicture, CObjPoly* pShape) {
  if (!pPicture || !pShape || !pPicture->m_pPicture || !pPicture->m_pPicture->GetBitmap()) return nullptr;
  if (!pShape->IsClosed()) return nullptr;
  CDrawDoc* pDoc = pView ? dynamic_cast<CDrawDoc*>(pView->GetDocument()) : nullptr;
  if (!pDoc) pDoc = pShape->m_pDocument ? pShape->m_pDocument : pPicture->m_pDocument;

  if (!pShape->m_pPicture) {
    const CRect P = pPicture->m_position;
    CRect S = pShape->m_position;
    if (S.Width() > P.Width() || S.Height() > P.Height()) {
      AfxMessageBox(LoadResString(59467));
      return nullptr;
    }
    // A picture object without area has no pixels to map the shape onto.
    if (P.Width() <= 0 || P.Height() <= 0) return nullptr;
    // Moved, never resized, into the picture object: left edge, top, right, bottom.
    const CRect asDrawn = S;
    if (S.left < P.left) S.OffsetRect(P.left - S.left, 0);
    if (S.top < P.top) S.OffsetRect(0, P.top - S.top);
    if (S.right > P.right) S.OffsetRect(P.right - S.right, 0);
    if (S.bottom > P.bottom) S.OffsetRect(0, P.bottom - S.bottom);
    if (S != asDrawn && AfxMessageBox(LoadResString(59468), MB_OKCANCEL | MB_ICONEXCLAMATION) == IDCANCEL)
      return nullptr;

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
