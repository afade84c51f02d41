// A static text that is a hyperlink: drawn in the link colour (the visited colour once opened),
// underlined, with a tool tip that shows its target; a click hands the target to the desktop's
// opener. The window shrinks to its text unless told otherwise.
#pragma once

#include <string>

#include "platform/framework/static_ctrl.h"
#include "platform/framework/tool_tip_ctrl.h"
#include "platform/gdi/font.h"

class CWebLinkStatic : public CStatic {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT_PTR kTipId = 1;

  CWebLinkStatic() = default;

  // A new target: the window is fitted again and the tip shows the target.
  void SetTarget(const std::string& target);
  const std::string& GetTarget() const { return m_strTarget; }
  void SetLinkColors(COLORREF link, COLORREF visited);
  void MarkVisited(BOOL bVisited = TRUE);
  BOOL IsVisited() const { return m_bWasVisited; }
  void SetUnderlined(BOOL bUnderlined);
  // The cursor over the link (the arrow until one is given).
  void SetLinkCursor(HCURSOR hCursor) { m_hCursor = hCursor; }
  HCURSOR GetLinkCursor() const { return m_hCursor; }
  void SetFitToText(BOOL bFit) { m_bFitToText = bFit; }

  // Hands the target to the desktop's opener as its one argument; the shell's result code (above
  // 32: started).
  static int OpenLink(const std::string& target, int nShowCmd);
  // Shows the code's message with the exclamation icon.
  static void ReportError(int nCode);
  // The message ReportError shows for the code.
  static std::string ErrorMessage(int nCode);

  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) override;
  void OnClick();
  // Shrinks the window to its text, as its alignment styles say.
  void FitToText();

  COLORREF m_colorLink = RGB(0, 0, 238);
  COLORREF m_colorVisited = RGB(85, 26, 139);
  BOOL m_bWasVisited = FALSE;
  BOOL m_bUnderlined = TRUE;
  BOOL m_bFitToText = TRUE;
  std::string m_strTarget;
  CFont m_fontUnderlined;
  HCURSOR m_hCursor = nullptr;
  CToolTipCtrl m_tip;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
