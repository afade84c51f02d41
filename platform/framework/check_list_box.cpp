/*
 * Adds a check box column to an owner-drawn list box. Each row's check and disabled flag live in
 * the list widget's item data, while the object itself holds only the check style. The creation
 * and subclassing paths force an owner-drawn style, because the boxes are painted when WM_DRAWITEM
 * reaches OnChildNotify, which then passes the rest of the row to DrawItem. Mouse and space bar
 * input arrives in DefWindowProc and goes through Toggle, which stores the new check and notifies
 * the parent.
 */
#include "platform/framework/check_list_box.h"

#include <QListWidget>

#include "platform/framework/control_impl.h"
#include "platform/framework/owner_draw_delegate.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/sys_color.h"

namespace {
// Null when there is no widget or it is not a QListWidget, so callers test the result before using
// it.
QListWidget* List(const vel::WndImpl* impl) { return qobject_cast<QListWidget*>(impl->widget.data()); }
// The roles follow kItemDataRole so that a row's check and disabled flag do not overwrite its item
// data.
constexpr int kCheckRole = vel::kItemDataRole + 1;
constexpr int kDisabledRole = vel::kItemDataRole + 2;
constexpr int kBox = 13;
}  // namespace

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!(dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) dwStyle |= LBS_OWNERDRAWFIXED;
  return CListBox::Create(dwStyle, rect, pParentWnd, nID);
}

void CCheckListBox::CreateNativeWindow(const CREATESTRUCT& cs) {
  // The style has to be set before the base creates the list, since the base works from m_dwStyle.
  if (!OwnerDrawn()) m_dwStyle |= LBS_OWNERDRAWFIXED;  // the check boxes are drawn by the box
  CListBox::CreateNativeWindow(cs);
  UseOwnerDrawnRows();
}

void CCheckListBox::PreSubclassWindow() {
  if (!OwnerDrawn()) m_dwStyle |= LBS_OWNERDRAWFIXED;
  CListBox::PreSubclassWindow();
}

// 13 + 3 = 16 pixels: one before the box, the box itself, and two between it and the row's
// content.
int CCheckListBox::CheckBoxWidth() { return kBox + 3; }

void CCheckListBox::SetCheckStyle(UINT nStyle) {
  if (nStyle == BS_CHECKBOX || nStyle == BS_AUTOCHECKBOX || nStyle == BS_3STATE || nStyle == BS_AUTO3STATE)
    m_nStyle = nStyle;
}

// Stores the check and repaints without telling the parent; only Toggle sends CLBN_CHKCHANGE. An
// index out of range is ignored.
void CCheckListBox::SetCheck(int nIndex, int nCheck) {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || nIndex < 0 || nIndex >= l->count()) return;
  l->item(nIndex)->setData(kCheckRole, nCheck);
  l->viewport()->update();
}

int CCheckListBox::GetCheck(int nIndex) const {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || nIndex < 0 || nIndex >= l->count()) return -1;
  // A row whose check was never set has no data under this role, which reads as 0, unchecked.
  return l->item(nIndex)->data(kCheckRole).toInt();
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled) {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || nIndex < 0 || nIndex >= l->count()) return;
  // The flag is stored inverted so that a row without it counts as enabled.
  l->item(nIndex)->setData(kDisabledRole, !bEnabled);
  l->viewport()->update();
}

BOOL CCheckListBox::IsEnabled(int nIndex) const {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || nIndex < 0 || nIndex >= l->count()) return FALSE;
  return !l->item(nIndex)->data(kDisabledRole).toBool();
}

void CCheckListBox::Toggle(int nIndex) {
  // Also rejects an index out of range, for which IsEnabled returns FALSE, so GetCheck below
  // cannot return -1.
  if (!IsEnabled(nIndex)) return;
  const int check = GetCheck(nIndex);
  const bool three = m_nStyle == BS_AUTO3STATE || m_nStyle == BS_3STATE;
  // Three states cycle 0, 1, 2, 0. With two states any non-zero check becomes 0, so a row left at
  // 2 is cleared by the next toggle.
  SetCheck(nIndex, three ? (check + 1) % 3 : (check ? 0 : 1));
  vel::NotifyParent(this, CLBN_CHKCHANGE);
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CListBox::OnChildNotify(message, wParam, lParam, pResult);
  auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
  CDC* dc = dis ? CDC::FromHandle(dis->hDC) : nullptr;
  if (dc == nullptr) return TRUE;
  // The check box, centred in its column at the start of the row.
  const int index = static_cast<int>(dis->itemID);
  // For a row from 40 to 59 the spare height is 19 - 13 = 6, so the box runs from 43 to 56.
  const int top = dis->rcItem.top + (dis->rcItem.bottom - dis->rcItem.top - kBox) / 2;
  const CRect box(dis->rcItem.left + 1, top, dis->rcItem.left + 1 + kBox, top + kBox);
  const int check = GetCheck(index);
  dc->FillSolidRect(&box, check == BST_INDETERMINATE ? RGB(192, 192, 192) : RGB(255, 255, 255));
  CBrush black;
  black.CreateSolidBrush(IsEnabled(index) ? RGB(0, 0, 0) : RGB(128, 128, 128));
  dc->FrameRect(&box, &black);
  if (check != BST_UNCHECKED) {
    CPen pen;
    pen.CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(box.left + 3, box.top + 6);
    dc->LineTo(box.left + 5, box.top + 9);
    dc->LineTo(box.left + 10, box.top + 3);
    // The pen must be deselected before it goes out of scope at the end of this block.
    dc->SelectObject(old);
  }
  // The rest of the row is the derived class's to draw.
  const RECT whole = dis->rcItem;
  // DrawItem sees a narrowed rectangle, so a derived class need not know about the check box
  // column. The full rectangle is put back afterwards because the structure belongs to the sender.
  dis->rcItem.left += CheckBoxWidth();
  DrawItem(dis);
  dis->rcItem = whole;
  if (pResult) *pResult = TRUE;
  return TRUE;
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = dis ? CDC::FromHandle(dis->hDC) : nullptr;
  // itemID is unsigned; the cast turns an all-ones id into -1, which means there is no row to
  // draw.
  if (dc == nullptr || static_cast<int>(dis->itemID) < 0) return;
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  CRect rc(dis->rcItem);
  dc->FillSolidRect(&rc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  std::string text;
  GetText(static_cast<int>(dis->itemID), text);
  dc->SetBkMode(TRANSPARENT);
  // Disabled takes precedence over selected, so a disabled row keeps grey text even on the
  // highlight colour.
  dc->SetTextColor(GetSysColor(!IsEnabled(static_cast<int>(dis->itemID)) ? COLOR_GRAYTEXT
                               : selected                                ? COLOR_HIGHLIGHTTEXT
                                                                         : COLOR_WINDOWTEXT));
  dc->TextOut(rc.left + 1, rc.top, text);
}

LRESULT CCheckListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    // A double click's second press is handled like a single one, so two quick clicks toggle
    // twice.
    case WM_LBUTTONDBLCLK: {
      const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      BOOL outside = TRUE;
      const int index = static_cast<int>(ItemFromPoint(pt, outside));
      CRect rc;
      // With a row starting at x = 0, x = 15 is in the check column and x = 16 is not. The toggle
      // happens before the base class receives the click.
      if (!outside && GetItemRect(index, &rc) != LB_ERR && pt.x < rc.left + CheckBoxWidth()) {
        if (m_nStyle == BS_AUTOCHECKBOX || m_nStyle == BS_AUTO3STATE) Toggle(index);
      }
      break;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        if (const int cur = GetCurSel(); cur != LB_ERR) Toggle(cur);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == ' ') return 0;  // the space bar checks; it is no search
      break;
    default:
      break;
  }
  return CListBox::DefWindowProc(message, wParam, lParam);
}

void CCheckListBox::TakeStateFrom(CWnd* pOld) {
  // Only the style is copied, and only from another CCheckListBox; the checks are kept in the
  // widget's items.
  if (auto* old = dynamic_cast<CCheckListBox*>(pOld)) {
    m_nStyle = old->m_nStyle;
  }
}
