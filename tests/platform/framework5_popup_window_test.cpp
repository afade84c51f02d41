// Popup windows without a caption (the drop-down lists of choices) have no frame: they lie exactly
// where they are put, their window rectangle being their client area. A window owned by a modal
// window (a popup opened from a dialog) takes the mouse while the modal window is open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <vector>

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

// A click as the window system delivers it: to the window on the screen, which hands it on to the
// widget under the mouse, or keeps it back while a modal window blocks the window.
void ClickOnScreenWindow(CWnd* pWnd, CPoint clientPoint) {
  QWidget* w = pWnd->Impl()->widget;
  ASSERT_NE(w->windowHandle(), nullptr);
  const QPointF local(clientPoint.x, clientPoint.y);
  const QPointF global = w->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w->windowHandle(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w->windowHandle(), &release);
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
  ASSERT_TRUE(modal.CreateEx(0, nullptr, "modal", WS_POPUP | WS_CAPTION, CRect(100, 100, 400, 300), nullptr, 0));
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
  ClickOnScreenWindow(&popup, CPoint(10, 10));
  EXPECT_EQ(popup.seen, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  ReleaseCapture();
  ClickOnScreenWindow(&other, CPoint(10, 10));
  EXPECT_TRUE(other.seen.empty());

  // A popup shown again after it was hidden is still the modal window's.
  popup.seen.clear();
  popup.ShowWindow(SW_HIDE);
  popup.ShowWindow(SW_SHOW);
  ClickOnScreenWindow(&popup, CPoint(10, 10));
  EXPECT_EQ(popup.seen, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));

  other.DestroyWindow();
  popup.DestroyWindow();
  modal.DestroyWindow();
}
