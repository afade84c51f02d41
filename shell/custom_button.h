// A button that keeps its own check and focus state and paints itself, without the system's
// button look. It never keeps the keyboard focus (the main window's keys stay in force) and a
// click always tells the parent, also when the button was checked already. The tool palette's
// buttons are of this kind and behave as one radio group.
#pragma once

#include <string>

#include "platform/framework/button.h"

class CDC;

// What a paint hands to DrawButton.
struct CustomButtonState {
  BOOL checked = FALSE;
  BOOL focused = FALSE;
  BOOL enabled = FALSE;
  std::string text;
};

class CCustomButton : public CButton {
  VEL_DECLARE_DYNAMIC(CCustomButton)
 public:
  // The bits of the state word.
  static constexpr UINT kChecked = 0x1;
  static constexpr UINT kThirdState = 0x2;
  static constexpr UINT kFocus = 0x8;

  CCustomButton() = default;

  // Sets or clears the bits of nMask, then repaints at once.
  void SetStateBit(UINT nMask, BOOL bOn);
  // Paints the whole button into pDC, or into a DC of its own window when pDC is null.
  void Repaint(CDC* pDC);
  // Checks the radio button and clears the other radio buttons of its dialog group.
  static void CheckInGroup(CWnd* pButton);
  // Draws the face over the menu-coloured background; the base draws nothing.
  virtual void DrawButton(CDC* pDC, CRect rect, const CustomButtonState& state);

  UINT m_nState = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnEnable(BOOL bEnable) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;

 private:
  void OnClick();
  void PaintInto(CDC* pDC, const CRect& rect);
};
