// The label bar of the main frame: its creation, showing it for the active drawing view's label
// source, and the label menu's commands the frame carries itself (the bar toggled, objects fixed,
// labels hidden) or hands to the bar (the query result, the preview).
#include "labels/label_text_box.h"
#include "model/draw_doc.h"
#include "model/one_page.h"
#include "platform/base/path.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/combo_box.h"
#include "res/toolbars.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDS_LABEL_BAR_TITLE = 60031;
constexpr int kLabelImages = 14;
constexpr int kLabelImageSize = 25;
constexpr COLORREF kLabelMask = RGB(0xC0, 0xC0, 0xC0);
constexpr int kFieldComboWidth = 110;
constexpr int kFieldComboDrop = 385;

// The active drawing view, for the commands that need one.
CDrawView* ActiveLabelView(CMainFrame* pFrame) {
  CFrameWnd* pActive = pFrame->GetActiveFrame();
  return pActive && pActive != pFrame ? dynamic_cast<CDrawView*>(pActive->GetActiveView()) : nullptr;
}

// After the label filters change, a selected object that can no longer be picked leaves the
// selection, and the page is drawn again.
void RefreshAfterLabelFilter(CDrawView* pView) {
  CDrawObjList keep;
  for (CDrawObj* pObj : pView->m_selection) {
    const bool bLabel = dynamic_cast<CLabelTextBox*>(pObj) != nullptr;
    if ((bLabel && pView->m_bHideLabels) || (!bLabel && pView->m_bFixObjects)) continue;
    keep.push_back(pObj);
  }
  if (keep.size() != pView->m_selection.size()) {
    pView->Select(nullptr);
    for (CDrawObj* pObj : keep) pView->Select(pObj, TRUE);
  }
  if (pView->GetSafeHwnd()) pView->Invalidate();
}

}  // namespace

BOOL CMainFrame::CreateLabelBar() {
  if (!m_wndLabelBar.CreateEx(
          this, TBSTYLE_FLAT,
          WS_CHILD | CBRS_GRIPPER | CBRS_BORDER_BOTTOM | CBRS_TOP | CBRS_FLYBY | CBRS_TOOLTIPS,
          CRect(0, 0, 0, 0), kIdLabelBar) ||
      !m_wndLabelBar.LoadToolBar(IDR_LABEL_BAR))
    return FALSE;
  m_wndLabelBar.SetImageLists(kLabelImages, kLabelImageSize, kLabelImageSize, IDB_LABEL_BAR,
                              IDB_LABEL_BAR_DISABLED, kLabelMask, kLabelMask);
  if (!m_wndLabelBar.CreateFieldCombo(
          0, kFieldComboWidth, kFieldComboDrop,
          WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | CBS_HASSTRINGS))
    return FALSE;
  m_wndLabelBar.SetWindowText(LoadResString(IDS_LABEL_BAR_TITLE));
  m_wndLabelBar.EnableDocking(CBRS_ALIGN_TOP);
  return TRUE;
}

void CMainFrame::UpdateLabelBar(BOOL bShow) {
  if (!m_wndLabelBar.GetSafeHwnd()) return;
  if (!bShow) {
    if (m_wndLabelBar.IsVisible()) ShowControlBar(&m_wndLabelBar, FALSE, FALSE);
    return;
  }
  CFrameWnd* pActive = GetActiveFrame();
  CView* pView = pActive && pActive != this ? pActive->GetActiveView() : nullptr;
  auto* pDrawView = dynamic_cast<CDrawView*>(pView);
  if (!pDrawView) return;
  if (!pDrawView->GetSafeHwnd()) {
    ShowControlBar(&m_wndLabelBar, FALSE, FALSE);
    return;
  }
  m_wndLabelBar.m_pView = pDrawView;
  const std::string& path = pDrawView->m_strLabelDBPath;
  if (path.empty()) return;
  ShowControlBar(&m_wndLabelBar, TRUE, FALSE);
  // The file's name without its folder and its extension (a name without one stays whole).
  m_wndLabelBar.m_strSourceName = PathWithoutExtension(PathFilePart(path));
  if (pDrawView->m_nLabelSource == 0) {
    m_wndLabelBar.m_strDBPath = path;
    m_wndLabelBar.m_strTable = pDrawView->m_strLabelTable;
  }
  m_wndLabelBar.FillFieldCombo();
}

// ---- commands -----------------------------------------------------------------------------------

void CMainFrame::OnViewLabelBar() {
  CDrawView* pView = ActiveLabelView(this);
  if (!pView || !m_wndLabelBar.GetSafeHwnd()) return;
  const BOOL bShow = !m_wndLabelBar.IsVisible();
  ShowControlBar(&m_wndLabelBar, bShow, FALSE);
  // The label fields go with the bar.
  pView->m_bHideLabels = !bShow;
  RefreshAfterLabelFilter(pView);
}

void CMainFrame::OnUpdateViewLabelBar(CCmdUI* pCmdUI) {
  CDrawView* pView = ActiveLabelView(this);
  if (!pView) return;
  pCmdUI->Enable(pView->m_bLabelMode);
  pCmdUI->SetCheck(m_wndLabelBar.GetSafeHwnd() && m_wndLabelBar.IsVisible() ? 1 : 0);
}

void CMainFrame::OnFixObjects() {
  CDrawView* pView = ActiveLabelView(this);
  if (!pView) return;
  pView->m_bFixObjects = !pView->m_bFixObjects;
  RefreshAfterLabelFilter(pView);
}

void CMainFrame::OnUpdateFixObjects(CCmdUI* pCmdUI) {
  CDrawView* pView = ActiveLabelView(this);
  if (!pView) return;
  pCmdUI->Enable(pView->m_bLabelMode);
  pCmdUI->SetCheck(pView->m_bFixObjects ? 1 : 0);
}

void CMainFrame::OnHideLabels() {
  CDrawView* pView = ActiveLabelView(this);
  if (!pView) return;
  pView->m_bHideLabels = !pView->m_bHideLabels;
  RefreshAfterLabelFilter(pView);
}

void CMainFrame::OnUpdateHideLabels(CCmdUI* pCmdUI) {
  CDrawView* pView = ActiveLabelView(this);
  if (!pView) return;
  pCmdUI->Enable(pView->m_bLabelMode);
  pCmdUI->SetCheck(pView->m_bHideLabels ? 1 : 0);
}

void CMainFrame::OnLabelPreview() {
  if (m_wndLabelBar.GetSafeHwnd()) m_wndLabelBar.OnLabelPreview();
}

// The bar's dialogs act on the bar's view: only while it is the active one (a closed view's
// pointer may still be in the bar).
static bool BarServesActiveView(CMainFrame* pFrame) {
  CDrawView* pView = ActiveLabelView(pFrame);
  return pView && pFrame->m_wndLabelBar.GetSafeHwnd() && pFrame->m_wndLabelBar.m_pView == pView;
}

void CMainFrame::OnTemplateEdit() {
  if (BarServesActiveView(this)) m_wndLabelBar.OnTemplateEdit();
}

// Without an active drawing view the two commands have nothing to act on: disabled.
void CMainFrame::OnUpdateTemplateEdit(CCmdUI* pCmdUI) {
  CDrawView* pView = ActiveLabelView(this);
  if (!pView) {
    pCmdUI->Enable(FALSE);
    return;
  }
  CDrawDoc* pDoc = pView->GetDocument();
  pCmdUI->Enable(pDoc && !pDoc->m_templatePath.empty() && m_wndLabelBar.GetSafeHwnd() &&
                 m_wndLabelBar.IsVisible());
}

void CMainFrame::OnSelectDatabase() {
  if (BarServesActiveView(this)) m_wndLabelBar.OnSelectDatabase();
}

void CMainFrame::OnUpdateSelectDatabase(CCmdUI* pCmdUI) {
  CDrawView* pView = ActiveLabelView(this);
  pCmdUI->Enable(pView && pView->m_bLabelMode);
}

void CMainFrame::OnQueryResult() {
  if (m_wndLabelBar.GetSafeHwnd()) m_wndLabelBar.OnQueryResult();
}

void CMainFrame::OnUpdateQueryResult(CCmdUI* pCmdUI) {
  if (CDrawView* pView = ActiveLabelView(this)) pCmdUI->Enable(pView->m_bLabelMode);
}

void CMainFrame::OnUpdateLabelPreview(CCmdUI* pCmdUI) {
  CDrawView* pView = ActiveLabelView(this);
  if (!pView) return;
  if (!pView->m_bLabelMode) {
    pCmdUI->Enable(FALSE);
    return;
  }
  if (pView->m_nLabelSource != kLabelSourceDatabase && pView->m_nLabelSource != kLabelSourceText) return;
  const long records = pView->GetLabelRecordCount();
  bool bVisible = false;
  CDrawDoc* pDoc = pView->GetDocument();
  if (COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr)
    for (CDrawObj* pObj : pPage->m_objects)
      if (!pObj->m_bHidden) {
        bVisible = true;
        break;
      }
  pCmdUI->Enable(bVisible && records > 0);
}

void CMainFrame::OnLabelQuery() {
  if (m_wndLabelBar.GetSafeHwnd()) m_wndLabelBar.OnLabelQuery();
}

void CMainFrame::OnUpdateLabelQuery(CCmdUI* pCmdUI) {
  CDrawView* pView = ActiveLabelView(this);
  pCmdUI->Enable(pView && pView->m_nLabelSource == kLabelSourceDatabase && pView->m_bLabelMode);
}
