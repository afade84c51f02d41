// The system's metrics and parameters as the program asks for them: fixed classic values at 96
// dpi (the screen's own size excepted), so that layouts do not depend on the desktop; the window
// frame arithmetic that goes with them; and the message beep.
#pragma once

#include <vector>

#include "platform/base/types.h"
#include "platform/framework/messages.h"

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CYMENU = 15;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_DBCSENABLED = 42;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CYSMCAPTION = 51;

// The value of a metric; 0 for one this layer does not report. The screen's size is the primary
// screen's; everything else is a classic value at 96 dpi, and the system counts as double-byte.
int GetSystemMetrics(int nIndex);

constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
constexpr UINT SPI_GETWORKAREA = 0x0030;  // pvParam: the RECT of the primary screen's work area

struct NONCLIENTMETRICS {
  UINT cbSize = sizeof(NONCLIENTMETRICS);
  int iBorderWidth = 0;
  int iScrollWidth = 0;
  int iScrollHeight = 0;
  int iCaptionWidth = 0;
  int iCaptionHeight = 0;
  LOGFONT lfCaptionFont;
  int iSmCaptionWidth = 0;
  int iSmCaptionHeight = 0;
  LOGFONT lfSmCaptionFont;
  int iMenuWidth = 0;
  int iMenuHeight = 0;
  LOGFONT lfMenuFont;
  LOGFONT lfStatusFont;
  LOGFONT lfMessageFont;
};

// SPI_GETNONCLIENTMETRICS fills the NONCLIENTMETRICS at pvParam: the frame metrics above, and every
// font the dialog font (IPAPGothic 9 pt); SPI_GETWORKAREA the RECT at pvParam with the work area
// (the primary screen without the desktop's panels). FALSE for another action or a null record.
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);

// Frame styles the window arithmetic knows.
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;

// Enlarges a client rectangle to the window rectangle of the styles: the frame (thick, dialog or
// thin border), the caption, a menu bar and the extended edges, in the metrics above.
BOOL AdjustWindowRectEx(RECT* lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
BOOL AdjustWindowRect(RECT* lpRect, DWORD dwStyle, BOOL bMenu);

constexpr UINT MB_SIMPLEBEEP = 0xFFFFFFFF;

// Sounds the desktop's beep for the kind (MB_ICON* or MB_SIMPLEBEEP); always TRUE.
BOOL MessageBeep(UINT uType);

namespace vel {
// The dialog and message font: IPAPGothic 9 pt at 96 dpi.
LOGFONT MessageFont();
// The beeps sounded so far, by kind (what tests read back).
const std::vector<UINT>& BeepsSounded();
}  // namespace vel
