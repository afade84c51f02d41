/*
 * Keeps a status bar's panes in m_panes and measures, places, draws and refreshes them by index.
 * SetIndicators builds the list; the calls that take an index do nothing or give a zero or empty
 * result when it is out of range. GetItemRect computes the positions for both DoPaint and
 * InvalidatePane, so drawing and partial repaints agree. A changed width can move the neighbours,
 * so SetPaneInfo repaints the whole bar, while a changed text repaints its own pane. OnUpdateCmdUI
 * collects state from the command handlers and applies it to the panes.
 */
#include "platform/framework/status_bar.h"

#include <algorithm>

#include "platform/framework/resource_strings.h"
#include "platform/framework/sys_metrics.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"

namespace {

constexpr int kHeight = 20;
// Serves both as the space between panes and as the padding inside a pane, on each side of its
// text.
constexpr int kGap = 2;

// The dialog font, which the panes' texts are measured and drawn in.
LOGFONT PaneFont() { return vel::MessageFont(); }

int TextWidth(const std::string& text) {
  if (text.empty()) return 0;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont font;
  const LOGFONT lf = PaneFont();
  font.CreateFontIndirect(&lf);
  CFont* old = dc.SelectObject(&font);
  const int cx = dc.GetTextExtent(text).cx;
  // The font is declared after dc and so is destroyed first; it must be out of the context by
  // then.
  dc.SelectObject(old);
  return cx;
}

}  // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateBar(pParentWnd, dwStyle, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  // Checked before the list is cleared, so a rejected call leaves the old panes in place. A count
  // of zero is valid and empties the bar.
  if (nIDCount < 0 || (nIDCount > 0 && lpIDArray == nullptr)) return FALSE;
  m_panes.clear();
  for (int i = 0; i < nIDCount; ++i) {
    // A separator keeps width 0 and no text; other panes take the width of their string as
    // measured now.
    Pane p{lpIDArray[i], SBPS_NORMAL, 0, std::string()};
    if (p.id != ID_SEPARATOR) {
      p.text = vel::LoadFrameworkString(p.id);
      p.width = TextWidth(p.text);
    }
    m_panes.push_back(std::move(p));
  }
  // The first message pane stretches.
  if (!m_panes.empty() && m_panes.front().id == ID_SEPARATOR)
    m_panes.front().style |= SBPS_STRETCH | SBPS_NOBORDERS;
  Invalidate();
  return TRUE;
}

// If several panes share an id, the first is found; -1 means there is none.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
  for (size_t i = 0; i < m_panes.size(); ++i)
    if (m_panes[i].id == nIDFind) return static_cast<int>(i);
  return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].id : 0;
}

void CStatusBar::GetItemRect(int nIndex, RECT* lpRect) const {
  if (lpRect == nullptr) return;
  *lpRect = RECT{0, 0, 0, 0};
  // The rectangle is already zeroed here, so a bad index yields an empty one, which InvalidatePane
  // skips.
  if (nIndex < 0 || nIndex >= GetCount()) return;
  CRect client;
  GetClientRect(&client);
  // Fixed panes at their widths plus a border each; the stretching panes share what is left.
  int fixed = kGap;
  int stretching = 0;
  for (const Pane& p : m_panes) {
    if (p.style & SBPS_STRETCH)
      ++stretching;
    else
      fixed += p.width + 2 * kGap + kGap;
  }
  // With a client width of 300, one stretching pane and then two fixed panes of width 40, fixed is
  // 2 + 46 + 46 = 94 and spare is 206. The panes then span 2 to 208, 210 to 254 and 256 to 300. In
  // a bar too narrow for the fixed panes, spare stops at 0 and the stretching panes vanish.
  const int spare = std::max(0, static_cast<int>(client.Width()) - fixed);
  int x = kGap;
  for (int i = 0; i < GetCount(); ++i) {
    const Pane& p = m_panes[static_cast<size_t>(i)];
    const int w = (p.style & SBPS_STRETCH) ? (stretching ? spare / stretching : 0) : p.width + 2 * kGap;
    if (i == nIndex) {
      *lpRect = RECT{x, kGap, x + w, kHeight - kGap};
      return;
    }
    x += w + kGap;
  }
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  if (nIndex < 0 || nIndex >= GetCount()) {
    nID = nStyle = 0;
    cxWidth = 0;
    return;
  }
  const Pane& p = m_panes[static_cast<size_t>(nIndex)];
  nID = p.id;
  nStyle = p.style;
  cxWidth = p.width;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  Pane& p = m_panes[static_cast<size_t>(nIndex)];
  const int width = std::max(0, cxWidth);
  if (p.id == nID && p.style == nStyle && p.width == width) return;  // nothing to draw again
  p.id = nID;
  p.style = nStyle;
  p.width = width;
  Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  if (nIndex < 0 || nIndex >= GetCount() || m_panes[static_cast<size_t>(nIndex)].style == nStyle) return;
  m_panes[static_cast<size_t>(nIndex)].style = nStyle;
  Invalidate();
}

BOOL CStatusBar::SetPaneText(int nIndex, const char* lpszNewText, BOOL bUpdate) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  std::string& text = m_panes[static_cast<size_t>(nIndex)].text;
  const char* newText = lpszNewText ? lpszNewText : "";
  if (text == newText) return TRUE;  // the pane shows it already
  // The width is not measured again, so the pane keeps its place whatever the text's length. With
  // bUpdate FALSE the new text appears at the next paint.
  text = newText;
  if (bUpdate) InvalidatePane(nIndex);
  return TRUE;
}

std::string CStatusBar::GetPaneText(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].text : std::string();
}

void CStatusBar::DrawItem(LPDRAWITEMSTRUCT) {}

// The bar is kHeight thick in either orientation; 100 is the length along it, and the stretch flag
// is ignored.
CSize CStatusBar::CalcFixedLayout(BOOL, BOOL bHorz) {
  return bHorz ? CSize(100, kHeight) : CSize(kHeight, 100);
}

void CStatusBar::InvalidatePane(int nIndex) {
  CRect rc;
  GetItemRect(nIndex, &rc);
  if (!rc.IsRectEmpty()) InvalidateRect(&rc, FALSE);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
  for (size_t i = 0; i < m_panes.size(); ++i) {
    // The message pane belongs to no command, so no handler is asked about it.
    if (m_panes[i].id == ID_SEPARATOR) continue;
    CCmdUI ui;
    ui.m_nID = m_panes[i].id;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_pOther = this;
    // Panes are never disabled for want of a handler.
    pTarget->RunCmdUIUpdate(ui, FALSE);
    // A handler may have called SetIndicators during the update. The index is checked again, and
    // the pane reference is taken only now, because rebuilding the vector would leave an earlier
    // one dangling.
    if (i >= m_panes.size()) break;
    // Only a pane whose state changed is drawn again.
    Pane& p = m_panes[i];
    UINT style = p.style;
    // A state no handler set leaves its style bit as it was. A check mark is kept as SBPS_POPOUT.
    if (ui.m_enabled) style = *ui.m_enabled ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED);
    if (ui.m_check) style = *ui.m_check ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT);
    const bool changed = style != p.style || (ui.m_text && *ui.m_text != p.text);
    p.style = style;
    if (ui.m_text) p.text = *ui.m_text;
    if (changed) InvalidatePane(static_cast<int>(i));
  }
}

void CStatusBar::DoPaint(CDC* pDC) {
  CFont font;
  const LOGFONT lf = PaneFont();
  font.CreateFontIndirect(&lf);
  // The same font as in TextWidth, so the measured widths fit the text drawn.
  CFont* old = pDC->SelectObject(&font);
  pDC->SetBkMode(TRANSPARENT);
  for (int i = 0; i < GetCount(); ++i) {
    const Pane& p = m_panes[static_cast<size_t>(i)];
    CRect rc;
    GetItemRect(i, &rc);
    if (!(p.style & SBPS_NOBORDERS)) {
      CBrush border(RGB(160, 160, 160));
      pDC->FrameRect(&rc, &border);
    }
    // Tested before SBPS_DISABLED, so DrawItem is called for a disabled owner-drawn pane too.
    if (p.style & SBPS_OWNERDRAW) {
      DRAWITEMSTRUCT dis;
      dis.CtlType = 0;
      dis.CtlID = GetDlgCtrlID();
      dis.itemID = static_cast<UINT>(i);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.hwndItem = this;
      dis.hDC = pDC->GetSafeHdc();
      dis.rcItem = rc;
      dis.itemData = 0;
      DrawItem(&dis);
      continue;
    }
    if (p.style & SBPS_DISABLED) continue;
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->TextOut(rc.left + kGap, rc.top + 1, p.text);
  }
  // Takes the local font out of the caller's context before it is destroyed.
  pDC->SelectObject(old);
}
