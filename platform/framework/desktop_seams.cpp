/*
 * Drives frames and floating bars through their Qt widgets, with a close event, a resize or a
 * move. The bar functions share one lookup of the floating window, and do nothing or give an empty
 * result when it finds none.
 */
#include "platform/framework/desktop_seams.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

#include "platform/framework/control_bar.h"
#include "platform/framework/wnd_frame_rect.h"
#include "platform/framework/wnd_impl.h"

namespace vel {

namespace {
QWidget* FloatingWindow(CControlBar* pBar) {
  if (CWnd::FromHandle(pBar) == nullptr || !pBar->IsFloating()) return nullptr;
  QWidget* w = pBar->Impl()->widget;
  return w ? w->window() : nullptr;
}
}  // namespace

void SimulateCloseButton(CWnd* pFrame) {
  if (CWnd::FromHandle(pFrame) == nullptr || pFrame->Impl()->widget == nullptr) return;
  QCloseEvent e;
  QApplication::sendEvent(pFrame->Impl()->widget, &e);
}

void SimulateResizeFloatingBar(CControlBar* pBar, CSize size) {
  if (QWidget* win = FloatingWindow(pBar)) win->resize(size.cx, size.cy);
}

void SimulateMoveFloatingBar(CControlBar* pBar, CPoint topLeft) {
  if (QWidget* win = FloatingWindow(pBar)) {
    MoveWindowFrame(win, QPoint(topLeft.x, topLeft.y));
    // Runs the events the move has queued, so that the bar has handled them when the call returns.
    QCoreApplication::processEvents();
  }
}

CRect FloatingBarWindowRect(CControlBar* pBar) {
  QWidget* win = FloatingWindow(pBar);
  if (win == nullptr) return CRect(0, 0, 0, 0);
  const QRect r = WindowFrameRect(win);
  // QRect::right() is left + width - 1, but CRect's right edge is exclusive: left 10 and width 200
  // give 210.
  return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

CSize FloatingBarWindowSize(CControlBar* pBar) {
  QWidget* win = FloatingWindow(pBar);
  return win ? CSize(win->width(), win->height()) : CSize(0, 0);
}

}  // namespace vel
