// A frame in the window system's full-screen state. Window managers keep a window's caption on the
// screen however it is placed, so a frame that is to show nothing but its client area asks for the
// state the window system keeps for that instead of a rectangle larger than the screen.
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QVariant>

#include "platform/framework/frame_wnd.h"
#include "platform/framework/wnd_impl.h"

namespace {

// The document window's own window flags while it covers the MDI area (kept on its widget).
constexpr char kSavedFlags[] = "vel-full-screen-flags";

}  // namespace

void CFrameWnd::SetFullScreenState(BOOL bOn) {
  QWidget* w = m_pImpl->widget;
  if (w == nullptr || (IsFullScreenState() != FALSE) == (bOn != FALSE)) return;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
    if (bOn) {
      sub->setProperty(kSavedFlags, QVariant::fromValue(static_cast<int>(sub->windowFlags())));
      sub->setWindowFlags(sub->windowFlags() | Qt::FramelessWindowHint);
      sub->showMaximized();
    } else {
      const Qt::WindowFlags flags = Qt::WindowFlags::fromInt(sub->property(kSavedFlags).toInt());
      sub->setProperty(kSavedFlags, QVariant());
      sub->setWindowFlags(flags);
      sub->showNormal();
    }
    m_dwStyle |= WS_VISIBLE;
    return;
  }
  if (!w->isWindow()) return;
  if (auto* main = qobject_cast<QMainWindow*>(w))
    if (QWidget* bar = main->menuWidget()) bar->setVisible(!bOn);
  if (bOn)
    w->showFullScreen();
  else
    w->showNormal();
  m_dwStyle |= WS_VISIBLE;
}

BOOL CFrameWnd::IsFullScreenState() const {
  const QWidget* w = m_pImpl->widget;
  if (w == nullptr) return FALSE;
  if (qobject_cast<const QMdiSubWindow*>(w)) return w->property(kSavedFlags).isValid();
  return w->isWindow() && w->isFullScreen();
}
