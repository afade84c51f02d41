// A button control: push (default push), check box (two or three states), radio button, group
// box, or owner-drawn (drawn by DrawItem through a CDC). Automatic check boxes and radio
// buttons change their own state when clicked; a click tells the parent BN_CLICKED.
//
// The check and state calls go through the button messages (BM_SETCHECK, BM_GETCHECK,
// BM_SETSTATE, BM_GETSTATE, BM_CLICK, BM_SETIMAGE), so a class that takes a button over and
// handles those messages itself is asked by every caller, the data exchange's included. The state
// word of BM_GETSTATE is the check state with BST_PUSHED while the button is held down
// (BM_SETSTATE) and BST_FOCUS while it has the focus. An owner-drawn button is drawn through its
// parent (WM_DRAWITEM, which the parent's default hands to the button's DrawItem).
#pragma once

#include "platform/framework/controls_const.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/wnd.h"
#include "platform/gdi/gdi_object.h"

class CButton : public CWnd {
 public:
  CButton() = default;
  BOOL Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetState() const;
  // Shows the button held down (TRUE) or released.
  void SetState(BOOL bHighlight);
  UINT GetButtonStyle() const { return m_dwStyle & BS_TYPEMASK; }
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  // The picture the button shows (BS_BITMAP buttons show it in place of their text); the caller
  // keeps the bitmap. Returns the previous one.
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  // Clicks the button as the user does: automatic buttons change state, the parent is told.
  void Click();
  // Owner-drawn buttons draw themselves here.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  void TakeStateFrom(CWnd* pOld) override;
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnClicked();
  void ShowCheck();
  int m_nCheck = BST_UNCHECKED;
  bool m_bPushed = false;
  HBITMAP m_hImage = nullptr;
};
