// The Hanja input aid: a window holding an edit field, the candidate grid and its vertical scroll
// bar. The character at the edit field's caret is the current syllable; the grid shows the Hanja
// read with it, and a click on one replaces the syllable in the field by it and moves on to the
// next syllable.
//
// The field's text is handled in the Korean double-byte code (EUC-KR), as the grid's codes are:
// offsets into it are bytes, a Hangul syllable or a Hanja is two bytes, and a character the code
// cannot hold counts as the one byte "?". The edit field itself keeps its text as it is, so
// replacing a syllable changes nothing else in it.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/scroll_bar.h"
#include "text/hanja_edit.h"
#include "text/hanja_grid.h"

class CHanjaPanel : public CWnd {
 public:
  static constexpr UINT kEditId = 1;
  static constexpr UINT kScrollBarId = 2;
  static constexpr UINT kGridId = 3;

  CHanjaPanel() = default;

  // Puts the Hanja code (two bytes) in place of the character at the selection start (the last
  // character when the selection is at the end), selects the next character and makes the next
  // syllable current.
  void ReplaceWithHanja(const BYTE* code);
  // The scroll bar's range: 0 to nMax.
  void SetScrollRange(int nMax);

  // Makes the character at the selection start the current syllable when the start lies inside
  // the text, then repaints the grid with that syllable's reading; with bEvenOutside FALSE nothing
  // happens for a start at the end of the text.
  void TakeSyllableAtCaret(BOOL bEvenOutside);
  // Widens the edit selection back by one character.
  void WidenSelection();
  // Where the marker is drawn: the area left of the text rectangle.
  CRect MarkerRect() const;

  // The edit field's text in the Korean code, as last read.
  const std::string& EditText() const { return m_strEdit; }
  // The selection in bytes of the edit text (reads the field).
  void GetEditSel(int& nStart, int& nEnd);
  // Selects bytes nStart to nEnd of the edit text, whole characters, and scrolls to them.
  void SetEditSel(int nStart, int nEnd);

  CHanjaEdit m_edit;
  CScrollBar m_scrollBar;
  CHanjaGrid m_grid;
  std::string m_strEdit;        // the edit text in the Korean code
  BYTE m_syllable[2] = {0, 0};  // the current syllable (0, 0: none)
  std::string m_strSyllable;    // the syllable string, drawn in the text rectangle
  CRect m_rcText;
  BOOL m_bShow = FALSE;     // paint the syllables
  BOOL m_bChanged = FALSE;  // the field changed since the last click into it
  int m_nRowRange = 0;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

 private:
  // One character of the edit text: its first byte and its position in the edit field.
  struct CharStart {
    int byte;
    int pos;
  };
  // Reads the field's text into m_strEdit and m_chars.
  void ReadEdit();
  int ToPos(int nByte) const;
  int ToByte(int nPos) const;
  // The end of the character at nByte, and the start of the one before it.
  int CharEnd(int nByte) const;
  int CharBefore(int nByte) const;
  // Makes the character at nByte (inside the text) the current syllable and shows its reading.
  void SetSyllableAt(int nByte);
  void UpdateReading();
  CRect SyllableRect() const;
  void Layout(int cx, int cy);

  std::vector<CharStart> m_chars;  // every character, then the end of the text
};
