#include "platform/framework/dialog_bar.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "platform/framework/button.h"
#include "platform/framework/control_impl.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/wnd_impl.h"

CDialogBar::CDialogBar() = default;

CDialogBar::~CDialogBar() {
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
  const DialogTemplate* tmpl = FindDialogTemplate(nIDTemplate);
  if (tmpl == nullptr) return FALSE;
  m_sizeDefault = vel::DialogUnitsToPixels(CRect(0, 0, tmpl->cx, tmpl->cy)).Size();
  if (!CreateBar(pParentWnd, nStyle | WS_VISIBLE, nID)) return FALSE;
  vel::CreateTemplateControls(this, *tmpl, m_controls);
  // A bar's buttons, sliders and arrows act at a click and leave the keyboard where it was, in the
  // drawing; only the fields one types into take it.
  for (const std::unique_ptr<CWnd>& c : m_controls) {
    QWidget* w = c->Impl()->widget;
    const bool typed = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractScrollArea*>(w);
    if (w != nullptr && !typed) w->setFocusPolicy(Qt::NoFocus);
  }
  if (CFrameWnd* f = GetDockingFrame()) f->RecalcLayout();
  return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL, BOOL) { return m_sizeDefault; }

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A click is a command of the frame's route; the main frame carries it to the active view.
  CWnd* target = RouteFrame();
  if (target == nullptr) return FALSE;
  target->SendMessage(WM_COMMAND, wParam, lParam);
  return TRUE;
}

BOOL CDialogBar::IsCommandControl(CWnd* pControl) const {
  return dynamic_cast<CButton*>(pControl) != nullptr;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  for (CWnd* c : vel::ChildrenInOrder(this)) {
    const UINT id = static_cast<UINT>(c->GetDlgCtrlID());
    if (id == 0 || id == 0xFFFF) continue;
    CCmdUI ui;
    ui.m_nID = id;
    ui.m_pOther = c;
    // Only controls that run commands are disabled for want of a handler.
    auto* button = dynamic_cast<CButton*>(c);
    pTarget->RunCmdUIUpdate(ui, bDisableIfNoHndler && IsCommandControl(c));
    if (CWnd::FromHandle(c) == nullptr) continue;
    if (ui.m_enabled && (c->IsWindowEnabled() != FALSE) != *ui.m_enabled) c->EnableWindow(*ui.m_enabled);
    if (button && ui.m_check) button->SetCheck(*ui.m_check);
    if (button && ui.m_radio) button->SetCheck(*ui.m_radio ? BST_CHECKED : BST_UNCHECKED);
    if (ui.m_text && c->GetWindowText() != *ui.m_text) c->SetWindowText(*ui.m_text);
  }
}
