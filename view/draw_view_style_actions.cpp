// The line colour (code 6), line width (7) and fill (8) actions. They record what the selection
// looks like before a change that the caller then makes (the colour bars, the line-width commands,
// the style copy): the action itself changes no colour and no width.
//
// A text object keeps its colours per character, so no single saved value can put it back: the
// action replaces every selected text by a copy, placed right above it, hides the text and puts
// the copy in its place in the selection; the caller then changes the copy. Undo shows the text
// again and hides the copy. Every other object has its old values saved one per selected object
// and put back exactly, its pen style and brush colour included, so that a dashed line stays
// dashed and a gradient's hidden brush colour is the one it had. Redo gives back what the caller
// made of each object, taken when the change is undone.
#include <memory>
#include <variant>
#include <vector>

#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

bool IsText(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjText)); }
bool IsPath(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjPoly)); }

// The fill of an object that a plain colour cannot give back: a path's gradient (a copy of its
// record) or its picture (a holder sharing the picture's image).
CUndoRecord::SavedFill SaveFill(const CDrawObj* pObj) {
  if (!IsPath(pObj)) return std::monostate{};
  const auto* pPath = static_cast<const CObjPoly*>(pObj);
  if (pPath->m_pGradient) return std::make_unique<GradationRecord>(*pPath->m_pGradient);
  if (pPath->m_pPicture) return pPath->m_pPicture->Clone();
  return std::monostate{};
}

// Puts a saved gradient or picture back as the path's fill; FALSE when nothing was saved.
bool RestoreFill(CDrawObj* pObj, const CUndoRecord::SavedFill& saved) {
  if (!IsPath(pObj)) return false;
  auto* pPath = static_cast<CObjPoly*>(pObj);
  if (const auto* pGradient = std::get_if<std::unique_ptr<GradationRecord>>(&saved);
      pGradient && *pGradient) {
    pPath->m_pGradient = std::make_unique<GradationRecord>(**pGradient);
    pPath->m_pPicture.reset();
    return true;
  }
  if (const auto* pPicture = std::get_if<std::unique_ptr<CImageData>>(&saved); pPicture && *pPicture) {
    pPath->m_pPicture = (*pPicture)->Clone();
    pPath->m_pGradient.reset();
    return true;
  }
  return false;
}

// What an object's pen, width and fill were after the change, taken when the change is undone:
// Redo gives exactly that back, whatever colour or width the caller applied.
struct AppliedStyle {
  BOOL bPen;
  LOGPEN pen;
  LONG width;
  BOOL bBrush;
  COLORREF brushColor;
};

class CAppliedStyles : public CObject {
 public:
  std::vector<AppliedStyle> styles;  // one per recorded object that is no text
};

AppliedStyle Capture(const CDrawObj* pObj) {
  return {pObj->m_bPen, pObj->m_logpen, pObj->m_lineWidth, pObj->m_bBrush, pObj->m_logbrush.lbColor};
}

void Reapply(CDrawObj* pObj, const AppliedStyle& style, int code) {
  // The colour a fill gave replaced a path's gradient or picture.
  if (code == 8 && IsPath(pObj)) {
    static_cast<CObjPoly*>(pObj)->m_pGradient.reset();
    static_cast<CObjPoly*>(pObj)->m_pPicture.reset();
  }
  pObj->m_bPen = style.bPen;
  pObj->m_logpen = style.pen;
  pObj->m_lineWidth = style.width;
  pObj->m_bBrush = style.bBrush;
  pObj->m_logbrush.lbColor = style.brushColor;
  pObj->Invalidate();
}

}  // namespace

void CDrawView::RecordStyleTargets(CUndoRecord& rec, int code) {
  CDrawDoc* pDoc = GetDocument();
  rec.m_dwValues.clear();
  rec.m_byFlags.clear();
  rec.m_uValues.clear();
  rec.m_blocks.clear();
  CDrawObjList selection;
  for (CDrawObj* pObj : m_selection) {
    rec.m_objects.push_back(pObj);
    switch (code) {
      case 6:
        rec.m_dwValues.push_back(pObj->m_logpen.lopnColor);
        rec.m_byFlags.push_back(pObj->m_bPen ? 0 : 1);
        rec.m_uValues.push_back(pObj->m_logpen.lopnStyle);
        break;
      case 7:
        rec.m_uValues.push_back(static_cast<UINT>(pObj->m_lineWidth));
        rec.m_dwValues.push_back(pObj->m_logpen.lopnStyle);
        break;
      default:
        rec.m_byFlags.push_back(pObj->m_bBrush ? 0 : 1);
        rec.m_dwValues.push_back(pObj->m_logbrush.lbColor);
        rec.m_blocks.push_back(IsText(pObj) ? CUndoRecord::SavedFill{} : SaveFill(pObj));
        break;
    }
    if (IsText(pObj) && pDoc) {
      CDrawObj* pCopy = pObj->Clone(nullptr, TRUE);
      // Right above the text, so that the copy keeps the text's place in the drawing order.
      if (!pDoc->InsertAfter(pObj, pCopy)) pDoc->Add(pCopy);
      rec.m_objects.push_back(pCopy);
      pObj->SetHidden(TRUE);
      selection.push_back(pCopy);
    } else {
      selection.push_back(pObj);
    }
  }
  m_selection = selection;
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
}

void CDrawView::WalkStyleRecord(CUndoRecord& rec, bool bUndo,
                                const std::function<void(CDrawObj*, size_t)>& apply) {
  // The styles the change left, taken at the first Undo, are the record's own.
  CAppliedStyles* pApplied =
      rec.m_ownedList.empty() ? nullptr : dynamic_cast<CAppliedStyles*>(rec.m_ownedList.front().get());
  if (bUndo && !pApplied) {
    rec.m_ownedList.insert(rec.m_ownedList.begin(), std::make_unique<CAppliedStyles>());
    pApplied = static_cast<CAppliedStyles*>(rec.m_ownedList.front().get());
  }
  if (bUndo) pApplied->styles.clear();
  m_selection.clear();
  size_t i = 0, styled = 0;
  for (auto it = rec.m_objects.begin(); it != rec.m_objects.end(); ++it, ++i) {
    CDrawObj* pObj = *it;
    if (IsText(pObj) && std::next(it) != rec.m_objects.end()) {
      CDrawObj* pCopy = *++it;
      pObj->SetHidden(bUndo ? FALSE : TRUE);
      pCopy->SetHidden(bUndo ? TRUE : FALSE);
      m_selection.push_back(bUndo ? pObj : pCopy);
      continue;
    }
    if (bUndo) {
      pApplied->styles.push_back(Capture(pObj));
      apply(pObj, i);
    } else if (pApplied && styled < pApplied->styles.size()) {
      Reapply(pObj, pApplied->styles[styled++], rec.m_nCode);
    } else {
      apply(pObj, i);
    }
    m_selection.push_back(pObj);
  }
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
  InvalSelectionBounds();
}

// ---- 6: line colour ----------------------------------------------------------------------------

BOOL CDrawView::DoLineColor(CUndoRecord& rec) {
  if (m_selection.empty()) return FALSE;
  RecordStyleTargets(rec, 6);
  // The frame keeps no choice of "no line": a line colour always draws the line.
  const CMainFrame* pFrame = GetMainFrame();
  rec.m_crNew = pFrame ? pFrame->GetCurrentLineColor() : 0;
  rec.m_nNewFlag = 0;
  return TRUE;
}

BOOL CDrawView::UndoLineColor(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  WalkStyleRecord(rec, true, [&rec](CDrawObj* pObj, size_t i) {
    if (i >= rec.m_dwValues.size() || i >= rec.m_byFlags.size() || i >= rec.m_uValues.size()) return;
    pObj->SetLineColor(rec.m_dwValues[i], TRUE);
    pObj->SetNoLine(rec.m_byFlags[i]);
    pObj->m_logpen.lopnStyle = rec.m_uValues[i];
  });
  return TRUE;
}

BOOL CDrawView::RedoLineColor(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  WalkStyleRecord(rec, false, [&rec](CDrawObj* pObj, size_t) {
    pObj->SetLineColor(rec.m_crNew, TRUE);
    pObj->SetNoLine(rec.m_nNewFlag);
  });
  return TRUE;
}

// ---- 7: line width -----------------------------------------------------------------------------

BOOL CDrawView::DoLineWidth(CUndoRecord& rec) {
  if (m_selection.empty()) return FALSE;
  RecordStyleTargets(rec, 7);
  rec.m_nNewValue = m_nLineWidth;
  return TRUE;
}

BOOL CDrawView::UndoLineWidth(CUndoRecord& rec) {
  WalkStyleRecord(rec, true, [&rec](CDrawObj* pObj, size_t i) {
    if (i >= rec.m_uValues.size() || i >= rec.m_dwValues.size()) return;
    pObj->m_lineWidth = static_cast<LONG>(rec.m_uValues[i]);
    pObj->m_logpen.lopnStyle = rec.m_dwValues[i];
  });
  return TRUE;
}

BOOL CDrawView::RedoLineWidth(CUndoRecord& rec) {
  WalkStyleRecord(rec, false, [&rec](CDrawObj* pObj, size_t) { pObj->m_lineWidth = rec.m_nNewValue; });
  return TRUE;
}

// ---- 8: fill colour or no fill -----------------------------------------------------------------

BOOL CDrawView::DoFill(CUndoRecord& rec) {
  if (m_selection.empty()) return FALSE;
  RecordStyleTargets(rec, 8);
  const CMainFrame* pFrame = GetMainFrame();
  rec.m_crNew = pFrame ? pFrame->GetCurrentFillColor() : 0xFFFFFF;
  rec.m_nNewFlag = pFrame && pFrame->GetNoFill() ? 1 : 0;
  return TRUE;
}

BOOL CDrawView::UndoFill(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  WalkStyleRecord(rec, true, [&rec](CDrawObj* pObj, size_t i) {
    if (i >= rec.m_blocks.size() || i >= rec.m_dwValues.size() || i >= rec.m_byFlags.size()) return;
    // A colour fill drops a path's gradient and picture; a saved one comes back (a fresh copy,
    // so that the record can give it back again after a Redo).
    if (!RestoreFill(pObj, rec.m_blocks[i])) pObj->SetFillColor(rec.m_dwValues[i], TRUE);
    pObj->m_logbrush.lbColor = rec.m_dwValues[i];
    pObj->m_bBrush = rec.m_byFlags[i] ? FALSE : TRUE;
    pObj->Invalidate();
  });
  return TRUE;
}

BOOL CDrawView::RedoFill(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  WalkStyleRecord(rec, false, [&rec](CDrawObj* pObj, size_t) {
    // No fill leaves the brush colour as it was, as the no-fill choice does.
    if (rec.m_nNewFlag)
      pObj->SetNoFill();
    else
      pObj->SetFillColor(rec.m_crNew, TRUE);
  });
  return TRUE;
}
