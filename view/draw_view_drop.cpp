// Drag and drop onto the drawing view: data an embedded object can be made from (an object another
// window of the program dragged, a picture) is accepted, files from the desktop are left to the
// main frame's dropped files. While such data is over the page a focus rectangle of the object's
// size follows the mouse, and a drop makes the embedded object where the rectangle was.
#include <algorithm>
#include <cstdint>

#include "model/draw_doc.h"
#include "platform/archive/exception.h"
#include "platform/framework/message_box.h"
#include "platform/framework/paint_dc.h"
#include "platform/ole/client_item.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

DROPEFFECT CDrawDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                        CPoint point) {
  auto* pView = dynamic_cast<CDrawView*>(pWnd);
  return pView ? pView->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CDrawDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                       CPoint point) {
  auto* pView = dynamic_cast<CDrawView*>(pWnd);
  return pView ? pView->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void CDrawDropTarget::OnDragLeave(CWnd* pWnd) {
  if (auto* pView = dynamic_cast<CDrawView*>(pWnd)) pView->OnDragLeave();
}

BOOL CDrawDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
  auto* pView = dynamic_cast<CDrawView*>(pWnd);
  return pView ? pView->OnDrop(pDataObject, dropEffect, point) : FALSE;
}

namespace {

constexpr UINT IDS_OBJECT_NOT_CREATED = 102;

// The object's size and held point from its descriptor, in the screen's pixels.
void ReadDragSize(CDrawView& view, COleDataObject* pDataObject, CSize& size, CSize& offset) {
  view.GetObjectDescriptorSize(pDataObject, &size, &offset);
  CClientDC dc(nullptr);
  dc.HIMETRICtoDP(&size);
  dc.HIMETRICtoDP(&offset);
}

void DrawFocusFrame(CDrawView& view, CPoint topLeft, CSize size) {
  CClientDC dc(&view);
  const CRect frame(topLeft, size);
  dc.DrawFocusRect(&frame);
}

}  // namespace

BOOL CDrawView::GetObjectDescriptorSize(COleDataObject* pDataObject, CSize* pSize, CSize* pOffset) {
  if (pSize) *pSize = CSize(0, 0);
  if (pOffset) *pOffset = CSize(0, 0);
  OBJECTDESCRIPTOR descriptor;
  if (!pDataObject || !pDataObject->IsDataAvailable(m_cfObjectDescriptor) ||
      !vel::ReadObjectDescriptor(pDataObject->GetData(m_cfObjectDescriptor), &descriptor))
    return FALSE;
  if (pSize) *pSize = CSize(descriptor.sizel.cx, descriptor.sizel.cy);
  if (pOffset) *pOffset = CSize(descriptor.pointl.x, descriptor.pointl.y);
  return TRUE;
}

DROPEFFECT CDrawView::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  m_bDragDataAcceptable = FALSE;
  // Files from the desktop are dropped files wherever they are let go: declined here, they go on to
  // the main frame, which opens drawings and imports every other kind into the active drawing.
  if (pDataObject && pDataObject->IsDataAvailable(CF_HDROP) &&
      !vel::FileListPaths(pDataObject->GetData(CF_HDROP)).empty())
    return DROPEFFECT_NONE;
  if (!COleClientItem::CanCreateFromData(pDataObject)) return DROPEFFECT_NONE;
  m_bDragDataAcceptable = TRUE;
  // No frame of an earlier drag is on the screen: the first move draws one wherever it is.
  m_dragPoint = CPoint(INT32_MIN, INT32_MIN);
  ReadDragSize(*this, pDataObject, m_dragSize, m_dragOffset);
  return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CDrawView::OnDragOver(COleDataObject*, DWORD dwKeyState, CPoint point) {
  if (!m_bDragDataAcceptable) return DROPEFFECT_NONE;
  const CPoint topLeft = point - m_dragOffset;
  DROPEFFECT effect = DROPEFFECT_NONE;
  // An object without a descriptor (files from the desktop) has no size: its corner at the mouse
  // is what must lie over the drawing.
  CRect over(topLeft, CSize(std::max<LONG>(m_dragSize.cx, 1), std::max<LONG>(m_dragSize.cy, 1)));
  over.OffsetRect(GetScrollPosition());
  const CSize total = GetTotalSize();
  CRect area(0, 0, total.cx, total.cy);
  if (CRect meet; meet.IntersectRect(over, area)) {
    const bool ctrl = (dwKeyState & MK_CONTROL) != 0, shift = (dwKeyState & MK_SHIFT) != 0;
    effect = ctrl && shift ? DROPEFFECT_NONE : ctrl ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
  }
  if (topLeft == m_dragPoint) return effect;
  if (m_nDragEffect != DROPEFFECT_NONE) DrawFocusFrame(*this, m_dragPoint, m_dragSize);
  m_nDragEffect = effect;
  if (effect != DROPEFFECT_NONE) {
    m_dragPoint = topLeft;
    DrawFocusFrame(*this, m_dragPoint, m_dragSize);
  }
  return effect;
}

void CDrawView::OnDragLeave() {
  if (m_nDragEffect != DROPEFFECT_NONE) DrawFocusFrame(*this, m_dragPoint, m_dragSize);
  m_nDragEffect = DROPEFFECT_NONE;
}

BOOL CDrawView::OnDrop(COleDataObject* pDataObject, DROPEFFECT, CPoint point) {
  OnDragLeave();
  ReadDragSize(*this, pDataObject, m_dragSize, m_dragOffset);
  CPoint topLeft = point - m_dragOffset;
  topLeft.Offset(GetScrollPosition());
  OnUpdate(nullptr, kHintSelection, nullptr);
  m_selection.clear();
  CDrawDoc* pDoc = GetDocument();
  if (m_bDragDataAcceptable) {
    try {
      PasteEmbedded(pDataObject, topLeft);
      // Recorded as added, so that a drop can be undone like a paste.
      DoAction(86);
    } catch (CException&) {
      m_selection.clear();
      AfxMessageBox(LoadResString(IDS_OBJECT_NOT_CREATED));
    }
  }
  if (pDoc) {
    pDoc->SetModifiedFlag(TRUE);
    pDoc->UpdateAllViews(nullptr, kHintAll, nullptr);
  }
  return TRUE;
}
