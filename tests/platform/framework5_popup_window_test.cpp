// Popup windows without a caption (the drop-down lists of choices) have no frame: they lie exactly
// where they are put, their window rectangle being their client area.
#include <gtest/gtest.h>

#include "platform/framework/wnd.h"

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
