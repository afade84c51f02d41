// Dialogs built from the registered templates (dialog_template.h): modal (DoModal until
// EndDialog; OK runs the data exchange and ends only when it succeeds) and modeless
// (Create/DestroyWindow).
//
// The dialog keys (PreTranslateMessage, for keys addressed to the dialog or any of its controls):
// Escape cancels; Enter presses the default button; Tab and Shift+Tab move to the next and
// previous tab stop; the arrow keys move within the focused control's group, and an automatic
// radio button reached so is clicked. A control keeps the keys its WM_GETDLGCODE asks for
// (DLGC_WANTALLKEYS: Enter and Tab; DLGC_WANTTAB; DLGC_WANTARROWS).
//
// Test seam: a modal dialog runs the dialog-open hook of its template (dialog_hook.h) once its
// controls are initialised; the hook sets controls and presses OK or Cancel. A dialog that no hook
// answers in a test fails the test and ends with IDCANCEL; so does one its hook leaves open.
#pragma once

#include <memory>
#include <vector>

#include "platform/framework/wnd.h"

class CDataExchange;

class CDialog : public CWnd {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // IDOK, IDCANCEL or what EndDialog gave; -1 when the template is not registered or the window
  // cannot be made.
  virtual INT_PTR DoModal();
  // A modeless dialog; shown at once when the template has WS_VISIBLE.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  using CWnd::Create;

  virtual BOOL OnInitDialog();  // runs UpdateData(FALSE); TRUE puts the focus on the first control
  virtual void OnOK();          // UpdateData(TRUE), then EndDialog(IDOK) when it succeeded
  virtual void OnCancel();      // EndDialog(IDCANCEL)
  // Ends a modal dialog with the result; hides a modeless one (which its owner destroys).
  void EndDialog(int nResult);
  // Runs DoDataExchange; FALSE when a check failed (its message was shown, the dialog stays).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* pDX);
  // Dialog units of this dialog's font to pixels.
  void MapDialogRect(RECT* lpRect) const;
  // Moves the focus to the control (an edit's whole text becomes selected), or to the next or
  // previous tab stop after the focused control.
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void NextDlgCtrl();
  void PrevDlgCtrl();

  UINT GetTemplateID() const { return m_nIDTemplate; }
  bool IsEnded() const { return m_bEnded; }
  int GetModalResult() const { return m_nModalResult; }

 protected:
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnClose() override;
  // Makes the window and its controls from the template: a pop-up, or (bChild) a child of the
  // parent such as a property sheet's page.
  BOOL CreateFromTemplate(CWnd* pParent, bool bChild = false);
  UINT m_nIDTemplate = 0;
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;

 private:
  std::vector<std::unique_ptr<CWnd>> m_controls;
  bool m_bModal = false;
  bool m_bEnded = false;
  int m_nModalResult = -1;
  void* m_pLoop = nullptr;  // the running modal loop
};
