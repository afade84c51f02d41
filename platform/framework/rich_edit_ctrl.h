// A rich edit control: multi-line text in a default character format (face, height, colour,
// bold, italic, underline) with one paragraph alignment for the whole text, edited by the keys,
// the input method (WM_IME_CHAR, sent by the user or the program, inserts the character) and the
// clipboard messages (WM_COPY, WM_CUT, WM_PASTE, WM_CLEAR; pasted text is plain text).
//
// Text is UTF-8, in and out. Line ends: the text the control gives out (GetWindowText, GetSelText,
// EM_GETSELTEXT, StreamOut) separates its lines with a single CR ("\r"), as the system's control
// does, and never ends with one unless the text ends with an empty line; text given in
// (SetWindowText, ReplaceSel, StreamIn with SF_TEXT) may separate lines with CR, LF or CR LF,
// each of which is one line end. A caller that stores lines with CR LF turns every CR into CR LF.
//
// The character format's height is in twips (1/1440 inch) at the screen's 96 pixels per inch; its
// face is found as font faces are (the alias table); with SCF_DEFAULT or SCF_ALL it applies to the
// whole text and to what is typed next. EM_SETPARAFORMAT's alignment applies to every paragraph.
// The control tells its parent EN_CHANGE only when its event mask has ENM_CHANGE.
#pragma once

#include <string>

#include "platform/framework/controls_const.h"
#include "platform/framework/notify.h"
#include "platform/framework/wnd.h"

// Character formats.
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_CHARSET = 0x08000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = 0x00000001;
constexpr DWORD CFE_ITALIC = 0x00000002;
constexpr DWORD CFE_UNDERLINE = 0x00000004;
constexpr DWORD CFE_STRIKEOUT = 0x00000008;
constexpr DWORD CFE_AUTOCOLOR = 0x40000000;

struct CHARFORMAT {
  UINT cbSize = sizeof(CHARFORMAT);
  DWORD dwMask = 0;
  DWORD dwEffects = 0;
  LONG yHeight = 0;  // twips
  LONG yOffset = 0;
  COLORREF crTextColor = 0;
  BYTE bCharSet = 0;
  BYTE bPitchAndFamily = 0;
  std::string szFaceName;  // UTF-8
};

// Paragraph formats.
constexpr DWORD PFM_ALIGNMENT = 0x00000008;
constexpr WORD PFA_LEFT = 1;
constexpr WORD PFA_RIGHT = 2;
constexpr WORD PFA_CENTER = 3;

struct PARAFORMAT {
  UINT cbSize = sizeof(PARAFORMAT);
  DWORD dwMask = 0;
  WORD wAlignment = PFA_LEFT;
};

// Streams: the callback is asked for (or handed) at most cb bytes and reports how many in *pcb;
// a non-zero return stops the stream and is its error.
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR dwCookie, BYTE* pbBuff, LONG cb, LONG* pcb);
struct EDITSTREAM {
  DWORD_PTR dwCookie = 0;
  DWORD dwError = 0;
  EDITSTREAMCALLBACK pfnCallback = nullptr;
};
constexpr int SF_TEXT = 0x0001;
constexpr int SFF_SELECTION = 0x8000;

struct CHARRANGE {
  LONG cpMin = 0;
  LONG cpMax = 0;
};

// Options and word-wrap modes.
constexpr WORD ECOOP_SET = 1;
constexpr WORD ECOOP_OR = 2;
constexpr WORD ECOOP_AND = 3;
constexpr WORD ECOOP_XOR = 4;
constexpr DWORD ECO_AUTOWORDSELECTION = 0x00000001;
constexpr DWORD ECO_NOHIDESEL = 0x00000100;
constexpr DWORD ECO_READONLY = 0x00000800;
constexpr DWORD ECO_SAVESEL = 0x00008000;
constexpr UINT WBF_OVERFLOW = 0x40;
constexpr DWORD ENM_CHANGE = 0x00000001;
constexpr DWORD ENM_REQUESTRESIZE = 0x00040000;
constexpr UINT SCF_DEFAULT = 0x0000;
constexpr UINT SCF_SELECTION = 0x0001;
constexpr UINT SCF_ALL = 0x0004;

// The notification of a control whose event mask has ENM_REQUESTRESIZE, sent (WM_NOTIFY) when
// the height its text needs changes, and when EM_REQUESTRESIZE asks for it: rc is the client
// rectangle, in the control's client coordinates, that shows all of the text at the control's
// width (the frame around the client area stays as it is). The parent may resize the control.
constexpr UINT EN_REQUESTRESIZE = 0x0701;
struct REQRESIZE {
  NMHDR nmhdr;
  RECT rc;
};

// Rich edit messages.
constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_GETPARAFORMAT = WM_USER + 61;
constexpr UINT EM_GETSELTEXT = WM_USER + 62;
constexpr UINT EM_REQUESTRESIZE = WM_USER + 65;
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
constexpr UINT EM_SETPARAFORMAT = WM_USER + 71;
constexpr UINT EM_STREAMIN = WM_USER + 73;
constexpr UINT EM_STREAMOUT = WM_USER + 74;
constexpr UINT EM_SETOPTIONS = WM_USER + 77;
constexpr UINT EM_GETOPTIONS = WM_USER + 78;
constexpr UINT EM_SETWORDWRAPMODE = WM_USER + 102;

class CRichEditCtrl : public CWnd {
 public:
  CRichEditCtrl() = default;
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // The number of bytes read or written. SF_TEXT replaces the text (or, with SFF_SELECTION, the
  // selection); other formats are not read.
  long StreamIn(int nFormat, EDITSTREAM& es);
  long StreamOut(int nFormat, EDITSTREAM& es);
  BOOL SetDefaultCharFormat(CHARFORMAT& cf);
  DWORD GetDefaultCharFormat(CHARFORMAT& cf) const;
  BOOL SetSelectionCharFormat(CHARFORMAT& cf);
  DWORD GetSelectionCharFormat(CHARFORMAT& cf) const;
  BOOL SetParaFormat(PARAFORMAT& pf);
  DWORD GetParaFormat(PARAFORMAT& pf) const;
  // Characters; an end of -1 selects to the end, a start of -1 removes the selection.
  void SetSel(long nStartChar, long nEndChar);
  void SetSel(CHARRANGE& cr) { SetSel(cr.cpMin, cr.cpMax); }
  void GetSel(long& nStartChar, long& nEndChar) const;
  void GetSel(CHARRANGE& cr) const {
    long start = 0, end = 0;
    GetSel(start, end);
    cr.cpMin = static_cast<LONG>(start);
    cr.cpMax = static_cast<LONG>(end);
  }
  std::string GetSelText() const;
  void ReplaceSel(const char* lpszNewText, BOOL bCanUndo = FALSE);
  long GetTextLength() const;
  void LimitText(long nChars = 0);
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  UINT SetOptions(WORD wOp, DWORD dwFlags);
  UINT GetOptions() const { return m_dwOptions; }
  DWORD SetEventMask(DWORD dwEventMask);
  DWORD GetEventMask() const { return m_dwEventMask; }
  COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
  void EmptyUndoBuffer();
  void RequestResize() { SendMessage(EM_REQUESTRESIZE); }
  BOOL CanUndo() const;
  BOOL Undo() { return static_cast<BOOL>(SendMessage(WM_UNDO)); }
  void Copy() { SendMessage(WM_COPY); }
  void Cut() { SendMessage(WM_CUT); }
  void Paste() { SendMessage(WM_PASTE); }
  void Clear() { SendMessage(WM_CLEAR); }

 protected:
  void TakeStateFrom(CWnd* pOld) override;
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ApplyFormat(const CHARFORMAT& cf, bool whole);
  // EN_REQUESTRESIZE with the client rectangle the text needs.
  void SendRequestResize();
  CHARFORMAT m_cfDefault;
  WORD m_wAlignment = PFA_LEFT;
  DWORD m_dwOptions = 0;
  DWORD m_dwEventMask = 0;
  long m_nLimit = 0;
  COLORREF m_crBack = RGB(255, 255, 255);
};
