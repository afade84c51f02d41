/*
 * Answers the framework's layout questions from stored sizes and widens one child control after
 * each resize. The floating size lives in m_nMRUWidth and m_nFloatHeight, which dragging changes
 * one at a time.
 */
#include "shell/my_dlg_bar.h"

#include <algorithm>

#include "platform/framework/win_app.h"

CMyDlgBar::CMyDlgBar() = default;
CMyDlgBar::~CMyDlgBar() = default;

CSize CMyDlgBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
  if (!(dwMode & LM_HORZ)) return (dwMode & LM_VERTDOCK) ? m_sizeVertDock : m_sizeDefault;
  if (dwMode & LM_MRUWIDTH) {
    // m_nFloatHeight starts at 0, so the first request fails this test and takes the default size.
    if (static_cast<unsigned>(m_nMRUWidth) >= kMinFloatWidth &&
        static_cast<unsigned>(m_nFloatHeight) >= kMinFloatHeight)
      return CSize(m_nMRUWidth, m_nFloatHeight);
    // Nothing usable yet: the template's size becomes the floating size.
    m_nMRUWidth = m_sizeDefault.cx;
    m_nFloatHeight = m_sizeDefault.cy;
    return m_sizeDefault;
  }
  if (dwMode & LM_HORZDOCK) return m_sizeHorzDock;
  // With LM_LENGTHY nLength is a height, otherwise a width: 10 becomes 23 high here, 20 becomes 30
  // wide below.
  if (dwMode & LM_LENGTHY) {
    m_nFloatHeight = std::max(nLength, kMinFloatHeight);
    return CSize(m_nMRUWidth, m_nFloatHeight);
  }
  m_nMRUWidth = std::max(nLength, kMinFloatWidth);
  return CSize(m_nMRUWidth, m_nFloatHeight);
}

void CMyDlgBar::OnSize(UINT nType, int cx, int cy) {
  CDialogBar::OnSize(nType, cx, cy);
  CWnd* pMain = AfxGetMainWnd();
  CWnd* pControl = m_nStretchCtrlId ? GetDlgItem(static_cast<UINT>(m_nStretchCtrlId)) : nullptr;
  if (!pControl || !pMain || !(GetBarStyle() & CBRS_HIDE_INPLACE)) return;
  CRect main, control;
  // Both rectangles are in screen coordinates: a main window ending at 1000 and a control starting
  // at 200 give a width of 797.
  pMain->GetWindowRect(&main);
  pControl->GetWindowRect(&control);
  // The control may reach beyond the bar's own window, which clips it.
  pControl->SetWindowPos(nullptr, 0, 0, main.right - control.left - 3, control.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMyDlgBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (GetCapture() == this) ReleaseCapture();
  CDialogBar::OnLButtonUp(nFlags, point);
}
