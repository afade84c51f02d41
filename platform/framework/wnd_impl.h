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

#include "platform/framework/wnd.h"
#include "platform/framework/wnd_class.h"

class QTimer;
class CDC;
class CRgn;

namespace vel {

// Creates the program's QApplication when none exists yet (tests and tools create windows
// without a running application object).
void EnsureQtApplication();

// The widget of an ordinary window: turns Qt's events into the window's messages and presents
// the back image.
class WndWidget : public QWidget {
 public:
  WndWidget(CWnd* owner, QWidget* parent);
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
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void focusInEvent(QFocusEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  CWnd* owner_;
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

  // Sends WM_PAINT when the update region is not empty (the window paints into its back image).
  void PaintPending();
  // Shows the given part of the back image (the whole client area when null).
  void Present(const QRect* r = nullptr);
  // Resizes the back image to the client size, keeping its content.
  void SyncBackImage();
  // The part of the back image a paint handler may draw into while WM_PAINT runs.
  QRegion paintClip;
  bool inPaint = false;
};

// Every live window (what FromHandle accepts).
std::set<CWnd*>& LiveWindows();

// Runs one input message: PreTranslateMessage from the window up through its parents, then
// WindowProc.
LRESULT DispatchInput(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam);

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
UINT VirtualKeyFromQt(int qtKey);
int QtKeyFromVirtualKey(UINT vk);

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

// Places a control bar's client area inside its window as WM_NCCALCSIZE says (control_bar.cpp).
void PlaceBarClient(class CControlBar* pBar);

}  // namespace vel
