// A text filled with a picture that has an alpha channel: the picture is laid with its alpha over
// whatever lies under the text, inside the glyph shapes that the caller has made the clip region.
// On the screen the pixels under the glyph are read back; for a printer the objects below the text
// are drawn off-screen at the picture's own resolution.
#include "model/coord_mapper.h"
#include "model/image_bitmap.h"
#include "model/obj_list_geometry.h"
#include "platform/gdi/dc.h"
#include "text/obj_text.h"

void CObjText::FillTextWithImage(CDC* pDC, const CRect& rect, CCoordMapper* pMapper) {
  if (!m_pImage || !pDC || !pMapper) return;
  BOOL ok = FALSE;
  if (pDC->IsPrinting()) {
    ok = FillTextWithImagePrinted(pDC, rect, pMapper);
  } else if (pMapper->m_bDeviceOrigin) {
    ok = FillTextWithImageScreen(pDC, rect, pMapper, nullptr);
  } else {
    // The glyph region's bounds: normally one character's box.
    CRect clip;
    pDC->GetClipBox(&clip);
    ok = FillTextWithImageScreen(pDC, rect, pMapper, &clip);
  }
  if (!ok) m_pImage->Draw(pDC, rect, pMapper);
}

BOOL CObjText::FillTextWithImageScreen(CDC* pDC, const CRect& rect, CCoordMapper*, const CRect* pClip) {
  if (!m_pImage || !m_pImage->GetBitmap()) return FALSE;
  return CompositePictureOnScreen(pDC, *m_pImage->GetBitmap(), rect, pClip);
}

BOOL CObjText::CompositePictureOver(CDC* pDC, const CRect& rect, CCoordMapper*, CImageBitmap* pBackground) {
  if (!m_pImage || !m_pImage->GetBitmap()) return FALSE;
  return CompositeWholePicture(pDC, *m_pImage->GetBitmap(), rect, pBackground);
}

BOOL CObjText::FillTextWithImagePrinted(CDC* pDC, const CRect& rect, CCoordMapper* pMapper) {
  if (!pDC->IsPrinting() || !m_pImage || !m_pImage->GetBitmap()) return FALSE;
  return PrintPictureOverObjectsBelow(pDC, *m_pImage->GetBitmap(), this, m_position, rect, pMapper);
}
