#include "platform/framework/wnd_frame_rect.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <map>
#include <optional>

#include "platform/framework/wnd_impl.h"

namespace vel {
namespace {

// The frames seen last, by kind of window (main windows, dialogs, tool windows): the window
// manager draws them alike for every window of a kind.
std::map<int, QMargins>& SeenFrames() {
  static std::map<int, QMargins> frames;
  return frames;
}

bool HasFrame(const QWidget* w) {
  if (w == nullptr || !w->isWindow()) return false;
  if (w->windowFlags() & Qt::FramelessWindowHint) return false;
  if (w->isFullScreen()) return false;  // the window system keeps no frame around it then
  const Qt::WindowType type = w->windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

// The frame the window manager reports for this window now; nothing while none is known.
QMargins ReportedFrame(const QWidget* w) {
  if (!w->isVisible() || w->isFullScreen()) return QMargins();
  const QRect f = w->frameGeometry(), g = w->geometry();
  const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
  if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return QMargins();
  return m;
}

// A maximized window's frame is not the one other windows get (its borders are off the screen).
void Remember(const QWidget* w, const QMargins& m) {
  if (!w->isMaximized()) SeenFrames()[static_cast<int>(w->windowType())] = m;
}

// A place asked for: the whole window's top left, and the size of the whole window or of the
// client area.
struct WantedPlace {
  QPoint topLeft;
  QSize size;
  bool clientSize = false;
  QRect Client(const QMargins& m) const {
    const QPoint at = topLeft + QPoint(m.left(), m.top());
    const QSize s =
        clientSize ? size : QSize(size.width() - m.left() - m.right(), size.height() - m.top() - m.bottom());
    return QRect(at, s.expandedTo(QSize(0, 0)));
  }
};

// A frame seen on another window of the kind, else of an ordinary window, else of any.
QMargins GuessedFrame(const QWidget* w) {
  for (int k : {static_cast<int>(w->windowType()), static_cast<int>(Qt::Window)})
    if (const auto it = SeenFrames().find(k); it != SeenFrames().end()) return it->second;
  return SeenFrames().empty() ? QMargins() : SeenFrames().begin()->second;
}

// Watches a placed window: keeps the place asked for while the window's own frame is not yet
// known and places the window again when it becomes known (the window system reports it some time
// after the window shows), and notes the frame of the maximized window, which Qt may go on
// reporting for a while after the window is restored.
class FrameWatch : public QObject {
 public:
  explicit FrameWatch(QWidget* w) : QObject(w), window_(w) {
    setObjectName(QStringLiteral("vel-frame-watch"));
    w->installEventFilter(this);
    poll_.setInterval(20);
    QObject::connect(&poll_, &QTimer::timeout, this, [this] {
      Check();
      if (pending_ && ++polls_ <= kMaxPolls) return;
      poll_.stop();
      // A window system that never reports a frame: the place stays as it was given.
      if (window_ && !window_->isMaximized()) pending_.reset();
    });
  }
  static FrameWatch* Of(const QWidget* w) {
    return w ? w->findChild<FrameWatch*>(QStringLiteral("vel-frame-watch"), Qt::FindDirectChildrenOnly)
             : nullptr;
  }
  void Want(const WantedPlace& place) {
    pending_ = place;
    tries_ = 0;
    if (window_->isVisible() && !poll_.isActive()) {
      polls_ = 0;
      poll_.start();
    }
  }
  void Drop() { pending_.reset(); }
  bool Pending() const { return pending_.has_value(); }
  // The frame reported now is still the maximized window's though the window is not maximized.
  bool IsStale(const QMargins& m) const {
    return window_ && !window_->isMaximized() && maximizedFrame_ && m == *maximizedFrame_;
  }
  // A place still waiting goes on once the window's frame is known (a maximized window takes it
  // when it is restored), and holds once the window stands there.
  void Check();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != window_) return false;
    switch (e->type()) {
      case QEvent::Show:
      case QEvent::WindowStateChange:
        polls_ = 0;
        if (pending_) poll_.start();
        Check();
        break;
      case QEvent::Move:
      case QEvent::Resize:
        Check();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static constexpr int kMaxPolls = 100;
  // A window system that keeps the window elsewhere (a size it does not allow) is not fought.
  static constexpr int kMaxTries = 8;
  QPointer<QWidget> window_;
  std::optional<WantedPlace> pending_;
  int tries_ = 0;
  std::optional<QMargins> maximizedFrame_;
  QTimer poll_;
  int polls_ = 0;
};

// The window's own frame as reported, when it is to be believed.
QMargins OwnFrame(const QWidget* w) {
  const QMargins m = ReportedFrame(w);
  if (m.isNull()) return m;
  const FrameWatch* watch = FrameWatch::Of(w);
  return watch && watch->IsStale(m) ? QMargins() : m;
}

void FrameWatch::Check() {
  QWidget* w = window_;
  if (w == nullptr) return;
  const QMargins reported = ReportedFrame(w);
  if (w->isMaximized()) {
    if (!reported.isNull()) maximizedFrame_ = reported;
    return;
  }
  if (!reported.isNull() && !IsStale(reported)) maximizedFrame_.reset();
  // A full-screen window takes a waiting place when it is an ordinary window again.
  if (!pending_ || w->isMinimized() || w->isFullScreen()) return;
  const QMargins own = OwnFrame(w);
  const QMargins m = own.isNull() ? GuessedFrame(w) : own;
  if (own.isNull() && m.isNull()) return;
  const QRect want = pending_->Client(m);
  if (w->geometry() == want) {
    if (!own.isNull()) pending_.reset();
    return;
  }
  if (++tries_ > kMaxTries) {
    pending_.reset();
    return;
  }
  w->setGeometry(want);
}

}  // namespace

QMargins FrameMarginsOf(const QWidget* w) {
  if (!HasFrame(w)) return QMargins();
  const QMargins own = OwnFrame(w);
  if (!own.isNull()) {
    Remember(w, own);
    return own;
  }
  const QMargins guess = GuessedFrame(w);
  return guess.isNull() ? ReportedFrame(w) : guess;
}

QRect WindowFrameRect(const QWidget* w) {
  if (w == nullptr) return QRect();
  return w->geometry().marginsAdded(FrameMarginsOf(w));
}

namespace {

void Place(QWidget* w, const WantedPlace& place) {
  const bool known = !OwnFrame(w).isNull();
  const QRect client = place.Client(FrameMarginsOf(w));
  FrameWatch* watch = FrameWatch::Of(w);
  if (watch == nullptr) watch = new FrameWatch(w);
  if (known)
    watch->Drop();
  else
    watch->Want(place);
  w->setGeometry(client);
}

}  // namespace

void PlaceWindowFrame(QWidget* w, const QRect& frame) {
  if (w == nullptr) return;
  if (!HasFrame(w)) {
    w->setGeometry(frame);
    return;
  }
  Place(w, WantedPlace{frame.topLeft(), frame.size(), false});
}

void PlaceWindowClient(QWidget* w, const QPoint& frameTopLeft, const QSize& clientSize) {
  if (w == nullptr) return;
  if (!HasFrame(w)) {
    w->setGeometry(QRect(frameTopLeft, clientSize));
    return;
  }
  Place(w, WantedPlace{frameTopLeft, clientSize, true});
}

void CenterWindowOver(QWidget* w, const QWidget* owner) {
  if (w == nullptr) return;
  const QRect work = WorkArea();
  const QWidget* top = owner ? owner->window() : nullptr;
  const bool overOwner = top && top != w && top->isVisible() && !top->isMinimized();
  const QRect over = overOwner ? WindowFrameRect(top) : work;
  const QSize client = w->size();
  const QMargins m = FrameMarginsOf(w);
  const QSize whole(client.width() + m.left() + m.right(), client.height() + m.top() + m.bottom());
  QPoint at(over.left() + (over.width() - whole.width()) / 2,
            over.top() + (over.height() - whole.height()) / 2);
  // The whole window stays on the work area, its top left first when it is larger.
  if (!work.isEmpty()) {
    at.setX(std::max(work.left(), std::min(at.x(), work.right() + 1 - whole.width())));
    at.setY(std::max(work.top(), std::min(at.y(), work.bottom() + 1 - whole.height())));
  }
  PlaceWindowClient(w, at, client);
}

void MoveWindowFrame(QWidget* w, const QPoint& topLeft) {
  if (w == nullptr) return;
  const QRect now = WindowFrameRect(w);
  PlaceWindowFrame(w, QRect(topLeft, now.size()));
}

bool IsFramePlacementPending(const QWidget* w) {
  const FrameWatch* watch = FrameWatch::Of(w);
  return watch && watch->Pending();
}

QRect WorkArea() {
  EnsureQtApplication();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 0, 0);
}

}  // namespace vel
