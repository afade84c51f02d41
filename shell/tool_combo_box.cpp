/*
 * Routes the combo box's key presses before the control sees them. PreTranslateMessage sends Enter
 * through NotifyBar to the parent CTextToolBar and moves the focus on only when that returns TRUE,
 * while Tab moves it without notifying. Text is read and set through the list when an item fits,
 * otherwise through the edit field.
 */
#include "shell/tool_combo_box.h"

#include "platform/framework/key_state.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/gdi_object.h"
#include "shell/text_tool_bar.h"

int CToolComboBox::s_nCreateHeight = 0;

void CToolComboBox::GetText(std::string& text) const {
  const int sel = GetCurSel();
  if (sel != CB_ERR)
    GetLBText(sel, text);
  else
    GetWindowText(text);
}

void CToolComboBox::SelectText(const char* lpszText, BOOL bExact) {
  const int found = bExact ? FindStringExact(-1, lpszText) : FindString(-1, lpszText);
  if (found != CB_ERR) {
    SetCurSel(found);
    return;
  }
  // Clearing the selection also empties the edit field, so the text has to be written afterwards.
  SetCurSel(-1);
  SetWindowText(lpszText ? lpszText : "");
}

int CToolComboBox::LimitText(int nMaxChars) {
  const BOOL ok = CComboBox::LimitText(nMaxChars);
  if (ok) m_nLimitText = nMaxChars;
  return ok;
}

int CToolComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CComboBox::OnCreate(lpCreateStruct) == -1) return -1;
  SetFont(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
  s_nCreateHeight = lpCreateStruct->cy;
  return 0;
}

void CToolComboBox::MoveFocusOn() {
  CWnd* pParent = GetParent();
  if (CWnd* pNext = pParent ? pParent->GetNextDlgTabItem(this) : nullptr) pNext->SetFocus();
}

BOOL CToolComboBox::NotifyBar() {
  auto* pBar = dynamic_cast<CTextToolBar*>(GetParent());
  const UINT id = static_cast<UINT>(GetDlgCtrlID());
  if (id == CTextToolBar::kIdHeightCombo) {
    const int height = pBar ? pBar->GetHeightValue() : 0;
    // Without a CTextToolBar parent the height is 0 and ends here too, so pBar is not null below.
    if (height < 1) {
      SetEditSel(0, 100);
      return FALSE;
    }
    pBar->HeightEntered(height);
    return TRUE;
  }
  // With no list item selected, the index passed on is CB_ERR (-1).
  if (pBar) pBar->NotifyOwner(id, GetCurSel());
  return TRUE;
}

BOOL CToolComboBox::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN) return CComboBox::PreTranslateMessage(pMsg);
  switch (pMsg->wParam) {
    case VK_TAB:
      MoveFocusOn();
      return TRUE;
    case VK_RETURN:
      if (!NotifyBar()) return FALSE;
      MoveFocusOn();
      return TRUE;
    case VK_UP:
    case VK_DOWN:
      // FALSE leaves the key to the combo box, which moves the selection in an open list.
      if (GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0 || GetDroppedState()) return FALSE;
      ShowDropDown(TRUE);
      return TRUE;
    default:
      return CComboBox::PreTranslateMessage(pMsg);
  }
}
