// The frame messages of windows: size limits, system commands and the client area's place.
#include <QWidget>
#include <algorithm>

#include "platform/framework/frame_wnd.h"
#include "platform/framework/sys_metrics.h"
#include "platform/framework/wnd_frame_rect.h"
#include "platform/framework/wnd_impl.h"

namespace {
// Larger than any screen: the limit of a frame that sets none.
constexpr int kNoTrackLimit = 32767;
}  // namespace

// TRUE means the message was one of these three and its handler ran; the result is 0 either way.
BOOL CWnd::OnFrameWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  *pResult = 0;
  switch (message) {
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return TRUE;
    case WM_SYSCOMMAND:
      OnSysCommand(static_cast<UINT>(wParam), lParam);
      return TRUE;
    case WM_NCCALCSIZE:
      OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CWnd::DefFrameWndProc(UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_SYSCOMMAND) return 0;
  // The low four bits are dropped before the comparison, so 0xF063 is handled as 0xF060.
  switch (static_cast<UINT>(wParam) & 0xFFF0) {
    case SC_CLOSE:
      SendMessage(WM_CLOSE);
      break;
    case SC_MAXIMIZE:
      ShowWindow(SW_SHOWMAXIMIZED);
      break;
    case SC_MINIMIZE:
      ShowWindow(SW_MINIMIZE);
      break;
    case SC_RESTORE:
      ShowWindow(SW_RESTORE);
      break;
    default:
      break;
  }
  return 0;
}

// Passes on the message as it was sent, taken from the window's current message, so an override
// that calls the base handler with other arguments does not change what the default does.
#define VEL_CURRENT_DEFAULT_() \
  DefWindowProc(m_pImpl->current.message, m_pImpl->current.wParam, m_pImpl->current.lParam)

void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {}
void CWnd::OnSysCommand(UINT, LPARAM) { VEL_CURRENT_DEFAULT_(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}

namespace vel {

// Asks a frame for its size limits and sets them on its widget. The busy flag is shared by all
// frames: a call made while another is still asking returns without doing anything.
void QueryMinMaxInfo(CWnd* pWnd) {
  static bool busy = false;
  auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(pWnd));
  QWidget* w = frame ? frame->Impl()->widget.data() : nullptr;
  if (w == nullptr || busy) return;
  busy = true;
  // The defaults: maximized over the screen with the frame outside it, and no limit of its own.
  const int frameSize = GetSystemMetrics(SM_CXFRAME);
  MINMAXINFO mmi;
  mmi.ptMaxSize =
      POINT{GetSystemMetrics(SM_CXSCREEN) + 2 * frameSize, GetSystemMetrics(SM_CYSCREEN) + 2 * frameSize};
  mmi.ptMaxPosition = POINT{-frameSize, -frameSize};
  mmi.ptMinTrackSize = POINT{0, 0};
  mmi.ptMaxTrackSize = POINT{kNoTrackLimit, kNoTrackLimit};
  frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  // The handler may have destroyed the frame or replaced its widget, so both are checked before w
  // is used again.
  if (CWnd::FromHandle(frame) && frame->Impl()->widget == w) {
    // The limits are the whole window's; Qt's are the client area's.
    const QMargins m = w->isWindow() ? FrameMarginsOf(w) : QMargins();
    const int fx = m.left() + m.right(), fy = m.top() + m.bottom();
    // With side margins of 8 each, a minimum of 300 leaves 284 for the client area; a minimum of 0
    // would give -16 and is held at 0.
    const QSize lo(std::clamp<int>(mmi.ptMinTrackSize.x - fx, 0, kNoTrackLimit),
                   std::clamp<int>(mmi.ptMinTrackSize.y - fy, 0, kNoTrackLimit));
    // The no-limit value is tested before the margins come off, as 32767 - 16 would otherwise
    // become a real limit. A real maximum never falls below the minimum just computed.
    const QSize hi(mmi.ptMaxTrackSize.x >= kNoTrackLimit
                       ? kNoTrackLimit
                       : std::clamp<int>(mmi.ptMaxTrackSize.x - fx, lo.width(), kNoTrackLimit),
                   mmi.ptMaxTrackSize.y >= kNoTrackLimit
                       ? kNoTrackLimit
                       : std::clamp<int>(mmi.ptMaxTrackSize.y - fy, lo.height(), kNoTrackLimit));
    if (w->minimumSize() != lo) w->setMinimumSize(lo);
    const QSize qtHi(hi.width() >= kNoTrackLimit ? QWIDGETSIZE_MAX : hi.width(),
                     hi.height() >= kNoTrackLimit ? QWIDGETSIZE_MAX : hi.height());
    if (w->maximumSize() != qtHi) w->setMaximumSize(qtHi);
  }
  busy = false;
}

}  // namespace vel
