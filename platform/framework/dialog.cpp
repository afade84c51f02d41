#include "platform/framework/dialog.h"

#include <QEventLoop>
#include <QWidget>

#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/control_impl.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/edit.h"
#include "platform/framework/list_box.h"
#include "platform/framework/message_box.h"
#include "platform/framework/slider_ctrl.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/framework/static_ctrl.h"
#include "platform/gdi/sys_color.h"

VEL_BEGIN_COMMAND_TABLE(CDialog, CWnd)
VEL_ON_COMMAND(IDOK, OnOK)
VEL_ON_COMMAND(IDCANCEL, OnCancel)
VEL_END_COMMAND_TABLE()

namespace {

// The colour of a dialog's face.
const COLORREF kFaceColor = GetSysColor(COLOR_BTNFACE);

}  // namespace

namespace vel {

std::unique_ptr<CWnd> MakeTemplateControl(const DialogControlDef& def, DWORD& style) {
  style = def.style | WS_CHILD | WS_VISIBLE;
  switch (def.kind) {
    case ControlKind::PushButton:
      style = (style & ~BS_TYPEMASK) | (def.style & BS_TYPEMASK);
      return std::make_unique<CButton>();
    case ControlKind::DefPushButton:
      style = (style & ~BS_TYPEMASK) | BS_DEFPUSHBUTTON;
      return std::make_unique<CButton>();
    case ControlKind::CheckBox:
      if ((style & BS_TYPEMASK) != BS_AUTO3STATE && (style & BS_TYPEMASK) != BS_3STATE &&
          (style & BS_TYPEMASK) != BS_CHECKBOX)
        style = (style & ~BS_TYPEMASK) | BS_AUTOCHECKBOX;
      return std::make_unique<CButton>();
    case ControlKind::RadioButton:
      if ((style & BS_TYPEMASK) != BS_RADIOBUTTON) style = (style & ~BS_TYPEMASK) | BS_AUTORADIOBUTTON;
      return std::make_unique<CButton>();
    case ControlKind::GroupBox:
      style = (style & ~BS_TYPEMASK) | BS_GROUPBOX;
      return std::make_unique<CButton>();
    case ControlKind::OwnerDrawButton:
      style = (style & ~BS_TYPEMASK) | BS_OWNERDRAW;
      return std::make_unique<CButton>();
    case ControlKind::Edit:
      return std::make_unique<CEdit>();
    case ControlKind::Static:
      return std::make_unique<CStatic>();
    case ControlKind::ComboBox:
      if ((style & 0x3) == 0) style |= CBS_DROPDOWNLIST;
      return std::make_unique<CComboBox>();
    case ControlKind::ListBox:
      return std::make_unique<CListBox>();
    case ControlKind::Slider:
      return std::make_unique<CSliderCtrl>();
    case ControlKind::Spin:
      return std::make_unique<CSpinButtonCtrl>();
  }
  return nullptr;
}

void CreateTemplateControls(CWnd* pParent, const DialogTemplate& tmpl,
                            std::vector<std::unique_ptr<CWnd>>& controls) {
  for (const DialogControlDef& def : tmpl.controls) {
    DWORD style = 0;
    std::unique_ptr<CWnd> ctrl = MakeTemplateControl(def, style);
    if (!ctrl) continue;
    const CRect rc = DialogUnitsToPixels(CRect(def.x, def.y, def.x + def.cx, def.y + def.cy));
    if (ctrl->CWnd::Create(nullptr, def.caption.c_str(), style, rc, pParent, def.id))
      controls.push_back(std::move(ctrl));
  }
}

}  // namespace vel

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
  // The controls' windows go with the dialog's; destroy it while this object is still whole.
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CDialog::CreateFromTemplate(CWnd* pParent, bool bChild) {
  const DialogTemplate* tmpl = FindDialogTemplate(m_nIDTemplate);
  if (tmpl == nullptr) return FALSE;
  m_bEnded = false;
  m_nModalResult = -1;
  m_controls.clear();
  const CRect size = vel::DialogUnitsToPixels(CRect(0, 0, tmpl->cx, tmpl->cy));
  if (!CWnd::CreateEx(0, nullptr, tmpl->caption.c_str(),
                      bChild ? WS_CHILD : (WS_POPUP | WS_CAPTION | WS_SYSMENU), size,
                      CWnd::FromHandle(pParent), bChild ? m_nIDTemplate : 0))
    return FALSE;
  SetBackgroundColor(kFaceColor);
  vel::CreateTemplateControls(this, *tmpl, m_controls);
  Invalidate();
  return TRUE;
}

INT_PTR CDialog::DoModal() {
  if (m_hWnd != nullptr) return -1;
  CWnd* parent = CWnd::FromHandle(m_pParentWnd);
  if (!CreateFromTemplate(parent)) return -1;
  m_bModal = true;
  if (OnInitDialog() && !m_controls.empty()) {
    for (CWnd* c : vel::ChildrenInOrder(this))
      if (c->IsWindowEnabled() && c->GetDlgCtrlID() != 0xFFFF) {
        c->SetFocus();
        break;
      }
  }
  if (!m_bEnded) {
    if (vel::HasDialogHook(m_nIDTemplate)) {
      vel::RunDialogHook(m_nIDTemplate, this);
      if (!m_bEnded && m_hWnd != nullptr) {
        vel::ReportUnscriptedInteraction("dialog " + std::to_string(m_nIDTemplate) +
                                         " left open by its hook");
        EndDialog(IDCANCEL);
      }
    } else if (vel::ReportUnscriptedInteraction("unanswered dialog " + std::to_string(m_nIDTemplate))) {
      EndDialog(IDCANCEL);
    } else {
      QWidget* w = m_pImpl->widget;
      w->setWindowModality(Qt::ApplicationModal);
      ShowWindow(SW_SHOW);
      QEventLoop loop;
      m_pLoop = &loop;
      if (!m_bEnded) loop.exec();
      m_pLoop = nullptr;
    }
  }
  m_bModal = false;
  const int result = m_bEnded ? m_nModalResult : IDCANCEL;
  if (m_hWnd != nullptr) DestroyWindow();
  m_controls.clear();
  return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  if (m_hWnd != nullptr) return FALSE;
  m_nIDTemplate = nIDTemplate;
  if (m_nIDHelp == 0) m_nIDHelp = nIDTemplate;
  m_pParentWnd = pParentWnd;
  if (!CreateFromTemplate(pParentWnd)) return FALSE;
  OnInitDialog();
  const DialogTemplate* tmpl = FindDialogTemplate(m_nIDTemplate);
  if (tmpl && (tmpl->style & WS_VISIBLE)) ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnClose() { SendMessage(WM_COMMAND, IDCANCEL, 0); }

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  if (!m_bModal) {
    if (m_hWnd) ShowWindow(SW_HIDE);
    return;
  }
  m_bEnded = true;
  if (m_pLoop) static_cast<QEventLoop*>(m_pLoop)->quit();
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::MapDialogRect(RECT* lpRect) const {
  if (lpRect) *lpRect = vel::DialogUnitsToPixels(*lpRect);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN) return FALSE;
  if (pMsg->wParam == VK_ESCAPE) {
    SendMessage(WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }
  if (pMsg->wParam == VK_RETURN) {
    // Enter in a multi-line edit is a new line; elsewhere it presses the default button.
    CWnd* focus = CWnd::GetFocus();
    if (focus && (focus->GetStyle() & ES_MULTILINE) && dynamic_cast<CEdit*>(focus)) return FALSE;
    UINT id = IDOK;
    for (CWnd* c : vel::ChildrenInOrder(this))
      if (auto* b = dynamic_cast<CButton*>(c); b && b->GetButtonStyle() == BS_DEFPUSHBUTTON) {
        id = static_cast<UINT>(b->GetDlgCtrlID());
        break;
      }
    if (CWnd* item = GetDlgItem(static_cast<int>(id)); item && !item->IsWindowEnabled()) return TRUE;
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    return TRUE;
  }
  return FALSE;
}
