// The drawing view's keyboard: the keys the accelerators do not carry. Backspace takes back the
// curve tool's last point, Tab walks the objects, Enter opens the selection's properties (with
// Ctrl its context menu), Escape ends a drag or the presentation, the page keys turn the
// presentation's pages, and the arrow keys move the selection or the marked nodes.
//
// The arrow-key move: with the select tool each key-down only moves a dotted outline of the
// selection (the view's drag feedback, so a repaint keeps it), and the release applies the
// outline's whole move as one undoable step; the next key-down starts a new outline. With the node
// tool the marked nodes (or characters) move at every key-down, as a drag moves them, under the
// snapshot the tool takes before its first change.
#include <cstdint>
#include <cstdlib>

#include "model/draw_doc.h"
#include "model/draw_ole_obj.h"
#include "model/geometry/gdi_utils.h"
#include "model/geometry/numeric.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "platform/archive/runtime_class.h"
#include "platform/framework/cursor.h"
#include "platform/framework/key_state.h"
#include "platform/framework/menu.h"
#include "res/menus.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "view/draw_view.h"
#include "view/tool_node_dc.h"

namespace {

constexpr UINT ID_OBJECT_PROPERTIES = 33160;
constexpr UINT ID_PRESENTATION = 33166;

// What an arrow-key move in progress moves.
enum KeyMove : int {
  kKeyMoveNone = 0,
  kKeyMoveOutline = 1,  // the select tool's outline of the selection
  kKeyMoveNodes = 2,    // the node tool's marked nodes or characters
};

bool IsKeyDown(int vk) { return GetKeyState(vk) < 0; }

// Text boxes and label fields come with their own part of the program; until their classes are
// registered no object is one.
bool IsKindNamed(const CDrawObj* pObj, const char* className) {
  const CRuntimeClass* pClass = CRuntimeClass::FromName(className);
  return pClass && pObj->IsKindOf(pClass);
}

// The menu Ctrl+Enter opens for the selection; 0 for a single object of a kind that has none
// (a label field among them).
UINT SelectionMenuOf(const CDrawObjList& selection) {
  if (selection.empty()) return 0;
  if (selection.size() > 1) return IDM_CONTEXT_OBJECTS;
  const CDrawObj* pObj = selection.front();
  if (IsKindNamed(pObj, "CLabelTextBox")) return 0;
  if (IsKindNamed(pObj, "CTextBox")) return IDM_CONTEXT_TEXT_BOX;
  if (dynamic_cast<const CObjText*>(pObj)) return IDM_CONTEXT_TEXT;
  if (dynamic_cast<const CObjPoly*>(pObj)) return IDM_CONTEXT_PATH;
  if (dynamic_cast<const CObjGroup*>(pObj)) return IDM_CONTEXT_GROUP;
  if (dynamic_cast<const CDrawOleObj*>(pObj)) return IDM_CONTEXT_OLE;
  return 0;
}

// A signed offset of client pixels in document units: the length of the pixels, with their sign,
// so that a step left and a step right come out the same length.
CSize PixelsToDoc(const CDrawView& view, CSize pixels) {
  CSize doc(std::abs(pixels.cx), std::abs(pixels.cy));
  view.ClientToDocSize(doc);
  return CSize(pixels.cx < 0 ? -doc.cx : doc.cx, pixels.cy < 0 ? -doc.cy : doc.cy);
}

CSize ClampedSize(int64_t cx, int64_t cy) { return CSize(ClampToInt(cx), ClampToInt(cy)); }

}  // namespace

void CDrawView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  TextToolKeyDown(nChar);  // Shift and the arrows while typing
  switch (nChar) {
    case VK_BACK:
      if (m_toolMode == kToolCurve) m_curveTool.TakeBackPoint(this);
      break;
    case VK_TAB:
      TabToNextObject(IsKeyDown(VK_SHIFT));
      break;
    case VK_RETURN:
      if (m_toolMode == kToolSelect && !m_selection.empty()) {
        if (IsKeyDown(VK_CONTROL))
          ShowSelectionMenu();
        else
          SendMessage(WM_COMMAND, ID_OBJECT_PROPERTIES, 0);
      }
      break;
    case VK_ESCAPE:
      // Escape during a drag cancels it; in the presentation it ends the presentation.
      if (CWnd::GetCapture() == this) CancelDrag();
      if (IsPresenting())
        if (CMainFrame* pMain = GetMainFrame()) pMain->SendMessage(WM_COMMAND, ID_PRESENTATION, 0);
      break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      NudgeStep(nChar, nRepCnt);
      m_nKeyMoveRestart = 0;
      break;
    default:
      if (!IsPresenting()) break;
      if (CDrawDoc* pDoc = GetDocument()) {
        if (nChar == VK_NEXT)
          GoNextPage();
        else if (nChar == VK_PRIOR)
          GoPrevPage();
        else if (nChar == VK_HOME)
          SendMessage(kMsgGoToPage, 0);
        else if (nChar == VK_END && pDoc->GetPageCount() > 0)
          SendMessage(kMsgGoToPage, static_cast<WPARAM>(pDoc->GetPageCount() - 1));
      }
      break;
  }
  CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CDrawView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  TextToolKeyUp(nChar);
  if (nChar >= VK_LEFT && nChar <= VK_DOWN) {
    NudgeSelection(nChar, nRepCnt);
    m_nKeyMoveRestart = 1;
  }
  CScrollView::OnKeyUp(nChar, nRepCnt, nFlags);
}

// ---- walking the objects and their menu --------------------------------------------------------

void CDrawView::TabToNextObject(bool bAdd) {
  CDrawDoc* pDoc = GetDocument();
  if (m_toolMode != kToolSelect || !pDoc || pDoc->GetVisibleCount() == 0) return;
  // Shift+Tab goes on from the object it added last, so that each press adds one more.
  CDrawObj* pFrom = m_selection.empty() ? nullptr : bAdd ? m_selection.back() : m_selection.front();
  CDrawObj* pNext = pDoc->NextObject(pFrom);
  if (!bAdd) {
    HideSelectTracker();
    m_selection.clear();
  }
  if (pNext && !IsSelected(pNext)) m_selection.push_back(pNext);
  InvalSelectionBounds();
}

void CDrawView::ShowSelectionMenu() {
  const UINT nMenu = SelectionMenuOf(m_selection);
  if (nMenu == 0) return;
  CRect bounds;
  GetSelectionBounds(bounds, FALSE);
  bounds.NormalizeRect();
  CPoint at = bounds.TopLeft();
  at -= GetScrollPosition();
  ClientToScreen(&at);
  CMenu menu;
  if (!menu.LoadMenu(nMenu)) return;
  if (CMenu* pPopup = menu.GetSubMenu(0)) pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, GetMainFrame());
}

// ---- the arrow-key move ------------------------------------------------------------------------

void CDrawView::NudgeStep(UINT nChar, UINT nRepCnt) {
  // A drag in progress owns the selection's rectangles and the feedback.
  if (CWnd::GetCapture() == this) return;
  const int64_t docStep = m_nMoveUnit;
  const int64_t pixelStep = docStep == 0 ? 1 : DocToClientLength(m_nMoveUnit);
  int64_t dx = 0, dy = 0;
  switch (nChar) {
    case VK_LEFT:
      dx = -1;
      break;
    case VK_RIGHT:
      dx = 1;
      break;
    case VK_UP:
      dy = -1;
      break;
    case VK_DOWN:
      dy = 1;
      break;
    default:
      return;
  }
  const int64_t times = nRepCnt > 1 ? 4 * (int64_t{nRepCnt} - 1) : 1;
  const CSize docOffset = ClampedSize(dx * docStep * times, dy * docStep * times);
  const CSize pixelOffset = ClampedSize(dx * pixelStep * times, dy * pixelStep * times);

  const auto startFromSelection = [this](int kind) {
    GetSelectionBounds(m_rectDoc, TRUE);
    m_rectDocPressed = m_rectDoc;
    m_rectSelection = m_rectDoc;
    DocToClientRect(m_rectSelection);
    m_rectPressed = m_rectSelection;
    m_keyMoveDoc = m_keyMoveClient = CSize(0, 0);
    m_nKeyMove = kind;
  };

  if (m_toolMode == kToolSelect && !m_selection.empty()) {
    if (m_nKeyMoveRestart || m_nKeyMove != kKeyMoveOutline) startFromSelection(kKeyMoveOutline);
    m_keyMoveDoc += docOffset;
    m_keyMoveClient += pixelOffset;
    m_rectDoc = m_rectDocPressed;
    m_rectDoc += m_keyMoveDoc;
    m_rectSelection = m_rectPressed;
    m_rectSelection += m_keyMoveClient;
    const CRect outline = m_rectSelection;
    ShowFeedback(nullptr, [outline](CDC* pDC) { DrawRubberRect(pDC, outline); });
    return;
  }

  if (m_toolMode == kToolNodeEdit && m_selection.size() == 1 &&
      m_nodeTool.m_pEditObj == m_selection.front() && m_nodeTool.HasSelection(this)) {
    // The object as it was before this run of changes, for undo (the snapshot puts a copy in its
    // place, which is the object edited from now on).
    if (m_nodeTool.m_bSnapshotPending) {
      DoAction(61);
      m_nodeTool.m_bSnapshotPending = FALSE;
    }
    CDrawObj* pObj = m_nodeTool.m_pEditObj;
    if (!pObj) return;
    if (m_nKeyMoveRestart || m_nKeyMove != kKeyMoveNodes) startFromSelection(kKeyMoveNodes);
    const CSize step = m_nMoveUnit == 0 ? PixelsToDoc(*this, pixelOffset) : docOffset;
    m_keyMoveDoc += step;
    WithNodeDC(this, nullptr, [&](CDC* dc) {
      HideFeedback(dc);
      m_nodeTool.HideControlHandles(dc, this);
      m_nodeTool.HideSegmentPoint(dc, this);
      m_nodeTool.DrawMarksOfSelection(dc, this);
    });
    pObj->MoveSelectedNodes(CPoint(0, 0), CPoint(step.cx, step.cy), this);
    WithNodeDC(this, nullptr, [&](CDC* dc) {
      m_nodeTool.DrawMarksOfSelection(dc, this);
      ShowFeedback(dc, [this](CDC* d) { m_nodeTool.DrawSelectedSegments(d, this); });
    });
  }
}

void CDrawView::NudgeSelection(UINT, UINT) {
  // Only what the key-downs since the last release moved is applied: with two arrow keys held,
  // the first release applies the outline's move and the second has nothing left to apply.
  const int kind = m_nKeyMoveRestart ? kKeyMoveNone : m_nKeyMove;
  m_nKeyMove = kKeyMoveNone;
  if (kind == kKeyMoveOutline) {
    HideFeedback();
    const CSize offset = m_nMoveUnit != 0 ? m_keyMoveDoc : PixelsToDoc(*this, m_keyMoveClient);
    const CRect unmoved = m_rectPressed;
    CRect moved = m_rectPressed;
    moved += m_keyMoveClient;
    m_keyMoveDoc = m_keyMoveClient = CSize(0, 0);
    if (m_toolMode != kToolSelect || m_selection.empty() || offset == CSize(0, 0)) return;
    m_selectTool.m_ptHandle = CPoint(offset.cx, offset.cy);
    if (!DoAction(3)) return;  // nothing that may move (all locked)
    for (CDrawObj* pObj : m_selection) {
      if (pObj->IsLocked()) continue;  // as the move records them
      CRect rc = pObj->m_position;
      rc.OffsetRect(offset);
      pObj->SetRect(rc);
    }
    CRect area = unmoved;
    area.NormalizeRect();
    moved.NormalizeRect();
    area |= moved;
    InvalClientRect(area, 50);
    SetCursor(LoadStandardCursor(IDC_ARROW));
    UpdateStatusBar();
  } else if (kind == kKeyMoveNodes) {
    m_keyMoveDoc = m_keyMoveClient = CSize(0, 0);
    if (m_toolMode != kToolNodeEdit || !m_nodeTool.m_pEditObj) {
      HideFeedback();
      return;
    }
    m_nodeTool.EndDrag(this);
    m_nodeTool.ShowControlHandles(nullptr, this);
    UpdateStatusBar();
  }
}
