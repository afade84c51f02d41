/*
 * Gives a bar two nested widgets, an outer window and a client area inside it, and ties the bar to
 * the frame that docks it. Creation builds the pair, then settles bar style, side and visibility
 * before registering with the frame; destruction cuts the same links. A resize of the outer widget
 * runs through WM_NCCALCSIZE and ends in the client's geometry. Notifications the bar does not
 * take itself climb to the outermost frame.
 */
#include "platform/framework/control_bar.h"

#include <QResizeEvent>
#include <QWidget>

#include "platform/framework/paint_dc.h"
#include "platform/framework/tool_tip_ctrl.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/sys_color.h"

namespace vel {

namespace {

// A bar's window: it holds the bar's client area where WM_NCCALCSIZE puts it.
class BarWindow : public QWidget {
 public:
  BarWindow(CControlBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {}
  void Detach() { bar_ = nullptr; }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    // Placing the client sends the bar a message, so it is skipped after Detach has cleared bar_
    // and while FromHandle does not know the bar.
    if (bar_ && CWnd::FromHandle(bar_)) PlaceBarClient(bar_);
  }

 private:
  CControlBar* bar_;
};

}  // namespace

void PlaceBarClient(CControlBar* pBar) {
  QWidget* outer = pBar->Impl()->widget;
  QWidget* client = pBar->Impl()->client;
  if (outer == nullptr || client == nullptr || outer == client) return;
  NCCALCSIZE_PARAMS params;
  // The proposal is the whole outer widget, and a handler shrinks it in place. With an outer
  // widget of 200 by 30, a handler that adds 4 to left leaves {4, 0, 200, 30}, and the client
  // lands at x 4 with width 196.
  params.rgrc[0] = RECT{0, 0, outer->width(), outer->height()};
  pBar->SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params));
  // The handler may have destroyed the bar, and the client pointer read above would then be stale.
  if (CWnd::FromHandle(pBar) == nullptr) return;
  const RECT& r = params.rgrc[0];
  // Insets larger than the window would give a negative size, so width and height stop at 0.
  const QRect place(r.left, r.top, std::max(0, static_cast<int>(r.right - r.left)),
                    std::max(0, static_cast<int>(r.bottom - r.top)));
  if (client->geometry() != place) client->setGeometry(place);
}

}  // namespace vel

void CControlBar::CreateNativeWindow(const CREATESTRUCT& cs) {
  QWidget* parentWidget = m_pImpl->parent ? m_pImpl->parent->Impl()->client.data() : nullptr;
  auto* outer = new vel::BarWindow(this, parentWidget);
  auto* client = new vel::WndWidget(this, outer);
  // Without WS_CHILD the outer widget must be a window of its own even though it may have a parent
  // widget; the Qt::Window flag does that.
  if (!(cs.style & WS_CHILD)) outer->setWindowFlag(Qt::Window);
  outer->resize(0, 0);
  m_pImpl->widget = outer;
  m_pImpl->client = client;
  m_pImpl->hasBackImage = true;
}

CControlBar::~CControlBar() {
  // Once this destructor has finished, virtual calls no longer reach this class's OnDestroy, so a
  // window that still exists is destroyed here.
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CControlBar::CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
  if (frame == nullptr) return FALSE;
  m_dwBarStyle = dwStyle & CBRS_ALL & ~CBRS_FLOATING;
  // The first match wins in the order bottom, left, right, and no match means top. A style with
  // all four align bits (0xF000) therefore docks at the bottom.
  m_dwSide = (dwStyle & CBRS_ALIGN_BOTTOM)  ? CBRS_ALIGN_BOTTOM
             : (dwStyle & CBRS_ALIGN_LEFT)  ? CBRS_ALIGN_LEFT
             : (dwStyle & CBRS_ALIGN_RIGHT) ? CBRS_ALIGN_RIGHT
                                            : CBRS_ALIGN_TOP;
  m_bShown = (dwStyle & WS_VISIBLE) != 0;
  // Create gets a style without the bar bits, so OnCreate could not find the side in it. This flag
  // makes OnCreate keep the values set above and has to be set before the call.
  m_bMadeByCreateBar = true;
  // The window joins the frame when it is created (OnCreate).
  return CWnd::Create(nullptr, nullptr, (dwStyle & ~CBRS_ALL) | WS_CHILD, CRect(0, 0, 0, 0), frame, nID);
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  auto* frame = dynamic_cast<CFrameWnd*>(GetParent());
  // A parent that is no frame, or a bar that already has one, is not a failure: the window stays
  // and is just not registered.
  if (frame == nullptr || m_pDockFrame != nullptr) return 0;
  if (!m_bMadeByCreateBar && lpcs != nullptr) {
    // A bar of the program's own: its bar style (or the creation style's bar bits) says where it
    // docks.
    const DWORD style = static_cast<DWORD>(lpcs->style);
    // A style given earlier through SetBarStyle wins, and the side below is read from the member,
    // so it follows that style too.
    if (m_dwBarStyle == 0) m_dwBarStyle = style & CBRS_ALL & ~CBRS_FLOATING;
    m_dwSide = (m_dwBarStyle & CBRS_ALIGN_BOTTOM)  ? CBRS_ALIGN_BOTTOM
               : (m_dwBarStyle & CBRS_ALIGN_LEFT)  ? CBRS_ALIGN_LEFT
               : (m_dwBarStyle & CBRS_ALIGN_RIGHT) ? CBRS_ALIGN_RIGHT
                                                   : CBRS_ALIGN_TOP;
    m_bShown = (style & WS_VISIBLE) != 0;
  }
  if (!m_pImpl->background) SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
  // A click on a bar leaves the keyboard where it was: the bar itself is never where keys go.
  if (m_pImpl->client) m_pImpl->client->setFocusPolicy(Qt::NoFocus);
  if (m_pImpl->widget) m_pImpl->widget->setFocusPolicy(Qt::NoFocus);
  // Set before AddControlBar, so that the bar already knows its frame if it is asked during that
  // call.
  m_pDockFrame = frame;
  frame->AddControlBar(this);
  return 0;
}

void CControlBar::DoPaint(CDC*) {}

void CControlBar::OnDestroy() {
  // The window goes with its client area: neither may call into the bar any more.
  if (auto* outer = dynamic_cast<vel::BarWindow*>(m_pImpl->widget.data())) outer->Detach();
  if (auto* client = dynamic_cast<vel::WndWidget*>(m_pImpl->client.data())) client->Detach();
  // The frame is told only while it is still a live window; the pointer is dropped either way.
  if (m_pDockFrame && CWnd::FromHandle(m_pDockFrame)) m_pDockFrame->RemoveControlBar(this);
  m_pDockFrame = nullptr;
  CWnd::OnDestroy();
}

BOOL CControlBar::IsVisible() const { return m_hWnd != nullptr && m_bShown; }

CSize CControlBar::CalcFixedLayout(BOOL, BOOL bHorz) { return bHorz ? CSize(100, 26) : CSize(26, 100); }

CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode) {
  // nLength plays no part here, and the orientation comes from LM_HORZ alone: LM_HORZDOCK without
  // LM_HORZ asks for the vertical size, 26 by 100 by default.
  return CalcFixedLayout((dwMode & LM_STRETCH) ? TRUE : FALSE, (dwMode & LM_HORZ) ? TRUE : FALSE);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

CWnd* CControlBar::RouteFrame() const {
  CFrameWnd* frame = GetDockingFrame();
  if (frame == nullptr || CWnd::FromHandle(frame) == nullptr) return nullptr;
  CWnd* target = frame;
  // The walk does not stop at the first frame it meets: each one found replaces the last, which
  // leaves the outermost.
  for (CWnd* w = frame->GetParent(); w; w = w->GetParent())
    if (dynamic_cast<CFrameWnd*>(w)) target = w;
  return target;
}

BOOL CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (CWnd::OnNotify(wParam, lParam, pResult)) return TRUE;
  CWnd* target = RouteFrame();
  if (target == nullptr) return FALSE;
  // After forwarding, the notification counts as handled whatever the frame did with it, and the
  // frame's answer becomes the result.
  const LRESULT r = target->SendMessage(WM_NOTIFY, wParam, lParam);
  if (pResult) *pResult = r;
  return TRUE;
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg) {
  // A bar with tips of its own (toolTips) does not use the framework's tip as well.
  if ((m_dwBarStyle & CBRS_TOOLTIPS) && !m_pImpl->toolTips) vel::FilterToolTipMessage(this, pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

void CControlBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CBrush face(GetSysColor(COLOR_BTNFACE));
  dc.FillRect(&rc, &face);
  DoPaint(&dc);
}
