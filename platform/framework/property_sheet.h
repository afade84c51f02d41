// A property sheet: pages the user moves between, with OK and Cancel for all of them. Leaving a
// page runs its data exchange (OnKillActive) and is refused when that fails; OK first checks the
// active page, then tells every page that was shown.
//
// A row of tabs above the pages, one per page with the page's title, moves between them.
//
// Test seam: DoModal runs the dialog-open hook of the caption id (dialog_hook.h) with the sheet;
// the hook moves between pages, sets their controls and presses IDOK or IDCANCEL (the sheet's
// buttons). Unanswered sheets fail the test and end with IDCANCEL, as dialogs do.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/property_page.h"
#include "platform/framework/tab_ctrl.h"

class CPropertySheet : public CWnd {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(const char* pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  void AddPage(CPropertyPage* pPage);  // the caller keeps the page
  void RemovePage(int nPage);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int nPage) const;
  CPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
  int GetActiveIndex() const { return m_nActive; }
  int GetPageIndex(CPropertyPage* pPage) const;
  // FALSE when the current page refuses to be left or the new one to become active.
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
  void SetTitle(const std::string& title) { m_strCaption = title; }

  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

 protected:
  void OnSheetOK();
  void OnSheetCancel();
  void OnClose() override;
  // A tab chosen: its page becomes the active one, or the tab goes back when the page refuses.
  void OnTabChanged(NMHDR* pNotify, LRESULT* pResult);

 private:
  std::string m_strCaption;
  UINT m_nIDCaption = 0;
  CWnd* m_pParentWnd;
  std::vector<CPropertyPage*> m_pages;
  int m_nActive = 0;
  UINT m_nStartPage;
  bool m_bEnded = false;
  int m_nResult = IDCANCEL;
  void* m_pLoop = nullptr;
  CButton m_ok, m_cancel;
  CTabCtrl m_tabs;  // one tab per page, above the pages
};
