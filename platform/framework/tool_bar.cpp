#include "platform/framework/tool_bar.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/sys_color.h"

namespace {
std::map<UINT, ToolBarResource>& Resources() {
  static std::map<UINT, ToolBarResource> r;
  return r;
}
constexpr int kMargin = 2;
constexpr int kSeparator = 8;
}  // namespace

void RegisterToolBarResource(UINT nID, ToolBarResource res) { Resources()[nID] = std::move(res); }

const ToolBarResource* FindToolBarResource(UINT nID) {
  auto it = Resources().find(nID);
  return it == Resources().end() ? nullptr : &it->second;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateBar(pParentWnd, dwStyle, nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  m_dwCtrlStyle = dwCtrlStyle;
  m_cxLeftBorder = rcBorders.left;
  m_cyTopBorder = rcBorders.top;
  m_cxRightBorder = rcBorders.right;
  m_cyBottomBorder = rcBorders.bottom;
  return CreateBar(pParentWnd, dwStyle, nID);
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
  const ToolBarResource* res = FindToolBarResource(nIDResource);
  if (res == nullptr) return FALSE;
  SetSizes(CSize(res->cxImage + 7, res->cyImage + 7), CSize(res->cxImage, res->cyImage));
  // A tool bar whose bitmap is not registered still has its buttons.
  LoadBitmap(res->bitmapId ? res->bitmapId : nIDResource);
  return SetButtons(res->ids.data(), static_cast<int>(res->ids.size()));
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
  m_nBitmapID = nIDResource;
  m_bitmap.DeleteObject();
  const BOOL ok = m_bitmap.LoadBitmap(nIDResource);
  Invalidate();
  return ok;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  if (nIDCount < 0 || (nIDCount > 0 && lpIDArray == nullptr)) return FALSE;
  m_buttons.clear();
  int image = 0;
  for (int i = 0; i < nIDCount; ++i) {
    if (lpIDArray[i] == ID_SEPARATOR)
      m_buttons.push_back({ID_SEPARATOR, TBBS_SEPARATOR, kSeparator});
    else
      m_buttons.push_back({lpIDArray[i], TBBS_BUTTON, image++});
  }
  if (CFrameWnd* f = GetDockingFrame()) f->RecalcLayout();
  Invalidate();
  return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
  m_sizeButton = sizeButton;
  m_sizeImage = sizeImage;
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
  for (size_t i = 0; i < m_buttons.size(); ++i)
    if (!(m_buttons[i].style & TBBS_SEPARATOR) && m_buttons[i].id == nIDFind) return static_cast<int>(i);
  return -1;
}

UINT CToolBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].id : 0;
}

bool CToolBar::Horizontal() const { return IsFloating() || (GetDockSide() & CBRS_ORIENT_HORZ) != 0; }

void CToolBar::GetItemRect(int nIndex, RECT* lpRect) const {
  if (lpRect == nullptr) return;
  *lpRect = RECT{0, 0, 0, 0};
  if (nIndex < 0 || nIndex >= GetCount()) return;
  int pos = kMargin;
  const bool horz = Horizontal();
  for (int i = 0; i <= nIndex; ++i) {
    const Button& b = m_buttons[static_cast<size_t>(i)];
    // A separator's width is its image value (8 unless set otherwise).
    const int len = (b.style & TBBS_SEPARATOR) ? b.image : (horz ? m_sizeButton.cx : m_sizeButton.cy);
    if (i == nIndex) {
      *lpRect = horz ? RECT{pos, kMargin, pos + len, kMargin + m_sizeButton.cy}
                     : RECT{kMargin, pos, kMargin + m_sizeButton.cx, pos + len};
      return;
    }
    pos += len;
  }
}

UINT CToolBar::GetButtonStyle(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].style : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  Button& b = m_buttons[static_cast<size_t>(nIndex)];
  const bool layout = (b.style & TBBS_SEPARATOR) != (nStyle & TBBS_SEPARATOR);
  b.style = nStyle;
  if (CFrameWnd* f = GetDockingFrame(); layout && f) f->RecalcLayout();
  Invalidate();
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
  if (nIndex < 0 || nIndex >= GetCount()) {
    nID = 0;
    nStyle = 0;
    iImage = 0;
    return;
  }
  const Button& b = m_buttons[static_cast<size_t>(nIndex)];
  nID = b.id;
  nStyle = b.style;
  iImage = b.image;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  m_buttons[static_cast<size_t>(nIndex)] = {nID, nStyle, iImage};
  if (CFrameWnd* f = GetDockingFrame()) f->RecalcLayout();
  Invalidate();
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL bHorz) {
  int len = 2 * kMargin;
  for (const Button& b : m_buttons)
    len += (b.style & TBBS_SEPARATOR) ? b.image : (bHorz ? m_sizeButton.cx : m_sizeButton.cy);
  return bHorz ? CSize(len, m_sizeButton.cy + 2 * kMargin) : CSize(m_sizeButton.cx + 2 * kMargin, len);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  bool changed = false;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i].style & TBBS_SEPARATOR) continue;
    CCmdUI ui;
    ui.m_nID = m_buttons[i].id;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_pOther = this;
    pTarget->RunCmdUIUpdate(ui, bDisableIfNoHndler);
    if (i >= m_buttons.size()) break;
    UINT style = m_buttons[i].style;
    if (ui.m_enabled) style = *ui.m_enabled ? (style & ~TBBS_DISABLED) : (style | TBBS_DISABLED);
    if (ui.m_check)
      style = (style & ~(TBBS_CHECKED | TBBS_INDETERMINATE)) | (*ui.m_check == 1   ? TBBS_CHECKED
                                                                : *ui.m_check == 2 ? TBBS_INDETERMINATE
                                                                                   : 0);
    if (ui.m_radio) style = *ui.m_radio ? (style | TBBS_CHECKED) : (style & ~TBBS_CHECKED);
    if (style != m_buttons[i].style) {
      m_buttons[i].style = style;
      changed = true;
    }
  }
  if (changed) Invalidate();
}

int CToolBar::HitTest(CPoint pt) const {
  for (int i = 0; i < GetCount(); ++i) {
    CRect rc;
    GetItemRect(i, &rc);
    if (!(m_buttons[static_cast<size_t>(i)].style & TBBS_SEPARATOR) && rc.PtInRect(pt)) return i;
  }
  return -1;
}

void CToolBar::OnLButtonDown(UINT, CPoint point) {
  const int i = HitTest(point);
  if (i < 0 || (m_buttons[static_cast<size_t>(i)].style & TBBS_DISABLED)) return;
  m_nPressed = i;
  SetCapture();
  Invalidate();
}

void CToolBar::OnLButtonUp(UINT, CPoint point) {
  const int pressed = m_nPressed;
  m_nPressed = -1;
  if (GetCapture() == this) ReleaseCapture();
  Invalidate();
  if (pressed < 0 || HitTest(point) != pressed) return;
  Button& b = m_buttons[static_cast<size_t>(pressed)];
  if (b.style & TBBS_DISABLED) return;
  // A check button changes its own state; the update handlers may set it again.
  if (b.style & TBBS_CHECKBOX) {
    if (b.style & TBBS_GROUP) {
      b.style |= TBBS_CHECKED;
    } else {
      b.style ^= TBBS_CHECKED;
    }
  }
  if (CFrameWnd* frame = GetDockingFrame(); frame && CWnd::FromHandle(frame))
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(b.id, 0), 0);
}

void CToolBar::DoPaint(CDC* pDC) {
  for (int i = 0; i < GetCount(); ++i) {
    const Button& b = m_buttons[static_cast<size_t>(i)];
    CRect rc;
    GetItemRect(i, &rc);
    if (b.style & TBBS_SEPARATOR) {
      CPen pen(PS_SOLID, 1, RGB(160, 160, 160));
      CPen* old = pDC->SelectObject(&pen);
      if (Horizontal()) {
        pDC->MoveTo(rc.CenterPoint().x, rc.top + 2);
        pDC->LineTo(rc.CenterPoint().x, rc.bottom - 2);
      } else {
        pDC->MoveTo(rc.left + 2, rc.CenterPoint().y);
        pDC->LineTo(rc.right - 2, rc.CenterPoint().y);
      }
      pDC->SelectObject(old);
      continue;
    }
    const bool down = i == m_nPressed || (b.style & TBBS_CHECKED);
    CBrush face(down ? RGB(200, 215, 235) : GetSysColor(COLOR_BTNFACE));
    pDC->FillRect(&rc, &face);
    if (down) {
      CBrush frame(RGB(90, 120, 170));
      pDC->FrameRect(&rc, &frame);
    }
    BITMAP bm{};
    if (m_bitmap.GetSafeHandle() && m_bitmap.GetBitmap(&bm) && b.image >= 0 &&
        int64_t{b.image} * m_sizeImage.cx + m_sizeImage.cx <= bm.bmWidth) {
      // The button's cell of the strip, centred (one pixel lower while pressed).
      CDC mem;
      mem.CreateCompatibleDC(pDC);
      CBitmap* old = mem.SelectObject(&m_bitmap);
      const int x = rc.left + (rc.Width() - m_sizeImage.cx) / 2 + (down ? 1 : 0);
      const int y = rc.top + (rc.Height() - m_sizeImage.cy) / 2 + (down ? 1 : 0);
      pDC->BitBlt(x, y, m_sizeImage.cx, std::min<int>(m_sizeImage.cy, bm.bmHeight), &mem,
                  b.image * m_sizeImage.cx, 0, SRCCOPY);
      mem.SelectObject(old);
      if (b.style & TBBS_DISABLED) {
        // A disabled button shows its image greyed and faded towards the face.
        for (int py = y; py < y + m_sizeImage.cy; ++py)
          for (int px = x; px < x + m_sizeImage.cx; ++px) {
            const COLORREF c = pDC->GetPixel(px, py);
            const int grey = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
            const int light = 128 + grey / 2;
            pDC->SetPixel(px, py, RGB(light, light, light));
          }
      }
      continue;
    }
    // Without a bitmap the button shows its image number.
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor((b.style & TBBS_DISABLED) ? RGB(160, 160, 160) : RGB(0, 0, 0));
    const std::string label = std::to_string(b.image);
    pDC->TextOut(rc.left + 4, rc.top + 3, label.c_str(), static_cast<int>(label.size()));
  }
}
