// A button control: push (default push), check box (two or three states), radio button, group
// box, or owner-drawn (drawn by DrawItem through a CDC). Automatic check boxes and radio
// buttons change their own state when clicked; a click tells the parent BN_CLICKED.
#pragma once

#include "platform/framework/controls_const.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/wnd.h"

class CButton : public CWnd {
 public:
  CButton() = default;
  using CWnd::Create;
  BOOL Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetButtonStyle() const { return m_dwStyle & BS_TYPEMASK; }
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  // Clicks the button as the user does: automatic buttons change state, the parent is told.
  void Click();
  // Owner-drawn buttons draw themselves here.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

 protected:
  void CreateNativeWindow(const CREATESTRUCT& cs) override;

 private:
  void OnClicked();
  int m_nCheck = BST_UNCHECKED;
};
