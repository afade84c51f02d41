/*
 * Draws lists of drawing objects, composites pictures over what lies beneath them, and copies,
 * fits and scales objects in bulk. Drawing goes through one routine that maps the device rectangle
 * to document units, skips hidden objects and, unless a group number admits them, grouped ones,
 * and lets the rest draw themselves. The compositing functions obtain a background, by capturing
 * the context or by rendering the objects below, lay the picture over it and paint the result.
 * Fitting and scaling first move an object with SetRect and then map it with Transform, so the
 * source frame must match the place the object has by then. Copies made for a clipped drawing
 * belong to the list that holds them, and DeleteObjectList frees them.
 */
#include "model/obj_list_geometry.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/geometry/numeric.h"
#include "model/geometry/shape_makers.h"
#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/cursor.h"
#include "platform/gdi/dc.h"
#include "platform/imaging/img_paint.h"
#include "text/obj_text.h"
#include "text/text_to_path.h"
#include "view/draw_view.h"
#include "view/tool.h"

namespace {

// The work size of a document that has none to give: the A4 default of a new document.
constexpr LONG kDefaultWorkWidth = 210000;
constexpr LONG kDefaultWorkHeight = 297000;

// The rectangle moved by (dx, dy); a move past the coordinate range stops at its end.
CRect Moved(const RECT& r, int64_t dx, int64_t dy) {
  return CRect(ClampToInt(r.left + dx), ClampToInt(r.top + dy), ClampToInt(r.right + dx),
               ClampToInt(r.bottom + dy));
}

// The difference is taken in 64 bits: from -2000000000 to 2000000000 it is 4000000000, more than
// 32 bits hold. A flipped rectangle gives a negative size.
int64_t WidthOf(const RECT& r) { return int64_t{r.right} - r.left; }
int64_t HeightOf(const RECT& r) { return int64_t{r.bottom} - r.top; }

// The work size of the view's document, else of the object's, else the default.
CSize WorkSizeFor(CDrawView* pView, const CDrawObj* pObj) {
  const CDrawDoc* pDoc = pView ? pView->GetDocument() : nullptr;
  if (!pDoc && pObj) pDoc = pObj->m_pDocument;
  return pDoc ? pDoc->m_workSize : CSize(kDefaultWorkWidth, kDefaultWorkHeight);
}

// The copy a clipped drawing draws in place of an object: a text's characters as paths, a group's
// drawing copy, else a deep clone without document; appended to the list, grouped when asked.
void AppendDrawingCopy(CDrawObj* pObj, CDrawObjList& out, bool grouped) {
  if (pObj->IsKindOf(RUNTIME_CLASS(CObjText))) {
    CDrawObjList paths;
    if (!AppendCharPathObjects(static_cast<CObjText*>(pObj), paths)) return;
    for (CDrawObj* p : paths) p->m_bGrouped = grouped ? TRUE : FALSE;
    out.splice(out.end(), paths);
    return;
  }
  // A group is rebuilt member by member instead of cloned, so that texts inside it become paths as
  // well. CloneGroupForDrawing calls back here for its members, however deeply the groups nest.
  CDrawObj* pCopy = pObj->IsKindOf(RUNTIME_CLASS(CObjGroup))
                        ? CloneGroupForDrawing(static_cast<CObjGroup*>(pObj))
                        : pObj->Clone(nullptr, TRUE);
  if (!pCopy) return;
  if (grouped) pCopy->m_bGrouped = TRUE;
  out.push_back(pCopy);
}

// A drawing copy and, for a group, the member copies it owns.
void DeleteDrawingCopy(CDrawObj* pObj) {
  if (!pObj) return;
  if (pObj->IsKindOf(RUNTIME_CLASS(CObjGroup))) {
    CDrawObjList members;
    // The swap empties the group's own list before the group is deleted, so the group no longer
    // holds pointers to members that are already gone.
    members.swap(static_cast<CObjGroup*>(pObj)->m_members);
    for (CDrawObj* pMember : members) DeleteDrawingCopy(pMember);
  }
  pObj->Delete();
}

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
    // This is a reference, so the widening below changes the object itself and outlasts the
    // drawing: with left and right both 5000, right stays at 6000.
    CRect& pos = pObj->m_position;
    // Compared, not subtracted: an empty group's marker spans the whole coordinate range. An
    // edge at the end of the range stays there.
    if (pos.right == pos.left) pos.right = ClampToInt(int64_t{pos.left} + 1000);
    if (pos.bottom == pos.top) pos.bottom = ClampToInt(int64_t{pos.top} + 1000);
    CRect meet;
    // Only the position is compared, not the thickness of the outline, and edges that merely touch
    // do not count as meeting. In window-origin mode the position is not considered at all.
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
  // This also covers an empty list. PrintPictureOverObjectsBelow rules out the bottom-most object
  // beforehand, or the picture would be drawn into its own background.
  if (below.empty()) below.push_back(pObj);
  DrawObjects(pDC, rect, pMapper, below, pObj->m_groupNumber);
}

// The comparison is strict and made for each axis, so the area is a square: with a distance of 4,
// offsets of 3 and -3 match and an offset of 4 does not. A distance of 0 matches nothing.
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
  // Initialised first, because the bitmap is freed below whether or not the capture succeeded.
  ImgInitBitmap(&captured);
  const RECT r = rect;
  const bool ok = ImgCaptureDC(&captured, pDC, &r) == IMG_SUCCESS && pOut->CopyFrom(captured);
  ImgFreeBitmap(&captured);
  return ok;
}

// The background is input and output at once: it must already hold the pixels beneath fillRect,
// and the picture is laid into it before it is painted. A null background or a failed composite
// paints nothing.
BOOL CompositeWholePicture(CDC* pDC, const CImageBitmap& picture, const CRect& fillRect,
                           CImageBitmap* pBackground) {
  if (!pBackground || !picture.CompositeOver(pBackground, nullptr)) return FALSE;
  pBackground->Paint(pDC, fillRect, &fillRect);
  return TRUE;
}

BOOL CompositePictureOnScreen(CDC* pDC, const CImageBitmap& picture, const CRect& fillRect,
                              const CRect* pVisible) {
  if (pVisible && pVisible->Width() != 0 && pVisible->Height() != 0) {
    CRect part;
    // With a fill rectangle from 0 to 100 and a visible one from 60 to 200, only the strip from 60
    // to 100 is captured and composited.
    part.IntersectRect(*pVisible, fillRect);
    return CompositePictureInPart(pDC, picture, fillRect, part);
  }
  CImageBitmap background;
  if (!CaptureDCPixels(pDC, fillRect, &background)) return FALSE;
  return CompositeWholePicture(pDC, picture, fillRect, &background);
}

BOOL CompositePictureInPart(CDC* pDC, const CImageBitmap& picture, const CRect& fillRect, const CRect& part) {
  CImageBitmap background;
  if (!CaptureDCPixels(pDC, part, &background)) return FALSE;
  if (!picture.CompositePart(&background, fillRect, part)) return FALSE;
  background.Paint(pDC, part, nullptr);
  return TRUE;
}

// Nothing is read back from the device here. The objects below are rendered again into a bitmap of
// the picture's size, the picture is composited over them, and the finished bitmap is painted.
BOOL PrintPictureOverObjectsBelow(CDC* pDC, const CImageBitmap& picture, CDrawObj* pObj, const CRect& docRect,
                                  const CRect& fillRect, CCoordMapper* pMapper) {
  const int W = picture.GetInfoWidth(), H = picture.GetInfoHeight();
  if (docRect.Width() == 0 || docRect.Height() == 0) return FALSE;
  CImageBitmap background;
  if (!background.Create(W, H, 24, IMG_ORDER_BGR)) return FALSE;
  ImgFillBitmap(&background.GetBitmapHandle(), 0xFFFFFF);

  // The objects below this one, rendered at the picture's own resolution. The bottom-most object
  // of its page has nothing below it: its background stays white.
  COnePage* pPage = pObj->m_pDocument ? pObj->m_pDocument->GetCurrentPage() : nullptr;
  // The object must really be on the page, because DrawObjectsUpTo would take the whole list as
  // lying below an object it does not find. A successful search also means that front() has an
  // element to return.
  const bool hasBelow =
      pPage && pPage->Find(pObj) != pPage->m_objects.end() && pPage->m_objects.front() != pObj;
  if (hasBelow) {
    CDC* pImageDC = nullptr;
    if (ImgCreateBitmapDC(&background.GetBitmapHandle(), &pImageDC) != IMG_SUCCESS) return FALSE;
    // The numbers are needed before the drawing, since DrawObjectsUpTo picks the members of the
    // object's own group by them. They are cleared again right after it.
    NumberGroupsInList(pPage->m_objects);
    CCoordMapper local;
    local.m_originX = docRect.left;
    local.m_originY = docRect.top;
    // The scale maps docRect onto the whole bitmap: 400 pixels over 80000 units give 0.005 pixels
    // a unit, so the far edge lands on pixel 400. The zero test above protects this division.
    local.m_pixelsPerUnitX = double(W) / docRect.Width();
    local.m_pixelsPerUnitY = double(H) / docRect.Height();
    local.m_zoom = 1.0;
    CRect r = docRect;
    local.DocToDeviceRect(r);
    DrawObjectsUpTo(pImageDC, r, &local, pPage->m_objects, pObj);
    ImgDeleteBitmapDC(pImageDC);
    pPage->ClearGroupNumbers();
    background.UpdateInfo();
  }

  if (!picture.CompositeOver(&background, nullptr)) return FALSE;
  // The sheet rectangle in the printer's device units; the y offset with the y scale.
  CRect clip = pMapper->m_clipRect;
  LONG offsetX = pMapper->m_sheetOffsetX;
  pMapper->DocToDeviceLength(offsetX);
  const LONG offsetY = TruncHalfUp(pMapper->m_sheetOffsetY * pMapper->m_pixelsPerUnitY * pMapper->m_zoom);
  clip.OffsetRect(-(pMapper->m_originX + offsetX), -(pMapper->m_originY + offsetY));
  background.Paint(pDC, fillRect, pMapper->m_clipRect.IsRectEmpty() ? nullptr : &clip);
  return TRUE;
}

BOOL CObjPoly::DrawPictureTiled(CDC* pDC, const CRect& fillRect, CCoordMapper* pMapper) {
  if (!m_pPicture || !m_pPicture->GetBitmap()) return FALSE;
  CRect tile = pMapper->m_clipRect;
  tile.OffsetRect(-pMapper->m_originX, -pMapper->m_originY);
  CRect part;
  // A tile the picture does not reach needs no painting and counts as success. FALSE is kept for a
  // missing bitmap or a failed composite.
  if (!part.IntersectRect(tile, fillRect)) return TRUE;
  return CompositePictureInPart(pDC, *m_pPicture->GetBitmap(), fillRect, part);
}

// ---- path objects made of lists, and their node and clip operations ---------------------------

void CObjPoly::CombinePaths(CDrawObjList& objects) {
  m_nodes.clear();
  m_counts.clear();
  // Entries that are not paths leave the caller's list but are not deleted. The casts below depend
  // on this, and so does the constructor that casts the first object of the list.
  objects.remove_if([](CDrawObj* p) { return !p || !p->IsKindOf(RUNTIME_CLASS(CObjPoly)); });
  size_t nodes = 0, counts = 0;
  for (CDrawObj* p : objects) {
    nodes += static_cast<CObjPoly*>(p)->m_nodes.size();
    counts += static_cast<CObjPoly*>(p)->m_counts.size();
  }
  try {
    // Both arrays are built aside and swapped in together, so running out of memory cannot leave
    // counts that do not match the nodes.
    std::vector<PolyNode> allNodes;
    std::vector<int> allCounts;
    allNodes.reserve(nodes);
    allCounts.reserve(counts);
    for (CDrawObj* p : objects) {
      const auto* pPath = static_cast<const CObjPoly*>(p);
      allCounts.insert(allCounts.end(), pPath->m_counts.begin(), pPath->m_counts.end());
      allNodes.insert(allNodes.end(), pPath->m_nodes.begin(), pPath->m_nodes.end());
    }
    m_nodes.swap(allNodes);
    m_counts.swap(allCounts);
  } catch (const std::bad_alloc&) {
    // Out of memory the path is left without nodes.
  }
  m_nodes.shrink_to_fit();
  m_counts.shrink_to_fit();
  // Without nodes this keeps the old m_position, while IsClosed reports TRUE for a path that has
  // no subpaths.
  RecalcBounds();
  m_bClosed = IsClosed();
}

void CObjPoly::RebuildFromText(const std::string& text, CDrawView* pView) {
  CObjText* pText = m_pSourceText.get();
  if (!pText) return;
  pText->SetText(text, pView);
  CDrawObjList paths;
  const bool built = BuildCharPathObjects(pText, paths);
  if (built) CombinePaths(paths);
  // CombinePaths copies the nodes, so the character paths can go whether or not they were used.
  // When the conversion failed, the old outline stays.
  DeleteObjectList(paths);
  if (built) ReapplyFrames(pView);
}

// Finds the curve handle under the point for one selected node, or for the two coinciding ends of
// a closed subpath. It gathers up to four candidates, the control points of the cubic ending at
// the node and those of the cubic starting there, and returns the first one near enough. The
// result points into m_nodes and is good only until that array is reallocated.
PolyNode* CObjPoly::HitControlHandle(POINT point, CDrawView* pView) {
  if (!pView || pView->m_toolMode != kToolNodeEdit) return nullptr;
  const std::vector<PolyNode*>& selection = pView->m_nodeSelection;
  const int n = NodeCount();
  const bool single = selection.size() == 1;
  int first = -1, incoming = -1;
  if (single) {
    first = incoming = NodeIndexOf(selection[0]);
  } else if (selection.size() == 2) {
    // A closed subpath's first node and the closing node that lies on it: the node's handles are
    // the last cubic's and the first one's.
    first = NodeIndexOf(selection[0]);
    incoming = NodeIndexOf(selection[1]);
    if (first < 0 || incoming < 0) return nullptr;
    constexpr DWORD kClosing = NODE_LAST | NODE_CLOSED;
    // Walks the counts to the subpath that holds the first node: with counts 5 and 8 and node 5,
    // start becomes 5 and end 12.
    int start = 0, end = -1;
    for (int c : m_counts) {
      if (first < start + c) {
        end = start + c - 1;
        break;
      }
      start += c;
    }
    if (!(m_nodes[first].flags & NODE_FIRST) || (m_nodes[incoming].flags & kClosing) != kClosing ||
        first != start || incoming != end)
      return nullptr;
  }
  if (first < 0 || incoming < 0) return nullptr;

  int candidates[4];
  int count = 0;
  const PolyNode& in = m_nodes[incoming];
  // A cubic is stored as two control points and then its end node, so the incoming handles stand
  // at i - 2 and i - 1. For a single first node of a subpath, the nodes before it belong to
  // another subpath.
  if (NodeType(in) == NODE_BEZIER_END && !(single && (in.flags & NODE_FIRST)) && incoming >= 2 &&
      NodeType(m_nodes[incoming - 2]) == NODE_BEZIER1 && NodeType(m_nodes[incoming - 1]) == NODE_BEZIER2) {
    candidates[count++] = incoming - 2;
    candidates[count++] = incoming - 1;
  }
  if (!(single && (m_nodes[first].flags & NODE_LAST)) && first + 2 < n &&
      NodeType(m_nodes[first + 1]) == NODE_BEZIER1 && NodeType(m_nodes[first + 2]) == NODE_BEZIER2) {
    candidates[count++] = first + 1;
    candidates[count++] = first + 2;
  }
  const LONG tolerance = pView->ClientToDocLength(4);
  for (int i = 0; i < count; ++i)
    if (PointsNear(m_nodes[candidates[i]], point, tolerance)) return &m_nodes[candidates[i]];
  return nullptr;
}

void CObjPoly::DropOpenSubpaths() {
  if (m_counts.size() <= 1) return;
  size_t total = 0;
  for (int c : m_counts) {
    if (c < 0) return;
    total += static_cast<size_t>(c);
  }
  if (total > m_nodes.size()) return;
  size_t read = 0, write = 0;
  std::vector<int> kept;
  for (int c : m_counts) {
    const size_t k = static_cast<size_t>(c);
    const bool closed =
        k > 1 && m_nodes[read].x == m_nodes[read + k - 1].x && m_nodes[read].y == m_nodes[read + k - 1].y;
    if (closed) {
      // Kept subpaths slide down over dropped ones. With counts 5, 3, 5 and the middle one open,
      // the third is copied from index 8 to 5, and 10 nodes remain. The target lies before the
      // source, so a forward copy is right for overlapping ranges.
      if (write != read)
        std::copy(m_nodes.begin() + read, m_nodes.begin() + read + k, m_nodes.begin() + write);
      write += k;
      kept.push_back(c);
    }
    read += k;
  }
  // The array keeps its room: only the count of nodes in use goes down.
  m_nodes.resize(write);
  m_counts.swap(kept);
  RecalcBounds();
}

// ---- grid copies, fitting and scaling -------------------------------------------------------------

int MultiCopyObjects(CDrawView* pView, int gapY, int rows, int gapX, int columns) {
  CDrawDoc* pDoc = pView ? pView->GetDocument() : nullptr;
  if (!pDoc || pView->m_selection.empty()) return 1;
  CRect bounds;
  pView->GetSelectionBounds(bounds, TRUE);
  // A step is the size of the selection plus the gap: a width of 20000 and a gap of 5000 put the
  // third column 50000 to the right. The originals serve as the first cell.
  const int64_t stepX = WidthOf(bounds) + gapX, stepY = HeightOf(bounds) + gapY;
  // The selection grows only after the copying: the copies are of the selected objects alone.
  const std::vector<CDrawObj*> selected(pView->m_selection.begin(), pView->m_selection.end());
  // Each copy goes right above its source on the page. A path's copy needs nothing of the
  // document but its place, so the sources' places are looked up once rather than once a copy:
  // a grid of thousands of copies would otherwise search the page thousands of times.
  COnePage* pPage = pDoc->GetCurrentPage();
  std::unordered_map<const CDrawObj*, CDrawObjList::iterator> places;
  if (pPage) {
    const std::unordered_set<const CDrawObj*> paths = [&] {
      std::unordered_set<const CDrawObj*> out;
      for (const CDrawObj* pObj : selected)
        if (pObj->GetRuntimeClass() == RUNTIME_CLASS(CObjPoly)) out.insert(pObj);
      return out;
    }();
    for (auto it = pPage->m_objects.begin(); it != pPage->m_objects.end() && !paths.empty(); ++it)
      if (paths.count(*it)) places.emplace(*it, it);
  }
  auto copyOf = [&](CDrawObj* pObj) -> CDrawObj* {
    const auto place = places.find(pObj);
    if (place == places.end()) return pObj->Clone(pDoc, TRUE);
    CDrawObj* pCopy = pObj->Clone(nullptr, TRUE);
    // Inserting into a list leaves its iterators valid, so the stored places serve for all further
    // copies. As each copy goes directly above its source, later copies lie beneath earlier ones.
    pPage->m_objects.insert(std::next(place->second), pCopy);
    pCopy->m_pDocument = pDoc;
    pDoc->SetModifiedFlag();
    return pCopy;
  };
  CDrawObjList copies;
  for (int i = 1; i <= columns; ++i) {
    for (int j = 1; j <= rows; ++j) {
      if (i == 1 && j == 1) continue;
      const int64_t dx = (i - 1) * stepX, dy = (j - 1) * stepY;
      for (CDrawObj* pObj : selected) {
        CDrawObj* pCopy = copyOf(pObj);
        if (!pCopy) continue;
        pCopy->SetRect(Moved(pCopy->m_position, dx, dy));
        if (!pCopy->m_bGrouped) copies.push_back(pCopy);
      }
    }
  }
  pView->m_selection.splice(pView->m_selection.end(), copies);
  return 1;
}

// Computes a place for source that keeps its proportions: centred in target and as large as fits
// there, or, with mode 0, centred on the work area and scaled to less than a third of it. The
// output starts as source, so negative sizes, an empty target or a missing work size leave the
// rectangle unchanged.
void FitRectInRect(RECT* pOut, int mode, const RECT& target, const RECT& source, LONG workWidth,
                   LONG workHeight) {
  if (!pOut) return;
  *pOut = source;
  const double sw = static_cast<double>(WidthOf(source)), sh = static_cast<double>(HeightOf(source));
  if (sw < 0 || sh < 0) return;
  int64_t left, top, width, height;
  if (mode != 0) {
    const int64_t W = WidthOf(target), H = HeightOf(target);
    if (W <= 0 || H <= 0 || (sw == 0 && sh == 0)) return;
    // The larger ratio limits the scale. A 100 by 50 source in a 200 by 200 target has ratios 0.5
    // and 0.25, so it becomes 200 by 100 and starts 50 below the top. Two zero sizes were ruled
    // out above, so the ratio used as divisor is not zero.
    if (sw / W <= sh / H) {
      width = static_cast<int64_t>(sw / (sh / H));
      height = H;
      left = target.left + (W - width) / 2;
      top = target.top;
    } else {
      width = W;
      height = static_cast<int64_t>(sh / (sw / W));
      left = target.left;
      top = target.top + (H - height) / 2;
    }
  } else {
    if (workWidth <= 0 || workHeight <= 0) return;
    // The added 0.1 keeps the divisor above zero even for a source without size. If the width
    // decides, 70000 on a work width of 210000 gives 1.1 and a new width of 63636.
    const double f = std::max(sw / (workWidth / 3.0), sh / (workHeight / 3.0)) + 0.1;
    width = static_cast<int64_t>(sw / f);
    height = static_cast<int64_t>(sh / f);
    left = static_cast<int64_t>((workWidth - width + 1) * 0.5);
    top = static_cast<int64_t>((workHeight - height + 1) * 0.5);
  }
  pOut->left = ClampToInt(left);
  pOut->top = ClampToInt(top);
  pOut->right = ClampToInt(left + width);
  pOut->bottom = ClampToInt(top + height);
}

void FitObjectToRect(CDrawObj* pObj, int mode, const RECT& target, CDrawView* pView) {
  if (!pObj) return;
  const CSize work = WorkSizeFor(pView, pObj);
  CRect fitted;
  FitRectInRect(&fitted, mode, target, pObj->m_position, work.cx, work.cy);
  const CRect& pos = pObj->m_position;
  // Built completely before SetRect runs, because pos refers to the object's live position. It has
  // the old size at the new corner, so SetRect only moves the object and Transform does the
  // scaling.
  const CRect moved(fitted.left, fitted.top, ClampToInt(fitted.left + WidthOf(pos)),
                    ClampToInt(fitted.top + HeightOf(pos)));
  pObj->SetRect(moved);
  pObj->Transform(moved, fitted);
}

// Fits the objects as one block: a shared offset and a shared pair of frames keep their places
// relative to each other. Hidden and grouped objects do not count towards the bounds but are moved
// and scaled too.
void FitObjectsToRect(CDrawObjList& objects, int mode, const RECT& target, CDrawView* pView) {
  const CRect bounds = GetObjectsBounds(objects);
  // An empty list has empty bounds as well, so front() below is called only on a list with an
  // element.
  if (bounds.IsRectEmpty()) return;
  const CSize work = WorkSizeFor(pView, objects.front());
  CRect fitted;
  FitRectInRect(&fitted, mode, target, bounds, work.cx, work.cy);
  const int64_t dx = int64_t{fitted.left} - bounds.left, dy = int64_t{fitted.top} - bounds.top;
  const CRect moved = Moved(bounds, dx, dy);
  for (CDrawObj* pObj : objects) {
    if (!pObj) continue;
    pObj->SetRect(Moved(pObj->m_position, dx, dy));
    pObj->Transform(moved, fitted);
  }
}

void ScaleObjectsToSize(CDrawObjList& objects, SIZE size, CDrawView* pView) {
  const CRect bounds = GetObjectsBounds(objects);
  // Empty bounds (no object with an area) have no scale to take.
  if (bounds.IsRectEmpty() || size.cx <= 0 || size.cy <= 0) return;
  const double sx = static_cast<double>(size.cx) / WidthOf(bounds);
  const double sy = static_cast<double>(size.cy) / HeightOf(bounds);
  // Starts at the origin because each object is moved there by the corner of the bounds before it
  // is mapped. Width and height scale independently, so proportions may change.
  const CRect from(0, 0, ClampToInt(WidthOf(bounds)), ClampToInt(HeightOf(bounds)));
  const CRect to(0, 0, size.cx, size.cy);
  CCoordMapper* pMapper = pView ? &pView->m_screenMapper : TextScreenMapper();
  for (CDrawObj* pObj : objects) {
    if (!pObj) continue;
    pObj->SetRect(Moved(pObj->m_position, -int64_t{bounds.left}, -int64_t{bounds.top}));
    pObj->Transform(from, to);
    if (!pObj->IsKindOf(RUNTIME_CLASS(CObjText))) continue;
    auto* pText = static_cast<CObjText*>(pObj);
    if (!pText->m_bWrap) continue;
    // A wrapped text flowed into its new frame; its characters take the page's scale as well.
    const int count = std::min(pText->m_charCount, static_cast<int>(pText->m_chars.size()));
    for (int i = 0; i < count; ++i) {
      TextChar& c = pText->CharAt(i);
      c.width = TruncToInt(c.width * sx);
      c.height = TruncToInt(c.height * sy);
    }
    // The glyphs are regenerated once before the anchor is set, since a vertical text takes its
    // anchor from the first character's line rectangle, and once more afterwards for the new
    // anchor.
    pText->RegenerateGlyphs(pMapper);
    pText->m_anchor = pText->m_frame.TopLeft();
    if (pText->m_bVertical) {
      const RECT& cell = count > 0 ? pText->CharAt(0).lineRect : RECT{0, 0, 0, 0};
      pText->m_anchor.x = ClampToInt(pText->m_frame.right - WidthOf(cell));
    }
    pText->RegenerateGlyphs(pMapper);
  }
}

// UnionRect passes over empty rectangles, so the zero start does not pull the bounds to the origin
// and objects without an area add nothing.
CRect GetObjectsBounds(const CDrawObjList& objects) {
  CRect bounds(0, 0, 0, 0);
  for (const CDrawObj* pObj : objects)
    if (pObj && !pObj->m_bHidden && !pObj->m_bGrouped) bounds.UnionRect(bounds, pObj->m_position);
  return bounds;
}

// ---- placing an image file ---------------------------------------------------------------------------

CObjPoly* PlaceImageFile(const std::string& path, CObjPoly* pExisting, CDrawView* pView) {
  CDrawDoc* pDoc = pView ? pView->GetDocument() : nullptr;
  int width = 0, height = 0;
  UINT colors = 0;
  if (!pDoc || !CImageBitmap::ReadFileInfo(path, &width, &height, &colors) || width <= 0 || height <= 0)
    return nullptr;
  CObjPoly* pObj = pExisting;
  if (!pObj) {
    // A pixel is taken as a millimetre; a picture larger than the work area is brought inside it.
    const LONG W = pDoc->m_workSize.cx, H = pDoc->m_workSize.cy;
    int64_t w = width, h = height;
    if (W > 0 && H > 0 && (W < w * 1000 || H < h * 1000)) {
      // On a work area of 210000 by 297000, a picture of 630 by 297 pixels gives 3, and dividing
      // by 3.1 brings it to 203 by 95.
      const double f = std::max(w * 1000.0 / W, h * 1000.0 / H);
      if (f + 0.1 >= 1.0) {
        w = static_cast<int64_t>(w / (f + 0.1));
        h = static_cast<int64_t>(h / (f + 0.1));
      }
    }
    const int64_t left = static_cast<int64_t>((W - w * 1000 + 1.0) * 0.5);
    const int64_t top = static_cast<int64_t>((H - h * 1000 + 1.0) * 0.5);
    PolyNode nodes[5];
    MakeRectPath(nodes, ClampToInt(left), ClampToInt(top), ClampToInt(left + w * 1000),
                 ClampToInt(top + h * 1000));
    pObj = new CObjPoly(nodes, 5);
  }
  // A leftover gradient has to go, because drawing, storing and cloning all look for a gradient
  // before a picture.
  pObj->m_pPicture.reset();
  pObj->m_pGradient.reset();
  auto pPicture = std::make_unique<CImageData>();
  pPicture->LoadFile(path);
  pPicture->m_nFillMode = CImageData::kFillStretch;
  pObj->m_pPicture = std::move(pPicture);
  pObj->m_fillKind = kFillPicture;
  pObj->m_bBrush = TRUE;
  if (!pExisting) pDoc->Add(pObj);
  CRect selection;
  pView->GetSelectionBounds(selection, TRUE);
  // The bounds were read before the new picture is selected, so it is fitted into what was
  // selected at the time of the call. With nothing selected, mode 0 sizes it by the work area.
  FitObjectToRect(pObj, pView->m_selection.empty() ? 0 : 1, selection, pView);
  pView->Select(pObj, FALSE);
  return pObj;
}

// ---- copies for a clipped drawing --------------------------------------------------------------------

int CollectObjectsInRect(const CDrawObjList* pSource, CDrawObjList* pOut, const RECT* pRect) {
  // Returns 0 only for a missing list, and 1 even when no object met the rectangle. A null
  // rectangle takes all visible, ungrouped objects.
  if (!pSource || !pOut) return 0;
  for (CDrawObj* pObj : *pSource) {
    if (!pObj || pObj->m_bHidden || pObj->m_bGrouped) continue;
    CRect meet;
    if (pRect && !meet.IntersectRect(pObj->m_position, *pRect)) continue;
    AppendDrawingCopy(pObj, *pOut, false);
  }
  return 1;
}

CObjGroup* CloneGroupForDrawing(CObjGroup* pGroup) {
  if (!pGroup) return nullptr;
  CDrawObjList members;
  for (CDrawObj* pMember : pGroup->m_members)
    if (pMember) AppendDrawingCopy(pMember, members, true);
  return new CObjGroup(members, nullptr, nullptr);
}

// Deletes the objects themselves, members of groups included, so it is meant only for lists that
// own what they hold. Given a page's objects, it would leave the page with dangling pointers.
void DeleteObjectList(CDrawObjList& objects) {
  for (CDrawObj* pObj : objects) DeleteDrawingCopy(pObj);
  objects.clear();
}
