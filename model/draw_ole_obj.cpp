/*
 * Puts OLE items on the page as a pair: a CDrawOleObj holds the place in the drawing and owns a
 * CDrawItem, which deals with the item's server. Drawing and opening go from the object to the
 * item, while the server's notifications arrive at the item and change the object's position and
 * extent. The two point at each other, so each way of destroying one must clear the other's
 * pointer first. The object's m_extent keeps the last known size of the item, from which later
 * size changes are scaled.
 */
#include "model/draw_ole_obj.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "platform/archive/archive.h"
#include "platform/framework/cursor.h"
#include "platform/framework/key_state.h"
#include "platform/framework/message_box.h"
#include "platform/framework/messages.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

VEL_IMPLEMENT_SERIAL(CDrawOleObj, CDrawObj, 0)
VEL_IMPLEMENT_SERIAL(CDrawItem, COleClientItem, 0)

namespace {


// Clamps instead of wrapping: 3000000000 becomes 2147483647, so a huge extent cannot turn into a
// negative coordinate.
LONG Saturate(int64_t v) {
  return static_cast<LONG>(
      std::clamp<int64_t>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

// The frame around an item on the screen, in device pixels: dotted for a link, solid for an
// embedded item when frames are shown; hatched inside while the item is open in its program.
void DrawItemFrame(CDC* pDC, CRect rc, const COleClientItem& item) {
  const bool framed = CDrawView::m_bShowObjectFrames;
  const bool hatched = item.GetItemState() == COleClientItem::openState ||
                       item.GetItemState() == COleClientItem::activeUIState;
  if (!framed && !hatched) return;
  // The conversion needs the context's current mapping, so it has to come before the switch to
  // MM_TEXT. Normalizing covers mappings that flip an axis.
  pDC->LPtoDP(&rc);
  rc.NormalizeRect();
  CBrush hatch(HS_BDIAGONAL, RGB(0, 0, 0));
  CPen pen(item.GetType() == OT_LINK ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
  const int saved = pDC->SaveDC();
  pDC->SetMapMode(MM_TEXT);
  pDC->SetViewportOrg(0, 0);
  pDC->SetWindowOrg(0, 0);
  if (hatched) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->FillRect(&rc, &hatch);
  }
  if (framed) {
    pDC->SelectObject(&pen);
    // Without the null brush, Rectangle would paint over the item's picture and the hatching.
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&rc);
  }
  // Restoring also deselects the local pen before its destructor runs.
  pDC->RestoreDC(saved);
}

}  // namespace

// ---- CDrawOleObj -------------------------------------------------------------------------------

CDrawOleObj::CDrawOleObj() = default;

CDrawOleObj::CDrawOleObj(const RECT& position) : CDrawObj(position) {}

// The item is closed without saving, then both links are cut before it is deleted; otherwise its
// destructor would write back into this half-destroyed object.
CDrawOleObj::~CDrawOleObj() {
  if (m_pClientItem) {
    CDrawItem* pItem = m_pClientItem;
    pItem->Release(OLECLOSE_NOSAVE);
    pItem->m_pDrawObj = nullptr;
    m_pClientItem = nullptr;
    delete pItem;
  }
}

void CDrawOleObj::Serialize(CArchive& ar) {
  SerializeBase(ar);
  if (ar.IsStoring()) {
    ar << m_extent;
    ar.WriteObject(m_pClientItem);
    return;
  }
  ar >> m_extent;
  BOOL bNew = FALSE;
  CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CDrawItem), &bNew);
  // An item already read belongs to another object.
  if (pOb && !bNew) AfxThrowArchiveException(CArchiveException::badIndex);
  // Loading into an object that already has an item replaces that item. Its destructor clears
  // m_pClientItem through the back pointer, so the new pointer must be assigned afterwards.
  delete m_pClientItem;
  m_pClientItem = static_cast<CDrawItem*>(pOb);
  // The back pointer is not part of the object's record and has to be set again after loading. A
  // null item is accepted and leaves the object drawing nothing.
  if (m_pClientItem) m_pClientItem->m_pDrawObj = this;
}

void CDrawOleObj::Draw(CDC* pDC, CCoordMapper* pMapper) {
  if (m_bGrouped || !m_pClientItem) return;
  // Without a mapper the context draws in document units.
  CRect rc = m_position;
  if (pMapper) pMapper->DocToDeviceRect(rc);
  m_pClientItem->Draw(pDC, &rc, m_pClientItem->GetDrawAspect());
  if (!pDC->IsPrinting()) DrawItemFrame(pDC, rc, *m_pClientItem);
}

void CDrawOleObj::Open(CDrawView* pView) {
  if (!m_pClientItem) return;
  CWaitCursor wait;
  // GetKeyState sets the high bit for a pressed key, which makes the value negative. Ctrl thus
  // opens the item in its server's own window instead of running its primary verb.
  const LONG verb = GetKeyState(VK_CONTROL) < 0 ? OLEIVERB_OPEN : OLEIVERB_PRIMARY;
  m_pClientItem->DoVerb(verb, pView);
}

// The clone is created first because its item needs an owner. With a document it goes directly
// above the original in drawing order; without one the caller owns it.
CDrawObj* CDrawOleObj::Clone(CDrawDoc* pDoc, BOOL) {
  CWaitCursor wait;
  auto* pClone = new CDrawOleObj(m_position);
  CDrawItem* pItem = nullptr;
  try {
    COleDocument* pContainer = m_pClientItem ? m_pClientItem->GetDocument() : m_pDocument;
    pItem = new CDrawItem(pContainer, pClone);
    if (!pItem->CreateCloneFrom(m_pClientItem)) AfxThrowMemoryException();
  } catch (CException&) {
    // The item goes first and the pointer is cleared before the clone is deleted, so that the
    // clone's destructor does not release the item a second time.
    if (pItem) pItem->Delete();
    pClone->m_pClientItem = nullptr;
    delete pClone;
    throw;
  }
  pClone->m_pClientItem = pItem;
  pClone->m_bPen = m_bPen;
  pClone->m_logpen = m_logpen;
  pClone->m_bBrush = m_bBrush;
  pClone->m_logbrush = m_logbrush;
  pClone->m_bLocked = m_bLocked;
  if (pDoc) pDoc->InsertAfter(this, pClone);
  return pClone;
}

// Both links are cut before the item removes itself, so neither destructor reaches for the other.
// The base call then deletes this object, which must not be used afterwards.
void CDrawOleObj::Delete() {
  if (m_pClientItem) {
    CDrawItem* pItem = m_pClientItem;
    pItem->m_pDrawObj = nullptr;
    m_pClientItem = nullptr;
    pItem->Delete();
  }
  CDrawObj::Delete();
}

// ---- CDrawItem ---------------------------------------------------------------------------------

CDrawItem::CDrawItem(COleDocument* pContainer, CDrawOleObj* pDrawObj)
    : COleClientItem(pContainer), m_pDrawObj(pDrawObj) {}

// An item destroyed from elsewhere, such as by its container, leaves its object with a null
// pointer rather than a dangling one.
CDrawItem::~CDrawItem() {
  if (m_pDrawObj) m_pDrawObj->m_pClientItem = nullptr;
}

// Returns TRUE only when the size really changed. Scaling keeps any stretching on the page: an
// object 60000 wide whose extent goes from 3000 to 4000 becomes 80000 wide. While the item is
// active in place only the extent is recorded, since its rectangle then comes through
// OnChangeItemPosition.
BOOL CDrawItem::UpdateExtent() {
  if (!m_pDrawObj) return FALSE;
  CSize size;
  if (!GetExtent(&size, GetDrawAspect()) || size == m_pDrawObj->m_extent) return FALSE;
  CRect& pos = m_pDrawObj->m_position;
  const CSize old = m_pDrawObj->m_extent;
  // A stored extent with a zero side cannot be scaled from: it counts as the first one.
  if (old.cx == 0 || old.cy == 0) {
    // OLE extents are in hundredths of a millimetre and document units in thousandths, hence the
    // factor 10: an extent of 5000 gives 50000 units, or 50 mm.
    pos.right = Saturate(int64_t{pos.left} + int64_t{10} * size.cx);
    pos.bottom = Saturate(int64_t{pos.top} + int64_t{10} * size.cy);
  } else if (!IsInPlaceActive()) {
    pos.right = pos.left + MulDiv(pos.Width(), size.cx, old.cx);
    pos.bottom = pos.top + MulDiv(pos.Height(), size.cy, old.cy);
  }
  m_pDrawObj->m_extent = size;
  m_pDrawObj->Invalidate();
  return TRUE;
}

void CDrawItem::OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) {
  COleClientItem::OnChange(nCode, dwParam);
  if (!m_pDrawObj) return;
  switch (nCode) {
    case OLE_CHANGED:
      UpdateExtent();
      // UpdateExtent repaints only after a size change; this call covers new content of the same
      // size.
      m_pDrawObj->Invalidate();
      break;
    case OLE_CHANGED_STATE:
    case OLE_CHANGED_ASPECT:
      m_pDrawObj->Invalidate();
      break;
    default:
      break;
  }
}

BOOL CDrawItem::OnChangeItemPosition(const CRect& rectPos) {
  auto* pView = dynamic_cast<CDrawView*>(GetActiveView());
  if (m_pDrawObj && pView) {
    CRect rc = rectPos;
    pView->ClientToDocRect(rc);
    if (rc != m_pDrawObj->m_position) {
      pView->InvalObj(m_pDrawObj);
      m_pDrawObj->m_position = rc;
      // The extent is taken along with the new rectangle, so that a later change notice with this
      // same size does not scale the object again.
      GetExtent(&m_pDrawObj->m_extent, GetDrawAspect());
      pView->InvalObj(m_pDrawObj);
      if (CDocument* pDoc = GetDocument()) pDoc->SetModifiedFlag();
    }
  }
  return COleClientItem::OnChangeItemPosition(rectPos);
}

void CDrawItem::OnGetItemPosition(CRect& rPosition) {
  if (!m_pDrawObj) return;
  // An object without an area first gets one from the item's extent, as the server needs a real
  // rectangle to activate in.
  if (m_pDrawObj->m_position.IsRectEmpty()) UpdateExtent();
  rPosition = m_pDrawObj->m_position;
  auto* pView = dynamic_cast<CDrawView*>(GetActiveView());
  if (!pView) return;
  pView->DocToClientRect(rPosition);
  if (pView->GetSafeHwnd()) {
    CClientDC dc(pView);
    pView->OnPrepareDC(&dc);
    dc.LPtoDP(&rPosition);
  }
}

void CDrawItem::OnActivate() {
  // Only one item of the document is active in place in a view at a time.
  if (COleDocument* pDoc = GetDocument()) {
    // Works on a copy of the list, because closing an item may change the document's own.
    const std::vector<COleClientItem*> items = pDoc->GetItems();
    for (COleClientItem* pItem : items)
      if (pItem != this && pItem->IsInPlaceActive() && pItem->GetActiveView() == GetActiveView())
        pItem->Close(OLECLOSE_SAVEIFDIRTY);
  }
  COleClientItem::OnActivate();
}

void CDrawItem::OnDeactivateUI(BOOL bUndoable) {
  COleClientItem::OnDeactivateUI(bUndoable);
  // An inside-out item would stay active in place after losing its user interface; hiding it ends
  // that.
  if (GetMiscStatus(GetDrawAspect()) & OLEMISC_INSIDEOUT) DoVerb(OLEIVERB_HIDE, nullptr);
}

void CDrawItem::Serialize(CArchive& ar) {
  try {
    COleClientItem::Serialize(ar);
  } catch (CArchiveException& e) {
    // Another program's item record: nothing more of the document's file can be read, and the
    // failed open says why.
    if (ar.IsLoading() && e.m_cause == CArchiveException::badSchema)
      if (auto* pDoc = dynamic_cast<CDrawDoc*>(ar.m_pDocument)) pDoc->NoteUnsupportedRecord();
    throw;
  }
}
