// The Qt side of controls (platform-internal): every control's widget gets a bridge that turns the
// widget's own Qt events into the control's window messages, so that a class of ours that takes
// the control over (SubclassDlgItem, SubclassWindow) sees them as a window of its own does:
//
// - keys: WM_KEYDOWN / WM_KEYUP with virtual keys, then WM_CHAR per typed single-byte character
//   and WM_IME_CHAR per double-byte character or committed input-method character, each through
//   PreTranslateMessage of the control and its parents first (so a frame's accelerators and a
//   dialog's keys work while a control has the focus; a key they take types nothing);
// - mouse buttons, moves and the wheel in client coordinates, with the mouse capture honoured;
// - the focus: the control becomes the focus window, and the window that had it is told;
// - painting: WM_PAINT, whose default lets the widget paint itself, while a class that paints
//   (OnPaint with a paint DC) draws into the control's back image, which is then shown.
//
// The default processing of these messages (DefWindowProc) is Qt's own handling of the event
// behind them, run at the moment the handler asks for it: a handler that calls the default first
// sees its result at once (the typed character is in the text), a handler that does not swallows
// the input. A WM_CHAR default with another character than the one typed inserts that character
// instead, and WM_CHAR, WM_IME_CHAR and WM_KEYDOWN sent by the program type as the user's keys do.
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

#include "platform/framework/wnd_impl.h"

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace vel {

class ControlBridge : public QObject {
 public:
  // keyWidget takes the keys, the focus and (when it paints the control) the paint events;
  // mouseWidgets receive the mouse (their points are mapped to the client widget).
  ControlBridge(WndImpl* impl, QWidget* keyWidget, std::vector<QWidget*> mouseWidgets, bool paints);
  ~ControlBridge() override;

  bool eventFilter(QObject* watched, QEvent* e) override;

  // The default processing of a message of the control; FALSE when the message has no Qt side.
  bool Default(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Adds a widget whose mouse events are the control's (a combo box's edit field).
  void AddMouseWidget(QWidget* w);
  QWidget* KeyWidget() const { return keyWidget_; }

 private:
  // A Qt event whose message is being dispatched, waiting for the default processing.
  struct Pending {
    QObject* target;
    QEvent* event;
    UINT message;
    WPARAM wParam;
    bool delivered = false;
  };
  bool OnKey(QKeyEvent* e, bool down);
  bool OnMouse(QObject* watched, QMouseEvent* e);
  bool OnPaint(QPaintEvent* e);
  bool OnInputMethod(class QInputMethodEvent* e);
  // Dispatches a message with the event behind it; TRUE when a PreTranslateMessage took it.
  bool Dispatch(QObject* target, QEvent* e, UINT message, WPARAM wParam, LPARAM lParam);
  // Lets the widget handle the event as Qt does (this filter lets it through).
  void Deliver(QObject* target, QEvent* e);
  // Types a character as if the user had: code is a CP932 code.
  void TypeCharacter(unsigned code, Qt::KeyboardModifiers mods);

  WndImpl* impl_;
  QPointer<QWidget> keyWidget_;
  std::vector<QPointer<QWidget>> mouseWidgets_;
  bool paints_;
  std::vector<Pending*> pending_;
  QEvent* delivering_ = nullptr;
  unsigned leadByte_ = 0;  // the first byte of a double-byte character sent as two WM_CHARs
};

}  // namespace vel
