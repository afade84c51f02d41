// The settings sheet (File > Settings, 33066) and the guide-line sheet (View > Guide lines, 33052)
// as the drawing view runs them, and what it takes from them after OK.
#include "dialogs/gride_line_set_sheet.h"
#include "dialogs/set_up_sheet.h"
#include "platform/framework/cmd_ui.h"
#include "shell/child_frame.h"
#include "view/draw_view.h"

void CDrawView::OnUpdateAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CDrawView::OnFileSettings() {
  // The sheet works on finished objects: a text being typed is closed, the node marks taken down.
  if (m_toolMode == kToolText && m_textTool.m_pEditText) m_textTool.EndEdit(this);
  if (m_toolMode == kToolNodeEdit) OnToolSelect();
  CSetUpSheet sheet(CSetUpSheet::IDS_CAPTION, nullptr, 0);
  sheet.SetDocument(GetDocument());
  sheet.SetGridFlags(m_bSnapToGrid, m_bSnapToGuides, m_bGrid);
  if (sheet.DoModal() != IDOK) return;
  const BOOL bChanged = sheet.m_cutSizeTab.m_bChanged;
  ApplySettings(bChanged);
  UpdateStatusBar();
  // A new paper renews the print template's table of label cells.
  if (bChanged) {
    m_pLabelCells.reset();
    m_nLabelCells = 0;
    if (sheet.m_cutSizeTab.m_bTemplate) BuildLabelCells();
  }
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CDrawView::OnViewGuidelines() {
  CGrideLineSetSheet sheet(CGrideLineSetSheet::IDS_CAPTION, nullptr, 0);
  if (sheet.DoModal() != IDOK) return;
  if (GetSafeHwnd()) Invalidate(TRUE);
  if (CChildFrame* pFrame = GetChildFrame()) {
    pFrame->m_wndRulerTop.Invalidate(TRUE);
    pFrame->m_wndRulerLeft.Invalidate(TRUE);
  }
}
