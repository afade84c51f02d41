#include "dialogs/exchange/render_page.h"

#include <algorithm>

#include "model/coord_mapper.h"
#include "model/geometry/gdi_utils.h"
#include "model/geometry/numeric.h"
#include "model/image_bitmap.h"
#include "model/obj_list_geometry.h"
#include "platform/framework/cursor.h"
#include "platform/gdi/dc.h"
#include "platform/imaging/img_paint.h"

bool RenderPageImage(CImageBitmap* image, CDrawObjList* objects, LONG workWidth, LONG workHeight,
                     int longerSide) {
  if (!image || workWidth <= 0 || workHeight <= 0 || longerSide <= 0) return false;
  const LONG longer = std::max(workWidth, workHeight), shorter = std::min(workWidth, workHeight);
  const int other = TruncToInt(double(shorter) / longer * longerSide + 0.5);
  const int width = workWidth >= workHeight ? longerSide : other;
  const int height = workWidth >= workHeight ? other : longerSide;
  if (!image->Create(width, height, 24, IMG_ORDER_BGR)) return false;

  CWaitCursor wait;
  CDC* pDC = nullptr;
  if (ImgCreateBitmapDC(&image->GetBitmapHandle(), &pDC) != IMG_SUCCESS || !pDC) return false;
  // A picture for people to look at: drawn smoothed.
  pDC->SetAntialiasing(true);
  const CRect whole(0, 0, width, height);
  // The context's own pen and brush: a white page inside a black one-pixel frame.
  DrawRectPolygon(pDC, whole);
  if (objects) {
    // The page as it is, whatever print template or label merge the settings name: the list
    // goes straight through a mapper of its own, never through a document.
    CCoordMapper mapper;
    mapper.m_bWindowOrigin = TRUE;
    mapper.m_pixelsPerUnitX = mapper.m_pixelsPerUnitY = double(longerSide) / longer;
    mapper.m_zoom = 1.0;
    // Picture and gradient fills are clipped to the visible area while the window origin moves.
    mapper.m_visibleRect = whole;
    DrawObjectList(pDC, whole, &mapper, *objects);
  }
  const bool ok = ImgDeleteBitmapDC(pDC) == IMG_SUCCESS;
  image->UpdateInfo();
  image->SetResolution(300);
  return ok;
}
