/*
 * Gives a list box one tool tip over its client area and keeps the tip's text equal to the item
 * under the mouse. The tip is set up when the window is attached; mouse moves are then relayed to
 * it, and its text is replaced when the mouse reaches another item.
 */
#include "shell/tip_list_box.h"

#include <string>

void CTipListBox::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  m_tip.Create(this);
  CRect client;
  GetClientRect(&client);
  m_tip.AddTool(this, "", &client, kTipId);
  if (m_tip.GetSafeHwnd()) {
    m_tip.SetToolRect(this, kTipId, &client);
    m_tip.Activate(TRUE);
  }
  m_tip.SetDelayTime(TTDT_AUTOMATIC, 1000);
  m_nItemHeight = GetItemHeight(0);
}

LRESULT CTipListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The tip has to be shown the list's mouse moves to time itself, so it gets a copy before the
  // list handles the message.
  if (message == WM_MOUSEMOVE && m_tip.GetSafeHwnd()) {
    MSG msg{};
    msg.hwnd = GetSafeHwnd();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    m_tip.RelayEvent(&msg);
  }
  return CListBox::WindowProc(message, wParam, lParam);
}

void CTipListBox::OnMouseMove(UINT nFlags, CPoint point) {
  BOOL bOutside = FALSE;
  const int item = static_cast<int>(ItemFromPoint(point, bOutside));
  if (bOutside) {
    // Past the items: no tip, and the nearest item counts as left, so coming back shows it again.
    m_tip.UpdateTipText("", this, kTipId);
    m_nTipItem = item + 1;
  } else if (item != m_nTipItem) {
    std::string text;
    GetText(item, text);
    m_tip.UpdateTipText(text.c_str(), this, kTipId);
    m_nTipItem = item;
  }
  CListBox::OnMouseMove(nFlags, point);
}
