// The commands of the zoom tool and of the other tools (the hand and the colour pick). The
// freehand tool's command lives with the other drawing tools' (draw_view_mouse.cpp).
#include "platform/framework/cmd_ui.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

void CDrawView::OnToolZoom() {
  if (m_toolMode != kToolZoom) ChooseTool(kToolZoom);
}

void CDrawView::OnToolOtherTools() {
  // The hand is the sub-tool the other tools start with, each time they are chosen.
  m_handTool.m_nSubCommand = CToolHand::kHand;
  ChooseBarTool(kToolHand, CMainFrame::kIdOtherToolsBar, 33341, 8);
}

void CDrawView::OnOtherToolsSubCommand(UINT nID) { m_handTool.m_nSubCommand = nID; }

void CDrawView::OnUpdateOtherToolsSubCommand(CCmdUI* pCmdUI) {
  pCmdUI->SetRadio(pCmdUI->m_nID == m_handTool.m_nSubCommand);
}
