// A tab control: a row of tabs, one of them current. It holds no pages: the owner shows and hides
// its controls by the current tab. A click on another tab asks the parent with TCN_SELCHANGING (a
// non-zero result keeps the current tab), makes it current and tells the parent TCN_SELCHANGE;
// the left and right arrow keys move to the neighbouring tab the same way. SetCurSel tells nobody.
// The tabs stand along the top; the rest of the control is the framed display area.
#pragma once

#include <string>

#include "platform/framework/notify.h"
#include "platform/framework/wnd.h"

constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);

constexpr UINT TCIF_TEXT = 0x1;
constexpr UINT TCIF_IMAGE = 0x2;
constexpr UINT TCIF_PARAM = 0x8;

struct TCITEM {
  UINT mask = 0;
  DWORD dwState = 0;
  DWORD dwStateMask = 0;
  char* pszText = nullptr;  // UTF-8
  int cchTextMax = 0;
  int iImage = -1;
  LPARAM lParam = 0;
};

class CTabCtrl : public CWnd {
 public:
  CTabCtrl() = default;
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // The index the tab got, or -1.
  int InsertItem(int nItem, const char* lpszItem);
  int InsertItem(int nItem, const TCITEM* pItem);
  BOOL GetItem(int nItem, TCITEM* pItem) const;
  BOOL SetItem(int nItem, const TCITEM* pItem);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  int GetCurSel() const;
  // The previous current tab, or -1 when nItem is not a tab.
  int SetCurSel(int nItem);
  BOOL GetItemRect(int nItem, RECT* lpRect) const;
  // The display area below the tabs for a window rectangle (bLarger FALSE), or the window
  // rectangle for a display area (TRUE), both in client coordinates.
  void AdjustRect(BOOL bLarger, RECT* lpRect) const;

 protected:
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The user chooses a tab: the parent may keep the current one.
  void Choose(int nItem);
  int m_nQuiet = 0;  // changes made by the calls, which tell nobody
};
