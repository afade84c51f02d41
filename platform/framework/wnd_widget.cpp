// The Qt side of ordinary windows: the widget that turns Qt's events into window messages and
// presents the back image, the dispatch of input through PreTranslateMessage, and the process-wide
// window state (live windows, focus, capture).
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
#include <QLibraryInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QWheelEvent>

#include "platform/base/codec.h"
#include "platform/framework/accelerator.h"
#include "platform/framework/cursor.h"
#include "platform/framework/dialog.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/ime_overlay.h"
#include "platform/framework/key_state.h"
#include "platform/framework/property_sheet.h"
#include "platform/framework/tool_tip_ctrl.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/sys_color.h"

namespace vel {

std::set<CWnd*>& LiveWindows() {
  static std::set<CWnd*> windows;
  return windows;
}

std::map<CWnd*, CWnd*>& WindowAliases() {
  static std::map<CWnd*, CWnd*> aliases;
  return aliases;
}

CWnd* g_focus = nullptr;
CWnd* g_capture = nullptr;

DWORD TickCount() {
  static QElapsedTimer timer;
  if (!timer.isValid()) timer.start();
  return static_cast<DWORD>(timer.elapsed());
}

namespace {

CPoint ClientPointOf(CWnd* pWnd, const QPointF& globalPos) {
  POINT p{static_cast<int>(globalPos.x()), static_cast<int>(globalPos.y())};
  pWnd->ScreenToClient(&p);
  return CPoint(p);
}

}  // namespace

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

namespace {

QColor SysQColor(int nIndex) {
  const COLORREF c = GetSysColor(nIndex);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The Qt palette of the system colours, so that the controls Qt draws match what the program
// draws with GetSysColor.
QPalette SystemColourPalette() {
  QPalette pal;
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(g, QPalette::Window, SysQColor(COLOR_BTNFACE));
    pal.setColor(g, QPalette::Button, SysQColor(COLOR_BTNFACE));
    pal.setColor(g, QPalette::Base, SysQColor(g == QPalette::Disabled ? COLOR_BTNFACE : COLOR_WINDOW));
    pal.setColor(g, QPalette::AlternateBase, SysQColor(COLOR_WINDOW));
    const int text = g == QPalette::Disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
    pal.setColor(g, QPalette::WindowText, SysQColor(text));
    pal.setColor(g, QPalette::Text, SysQColor(text));
    pal.setColor(g, QPalette::ButtonText,
                 SysQColor(g == QPalette::Disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    pal.setColor(g, QPalette::PlaceholderText, SysQColor(COLOR_GRAYTEXT));
    pal.setColor(g, QPalette::BrightText, SysQColor(COLOR_BTNHIGHLIGHT));
    pal.setColor(g, QPalette::Light, SysQColor(COLOR_BTNHIGHLIGHT));
    pal.setColor(g, QPalette::Midlight, SysQColor(COLOR_3DLIGHT));
    pal.setColor(g, QPalette::Mid, SysQColor(COLOR_BTNSHADOW).lighter(125));
    pal.setColor(g, QPalette::Dark, SysQColor(COLOR_BTNSHADOW));
    pal.setColor(g, QPalette::Shadow, SysQColor(COLOR_3DDKSHADOW));
    pal.setColor(g, QPalette::Highlight,
                 SysQColor(g == QPalette::Disabled ? COLOR_BTNSHADOW : COLOR_HIGHLIGHT));
    pal.setColor(g, QPalette::HighlightedText, SysQColor(COLOR_HIGHLIGHTTEXT));
    pal.setColor(g, QPalette::ToolTipBase, SysQColor(COLOR_INFOBK));
    pal.setColor(g, QPalette::ToolTipText, SysQColor(COLOR_INFOTEXT));
    pal.setColor(g, QPalette::Link, SysQColor(COLOR_HOTLIGHT));
  }
  return pal;
}

}  // namespace

void EnsureQtApplication() {
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "veldraw";
    static char* argv[] = {name, nullptr};
    // Kept for the life of the process: windows may be created and destroyed by static objects.
    new QApplication(argc, argv);
  }
  // Controls, bars and dialogs look the same whatever the desktop's theme: one style, and the
  // palette of the system colours.
  static bool themed = false;
  if (!themed && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
    themed = true;
    if (QStyle* style = QStyleFactory::create("Fusion")) QApplication::setStyle(style);
    QApplication::setPalette(SystemColourPalette());
    // The standard dialogs Qt draws itself (file choosers, message box buttons) speak Japanese
    // like the rest of the program, whatever the desktop's language.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(translator);
    else
      delete translator;
  }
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
  if (!client || suppressPresent) return;
  if (r)
    client->update(*r);
  else
    client->update();
}

void WndImpl::PresentDrawn(const QRect& r) {
  if (!client || suppressPresent) return;
  drawnOnly += r;
  client->update(r);
}

QImage* BackImage(CWnd* pWnd) {
  if (pWnd == nullptr || pWnd->Impl() == nullptr || !pWnd->Impl()->hasBackImage) return nullptr;
  pWnd->Impl()->SyncBackImage();
  return &pWnd->Impl()->back;
}

LRESULT DispatchInput(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, bool* pTranslated) {
  if (pTranslated) *pTranslated = false;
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
    if (w->PreTranslateMessage(&msg) || !guard || CWnd::FromHandle(msg.hwnd) == nullptr) {
      if (pTranslated) *pTranslated = true;
      return 0;
    }
    // A dialog or property sheet of its own takes the keys typed in it: they never reach the
    // accelerators of the frame that owns it (Ctrl+A in a dialog's edit is not the frame's lock).
    const bool ownWindow = !(w->GetStyle() & WS_CHILD);
    if (ownWindow && (dynamic_cast<CDialog*>(w) || dynamic_cast<CPropertySheet*>(w))) break;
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

void NoteMouseButton(Qt::MouseButton b, bool down) {
  if (b == Qt::LeftButton) NoteKeyState(VK_LBUTTON, down);
  if (b == Qt::RightButton) NoteKeyState(VK_RBUTTON, down);
  if (b == Qt::MiddleButton) NoteKeyState(VK_MBUTTON, down);
}

UINT MouseButtonMessage(Qt::MouseButton b, bool down, bool dbl, bool dblOk) {
  const bool up = !down && !dbl;
  switch (b) {
    case Qt::LeftButton:
      return up ? WM_LBUTTONUP : dblOk ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    case Qt::RightButton:
      return up ? WM_RBUTTONUP : dblOk ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    case Qt::MiddleButton:
      return up ? WM_MBUTTONUP : dblOk ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
    default:
      return 0;
  }
}

std::vector<unsigned> TypedCodes(const QString& text) {
  std::vector<unsigned> codes;
  for (char32_t ch : text.toStdU32String()) {
    if (ch == 0x7F) continue;  // the Delete key's text; Delete arrives only as a key
    const unsigned code = ch == 0 ? 0 : UnicodeToCp932Code(ch);
    if (code != 0) codes.push_back(code);
  }
  return codes;
}

LPARAM KeyLParam(QKeyEvent* e, bool up) {
  const UINT repeat = e->count() > 0 ? static_cast<UINT>(e->count()) : 1u;
  DWORD lp = repeat & 0xFFFF;
  lp |= (e->nativeScanCode() & 0xFF) << 16;
  if (up || e->isAutoRepeat()) lp |= 1u << 30;
  if (up) lp |= 1u << 31;
  return static_cast<LPARAM>(static_cast<int32_t>(lp));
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
  impl->drawnOnly = QRegion();  // the back image is shown below, whatever drew into it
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
  NoteMouseButton(e->button(), down || dbl);
  const bool dblOk = dbl && (target->Impl()->classStyle & CS_DBLCLKS) != 0;
  const UINT msg = MouseButtonMessage(e->button(), down, dbl, dblOk);
  if (msg == 0) return;
  e->accept();
  NoteMouseWindow(owner);
  DispatchInput(target, msg, MouseKeyFlags(e->buttons(), e->modifiers()), MAKELPARAM(pt.x, pt.y));
}

}  // namespace

void WndWidget::mousePressEvent(QMouseEvent* e) {
  SendHeldRelease();  // a key released before the click reaches the window first
  MouseEvent(this, e, false, true);
}
void WndWidget::mouseReleaseEvent(QMouseEvent* e) {
  SendHeldRelease();
  MouseEvent(this, e, false, false);
}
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
  for (unsigned code : TypedCodes(text)) {
    if (!guard) return;
    if (code < 0x100 && !imeOnly)
      DispatchInput(pWnd, WM_CHAR, code, static_cast<LPARAM>(repeat));
    else
      DispatchInput(pWnd, WM_IME_CHAR, code, 1);
  }
}

}  // namespace

namespace {

// How far apart (ms) the release and the press of a key repeated by the X server may lie (Qt's own
// test of a repeat allows as much), and how long a release waits for its press.
constexpr quint64 kRepeatPairSpan = 10;
constexpr int kRepeatPairWait = 15;

}  // namespace

WndWidget::~WndWidget() {
  // A key released just before the window went is up all the same.
  if (heldRelease_) NoteKeyState(heldRelease_->vk, false);
}

void WndWidget::SendKeyRelease(UINT vk, LPARAM lParam, bool alt) {
  if (owner_ == nullptr) return;
  NoteKeyState(vk, false);
  DispatchInput(owner_, alt || vk == VK_MENU ? WM_SYSKEYUP : WM_KEYUP, vk, lParam);
}

void WndWidget::SendHeldRelease() {
  if (!heldRelease_) return;
  const HeldRelease r = *heldRelease_;
  heldRelease_.reset();
  SendKeyRelease(r.vk, r.lParam, r.alt);
}

void WndWidget::keyPressEvent(QKeyEvent* e) {
  if (owner_ == nullptr) return;
  e->accept();
  QPointer<WndWidget> self(this);
  const UINT vk = VirtualKeyFromQt(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0);
  if (heldRelease_) {
    if (heldRelease_->vk == vk && e->timestamp() - heldRelease_->time <= kRepeatPairSpan)
      heldRelease_.reset();  // a repeat of the held key: its release never happened
    else
      SendHeldRelease();
    if (!self || owner_ == nullptr) return;
  }
  const bool alt = (e->modifiers() & Qt::AltModifier) != 0;
  bool translated = false;
  if (vk != 0) {
    NoteKeyState(vk, true);
    DispatchInput(owner_, alt || vk == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, KeyLParam(e, false),
                  &translated);
  }
  // A key that PreTranslateMessage took (an accelerator, a dialog key) types no character.
  if (!self || owner_ == nullptr || alt || translated) return;
  const UINT repeat = e->count() > 0 ? static_cast<UINT>(e->count()) : 1u;
  SendTypedText(owner_, e->text(), repeat, false);
}

bool WndWidget::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride && owner_ != nullptr) {
    auto* key = static_cast<QKeyEvent*>(e);
    const UINT vk = VirtualKeyFromQt(key->key(), (key->modifiers() & Qt::KeypadModifier) != 0);
    BYTE mods = 0;
    if (key->modifiers() & Qt::ShiftModifier) mods |= FSHIFT;
    if (key->modifiers() & Qt::ControlModifier) mods |= FCONTROL;
    if (key->modifiers() & Qt::AltModifier) mods |= FALT;
    for (CWnd* w = owner_; vk != 0 && w != nullptr; w = w->GetParent())
      if (auto* frame = dynamic_cast<CFrameWnd*>(w); frame && frame->AcceleratorFor(vk, mods) != 0) {
        e->accept();
        return true;
      }
  }
  return QWidget::event(e);
}

void WndWidget::keyReleaseEvent(QKeyEvent* e) {
  if (owner_ == nullptr) return;
  e->accept();
  if (e->isAutoRepeat()) return;  // Windows sends no key-up between repeated key-downs
  const UINT vk = VirtualKeyFromQt(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0);
  if (vk == 0) return;
  const bool alt = (e->modifiers() & Qt::AltModifier) != 0;
  SendHeldRelease();
  if (owner_ == nullptr) return;
  if (e->timestamp() == 0) {  // not from the window system: nothing can follow it as a pair
    SendKeyRelease(vk, KeyLParam(e, true), alt);
    return;
  }
  heldRelease_ = HeldRelease{vk, e->timestamp(), KeyLParam(e, true), alt};
  const unsigned serial = ++heldSerial_;
  QPointer<WndWidget> self(this);
  QTimer::singleShot(kRepeatPairWait, this, [self, serial]() {
    if (self && self->heldSerial_ == serial) self->SendHeldRelease();
  });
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

void WndWidget::leaveEvent(QEvent* e) {
  QWidget::leaveEvent(e);
  if (owner_ != nullptr) MouseLeftWindow(owner_);
}

void TrackMouseLeave(CWnd* pWnd) {
  if (CWnd::FromHandle(pWnd)) pWnd->Impl()->trackLeave = true;
}

void MouseLeftWindow(CWnd* pWnd) {
  if (CWnd::FromHandle(pWnd) == nullptr) return;
  ToolTipsMouseLeft(pWnd);
  if (CWnd::FromHandle(pWnd) && pWnd->Impl()->trackLeave) {
    pWnd->Impl()->trackLeave = false;
    pWnd->SendMessage(WM_MOUSELEAVE);
  }
}

void WndWidget::closeEvent(QCloseEvent* e) {
  if (owner_ == nullptr) return;
  // The window decides in OnClose whether it goes (DestroyWindow); Qt must not close it alone.
  // The request is posted: the window may be destroyed by it, which must not happen while Qt is
  // still inside this window's own close handling.
  e->ignore();
  owner_->PostMessage(WM_CLOSE);
}

}  // namespace vel
