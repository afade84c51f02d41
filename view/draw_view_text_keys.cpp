// The drawing view's keys for in-place typing: characters and input-method characters become the
// text tool's two-byte key pairs, Shift and the editing keys reach it with the marker 0x60, and the
// text-box tool's editor takes the input-method characters while it is open. Also the
// invalidation of the typing's repaint polygons.
#include "platform/framework/messages.h"
#include "platform/gdi/rgn.h"
#include "text/text_layout.h"
#include "view/draw_view.h"

namespace {

// The second byte of the editing keys' pairs.
constexpr BYTE kEditKey = 0x60;

}  // namespace

void CDrawView::InvalQuad(POINT* quad) {
  const CPoint scroll = GetScrollPosition();
  for (int k = 0; k < 4; ++k) {
    DocToClient(quad[k]);
    quad[k].x -= scroll.x;
    quad[k].y -= scroll.y;
  }
  ExpandQuad(quad);
  if (!GetSafeHwnd()) return;
  CRgn rgn;
  if (rgn.CreatePolygonRgn(quad, 4, WINDING)) InvalidateRgn(&rgn, TRUE);
}

void CDrawView::TextToolKeyDown(UINT nChar) {
  if (m_toolMode != kToolText) return;
  m_textTool.m_pView = this;
  if (nChar == VK_SHIFT) {
    m_textTool.SetShiftDown(TRUE);
  } else if (nChar >= VK_LEFT && nChar <= VK_DOWN) {
    const BYTE key[2] = {static_cast<BYTE>(nChar), kEditKey};
    m_textTool.HandleKey(key);
  }
}

void CDrawView::TextToolKeyUp(UINT nChar) {
  if (m_toolMode != kToolText) return;
  m_textTool.m_pView = this;
  if (nChar == VK_SHIFT) {
    m_textTool.SetShiftDown(FALSE);
  } else if (nChar == VK_DELETE) {
    const BYTE key[2] = {static_cast<BYTE>(VK_DELETE), kEditKey};
    m_textTool.HandleKey(key);
  }
}

void CDrawView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_toolMode == kToolText) {
    m_textTool.m_pView = this;
    const BYTE key[2] = {static_cast<BYTE>(nChar & 0xFF), 0};
    m_textTool.HandleKey(key);
  } else if (nChar == VK_SPACE) {
    OnToolSelect();
  } else if (IsPresenting()) {
    if (nChar == '"')
      GoNextPage();
    else if (nChar == '!')
      GoPrevPage();
  }
  CScrollView::OnChar(nChar, nRepCnt, nFlags);
}

LRESULT CDrawView::OnImeChar(WPARAM wParam, LPARAM lParam) {
  if (m_toolMode == kToolText) {
    m_textTool.m_pView = this;
    const auto code = static_cast<unsigned>(wParam & 0xFFFF);
    BYTE key[2] = {static_cast<BYTE>(code), 0};
    if (code >= 0x100) {
      key[0] = static_cast<BYTE>(code >> 8);
      key[1] = static_cast<BYTE>(code & 0xFF);
    }
    m_textTool.HandleKey(key);
  } else if (m_toolMode == kToolTextBox) {
    if (CRichEditCtrl* pEdit = m_textBoxTool.GetEditControl())
      pEdit->SendMessage(WM_IME_CHAR, wParam, lParam);
  }
  // No default processing: the character must not come again as character messages.
  return 0;
}
