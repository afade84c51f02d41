// Popup windows without a caption (the drop-down lists of choices) have no frame: they lie exactly
// where they are put, their window rectangle being their client area. A window owned by a modal
// window (a popup opened from a dialog) takes the mouse while the modal window is open, and the
// focus set in a window of its own makes it the one the keys reach.
#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

#include "platform/framework/window_seams.h"
#include "platform/framework/wnd.h"
#include "platform/framework/wnd_impl.h"

namespace {

// Notes the left button's messages that reach it.
class ClickLog : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) seen.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> seen;
};

void Click(CWnd* pWnd, CPoint clientPoint) {
  vel::SimulateMouseDown(pWnd, vel::MouseButton::Left, clientPoint);
  vel::SimulateMouseUp(pWnd, vel::MouseButton::Left, clientPoint);
}

}  // namespace

TEST(FrameworkPopupWindow, ACaptionlessPopupLiesExactlyWhereItIsMoved) {
  CWnd popup;
  ASSERT_TRUE(popup.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(10, 20, 110, 120), nullptr, 0));
  popup.MoveWindow(50, 60, 120, 80);
  CRect window, client;
  popup.GetWindowRect(&window);
  popup.GetClientRect(&client);
  EXPECT_EQ(window, CRect(50, 60, 170, 140));
  EXPECT_EQ(client, CRect(0, 0, 120, 80));
  CPoint origin(0, 0);
  popup.ClientToScreen(&origin);
  EXPECT_EQ(origin, CPoint(50, 60));
  popup.DestroyWindow();
}

TEST(FrameworkPopupWindow, AWindowOwnedByAModalWindowTakesTheMouseAndAnUnrelatedOneDoesNot) {
  // The modal window is open as a dialog's DoModal keeps it.
  CWnd modal;
  ASSERT_TRUE(
      modal.CreateEx(0, nullptr, "modal", WS_POPUP | WS_CAPTION, CRect(100, 100, 400, 300), nullptr, 0));
  ClickLog control;
  ASSERT_TRUE(control.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &modal, 1));
  modal.Impl()->widget->setWindowModality(Qt::ApplicationModal);
  modal.ShowWindow(SW_SHOW);

  // A popup owned by a control of the modal window, holding the mouse as a drop-down does, and a
  // window of its own.
  ClickLog popup, other;
  ASSERT_TRUE(popup.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(120, 140, 220, 240), &control, 0));
  ASSERT_TRUE(other.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(500, 140, 600, 240), nullptr, 0));
  popup.SetCapture();
  Click(&popup, CPoint(10, 10));
  EXPECT_EQ(popup.seen, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  ReleaseCapture();
  Click(&other, CPoint(10, 10));
  EXPECT_TRUE(other.seen.empty());

  // A popup shown again after it was hidden is still the modal window's.
  popup.seen.clear();
  popup.ShowWindow(SW_HIDE);
  popup.ShowWindow(SW_SHOW);
  Click(&popup, CPoint(10, 10));
  EXPECT_EQ(popup.seen, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));

  other.DestroyWindow();
  popup.DestroyWindow();
  modal.DestroyWindow();
}

TEST(FrameworkPopupWindow, TheFocusSetInAnotherWindowMakesThatWindowTheOneTheKeysReach) {
  // A popup opened from a dialog takes the focus to walk its cells by the keys; the window
  // manager need not make a window active as it shows, so the focus must.
  CWnd popup, dialog;
  ASSERT_TRUE(popup.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(120, 140, 220, 240), nullptr, 0));
  ASSERT_TRUE(dialog.CreateEx(0, nullptr, "dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                              CRect(100, 100, 400, 300), nullptr, 0));
  CWnd control;
  ASSERT_TRUE(control.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &dialog, 1));
  control.SetFocus();
  vel::ProcessPendingMessages();
  ASSERT_EQ(vel::KeyboardFocusWindow(), &control);

  popup.SetFocus();
  vel::ProcessPendingMessages();
  EXPECT_EQ(vel::KeyboardFocusWindow(), &popup);
  control.SetFocus();
  vel::ProcessPendingMessages();
  EXPECT_EQ(vel::KeyboardFocusWindow(), &control);

  control.DestroyWindow();
  dialog.DestroyWindow();
  popup.DestroyWindow();
}
