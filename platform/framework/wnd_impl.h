// The Qt side of a window (platform-internal: code above platform/ never includes this).
#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/framework/wnd.h"
#include "platform/framework/wnd_class.h"

class QTimer;
class CDC;
class CFont;
class CRgn;

namespace vel {

class ControlBridge;

// Creates the program's QApplication when none exists yet (tests and tools create windows
// without a running application object).
void EnsureQtApplication();

// The widget of an ordinary window: turns Qt's events into the window's messages and presents
// the back image.
class WndWidget : public QWidget {
 public:
  WndWidget(CWnd* owner, QWidget* parent);
  ~WndWidget() override;
  CWnd* Owner() const { return owner_; }
  void Detach() { owner_ = nullptr; }
  void SetOwner(CWnd* owner) { owner_ = owner; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  // A key of an accelerator of the window's frames is the window's, not a shortcut of the menu
  // bar (Alt and a menu's letter), as accelerators come first on Windows.
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void focusInEvent(QFocusEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  CWnd* owner_;
  // A key release from the window system, held back for a moment: the X server repeats a held
  // key as a release and a press at (nearly) one time, and Qt marks the pair as a repeat only when
  // it already has the press at hand. A press of the same key close enough in time makes the
  // release part of the repeat (Windows sends no key-up between repeated key-downs).
  struct HeldRelease {
    UINT vk = 0;
    quint64 time = 0;
    LPARAM lParam = 0;
    bool alt = false;
  };
  std::optional<HeldRelease> heldRelease_;
  unsigned heldSerial_ = 0;  // which release the waiting timer is for
  void SendKeyRelease(UINT vk, LPARAM lParam, bool alt);
  void SendHeldRelease();
};

struct TimerRecord {
  QTimer* timer = nullptr;
  TIMERPROC proc = nullptr;
};

struct WndImpl {
  explicit WndImpl(CWnd* o) : owner(o) {}
  ~WndImpl();

  CWnd* owner;
  QPointer<QWidget> widget;  // the outer widget (a main window for frames)
  QPointer<QWidget> client;  // the client area: child windows go here, client coordinates refer to it
  bool hasBackImage = false;
  QImage back;
  QRegion update;
  bool erasePending = false;
  std::optional<COLORREF> background;
  UINT classStyle = CS_DBLCLKS;
  HCURSOR cursor = nullptr;
  bool acceptFiles = false;
  bool destroying = false;
  bool toolTips = false;    // EnableToolTips
  bool trackLeave = false;  // WM_MOUSELEAVE is sent when the mouse next leaves (TrackMouseLeave)
  std::string text;
  // Controls keep their text in their Qt widget: these read and write it there.
  std::function<void(const std::string&)> setText;
  std::function<std::string()> getText;
  MSG current{};
  std::map<UINT_PTR, TimerRecord> timers;
  CWnd* parent = nullptr;
  uint64_t serial = 0;     // creation order
  QSize lastSize{-1, -1};  // the size the last WM_SIZE reported
  // Frames: the slots at the four sides for docked bars (top, bottom, left, right).
  QPointer<QWidget> dockSlots[4];
  // Windows with scroll bars: horizontal and vertical.
  QPointer<class QScrollBar> scrollBars[2];
  // Controls: what turns their Qt widget's events into messages (control_bridge.h), whether a
  // present is held back while the control paints, and how a requested size becomes the widget's
  // (a combo box is as high as its field, whatever the height that includes its list).
  ControlBridge* bridge = nullptr;
  CFont* font = nullptr;  // SetFont's font
  bool suppressPresent = false;
  std::function<QSize(const QSize&)> adjustSize;

  // The widget size for a requested window size (negative sizes count as 0).
  QSize AdjustedSize(const QSize& requested) const {
    const QSize size = requested.expandedTo(QSize(0, 0));
    return adjustSize ? adjustSize(size) : size;
  }
  // Sends WM_PAINT when the update region is not empty (the window paints into its back image).
  void PaintPending();
  // Shows the given part of the back image (the whole client area when null).
  void Present(const QRect* r = nullptr);
  // Shows a part of the back image that was drawn outside painting (frames of an animation) as it
  // is: a control is not asked to paint again for it (until something is invalidated).
  void PresentDrawn(const QRect& r);
  QRegion drawnOnly;
  // Resizes the back image to the client size, keeping its content.
  void SyncBackImage();
  // The part of the back image a paint handler may draw into while WM_PAINT runs.
  QRegion paintClip;
  bool inPaint = false;
};

// Every live window (what FromHandle accepts).
std::set<CWnd*>& LiveWindows();
// The objects that took windows over, by the handle the window had before (a window's handle is
// its object, so handles kept from before a takeover are found through these).
std::map<CWnd*, CWnd*>& WindowAliases();

// The window that has the focus and the one that holds the mouse capture (null for none).
extern CWnd* g_focus;
extern CWnd* g_capture;

// Milliseconds since the first call: the time of messages and timer callbacks.
DWORD TickCount();

// A RECT as a Qt rectangle (right and bottom exclusive).
QRect ToQRect(const RECT& r);

// Runs one input message: PreTranslateMessage from the window up through its parents, then
// WindowProc. *pTranslated (when given) tells whether a PreTranslateMessage took the message.
LRESULT DispatchInput(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, bool* pTranslated = nullptr);

// The CP932 codes of typed text (the Delete key's text and characters CP932 cannot hold left out).
std::vector<unsigned> TypedCodes(const QString& text);
// The lParam of a key message for a Qt key event (repeat count, scan code, previous and up bits).
LPARAM KeyLParam(class QKeyEvent* e, bool up);
// Records a mouse button's state for GetKeyState.
void NoteMouseButton(Qt::MouseButton b, bool down);
// The button message of a press (down), release or double click (dbl; dblOk when the window's
// class takes double clicks); 0 for other buttons.
UINT MouseButtonMessage(Qt::MouseButton b, bool down, bool dbl, bool dblOk);

// The back image of a window (null for windows that have none, such as frames).
QImage* BackImage(CWnd* pWnd);

// The region a paint DC clips to while WM_PAINT runs (empty outside painting).
const QRegion* PaintClip(CWnd* pWnd);

// Selects a Qt region (device units) as a DC's clipping region; the region a CRgn holds.
void SelectClipRegion(CDC& dc, const QRegion& region);
QRegion RegionOf(const CRgn* pRgn);

// Records a key's state for GetKeyState.
void NoteKeyState(UINT vk, bool down);

// Translates between Qt's keys and the virtual keys.
// The virtual key of a Qt key; keys of the number pad (keypad) get the pad's own.
UINT VirtualKeyFromQt(int qtKey, bool keypad = false);
int QtKeyFromVirtualKey(UINT vk);
// Whether the virtual key is one of the number pad's (its Qt key carries the keypad flag).
bool IsKeypadVirtualKey(UINT vk);

// The mouse key flags of a Qt mouse state.
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);

// Draws the caret over a widget's presented image when it belongs to that window.
void PaintCaretOverlay(CWnd* pWnd, QPainter& p);

void CaretOwnerDestroyed(CWnd* pWnd);
void ScrollCaret(CWnd* pWnd, int dx, int dy);
bool IsCaretShown();

BOOL FireTimer(CWnd* pWnd, UINT_PTR nIDEvent);

// Asks a frame for its size limits (WM_GETMINMAXINFO) and applies them to its widget; nothing for
// other windows (wnd_frame.cpp).
void QueryMinMaxInfo(CWnd* pWnd);

// Asks for one WM_MOUSELEAVE when the mouse next leaves the window (the framework's own controls
// track their hot parts with it).
void TrackMouseLeave(CWnd* pWnd);
// The mouse left the window's widget: the tracked WM_MOUSELEAVE, and the automatic tips.
void MouseLeftWindow(CWnd* pWnd);

// Places a control bar's client area inside its window as WM_NCCALCSIZE says (control_bar.cpp).
void PlaceBarClient(class CControlBar* pBar);

}  // namespace vel
