// The style copy: Edit > Style copy (33186) and its dialog, which hand the chosen properties to
// the style tool (tool mode 13), and the style-copy action (code 72) the tool records when it
// changes the selected objects in place.
//
// Code 72 is a compound step: one sub-record per copied property, each a complete record of the
// fill (8, or 62 and 63 for a path's gradient and picture), line colour (6) or line width (7)
// action, in that order. Undo reverses the sub-records from the last to the first, Redo repeats
// them from the first: each sub-record puts back the object as it found it, so the changes unwind
// in the reverse of the order they were made (a text is replaced by a copy once per property, and
// only that order shows the right one of its copies). The record lists, besides, every object its
// sub-records hold, so that the stack sees them as this step's when it frees what no step needs.
// A copy that changes nothing (no object selected, every sub-action refused) is no step.
#include <memory>
#include <unordered_set>

#include "dialogs/style_copy_dlg.h"
#include "model/obj_poly.h"
#include "platform/framework/cmd_ui.h"
#include "text/obj_text.h"
#include "text/text_box.h"
#include "view/draw_view.h"

namespace {

// The fill sub-action for the source's fill.
int FillCodeOf(const CDrawObj* pSource) {
  if (!pSource->IsKindOf(RUNTIME_CLASS(CObjPoly))) return 8;
  const auto* pPath = static_cast<const CObjPoly*>(pSource);
  if (pPath->m_pPicture) return 63;
  if (pPath->m_pGradient) return 62;
  return 8;
}

CUndoRecord* SubRecord(const std::unique_ptr<CObject>& pOwned) {
  return dynamic_cast<CUndoRecord*>(pOwned.get());
}

}  // namespace

// ---- 72: style copy -----------------------------------------------------------------------------

BOOL CDrawView::DoStyleCopy(CUndoRecord& rec) {
  CDrawObj* pSource = m_styleTool.m_pSource;
  if (!pSource) return FALSE;
  std::vector<std::unique_ptr<CObject>> subRecords;
  auto run = [&](int code) {
    auto pSub = std::make_unique<CUndoRecord>();
    if (DoAction(code, pSub.get())) subRecords.push_back(std::move(pSub));
  };
  if (m_styleTool.m_bFill) run(FillCodeOf(pSource));
  if (m_styleTool.m_bLineColor) run(6);
  if (m_styleTool.m_bLineWidth) {
    m_nLineWidth = pSource->m_lineWidth;
    run(7);
  }
  if (subRecords.empty()) return FALSE;
  std::unordered_set<const CDrawObj*> listed;
  for (const auto& pOwned : subRecords)
    for (CDrawObj* pObj : SubRecord(pOwned)->m_objects)
      if (listed.insert(pObj).second) rec.m_objects.push_back(pObj);
  rec.m_ownedList = std::move(subRecords);
  return TRUE;
}

BOOL CDrawView::UndoStyleCopy(CUndoRecord& rec) {
  if (rec.m_ownedList.empty()) return FALSE;
  BOOL bDone = TRUE;
  for (auto it = rec.m_ownedList.rbegin(); it != rec.m_ownedList.rend(); ++it)
    if (CUndoRecord* pSub = SubRecord(*it); !pSub || !Undo(pSub)) bDone = FALSE;
  return bDone;
}

BOOL CDrawView::RedoStyleCopy(CUndoRecord& rec) {
  if (rec.m_ownedList.empty()) return FALSE;
  BOOL bDone = TRUE;
  for (const auto& pOwned : rec.m_ownedList)
    if (CUndoRecord* pSub = SubRecord(pOwned); !pSub || !Redo(pSub)) bDone = FALSE;
  return bDone;
}

// ---- Edit > Style copy ---------------------------------------------------------------------------

void CDrawView::OnEditStyleCopy() {
  CStyleCopyDlg dlg;
  // The text properties are offered when a text or a text box comes before the first path.
  for (CDrawObj* pObj : m_selection) {
    if (pObj->IsKindOf(RUNTIME_CLASS(CObjText)) || pObj->IsKindOf(RUNTIME_CLASS(CTextBox)))
      dlg.m_bText = TRUE;
    if (pObj->IsKindOf(RUNTIME_CLASS(CObjPoly))) {
      dlg.m_bText = FALSE;
      break;
    }
  }
  if (dlg.DoModal() != IDOK) return;
  m_styleTool.m_bFont = dlg.m_bFont;
  m_styleTool.m_bFontSize = dlg.m_bFontSize;
  m_styleTool.m_bFill = dlg.m_bFill;
  m_styleTool.m_bLineColor = dlg.m_bLineColor;
  m_styleTool.m_bLineWidth = dlg.m_bLineWidth;
  // The tool in use ends first, as at every change of tool.
  if (m_toolMode != kToolStyle) ChooseTool(kToolStyle);
}

void CDrawView::OnUpdateEditStyleCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_selection.empty()); }
