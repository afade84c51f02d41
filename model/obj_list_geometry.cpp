#include "model/obj_list_geometry.h"

#include <cstdlib>
#include <vector>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/image_bitmap.h"
#include "model/obj_poly.h"
#include "platform/framework/cursor.h"
#include "platform/gdi/dc.h"
#include "platform/imaging/img_paint.h"

namespace {

bool IsEmptyMarker(const CRect& r) {
  return r.left == CDrawDoc::kEmptyMarkerLo && r.top == CDrawDoc::kEmptyMarkerLo &&
         r.right == CDrawDoc::kEmptyMarkerHi && r.bottom == CDrawDoc::kEmptyMarkerHi;
}

// Draws the objects from the bottom up; a grouped object only when its group number is the one
// given (0: none).
void DrawObjects(CDC* pDC, const RECT& rect, CCoordMapper* pMapper, const std::vector<CDrawObj*>& objects,
                 DWORD groupNumber) {
  CWaitCursor wait;
  CPoint oldOrg;
  if (pMapper->m_bWindowOrigin) oldOrg = pDC->SetWindowOrg(-rect.left, -rect.top);
  CRect docRect(rect);
  pMapper->DeviceToDocRect(docRect);
  for (CDrawObj* pObj : objects) {
    if (pObj->m_bHidden) continue;
    if (pObj->m_bGrouped && (groupNumber == 0 || pObj->m_groupNumber != groupNumber)) continue;
    CRect& pos = pObj->m_position;
    // Compared, not subtracted: an empty group's marker spans the whole coordinate range.
    if (pos.right == pos.left) pos.right = pos.left + 1000;
    if (pos.bottom == pos.top) pos.bottom = pos.top + 1000;
    CRect meet;
    if (meet.IntersectRect(pos, docRect) || pMapper->m_bWindowOrigin || IsEmptyMarker(pos))
      pObj->Draw(pDC, pMapper);
  }
  if (pMapper->m_bWindowOrigin) pDC->SetWindowOrg(oldOrg);
}

}  // namespace

void DrawObjectList(CDC* pDC, const RECT& rect, CCoordMapper* pMapper, CDrawObjList& objects) {
  DrawObjects(pDC, rect, pMapper, std::vector<CDrawObj*>(objects.begin(), objects.end()), 0);
}

void DrawObjectsUpTo(CDC* pDC, const RECT& rect, CCoordMapper* pMapper, CDrawObjList& objects,
                     CDrawObj* pObj) {
  std::vector<CDrawObj*> below;
  for (CDrawObj* p : objects) {
    if (p == pObj) break;
    below.push_back(p);
  }
  if (below.empty()) below.push_back(pObj);
  DrawObjects(pDC, rect, pMapper, below, pObj->m_groupNumber);
}

BOOL PointsNear(const PolyNode& node, POINT point, LONG distance) {
  return std::llabs(int64_t{node.x} - point.x) < distance && std::llabs(int64_t{node.y} - point.y) < distance;
}

CObjPoly* CreateRectPoly(int left, int top, int right, int bottom, const COLORREF* pColor) {
  PolyNode nodes[5];
  MakeRectPath(nodes, left, top, right, bottom);
  auto* pPoly = new CObjPoly(nodes, 5);
  if (pColor) {
    pPoly->m_bPen = TRUE;
    pPoly->m_bBrush = TRUE;
    pPoly->m_logpen.lopnColor = *pColor;
    pPoly->m_logbrush.lbColor = *pColor;
  }
  return pPoly;
}

BOOL CaptureDCPixels(CDC* pDC, const CRect& rect, CImageBitmap* pOut) {
  ImgBitmap captured;
  ImgInitBitmap(&captured);
  const RECT r = rect;
  const bool ok = ImgCaptureDC(&captured, pDC, &r) == IMG_SUCCESS && pOut->CopyFrom(captured);
  ImgFreeBitmap(&captured);
  return ok;
}

BOOL CompositePictureInPart(CDC* pDC, const CImageBitmap& picture, const CRect& fillRect, const CRect& part) {
  CImageBitmap background;
  if (!CaptureDCPixels(pDC, part, &background)) return FALSE;
  if (!picture.CompositePart(&background, fillRect, part)) return FALSE;
  background.Paint(pDC, part, nullptr);
  return TRUE;
}

void CObjPoly::CombinePaths(CDrawObjList& objects) {
  m_nodes.clear();
  m_counts.clear();
  objects.remove_if([](CDrawObj* p) { return !p || !p->IsKindOf(RUNTIME_CLASS(CObjPoly)); });
  size_t nodes = 0, counts = 0;
  for (CDrawObj* p : objects) {
    nodes += static_cast<CObjPoly*>(p)->m_nodes.size();
    counts += static_cast<CObjPoly*>(p)->m_counts.size();
  }
  m_nodes.reserve(nodes);
  m_counts.reserve(counts);
  for (CDrawObj* p : objects) {
    const auto* pPath = static_cast<const CObjPoly*>(p);
    m_counts.insert(m_counts.end(), pPath->m_counts.begin(), pPath->m_counts.end());
    m_nodes.insert(m_nodes.end(), pPath->m_nodes.begin(), pPath->m_nodes.end());
  }
  RecalcBounds();
  m_bClosed = IsClosed();
}

BOOL CObjPoly::DrawPictureTiled(CDC* pDC, const CRect& fillRect, CCoordMapper* pMapper) {
  if (!m_pPicture || !m_pPicture->GetBitmap()) return FALSE;
  CRect tile = pMapper->m_clipRect;
  tile.OffsetRect(-pMapper->m_originX, -pMapper->m_originY);
  CRect part;
  if (!part.IntersectRect(tile, fillRect)) return TRUE;
  return CompositePictureInPart(pDC, *m_pPicture->GetBitmap(), fillRect, part);
}
