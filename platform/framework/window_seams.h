// What tests use to drive windows as a user would and to read back what they show. Input is
// turned into real Qt events and sent to the window's widget, so it takes the same path as the
// user's (key translation, capture, the CP932 conversion of typed text).
#pragma once

#include <string>
#include <vector>

#include "platform/framework/wnd.h"

namespace vel {

// Runs a window's timer as if it had elapsed; FALSE when the window has no timer of that id.
BOOL FireTimer(CWnd* pWnd, UINT_PTR nIDEvent);
BOOL HasTimer(CWnd* pWnd, UINT_PTR nIDEvent);
// The interval a window's timer was set to, in milliseconds; 0 when it has no timer of that id.
UINT TimerElapse(CWnd* pWnd, UINT_PTR nIDEvent);

// Delivers the posted messages and the other pending events.
void ProcessPendingMessages();

// Paints what is invalid and presents the window on the screen now (what the event loop does
// after an invalidation).
void PresentNow(CWnd* pWnd);

// A pixel of the window's back image (what paint and client DCs drew), or CLR_INVALID_PIXEL.
constexpr COLORREF CLR_INVALID_PIXEL = 0xFFFFFFFF;
COLORREF GetBackImagePixel(CWnd* pWnd, int x, int y);
// A pixel of the window as it is presented (back image plus the caret), after pending painting.
COLORREF GetPresentedPixel(CWnd* pWnd, int x, int y);

// Counts the paint events that the program's windows and controls receive while it lives: how
// often something was drawn on the screen anew.
class PaintEventCounter {
 public:
  PaintEventCounter();
  ~PaintEventCounter();
  PaintEventCounter(const PaintEventCounter&) = delete;
  PaintEventCounter& operator=(const PaintEventCounter&) = delete;
  int Count() const { return m_nCount; }

 private:
  int m_nCount = 0;
  void* m_pFilter = nullptr;
};

enum class MouseButton { Left, Right, Middle };
// Modifier flags for the simulated input.
constexpr UINT kShift = 1;
constexpr UINT kControl = 2;
constexpr UINT kAlt = 4;

// The mouse of a window of its own (not a child) goes through its window on the screen, where a
// modal window keeps it from the windows outside it.
void SimulateMouseDown(CWnd* pWnd, MouseButton button, CPoint clientPoint, UINT modifiers = 0);
void SimulateMouseUp(CWnd* pWnd, MouseButton button, CPoint clientPoint, UINT modifiers = 0);
void SimulateDoubleClick(CWnd* pWnd, MouseButton button, CPoint clientPoint, UINT modifiers = 0);
// buttons: the buttons held during the move, as MK_LBUTTON | MK_RBUTTON | MK_MBUTTON.
void SimulateMouseMove(CWnd* pWnd, CPoint clientPoint, UINT buttons = 0, UINT modifiers = 0);
// The mouse leaves the window for a place outside it.
void SimulateMouseLeave(CWnd* pWnd);
void SimulateWheel(CWnd* pWnd, CPoint clientPoint, int delta, UINT modifiers = 0);
// A key press with the text it types (UTF-8, may be empty); repeat > 1 is an auto-repeated press.
void SimulateKeyDown(CWnd* pWnd, UINT vk, const std::string& text = "", UINT modifiers = 0, int repeat = 1,
                     bool autoRepeat = false);
void SimulateKeyUp(CWnd* pWnd, UINT vk, UINT modifiers = 0);
// A key pressed (down) or released as the window system reports it, with its time stamp in
// milliseconds (the X server repeats a held key as a release and a press with one stamp).
void SimulateWindowSystemKey(CWnd* pWnd, UINT vk, bool down, unsigned long timestamp);
// The window that the keys the user types now reach (the one holding the keyboard focus of the
// program's windows), or null. A key pressed there as the user presses it, and released.
CWnd* KeyboardFocusWindow();
void SimulateKeyPressAtFocus(UINT vk, const std::string& text = "", UINT modifiers = 0);
// Text committed by the input method.
void SimulateImeCommit(CWnd* pWnd, const std::string& utf8);
void SimulateDropFiles(CWnd* pWnd, const std::vector<std::string>& paths, CPoint clientPoint = CPoint(1, 1));

}  // namespace vel
