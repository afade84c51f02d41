#include "text/hanja_panel.h"

#include <algorithm>

#include "platform/base/codec.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/scroll_view.h"  // the scroll codes
#include "platform/gdi/font.h"
#include "platform/gdi/sys_color.h"

namespace {

// The layout: the edit field along the top, the syllables below it, the grid with its scroll bar
// under them.
constexpr int kMargin = 8;
constexpr int kEditHeight = 24;
constexpr int kScrollBarWidth = 16;
constexpr int kSyllableOffset = 80;  // the current syllable, left of the text rectangle
constexpr int kMarkerOffset = 40;    // the marker, left of the text rectangle
constexpr CRect kTextRect(96, 40, 144, 84);
constexpr int kGridTop = 92;

constexpr int kPanelFontHeight = 40;
constexpr BYTE kMarker[2] = {0xA2, 0xD1};  // the pointing hand
constexpr COLORREF kTextRectColor = 0xC0C0C0;

}  // namespace

int CHanjaPanel::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  SetBackgroundColor(GetSysColor(COLOR_3DFACE));
  m_rcText = kTextRect;
  // The field is an ordinary edit control that the aid's edit class takes over, so that its
  // notifications and clicks come to it.
  CEdit field;
  if (!field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, kEditId) ||
      !m_edit.SubclassDlgItem(kEditId, this))
    return -1;
  if (!m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarId)) return -1;
  if (!m_grid.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kGridId)) return -1;
  SetScrollRange(0);
  CRect client;
  GetClientRect(&client);
  Layout(client.Width(), client.Height());
  return 0;
}

void CHanjaPanel::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Layout(cx, cy);
}

void CHanjaPanel::Layout(int cx, int cy) {
  const int right = std::max(kMargin, cx - kMargin);
  const int bottom = std::max(kGridTop, cy - kMargin);
  const int bar = std::max(kMargin, right - kScrollBarWidth);
  if (m_edit.GetSafeHwnd()) m_edit.MoveWindow(kMargin, kMargin, right - kMargin, kEditHeight);
  if (m_grid.GetSafeHwnd()) m_grid.MoveWindow(kMargin, kGridTop, bar - kMargin, bottom - kGridTop);
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.MoveWindow(bar, kGridTop, right - bar, bottom - kGridTop);
}

// ---- the edit text in bytes --------------------------------------------------------------------

void CHanjaPanel::ReadEdit() {
  const std::string text = m_edit.GetSafeHwnd() ? m_edit.GetWindowText() : std::string();
  m_strEdit.clear();
  m_chars.clear();
  int pos = 0;
  size_t i = 0;
  while (i < text.size()) {
    char32_t ch = 0;
    const size_t n = std::max<size_t>(1, DecodeUtf8(text, i, ch));
    m_chars.push_back({static_cast<int>(m_strEdit.size()), pos});
    m_strEdit += Utf8ToEucKr(std::string_view(text).substr(i, n));
    pos += n == 4 ? 2 : 1;  // positions in the field count UTF-16 units
    i += n;
  }
  m_chars.push_back({static_cast<int>(m_strEdit.size()), pos});
}

int CHanjaPanel::ToPos(int nByte) const {
  const auto it = std::lower_bound(m_chars.begin(), m_chars.end(), nByte,
                                   [](const CharStart& c, int b) { return c.byte < b; });
  return it == m_chars.end() ? m_chars.back().pos : it->pos;
}

int CHanjaPanel::ToByte(int nPos) const {
  const auto it = std::lower_bound(m_chars.begin(), m_chars.end(), nPos,
                                   [](const CharStart& c, int p) { return c.pos < p; });
  return it == m_chars.end() ? m_chars.back().byte : it->byte;
}

int CHanjaPanel::CharEnd(int nByte) const {
  const auto it = std::upper_bound(m_chars.begin(), m_chars.end(), nByte,
                                   [](int b, const CharStart& c) { return b < c.byte; });
  return it == m_chars.end() ? m_chars.back().byte : it->byte;
}

int CHanjaPanel::CharBefore(int nByte) const {
  const auto it = std::lower_bound(m_chars.begin(), m_chars.end(), nByte,
                                   [](const CharStart& c, int b) { return c.byte < b; });
  return it == m_chars.begin() ? 0 : std::prev(it)->byte;
}

void CHanjaPanel::GetEditSel(int& nStart, int& nEnd) {
  ReadEdit();
  int start = 0, end = 0;
  if (m_edit.GetSafeHwnd()) m_edit.GetSel(start, end);
  nStart = ToByte(start);
  nEnd = ToByte(end);
}

void CHanjaPanel::SetEditSel(int nStart, int nEnd) {
  if (!m_edit.GetSafeHwnd()) return;
  // The field's own edit control scrolls the selection into view.
  m_edit.SetSel(ToPos(nStart), ToPos(nEnd));
}

// ---- the current syllable ----------------------------------------------------------------------

void CHanjaPanel::SetSyllableAt(int nByte) {
  const int end = CharEnd(nByte);
  // A single-byte character is a syllable without a reading: the grid shows nothing for it.
  m_syllable[0] = static_cast<BYTE>(m_strEdit[nByte]);
  m_syllable[1] = end - nByte == 2 ? static_cast<BYTE>(m_strEdit[nByte + 1]) : 0;
  InvalidateRect(SyllableRect());
  UpdateReading();
}

void CHanjaPanel::UpdateReading() {
  m_grid.Invalidate();
  m_grid.UpdateReading();
  m_nRowRange = m_grid.m_nRowRange;
  SetScrollRange(m_nRowRange);
  // The grid starts again at its first row; the bar shows it there.
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.SetScrollPos(m_grid.m_nRowOffset);
}

void CHanjaPanel::TakeSyllableAtCaret(BOOL bEvenOutside) {
  int start = 0, end = 0;
  GetEditSel(start, end);
  const bool inside = start < static_cast<int>(m_strEdit.size());
  if (inside) {
    SetSyllableAt(start);
  } else if (bEvenOutside) {
    UpdateReading();
  }
}

void CHanjaPanel::WidenSelection() {
  int start = 0, end = 0;
  GetEditSel(start, end);
  SetEditSel(CharBefore(start), end);
}

// ---- replacing ---------------------------------------------------------------------------------

void CHanjaPanel::ReplaceWithHanja(const BYTE* code) {
  int s = 0, selEnd = 0;
  GetEditSel(s, selEnd);
  const int length = static_cast<int>(m_strEdit.size());
  if (length == 0) return;  // nothing to replace
  if (s >= length) {
    s = CharBefore(length);
    SetEditSel(s, length);
  }
  // The character at s, whatever its width, becomes the Hanja; the rest of the field stays as
  // it is.
  const int charEnd = CharEnd(s);
  const char hanja[2] = {static_cast<char>(code[0]), static_cast<char>(code[1])};
  m_strEdit.replace(static_cast<size_t>(s), static_cast<size_t>(charEnd - s), hanja, 2);
  m_edit.SetSel(ToPos(s), ToPos(charEnd));
  m_edit.ReplaceSel(EucKrToUtf8(std::string_view(hanja, 2)).c_str());
  ReadEdit();

  const int next = s + 2;
  SetEditSel(next, CharEnd(next));
  if (next >= static_cast<int>(m_strEdit.size())) return;
  if (m_bShow) {
    SetSyllableAt(next);
    return;
  }
  // The next syllable that has Hanja, character by character, so that no pair of bytes from two
  // neighbouring characters is taken for one.
  for (int p = next; p < static_cast<int>(m_strEdit.size()); p = CharEnd(p)) {
    if (CharEnd(p) - p != 2) continue;
    const BYTE pair[2] = {static_cast<BYTE>(m_strEdit[p]), static_cast<BYTE>(m_strEdit[p + 1])};
    if (m_grid.FindReading(pair) < 0) continue;
    SetEditSel(p, p + 2);
    SetSyllableAt(p);
    return;
  }
  SetEditSel(s, s + 2);
}

void CHanjaPanel::SetScrollRange(int nMax) {
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.SetScrollRange(0, nMax);
}

void CHanjaPanel::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  (void)nPos, (void)pScrollBar;
  int pos = m_scrollBar.GetScrollPos();
  switch (nSBCode) {
    case SB_LINEUP:
      pos -= 1;
      break;
    case SB_LINEDOWN:
      pos += 1;
      break;
    case SB_PAGEUP:
      pos -= 10;
      break;
    case SB_PAGEDOWN:
      pos += 10;
      break;
    case SB_TOP:
      pos = 0;
      break;
    case SB_BOTTOM:
      pos = 100;  // the bar keeps it within its range: the last rows
      break;
    default:
      return;
  }
  m_scrollBar.SetScrollPos(pos);
  m_grid.m_nRowOffset = m_scrollBar.GetScrollPos();
  m_grid.Invalidate();
}

// ---- painting ----------------------------------------------------------------------------------

CRect CHanjaPanel::MarkerRect() const {
  return CRect(m_rcText.left - kMarkerOffset, m_rcText.top, m_rcText.left, m_rcText.bottom);
}

CRect CHanjaPanel::SyllableRect() const {
  return CRect(m_rcText.left - kSyllableOffset, m_rcText.top, m_rcText.left - kMarkerOffset, m_rcText.bottom);
}

void CHanjaPanel::OnPaint() {
  CPaintDC dc(this);
  if (!m_bShow) return;
  CFont font;
  font.CreateFont(kPanelFontHeight, 0, 0, 0, 700, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_TT_ALWAYS, 0,
                  0, kHanjaFace);
  CFont* old = dc.SelectObject(&font);
  dc.SetBkColor(GetSysColor(COLOR_3DFACE));
  const std::string text = EucKrToUtf8(m_strSyllable);
  const int x = m_rcText.left, y = m_rcText.top;
  if (m_syllable[0] == 0) {
    dc.TextOut(x - kSyllableOffset, y, text);
  } else {
    const char syllable[2] = {static_cast<char>(m_syllable[0]), static_cast<char>(m_syllable[1])};
    dc.TextOut(x - kSyllableOffset, y, EucKrToUtf8(std::string_view(syllable, m_syllable[1] ? 2 : 1)));
    dc.FillSolidRect(&m_rcText, kTextRectColor);
    dc.TextOut(x - kMarkerOffset, y,
               EucKrToUtf8(std::string_view(reinterpret_cast<const char*>(kMarker), sizeof(kMarker))));
    dc.TextOut(x, y, text);
  }
  dc.SelectObject(old);
}
