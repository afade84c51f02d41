#include "platform/framework/window_seams.h"

#include <QApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include "platform/framework/control_bridge.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd_impl.h"

namespace vel {
namespace {

QWidget* ClientOf(CWnd* pWnd) {
  if (CWnd::FromHandle(pWnd) == nullptr) return nullptr;
  return pWnd->Impl()->client;
}

// The widget that takes a window's keys and input-method text: a control's own widget (the client
// area of a scroll area control is only its viewport).
QWidget* KeysOf(CWnd* pWnd) {
  if (CWnd::FromHandle(pWnd) == nullptr) return nullptr;
  if (ControlBridge* bridge = pWnd->Impl()->bridge) return bridge->KeyWidget();
  return pWnd->Impl()->client;
}

Qt::KeyboardModifiers Mods(UINT m) {
  Qt::KeyboardModifiers r;
  if (m & kShift) r |= Qt::ShiftModifier;
  if (m & kControl) r |= Qt::ControlModifier;
  if (m & kAlt) r |= Qt::AltModifier;
  return r;
}

Qt::MouseButton QtButton(MouseButton b) {
  switch (b) {
    case MouseButton::Left:
      return Qt::LeftButton;
    case MouseButton::Right:
      return Qt::RightButton;
    default:
      return Qt::MiddleButton;
  }
}

Qt::MouseButtons HeldFromFlags(UINT mk) {
  Qt::MouseButtons r;
  if (mk & MK_LBUTTON) r |= Qt::LeftButton;
  if (mk & MK_RBUTTON) r |= Qt::RightButton;
  if (mk & MK_MBUTTON) r |= Qt::MiddleButton;
  return r;
}

// The buttons held by the simulated mouse, so that moves and releases report them as Qt would.
Qt::MouseButtons g_held;

void SendMouse(CWnd* pWnd, QEvent::Type type, Qt::MouseButton button, CPoint p, UINT modifiers) {
  QWidget* w = ClientOf(pWnd);
  if (w == nullptr) return;
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) g_held |= button;
  if (type == QEvent::MouseButtonRelease) g_held &= ~Qt::MouseButtons(button);
  const QPointF local(p.x, p.y);
  QMouseEvent e(type, local, w->mapToGlobal(local), button, g_held, Mods(modifiers));
  // A window of its own gets the mouse through its window on the screen, as the user's: there a
  // modal window keeps it from the windows outside it.
  if (w->isWindow() && w->windowHandle())
    QApplication::sendEvent(w->windowHandle(), &e);
  else
    QApplication::sendEvent(w, &e);
}

COLORREF ToColorref(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

}  // namespace

void ProcessPendingMessages() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

void PresentNow(CWnd* pWnd) {
  QWidget* w = ClientOf(pWnd);
  if (w == nullptr) return;
  const QWindow* win = w->window()->windowHandle();
  if (win != nullptr && win->isExposed()) {
    w->repaint();
    return;
  }
  // A window the platform does not show (the offscreen platform): present into an image of
  // the screen's format instead.
  static QImage screen;
  if (screen.size() != w->size()) screen = QImage(w->size(), QImage::Format_RGB32);
  w->render(&screen);
}

COLORREF GetBackImagePixel(CWnd* pWnd, int x, int y) {
  QImage* img = BackImage(pWnd);
  if (img == nullptr || !img->valid(x, y)) return CLR_INVALID_PIXEL;
  return ToColorref(img->pixel(x, y));
}

COLORREF GetPresentedPixel(CWnd* pWnd, int x, int y) {
  QWidget* w = ClientOf(pWnd);
  if (w == nullptr) return CLR_INVALID_PIXEL;
  const QImage shot = w->grab().toImage();
  if (!shot.valid(x, y)) return CLR_INVALID_PIXEL;
  return ToColorref(shot.pixel(x, y));
}

void SimulateMouseDown(CWnd* pWnd, MouseButton button, CPoint p, UINT modifiers) {
  SendMouse(pWnd, QEvent::MouseButtonPress, QtButton(button), p, modifiers);
}

void SimulateMouseUp(CWnd* pWnd, MouseButton button, CPoint p, UINT modifiers) {
  SendMouse(pWnd, QEvent::MouseButtonRelease, QtButton(button), p, modifiers);
}

void SimulateDoubleClick(CWnd* pWnd, MouseButton button, CPoint p, UINT modifiers) {
  SendMouse(pWnd, QEvent::MouseButtonDblClick, QtButton(button), p, modifiers);
}

void SimulateMouseMove(CWnd* pWnd, CPoint p, UINT buttons, UINT modifiers) {
  g_held = HeldFromFlags(buttons);
  SendMouse(pWnd, QEvent::MouseMove, Qt::NoButton, p, modifiers);
}

namespace {
class PaintFilter : public QObject {
 public:
  explicit PaintFilter(int* pCount) : count_(pCount) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++*count_;
    return false;
  }

 private:
  int* count_;
};
}  // namespace

PaintEventCounter::PaintEventCounter() {
  EnsureQtApplication();
  auto* filter = new PaintFilter(&m_nCount);
  QCoreApplication::instance()->installEventFilter(filter);
  m_pFilter = filter;
}

PaintEventCounter::~PaintEventCounter() { delete static_cast<PaintFilter*>(m_pFilter); }

void SimulateMouseLeave(CWnd* pWnd) {
  if (CWnd::FromHandle(pWnd) == nullptr) return;
  // A control notices the mouse leaving on its own widget, a window on its client area.
  QWidget* w = pWnd->Impl()->bridge ? pWnd->Impl()->widget.data() : pWnd->Impl()->client.data();
  if (w == nullptr) return;
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(w, &e);
}

void SimulateWheel(CWnd* pWnd, CPoint p, int delta, UINT modifiers) {
  QWidget* w = ClientOf(pWnd);
  if (w == nullptr) return;
  const QPointF local(p.x, p.y);
  QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, delta), g_held, Mods(modifiers),
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

void SimulateKeyDown(CWnd* pWnd, UINT vk, const std::string& text, UINT modifiers, int repeat,
                     bool autoRepeat) {
  QWidget* w = KeysOf(pWnd);
  if (w == nullptr) return;
  Qt::KeyboardModifiers mods = Mods(modifiers);
  if (IsKeypadVirtualKey(vk)) mods |= Qt::KeypadModifier;
  QKeyEvent e(QEvent::KeyPress, QtKeyFromVirtualKey(vk), mods, QString::fromStdString(text), autoRepeat,
              static_cast<quint16>(std::max(repeat, 1)));
  QApplication::sendEvent(w, &e);
}

void SimulateKeyUp(CWnd* pWnd, UINT vk, UINT modifiers) {
  QWidget* w = KeysOf(pWnd);
  if (w == nullptr) return;
  Qt::KeyboardModifiers mods = Mods(modifiers);
  if (IsKeypadVirtualKey(vk)) mods |= Qt::KeypadModifier;
  QKeyEvent e(QEvent::KeyRelease, QtKeyFromVirtualKey(vk), mods);
  QApplication::sendEvent(w, &e);
}

void SimulateWindowSystemKey(CWnd* pWnd, UINT vk, bool down, unsigned long timestamp) {
  QWidget* w = KeysOf(pWnd);
  if (w == nullptr) return;
  QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, QtKeyFromVirtualKey(vk), Qt::NoModifier);
  e.setTimestamp(timestamp);
  QApplication::sendEvent(w, &e);
}

namespace {
// Where the keys go: the focus widget of the active window, or, while the program's main window is
// not active (as on the offscreen screen, or when the active one is a window that the window
// system never gives the keyboard, such as a floating bar of buttons), the one the main window
// gives them to when it is.
QWidget* KeyboardFocusWidget() {
  QWidget* active = QApplication::activeWindow();
  if (active && !(active->windowFlags() & Qt::WindowDoesNotAcceptFocus))
    if (QWidget* focus = QApplication::focusWidget()) return focus;
  CWnd* main = AfxGetMainWnd();
  QWidget* top = main && main->Impl()->widget ? main->Impl()->widget->window() : nullptr;
  return top ? top->focusWidget() : nullptr;
}
}  // namespace

CWnd* KeyboardFocusWindow() {
  QWidget* focus = KeyboardFocusWidget();
  if (focus == nullptr) return nullptr;
  for (CWnd* w : LiveWindows())
    if (KeysOf(w) == focus) return w;
  return nullptr;
}

void SimulateKeyPressAtFocus(UINT vk, const std::string& text, UINT modifiers) {
  QWidget* focus = KeyboardFocusWidget();
  if (focus == nullptr) return;
  Qt::KeyboardModifiers mods = Mods(modifiers);
  if (IsKeypadVirtualKey(vk)) mods |= Qt::KeypadModifier;
  QKeyEvent down(QEvent::KeyPress, QtKeyFromVirtualKey(vk), mods, QString::fromStdString(text));
  QApplication::sendEvent(focus, &down);
  if (QWidget* still = KeyboardFocusWidget()) {
    QKeyEvent up(QEvent::KeyRelease, QtKeyFromVirtualKey(vk), mods);
    QApplication::sendEvent(still, &up);
  }
}

void SimulateImeCommit(CWnd* pWnd, const std::string& utf8) {
  QWidget* w = KeysOf(pWnd);
  if (w == nullptr) return;
  QInputMethodEvent e;
  e.setCommitString(QString::fromStdString(utf8));
  QApplication::sendEvent(w, &e);
}

void SimulateDropFiles(CWnd* pWnd, const std::vector<std::string>& paths, CPoint p) {
  // Frames take drops on their main window, other windows on their client widget.
  QWidget* w = ClientOf(pWnd);
  if (w != nullptr && dynamic_cast<WndWidget*>(w) == nullptr) w = pWnd->Impl()->widget;
  if (w == nullptr) return;
  QMimeData data;
  QList<QUrl> urls;
  for (const std::string& path : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
  data.setUrls(urls);
  // A file manager lets its files be copied, moved or linked.
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
  QDragEnterEvent enter(QPoint(p.x, p.y), actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &enter);
  // The drop is delivered whatever the enter answered: the windows check acceptance themselves.
  QDropEvent drop(QPointF(p.x, p.y), actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &drop);
}

}  // namespace vel
