#include "platform/framework/wnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <set>

#include "platform/archive/exception.h"
#include "platform/base/codec.h"
#include "platform/framework/cursor.h"
#include "platform/framework/ime_overlay.h"
#include "platform/framework/key_state.h"
#include "platform/framework/message_box.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/image_dc.h"

VEL_IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace vel {

std::set<CWnd*>& LiveWindows() {
  static std::set<CWnd*> windows;
  return windows;
}

namespace {

CWnd* g_focus = nullptr;
CWnd* g_capture = nullptr;

DWORD TickCount() {
  static QElapsedTimer timer;
  if (!timer.isValid()) timer.start();
  return static_cast<DWORD>(timer.elapsed());
}

CPoint ClientPointOf(CWnd* pWnd, const QPointF& globalPos) {
  POINT p{static_cast<int>(globalPos.x()), static_cast<int>(globalPos.y())};
  pWnd->ScreenToClient(&p);
  return CPoint(p);
}

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

void EnsureQtApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "veldraw";
  static char* argv[] = {name, nullptr};
  // Kept for the life of the process: windows may be created and destroyed by static objects.
  new QApplication(argc, argv);
}

WndImpl::~WndImpl() {
  // A timer may be the one whose timeout is running: Qt deletes it once that returns.
  for (auto& [id, rec] : timers) {
    rec.timer->stop();
    rec.timer->deleteLater();
  }
}

void WndImpl::SyncBackImage() {
  if (!hasBackImage || !client) return;
  const QSize size = client->size().expandedTo(QSize(1, 1));
  if (back.size() == size) return;
  QImage next(size, QImage::Format_RGB32);
  next.fill(Qt::white);
  if (!back.isNull()) {
    QPainter p(&next);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, back);
  }
  const QRegion grown =
      QRegion(0, 0, size.width(), size.height()) - QRegion(0, 0, back.width(), back.height());
  back = std::move(next);
  if ((classStyle & (CS_HREDRAW | CS_VREDRAW)) != 0) {
    update = QRegion(0, 0, size.width(), size.height());
    erasePending = true;
  } else if (!grown.isEmpty()) {
    update += grown;
    erasePending = true;
  }
}

void WndImpl::PaintPending() {
  if (!hasBackImage || update.isEmpty() || inPaint || destroying) return;
  owner->SendMessage(WM_PAINT);
}

void WndImpl::Present(const QRect* r) {
  if (!client) return;
  if (r)
    client->update(*r);
  else
    client->update();
}

QImage* BackImage(CWnd* pWnd) {
  if (pWnd == nullptr || pWnd->Impl() == nullptr || !pWnd->Impl()->hasBackImage) return nullptr;
  pWnd->Impl()->SyncBackImage();
  return &pWnd->Impl()->back;
}

LRESULT DispatchInput(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (pWnd == nullptr) return 0;
  MSG msg;
  msg.hwnd = pWnd->GetSafeHwnd();
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = TickCount();
  const QPoint cursor = QCursor::pos();
  msg.pt = POINT{cursor.x(), cursor.y()};
  QPointer<QWidget> guard = pWnd->Impl()->widget;
  for (CWnd* w = pWnd; w != nullptr; w = w->GetParent()) {
    if (w->PreTranslateMessage(&msg)) return 0;
    if (!guard || CWnd::FromHandle(msg.hwnd) == nullptr) return 0;
  }
  return pWnd->SendMessage(message, wParam, lParam);
}

UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  UINT f = 0;
  if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
  if (buttons & Qt::RightButton) f |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) f |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) f |= MK_SHIFT;
  if (mods & Qt::ControlModifier) f |= MK_CONTROL;
  return f;
}

// ---- the widget --------------------------------------------------------------------------

WndWidget::WndWidget(CWnd* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

void WndWidget::paintEvent(QPaintEvent* e) {
  if (owner_ == nullptr) return;
  WndImpl* impl = owner_->Impl();
  impl->SyncBackImage();
  QPointer<WndWidget> self(this);
  impl->PaintPending();
  if (!self || owner_ == nullptr) return;
  QPainter p(this);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  const QRect r = e->rect();
  p.drawImage(r, impl->back, r);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  PaintCaretOverlay(owner_, p);
  PaintImeOverlay(owner_, p);
}

void WndWidget::resizeEvent(QResizeEvent* e) {
  if (owner_ == nullptr) return;
  WndImpl* impl = owner_->Impl();
  impl->SyncBackImage();
  if (e->size() == impl->lastSize) return;  // Qt repeats the size when a hidden window shows
  impl->lastSize = e->size();
  const UINT type = window()->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
  owner_->SendMessage(WM_SIZE, type, MAKELPARAM(e->size().width(), e->size().height()));
}

namespace {

void MouseEvent(WndWidget* w, QMouseEvent* e, bool dbl, bool down) {
  CWnd* owner = w->Owner();
  if (owner == nullptr) return;
  CWnd* target = CWnd::GetCapture() ? CWnd::GetCapture() : owner;
  const CPoint pt = ClientPointOf(target, e->globalPosition());
  const Qt::MouseButton b = e->button();
  if (down || dbl) {
    if (b == Qt::LeftButton) NoteKeyState(VK_LBUTTON, true);
    if (b == Qt::RightButton) NoteKeyState(VK_RBUTTON, true);
    if (b == Qt::MiddleButton) NoteKeyState(VK_MBUTTON, true);
  } else {
    if (b == Qt::LeftButton) NoteKeyState(VK_LBUTTON, false);
    if (b == Qt::RightButton) NoteKeyState(VK_RBUTTON, false);
    if (b == Qt::MiddleButton) NoteKeyState(VK_MBUTTON, false);
  }
  const UINT flags = MouseKeyFlags(e->buttons(), e->modifiers());
  const bool dblOk = dbl && (target->Impl()->classStyle & CS_DBLCLKS) != 0;
  UINT msg = 0;
  if (b == Qt::LeftButton) msg = !down && !dbl ? WM_LBUTTONUP : dblOk ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
  if (b == Qt::RightButton) msg = !down && !dbl ? WM_RBUTTONUP : dblOk ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
  if (b == Qt::MiddleButton) msg = !down && !dbl ? WM_MBUTTONUP : dblOk ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
  if (msg == 0) return;
  e->accept();
  NoteMouseWindow(owner);
  DispatchInput(target, msg, flags, MAKELPARAM(pt.x, pt.y));
}

}  // namespace

void WndWidget::mousePressEvent(QMouseEvent* e) { MouseEvent(this, e, false, true); }
void WndWidget::mouseReleaseEvent(QMouseEvent* e) { MouseEvent(this, e, false, false); }
void WndWidget::mouseDoubleClickEvent(QMouseEvent* e) { MouseEvent(this, e, true, true); }

void WndWidget::mouseMoveEvent(QMouseEvent* e) {
  if (owner_ == nullptr) return;
  CWnd* target = CWnd::GetCapture() ? CWnd::GetCapture() : owner_;
  const CPoint pt = ClientPointOf(target, e->globalPosition());
  e->accept();
  NoteMouseWindow(owner_);
  DispatchInput(target, WM_MOUSEMOVE, MouseKeyFlags(e->buttons(), e->modifiers()), MAKELPARAM(pt.x, pt.y));
}

void WndWidget::wheelEvent(QWheelEvent* e) {
  if (owner_ == nullptr) return;
  const int delta = e->angleDelta().y();
  if (delta == 0) return;
  const QPointF g = e->globalPosition();
  e->accept();
  const WPARAM wp = MAKEWPARAM(static_cast<int>(MouseKeyFlags(e->buttons(), e->modifiers())), delta);
  DispatchInput(owner_, WM_MOUSEWHEEL, wp, MAKELPARAM(static_cast<int>(g.x()), static_cast<int>(g.y())));
}

namespace {

// Sends the characters of typed text: single-byte CP932 characters as WM_CHAR with the byte,
// double-byte ones as WM_IME_CHAR with their code; characters CP932 cannot hold are dropped.
void SendTypedText(CWnd* pWnd, const QString& text, UINT repeat, bool imeOnly) {
  QPointer<QWidget> guard = pWnd->Impl()->widget;
  for (char32_t ch : text.toStdU32String()) {
    if (!guard) return;
    if (ch == 0x7F) continue;  // the Delete key's text; Delete arrives only as a key
    const unsigned code = ch == 0 ? 0 : UnicodeToCp932Code(ch);
    if (code == 0) continue;
    if (code < 0x100 && !imeOnly)
      DispatchInput(pWnd, WM_CHAR, code, static_cast<LPARAM>(repeat));
    else
      DispatchInput(pWnd, WM_IME_CHAR, code, 1);
  }
}

LPARAM KeyLParam(QKeyEvent* e, bool up) {
  const UINT repeat = e->count() > 0 ? static_cast<UINT>(e->count()) : 1u;
  DWORD lp = repeat & 0xFFFF;
  lp |= (e->nativeScanCode() & 0xFF) << 16;
  if (up || e->isAutoRepeat()) lp |= 1u << 30;
  if (up) lp |= 1u << 31;
  return static_cast<LPARAM>(static_cast<int32_t>(lp));
}

}  // namespace

void WndWidget::keyPressEvent(QKeyEvent* e) {
  if (owner_ == nullptr) return;
  e->accept();
  QPointer<WndWidget> self(this);
  const UINT vk = VirtualKeyFromQt(e->key());
  const bool alt = (e->modifiers() & Qt::AltModifier) != 0;
  if (vk != 0) {
    NoteKeyState(vk, true);
    DispatchInput(owner_, alt || vk == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, KeyLParam(e, false));
  }
  if (!self || owner_ == nullptr || alt) return;
  const UINT repeat = e->count() > 0 ? static_cast<UINT>(e->count()) : 1u;
  SendTypedText(owner_, e->text(), repeat, false);
}

void WndWidget::keyReleaseEvent(QKeyEvent* e) {
  if (owner_ == nullptr) return;
  e->accept();
  if (e->isAutoRepeat()) return;  // Windows sends no key-up between repeated key-downs
  const UINT vk = VirtualKeyFromQt(e->key());
  if (vk == 0) return;
  NoteKeyState(vk, false);
  const bool alt = (e->modifiers() & Qt::AltModifier) != 0;
  DispatchInput(owner_, alt || vk == VK_MENU ? WM_SYSKEYUP : WM_KEYUP, vk, KeyLParam(e, true));
}

void WndWidget::inputMethodEvent(QInputMethodEvent* e) {
  if (owner_ == nullptr) return;
  e->accept();
  int cursor = static_cast<int>(e->preeditString().size());
  for (const QInputMethodEvent::Attribute& a : e->attributes())
    if (a.type == QInputMethodEvent::Cursor) cursor = a.start;
  ImeComposition(owner_, e->preeditString(), cursor);
  if (!e->commitString().isEmpty()) SendTypedText(owner_, e->commitString(), 1, true);
}

QVariant WndWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImCursorRectangle) return owner_ ? ImeCursorRect(owner_) : QRect();
  if (query == Qt::ImInputItemClipRectangle) return rect();
  if (query == Qt::ImEnabled) return true;
  return QWidget::inputMethodQuery(query);
}

void WndWidget::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  if (owner_ != nullptr && CWnd::GetFocus() != owner_) owner_->SetFocus();
}

void WndWidget::contextMenuEvent(QContextMenuEvent* e) {
  if (owner_ == nullptr) return;
  e->accept();
  // The mouse's context menu comes from the default handling of the right button's release;
  // only the keyboard's (the menu key) is sent from here, at the caret.
  if (e->reason() != QContextMenuEvent::Keyboard) return;
  POINT p = CWnd::GetCaretPos();
  owner_->ClientToScreen(&p);
  owner_->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(owner_), MAKELPARAM(p.x, p.y));
}

void WndWidget::dragEnterEvent(QDragEnterEvent* e) {
  if (owner_ != nullptr && owner_->Impl()->acceptFiles && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void WndWidget::dropEvent(QDropEvent* e) {
  if (owner_ == nullptr || !owner_->Impl()->acceptFiles) return;
  std::vector<std::string> paths;
  for (const QUrl& url : e->mimeData()->urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  if (paths.empty()) return;
  e->acceptProposedAction();
  owner_->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&paths), 0);
}

void WndWidget::closeEvent(QCloseEvent* e) {
  if (owner_ == nullptr) return;
  // The window decides in OnClose whether it goes (DestroyWindow); Qt must not close it alone.
  e->ignore();
  owner_->SendMessage(WM_CLOSE);
}

}  // namespace vel

using vel::WndImpl;

// ---- CWnd --------------------------------------------------------------------------------

CWnd::CWnd() : m_pImpl(std::make_unique<WndImpl>(this)) {}

CWnd::~CWnd() {
  if (m_hWnd != nullptr) {
    m_pImpl->destroying = true;
    // The object is going: destroy the window without the self-deleting PostNcDestroy.
    DestroyWindow();
  }
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  return vel::LiveWindows().count(hWnd) ? hWnd : nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

void CWnd::CreateNativeWindow(const CREATESTRUCT& cs) {
  QWidget* parentWidget = nullptr;
  if (m_pImpl->parent != nullptr && (cs.style & WS_CHILD)) parentWidget = m_pImpl->parent->Impl()->client;
  auto* w = new vel::WndWidget(this, parentWidget);
  if (!(cs.style & WS_CHILD)) w->setWindowFlag(Qt::Window);
  m_pImpl->widget = w;
  m_pImpl->client = w;
  m_pImpl->hasBackImage = true;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  if (m_hWnd != nullptr) return FALSE;
  vel::EnsureQtApplication();
  CREATESTRUCT cs;
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle);
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.hwndParent = pParentWnd;
  cs.lpCreateParams = pContext;
  if (!PreCreateWindow(cs)) return FALSE;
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
  if (cs.cx > 0 || cs.cy > 0)
    w->setGeometry(cs.x, cs.y, std::max(cs.cx, 0), std::max(cs.cy, 0));
  else if (m_pImpl->client == w)
    w->resize(0, 0);
  if (m_dwStyle & WS_DISABLED) w->setEnabled(false);
  if (m_dwExStyle & WS_EX_ACCEPTFILES) DragAcceptFiles(TRUE);
  m_hWnd = this;
  static uint64_t serial = 0;
  m_pImpl->serial = ++serial;
  vel::LiveWindows().insert(this);
  m_pImpl->SyncBackImage();
  if (m_pImpl->hasBackImage) {
    m_pImpl->update = QRegion(0, 0, m_pImpl->back.width(), m_pImpl->back.height());
    m_pImpl->erasePending = true;
  }
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  if (m_hWnd == nullptr) return FALSE;
  if (m_pImpl->client) {
    const QSize s = m_pImpl->client->size();
    m_pImpl->lastSize = s;
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(s.width(), s.height()));
  }
  if (m_dwStyle & WS_VISIBLE) ShowWindow((m_dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  const bool fromDestructor = m_pImpl->destroying;
  m_pImpl->destroying = true;
  if (vel::g_capture == this) ReleaseCapture();
  SendMessage(WM_DESTROY);
  // Children go after their parent has seen WM_DESTROY, as on Windows.
  std::vector<CWnd*> children;
  for (CWnd* w : vel::LiveWindows())
    if (w != this && w->m_pImpl->parent == this) children.push_back(w);
  // Newest first, so that windows made inside an earlier sibling (frames in the MDI area) go
  // before it.
  std::sort(children.begin(), children.end(),
            [](const CWnd* a, const CWnd* b) { return a->m_pImpl->serial > b->m_pImpl->serial; });
  for (CWnd* child : children)
    if (CWnd::FromHandle(child)) child->DestroyWindow();
  if (vel::g_focus == this) vel::g_focus = nullptr;
  vel::CaretOwnerDestroyed(this);
  for (auto& [id, rec] : m_pImpl->timers) {
    rec.timer->stop();
    rec.timer->deleteLater();
  }
  m_pImpl->timers.clear();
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
  if (!fromDestructor) {
    m_pImpl->destroying = false;
    PostNcDestroy();
  }
  return TRUE;
}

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
  if (CWnd::FromHandle(this)) m_pImpl->current = saved;
  return result;
}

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

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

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
      *pResult = OnCommand(wParam, lParam);
      return TRUE;
    case WM_DROPFILES: {
      const auto* paths = reinterpret_cast<const std::vector<std::string>*>(wParam);
      if (paths) OnDropFiles(*paths);
      return TRUE;
    }
    default:
      return OnFrameWndMsg(message, wParam, lParam, pResult);
  }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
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
      if (pDC == nullptr || !m_pImpl->background) return 0;
      CRect rc;
      GetClientRect(&rc);
      pDC->FillSolidRect(&rc, *m_pImpl->background);
      return 1;
    }
    case WM_IME_CHAR: {
      // One WM_CHAR per byte of the character, as an ANSI window receives it.
      const UINT code = static_cast<UINT>(wParam);
      if (code > 0xFF) SendMessage(WM_CHAR, (code >> 8) & 0xFF, lParam);
      if (CWnd::FromHandle(this)) SendMessage(WM_CHAR, code & 0xFF, lParam);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_SETCURSOR:
      return 0;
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
    if (state.m_enabled && !*state.m_enabled) return TRUE;
  }
  return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

#define VEL_DEFAULT_(msg, wp, lp) DefWindowProc(msg, wp, lp)
#define VEL_CURRENT_DEFAULT_() \
  DefWindowProc(m_pImpl->current.message, m_pImpl->current.wParam, m_pImpl->current.lParam)

int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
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
LRESULT CWnd::OnImeChar(WPARAM wParam, LPARAM lParam) { return DefWindowProc(WM_IME_CHAR, wParam, lParam); }
void CWnd::OnSetFocus(CWnd*) {}
void CWnd::OnKillFocus(CWnd*) {}
void CWnd::OnTimer(UINT_PTR) {}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {}
void CWnd::OnClose() { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnDropFiles(const std::vector<std::string>&) { VEL_CURRENT_DEFAULT_(); }

// ---- focus, capture, timers ----------------------------------------------------------------

CWnd* CWnd::SetFocus() {
  CWnd* old = vel::g_focus;
  if (m_hWnd == nullptr || old == this) return old;
  vel::g_focus = this;
  if (m_pImpl->client) m_pImpl->client->setFocus(Qt::OtherFocusReason);
  if (old && CWnd::FromHandle(old)) old->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(this));
  if (vel::g_focus == this && CWnd::FromHandle(this))
    SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(CWnd::FromHandle(old)));
  return old;
}

CWnd* CWnd::GetFocus() { return vel::g_focus; }

CWnd* CWnd::SetCapture() {
  CWnd* old = vel::g_capture;
  if (m_hWnd == nullptr) return old;
  if (old && old != this && old->m_pImpl->client && QWidget::mouseGrabber() == old->m_pImpl->client)
    old->m_pImpl->client->releaseMouse();
  vel::g_capture = this;
  if (m_pImpl->client && m_pImpl->client->isVisible() && QGuiApplication::platformName() != "offscreen")
    m_pImpl->client->grabMouse();
  if (old && old != this && CWnd::FromHandle(old))
    old->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(this));
  return old;
}

CWnd* CWnd::GetCapture() { return vel::g_capture; }

BOOL ReleaseCapture() {
  CWnd* old = vel::g_capture;
  if (old == nullptr) return TRUE;
  vel::g_capture = nullptr;
  if (old->Impl()->client && QWidget::mouseGrabber() == old->Impl()->client)
    old->Impl()->client->releaseMouse();
  if (CWnd::FromHandle(old)) old->SendMessage(WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  if (m_hWnd == nullptr) return 0;
  vel::TimerRecord& rec = m_pImpl->timers[nIDEvent];
  if (rec.timer == nullptr) {
    rec.timer = new QTimer();
    CWnd* self = this;
    QObject::connect(rec.timer, &QTimer::timeout, [self, nIDEvent]() { vel::FireTimer(self, nIDEvent); });
  }
  rec.proc = lpfnTimer;
  rec.timer->start(static_cast<int>(std::max(nElapse, 1u)));
  return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
  auto it = m_pImpl->timers.find(nIDEvent);
  if (it == m_pImpl->timers.end()) return FALSE;
  // The timer may be the one whose timeout is running: let Qt delete it when it returns.
  it->second.timer->stop();
  it->second.timer->deleteLater();
  m_pImpl->timers.erase(it);
  return TRUE;
}

namespace vel {
BOOL FireTimer(CWnd* pWnd, UINT_PTR nIDEvent) {
  if (CWnd::FromHandle(pWnd) == nullptr) return FALSE;
  auto it = pWnd->Impl()->timers.find(nIDEvent);
  if (it == pWnd->Impl()->timers.end()) return FALSE;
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
}  // namespace vel

// ---- painting ----------------------------------------------------------------------------

void CWnd::Invalidate(BOOL bErase) { InvalidateRect(nullptr, bErase); }

void CWnd::InvalidateRect(const RECT* lpRect, BOOL bErase) {
  if (m_hWnd == nullptr || !m_pImpl->hasBackImage) return;
  m_pImpl->SyncBackImage();
  const QRect all = m_pImpl->back.rect();
  const QRect r = lpRect ? vel::ToQRect(*lpRect).intersected(all) : all;
  if (r.isEmpty()) return;
  m_pImpl->update += r;
  if (bErase) m_pImpl->erasePending = true;
  m_pImpl->Present(&r);
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) {
  if (m_hWnd == nullptr || !m_pImpl->hasBackImage || pRgn == nullptr) return;
  m_pImpl->SyncBackImage();
  const QRegion r = vel::RegionOf(pRgn).intersected(m_pImpl->back.rect());
  if (r.isEmpty()) return;
  m_pImpl->update += r;
  if (bErase) m_pImpl->erasePending = true;
  const QRect bounds = r.boundingRect();
  m_pImpl->Present(&bounds);
}

void CWnd::ValidateRect(const RECT* lpRect) {
  if (m_hWnd == nullptr) return;
  if (lpRect == nullptr) {
    m_pImpl->update = QRegion();
    m_pImpl->erasePending = false;
  } else {
    m_pImpl->update -= vel::ToQRect(*lpRect);
  }
}

BOOL CWnd::GetUpdateRect(RECT* lpRect, BOOL) {
  const QRect r = m_pImpl->update.boundingRect();
  if (lpRect)
    *lpRect = r.isEmpty() ? RECT{0, 0, 0, 0} : RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  return !r.isEmpty();
}

void CWnd::UpdateWindow() {
  if (m_hWnd == nullptr) return;
  m_pImpl->SyncBackImage();
  m_pImpl->PaintPending();
}

BOOL CWnd::RedrawWindow(const RECT* lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  if (m_hWnd == nullptr) return FALSE;
  if ((flags & RDW_INVALIDATE) && prgnUpdate)
    InvalidateRgn(prgnUpdate, (flags & RDW_ERASE) != 0);
  else if (flags & RDW_INVALIDATE)
    InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0);
  if (flags & RDW_VALIDATE) ValidateRect(lpRectUpdate);
  if (flags & RDW_UPDATENOW) UpdateWindow();
  return TRUE;
}

void CWnd::ScrollWindow(int xAmount, int yAmount, const RECT* lpRect, const RECT* lpClipRect) {
  if (m_hWnd == nullptr) return;
  if (m_pImpl->hasBackImage) {
    m_pImpl->SyncBackImage();
    QImage& img = m_pImpl->back;
    const QRect all = img.rect();
    const QRect area = lpRect ? vel::ToQRect(*lpRect).intersected(all) : all;
    const QRect clip = lpClipRect ? vel::ToQRect(*lpClipRect).intersected(all) : all;
    const QRect dest = area.translated(xAmount, yAmount).intersected(clip);
    if (!dest.isEmpty()) {
      const QImage src = img.copy(dest.translated(-xAmount, -yAmount));
      QPainter p(&img);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(dest.topLeft(), src);
    }
    // What the move uncovered needs painting; pending updates move with the content.
    QRegion moved = m_pImpl->update.intersected(area).translated(xAmount, yAmount).intersected(clip);
    m_pImpl->update = (m_pImpl->update - area) + moved + (QRegion(area.intersected(clip)) - QRegion(dest));
    m_pImpl->erasePending = true;
    m_pImpl->Present();
  }
  if (lpRect == nullptr) {
    for (CWnd* w : std::vector<CWnd*>(vel::LiveWindows().begin(), vel::LiveWindows().end()))
      if (w->m_pImpl->parent == this && (w->m_dwStyle & WS_CHILD) && w->m_pImpl->widget)
        w->m_pImpl->widget->move(w->m_pImpl->widget->pos() + QPoint(xAmount, yAmount));
  }
  vel::ScrollCaret(this, xAmount, yAmount);
}

void CWnd::BeginPaint(PAINTSTRUCT* ps) {
  PAINTSTRUCT local;
  if (ps == nullptr) ps = &local;
  m_pImpl->SyncBackImage();
  const QRect r = m_pImpl->update.boundingRect();
  ps->rcPaint = r.isEmpty() ? RECT{0, 0, 0, 0} : RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  m_pImpl->paintClip = m_pImpl->update;
  m_pImpl->update = QRegion();
  m_pImpl->inPaint = true;
  ps->fErase = FALSE;
  if (m_pImpl->erasePending) {
    m_pImpl->erasePending = false;
    CImageDC eraseDC(&m_pImpl->back, true);
    vel::SelectClipRegion(eraseDC, m_pImpl->paintClip);
    ps->fErase = SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(&eraseDC))) == 0;
  }
}

void CWnd::EndPaint(const PAINTSTRUCT* ps) {
  m_pImpl->inPaint = false;
  const QRect r = m_pImpl->paintClip.boundingRect();
  m_pImpl->paintClip = QRegion();
  (void)ps;
  if (!r.isEmpty()) m_pImpl->Present(&r);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL) {
  if (nBar < 0 || nBar > 1 || m_pImpl->scrollBars[nBar] == nullptr) return 0;
  QScrollBar* sb = m_pImpl->scrollBars[nBar];
  const int old = sb->value();
  {
    const QSignalBlocker block(sb);
    sb->setValue(nPos);
  }
  OnScrollPosChanged(nBar, sb->value());
  return old;
}

int CWnd::GetScrollPos(int nBar) const {
  if (nBar < 0 || nBar > 1 || m_pImpl->scrollBars[nBar] == nullptr) return 0;
  return m_pImpl->scrollBars[nBar]->value();
}

void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const {
  const bool has = nBar >= 0 && nBar <= 1 && m_pImpl->scrollBars[nBar] != nullptr;
  if (lpMinPos) *lpMinPos = has ? m_pImpl->scrollBars[nBar]->minimum() : 0;
  if (lpMaxPos) *lpMaxPos = has ? m_pImpl->scrollBars[nBar]->maximum() : 0;
}

int CWnd::GetScrollLimit(int nBar) const {
  int lo = 0;
  int hi = 0;
  GetScrollRange(nBar, &lo, &hi);
  return hi;
}

void CWnd::SetBackgroundColor(COLORREF color) { m_pImpl->background = color; }

// ---- geometry and state ------------------------------------------------------------------

void CWnd::GetClientRect(RECT* lpRect) const {
  if (lpRect == nullptr) return;
  const QWidget* c = m_pImpl->client;
  *lpRect = c ? RECT{0, 0, c->width(), c->height()} : RECT{0, 0, 0, 0};
}

void CWnd::GetWindowRect(RECT* lpRect) const {
  if (lpRect == nullptr) return;
  const QWidget* w = m_pImpl->widget;
  if (w == nullptr) {
    *lpRect = RECT{0, 0, 0, 0};
    return;
  }
  if (w->isWindow()) {
    const QRect f = w->frameGeometry();
    *lpRect = RECT{f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
  } else {
    const QPoint g = w->mapToGlobal(QPoint(0, 0));
    *lpRect = RECT{g.x(), g.y(), g.x() + w->width(), g.y() + w->height()};
  }
}

void CWnd::ClientToScreen(POINT* lpPoint) const {
  if (lpPoint == nullptr || m_pImpl->client == nullptr) return;
  const QPoint g = m_pImpl->client->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
  *lpPoint = POINT{g.x(), g.y()};
}

void CWnd::ClientToScreen(RECT* lpRect) const {
  if (lpRect == nullptr) return;
  ClientToScreen(reinterpret_cast<POINT*>(&lpRect->left));
  ClientToScreen(reinterpret_cast<POINT*>(&lpRect->right));
}

void CWnd::ScreenToClient(POINT* lpPoint) const {
  if (lpPoint == nullptr || m_pImpl->client == nullptr) return;
  const QPoint c = m_pImpl->client->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
  *lpPoint = POINT{c.x(), c.y()};
}

void CWnd::ScreenToClient(RECT* lpRect) const {
  if (lpRect == nullptr) return;
  ScreenToClient(reinterpret_cast<POINT*>(&lpRect->left));
  ScreenToClient(reinterpret_cast<POINT*>(&lpRect->right));
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(const RECT* lpRect, BOOL bRepaint) {
  if (lpRect)
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  QWidget* w = m_pImpl->widget;
  if (m_hWnd == nullptr || w == nullptr) return FALSE;
  if (!(nFlags & SWP_NOMOVE)) w->move(x, y);
  if (!(nFlags & SWP_NOSIZE)) vel::QueryMinMaxInfo(this);
  if (!(nFlags & SWP_NOSIZE)) w->resize(std::max(cx, 0), std::max(cy, 0));
  if (!(nFlags & SWP_NOZORDER) && pWndInsertAfter == HWND_TOP) w->raise();
  if (nFlags & SWP_SHOWWINDOW) ShowWindow((nFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (nFlags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  QWidget* w = m_pImpl->widget;
  if (m_hWnd == nullptr || w == nullptr) return FALSE;
  const BOOL wasVisible = (m_dwStyle & WS_VISIBLE) != 0;
  switch (nCmdShow) {
    case SW_HIDE:
      w->hide();
      m_dwStyle &= ~WS_VISIBLE;
      break;
    case SW_SHOWMAXIMIZED:
      w->showMaximized();
      m_dwStyle |= WS_VISIBLE;
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      w->showMinimized();
      m_dwStyle |= WS_VISIBLE;
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      w->showNormal();
      m_dwStyle |= WS_VISIBLE;
      break;
    default:
      w->show();
      m_dwStyle |= WS_VISIBLE;
      break;
  }
  return wasVisible;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
  const BOOL wasDisabled = (m_dwStyle & WS_DISABLED) != 0;
  if (bEnable)
    m_dwStyle &= ~WS_DISABLED;
  else
    m_dwStyle |= WS_DISABLED;
  if (m_pImpl->widget) m_pImpl->widget->setEnabled(bEnable != FALSE);
  if (!bEnable && vel::g_focus == this) vel::g_focus = nullptr;
  if (m_hWnd) SendMessage(WM_ENABLE, bEnable ? TRUE : FALSE);
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_hWnd != nullptr && !(m_dwStyle & WS_DISABLED); }

BOOL CWnd::IsWindowVisible() const {
  if (m_hWnd == nullptr) return FALSE;
  for (const CWnd* w = this; w != nullptr; w = (w->m_dwStyle & WS_CHILD) ? w->GetParent() : nullptr)
    if (!(w->m_dwStyle & WS_VISIBLE)) return FALSE;
  return TRUE;
}

BOOL CWnd::IsIconic() const { return m_pImpl->widget && m_pImpl->widget->isMinimized(); }
BOOL CWnd::IsZoomed() const { return m_pImpl->widget && m_pImpl->widget->isMaximized(); }

CWnd* CWnd::GetParent() const { return CWnd::FromHandle(m_pImpl->parent); }

CWnd* CWnd::GetDlgItem(int nID) const {
  for (CWnd* w : vel::LiveWindows())
    if (w->m_pImpl->parent == this && static_cast<int>(w->m_nID) == nID) return w;
  return nullptr;
}

void CWnd::SetWindowText(const std::string& text) {
  m_pImpl->text = text;
  if (m_pImpl->setText) {
    m_pImpl->setText(text);
    return;
  }
  if (m_pImpl->widget) m_pImpl->widget->setWindowTitle(QString::fromStdString(text));
}

void CWnd::GetWindowText(std::string& text) const { text = GetWindowText(); }
std::string CWnd::GetWindowText() const { return m_pImpl->getText ? m_pImpl->getText() : m_pImpl->text; }
int CWnd::GetWindowTextLength() const { return static_cast<int>(GetWindowText().size()); }

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (m_hWnd != nullptr || CWnd::FromHandle(pParent) == nullptr) return FALSE;
  CWnd* old = pParent->GetDlgItem(static_cast<int>(nID));
  if (old == nullptr || old == this) return FALSE;
  // This object takes over the window: its Qt side, its state and its handle.
  std::swap(m_pImpl, old->m_pImpl);
  m_pImpl->owner = this;
  old->m_pImpl->owner = old;
  m_nID = old->m_nID;
  m_dwStyle = old->m_dwStyle;
  m_dwExStyle = old->m_dwExStyle;
  vel::LiveWindows().erase(old);
  old->m_hWnd = nullptr;
  m_hWnd = this;
  vel::LiveWindows().insert(this);
  if (auto* ww = dynamic_cast<vel::WndWidget*>(m_pImpl->widget.data())) ww->SetOwner(this);
  if (vel::g_focus == old) vel::g_focus = this;
  if (vel::g_capture == old) vel::g_capture = this;
  // Windows whose parent was the old object now have this one.
  for (CWnd* w : vel::LiveWindows())
    if (w->m_pImpl->parent == old) w->m_pImpl->parent = this;
  return TRUE;
}

void CWnd::DragAcceptFiles(BOOL bAccept) {
  m_pImpl->acceptFiles = bAccept != FALSE;
  if (bAccept)
    m_dwExStyle |= WS_EX_ACCEPTFILES;
  else
    m_dwExStyle &= ~WS_EX_ACCEPTFILES;
  if (m_pImpl->widget) m_pImpl->widget->setAcceptDrops(bAccept != FALSE);
}

CWnd* CWnd::GetTopLevelParent() const {
  const CWnd* w = this;
  while ((w->m_dwStyle & WS_CHILD) && w->GetParent()) w = w->GetParent();
  return const_cast<CWnd*>(w);
}

void CWnd::SetWindowCursor(HCURSOR hCursor) {
  m_pImpl->cursor = hCursor;
  vel::ApplyCursor(this, hCursor);
}

const QRegion* vel::PaintClip(CWnd* pWnd) {
  if (CWnd::FromHandle(pWnd) == nullptr || !pWnd->Impl()->inPaint) return nullptr;
  return &pWnd->Impl()->paintClip;
}
