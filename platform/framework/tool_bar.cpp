/*
 * Keeps a row of buttons, lays them out along the bar and turns mouse input into commands for the
 * frame. LoadToolBar takes a registered resource and passes its sizes, bitmap and ids on to
 * SetSizes, LoadBitmap and SetButtons. GetItemRect is the basis of hit testing, and
 * CalcFixedLayout adds up the same lengths, so the two have to change together. The hot, pressed
 * and fly-by states are indexes into the button list, with -1 for none, and SetButtons resets them
 * when it replaces that list.
 */
#include "platform/framework/tool_bar.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "platform/framework/image_list_impl.h"
#include "platform/framework/tool_tip_ctrl.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/dc.h"

namespace {
// The map is built on first use, so resources can be registered during static initialization
// whatever the order of the source files.
std::map<UINT, ToolBarResource>& Resources() {
  static std::map<UINT, ToolBarResource> r;
  return r;
}
constexpr int kMargin = 2;
constexpr int kSeparator = 8;
}  // namespace

// Registering an id again replaces its resource in place, so a pointer from FindToolBarResource
// then shows the new contents.
void RegisterToolBarResource(UINT nID, ToolBarResource res) { Resources()[nID] = std::move(res); }

const ToolBarResource* FindToolBarResource(UINT nID) {
  auto it = Resources().find(nID);
  return it == Resources().end() ? nullptr : &it->second;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateBar(pParentWnd, dwStyle, nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  // The style and borders are stored before CreateBar, so whatever runs during creation already
  // reads the new values.
  m_dwCtrlStyle = dwCtrlStyle;
  m_cxLeftBorder = rcBorders.left;
  m_cyTopBorder = rcBorders.top;
  m_cxRightBorder = rcBorders.right;
  m_cyBottomBorder = rcBorders.bottom;
  return CreateBar(pParentWnd, dwStyle, nID);
}

// ---- image lists ---------------------------------------------------------------------------

namespace {
CImageList* ListOf(HIMAGELIST h) { return CImageList::FromHandle(h); }
}  // namespace

CImageList* CToolBarCtrl::SetImageList(CImageList* pImageList) {
  return ListOf(m_pBar->SetList(CToolBar::kNormal, pImageList ? pImageList->GetSafeHandle() : nullptr));
}
CImageList* CToolBarCtrl::GetImageList() const { return ListOf(m_pBar->m_hLists[CToolBar::kNormal]); }
CImageList* CToolBarCtrl::SetHotImageList(CImageList* pImageList) {
  return ListOf(m_pBar->SetList(CToolBar::kHot, pImageList ? pImageList->GetSafeHandle() : nullptr));
}
CImageList* CToolBarCtrl::GetHotImageList() const { return ListOf(m_pBar->m_hLists[CToolBar::kHot]); }
CImageList* CToolBarCtrl::SetDisabledImageList(CImageList* pImageList) {
  return ListOf(m_pBar->SetList(CToolBar::kDisabled, pImageList ? pImageList->GetSafeHandle() : nullptr));
}
CImageList* CToolBarCtrl::GetDisabledImageList() const {
  return ListOf(m_pBar->m_hLists[CToolBar::kDisabled]);
}
LRESULT CToolBarCtrl::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_pBar->SendMessage(message, wParam, lParam);
}

// The message handler and the CToolBarCtrl setters both end here. The bar keeps only the handle. A
// null handle removes the list but leaves the image and button sizes as they are.
HIMAGELIST CToolBar::SetList(ImageKind kind, HIMAGELIST hList) {
  const HIMAGELIST old = m_hLists[kind];
  m_hLists[kind] = hList;
  if (kind == kNormal && hList != nullptr) {
    // The bar's images are the list's size, and its buttons hold them.
    const QSize size = vel::ImageListSize(hList);
    if (!size.isEmpty()) {
      m_sizeImage = CSize(size.width(), size.height());
      // The buttons only grow. From the default 23 x 22, a list of 16 x 15 images changes nothing
      // (16 + 7, 15 + 7), while 24 x 24 images give buttons of 31 x 31.
      m_sizeButton = CSize(std::max<int>(m_sizeButton.cx, size.width() + 7),
                           std::max<int>(m_sizeButton.cy, size.height() + 7));
      if (CFrameWnd* f = GetDockingFrame(); f && m_hWnd) f->RecalcLayout();
    }
  }
  if (m_hWnd) Invalidate();
  return old;
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const auto list = reinterpret_cast<HIMAGELIST>(lParam);
  switch (message) {
    case TB_SETIMAGELIST:
      return reinterpret_cast<LRESULT>(SetList(kNormal, list));
    case TB_SETHOTIMAGELIST:
      return reinterpret_cast<LRESULT>(SetList(kHot, list));
    case TB_SETDISABLEDIMAGELIST:
      return reinterpret_cast<LRESULT>(SetList(kDisabled, list));
    case TB_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(m_hLists[kNormal]);
    case TB_GETHOTIMAGELIST:
      return reinterpret_cast<LRESULT>(m_hLists[kHot]);
    case TB_GETDISABLEDIMAGELIST:
      return reinterpret_cast<LRESULT>(m_hLists[kDisabled]);
    // No mouse move arrives once the pointer has left, so the hot button and the prompt are
    // cleared here. SetHot and SetFlyBy ask for this message through TrackMouseLeave.
    case WM_MOUSELEAVE:
      SetHot(-1);
      SetFlyBy(-1);
      return 0;
    default:
      return CControlBar::WindowProc(message, wParam, lParam);
  }
}

// Disabled buttons count as hits, so they have tips too; separators do not and fall through to the
// base class. With a null pTI just the command id is returned.
INT_PTR CToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  const int i = HitTest(point);
  if (i < 0) return CControlBar::OnToolHitTest(point, pTI);
  const UINT id = m_buttons[static_cast<size_t>(i)].id;
  if (pTI != nullptr) {
    pTI->hwnd = const_cast<CToolBar*>(this);
    pTI->uId = id;
    GetItemRect(i, &pTI->rect);
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return static_cast<INT_PTR>(id);
}

// ---- buttons -------------------------------------------------------------------------------

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
  const ToolBarResource* res = FindToolBarResource(nIDResource);
  if (res == nullptr) return FALSE;
  // The sizes go in before SetButtons, which has the frame recalculate its layout from them. The 7
  // extra pixels each way are the same allowance SetList uses.
  SetSizes(CSize(res->cxImage + 7, res->cyImage + 7), CSize(res->cxImage, res->cyImage));
  // A tool bar whose bitmap is not registered still has its buttons.
  LoadBitmap(res->bitmapId ? res->bitmapId : nIDResource);
  return SetButtons(res->ids.data(), static_cast<int>(res->ids.size()));
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
  m_nBitmapID = nIDResource;
  // The old bitmap is released first, so a failed load does not leave the previous images behind.
  // The new id is kept even then.
  m_bitmap.DeleteObject();
  const BOOL ok = m_bitmap.LoadBitmap(nIDResource);
  Invalidate();
  return ok;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  // A count of 0 is valid, even with a null array, and empties the bar.
  if (nIDCount < 0 || (nIDCount > 0 && lpIDArray == nullptr)) return FALSE;
  m_buttons.clear();
  // The old indexes would point at other buttons, or past the end of a shorter list.
  m_nHot = m_nPressed = -1;
  m_nFlyBy = -1;
  // Separators use up no image number: the ids 10, 0, 11 give image 0, a gap of width 8, then
  // image 1.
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

// Separators are passed over, so looking for id 0 does not find one. With duplicate ids the first
// button wins.
int CToolBar::CommandToIndex(UINT nIDFind) const {
  for (size_t i = 0; i < m_buttons.size(); ++i)
    if (!(m_buttons[i].style & TBBS_SEPARATOR) && m_buttons[i].id == nIDFind) return static_cast<int>(i);
  return -1;
}

// The 0 for an index out of range is also the id of a separator, so the result alone does not tell
// them apart.
UINT CToolBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].id : 0;
}

bool CToolBar::Horizontal() const { return (GetAlignment() & CBRS_ORIENT_HORZ) != 0; }

void CToolBar::GetItemRect(int nIndex, RECT* lpRect) const {
  if (lpRect == nullptr) return;
  *lpRect = RECT{0, 0, 0, 0};
  if (nIndex < 0 || nIndex >= GetCount()) return;
  // Positions are summed from the start of the bar. With 23 x 22 buttons in a horizontal bar, a
  // button, a separator of 8 and a button span x 2-25, 25-33 and 33-56.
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
  // Changing the separator bit changes the meaning of the image value between image number and
  // width, and so the length of the bar. A button with image 3 becomes a gap 3 pixels wide;
  // SetButtonInfo sets both values at once.
  const bool layout = (b.style & TBBS_SEPARATOR) != (nStyle & TBBS_SEPARATOR);
  b.style = nStyle;
  if (CFrameWnd* f = GetDockingFrame(); layout && f) f->RecalcLayout();
  Invalidate();
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
  // An index out of range reads as a plain button with id 0 and image 0, as the caller gets no
  // other sign.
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
  // The layout is redone even if the style is unchanged, because iImage may be a separator's new
  // width.
  if (CFrameWnd* f = GetDockingFrame()) f->RecalcLayout();
  Invalidate();
}

// The direction comes from the argument, not from the bar's present alignment. Two 23 x 22 buttons
// with a separator of 8 give 4 + 23 + 8 + 23 = 58 by 22 + 4 = 26 when horizontal.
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
    // The update handler may have replaced the buttons with a shorter list. For the same reason
    // the loop goes by index and holds no reference across the call.
    if (i >= m_buttons.size()) break;
    UINT style = m_buttons[i].style;
    // A state the handler did not set keeps its old value. The radio state is applied after the
    // check state, so it decides the checked bit when both are set.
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
  // Repainting once, and only after a real change, keeps repeated idle updates from redrawing the
  // bar each time.
  if (changed) Invalidate();
}

// Disabled buttons are returned too, so callers that act on a button test TBBS_DISABLED
// themselves. A rectangle excludes its right and bottom edges, so neighbouring items never share a
// point.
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
  m_bPressedInside = true;
  // With the capture the bar also gets the release when it happens outside its window, and can end
  // the press.
  SetCapture();
  Invalidate();
}

void CToolBar::SetFlyBy(int nButton) {
  // Mouse moves within one button stop here, so the frame's text is set only when the button
  // changes.
  if (!(GetBarStyle() & CBRS_FLYBY) || nButton == m_nFlyBy) return;
  m_nFlyBy = nButton;
  if (nButton >= 0) vel::TrackMouseLeave(this);
  CFrameWnd* frame = GetDockingFrame();
  if (frame == nullptr) frame = GetParentFrame();
  if (frame == nullptr || CWnd::FromHandle(frame) == nullptr) return;
  if (nButton >= 0)
    frame->SetMessageText(m_buttons[static_cast<size_t>(nButton)].id);
  else
    frame->SetMessageText("");
}

void CToolBar::OnMouseMove(UINT, CPoint point) {
  const int i = HitTest(point);
  // A fly-by bar shows the prompt of the button under the pointer, enabled or not.
  SetFlyBy(i);
  if (m_nPressed >= 0) {
    // A pressed button shows down while the mouse is on it; releasing elsewhere runs nothing.
    if ((i == m_nPressed) != m_bPressedInside) {
      m_bPressedInside = i == m_nPressed;
      Invalidate();
    }
    // While a button is held down the hot button stays as it was.
    return;
  }
  // A disabled button counts as none, so moving onto it also clears the previous hot button.
  SetHot(i >= 0 && !(m_buttons[static_cast<size_t>(i)].style & TBBS_DISABLED) ? i : -1);
}

void CToolBar::SetHot(int nHot) {
  if (nHot == m_nHot) return;
  m_nHot = nHot;
  if (nHot >= 0) vel::TrackMouseLeave(this);
  Invalidate();
}

void CToolBar::OnLButtonUp(UINT, CPoint point) {
  // The index is copied and the pressed state cleared before the capture is released and the
  // command sent, since either can bring further messages to the bar.
  const int pressed = m_nPressed;
  m_nPressed = -1;
  m_bPressedInside = false;
  if (GetCapture() == this) ReleaseCapture();
  Invalidate();
  // The press is dropped if it began elsewhere, if the pointer has moved to another place, or if
  // SetButtons ran meanwhile and reset the index.
  if (pressed < 0 || HitTest(point) != pressed) return;
  Button& b = m_buttons[static_cast<size_t>(pressed)];
  // An idle update can disable the button between press and release.
  if (b.style & TBBS_DISABLED) return;
  // A check button changes its own state; the update handlers may set it again.
  if (b.style & TBBS_CHECKBOX) {
    // A click on a button of a group can only check it, so a second click leaves it checked;
    // without TBBS_GROUP each click toggles it.
    if (b.style & TBBS_GROUP) {
      b.style |= TBBS_CHECKED;
    } else {
      b.style ^= TBBS_CHECKED;
    }
  }
  // The command goes last: its handler then sees the new check state through GetButtonStyle, and
  // may rebuild the buttons, as b is not used after the call.
  if (CFrameWnd* frame = GetDockingFrame(); frame && CWnd::FromHandle(frame))
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(b.id, 0), 0);
}
