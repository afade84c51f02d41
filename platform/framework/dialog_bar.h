// A bar that holds the controls of a dialog template. Its controls' commands and notifications go
// to the frame, and through its routing to the active view; the frame's idle update enables,
// checks and titles them by their ids.
#pragma once

#include <memory>
#include <vector>

#include "platform/framework/control_bar.h"

class CDialogBar : public CControlBar {
 public:
  CDialogBar();
  ~CDialogBar() override;
  using CWnd::Create;
  BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The template's size, the bar's size unless its layout says otherwise.
  CSize m_sizeDefault{0, 0};

 protected:
  void DoPaint(CDC*) override {}
  // Whether the control runs a command of its own id, and is therefore disabled by the idle update
  // while nothing on the route handles that command: every button, unless the bar says otherwise.
  virtual BOOL IsCommandControl(CWnd* pControl) const;

 private:
  std::vector<std::unique_ptr<CWnd>> m_controls;
};
