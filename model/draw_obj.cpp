/*
 * Gives drawing objects their default behaviour: a styled rectangle that can be stored, hit,
 * moved, edited and cloned, while node, rotation and slant operations do nothing until a derived
 * class overrides them. The pen and fill setters change the fields first and then ask for a
 * repaint through Invalidate, which reaches the views only once m_pDocument is set. Loading
 * depends on the document's format version, so the file header has to be read before the first
 * object record.
 */
#include "model/draw_obj.h"

#include "dialogs/shape_prop_page.h"
#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/geometry/primitives.h"
#include "model/obj_group.h"
#include "platform/archive/archive.h"
#include "platform/framework/property_sheet.h"
#include "platform/gdi/gdi_const.h"
#include "view/draw_view.h"

VEL_IMPLEMENT_SERIAL(CDrawObj, CObject, 0)

int ArchiveFormatVersion(const CArchive& ar) {
  const auto* pDoc = dynamic_cast<const CDrawDoc*>(ar.m_pDocument);
  return pDoc ? pDoc->m_nFormatVersion : 10;
}

namespace {

// The fill starts switched off but its brush is complete, so code that only sets m_bBrush gets a
// solid mid-grey fill.
void SetDefaultStyle(CDrawObj& obj) {
  obj.m_bPen = TRUE;
  obj.m_logpen = LOGPEN{PS_INSIDEFRAME, {1, 1}, 0};
  obj.m_lineWidth = 1;
  obj.m_bBrush = FALSE;
  obj.m_logbrush = LOGBRUSH{BS_SOLID, 0x808080, 0};
}

}  // namespace

CDrawObj::CDrawObj() { SetDefaultStyle(*this); }

CDrawObj::CDrawObj(const RECT& position) : m_position(position) { SetDefaultStyle(*this); }

void CDrawObj::Serialize(CArchive& ar) { SerializeBase(ar); }

// The order and width of these fields are the file layout, so the storing and loading halves must
// mirror each other. Flags and the group number travel as 16-bit words; a group number therefore
// has to stay at or below 65535 to read back unchanged.
void CDrawObj::SerializeBase(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_position;
    ar << static_cast<WORD>(m_bPen);
    ar << m_logpen.lopnStyle << m_logpen.lopnWidth.x << m_logpen.lopnWidth.y << m_logpen.lopnColor;
    ar << m_lineWidth;
    ar << static_cast<WORD>(m_bBrush);
    // The hatch passes through a DWORD, which fixes its stored size at four bytes whatever the
    // width of the field in memory.
    ar << m_logbrush.lbStyle << m_logbrush.lbColor << static_cast<DWORD>(m_logbrush.lbHatch);
    ar << static_cast<WORD>(m_groupNumber);
    ar << m_fillOffsetX << m_fillOffsetY << m_frameValue1 << m_frameValue2;
    ar << m_gradFrame;
    ar << m_extraValue;
    return;
  }
  WORD w = 0;
  DWORD hatch = 0;
  ar >> m_position;
  ar >> w;
  m_bPen = w;
  ar >> m_logpen.lopnStyle >> m_logpen.lopnWidth.x >> m_logpen.lopnWidth.y >> m_logpen.lopnColor;
  ar >> m_lineWidth;
  ar >> w;
  m_bBrush = w;
  ar >> m_logbrush.lbStyle >> m_logbrush.lbColor >> hatch;
  m_logbrush.lbHatch = hatch;
  ar >> w;
  m_groupNumber = w;
  // Records of earlier versions end after the group number. Reading on would consume the bytes of
  // whatever follows in the archive.
  if (ArchiveFormatVersion(ar) == 10) {
    ar >> m_fillOffsetX >> m_fillOffsetY >> m_frameValue1 >> m_frameValue2;
    ar >> m_gradFrame;
    ar >> m_extraValue;
  } else {
    // Without a stored gradient frame the object's own rectangle stands in, so the gradient gets
    // the object's size.
    m_gradFrame = m_position;
    m_fillOffsetX = m_fillOffsetY = m_frameValue1 = m_frameValue2 = 0;
    m_extraValue = 0;
  }
  m_pDocument = dynamic_cast<CDrawDoc*>(ar.m_pDocument);
}

void CDrawObj::SetNoFill() {
  m_bBrush = FALSE;
  Invalidate();
}

// Choosing a colour also switches the outline on and makes it solid, replacing a null or
// inside-frame style. With bRedraw FALSE the caller has to see to the repaint.
void CDrawObj::SetLineColor(COLORREF color, BOOL bRedraw) {
  m_bPen = TRUE;
  m_logpen.lopnStyle = PS_SOLID;
  m_logpen.lopnColor = color;
  if (bRedraw) Invalidate();
}

void CDrawObj::SetFillColor(COLORREF color, BOOL bRedraw) {
  m_bBrush = TRUE;
  m_logbrush.lbColor = color;
  if (bRedraw) Invalidate();
}

void CDrawObj::Draw(CDC*, CCoordMapper*) {}

void CDrawObj::Transform(const RECT& oldFrame, const RECT& newFrame) {
  RECT rc = m_position;
  MapRectRect(oldFrame, newFrame, &rc);
  m_position = rc;
}

// The corners may come in any order: (50,80) and (10,20) are stored as left 10, top 20, right 50,
// bottom 80. Nothing is repainted here; MoveToRect does that.
void CDrawObj::SetPosition(POINT topLeft, POINT bottomRight) {
  m_position = CRect(topLeft, bottomRight);
  m_position.NormalizeRect();
}

void CDrawObj::SetRect(const RECT& rect) {
  m_position = rect;
  m_position.NormalizeRect();
}

void CDrawObj::MoveToRect(const RECT& rect, CDrawView* pView) {
  if (rect == m_position) return;
  if (pView)
    pView->InvalObj(this);
  else
    Invalidate();
  // The old area must be invalidated before this call and the new one after it, since both calls
  // work from the object's current state. SetRect is virtual, so a derived class moves its own
  // geometry here too.
  SetRect(rect);
  if (pView)
    pView->InvalObj(this);
  else
    Invalidate();
}

// 3 pixels of the view's screen in document units; without a view, of a 96-dpi screen at zoom 1.
LONG HitTolerance(CDrawView* pView, int pixels) {
  LONG t = pixels;
  if (pView) return pView->m_screenMapper.DeviceToDocLength(t);
  CCoordMapper mapper;
  // Pixels per inch times inches per unit gives pixels per unit. With A4's 210 mm being 210000
  // units, 3 pixels come to about 794 units.
  mapper.m_pixelsPerUnitX = mapper.m_pixelsPerUnitY = 96 * kInchPerDocUnit;
  mapper.m_zoom = 1.0;
  return mapper.DeviceToDocLength(t);
}

// A grouped object answers only when the caller asks for group members. The tolerance widens the
// rectangle on all sides, so even one with zero width or height can be hit; m_position must be
// normalized, or PtInRect fails.
BOOL CDrawObj::HitTest(int x, int y, CDrawView* pView, BOOL bGroupMember) {
  if (m_bHidden) return FALSE;
  if (m_bGrouped && !bGroupMember) return FALSE;
  const LONG t = HitTolerance(pView, 3);
  CRect rc = m_position;
  rc.InflateRect(t, t);
  return rc.PtInRect(CPoint(x, y));
}

// Touching edges count as inside. Only the argument is normalized here; m_position is expected to
// be so already.
BOOL CDrawObj::IsInside(const RECT& rect) const {
  CRect r(rect);
  r.NormalizeRect();
  return m_position.left >= r.left && m_position.right <= r.right && m_position.top >= r.top &&
         m_position.bottom <= r.bottom;
}

void CDrawObj::Open(CDrawView*) { EditProperties(); }

void CDrawObj::EditProperties() {
  CPropertySheet sheet("Shape Properties");
  CShapePropPage page;
  page.m_nLineWidth = m_bPen ? m_logpen.lopnWidth.x : 0;
  sheet.AddPage(&page);
  if (sheet.DoModal() != IDOK) return;
  // A width of 0 turns the outline off and keeps the pen's last width.
  m_bPen = page.m_nLineWidth > 0;
  if (page.m_nLineWidth != 0) m_logpen.lopnWidth.x = m_logpen.lopnWidth.y = page.m_nLineWidth;
  Invalidate();
  if (m_pDocument) m_pDocument->SetModifiedFlag();
}

// With a document the copy is handed over to it; without one the caller owns the result. The copy
// starts visible and ungrouped, whatever the source was.
CDrawObj* CDrawObj::Clone(CDrawDoc* pDoc, BOOL) {
  auto* pClone = new CDrawObj(m_position);
  pClone->m_bPen = m_bPen;
  pClone->m_logpen = m_logpen;
  pClone->m_lineWidth = m_lineWidth;
  pClone->m_bBrush = m_bBrush;
  pClone->m_logbrush = m_logbrush;
  pClone->m_bLocked = m_bLocked;
  pClone->m_extraValue = m_extraValue;
  if (pDoc) pDoc->Add(pClone);
  return pClone;
}

// The object must come from new, and no list may go on using the pointer afterwards.
void CDrawObj::Delete() { delete this; }

BOOL CDrawObj::GetPoints(POINT*) { return FALSE; }

BOOL CDrawObj::SnapToNode(POINT, CDrawView*, POINT*) { return FALSE; }

BOOL CDrawObj::HitTestNode(POINT, CDrawView*, std::vector<PolyNode*>*, int) { return FALSE; }

void CDrawObj::DrawNodeSegments(CDC*, CDrawView*) {}

void CDrawObj::MoveSelectedNodes(POINT, POINT, CDrawView*) {}

void CDrawObj::MovePoint(POINT, POINT) {}

void CDrawObj::Rotate(double) {}

void CDrawObj::Slant(double) {}

void CDrawObj::SetHidden(BOOL bHidden) { m_bHidden = bHidden; }

// Climbs from group to group by number. An object with number 2, whose group 2 lies in an
// ungrouped group 1, yields group 1; an object whose number matches no group yields null.
CObjGroup* CDrawObj::GetTopGroup(const CDrawObjList& objects) {
  // A chain of groups cannot be longer than the list; this bounds the walk even for numbers
  // that point round in a circle.
  CDrawObj* pCur = this;
  CObjGroup* pFound = nullptr;
  for (size_t depth = 0; depth <= objects.size(); ++depth) {
    CObjGroup* pGroup = nullptr;
    for (CDrawObj* pObj : objects) {
      if (pObj->IsKindOf(RUNTIME_CLASS(CObjGroup)) &&
          static_cast<CObjGroup*>(pObj)->m_ownNumber == pCur->m_groupNumber) {
        pGroup = static_cast<CObjGroup*>(pObj);
        break;
      }
    }
    if (!pGroup) return pFound;
    pFound = pGroup;
    // An ungrouped group is the top whatever its m_groupNumber holds, and a group that matches its
    // own number would otherwise be found again each round.
    if (!pGroup->m_bGrouped || pGroup == pCur) return pFound;
    pCur = pGroup;
  }
  return pFound;
}

void CDrawObj::Invalidate() {
  if (m_pDocument) m_pDocument->UpdateAllViews(nullptr, 1, this);
}

void CDrawObj::SetNoLine(BOOL bNoLine) {
  m_bPen = !bNoLine;
  m_logpen.lopnStyle = bNoLine ? PS_NULL : PS_SOLID;
  Invalidate();
}

// The colour setters switch the pen or fill on, so they run only when the source has it on.
// Otherwise just the off state is copied and this object keeps its own colour.
void CDrawObj::CopyStyleFrom(CDrawObj* pSource, BOOL bFill, BOOL bPen, BOOL bWidth) {
  if (bPen) {
    m_bPen = pSource->m_bPen;
    if (m_bPen) SetLineColor(pSource->m_logpen.lopnColor, TRUE);
  }
  if (bFill) {
    m_bBrush = pSource->m_bBrush;
    if (m_bBrush) SetFillColor(pSource->m_logbrush.lbColor, TRUE);
  }
  if (bWidth) m_lineWidth = pSource->m_lineWidth;
}
