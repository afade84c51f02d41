#include "dialogs/fit_frame_dlg.h"

#include <algorithm>
#include <string>

#include "model/draw_doc.h"
#include "model/envelope.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

const std::array<UINT, CFitFrameDlg::kShapeCount> CFitFrameDlg::kButtonIds = {
    1157, 1158, 1159, 1160, 1161, 1162, 1163, 1164, 1165, 1166, 1167, 1168,
    1169, 1170, 1171, 1172, 1282, 1283, 1284, 1285, 1286, 1287, 1288, 1289};
const std::array<int, CFitFrameDlg::kShapeCount> CFitFrameDlg::kButtonShapes = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 24, 23, 21, 22};

namespace {

bool IsWarpable(const CDrawObj* pObj) {
  return dynamic_cast<const CObjPoly*>(pObj) != nullptr || (pObj && pObj->IsKindOf(RUNTIME_CLASS(CObjText)));
}

// Shown on the page: in its list and not hidden (an object an undo record hid is not).
bool IsShownOn(const COnePage* pPage, CDrawObj* pObj) {
  if (!pPage || !pObj) return false;
  const CDrawObjList& objects = pPage->m_objects;
  return std::find(objects.begin(), objects.end(), pObj) != objects.end() && !pObj->m_bHidden;
}

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CFitFrameDlg, CDialog)
VEL_ON_COMMAND_RANGE(1157, 1172, OnShapeButton)
VEL_ON_COMMAND_RANGE(1282, 1289, OnShapeButton)
VEL_END_COMMAND_TABLE()

CFitFrameDlg::CFitFrameDlg() : CDialog(IDD) {}

CFitFrameDlg::~CFitFrameDlg() {
  // The program ends with the dialog open: its frame goes from the page it was put on.
  if (IsOpen()) OnCancel();
}

void CFitFrameDlg::Toggle(CDrawView* pView) {
  if (!pView) return;
  pView->OnToolSelect();
  if (IsOpen()) {
    OnCancel();
    return;
  }
  m_pView = pView;
  m_pFrame = nullptr;
  m_targets.clear();
  m_bDocWasModified = pView->GetDocument() && pView->GetDocument()->IsModified();
  if (!Create(IDD, pView)) {
    m_pView = nullptr;
    return;
  }
  // Beside the drawing rather than over it: at the view's upper right corner.
  CRect view, rc;
  pView->GetWindowRect(&view);
  GetWindowRect(&rc);
  SetWindowPos(nullptr, std::max(view.left, view.right - rc.Width() - 10), view.top + 10, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(SW_SHOW);
}

void CFitFrameDlg::OnViewChanging(CDrawView* pView) {
  if (IsOpen() && !m_bApplying && pView == m_pView) OnCancel();
}

BOOL CFitFrameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Each button shows the pictures named by its caption: "U" the normal face, "D" the pressed.
  for (int i = 0; i < kShapeCount; ++i)
    m_buttons[static_cast<size_t>(i)].AutoLoad(kButtonIds[static_cast<size_t>(i)], this);
  EnableApply(FALSE);
  return TRUE;
}

void CFitFrameDlg::EnableApply(BOOL bEnable) {
  if (CWnd* pOk = GetDlgItem(IDOK)) pOk->EnableWindow(bEnable);
}

void CFitFrameDlg::OnShapeButton(UINT nID) {
  const auto it = std::find(kButtonIds.begin(), kButtonIds.end(), nID);
  if (it != kButtonIds.end()) SelectFrame(kButtonShapes[static_cast<size_t>(it - kButtonIds.begin())]);
}

BOOL CFitFrameDlg::SelectFrame(int shape) {
  CDrawView* pView = m_pView;
  CDrawDoc* pDoc = pView ? pView->GetDocument() : nullptr;
  if (!pDoc) return FALSE;
  const size_t selected = pView->m_selection.size();
  const bool usable = (pView->m_toolMode == kToolSelect && selected >= 1) ||
                      (pView->m_toolMode == kToolNodeEdit && selected == 1);
  if (!usable) return FALSE;
  for (CDrawObj* pObj : pView->m_selection)
    if (pObj != m_pFrame && IsWarpable(pObj) &&
        std::find(m_targets.begin(), m_targets.end(), pObj) == m_targets.end())
      m_targets.push_back(pObj);
  if (m_targets.empty()) return FALSE;
  // Only the first object is warped, so the frame stands over it alone: a frame over several
  // would squeeze the first object into a part of it.
  const CRect rect = m_targets.front()->m_position;

  // The tool hands over: the select tool's handles (or the node tool's marks) go down with what
  // they were drawn for, and the node tool takes the frame.
  if (pView->m_toolMode != kToolNodeEdit) pView->OnToolNodeEdit();
  pView->m_nodeTool.End(pView);
  RemoveFrame();
  m_frameRect = rect;
  m_nShape = shape;
  m_pFrame = MakeFrameShape(shape, rect.left, rect.top, rect.right, rect.bottom);
  m_pFrame->m_pDocument = pDoc;
  pDoc->Add(m_pFrame);
  pView->m_selection = {m_pFrame};
  pView->m_nodeSelection.clear();
  pView->m_textNodeSelection.clear();
  pView->m_nodeTool.Begin(pView);
  pView->InvalObj(m_pFrame);
  EnableApply(TRUE);
  return TRUE;
}

void CFitFrameDlg::RemoveFrame() {
  if (!m_pFrame) return;
  CObjPoly* pFrame = m_pFrame;
  m_pFrame = nullptr;
  if (m_pView) {
    m_pView->m_selection.remove(pFrame);
    // The node tool lets go of the frame (its marks down) before the frame goes.
    CToolNodeEdit& tool = m_pView->m_nodeTool;
    if (tool.m_pEditObj == pFrame || tool.MarkedObject() == pFrame) tool.End(m_pView);
    if (m_pView->GetSafeHwnd()) m_pView->InvalObj(pFrame);
  }
  // Taken off whichever page holds it (the view may be leaving its document already).
  if (CDrawDoc* pDoc = pFrame->m_pDocument) {
    const int page = pDoc->FindPageOf(pFrame);
    if (page >= 0) pDoc->m_pages[static_cast<size_t>(page)]->Remove(pFrame);
  }
  delete pFrame;
}

bool CFitFrameDlg::TargetsStillThere() const {
  const CDrawDoc* pDoc = m_pView ? m_pView->GetDocument() : nullptr;
  const COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr;
  return pPage && !m_targets.empty() && IsShownOn(pPage, m_pFrame) && IsShownOn(pPage, m_targets.front());
}

void CFitFrameDlg::OnOK() {
  if (!m_pFrame || !TargetsStillThere()) {
    OnCancel();
    return;
  }
  CDrawView* pView = m_pView;
  m_bApplying = true;
  // The node tool lets go of the frame before the selection changes under it.
  pView->OnToolSelect();
  pView->HideSelectTracker();
  CDrawObj* pTarget = m_targets.front();
  pView->m_selection = {pTarget};
  CDrawObjList objects{pTarget, m_pFrame};
  RECT reference = m_frameRect;
  FitObjectsToFrame(objects, &reference, pView);
  CObjPoly* pNew = pView->m_selection.empty() ? nullptr : dynamic_cast<CObjPoly*>(pView->m_selection.back());
  if (pNew && pNew != pTarget) {
    pNew->m_frameKinds.push_back(static_cast<DWORD>(m_nShape));
    pView->RecordReplaceObject(14, pTarget, pNew);
  } else {
    pView->m_selection.clear();
  }
  RemoveFrame();
  if (pView->GetSafeHwnd()) pView->Invalidate(TRUE);
  m_bApplying = false;
  Finish();
}

void CFitFrameDlg::OnCancel() {
  RemoveFrame();
  // Putting the frame up and taking it down again is no change of the document.
  if (CDrawDoc* pDoc = m_pView ? m_pView->GetDocument() : nullptr) pDoc->SetModifiedFlag(m_bDocWasModified);
  Finish();
}

void CFitFrameDlg::Finish() {
  m_targets.clear();
  EnableApply(FALSE);
  CDrawView* pView = m_pView;
  m_pView = nullptr;
  if (pView && pView->GetSafeHwnd()) {
    pView->OnToolSelect();
    pView->Invalidate(TRUE);
  }
  if (IsOpen()) DestroyWindow();
}

BOOL CFitFrameDlg::DestroyWindow() {
  // However the window goes, nothing of this opening is kept for the next.
  if (m_pFrame) RemoveFrame();
  m_targets.clear();
  m_pView = nullptr;
  return CDialog::DestroyWindow();
}
