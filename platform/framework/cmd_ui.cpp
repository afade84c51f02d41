#include "platform/framework/cmd_ui.h"

#include "platform/framework/cmd_target.h"

void CCmdUI::Enable(BOOL bOn) { m_enabled = bOn != FALSE; }

void CCmdUI::SetCheck(int nCheck) { m_check = nCheck; }

void CCmdUI::SetRadio(BOOL bOn) { m_radio = bOn != FALSE; }

void CCmdUI::SetText(const std::string& text) { m_text = text; }

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (pTarget == nullptr) return;
  m_bHandled = false;
  pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (m_bHandled || !bDisableIfNoHndler) return;
  // No update handler anywhere on the route: the item is enabled exactly when some object on the
  // route runs the command.
  CmdHandlerProbe probe;
  Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &probe));
}
