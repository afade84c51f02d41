// Edit > Object properties (33160): the object property sheet on the selection, or the own
// properties of a single embedded object.
//
// What the sheet's pages ask for is applied after OK as one undoable step (code 77): every
// selected object is replaced by a copy that takes the new position, size, pen and colours, and
// the old one is hidden, so that Undo and Redo only switch visibility and selection and give the
// page back exactly. Cancel changes nothing. The lock the position page shows is set on the old
// objects and their copies alike: it is no part of the step, and never stored.
#include <algorithm>

#include "dialogs/object_property_sheet.h"
#include "model/draw_doc.h"
#include "model/draw_ole_obj.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "text/obj_text_fit.h"
#include "text/text_box.h"
#include "view/draw_view.h"

namespace {

constexpr int kPropertiesCode = 77;
constexpr COLORREF kWhite = RGB(255, 255, 255);

bool IsOle(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CDrawOleObj)); }
bool IsGroup(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjGroup)); }

// The kinds whose lock the sheet shows (a label field is a kind of text box).
bool HasLock(const CDrawObj* p) {
  return p->IsKindOf(RUNTIME_CLASS(CObjPoly)) || IsOle(p) || p->IsKindOf(RUNTIME_CLASS(CObjText)) ||
         IsGroup(p) || p->IsKindOf(RUNTIME_CLASS(CTextBox));
}

// The state every object keeps in its base record, which not every kind's copy takes over.
void CopyBaseState(const CDrawObj& from, CDrawObj& to) {
  to.m_bPen = from.m_bPen;
  to.m_logpen = from.m_logpen;
  to.m_lineWidth = from.m_lineWidth;
  to.m_bBrush = from.m_bBrush;
  to.m_logbrush = from.m_logbrush;
  to.m_position = from.m_position;
  to.m_bLocked = from.m_bLocked;
  to.m_gradFrame = from.m_gradFrame;
  to.m_extraValue = from.m_extraValue;
  to.m_fillOffsetX = from.m_fillOffsetX;
  to.m_fillOffsetY = from.m_fillOffsetY;
  to.m_frameValue1 = from.m_frameValue1;
  to.m_frameValue2 = from.m_frameValue2;
}

// The copy (and, for a group, each member's copy) stands right above its original in the page's
// drawing order, whatever place the kind's copy took, with the original's base state.
void PlaceCopy(CDrawDoc* pDoc, CDrawObj* pOld, CDrawObj* pCopy) {
  if (IsGroup(pOld) && IsGroup(pCopy)) {
    auto& olds = static_cast<CObjGroup*>(pOld)->m_members;
    auto& copies = static_cast<CObjGroup*>(pCopy)->m_members;
    for (auto o = olds.begin(), c = copies.begin(); o != olds.end() && c != copies.end(); ++o, ++c)
      PlaceCopy(pDoc, *o, *c);
  }
  const CRect bounds = pCopy->m_position;
  CopyBaseState(*pOld, *pCopy);
  if (IsGroup(pCopy)) pCopy->m_position = bounds;  // a group's bounds are its members'
  if (pDoc->Remove(pCopy) && !pDoc->InsertAfter(pOld, pCopy)) pDoc->Add(pCopy);
}

// A copy that cannot serve goes from the page, its members with it.
void DiscardCopy(CDrawDoc* pDoc, CDrawObj* pCopy) {
  if (IsGroup(pCopy)) {
    for (CDrawObj* pMember : static_cast<CObjGroup*>(pCopy)->m_members) DiscardCopy(pDoc, pMember);
    static_cast<CObjGroup*>(pCopy)->m_members.clear();
  }
  pDoc->Remove(pCopy);
  pCopy->Delete();
}

// The pen and colours of the line page on the path's copy: the colours first, as the pickers
// gave them, then the pen's style and width (its on flag stays as the colours left it).
void ApplyLinePage(const CObjectPropertyLine& line, CDrawObj* pCopy) {
  using L = CObjectPropertyLine;
  if (line.m_fillChoice == L::kTransparent) pCopy->SetNoFill();
  if (line.m_fillChoice == L::kColour) {
    pCopy->SetFillColor(line.m_crFill, FALSE);
    pCopy->m_bBrush = TRUE;
  }
  if (line.m_lineChoice == L::kTransparent) pCopy->SetNoLine(TRUE);
  if (line.m_lineChoice == L::kColour) pCopy->SetLineColor(line.m_crLine, FALSE);
  pCopy->m_logpen.lopnStyle = static_cast<UINT>(line.m_nPenStyle);
  pCopy->m_lineWidth = line.m_nPenWidth;
}

// Whether the line page's answer changes the path.
bool LinePageChanges(const CObjectPropertyLine& line, const CDrawObj* pPath) {
  return line.m_fillChoice != CObjectPropertyLine::kUnchanged ||
         line.m_lineChoice != CObjectPropertyLine::kUnchanged ||
         pPath->m_logpen.lopnStyle != static_cast<UINT>(line.m_nPenStyle) ||
         pPath->m_lineWidth != line.m_nPenWidth;
}

// The colours chosen become the frame's current ones, which the colour bar and the tool box show.
void TellFrameColours(const CObjectPropertyLine& line) {
  using L = CObjectPropertyLine;
  CMainFrame* pFrame = GetMainFrame();
  if (!pFrame || (line.m_fillChoice == L::kUnchanged && line.m_lineChoice == L::kUnchanged)) return;
  if (line.m_fillChoice != L::kUnchanged) {
    pFrame->m_currentFillColor = line.m_fillChoice == L::kTransparent ? kWhite : line.m_crFill;
    pFrame->m_bNoFill = line.m_fillChoice == L::kTransparent;
    pFrame->m_wndColorBar.m_nFillIndex =
        std::max(0, pFrame->m_wndColorBar.FindColor(pFrame->m_currentFillColor));
  }
  if (line.m_lineChoice != L::kUnchanged) {
    if (line.m_lineChoice == L::kColour) pFrame->m_currentLineColor = line.m_crLine;
    pFrame->m_bNoLine = line.m_lineChoice == L::kTransparent;
    pFrame->m_wndColorBar.m_nLineIndex =
        std::max(0, pFrame->m_wndColorBar.FindColor(pFrame->m_currentLineColor));
  }
  pFrame->m_wndColorBar.ShowNewColors();
}

}  // namespace

void CDrawView::OnObjectProperties() {
  if (m_selection.size() == 1 && IsOle(m_selection.front())) {
    m_selection.front()->EditProperties();
    Invalidate(FALSE);
    return;
  }
  // Typing in place ends first: the sheet works on whole objects.
  if ((m_toolMode == kToolText && m_textTool.m_pEditText) ||
      (m_toolMode == kToolTextBox && m_bInPlaceTextEdit))
    EndCurrentTool();
  // Locked when every object that has a lock is locked (and when none has).
  BOOL bLocked = TRUE;
  for (CDrawObj* pObj : m_selection) {
    if (!HasLock(pObj)) continue;
    bLocked = pObj->IsLocked();
    if (!bLocked) break;
  }
  CObjectPropertySheet sheet(CObjectPropertySheet::IDS_CAPTION, this, 0);
  sheet.m_position.m_bLock = bLocked;
  if (sheet.DoModal() != IDOK) return;
  const CDrawObjList before = m_selection;
  ApplyObjectProperties(sheet);
  // The lock goes to the objects shown now and to those they replaced.
  const BOOL bLock = sheet.m_position.m_bLock ? TRUE : FALSE;
  for (CDrawObj* pObj : before) pObj->SetLocked(bLock);
  for (CDrawObj* pObj : m_selection) pObj->SetLocked(bLock);
  Invalidate(FALSE);
}

BOOL CDrawView::ApplyObjectProperties(const CObjectPropertySheet& sheet) {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc || m_selection.empty()) return FALSE;
  if (EndFitFrameFor(kPropertiesCode)) return FALSE;  // the fit-frame dialog's frame is its own
  const CObjectProperty& pos = sheet.m_position;
  const CObjectPropertyLine* pLine =
      sheet.HasLinePage() && sheet.m_line.m_bConfirmed ? &sheet.m_line : nullptr;
  const bool bMove = pos.m_bConfirmed && pos.m_rcNew != pos.m_rcStart;
  const bool bLine = pLine && m_selection.size() == 1 && LinePageChanges(*pLine, m_selection.front());
  if (!bMove && !bLine) return FALSE;

  // Every copy is made before anything changes: one that cannot be made leaves the page as it was.
  CDrawObjList olds = m_selection, copies;
  try {
    for (CDrawObj* pObj : olds) {
      CDrawObj* pCopy = pObj->Clone(pDoc, TRUE);
      if (!pCopy) AfxThrowMemoryException();
      copies.push_back(pCopy);
      PlaceCopy(pDoc, pObj, pCopy);
    }
  } catch (CException&) {
    for (CDrawObj* pCopy : copies) DiscardCopy(pDoc, pCopy);
    return FALSE;
  }

  HideSelectTracker();
  InvalObjList(olds);
  auto pRecord = std::make_unique<CUndoRecord>();
  pRecord->m_nCode = kPropertiesCode;
  const CRect& from = pos.m_rcStart;
  const CRect& to = pos.m_rcNew;
  auto copy = copies.begin();
  for (CDrawObj* pObj : olds) {
    CDrawObj* pCopy = *copy++;
    if (bMove) {
      if (pos.m_bSingleText && pos.m_nResizeMode == 1 && pCopy->IsKindOf(RUNTIME_CLASS(CObjText))) {
        // The characters keep their size and spread over the new rectangle; the text is laid out
        // with the gaps of the spread, so that its outlines and bounds follow the characters.
        FitTextToRect(static_cast<CObjText*>(pCopy), to, TRUE);
      } else {
        // Moved with the selection's corner, then scaled from the moved bounds onto the new ones.
        const LONG dx = to.left - from.left, dy = to.top - from.top;
        CRect moved = pCopy->m_position;
        moved.OffsetRect(dx, dy);
        if (dx != 0 || dy != 0) pCopy->SetRect(moved);
        CRect movedFrom = from;
        movedFrom.OffsetRect(dx, dy);
        if (movedFrom != to) pCopy->Transform(movedFrom, to);
      }
    }
    if (bLine) ApplyLinePage(*pLine, pCopy);
    pObj->SetHidden(TRUE);
    pRecord->m_objects.push_back(pObj);
    pRecord->m_objects.push_back(pCopy);
  }
  if (bLine) TellFrameColours(*pLine);
  m_selection = copies;
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
  m_rectPressed = m_rectSelection;
  InvalObjList(m_selection);
  PushUndo(std::move(pRecord));
  return TRUE;
}

// Each pair (old, copy) with the old object (bOld) or the copy shown and selected.
BOOL CDrawView::ShowPropertyPairs(CUndoRecord& rec, bool bOld) {
  if (rec.m_objects.empty() || rec.m_objects.size() % 2 != 0) return FALSE;
  m_selection.clear();
  for (auto it = rec.m_objects.begin(); it != rec.m_objects.end(); std::advance(it, 2)) {
    CDrawObj* pOld = *it;
    CDrawObj* pCopy = *std::next(it);
    pOld->SetHidden(bOld ? FALSE : TRUE);
    pCopy->SetHidden(bOld ? TRUE : FALSE);
    m_selection.push_back(bOld ? pOld : pCopy);
    InvalObjPair(pOld, pCopy);
  }
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
  return TRUE;
}

BOOL CDrawView::UndoObjectProperties(CUndoRecord& rec) { return ShowPropertyPairs(rec, true); }

BOOL CDrawView::RedoObjectProperties(CUndoRecord& rec) { return ShowPropertyPairs(rec, false); }
