/*
 * Turns the Qt events of a control's widgets into window messages and lets the message handlers
 * decide when Qt's own handling runs. The event filter records an event on the pending_ stack and
 * sends its message; when a handler asks for the default processing, Default takes the record from
 * the top of the stack and hands the event back to the widget. The delivering_ pointer lets that
 * second pass through the filter. Messages with no event behind them get one made from their
 * parameters where that is possible. Handlers may destroy the control, so code that goes on after
 * a dispatch checks a QPointer to the bridge first.
 */
#include "platform/framework/control_bridge.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include "platform/base/codec.h"
#include "platform/framework/cursor.h"
#include "platform/framework/key_state.h"

namespace vel {

namespace {

CPoint ClientPoint(CWnd* pWnd, const QPointF& global) {
  POINT p{static_cast<int>(global.x()), static_cast<int>(global.y())};
  pWnd->ScreenToClient(&p);
  return CPoint(p);
}

// The key of a control character as typed with its key (Backspace, Tab, Enter, Escape, Ctrl+letter).
int KeyOfControlCharacter(unsigned code, Qt::KeyboardModifiers* mods) {
  switch (code) {
    case 0x08:
      return Qt::Key_Backspace;
    case 0x09:
      return Qt::Key_Tab;
    case 0x0D:
      return Qt::Key_Return;
    case 0x1B:
      return Qt::Key_Escape;
    default:
      if (code >= 1 && code <= 26) {
        *mods |= Qt::ControlModifier;
        return Qt::Key_A + static_cast<int>(code - 1);
      }
      return Qt::Key_unknown;
  }
}

}  // namespace

ControlBridge::ControlBridge(WndImpl* impl, QWidget* keyWidget, std::vector<QWidget*> mouseWidgets,
                             bool paints)
    : QObject(keyWidget), impl_(impl), keyWidget_(keyWidget), paints_(paints) {
  // The bridge is a child of the key widget and is deleted with it; impl_ holds a plain pointer,
  // which the destructor clears.
  impl_->bridge = this;
  keyWidget->installEventFilter(this);
  keyWidget->setAttribute(Qt::WA_InputMethodEnabled);
  for (QWidget* w : mouseWidgets) AddMouseWidget(w);
  // The client needs the filter even when it takes no mouse input, because its Resize events
  // become WM_SIZE.
  if (impl_->client && impl_->client != keyWidget) impl_->client->installEventFilter(this);
}

ControlBridge::~ControlBridge() {
  // Another bridge may have registered itself since; its pointer must stay.
  if (impl_->bridge == this) impl_->bridge = nullptr;
}

void ControlBridge::AddMouseWidget(QWidget* w) {
  if (w == nullptr) return;
  mouseWidgets_.emplace_back(w);
  // Without tracking, Qt reports moves only while a button is held, and WM_MOUSEMOVE would be
  // missing for a plain hover.
  w->setMouseTracking(true);
  // The constructor deals with the filter of the key widget and the client, so only further
  // widgets get it here.
  if (w != keyWidget_ && w != impl_->client) w->installEventFilter(this);
}

bool ControlBridge::eventFilter(QObject* watched, QEvent* e) {
  // This is the event Deliver is sending: it has had its message already and must reach the widget
  // now, or it would be dispatched again without end.
  if (e == delivering_) return false;
  CWnd* owner = impl_->owner;
  if (owner == nullptr || CWnd::FromHandle(owner) == nullptr) return false;
  const bool isKeyWidget = watched == keyWidget_;
  bool isMouseWidget = false;
  for (const QPointer<QWidget>& m : mouseWidgets_) isMouseWidget |= m == watched;
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return isKeyWidget && OnKey(static_cast<QKeyEvent*>(e), e->type() == QEvent::KeyPress);
    case QEvent::InputMethod:
      return isKeyWidget && OnInputMethod(static_cast<QInputMethodEvent*>(e));
    case QEvent::FocusIn:
      // The test keeps a focus change that began with SetFocus from starting another. The event
      // still goes on, so the widget shows its own focus.
      if (CWnd::GetFocus() != owner) owner->SetFocus();
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return isMouseWidget && OnMouse(watched, static_cast<QMouseEvent*>(e));
    case QEvent::Wheel: {
      if (!isMouseWidget) return false;
      auto* w = static_cast<QWheelEvent*>(e);
      const int delta = w->angleDelta().y();
      // A purely horizontal turn has no vertical delta and is left to Qt.
      if (delta == 0) return false;
      const QPointF g = w->globalPosition();
      const WPARAM wp = MAKEWPARAM(static_cast<int>(MouseKeyFlags(w->buttons(), w->modifiers())), delta);
      // Unlike the button messages, the wheel message carries screen coordinates. The delta sits
      // in the high word: one notch down is -120, stored as 0xFF88, which a handler must read as
      // signed.
      Dispatch(watched, e, WM_MOUSEWHEEL, wp, MAKELPARAM(static_cast<int>(g.x()), static_cast<int>(g.y())));
      return true;
    }
    case QEvent::ContextMenu: {
      auto* c = static_cast<QContextMenuEvent*>(e);
      Dispatch(watched, e, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(owner),
               MAKELPARAM(c->globalPos().x(), c->globalPos().y()));
      return true;
    }
    case QEvent::Leave:
      if (isKeyWidget) MouseLeftWindow(owner);
      return false;
    case QEvent::Paint:
      return isKeyWidget && paints_ && OnPaint(static_cast<QPaintEvent*>(e));
    case QEvent::Resize:
      if (watched == impl_->client) {
        // The back image is brought up to date before WM_SIZE, so a handler that draws at once
        // finds it ready.
        impl_->SyncBackImage();
        const QSize size = static_cast<QResizeEvent*>(e)->size();
        if (size != impl_->lastSize) {
          // The size is stored before the message goes out, so a resize made by the handler is
          // compared with the new size, and an unchanged size sends nothing.
          impl_->lastSize = size;
          owner->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.width(), size.height()));
        }
      }
      return false;
    default:
      return false;
  }
}

bool ControlBridge::Dispatch(QObject* target, QEvent* e, UINT message, WPARAM wParam, LPARAM lParam) {
  Pending p{target, e, message, wParam};
  // The record lives in this stack frame and pending_ holds its address, so it must be popped
  // before returning. Handlers can cause further dispatches, and the top entry then belongs to the
  // innermost one.
  pending_.push_back(&p);
  QPointer<ControlBridge> self(this);
  bool translated = false;
  DispatchInput(impl_->owner, message, wParam, lParam, &translated);
  if (self) pending_.pop_back();
  return translated;
}

void ControlBridge::Deliver(QObject* target, QEvent* e) {
  // Deliveries can nest, for example when a widget's reaction sends another message; the outer
  // event is put back so that it is still recognised by the filter.
  QEvent* outer = delivering_;
  delivering_ = e;
  QPointer<ControlBridge> self(this);
  QCoreApplication::sendEvent(target, e);
  if (self) delivering_ = outer;
}

bool ControlBridge::OnKey(QKeyEvent* e, bool down) {
  const UINT vk = VirtualKeyFromQt(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0);
  const bool alt = (e->modifiers() & Qt::AltModifier) != 0;
  if (!down) {
    if (e->isAutoRepeat()) return true;  // no key-up between repeated key-downs
    if (vk == 0) return false;
    NoteKeyState(vk, false);
    // The key counts as a system key while Alt is held and also when it is the Alt key itself.
    Dispatch(keyWidget_, e, alt || vk == VK_MENU ? WM_SYSKEYUP : WM_KEYUP, vk, KeyLParam(e, true));
    return true;
  }
  const std::vector<unsigned> codes = TypedCodes(e->text());
  if (vk == 0 && codes.empty()) return false;  // nothing Windows would send: Qt handles it
  QPointer<ControlBridge> self(this);
  bool translated = false;
  if (vk != 0) {
    NoteKeyState(vk, true);
    translated =
        Dispatch(keyWidget_, e, alt || vk == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, KeyLParam(e, false));
  }
  // A translated key types nothing, and with Alt held no character messages follow. If the handler
  // destroyed the bridge, no member may be touched from here on.
  if (!self || translated || alt) return true;
  const UINT repeat = e->count() > 0 ? static_cast<UINT>(e->count()) : 1u;
  for (unsigned code : codes) {
    if (!self || CWnd::FromHandle(impl_->owner) == nullptr) break;
    // Typing A sends WM_KEYDOWN and then WM_CHAR with 0x41; a two-byte code such as 0x82A0 goes
    // out whole as one WM_IME_CHAR. The loop tests the window before each code because the
    // previous character's handler may have closed it.
    if (code < 0x100)
      Dispatch(keyWidget_, e, WM_CHAR, code, static_cast<LPARAM>(repeat));
    else
      Dispatch(keyWidget_, e, WM_IME_CHAR, code, 1);
  }
  return true;
}

bool ControlBridge::OnInputMethod(QInputMethodEvent* e) {
  if (e->commitString().isEmpty()) return false;  // composing: Qt shows it
  QPointer<ControlBridge> self(this);
  for (unsigned code : TypedCodes(e->commitString())) {
    if (!self || CWnd::FromHandle(impl_->owner) == nullptr) return true;
    Dispatch(keyWidget_, e, WM_IME_CHAR, code, 1);
  }
  if (self && (!e->preeditString().isEmpty() || !e->attributes().isEmpty())) {
    // One event can commit text and start the next composition. The committed part went out as
    // messages above, so just the remaining preedit text and attributes go to the widget;
    // otherwise the new composition would not show.
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    Deliver(keyWidget_, &rest);
  }
  return true;
}

bool ControlBridge::OnMouse(QObject* watched, QMouseEvent* e) {
  CWnd* owner = impl_->owner;
  CWnd* target = CWnd::GetCapture() ? CWnd::GetCapture() : owner;
  // The point is in the coordinates of the window that gets the message, which under capture need
  // not be the one the mouse is over.
  const CPoint pt = ClientPoint(target, e->globalPosition());
  const UINT flags = MouseKeyFlags(e->buttons(), e->modifiers());
  NoteMouseWindow(owner);
  UINT msg = WM_MOUSEMOVE;
  if (e->type() != QEvent::MouseMove) {
    const bool dbl = e->type() == QEvent::MouseButtonDblClick;
    const bool down = e->type() == QEvent::MouseButtonPress;
    // Qt sends a double-click in place of the second press, so it has to count as the button going
    // down.
    NoteMouseButton(e->button(), down || dbl);
    msg = MouseButtonMessage(e->button(), down, dbl, dbl && (target->Impl()->classStyle & CS_DBLCLKS) != 0);
    if (msg == 0) return false;
  }
  if (target != owner) {
    // With the capture elsewhere the Qt event is not recorded as pending, and returning true keeps
    // it from the widget under the mouse.
    DispatchInput(target, msg, flags, MAKELPARAM(pt.x, pt.y));
    return true;
  }
  Dispatch(watched, e, msg, flags, MAKELPARAM(pt.x, pt.y));
  return true;
}

bool ControlBridge::OnPaint(QPaintEvent* e) {
  impl_->SyncBackImage();
  // Frames were drawn into the back image since the last paint and nothing was invalidated: the back
  // image is what the control shows, so show it as drawn instead of asking the control again.
  const bool drawnOnly = impl_->update.isEmpty() && !impl_->drawnOnly.isEmpty() && keyWidget_;
  impl_->drawnOnly = QRegion();
  if (drawnOnly) {
    QPainter painter(keyWidget_);
    // Source mode copies the pixels as they are instead of blending them with what the widget
    // shows.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(e->rect(), impl_->back, e->rect());
    return true;
  }
  impl_->update += e->region();
  // Pushed by hand rather than through Dispatch, because a paint is sent straight to the window
  // and does not pass PreTranslateMessage.
  Pending p{keyWidget_, e, WM_PAINT, 0};
  pending_.push_back(&p);
  QPointer<ControlBridge> self(this);
  impl_->suppressPresent = true;
  impl_->owner->SendMessage(WM_PAINT);
  if (!self) return true;
  impl_->suppressPresent = false;
  pending_.pop_back();
  impl_->update = QRegion();
  // The class painted the control itself (into its back image): show what it drew.
  if (!p.delivered && keyWidget_) {
    QPainter painter(keyWidget_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(e->rect(), impl_->back, e->rect());
  }
  return true;
}

void ControlBridge::TypeCharacter(unsigned code, Qt::KeyboardModifiers mods) {
  if (!keyWidget_) return;
  const char32_t ch = Cp932CodeToUnicode(code);
  if (ch == 0) return;
  const QString text = QString::fromUcs4(&ch, 1);
  // Two-byte codes enter as a committed input-method string, single-byte ones as a key press with
  // text. Code 0x41 is a press of Key_unknown whose text is "A", while code 3 is a press of
  // Ctrl+C. A code with no Unicode character types nothing.
  if (code > 0xFF) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    Deliver(keyWidget_, &commit);
    return;
  }
  const int key = code < 0x20 ? KeyOfControlCharacter(code, &mods) : Qt::Key_unknown;
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  Deliver(keyWidget_, &press);
}

bool ControlBridge::Default(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  *pResult = 0;
  Pending* p = nullptr;
  // The event is used once: a second default call for the same message finds it delivered and is
  // treated like a message the program sent. Looking only at the top entry keeps a nested message
  // from taking an outer event.
  if (!pending_.empty() && pending_.back()->message == message && !pending_.back()->delivered)
    p = pending_.back();
  const bool charMessage = message == WM_CHAR || message == WM_IME_CHAR;
  if (p && charMessage && p->wParam != wParam) p = nullptr;  // the handler typed another character
  if (p) p->delivered = true;
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
      if (p) {
        // A key that types a character does its work with the character's message.
        auto* key = static_cast<QKeyEvent*>(p->event);
        // For the letter A the default of WM_KEYDOWN leaves the event alone and that of WM_CHAR
        // delivers it, so the letter appears once. An arrow key has no text and is delivered here,
        // as are key-ups and system keys, which have no character message after them.
        if (up || message == WM_SYSKEYDOWN || TypedCodes(key->text()).empty()) Deliver(p->target, p->event);
      } else if (keyWidget_) {
        // The made event has neither text nor modifiers, so it works for keys such as the arrows
        // but inserts no letter.
        QKeyEvent made(up ? QEvent::KeyRelease : QEvent::KeyPress,
                       QtKeyFromVirtualKey(static_cast<UINT>(wParam)), Qt::NoModifier);
        Deliver(keyWidget_, &made);
      }
      return true;
    }
    case WM_CHAR: {
      const unsigned code = static_cast<unsigned>(wParam) & 0xFF;
      // The original event is delivered only if it typed exactly one code. With several, each
      // WM_CHAR would insert the whole text again, so they are typed one at a time.
      if (p && TypedCodes(static_cast<QKeyEvent*>(p->event)->text()).size() == 1) {
        Deliver(p->target, p->event);
      } else if (leadByte_ != 0) {
        // The two halves join into one code: lead byte 0x82 and then 0xA0 give 0x82A0.
        TypeCharacter(leadByte_ << 8 | code, Qt::NoModifier);
        leadByte_ = 0;
      } else if (IsLeadByte(static_cast<BYTE>(code))) {
        leadByte_ = code;  // the trail byte follows in the next WM_CHAR
      } else {
        TypeCharacter(code, Qt::NoModifier);
      }
      return true;
    }
    case WM_IME_CHAR:
      // The character comes from wParam even when an event is pending: a commit of two characters
      // sends two messages, and delivering the event for each would insert both characters twice.
      TypeCharacter(static_cast<unsigned>(wParam), Qt::NoModifier);
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      // A control that takes the focus on a click takes it with the button's default processing.
      if (message == WM_LBUTTONDOWN && keyWidget_ && (keyWidget_->focusPolicy() & Qt::ClickFocus) &&
          CWnd::GetFocus() != impl_->owner) {
        // SetFocus runs focus handlers that may destroy the control, and neither the widgets nor
        // this bridge could be used after that.
        QPointer<ControlBridge> self(this);
        impl_->owner->SetFocus();
        if (!self) return true;
      }
      if (p) {
        Deliver(p->target, p->event);
      } else if (QWidget* w = impl_->client) {
        // A button message sent by the program: the widget gets it as a mouse event at the point.
        const QPointF local(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
        const bool dbl =
            message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
        // The range tests rely on the down, up and double-click messages of a button having
        // consecutive values.
        const Qt::MouseButton b =
            message == WM_MOUSEMOVE                                      ? Qt::NoButton
            : (message >= WM_LBUTTONDOWN && message <= WM_LBUTTONDBLCLK) ? Qt::LeftButton
            : (message >= WM_RBUTTONDOWN && message <= WM_RBUTTONDBLCLK) ? Qt::RightButton
                                                                         : Qt::MiddleButton;
        const QEvent::Type type = message == WM_MOUSEMOVE ? QEvent::MouseMove
                                  : dbl                   ? QEvent::MouseButtonDblClick
                                  : down                  ? QEvent::MouseButtonPress
                                                          : QEvent::MouseButtonRelease;
        const Qt::MouseButtons held = (wParam & MK_LBUTTON ? Qt::LeftButton : Qt::NoButton) |
                                      (wParam & MK_RBUTTON ? Qt::RightButton : Qt::NoButton) |
                                      (wParam & MK_MBUTTON ? Qt::MiddleButton : Qt::NoButton);
        // Qt lists a button among the held ones during its press but not during its release.
        // WM_LBUTTONDOWN with wParam 0 therefore still reports the left button as held.
        QMouseEvent made(type, local, w->mapToGlobal(local), b, held | (down || dbl ? b : Qt::NoButton),
                         Qt::NoModifier);
        Deliver(w, &made);
      }
      return true;
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
      if (!p) return false;  // the window's own default: to the parent
      Deliver(p->target, p->event);
      return true;
    // With a pending event the widget paints itself before this returns. Without one, update()
    // only schedules a paint, which comes back later through the filter as a new WM_PAINT.
    case WM_PAINT:
      if (p)
        Deliver(p->target, p->event);
      else if (keyWidget_)
        keyWidget_->update();
      impl_->update = QRegion();
      return true;
    default:
      return false;
  }
}

}  // namespace vel
