/*
 * Puts a Win32-style window model on top of Qt widgets. A window's handle is the address of its
 * CWnd, and it counts as live from CreateEx until DestroyWindow while LiveWindows holds it.
 * SendMessage passes a message to WindowProc and OnWndMsg, which unpacks the parameters and calls
 * the matching On handler; the base handlers mostly hand it to DefWindowProc, using the copy kept
 * in m_pImpl->current. Focus and capture are single values shared by the windows, while timers
 * belong to one window each. A handler may destroy its own window or another, so code that goes on
 * after a send first asks FromHandle.
 */
#include "platform/framework/wnd.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/archive/exception.h"
#include "platform/framework/control_bridge.h"
#include "platform/framework/message_box.h"
#include "platform/framework/notify.h"
#include "platform/framework/tool_tip_ctrl.h"
#include "platform/framework/wnd_frame_rect.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/dc.h"

VEL_IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

using vel::WndImpl;

// ---- CWnd --------------------------------------------------------------------------------

CWnd::CWnd() : m_pImpl(std::make_unique<WndImpl>(this)) {}

// The derived parts of the object are already gone here, so the WM_DESTROY sent by DestroyWindow
// reaches CWnd's own handlers and no override. A class that needs its OnDestroy to run must have
// its window destroyed earlier. The alias entry is erased even when no window was ever created.
CWnd::~CWnd() {
  if (m_hWnd != nullptr) {
    m_pImpl->destroying = true;
    // The object is going: destroy the window without the self-deleting PostNcDestroy.
    DestroyWindow();
  }
  vel::WindowAliases().erase(this);
}

// Looks the pointer up without dereferencing it, so a handle of a deleted window may be passed and
// gives null.
CWnd* CWnd::FromHandle(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  if (vel::LiveWindows().count(hWnd)) return hWnd;
  // A handle kept from before another object took the window over names that object now.
  const auto& aliases = vel::WindowAliases();
  // Follows takeovers until a live window turns up. If A was taken over by B and B by C, and only
  // C lives, the handle A finds B, then C, and returns C.
  for (auto it = aliases.find(hWnd); it != aliases.end(); it = aliases.find(it->second))
    if (vel::LiveWindows().count(it->second)) return it->second;
  return nullptr;
}

// Runs before any widget exists. An override may change the structure, and CreateEx builds the
// window from the changed values; FALSE ends the creation with nothing to undo.
BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

// Makes the widget and sets widget and client, which CreateEx uses right after the call. Only a
// WS_CHILD window becomes a Qt child, placed in its parent's client widget; a popup gets no Qt
// parent, and its tie to the parent lives in m_pImpl->parent alone.
void CWnd::CreateNativeWindow(const CREATESTRUCT& cs) {
  QWidget* parentWidget = nullptr;
  if (m_pImpl->parent != nullptr && (cs.style & WS_CHILD)) parentWidget = m_pImpl->parent->Impl()->client;
  auto* w = new vel::WndWidget(this, parentWidget);
  if (!(cs.style & WS_CHILD)) w->setWindowFlag(Qt::Window);
  // A popup without a caption (a drop-down's list of choices) has no frame, and the desktop shows
  // it as a small window of the program's above the others rather than as a window of its own.
  if ((cs.style & (WS_CHILD | WS_POPUP)) == WS_POPUP && (cs.style & WS_CAPTION) != WS_CAPTION)
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  m_pImpl->widget = w;
  m_pImpl->client = w;
  m_pImpl->hasBackImage = true;
}

// Returns FALSE when the object already has a window, when PreCreateWindow refuses, or when
// WM_CREATE fails or leaves no window. The order of the steps matters: the parent is stored before
// the widget is made, and the handle is set before WM_CREATE, because SendMessage drops that
// message for a window without one.
BOOL CWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  if (m_hWnd != nullptr) return FALSE;
  vel::EnsureQtApplication();
  CREATESTRUCT cs;
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle);
  // The rectangle holds edges, the structure a position and a size: left 10 and right 110 give x
  // 10 and cx 100.
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.hwndParent = pParentWnd;
  cs.lpCreateParams = pContext;
  if (!PreCreateWindow(cs)) return FALSE;
  // From here on the values come from cs and not from the arguments, since PreCreateWindow may
  // have replaced them.
  m_dwStyle = static_cast<DWORD>(cs.style);
  m_dwExStyle = cs.dwExStyle;
  m_nID = nID;
  m_pImpl->parent = cs.hwndParent;
  m_pImpl->text = cs.lpszName ? cs.lpszName : "";
  if (const vel::WindowClass* wc = vel::FindWindowClass(cs.lpszClass)) {
    m_pImpl->classStyle = wc->style;
    m_pImpl->cursor = wc->cursor;
    m_pImpl->background = wc->background;
  }
  CreateNativeWindow(cs);
  QWidget* w = m_pImpl->widget;
  w->setWindowTitle(QString::fromStdString(m_pImpl->text));
  // One positive dimension is enough to place the window. With neither, the asked position is not
  // used and a plain window is only shrunk to 0 by 0.
  if (cs.cx > 0 || cs.cy > 0) {
    // A top-level window's rectangle is that of the whole window, frame included.
    const QRect r(QPoint(cs.x, cs.y), m_pImpl->AdjustedSize(QSize(cs.cx, cs.cy)));
    if (w->isWindow())
      vel::PlaceWindowFrame(w, r);
    else
      w->setGeometry(r);
  } else if (m_pImpl->client == w)
    w->resize(0, 0);
  if (m_dwStyle & WS_DISABLED) w->setEnabled(false);
  if (m_dwExStyle & WS_EX_ACCEPTFILES) DragAcceptFiles(TRUE);
  // From here SendMessage works, and once the window is in LiveWindows, FromHandle finds it. Both
  // must hold before WM_CREATE, whose handler may create children or set timers.
  m_hWnd = this;
  // Counts creations over the whole program. DestroyWindow sorts by it, so of two windows with the
  // same parent and serials 5 and 9, the one with 9 goes first.
  static uint64_t serial = 0;
  m_pImpl->serial = ++serial;
  vel::LiveWindows().insert(this);
  m_pImpl->SyncBackImage();
  // The whole back image starts out invalid and waiting to be erased, so the first paint covers
  // all of it.
  if (m_pImpl->hasBackImage) {
    m_pImpl->update = QRegion(0, 0, m_pImpl->back.width(), m_pImpl->back.height());
    m_pImpl->erasePending = true;
  }
  // An exception in the handler also arrives here as -1, because SendMessage turns it into that
  // result. DestroyWindow runs PostNcDestroy, which may delete the object, so no member is used
  // after it.
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  if (m_hWnd == nullptr) return FALSE;
  if (m_pImpl->client) {
    // The size is read again because the WM_CREATE handler may have changed it. WM_SIZE carries
    // the width in the low word and the height in the high word.
    const QSize s = m_pImpl->client->size();
    m_pImpl->lastSize = s;
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(s.width(), s.height()));
  }
  // Showing comes last, so the window has handled WM_CREATE and its first WM_SIZE before it
  // appears.
  if (m_dwStyle & WS_VISIBLE) ShowWindow((m_dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
  return TRUE;
}

// Tears the window down in a fixed order: capture, WM_DESTROY, children, focus and caret, timers,
// registration, widget. The handlers of the first steps still find a live window with its widget.
// Returns FALSE when there is no window.
BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  // Must be read before the flag is set below: only the destructor has set it by now, and that
  // decides whether PostNcDestroy runs at the end.
  const bool fromDestructor = m_pImpl->destroying;
  m_pImpl->destroying = true;
  // Done while the window is still registered, so that it receives its WM_CAPTURECHANGED.
  if (vel::g_capture == this) ReleaseCapture();
  SendMessage(WM_DESTROY);
  // Children go after their parent has seen WM_DESTROY, as on Windows.
  std::vector<CWnd*> children;
  // The children are gathered first because destroying one takes it out of the set being walked.
  // The parent test ignores WS_CHILD, so popups created with this window as their parent go with
  // it too.
  for (CWnd* w : vel::LiveWindows())
    if (w != this && w->m_pImpl->parent == this) children.push_back(w);
  // Newest first, so that windows made inside an earlier sibling (frames in the MDI area) go
  // before it.
  std::sort(children.begin(), children.end(),
            [](const CWnd* a, const CWnd* b) { return a->m_pImpl->serial > b->m_pImpl->serial; });
  // Looked up again each time, since destroying one child may have taken a later one in the list
  // with it.
  for (CWnd* child : children)
    if (CWnd::FromHandle(child)) child->DestroyWindow();
  if (vel::g_focus == this) vel::g_focus = nullptr;
  vel::CaretOwnerDestroyed(this);
  // The window may be going from inside one of its own timeouts, so the timers are stopped now and
  // deleted only when control is back in the event loop.
  for (auto& [id, rec] : m_pImpl->timers) {
    rec.timer->stop();
    rec.timer->deleteLater();
  }
  m_pImpl->timers.clear();
  // Once these two lines have run, posted messages that are still queued find no window and are
  // dropped, and SendMessage returns 0 for anything but WM_DESTROY.
  vel::LiveWindows().erase(this);
  m_hWnd = nullptr;
  if (auto* ww = dynamic_cast<vel::WndWidget*>(m_pImpl->widget.data())) ww->Detach();
  if (QWidget* w = m_pImpl->widget) {
    w->hide();
    w->setParent(nullptr);
    delete w;
  }
  m_pImpl->widget = nullptr;
  m_pImpl->client = nullptr;
  m_pImpl->back = QImage();
  m_pImpl->update = QRegion();
  // PostNcDestroy may delete the object, so the flag is reset before it and no member is used
  // after it.
  if (!fromDestructor) {
    m_pImpl->destroying = false;
    PostNcDestroy();
  }
  return TRUE;
}

// Runs the handler at once and returns its result. The message is recorded in m_pImpl->current for
// the base handlers, and the previous one is put back afterwards, so sends may nest: when the
// WM_CONTEXTMENU sent from WM_RBUTTONUP returns, the current message is WM_RBUTTONUP again.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_hWnd == nullptr && message != WM_DESTROY) return 0;
  const MSG saved = m_pImpl->current;
  m_pImpl->current.hwnd = this;
  m_pImpl->current.message = message;
  m_pImpl->current.wParam = wParam;
  m_pImpl->current.lParam = lParam;
  m_pImpl->current.time = vel::TickCount();
  LRESULT result = 0;
  // No exception crosses a message handler: the user is told, a window being created is
  // refused, and a failed paint counts as done so that it does not repeat for ever.
  auto failed = [&](const std::string& what) {
    if (message == WM_PAINT) {
      m_pImpl->inPaint = false;
      m_pImpl->update = QRegion();
    }
    // For WM_CREATE the -1 makes CreateEx destroy the window and return FALSE.
    result = message == WM_CREATE ? -1 : 0;
    AfxMessageBox(what, MB_ICONEXCLAMATION);
  };
  try {
    result = WindowProc(message, wParam, lParam);
  } catch (const CException& e) {
    failed(e.GetErrorMessage());
  } catch (const std::exception& e) {
    failed(e.what());
  } catch (...) {
    failed("予期しないエラーが発生しました。");
  }
  // The handler may have destroyed the window and its object, and the saved message must not be
  // written into a deleted one.
  if (CWnd::FromHandle(this)) m_pImpl->current = saved;
  return result;
}

// TRUE means queued, not handled. The window is looked up again on delivery, and the message is
// dropped if it has gone by then. The parameters are kept as plain numbers, so a pointer passed in
// them must still be valid when the event loop gets to the message.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_hWnd == nullptr) return FALSE;
  CWnd* self = this;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [self, message, wParam, lParam]() {
        if (CWnd::FromHandle(self)) vel::DispatchInput(self, message, wParam, lParam);
      },
      Qt::QueuedConnection);
  return TRUE;
}

const MSG* CWnd::GetCurrentMessage() const { return &m_pImpl->current; }

// Shows the message to the tool tips, if the window has any, but does not consume it: the result
// is FALSE either way.
BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_pImpl->toolTips) vel::FilterToolTipMessage(this, pMsg);
  return FALSE;
}

// TRUE from OnWndMsg means that the result is already set; otherwise the default processing
// supplies it.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

// Unpacks the parameters and calls the handler. The values below are worked out for each message
// but mean something only in the cases that use them: an lParam of 0x0014000A is the point (10,
// 20) for a mouse message, and for a key its low word is the repeat count.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const UINT flags = static_cast<UINT>(wParam);
  const UINT rep = LOWORD(static_cast<DWORD>(lParam));
  const UINT keyFlags = HIWORD(static_cast<DWORD>(lParam));
  *pResult = 0;
  switch (message) {
    case WM_CREATE:
      *pResult = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
      return TRUE;
    case WM_DESTROY:
      OnDestroy();
      return TRUE;
    case WM_SIZE:
      OnSize(flags, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
      return TRUE;
    case WM_PAINT:
      OnPaint();
      return TRUE;
    case WM_ERASEBKGND:
      *pResult = OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
      return TRUE;
    case WM_LBUTTONDOWN:
      OnLButtonDown(flags, pt);
      return TRUE;
    case WM_LBUTTONUP:
      OnLButtonUp(flags, pt);
      return TRUE;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(flags, pt);
      return TRUE;
    case WM_RBUTTONDOWN:
      OnRButtonDown(flags, pt);
      return TRUE;
    case WM_RBUTTONUP:
      OnRButtonUp(flags, pt);
      return TRUE;
    case WM_RBUTTONDBLCLK:
      OnRButtonDblClk(flags, pt);
      return TRUE;
    case WM_MBUTTONDOWN:
      OnMButtonDown(flags, pt);
      return TRUE;
    case WM_MBUTTONUP:
      OnMButtonUp(flags, pt);
      return TRUE;
    case WM_MBUTTONDBLCLK:
      OnMButtonDblClk(flags, pt);
      return TRUE;
    case WM_MOUSEMOVE:
      OnMouseMove(flags, pt);
      return TRUE;
    // The high word is a signed distance, hence the cast to short: a wParam of 0xFF880004 gives
    // -120, with 4 as the key flags.
    case WM_MOUSEWHEEL:
      *pResult = OnMouseWheel(LOWORD(static_cast<DWORD>(wParam)),
                              static_cast<short>(GET_WHEEL_DELTA_WPARAM(wParam)), pt);
      return TRUE;
    case WM_CONTEXTMENU:
      OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), pt);
      return TRUE;
    case WM_KEYDOWN:
      OnKeyDown(flags, rep, keyFlags);
      return TRUE;
    case WM_KEYUP:
      OnKeyUp(flags, rep, keyFlags);
      return TRUE;
    case WM_CHAR:
      OnChar(flags, rep, keyFlags);
      return TRUE;
    case WM_IME_CHAR:
      *pResult = OnImeChar(wParam, lParam);
      return TRUE;
    case WM_SETFOCUS:
      OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
      return TRUE;
    case WM_KILLFOCUS:
      OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
      return TRUE;
    case WM_TIMER:
      OnTimer(wParam);
      return TRUE;
    // The low word is the scroll code and the high word the position, so a position above 65535
    // does not fit. An lParam of 0 names no control, and the handler gets a null scroll bar.
    case WM_HSCROLL:
      OnHScroll(LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam)),
                reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))));
      return TRUE;
    case WM_VSCROLL:
      OnVScroll(LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam)),
                reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))));
      return TRUE;
    case WM_CLOSE:
      OnClose();
      return TRUE;
    case WM_COMMAND:
      // A control's notification goes to the control first (its reflected entries).
      if (CWnd* ctrl = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
          ctrl && ctrl != this && ctrl->OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
      *pResult = OnCommand(wParam, lParam);
      return TRUE;
    // Works like WM_COMMAND, but the sender is named in the header. Without a header the message
    // counts as handled with result 0.
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      if (hdr == nullptr) return TRUE;
      if (CWnd* ctrl = CWnd::FromHandle(hdr->hwndFrom);
          ctrl && ctrl != this && ctrl->OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
      if (!OnNotify(wParam, lParam, pResult)) *pResult = DefWindowProc(message, wParam, lParam);
      return TRUE;
    }
    case WM_DRAWITEM:
      OnDrawItem(static_cast<int>(wParam), reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      *pResult = TRUE;
      return TRUE;
    case WM_MEASUREITEM:
      OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      *pResult = TRUE;
      return TRUE;
    case WM_COMPAREITEM:
      *pResult = OnCompareItem(static_cast<int>(wParam), reinterpret_cast<COMPAREITEMSTRUCT*>(lParam));
      return TRUE;
    // One case serves six messages. The subtraction turns the message into its CTLCOLOR_ code,
    // which works only as long as both sets of constants run in the same order: the message one
    // above WM_CTLCOLOREDIT gives the code one above CTLCOLOR_EDIT.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      *pResult = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                                      CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
                                                      message - WM_CTLCOLOREDIT + CTLCOLOR_EDIT));
      return TRUE;
    case WM_GETDLGCODE:
      *pResult = OnGetDlgCode();
      return TRUE;
    case WM_ENABLE:
      OnEnable(static_cast<BOOL>(wParam));
      return TRUE;
    // The wParam points to the sender's list of paths, so the list must live until the message has
    // been handled.
    case WM_DROPFILES: {
      const auto* paths = reinterpret_cast<const std::vector<std::string>*>(wParam);
      if (paths) OnDropFiles(*paths);
      return TRUE;
    }
    default:
      return OnFrameWndMsg(message, wParam, lParam, pResult);
  }
}

// What happens to a message that no handler took, or that a handler passed on. A control's bridge
// is asked first, and only what it declines goes on to the switch.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A control's default processing is its Qt widget's own handling of the input.
  if (m_pImpl->bridge != nullptr) {
    LRESULT result = 0;
    if (m_pImpl->bridge->Default(message, wParam, lParam, &result)) return result;
  }
  switch (message) {
    case WM_PAINT: {
      // No paint handler: erase as asked and count the area as painted.
      PAINTSTRUCT ps;
      BeginPaint(&ps);
      EndPaint(&ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      // Windows without a background colour are not erased (their paint covers everything).
      auto* pDC = reinterpret_cast<CDC*>(wParam);
      // The result tells whether the background was filled: 0 for no, 1 for yes.
      if (pDC == nullptr || !m_pImpl->background) return 0;
      CRect rc;
      GetClientRect(&rc);
      pDC->FillSolidRect(&rc, *m_pImpl->background);
      return 1;
    }
    case WM_IME_CHAR: {
      // One WM_CHAR per byte of the character, as an ANSI window receives it.
      const UINT code = static_cast<UINT>(wParam);
      // A double-byte code goes lead byte first: 0x82A0 arrives as 0x82 and then 0xA0, while 0x41
      // is sent once. The first WM_CHAR may destroy the window, hence the check before the second.
      if (code > 0xFF) SendMessage(WM_CHAR, (code >> 8) & 0xFF, lParam);
      if (CWnd::FromHandle(this)) SendMessage(WM_CHAR, code & 0xFF, lParam);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_SETCURSOR:
      return 0;
    // Climbs through the child windows until one handles it and stops at a window that is no
    // child. The parameters stay as they are: wParam still names the window clicked, and the point
    // is in screen coordinates, so it needs no conversion.
    case WM_CONTEXTMENU: {
      if (CWnd* parent = GetParent(); parent && (m_dwStyle & WS_CHILD))
        return parent->SendMessage(WM_CONTEXTMENU, wParam, lParam);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      if (CWnd* parent = GetParent(); parent && (m_dwStyle & WS_CHILD))
        return parent->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
      return 0;
    }
    // The context menu message arises here, so an OnRButtonUp override that does not call the base
    // class suppresses it.
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(&p);
      SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(this), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_DROPFILES: {
      if (CWnd* parent = GetParent(); parent && (m_dwStyle & WS_CHILD))
        return parent->SendMessage(WM_DROPFILES, wParam, lParam);
      return 0;
    }
    default:
      return DefFrameWndProc(message, wParam, lParam);
  }
}

// Splits commands from control notifications. A wParam of 0x00010064 with lParam 0 is command 100
// with code 1, and it runs through the check for disabled commands; the same wParam with a control
// in lParam is that control's notification 1.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(static_cast<DWORD>(wParam));
  const UINT nCode = HIWORD(static_cast<DWORD>(wParam));
  // A control's notification other than a click goes to its notification entries only.
  if (lParam != 0 && nCode != 0) return OnCmdMsg(nID, static_cast<int>(nCode), nullptr, nullptr);
  if (nCode <= 1) {  // menus, accelerators and button clicks of bars
    // A command that an update handler on the route disables does not run.
    CCmdUI state;
    state.m_nID = nID;
    state.DoUpdate(this, FALSE);
    // m_enabled is empty when no update handler decided, and the command then runs. A disabled
    // command reports TRUE, so it counts as handled.
    if (state.m_enabled && !*state.m_enabled) return TRUE;
  }
  return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

#define VEL_DEFAULT_(msg, wp, lp) DefWindowProc(msg, wp, lp)
// Repeats the message as it was received, not the arguments of the handler. An override that calls
// the base class with a changed point or key therefore does not change the default processing. It
// relies on m_pImpl->current, so the handlers that use it belong inside a SendMessage.
#define VEL_CURRENT_DEFAULT_() \
  DefWindowProc(m_pImpl->current.message, m_pImpl->current.wParam, m_pImpl->current.lParam)

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(VEL_CURRENT_DEFAULT_()); }
// This handler, like those for size, timer and scrolling, ends the message: OnWndMsg has reported
// it handled, so DefWindowProc and a control's bridge do not see it from here.
void CWnd::OnDestroy() {}
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnPaint() { VEL_CURRENT_DEFAULT_(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(VEL_CURRENT_DEFAULT_()); }
void CWnd::OnLButtonDown(UINT, CPoint) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnLButtonUp(UINT, CPoint) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnRButtonDown(UINT, CPoint) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnRButtonUp(UINT, CPoint) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnMButtonDown(UINT, CPoint) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnMButtonUp(UINT, CPoint) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnMouseMove(UINT, CPoint) { VEL_CURRENT_DEFAULT_(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(VEL_CURRENT_DEFAULT_()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnChar(UINT, UINT, UINT) { VEL_CURRENT_DEFAULT_(); }
// Unlike its neighbours it passes on its own arguments, so an override can hand a changed
// character to the base class.
LRESULT CWnd::OnImeChar(WPARAM wParam, LPARAM lParam) { return DefWindowProc(WM_IME_CHAR, wParam, lParam); }
void CWnd::OnSetFocus(CWnd*) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnKillFocus(CWnd*) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnTimer(UINT_PTR) {}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {}
// The default destroys the window; an override that does not call the base class keeps it open.
void CWnd::OnClose() { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnDropFiles(const std::vector<std::string>&) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnEnable(BOOL) { VEL_CURRENT_DEFAULT_(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(VEL_CURRENT_DEFAULT_()); }

// ---- focus, capture, timers ----------------------------------------------------------------

CWnd* CWnd::SetFocus() {
  // The former focus window is returned in every case. Without a window of its own the call
  // changes nothing.
  CWnd* old = vel::g_focus;
  if (m_hWnd == nullptr) return old;
  // A control takes the keys in the widget its bridge watches.
  QWidget* keys = m_pImpl->bridge ? m_pImpl->bridge->KeyWidget() : m_pImpl->client.data();
  if (old == this) {
    // The keys may have gone elsewhere without the window knowing (a window that had them was
    // hidden or destroyed): they come back.
    if (keys && QApplication::focusWidget() != keys) keys->setFocus(Qt::OtherFocusReason);
    return old;
  }
  // Set before the Qt focus moves, because Qt may deliver focus events within setFocus, and code
  // that asks GetFocus then must get the new window.
  vel::g_focus = this;
  if (keys) {
    keys->setFocus(Qt::OtherFocusReason);
    // The keys reach only the active window: the focus set in another window of the program's (a
    // popup that walks its cells by the keys) makes that window the active one, unless a modal
    // window outside it keeps it back.
    QWidget* top = keys->window();
    QWidget* modal = QApplication::activeModalWidget();
    // A popup that belongs to the modal window, directly or through its transient parents, is not
    // blocked. Without native handles on both sides the relation cannot be tested, and the window
    // counts as not blocked.
    const bool blocked =
        modal && modal != top && modal->windowHandle() && top->windowHandle() &&
        !modal->windowHandle()->isAncestorOf(top->windowHandle(), QWindow::IncludeTransients);
    if (top->isVisible() && !top->isActiveWindow() && !blocked &&
        !(top->windowFlags() & Qt::WindowDoesNotAcceptFocus))
      top->activateWindow();
  }
  // The old window hears of the loss first. Its handler may move the focus again or destroy this
  // window, and then WM_SETFOCUS is not sent. The new window gets null for the old one if that has
  // gone.
  if (old && CWnd::FromHandle(old)) old->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(this));
  if (vel::g_focus == this && CWnd::FromHandle(this))
    SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(CWnd::FromHandle(old)));
  return old;
}

CWnd* CWnd::GetFocus() { return vel::g_focus; }

namespace {

// The window system gives the hold of the mouse only to a window that is on the screen. A window
// that takes the capture as it opens (a drop-down's popup) is shown but not yet there while the
// window manager puts it up, and its hold would fail: it is asked again once the window is there.
class GrabWhenExposed : public QObject {
 public:
  // Being a child of the screen window, the filter goes with it if the window is never exposed.
  GrabWhenExposed(QWindow* window, QWidget* grabber) : QObject(window), grabber_(grabber) {
    window->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Qt also sends Expose when a window leaves the screen, so the state is checked as well.
    if (e->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      // Only while the capture is still the one asked for.
      if (grabber_ && QWidget::mouseGrabber() == grabber_) grabber_->grabMouse();
      // One exposure ends the wait, whether or not the mouse was grabbed. Deletion is put off
      // because this object's own filter is still running.
      deleteLater();
    }
    return false;
  }

 private:
  // Turns null by itself if the widget is destroyed during the wait.
  QPointer<QWidget> grabber_;
};

}  // namespace

CWnd* CWnd::SetCapture() {
  CWnd* old = vel::g_capture;
  if (m_hWnd == nullptr) return old;
  // Qt's grab is given up only if the old window's widget really holds it.
  if (old && old != this && old->m_pImpl->client && QWidget::mouseGrabber() == old->m_pImpl->client)
    old->m_pImpl->client->releaseMouse();
  vel::g_capture = this;
  // On the offscreen platform there is no real grab, and g_capture alone says who holds the mouse.
  if (m_pImpl->client && m_pImpl->client->isVisible() && QGuiApplication::platformName() != "offscreen") {
    QWidget* grabber = m_pImpl->client;
    grabber->grabMouse();
    QWindow* screenWindow = grabber->window()->windowHandle();
    if (screenWindow && !screenWindow->isExposed()) new GrabWhenExposed(screenWindow, grabber);
  }
  // Sent after the change, so GetCapture already names the new holder while the old one handles
  // the message.
  if (old && old != this && CWnd::FromHandle(old))
    old->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(this));
  return old;
}

CWnd* CWnd::GetCapture() { return vel::g_capture; }

BOOL ReleaseCapture() {
  CWnd* old = vel::g_capture;
  if (old == nullptr) return TRUE;
  // Cleared before the message goes out, so a WM_CAPTURECHANGED handler that calls ReleaseCapture
  // again returns at once instead of looping.
  vel::g_capture = nullptr;
  if (old->Impl()->client && QWidget::mouseGrabber() == old->Impl()->client)
    old->Impl()->client->releaseMouse();
  if (CWnd::FromHandle(old)) old->SendMessage(WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

// Starts a repeating timer that runs until KillTimer or DestroyWindow. Calling it again with the
// same id restarts the same QTimer with the new interval and procedure, so an id never has two
// timers.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  if (m_hWnd == nullptr) return 0;
  vel::TimerRecord& rec = m_pImpl->timers[nIDEvent];
  if (rec.timer == nullptr) {
    rec.timer = new QTimer();
    CWnd* self = this;
    // The timeout takes the same route as a test's FireTimer, which looks up the window and the
    // timer again.
    QObject::connect(rec.timer, &QTimer::timeout, [self, nIDEvent]() { vel::FireTimer(self, nIDEvent); });
  }
  rec.proc = lpfnTimer;
  // An interval of 0 becomes 1, because a QTimer set to 0 fires on each pass of the event loop.
  rec.timer->start(static_cast<int>(std::max(nElapse, 1u)));
  return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
  auto it = m_pImpl->timers.find(nIDEvent);
  if (it == m_pImpl->timers.end()) return FALSE;
  // The timer may be the one whose timeout is running: let Qt delete it when it returns.
  it->second.timer->stop();
  it->second.timer->deleteLater();
  // The record goes at once, so HasTimer and FireTimer answer FALSE even while the QTimer still
  // waits to be deleted.
  m_pImpl->timers.erase(it);
  return TRUE;
}

namespace vel {
// A timer with a procedure calls it and sends no WM_TIMER; one without goes through DispatchInput.
// The QTimer itself is left alone, so a call from a test does not shift its next timeout.
BOOL FireTimer(CWnd* pWnd, UINT_PTR nIDEvent) {
  if (CWnd::FromHandle(pWnd) == nullptr) return FALSE;
  auto it = pWnd->Impl()->timers.find(nIDEvent);
  if (it == pWnd->Impl()->timers.end()) return FALSE;
  // The procedure is copied out of the record before the call, since it may kill its own timer and
  // so remove the record.
  if (TIMERPROC proc = it->second.proc) {
    proc(pWnd, WM_TIMER, nIDEvent, TickCount());
    return TRUE;
  }
  DispatchInput(pWnd, WM_TIMER, nIDEvent, 0);
  return TRUE;
}

BOOL HasTimer(CWnd* pWnd, UINT_PTR nIDEvent) {
  return CWnd::FromHandle(pWnd) != nullptr && pWnd->Impl()->timers.count(nIDEvent) != 0;
}

// Reports the interval in use, so a timer set with 0 gives 1, and 0 is left to mean that there is
// no such timer.
UINT TimerElapse(CWnd* pWnd, UINT_PTR nIDEvent) {
  if (CWnd::FromHandle(pWnd) == nullptr) return 0;
  const auto it = pWnd->Impl()->timers.find(nIDEvent);
  return it == pWnd->Impl()->timers.end() ? 0u : static_cast<UINT>(it->second.timer->interval());
}
}  // namespace vel
