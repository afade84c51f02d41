// A page of a property sheet: a dialog made from its template as a child of the sheet when the
// sheet first shows it.
#pragma once

#include <string>

#include "platform/framework/dialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  // The page is becoming the active one; FALSE keeps the previous page.
  virtual BOOL OnSetActive() { return TRUE; }
  // The page is being left (another page, or OK): runs the data exchange; FALSE keeps it active.
  virtual BOOL OnKillActive() { return UpdateData(TRUE); }
  // OK of the sheet, for every page that was shown; Cancel likewise.
  void OnOK() override {}
  void OnCancel() override {}
  virtual BOOL OnApply() {
    OnOK();
    return TRUE;
  }
  void SetModified(BOOL bChanged = TRUE) { m_bModified = bChanged != FALSE; }
  bool IsModified() const { return m_bModified; }
  // The tab's text: the template's caption unless a caption id was given.
  std::string GetTitle() const;
  CPropertySheet* GetSheet() const { return m_pSheet; }

 private:
  friend class CPropertySheet;
  BOOL CreatePage(CPropertySheet* pSheet);
  UINT m_nIDCaption;
  bool m_bModified = false;
  CPropertySheet* m_pSheet = nullptr;
};
