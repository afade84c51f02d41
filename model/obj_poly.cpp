/*
 * Implements the path object: a flat array of nodes, cut into subpaths by a second array of
 * counts, with a pen, a fill and optionally the text it was made from. The counts must add up to
 * the number of nodes, since drawing, storing and testing walk both arrays in step. SetRect,
 * Transform, Rotate and Slant carry the source text, and where needed the picture, along with the
 * nodes and bring m_position up to date. Drawing flattens the curves in document units, maps the
 * points to the device and then strokes or fills them. The view's node selection holds pointers
 * into the node array, so anything that reallocates the array makes that selection stale.
 */
#include "model/obj_poly.h"

#include <algorithm>
#include <cmath>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/geometry/bezier.h"
#include "model/geometry/node_edit.h"
#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"
#include "model/obj_list_geometry.h"
#include "model/shape_ops.h"
#include "platform/archive/archive.h"
#include "platform/framework/win_app.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

VEL_IMPLEMENT_SERIAL(CObjPoly, CDrawObj, 0)

namespace {

// Sane ceilings for what a file may claim, far above anything the editor makes.
constexpr DWORD kMaxSubpaths = 1u << 20;
// This is 16777216 nodes for all subpaths together, or 201326592 bytes at 12 bytes a node.
// Serialize checks it before it allocates the node array.
constexpr DWORD kMaxNodes = 1u << 24;
constexpr DWORD kMaxFrameKinds = 1u << 16;

void ThrowDamaged() { AfxThrowArchiveException(CArchiveException::genericException); }

// The mapper of the view's screen, or of a 96-dpi screen at zoom 1 without a view.
const CCoordMapper& ScreenMapper(CDrawView* pView) {
  static const CCoordMapper kDefault = [] {
    CCoordMapper m;
    // Pixels per inch times inches per document unit gives pixels per unit.
    m.m_pixelsPerUnitX = m.m_pixelsPerUnitY = 96 * kInchPerDocUnit;
    m.m_zoom = 1.0;
    return m;
  }();
  return pView ? pView->m_screenMapper : kDefault;
}

bool IsOutlineView(CDrawView* pView) { return pView && pView->m_screenMapper.m_bOutline; }

}  // namespace

CObjPoly::CObjPoly() { Reset(); }

CObjPoly::CObjPoly(const RECT& position) : CDrawObj(position) { Reset(); }

CObjPoly::CObjPoly(const PolyNode* nodes, int count) {
  Reset();
  if (count > 0) {
    m_nodes.assign(nodes, nodes + count);
    m_counts.assign(1, count);
  }
  RecalcBounds();
  m_bClosed = IsClosed();
}

// Takes pen and brush from the first path that is merged. CombinePaths has removed everything else
// from the caller's list by then, which makes the cast valid; an emptied list leaves the defaults
// of Reset.
CObjPoly::CObjPoly(CDrawObjList& objects) {
  Reset();
  CombinePaths(objects);
  if (objects.empty()) return;
  const auto* pFirst = static_cast<const CObjPoly*>(objects.front());
  m_bPen = pFirst->m_bPen;
  m_logpen = pFirst->m_logpen;
  m_bBrush = pFirst->m_bBrush;
  m_logbrush = pFirst->m_logbrush;
}

CObjPoly::~CObjPoly() = default;

// Drops the optional parts of the path and sets its defaults, but leaves the nodes and counts
// alone. The constructors call it before they fill in nodes.
void CObjPoly::Reset() {
  m_bSimplified = FALSE;
  m_pGradient.reset();
  m_pPicture.reset();
  m_pSourceText.reset();
  m_bSourceText = FALSE;
  m_fillKind = kFillPlain;
  m_frameKinds.clear();
  m_bContour = FALSE;
  std::fill(std::begin(m_contourParams), std::end(m_contourParams), 0);
  // With a running editor new paths take the main frame's current pen and outline colour and
  // the path line width.
  if (!AfxGetMainWnd()) return;
  if (const CMainFrame* pFrame = GetMainFrame()) {
    m_logpen.lopnStyle = static_cast<UINT>(pFrame->GetCurrentPenStyle());
    m_logpen.lopnWidth.x = pFrame->GetCurrentLineWidth();
    m_logpen.lopnColor = pFrame->GetCurrentLineColor();
  }
  m_lineWidth = 50;
}

// ---- stored record ---------------------------------------------------------------------------

void CObjPoly::Serialize(CArchive& ar) {
  // Reading must follow the order of writing field by field. The number of nodes is not stored:
  // the reader gets it by adding up the counts, so counts that disagree with the nodes would shift
  // everything after them.
  SerializeBase(ar);
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(m_counts.size());
    for (int c : m_counts) ar << c;
    for (const PolyNode& n : m_nodes) ar << n.x << n.y << n.flags;
    // Derived from what the path really holds, because the reader decides by this value which fill
    // record follows.
    m_fillKind = m_pGradient ? kFillGradient : m_pPicture ? kFillPicture : kFillPlain;
    ar << static_cast<WORD>(m_fillKind);
    if (m_pGradient)
      SerializeGradation(ar, *m_pGradient);
    else if (m_pPicture)
      m_pPicture->Serialize(ar);
    // The flag follows the text the path holds.
    m_bSourceText = m_pSourceText ? TRUE : FALSE;
    ar << static_cast<DWORD>(m_bSourceText);
    if (m_pSourceText) {
      m_pSourceText->Serialize(ar);
      ar << static_cast<DWORD>(m_frameKinds.size());
      for (DWORD kind : m_frameKinds) ar << kind;
    }
    ar << static_cast<DWORD>(m_bContour ? 1 : 0);
    if (m_bContour) ar << m_contourParams[0] << m_contourParams[1] << m_contourParams[2];
    return;
  }

  DWORD n = 0;
  ar >> n;
  // A count takes 4 bytes, so 1000 counts with only 3000 bytes left cannot be true. The test
  // stands before the vector is sized, so a damaged number cannot ask for a huge allocation.
  if (n > kMaxSubpaths || ULONGLONG(n) * 4 > ar.GetBytesRemaining()) ThrowDamaged();
  std::vector<int> counts(n);
  ULONGLONG total = 0;
  for (DWORD i = 0; i < n; ++i) {
    ar >> counts[i];
    if (counts[i] < 1) ThrowDamaged();
    total += static_cast<ULONGLONG>(counts[i]);
    if (total > kMaxNodes) ThrowDamaged();
  }
  if (total * 12 > ar.GetBytesRemaining()) ThrowDamaged();
  std::vector<PolyNode> nodes(static_cast<size_t>(total));
  for (PolyNode& node : nodes) ar >> node.x >> node.y >> node.flags;
  // Moved in only after all nodes were read, so an exception above leaves the former counts and
  // nodes in place together.
  m_counts = std::move(counts);
  m_nodes = std::move(nodes);
  m_bClosed = IsClosed();

  WORD kind = 0;
  ar >> kind;
  m_pGradient.reset();
  m_pPicture.reset();
  if (kind == kFillGradient) {
    auto rec = std::make_unique<GradationRecord>();
    SerializeGradation(ar, *rec);
    m_pGradient = std::move(rec);
    m_fillKind = kFillGradient;
  } else if (kind == kFillPicture) {
    auto picture = std::make_unique<CImageData>();
    picture->Serialize(ar);
    m_pPicture = std::move(picture);
    m_fillKind = kFillPicture;
  } else {
    m_fillKind = kFillPlain;
  }

  // Only these two formats carry the source text and the contour values. With another format
  // reading ends here and those members keep their values.
  const int version = ArchiveFormatVersion(ar);
  if (version == 8 || version == 10) {
    DWORD flag = 0;
    ar >> flag;
    m_pSourceText.reset();
    m_frameKinds.clear();
    m_bSourceText = flag == 1 ? TRUE : FALSE;
    if (m_bSourceText) {
      auto text = std::make_unique<CObjText>();
      text->Serialize(ar);
      m_pSourceText = std::move(text);
      DWORD kinds = 0;
      ar >> kinds;
      if (kinds > kMaxFrameKinds || ULONGLONG(kinds) * 4 > ar.GetBytesRemaining()) ThrowDamaged();
      m_frameKinds.resize(kinds);
      for (DWORD& kind : m_frameKinds) ar >> kind;
    }
    ar >> flag;
    m_bContour = flag != 0;
    if (m_bContour) ar >> m_contourParams[0] >> m_contourParams[1] >> m_contourParams[2];
  }
}

// ---- style -------------------------------------------------------------------------------------

void CObjPoly::SetNoFill() {
  // Clearing the brush alone would not be enough: Draw paints a gradient or picture whenever the
  // path holds one, without looking at m_bBrush.
  m_pGradient.reset();
  m_pPicture.reset();
  CDrawObj::SetNoFill();
}

void CObjPoly::SetFillColor(COLORREF color, BOOL bRedraw) {
  m_pGradient.reset();
  m_pPicture.reset();
  CDrawObj::SetFillColor(color, bRedraw);
}

void CObjPoly::SetGradientFill(const GradationRecord& rec) {
  m_pPicture.reset();
  m_pGradient = std::make_unique<GradationRecord>(rec);
  m_fillKind = kFillGradient;
  // The gradient frame starts as the box of the path. Transform later compares its size with the
  // old frame to decide whether it follows the shape or is scaled by itself.
  m_gradFrame = m_position;
  m_bBrush = TRUE;
}

// ---- drawing -----------------------------------------------------------------------------------

void CObjPoly::Draw(CDC* pDC, CCoordMapper* pMapper) {
  // A grouped path draws nothing through this call. Otherwise the method chooses pen and brush,
  // flattens the path, and paints it in one of three ways: a gradient or picture clipped to the
  // shape, a filled polygon, or the bare outline.
  if (m_bGrouped) return;
  CBrush brush;
  if (!brush.CreateBrushIndirect(&m_logbrush)) return;

  LOGPEN lp = m_logpen;
  LONG width = m_lineWidth;
  if (pMapper) pMapper->DocToDeviceLength(width);
  lp.lopnWidth.x = std::max<LONG>(width, 1);
  lp.lopnWidth.y = 0;

  const bool outline = pMapper && !pDC->IsPrinting() && !pMapper->m_bWindowOrigin && pMapper->m_bOutline;
  if (outline) {
    lp.lopnWidth.x = 1;
    // A path without a pen, or with a white one, would not show in outline view, so it is drawn in
    // solid black there.
    if (!m_bPen || lp.lopnStyle == PS_NULL || lp.lopnColor == 0xFFFFFF) {
      lp.lopnStyle = PS_SOLID;
      lp.lopnColor = 0;
    }
  }
  // This changes the object for good, not only for the present drawing.
  if (m_logpen.lopnStyle == PS_NULL && m_bPen) m_bPen = FALSE;

  CPen pen;
  const bool usePen = m_bPen || outline;
  // Leaving here is still possible without restoring anything, as no object has been selected into
  // the context yet.
  if (usePen && !pen.CreatePenIndirect(&lp)) return;
  CBrush* pOldBrush = nullptr;
  CGdiObject* pOldBrushObj = nullptr;
  if (m_bBrush && !outline)
    pOldBrush = pDC->SelectObject(&brush);
  else
    pOldBrushObj = pDC->SelectStockObject(NULL_BRUSH);
  CPen* pOldPen = nullptr;
  CGdiObject* pOldPenObj = nullptr;
  if (usePen)
    pOldPen = pDC->SelectObject(&pen);
  else
    pOldPenObj = pDC->SelectStockObject(NULL_PEN);

  // Tiled printing and label cells: only the part of the path inside the tile (a little more,
  // so that thick outlines reach the tile's edge) is flattened and drawn. Open subpaths keep every
  // piece that lies inside.
  std::unique_ptr<CObjPoly> clipped;
  const CObjPoly* source = this;
  if (pMapper && pMapper->m_bClip) {
    CRect tile = pMapper->m_clipRect;
    // The margin of 5 is in device units and so comes before the mapping, while half the line
    // width is in document units and comes after it.
    tile.InflateRect(5, 5);
    pMapper->DeviceToDocRect(tile);
    tile.NormalizeRect();
    const LONG half = m_lineWidth / 2;
    tile.InflateRect(half, half);
    // The clipped path is owned here. If it is null, no points are made and the method goes
    // straight on to restoring the pen and brush.
    clipped.reset(ClipObjectToRect(this, tile));
    source = clipped.get();
  }
  const int subpaths = source ? source->SubpathCount() : 0;
  // The flattening functions are not told the size of the buffer, so these factors must cover the
  // most points a node can yield. An unclipped path of 4 nodes gets room for 4 * 11 + 1 = 45
  // points.
  const size_t perNode = clipped ? 36 : 11;
  std::vector<POINT> points(source ? source->m_nodes.size() * perNode + 1 : 1);
  std::vector<int> pointCounts(std::max(subpaths, 1));
  int total = 0;
  if (source && !source->m_nodes.empty())
    total = clipped ? FlattenSubpathsAdaptive(points.data(), pointCounts.data(), source->m_nodes.data(),
                                              subpaths, source->m_counts.data(), nullptr)
                    : FlattenSubpaths(points.data(), pointCounts.data(), source->m_nodes.data(), subpaths,
                                      source->m_counts.data(), nullptr);
  const BOOL closed = source ? source->m_bClosed : FALSE;
  CRect fillRect = m_position;
  if (pMapper) {
    for (int i = 0; i < total; ++i) pMapper->DocToDevicePoint(points[i]);
    pMapper->DocToDeviceRect(fillRect);
  }
  std::vector<DWORD> lineCounts(pointCounts.begin(), pointCounts.end());

  auto strokeOutline = [&] {
    pDC->BeginPath();
    if (!pDC->PolyPolyline(points.data(), lineCounts.data(), subpaths)) {
      const POINT* p = points.data();
      for (int s = 0; s < subpaths; p += pointCounts[s], ++s) pDC->Polyline(p, pointCounts[s]);
    }
    pDC->EndPath();
    pDC->StrokePath();
  };

  if (total > 0) {
    // A gradient or picture is painted over a whole rectangle, so the outline is turned into a
    // clip region that cuts it to shape. That takes a closed path.
    if (closed && !outline && pMapper && (m_pGradient || m_pPicture)) {
      std::vector<POINT> devPoints(points.begin(), points.begin() + total);
      // A clip region is given in device coordinates. The points get there by subtracting the
      // window origin or through LPtoDP, and are used as they stand when the mapper works from the
      // device origin.
      if (pMapper->m_bWindowOrigin) {
        const CPoint org = pDC->GetWindowOrg();
        for (POINT& p : devPoints) p.x -= org.x, p.y -= org.y;
      } else if (!pMapper->m_bDeviceOrigin) {
        pDC->LPtoDP(devPoints.data(), total);
      }
      CRgn rgn;
      // ALTERNATE leaves areas covered twice unfilled, so an inner subpath, such as the inside of
      // a ring, becomes a hole.
      rgn.CreatePolyPolygonRgn(devPoints.data(), pointCounts.data(), subpaths, ALTERNATE);
      if (pMapper->m_bWindowOrigin) {
        CRgn visible;
        visible.CreateRectRgnIndirect(&pMapper->m_visibleRect);
        // Selecting a region replaces the former clip, so the visible rectangle has to be worked
        // into the new one or the fill could spill outside it.
        rgn.CombineRgn(&rgn, &visible, RGN_AND);
      }
      pDC->SelectClipRgn(&rgn);
      if (m_pGradient) {
        FillPolyGradation(pDC, this, *m_pGradient, fillRect.TopLeft(), pMapper);
      } else {
        CImageBitmap* pImage = m_pPicture->GetBitmap();
        if (m_pPicture->m_bAlphaEffect && pImage && pImage->HasAlpha())
          DrawPictureFill(pDC, fillRect, pMapper);
        else
          m_pPicture->Draw(pDC, fillRect, pMapper);
      }
      // The shape's region must go before the stroke: a line is centred on the outline, and the
      // region would cut off its outer half.
      if (pMapper->m_bWindowOrigin) {
        CRgn visible;
        visible.CreateRectRgnIndirect(&pMapper->m_visibleRect);
        pDC->SelectClipRgn(&visible);
      } else {
        pDC->SelectClipRgn(nullptr);
      }
      strokeOutline();
      if (pMapper->m_bWindowOrigin) pDC->SelectClipRgn(nullptr);
    } else if (closed && !outline) {
      if (m_bBrush) {
        pDC->BeginPath();
        if (!pDC->PolyPolygon(points.data(), pointCounts.data(), subpaths)) {
          const POINT* p = points.data();
          for (int s = 0; s < subpaths; p += pointCounts[s], ++s) pDC->Polyline(p, pointCounts[s]);
        }
        pDC->EndPath();
        pDC->StrokeAndFillPath();
      } else {
        strokeOutline();
      }
    } else {
      strokeOutline();
    }
  }

  // The pen and brush are local objects that are destroyed on return, so they must be out of the
  // context first. Whichever pointer was set above names the object to put back.
  if (pOldPen)
    pDC->SelectObject(pOldPen);
  else if (pOldPenObj)
    pDC->SelectObject(pOldPenObj);
  if (pOldBrush)
    pDC->SelectObject(pOldBrush);
  else if (pOldBrushObj)
    pDC->SelectObject(pOldBrushObj);
}

// ---- geometry ----------------------------------------------------------------------------------

void CObjPoly::AppendNode(const PolyNode& node) {
  // Nodes are counted into the first subpath only, so this serves a path that is being built as a
  // single piece. A node on the same spot as the last one is not stored again.
  if (m_counts.empty()) m_counts.push_back(0);
  if (m_nodes.empty() || node.x != m_nodes.back().x || node.y != m_nodes.back().y) {
    m_nodes.push_back(node);
    ++m_counts[0];
    RecalcBounds();
  }
  // An end node that falls on the last node passes its flags to it, so the subpath is ended
  // without a duplicate node.
  PolyNode& last = m_nodes.back();
  if (last.x == node.x && last.y == node.y && (node.flags & NODE_LAST)) {
    last.flags = node.flags;
    RecalcBounds();
  }
}

// Sets m_position to the box of the drawn outline, curves included. A node sequence that makes no
// sense has its flags normalised and is tried again, four rounds in all; after that a fixed square
// from 100 to 300 is used and FALSE returned. Without nodes the position is left untouched.
BOOL CObjPoly::RecalcBounds() {
  if (m_nodes.empty()) return FALSE;
  const int n = NodeCount();
  POINT buf[128];
  for (int attempt = 0; attempt < 4; ++attempt) {
    // The on-curve nodes are all part of the outline. A curve whose control points lie inside
    // their bounds adds nothing to them (its flattened points stay within the box of its four
    // nodes), so only the other curves are flattened: the result is the one of flattening every
    // curve, found in one pass over the nodes.
    RECT rc;
    ResetBounds(&rc);
    for (const PolyNode& node : m_nodes) {
      const DWORD type = NodeType(node);
      if (type != NODE_LINE && type != NODE_BEZIER_END) continue;
      rc.left = std::min(rc.left, node.x);
      rc.top = std::min(rc.top, node.y);
      rc.right = std::max(rc.right, node.x);
      rc.bottom = std::max(rc.bottom, node.y);
    }
    const RECT onCurve = rc;
    auto inside = [&](const PolyNode& p) {
      return p.x >= onCurve.left && p.x <= onCurve.right && p.y >= onCurve.top && p.y <= onCurve.bottom;
    };
    int i = 0;
    bool ok = true;
    while (i < n) {
      const DWORD type = NodeType(m_nodes[i]);
      if (type == NODE_LINE) {
        ++i;
      } else if (type == NODE_BEZIER1 && i >= 1 && i + 2 < n && NodeType(m_nodes[i + 1]) == NODE_BEZIER2 &&
                 NodeType(m_nodes[i + 2]) == NODE_BEZIER_END) {
        // For ends at (0, 0) and (100, 0) with control points at (0, 80) and (100, 80), the
        // controls lie outside the on-curve box, so the curve is flattened and the bottom edge
        // grows to about 60, not to 80.
        if (!inside(m_nodes[i]) || !inside(m_nodes[i + 1]))
          FlattenBezierAutoBounds(&rc, buf, &m_nodes[i - 1], FALSE);
        i += 3;
      } else {
        ok = false;
        break;
      }
    }
    if (ok) {
      m_position = rc;
      return TRUE;
    }
    int start = 0;
    for (int c : m_counts) {
      // The limit keeps the last subpath inside the array when the counts claim more nodes than
      // there are.
      NormalizeSubpathFlags(&m_nodes[start], std::min(c, n - start));
      start += c;
      if (start >= n) break;
    }
  }
  m_position = CRect(100, 100, 300, 300);
  return FALSE;
}

// Goes by coordinates, not by flags: every subpath must end exactly where it starts, and one open
// subpath makes the whole path open. A subpath of one node counts as closed, while counts that run
// past the nodes give FALSE.
BOOL CObjPoly::IsClosed() const {
  size_t start = 0;
  for (int c : m_counts) {
    if (c < 1 || start + c > m_nodes.size()) return FALSE;
    const PolyNode& a = m_nodes[start];
    const PolyNode& b = m_nodes[start + c - 1];
    if (a.x != b.x || a.y != b.y) return FALSE;
    start += c;
  }
  return TRUE;
}

void CObjPoly::SetRect(const RECT& rect) {
  if (rect == m_position) return;
  CRect norm(rect);
  norm.NormalizeRect();
  // An upright rectangle of the same size is a plain move, which shifts the nodes without any
  // scaling error. A flipped one, say from 150 to 50, goes through the mapping below even when its
  // size is the same.
  if (norm == CRect(rect) && norm.Width() == m_position.Width() && norm.Height() == m_position.Height()) {
    // A move far across the coordinate range stops at its end instead of wrapping round.
    const int64_t dx = int64_t{rect.left} - m_position.left, dy = int64_t{rect.top} - m_position.top;
    for (PolyNode& node : m_nodes) node.x = ClampToInt(node.x + dx), node.y = ClampToInt(node.y + dy);
    // The text moves by the path's offset: its own bounds are not the path's.
    if (m_pSourceText) m_pSourceText->MoveBy(ClampToInt(dx), ClampToInt(dy));
  } else {
    if (!m_nodes.empty()) MapPointsRect(m_position, rect, m_nodes.data(), NodeCount());
    if (m_pPicture) m_pPicture->ScaleWithRect(m_position, CRect(rect));
    // The text is mapped as the nodes are, from the path's position.
    if (m_pSourceText) m_pSourceText->FollowPathMap(m_position, rect);
  }
  // Assigned last, because the mappings above need the old position as their source frame.
  m_position = norm;
}

// The frames need not be the path's own box: FitObjectsToRect passes the bounds of a whole set of
// objects, so each one keeps its place within the set.
void CObjPoly::Transform(const RECT& oldFrameArg, const RECT& newFrameArg) {
  // The frames may be this path's own position, which changes on the way.
  const RECT oldFrame = oldFrameArg, newFrame = newFrameArg;
  if (m_pPicture) {
    // A frame moved wholly to the other side turns the picture over with the shape.
    if (newFrame.left >= oldFrame.right || newFrame.right <= oldFrame.left) m_pPicture->MirrorHorizontal();
    if (newFrame.top >= oldFrame.bottom || newFrame.bottom <= oldFrame.top) m_pPicture->FlipVertical();
    m_pPicture->ScaleWithRect(CRect(oldFrame), CRect(newFrame));
  }
  if (!m_nodes.empty()) MapPointsRect(oldFrame, newFrame, m_nodes.data(), NodeCount());
  RecalcBounds();
  if (m_pSourceText) m_pSourceText->FollowPathMap(oldFrame, newFrame);
  const CRect o(oldFrame), nw(newFrame);
  // A gradient frame as large as the old frame is taken to cover the shape and simply becomes the
  // new bounds, which is why RecalcBounds runs before this.
  if (m_gradFrame.Width() == o.Width() && m_gradFrame.Height() == o.Height()) {
    m_gradFrame = m_position;
  } else {
    // A mirrored frame turns the shape over, not the gradient: the factors are sizes. Signed
    // factors would give the gradient frame a negative width or height, and a frame with no
    // positive size paints nothing, so the mirrored path would lose its gradient for good.
    const double sx = o.Width() ? std::abs(double(nw.Width()) / o.Width()) : 0.0;
    const double sy = o.Height() ? std::abs(double(nw.Height()) / o.Height()) : 0.0;
    // If the old frame is 100 wide and the new one is mirrored to -50, the factor is 0.5 and a
    // gradient frame 80 wide becomes 40. The scaled frame starts at 0, 0.
    m_gradFrame = CRect(0, 0, TruncHalfUp(m_gradFrame.Width() * sx), TruncHalfUp(m_gradFrame.Height() * sy));
    m_fillOffsetX = TruncHalfUp(m_fillOffsetX * sx);
    m_fillOffsetY = TruncHalfUp(m_fillOffsetY * sy);
    m_frameValue1 = TruncHalfUp(m_frameValue1 * sx);
    m_frameValue2 = TruncHalfUp(m_frameValue2 * sy);
  }
}

void CObjPoly::Rotate(double angle) {
  // A picture that cannot be turned stops the whole rotation before a node has moved, so fill and
  // outline stay together.
  if (m_pPicture && !m_pPicture->Rotate(static_cast<int>(angle))) return;
  if (angle < 0) angle = std::fmod(angle + 360.0, 360.0);
  // The centre is taken from the bounds before the nodes move, and the source text is later turned
  // about the same point. The sum is formed in 64 bits, as two large edges could overflow.
  const LONG cx = static_cast<LONG>((int64_t(m_position.left) + m_position.right) / 2);
  const LONG cy = static_cast<LONG>((int64_t(m_position.top) + m_position.bottom) / 2);
  const double a = angle * 3.1415926535 / 180;
  const double c = std::cos(a), s = std::sin(a);
  for (PolyNode& node : m_nodes) {
    const double dx = double(node.x) - cx, dy = double(node.y) - cy;
    // At 90 degrees a node at (10, 0) from the centre goes to (0, 10), which is clockwise because
    // y grows downwards.
    node.x = TruncToInt(dx * c - dy * s + cx);
    node.y = TruncToInt(dx * s + dy * c + cy);
  }
  RecalcBounds();
  if (m_pSourceText) m_pSourceText->FollowPathRotation(angle, POINT{cx, cy});
}

void CObjPoly::Slant(double angle) {
  if (m_pPicture && !m_pPicture->Slant(static_cast<int>(angle), 0)) return;
  const double t = std::tan(angle * 3.1415926535 / 180);
  // The bottom edge stays where it is and each node shifts by its height above it: at 45 degrees a
  // node 100 above the bottom moves 100 to the right. The text is given the same edge, read before
  // the bounds change.
  const LONG bottom = m_position.bottom;
  for (PolyNode& node : m_nodes) node.x = TruncToInt((double(bottom) - node.y) * t + node.x + 0.5);
  RecalcBounds();
  if (m_pSourceText) m_pSourceText->FollowPathSlant(angle, bottom);
}

void CObjPoly::MovePoint(POINT from, POINT to) {
  for (size_t i = 0; i < m_nodes.size(); ++i) {
    if (m_nodes[i].x == from.x && m_nodes[i].y == from.y) {
      PolyNode& last = m_nodes.back();
      // When the last node lies on the first, both move, so a closed outline stays closed. The
      // loop stops at the first match, and other nodes on the same spot stay.
      if (i == 0 && m_nodes.size() > 1 && last.x == from.x && last.y == from.y) last.x = to.x, last.y = to.y;
      m_nodes[i].x = to.x;
      m_nodes[i].y = to.y;
      break;
    }
  }
  RecalcBounds();
}

void CObjPoly::MoveSelectedNodes(POINT from, POINT to, CDrawView* pView) {
  if (!pView || pView->m_nodeSelection.empty()) return;
  const std::vector<PolyNode*>& selection = pView->m_nodeSelection;
  const LONG dx = to.x - from.x, dy = to.y - from.y;
  const int n = NodeCount();
  for (size_t s = 0; s < selection.size(); ++s) {
    const int i = NodeIndexOf(selection[s]);
    if (i < 0) continue;
    m_nodes[i].x += dx;
    m_nodes[i].y += dy;
    // The handles beside a node move with it, so the curve keeps its shape there. A handle that is
    // selected itself moves in its own turn and is left out here. Only the neighbouring selection
    // entries are compared, so this relies on the selection being in node order.
    if (NodeType(m_nodes[i]) == NODE_BEZIER_END && i >= 1 &&
        (s == 0 || selection[s - 1] != &m_nodes[i - 1])) {
      m_nodes[i - 1].x += dx;
      m_nodes[i - 1].y += dy;
    }
    if (i + 1 < n && NodeType(m_nodes[i + 1]) == NODE_BEZIER1 &&
        (s + 1 >= selection.size() || selection[s + 1] != &m_nodes[i + 1])) {
      m_nodes[i + 1].x += dx;
      m_nodes[i + 1].y += dy;
    }
  }
  RecalcBounds();
}

void CObjPoly::DropRedundantNodes() {
  std::vector<PolyNode> out;
  out.reserve(m_nodes.size() + 10);
  size_t start = 0;
  for (int& count : m_counts) {
    const size_t first = out.size();
    for (int j = 0; j < count; ++j) {
      const PolyNode& node = m_nodes[start + j];
      // Counts the nodes kept in this subpath alone, so a run is not joined across the border
      // between two subpaths.
      const size_t k = out.size() - first;
      if (NodeType(node) == NODE_LINE && k >= 2 && NodeType(out.back()) == NODE_LINE) {
        const PolyNode& p1 = out[out.size() - 1];
        const PolyNode& p2 = out[out.size() - 2];
        if ((p2.x == p1.x && p1.x == node.x) || (p2.y == p1.y && p1.y == node.y)) {
          // Overwriting the last kept node removes the middle one of three: at equal y, x values
          // 0, 50, 100 become 0, 100. Longer runs shrink step by step to their two ends. Slanted
          // lines are not simplified.
          out.back() = node;
          continue;
        }
      }
      out.push_back(node);
    }
    start += count;
    count = static_cast<int>(out.size() - first);
  }
  m_nodes = std::move(out);
}

// ---- hit tests ---------------------------------------------------------------------------------

BOOL CObjPoly::HitTest(int x, int y, CDrawView* pView, BOOL bGroupMember) {
  if (!CDrawObj::HitTest(x, y, pView, bGroupMember)) return FALSE;
  // A filled, closed path is hit anywhere in its area. An open or unfilled one, or a path in
  // outline view, is hit only within 3 device units of its line.
  if (m_bBrush && !IsOutlineView(pView) && m_bClosed && !m_nodes.empty()) {
    // The position bounds every subpath, so a point in any piece of the path is tested.
    RECT bounds = m_position;
    return PtInPath(m_nodes.data(), NodeCount(), SubpathCount(), m_counts.data(), x, y, &bounds);
  }
  return HitTestNode(CPoint(x, y), pView, nullptr, 3);
}

// Looks for the segment under the point; the view keeps the piece of the outline that was found,
// and the node selection, when given, gets the segment's nodes.
BOOL CObjPoly::HitTestNode(POINT point, CDrawView* pView, std::vector<PolyNode*>* pSelection, int tolerance) {
  // The tolerance comes in device units and the nodes are in document units, so it is converted to
  // keep the same reach on the screen at any zoom.
  LONG t = tolerance;
  ScreenMapper(pView).DeviceToDocLength(t);
  NodeSelection found;
  POINT foot;
  const int segment = SelectSegmentAt(NodeCount(), m_nodes.data(), point.x, point.y, t, found, &foot);
  if (segment < 0) return FALSE;
  if (pView) {
    pView->m_lastSegment = segment;
    pView->m_lastSegmentPoint = foot;
  }
  if (pSelection)
    for (int index : found)
      if (index >= 0 && index < NodeCount()) pSelection->push_back(&m_nodes[static_cast<size_t>(index)]);
  return TRUE;
}

// Returns the first on-curve node less than 4 device units away in both x and y, which is not
// necessarily the nearest. The output point is written only on success.
BOOL CObjPoly::SnapToNode(POINT point, CDrawView* pView, POINT* pOut) {
  const CCoordMapper& mapper = ScreenMapper(pView);
  for (const PolyNode& node : m_nodes) {
    const DWORD type = NodeType(node);
    if (type != NODE_LINE && type != NODE_BEZIER_END) continue;
    LONG dx = std::abs(node.x - point.x), dy = std::abs(node.y - point.y);
    if (mapper.DocToDeviceLength(dx) < 4 && mapper.DocToDeviceLength(dy) < 4) {
      *pOut = {node.x, node.y};
      return TRUE;
    }
  }
  return FALSE;
}

// The buffer needs room for all nodes, since control points are written out along with the
// on-curve ones.
BOOL CObjPoly::GetPoints(POINT* pPoints) {
  for (size_t i = 0; i < m_nodes.size(); ++i) pPoints[i] = {m_nodes[i].x, m_nodes[i].y};
  return TRUE;
}

// Draws the segments on both sides of each selected node with the pen and drawing mode the context
// already has. Selected control points are passed over, because their curve is drawn from its end
// nodes.
void CObjPoly::DrawNodeSegments(CDC* pDC, CDrawView* pView) {
  if (!pView) return;
  const std::vector<PolyNode*>& sel = pView->m_nodeSelection;
  const int n = NodeCount();
  POINT buf[128];
  // The end node of the segment that starts at node i.
  auto segmentEnd = [&](int i) {
    return NodeType(m_nodes[i + 1]) == NODE_BEZIER1 && i + 3 < n ? i + 3 : i + 1;
  };
  auto drawFrom = [&](int i) {  // the segment that starts at node i
    int count;
    if (segmentEnd(i) == i + 3) {
      count = FlattenBezierAuto(buf, &m_nodes[i]);
    } else {
      buf[0] = {m_nodes[i].x, m_nodes[i].y};
      buf[1] = {m_nodes[i + 1].x, m_nodes[i + 1].y};
      count = 2;
    }
    for (int k = 0; k < count; ++k) pView->m_screenMapper.DocToDevicePoint(buf[k]);
    pDC->MoveTo(buf[0]);
    pDC->PolylineTo(buf + 1, count - 1);
  };
  for (size_t s = 0; s < sel.size(); ++s) {
    const int i = NodeIndexOf(sel[s]);
    if (i < 0) continue;
    const DWORD type = NodeType(m_nodes[i]);
    if (type == NODE_BEZIER1 || type == NODE_BEZIER2) continue;
    if (!(m_nodes[i].flags & NODE_FIRST) && i >= 1) {
      const int prev = type == NODE_BEZIER_END && i >= 3 ? i - 3 : i - 1;
      drawFrom(prev);
    }
    if ((m_nodes[i].flags & NODE_LAST) || i + 1 >= n) continue;
    // The segment after the node ends on node i + 1, or on i + 3 for a cubic. When that end is the
    // next selected node, it draws the segment as the one before it: drawn twice, the XOR
    // feedback would cancel out.
    // The control points of a selected curve segment stand between its two ends in the list.
    const int end = segmentEnd(i);
    size_t next = s + 1;
    while (next < sel.size() && NodeIndexOf(sel[next]) >= 0 &&
           (NodeType(*sel[next]) == NODE_BEZIER1 || NodeType(*sel[next]) == NODE_BEZIER2))
      ++next;
    // With line nodes 3 and 4 selected, node 3 leaves the segment between them to node 4, which
    // draws it as its incoming one.
    const bool nextDraws = next < sel.size() && NodeIndexOf(sel[next]) == end;
    if (!nextDraws) drawFrom(i);
  }
}

// Gives -1 for a pointer that lies outside this path's array, such as a node of another path, and
// the callers skip such entries.
int CObjPoly::NodeIndexOf(const PolyNode* pNode) const {
  if (m_nodes.empty() || pNode < m_nodes.data() || pNode >= m_nodes.data() + m_nodes.size()) return -1;
  return static_cast<int>(pNode - m_nodes.data());
}

// ---- copies ------------------------------------------------------------------------------------

CDrawObj* CObjPoly::Clone(CDrawDoc* pDoc, BOOL bDeep) {
  // The constructor's Reset may give the new path the editor's current pen, so the style has to be
  // copied over afterwards.
  auto* pClone = new CObjPoly(m_position);
  pClone->m_bPen = m_bPen;
  pClone->m_logpen = m_logpen;
  pClone->m_lineWidth = m_lineWidth;
  pClone->m_bBrush = m_bBrush;
  pClone->m_logbrush = m_logbrush;
  pClone->m_bClosed = m_bClosed;
  pClone->m_bLocked = m_bLocked;
  pClone->m_nodes = m_nodes;
  pClone->m_counts = m_counts;
  pClone->m_frameKinds = m_frameKinds;
  // The source text goes with every copy, so that undo and the clipboard keep it.
  if (m_pSourceText) pClone->m_pSourceText.reset(static_cast<CObjText*>(m_pSourceText->Clone(nullptr, TRUE)));
  pClone->m_bSourceText = pClone->m_pSourceText ? TRUE : FALSE;
  // A shallow copy goes without the gradient or picture and keeps the plain fill kind that Reset
  // set.
  if (bDeep && m_pGradient) {
    pClone->m_pGradient = std::make_unique<GradationRecord>(*m_pGradient);
    pClone->m_fillKind = kFillGradient;
  } else if (bDeep && m_pPicture) {
    pClone->m_pPicture = m_pPicture->Clone();
    if (pClone->m_pPicture) pClone->m_fillKind = kFillPicture;
  }
  pClone->m_fillOffsetX = m_fillOffsetX;
  pClone->m_fillOffsetY = m_fillOffsetY;
  pClone->m_frameValue1 = m_frameValue1;
  pClone->m_frameValue2 = m_frameValue2;
  pClone->m_gradFrame = m_gradFrame;
  pClone->m_extraValue = m_extraValue;
  // With a document the clone goes right after this path, or through Add when it cannot be
  // inserted there. Without one it belongs to no page and the caller must take ownership.
  if (pDoc && !pDoc->InsertAfter(this, pClone)) pDoc->Add(pClone);
  return pClone;
}
