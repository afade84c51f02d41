// A scroll view whose client area holds the controls of a dialog template: the controls are
// created with the view, the scroll sizes are the template's size, OnInitialUpdate loads the
// members into the controls (UpdateData(FALSE)), and data exchange works as in a dialog. The
// controls' commands and notifications reach the view's command table; the controls scroll with
// the view's content.
#pragma once

#include <memory>
#include <vector>

#include "platform/framework/scroll_view.h"

class CDataExchange;

class CFormView : public CScrollView {
  VEL_DECLARE_DYNAMIC(CFormView)
 public:
  explicit CFormView(UINT nIDTemplate);
  ~CFormView() override;
  // Runs DoDataExchange; FALSE when a check failed (its message was shown).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* pDX);
  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  UINT GetTemplateID() const { return m_nIDTemplate; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

 private:
  UINT m_nIDTemplate;
  CSize m_sizeTemplate{0, 0};
  std::vector<std::unique_ptr<CWnd>> m_controls;
};
