// The system caret: one for the whole program, drawn blinking over the presented image of its
// window and never into the back image, so XOR drawing on the back image is not disturbed.
#include <QPainter>
#include <QTimer>

#include "platform/framework/ime_overlay.h"
#include "platform/framework/wnd_impl.h"

namespace vel {
namespace {

// One shared instance serves every window, so creating a caret in one window takes it from its
// previous owner. hideCount is 0 while the caret shows and counts the outstanding hides otherwise.
struct Caret {
  CWnd* owner = nullptr;
  QSize size;
  QPoint pos{0, 0};
  int hideCount = 1;  // a new caret is hidden until ShowCaret
  bool blinkOn = true;
  QTimer* blink = nullptr;
};

Caret& TheCaret() {
  static Caret caret;
  return caret;
}

// Only asks Qt to repaint the caret's current rectangle later, so code that moves the caret must
// call this both before and after changing pos.
void RepaintCaret() {
  Caret& c = TheCaret();
  if (CWnd::FromHandle(c.owner) && c.owner->Impl()->client)
    c.owner->Impl()->client->update(QRect(c.pos, c.size));
}

constexpr int kBlinkMs = 530;

}  // namespace

void PaintCaretOverlay(CWnd* pWnd, QPainter& p) {
  const Caret& c = TheCaret();
  if (c.owner != pWnd || c.hideCount > 0 || !c.blinkOn || c.size.isEmpty()) return;
  // This mode inverts the pixels already there and ignores the fill colour, which keeps the caret
  // visible on light and dark content.
  p.setCompositionMode(QPainter::RasterOp_NotDestination);
  p.fillRect(QRect(c.pos, c.size), Qt::black);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void CaretOwnerDestroyed(CWnd* pWnd) {
  Caret& c = TheCaret();
  if (c.owner != pWnd) return;
  c.owner = nullptr;
  if (c.blink) c.blink->stop();
}

void ScrollCaret(CWnd* pWnd, int dx, int dy) {
  Caret& c = TheCaret();
  if (c.owner == pWnd) c.pos += QPoint(dx, dy);
}

QRect CaretRect(CWnd* pWnd) {
  const Caret& c = TheCaret();
  if (c.owner != pWnd || CWnd::FromHandle(pWnd) == nullptr) return QRect();
  return QRect(c.pos, c.size);
}

bool IsCaretShown() {
  const Caret& c = TheCaret();
  return CWnd::FromHandle(c.owner) != nullptr && c.hideCount <= 0;
}

}  // namespace vel

using vel::TheCaret;

void CWnd::CreateSolidCaret(int nWidth, int nHeight) { CreateCaret(nullptr, nWidth, nHeight); }

void CWnd::CreateCaret(void*, int nWidth, int nHeight) {
  vel::Caret& c = TheCaret();
  // Must come before the fields change, while owner, pos and size still describe the old caret's
  // rectangle.
  vel::RepaintCaret();
  c.owner = this;
  c.size = QSize(std::max(nWidth, 1), std::max(nHeight, 1));
  c.hideCount = 1;
  c.blinkOn = true;
  // The timer is made once and reused by later carets; its callback looks up the shared state at
  // each tick.
  if (c.blink == nullptr) {
    c.blink = new QTimer();
    QObject::connect(c.blink, &QTimer::timeout, []() {
      TheCaret().blinkOn = !TheCaret().blinkOn;
      vel::RepaintCaret();
    });
  }
}

void CWnd::ShowCaret() {
  vel::Caret& c = TheCaret();
  if (c.owner != this) return;
  // Hides nest: a new caret starts at 1, a HideCaret makes it 2, and two ShowCaret calls are then
  // needed to reach 0. At 0 further calls change nothing.
  if (c.hideCount > 0 && --c.hideCount == 0) {
    c.blinkOn = true;
    c.blink->start(vel::kBlinkMs);
    vel::RepaintCaret();
  }
}

void CWnd::HideCaret() {
  vel::Caret& c = TheCaret();
  if (c.owner != this) return;
  // Only the step from 0 to 1 stops the blinking and repaints; deeper hides just count.
  if (c.hideCount++ == 0) {
    c.blink->stop();
    vel::RepaintCaret();
  }
}

void CWnd::SetCaretPos(POINT point) {
  vel::Caret& c = TheCaret();
  vel::RepaintCaret();
  c.pos = QPoint(point.x, point.y);
  vel::RepaintCaret();
}

CPoint CWnd::GetCaretPos() {
  const vel::Caret& c = TheCaret();
  return CPoint(c.pos.x(), c.pos.y());
}

void DestroyCaret() {
  vel::Caret& c = TheCaret();
  vel::RepaintCaret();
  c.owner = nullptr;
  if (c.blink) c.blink->stop();
}
