// The select tool's double click (which opens the selected object) and its right button (which
// opens the context menu of the object under the pointer).
#include "model/draw_doc.h"
#include "model/draw_ole_obj.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "platform/archive/runtime_class.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/menu.h"
#include "platform/framework/paint_dc.h"
#include "res/menus.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "view/draw_view.h"
#include "view/tool_select.h"

namespace {

// Text boxes and label fields come with their own part of the program; until their classes are
// registered no object is one.
bool IsKindNamed(const CDrawObj* pObj, const char* className) {
  const CRuntimeClass* pClass = CRuntimeClass::FromName(className);
  return pClass && pObj->IsKindOf(pClass);
}

bool IsLabelField(const CDrawObj* pObj) { return IsKindNamed(pObj, "CLabelTextBox"); }
bool IsTextBox(const CDrawObj* pObj) { return IsKindNamed(pObj, "CTextBox"); }

// The text a path was made from, when it is there to edit (not fitted to a frame).
CObjText* EditableTextOf(const CObjPoly* pPath) {
  if (!pPath || !pPath->m_pSourceText || pPath->m_pSourceText->m_bFitted) return nullptr;
  return pPath->m_pSourceText.get();
}

}  // namespace

void CToolSelect::OnLButtonDblClk(CDrawView* pView, UINT, CPoint&) {
  const CDrawObjList& selection = pView->m_selection;
  if (selection.size() == 1) {
    CDrawObj* pObj = selection.front();
    if (auto* pOle = dynamic_cast<CDrawOleObj*>(pObj)) {
      pOle->Open(pView);
    } else if (pObj->IsKindOf(RUNTIME_CLASS(CObjText))) {
      // A label field is a text to the program, not to this kind test.
      if (!static_cast<CObjText*>(pObj)->m_bFitted) pView->DoAction(23);  // the edit-text dialog
    } else if (IsLabelField(pObj)) {
      pView->OnLabelSettings();
    } else if (IsTextBox(pObj)) {
      // The handles go, and the text-box tool edits the box in place.
      CClientDC dc(pView);
      pView->OnPrepareDC(&dc);
      DrawTracker(&dc, pView);
      pView->m_textBoxTool.EditSelected(pView);
    } else if (auto* pPath = dynamic_cast<CObjPoly*>(pObj)) {
      if (EditableTextOf(pPath)) pView->DoAction(23);
    } else if (auto* pGroup = dynamic_cast<CObjGroup*>(pObj)) {
      if (EditableTextOf(pGroup->m_pSourcePath.get())) pView->DoAction(23);
    }
    return;
  }
  if (selection.size() == 2) {
    // A path with its text and the contour made around it: the contour is made again.
    auto* pFirst = dynamic_cast<CObjPoly*>(selection.front());
    auto* pSecond = dynamic_cast<CObjPoly*>(selection.back());
    if (!pFirst || !pSecond) return;
    if ((EditableTextOf(pFirst) && pSecond->m_bContour) || (EditableTextOf(pSecond) && pFirst->m_bContour))
      pView->DoAction(25);
  }
}

UINT CToolSelect::ContextMenuOf(CDrawView* pView, CDrawObj* pObj, bool bInsideSelection) {
  const size_t n = pView->m_selection.size();
  if (!pObj) return bInsideSelection && n > 1 ? IDM_CONTEXT_OBJECTS : IDM_CONTEXT_PAGE;
  if (n > 1) return IDM_CONTEXT_OBJECTS;
  if (pObj->IsKindOf(RUNTIME_CLASS(CObjText))) return IDM_CONTEXT_TEXT;
  if (IsLabelField(pObj)) return IDM_CONTEXT_LABEL_FIELD;
  if (IsTextBox(pObj)) return IDM_CONTEXT_TEXT_BOX;
  if (dynamic_cast<CObjPoly*>(pObj)) return IDM_CONTEXT_PATH;
  if (dynamic_cast<CObjGroup*>(pObj)) return IDM_CONTEXT_GROUP;
  if (dynamic_cast<CDrawOleObj*>(pObj)) return IDM_CONTEXT_OLE;
  return IDM_CONTEXT_PAGE;
}

void CToolSelect::OnRButtonDown(CDrawView* pView, UINT, CPoint& point) {
  if (CFrameWnd* pFrame = pView->GetParentFrame()) pFrame->ActivateFrame();
  CDrawDoc* pDoc = pView->GetDocument();
  if (!pDoc) return;
  CPoint d = point;
  pView->ClientToDoc(d);
  CPoint screen(point - pView->GetScrollPosition());
  pView->ClientToScreen(&screen);

  CDrawObj* pObj = pDoc->ObjectAt(d);
  const CRect before = pView->m_rectSelection;
  UINT nMenu = 0;
  if (pObj) {
    if (!pView->IsSelected(pObj)) pView->Select(pObj);
    nMenu = ContextMenuOf(pView, pObj, false);
    CClientDC dc(pView);
    pView->OnPrepareDC(&dc);
    DrawTracker(&dc, pView);
  } else {
    CRect inside = before;
    inside.NormalizeRect();
    nMenu = ContextMenuOf(pView, nullptr, inside.PtInRect(point) != FALSE);
  }
  // The handles as they were and the object are painted again, with the handles of the
  // selection as it now is.
  pView->InvalClientRect(before, 50);
  if (pObj) pView->InvalObj(pObj);

  CMenu menu;
  if (!menu.LoadMenu(nMenu)) return;
  if (CMenu* pPopup = menu.GetSubMenu(0))
    pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, GetMainFrame());
}
