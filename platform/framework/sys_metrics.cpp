/*
 * Answers questions about screen, frame and font sizes from one set of constants, turning to Qt
 * for the screen size and the beep. GetSystemMetrics, SystemParametersInfo and AdjustWindowRectEx
 * share these constants, so changing one shifts the reported metrics and the window arithmetic
 * together. MessageBeep also logs the kind of each beep in a list that BeepsSounded exposes.
 */
#include "platform/framework/sys_metrics.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "platform/framework/wnd_frame_rect.h"
#include "platform/framework/wnd_impl.h"

namespace {

constexpr int kCaption = 19;
constexpr int kSmallCaption = 15;
constexpr int kMenu = 19;
constexpr int kFrame = 4;
constexpr int kDialogFrame = 3;
constexpr int kBorder = 1;
constexpr int kEdge = 2;
constexpr int kScroll = 16;

// Created at first use and kept for the life of the process; entries are added but not removed
// here.
std::vector<UINT>& Beeps() {
  static std::vector<UINT> beeps;
  return beeps;
}

QRect ScreenRect() {
  // Qt knows its screens only once an application object exists. Without a screen, 1024 by 768 is
  // assumed.
  vel::EnsureQtApplication();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

int GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXSCREEN:
      return ScreenRect().width();
    case SM_CYSCREEN:
      return ScreenRect().height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return kScroll;
    case SM_CYCAPTION:
      return kCaption;
    case SM_CYSMCAPTION:
      return kSmallCaption;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return kDialogFrame;
    case SM_CYMENU:
      return kMenu;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return kFrame;
    case SM_DBCSENABLED:
      return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return kEdge;
    default:
      return 0;
  }
}

namespace vel {

LOGFONT MessageFont() {
  LOGFONT lf{};
  // A negative height asks for the character height, not the cell height: 9 * 96 / 72 = 12, so
  // lfHeight is -12.
  lf.lfHeight = -MulDiv(9, 96, 72);
  lf.lfWeight = 400;
  lf.lfCharSet = 128;  // SHIFTJIS_CHARSET
  lf.lfFaceName = "IPAPGothic";
  return lf;
}

const std::vector<UINT>& BeepsSounded() { return Beeps(); }

}  // namespace vel

BOOL SystemParametersInfo(UINT uiAction, UINT, void* pvParam, UINT) {
  if (uiAction == SPI_GETWORKAREA && pvParam != nullptr) {
    // The far edges are computed as start plus size because a RECT excludes them, whereas
    // QRect::right() names the last pixel inside: a width of 1024 from 0 gives 1024, not 1023.
    const QRect work = vel::WorkArea();
    *static_cast<RECT*>(pvParam) =
        RECT{work.left(), work.top(), work.left() + work.width(), work.top() + work.height()};
    return TRUE;
  }
  if (uiAction != SPI_GETNONCLIENTMETRICS || pvParam == nullptr) return FALSE;
  auto* m = static_cast<NONCLIENTMETRICS*>(pvParam);
  m->iBorderWidth = kBorder;
  m->iScrollWidth = m->iScrollHeight = kScroll;
  // The caption and menu constants count one separating line that these fields leave out, so 19
  // becomes 18 here.
  m->iCaptionWidth = m->iCaptionHeight = kCaption - 1;
  m->iSmCaptionWidth = m->iSmCaptionHeight = kSmallCaption - 1;
  m->iMenuWidth = m->iMenuHeight = kMenu - 1;
  m->lfCaptionFont = m->lfSmCaptionFont = m->lfMenuFont = m->lfStatusFont = m->lfMessageFont =
      vel::MessageFont();
  // Must follow the shared assignment, which would overwrite it; the small caption stays at normal
  // weight.
  m->lfCaptionFont.lfWeight = 700;
  return TRUE;
}

BOOL AdjustWindowRectEx(RECT* lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle) {
  if (lpRect == nullptr) return FALSE;
  // A client area of (0, 0, 200, 100) with WS_CAPTION, WS_THICKFRAME and a menu grows by 4 on each
  // side, then its top rises by 19 twice: (-4, -42, 204, 104). WS_CAPTION includes the WS_DLGFRAME
  // bit, so a captioned window without a thick frame takes the dialog frame.
  CRect r(*lpRect);
  if (dwExStyle & WS_EX_CLIENTEDGE) r.InflateRect(kEdge, kEdge);
  if (dwExStyle & WS_EX_STATICEDGE) r.InflateRect(kBorder, kBorder);
  // The outer frame: a sizing frame, a dialog frame, or a thin border.
  if (dwStyle & WS_THICKFRAME)
    r.InflateRect(kFrame, kFrame);
  else if ((dwStyle & WS_DLGFRAME) || (dwExStyle & WS_EX_DLGMODALFRAME))
    r.InflateRect(kDialogFrame, kDialogFrame);
  else if (dwStyle & WS_BORDER)
    r.InflateRect(kBorder, kBorder);
  // The caption's height includes the line under it.
  if ((dwStyle & WS_CAPTION) == WS_CAPTION)
    r.top -= (dwExStyle & WS_EX_TOOLWINDOW) ? kSmallCaption : kCaption;
  if (bMenu) r.top -= kMenu;
  *lpRect = r;
  return TRUE;
}

BOOL AdjustWindowRect(RECT* lpRect, DWORD dwStyle, BOOL bMenu) {
  return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0);
}

BOOL MessageBeep(UINT uType) {
  // The kind affects just the log; the sound is the same for each.
  Beeps().push_back(uType);
  vel::EnsureQtApplication();
  QApplication::beep();
  return TRUE;
}
