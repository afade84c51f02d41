/*
 * Builds a dialog's window and controls from its registered template and runs it modally or
 * modeless. The window comes first, then the controls, then OnInitDialog loads the values; after
 * that the dialog is centred unless it was moved, and a modal one goes to its hook or into an
 * event loop. Escape and the close button arrive as the IDCANCEL command, and Enter as the default
 * button's. EndDialog only records a modal result and stops the loop; DoModal then destroys the
 * window.
 */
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
#include "platform/framework/key_state.h"
#include "platform/framework/list_box.h"
#include "platform/framework/list_ctrl.h"
#include "platform/framework/message_box.h"
#include "platform/framework/rich_edit_ctrl.h"
#include "platform/framework/scroll_bar.h"
#include "platform/framework/slider_ctrl.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/framework/static_ctrl.h"
#include "platform/framework/tab_ctrl.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd_class.h"
#include "platform/framework/wnd_frame_rect.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/sys_color.h"

VEL_BEGIN_COMMAND_TABLE(CDialog, CWnd)
VEL_ON_COMMAND(IDOK, OnOK)
VEL_ON_COMMAND(IDCANCEL, OnCancel)
VEL_END_COMMAND_TABLE()

namespace {

// The colour of a dialog's face.
const COLORREF kFaceColor = GetSysColor(COLOR_BTNFACE);

// A dialog that its initialisation did not move opens centred over its owner (the main window
// when it names none), as the framework places dialogs.
void CenterUnlessPlaced(CWnd* pDlg, CWnd* pParent, const QPoint& placed) {
  QWidget* w = pDlg->Impl()->widget;
  // A child dialog, such as a page, is not a window of its own and keeps the place its parent gave
  // it.
  if (w == nullptr || !w->isWindow() || vel::WindowFrameRect(w).topLeft() != placed) return;
  CWnd* owner = CWnd::FromHandle(pParent) ? pParent : AfxGetMainWnd();
  // The dialog can itself be the main window, and is then centred without an owner.
  if (owner == pDlg) owner = nullptr;
  vel::CenterWindowOver(w, owner ? owner->Impl()->widget.data() : nullptr);
}

}  // namespace

namespace vel {

// Makes the control object only; its window is created later with the style returned here. The
// template's kind outranks the button type in its style bits. Returns null for a custom class that
// is neither a run-time class derived from CWnd nor registered.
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
      // A manual or three-state type given by the template is kept; any other becomes the
      // automatic check box, so a type of 0 ends as BS_AUTOCHECKBOX.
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
      // The low two bits hold the combo box type: 1 simple, 2 drop-down, 3 drop-down list. 0 names
      // none, so the list type is chosen.
      if ((style & 0x3) == 0) style |= CBS_DROPDOWNLIST;
      return std::make_unique<CComboBox>();
    case ControlKind::ListBox:
      return std::make_unique<CListBox>();
    case ControlKind::Slider:
      return std::make_unique<CSliderCtrl>();
    case ControlKind::Spin:
      return std::make_unique<CSpinButtonCtrl>();
    case ControlKind::ListView:
      return std::make_unique<CListCtrl>();
    case ControlKind::TabControl:
      return std::make_unique<CTabCtrl>();
    case ControlKind::RichEdit:
      return std::make_unique<CRichEditCtrl>();
    case ControlKind::ScrollBar:
      return std::make_unique<CScrollBar>();
    case ControlKind::Custom: {
      // A window class of ours by its run-time name, else a plain window of a registered class.
      const CRuntimeClass* rc = CRuntimeClass::FromName(def.className);
      if (rc && rc->IsDerivedFrom(RUNTIME_CLASS(CWnd))) {
        std::unique_ptr<CObject> made(rc->CreateObject());
        // Ownership is released only after the cast succeeds; otherwise the object is still freed
        // by its first pointer.
        if (auto* wnd = dynamic_cast<CWnd*>(made.get())) {
          made.release();
          return std::unique_ptr<CWnd>(wnd);
        }
      }
      if (FindWindowClass(def.className.c_str())) return std::make_unique<CWnd>();
      return nullptr;
    }
  }
  return nullptr;
}

void CreateTemplateControls(CWnd* pParent, const DialogTemplate& tmpl,
                            std::vector<std::unique_ptr<CWnd>>& controls) {
  for (const DialogControlDef& def : tmpl.controls) {
    DWORD style = 0;
    std::unique_ptr<CWnd> ctrl = MakeTemplateControl(def, style);
    if (!ctrl) continue;
    // The template gives a position and a size, the rectangle needs edges: x 10 and cx 50 run from
    // 10 to 60 dialog units before the conversion.
    const CRect rc = DialogUnitsToPixels(CRect(def.x, def.y, def.x + def.cx, def.y + def.cy));
    const char* cls = def.kind == ControlKind::Custom ? def.className.c_str() : nullptr;
    // The qualified call reaches CWnd's Create even where a control class declares its own. A
    // control whose window cannot be made is dropped, and the others are still created.
    if (ctrl->CWnd::Create(cls, def.caption.c_str(), style, rc, pParent, def.id))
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
  // State of an earlier run is cleared so that the same object can be opened again.
  m_bEnded = false;
  m_nModalResult = -1;
  m_controls.clear();
  const CRect size = vel::DialogUnitsToPixels(CRect(0, 0, tmpl->cx, tmpl->cy));
  if (!CWnd::CreateEx(0, nullptr, tmpl->caption.c_str(),
                      bChild ? WS_CHILD : (WS_POPUP | WS_CAPTION | WS_SYSMENU), size,
                      CWnd::FromHandle(pParent), bChild ? m_nIDTemplate : 0))
    return FALSE;
  // The template's size is that of the client area; the frame comes around it.
  if (!bChild) vel::PlaceWindowClient(m_pImpl->widget, QPoint(0, 0), QSize(size.Width(), size.Height()));
  SetBackgroundColor(kFaceColor);
  vel::CreateTemplateControls(this, *tmpl, m_controls);
  Invalidate();
  return TRUE;
}

// Returns only after the window is gone, but the object and its members remain, so the caller can
// read the exchanged values. An object that already has a window is refused with -1.
INT_PTR CDialog::DoModal() {
  if (m_hWnd != nullptr) return -1;
  CWnd* parent = CWnd::FromHandle(m_pParentWnd);
  if (!CreateFromTemplate(parent)) return -1;
  // Set before OnInitDialog, so that an EndDialog called there ends the dialog instead of merely
  // hiding it.
  m_bModal = true;
  const QPoint placed = vel::WindowFrameRect(m_pImpl->widget).topLeft();
  const BOOL bFocusFirst = OnInitDialog();
  if (m_hWnd != nullptr) CenterUnlessPlaced(this, parent, placed);
  // FALSE from OnInitDialog leaves the focus where the dialog put it. Otherwise the first enabled
  // control whose id is not 0xFFFF gets it.
  if (bFocusFirst && !m_controls.empty()) {
    for (CWnd* c : vel::ChildrenInOrder(this))
      if (c->IsWindowEnabled() && c->GetDlgCtrlID() != 0xFFFF) {
        c->SetFocus();
        break;
      }
  }
  // A dialog that ended itself during initialisation runs neither hook nor loop.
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
      // Showing the window can run handlers that end the dialog before m_pLoop is set, and
      // QEventLoop forgets a quit made before exec, so the flag is tested again here.
      if (!m_bEnded) loop.exec();
      m_pLoop = nullptr;
    }
  }
  m_bModal = false;
  // A loop that stopped without EndDialog counts as cancelled.
  const int result = m_bEnded ? m_nModalResult : IDCANCEL;
  if (m_hWnd != nullptr) DestroyWindow();
  m_controls.clear();
  return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  if (m_hWnd != nullptr) return FALSE;
  m_nIDTemplate = nIDTemplate;
  // A help id set by the constructor is kept.
  if (m_nIDHelp == 0) m_nIDHelp = nIDTemplate;
  m_pParentWnd = pParentWnd;
  if (!CreateFromTemplate(pParentWnd)) return FALSE;
  // An owned modeless dialog stays above its owner's window, as the user works in the owner
  // with the dialog open; the desktop keeps it there as the owner's transient window.
  if (CWnd* owner = CWnd::FromHandle(pParentWnd); owner && owner->Impl() && owner->Impl()->widget) {
    QWidget* w = m_pImpl->widget;
    // QWidget::setParent moves the widget and hides it, so the geometry is put back here and the
    // dialog is shown only further down.
    const QRect geometry = w->geometry();
    w->setParent(owner->Impl()->widget->window(), w->windowFlags() | Qt::Dialog);
    w->setGeometry(geometry);
  }
  const QPoint placed = vel::WindowFrameRect(m_pImpl->widget).topLeft();
  OnInitDialog();
  // OnInitDialog may have destroyed the window.
  if (m_hWnd != nullptr) CenterUnlessPlaced(this, pParentWnd, placed);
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

// Sent as a command, so that the close button takes the same route as the Cancel button, including
// a derived class's handler for IDCANCEL.
void CDialog::OnClose() { SendMessage(WM_COMMAND, IDCANCEL, 0); }

// For a modal dialog the window still exists on return, so the handler that called this can finish
// before DoModal destroys it. A modeless dialog is only hidden, and IsEnded stays false for it.
void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  if (!m_bModal) {
    if (m_hWnd) ShowWindow(SW_HIDE);
    return;
  }
  m_bEnded = true;
  if (m_pLoop) static_cast<QEventLoop*>(m_pLoop)->quit();
}

// Nothing is rolled back on failure: members assigned before the failing check keep their new
// values. Exceptions other than CUserException pass through to the caller.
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

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (CWnd::FromHandle(pWndCtrl) == nullptr) return;
  pWndCtrl->SetFocus();
  // Handlers run by SetFocus may destroy the control, so it is looked up again. The range 0 to -1
  // selects the whole text.
  if (CWnd::FromHandle(pWndCtrl) && (pWndCtrl->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL))
    pWndCtrl->SendMessage(EM_SETSEL, 0, static_cast<LPARAM>(-1));
}

namespace {
// The control of the dialog that holds the focus (the focus may be in a window inside it).
CWnd* FocusedControl(CWnd* pDlg) {
  // Climbs from the focused window to the direct child of the dialog, so focus in the edit field
  // of a combo box yields the combo box. Null when the focus is outside the dialog or on the
  // dialog itself.
  for (CWnd* w = CWnd::GetFocus(); w != nullptr; w = w->GetParent())
    if (w->GetParent() == pDlg) return w;
  return nullptr;
}
}  // namespace

void CDialog::NextDlgCtrl() {
  if (CWnd* next = GetNextDlgTabItem(FocusedControl(this), FALSE)) GotoDlgCtrl(next);
}

void CDialog::PrevDlgCtrl() {
  if (CWnd* prev = GetNextDlgTabItem(FocusedControl(this), TRUE)) GotoDlgCtrl(prev);
}

// TRUE means the key was used up here; FALSE lets it go on to the focused control.
BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN) return CWnd::PreTranslateMessage(pMsg);
  CWnd* ctrl = FocusedControl(this);
  // The key and its message go along, so that a control can answer differently for different keys.
  const UINT code =
      ctrl ? static_cast<UINT>(ctrl->SendMessage(WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg)))
           : 0;
  // A dialog inside another window (a property sheet's page) leaves OK and Cancel to that window.
  CWnd* owner = (GetStyle() & WS_CHILD) && GetParent() ? GetParent() : this;
  switch (pMsg->wParam) {
    case VK_ESCAPE:
      owner->SendMessage(WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case VK_RETURN: {
      // Enter in a control that takes every key (a multi-line edit) is its own.
      if (code & DLGC_WANTALLKEYS) return FALSE;
      // IDOK stands when no child has the default button style.
      UINT id = IDOK;
      for (CWnd* c : vel::ChildrenInOrder(owner))
        if (auto* b = dynamic_cast<CButton*>(c); b && b->GetButtonStyle() == BS_DEFPUSHBUTTON) {
          id = static_cast<UINT>(b->GetDlgCtrlID());
          break;
        }
      // A disabled default button swallows Enter without running its command.
      if (CWnd* item = owner->GetDlgItem(static_cast<int>(id)); item && !item->IsWindowEnabled()) return TRUE;
      owner->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
      return TRUE;
    }
    case VK_TAB:
      if ((code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) || GetKeyState(VK_CONTROL) < 0) return FALSE;
      if (GetKeyState(VK_SHIFT) < 0)
        PrevDlgCtrl();
      else
        NextDlgCtrl();
      return TRUE;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (ctrl == nullptr || (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS))) return FALSE;
      const BOOL back = pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP;
      CWnd* next = GetNextDlgGroupItem(ctrl, back);
      // With no other control to go to, the key is used up and nothing is clicked.
      if (next == nullptr || next == ctrl) return TRUE;
      GotoDlgCtrl(next);
      if (CWnd::FromHandle(next) && (next->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON)) {
        auto* radio = dynamic_cast<CButton*>(next);
        // A manual radio button gets the focus only, since checking it is left to the dialog's own
        // code.
        if (radio == nullptr || radio->GetButtonStyle() == BS_AUTORADIOBUTTON) next->SendMessage(BM_CLICK);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}
