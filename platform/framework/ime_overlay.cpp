/*
 * Keeps the text being composed for each window and paints it over the window at the caret.
 * ImeComposition stores or drops the entry and asks the client widget to repaint the old and new
 * rectangles; PaintImeOverlay later draws the text and records the area it covered. Font and place
 * are worked out from the caret anew each time, by the same helpers, so that measuring, painting
 * and the reported cursor position agree.
 */
#include "platform/framework/ime_overlay.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPointer>
#include <map>

#include "platform/framework/wnd_impl.h"

namespace vel {

namespace {

struct Composition {
  QPointer<QWidget> client;  // the window's client widget, so that a new window never finds it
  QString text;
  int cursor = 0;
  QRect shown;  // where it was last drawn
};

std::map<CWnd*, Composition>& Compositions() {
  static std::map<CWnd*, Composition> c;
  return c;
}

Composition* Find(CWnd* pWnd) {
  auto it = Compositions().find(pWnd);
  if (it == Compositions().end()) return nullptr;
  // The order matters: FromHandle is asked before pWnd is dereferenced. A stale entry is erased
  // here, so callers need only test for null.
  if (!it->second.client || CWnd::FromHandle(pWnd) == nullptr || it->second.client != pWnd->Impl()->client) {
    Compositions().erase(it);
    return nullptr;
  }
  return &it->second;
}

// The pre-edit is set in the dialog font at the caret's height, so that it matches the line
// being typed into.
QFont PreeditFont(const QRect& caret) {
  QFont f(QStringLiteral("IPAPGothic"));
  // Four fifths of the caret's longer side, at least 12 pixels: a 2 by 20 caret gives 16, a 2 by
  // 10 caret gives 8, raised to 12. Taking the longer side also serves a caret that is wider than
  // tall.
  f.setPixelSize(std::max(12, std::max(caret.height(), caret.width()) * 4 / 5));
  return f;
}

// The caret's rectangle, or a line at the client's top left when the window has no caret.
QRect Anchor(CWnd* pWnd) {
  const QRect caret = CaretRect(pWnd);
  return caret.isEmpty() ? QRect(0, 0, 2, 16) : caret;
}

QRect TextRect(const Composition& c, const QRect& anchor) {
  const QFontMetrics fm(PreeditFont(anchor));
  const int h = std::max(anchor.height(), fm.height());
  // The extra 4 pixels are a margin of 2 on each side, which the drawing code and ImeCursorRect
  // count on when they start the text at 2.
  return QRect(anchor.left(), anchor.top(), fm.horizontalAdvance(c.text) + 4, h);
}

}  // namespace

void ImeComposition(CWnd* pWnd, const QString& preedit, int cursor) {
  if (CWnd::FromHandle(pWnd) == nullptr || pWnd->Impl()->client == nullptr) return;
  QWidget* client = pWnd->Impl()->client;
  Composition* old = Find(pWnd);
  // The old area must be invalidated before the entry is erased or overwritten, or the previous
  // text would stay on screen.
  if (old) client->update(old->shown);
  if (preedit.isEmpty()) {
    Compositions().erase(pWnd);
    return;
  }
  Composition& c = Compositions()[pWnd];
  c.client = client;
  c.text = preedit;
  c.cursor = std::clamp(cursor, 0, static_cast<int>(preedit.size()));
  c.shown = TextRect(c, Anchor(pWnd));
  client->update(c.shown);
}

QString ImePreedit(CWnd* pWnd) {
  const Composition* c = Find(pWnd);
  return c ? c->text : QString();
}

void PaintImeOverlay(CWnd* pWnd, QPainter& p) {
  Composition* c = Find(pWnd);
  if (c == nullptr) return;
  const QRect anchor = Anchor(pWnd);
  const QRect r = TextRect(*c, anchor);
  // The caret may have moved since the text was measured; the next change must invalidate the
  // place really painted.
  c->shown = r;
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.fillRect(r, Qt::white);
  const QFont font = PreeditFont(anchor);
  p.setFont(font);
  p.setPen(Qt::black);
  const QFontMetrics fm(font);
  const int baseline = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
  p.drawText(r.left() + 2, baseline, c->text);
  // The text being composed is underlined, and the input method's cursor is a bar in it.
  QPen dotted(Qt::black, 1, Qt::DotLine);
  p.setPen(dotted);
  p.drawLine(r.left() + 2, r.bottom(), r.right() - 2, r.bottom());
  const int cx = r.left() + 2 + fm.horizontalAdvance(c->text.left(c->cursor));
  p.fillRect(QRect(cx, r.top(), std::max(1, anchor.width()), r.height()), Qt::black);
  p.restore();
}

QRect ImeCursorRect(CWnd* pWnd) {
  const QRect anchor = Anchor(pWnd);
  const Composition* c = Find(pWnd);
  if (c == nullptr) return anchor;
  const QFontMetrics fm(PreeditFont(anchor));
  // The same offset as the cursor bar in PaintImeOverlay; change both together.
  return anchor.translated(2 + fm.horizontalAdvance(c->text.left(c->cursor)), 0);
}

void SimulateImePreedit(CWnd* pWnd, const std::string& utf8, int cursor) {
  if (CWnd::FromHandle(pWnd) == nullptr || pWnd->Impl()->client == nullptr) return;
  const QString text = QString::fromStdString(utf8);
  const int at = cursor < 0 ? static_cast<int>(text.size()) : cursor;
  QList<QInputMethodEvent::Attribute> attributes;
  // The attribute's length of 1 makes the cursor visible; Qt takes 0 as hidden.
  attributes.append(QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, at, 1));
  QInputMethodEvent e(text, attributes);
  QApplication::sendEvent(pWnd->Impl()->client, &e);
}

QRect QueryImeCursorRect(CWnd* pWnd) {
  if (CWnd::FromHandle(pWnd) == nullptr || pWnd->Impl()->client == nullptr) return QRect();
  return pWnd->Impl()->client->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

}  // namespace vel
