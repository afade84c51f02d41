// Fit to frame and 3-D or shadow: the two effect commands whose dialogs the view opens itself.
// The fit-frame dialog is modeless and belongs to the main frame; while it is open on a view, the
// view ends it before anything else changes the document.
#include <memory>

#include "dialogs/extrude_dlg.h"
#include "dialogs/fit_frame_dlg.h"
#include "model/draw_doc.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "platform/framework/cmd_ui.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "text/text_to_path.h"
#include "view/draw_view.h"

namespace {

bool IsPathOrText(const CDrawObj* pObj) {
  return dynamic_cast<const CObjPoly*>(pObj) != nullptr || (pObj && pObj->IsKindOf(RUNTIME_CLASS(CObjText)));
}

// A copy of a path, or the path of a text's outlines, belonging to no document; null for a text
// that has no outlines.
CObjPoly* PathCopyOf(CDrawObj* pObj) {
  if (auto* pText = dynamic_cast<CObjText*>(pObj)) return ConvertTextToPath(pText);
  return static_cast<CObjPoly*>(pObj->Clone(nullptr, FALSE));
}

}  // namespace

void CDrawView::OnUpdateEffectOneShape(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_selection.size() == 1 && IsPathOrText(m_selection.front()));
}

void CDrawView::OnEffectFitFrame() {
  if (CMainFrame* pMain = GetMainFrame()) pMain->m_fitFrameDlg.Toggle(this);
}

BOOL CDrawView::EndFitFrameFor(int code) {
  CMainFrame* pMain = GetMainFrame();
  if (!pMain) return FALSE;
  CFitFrameDlg& dlg = pMain->m_fitFrameDlg;
  if (!dlg.IsOpen() || dlg.GetView() != this || dlg.IsApplying()) return FALSE;
  if (code >= 0)
    for (const CDrawObj* pObj : m_selection)
      if (pObj == dlg.GetFrame()) return TRUE;
  if (code != 36 && code != 61) dlg.OnViewChanging(this);
  return FALSE;
}

void CDrawView::OnEffect3D() {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  // The preview starts from the first filled path or text, else the last one met.
  CDrawObj* pChosen = nullptr;
  COLORREF colour = RGB(255, 255, 255);
  for (CDrawObj* pObj : m_selection) {
    if (!IsPathOrText(pObj)) continue;
    pChosen = pObj;
    if (pObj->m_bBrush) {
      colour = pObj->m_logbrush.lbColor;
      break;
    }
  }
  if (!pChosen) return;
  std::unique_ptr<CObjPoly> preview(PathCopyOf(pChosen));
  if (!preview) return;
  CExtrudeDlg dlg;
  for (CColourPicker* pPicker : {&dlg.m_pickFace, &dlg.m_pickStart}) {
    if (pPicker->GetSelectionMode() == CColourPicker::kTextMode)
      pPicker->SetTextColour(colour);
    else
      pPicker->SetBkColour(colour);
  }
  dlg.m_pPreviewSource = preview.get();
  if (dlg.DoModal() != IDOK) return;

  CDrawObj* pSource = nullptr;
  for (CDrawObj* pObj : m_selection)
    if (IsPathOrText(pObj)) {
      pSource = pObj;
      break;
    }
  if (!pSource) return;
  std::unique_ptr<CObjPoly> textPath;
  CObjPoly* pPath = dynamic_cast<CObjPoly*>(pSource);
  if (!pPath) {
    textPath.reset(ConvertTextToPath(static_cast<CObjText*>(pSource)));
    pPath = textPath.get();
  }
  if (!pPath) return;
  CObjGroup* pGroup = dlg.MakeEffectObject(pPath, pDoc);
  if (!pGroup) return;
  pGroup->m_pDocument = pDoc;
  if (!pDoc->InsertAfter(pSource, pGroup)) pDoc->Add(pGroup);
  HideSelectTracker();
  m_selection.clear();
  CDrawObjList oldList{pSource}, newList{pGroup};
  RecordReplaceObjects(21, &oldList, &newList);
}
