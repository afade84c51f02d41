#include "platform/framework/tab_ctrl.h"

#include <QTabBar>
#include <cstring>

#include "platform/framework/control_impl.h"

namespace {
QTabBar* Tabs(const vel::WndImpl* impl) { return qobject_cast<QTabBar*>(impl->widget.data()); }
}  // namespace

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysTabControl32", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CTabCtrl::CreateNativeWindow(const CREATESTRUCT& cs) {
  auto* tabs = new QTabBar(vel::ControlParentWidget(this, cs));
  tabs->setDrawBase(true);
  tabs->setExpanding(false);
  vel::WndImpl* impl = m_pImpl.get();
  QObject::connect(tabs, &QTabBar::currentChanged, tabs, [impl](int) {
    auto* self = dynamic_cast<CTabCtrl*>(impl->owner);
    if (self == nullptr || self->m_nQuiet > 0) return;
    NMHDR hdr;
    vel::SendNotify(self, TCN_SELCHANGE, &hdr);
  });
  vel::SetControlWidget(this, tabs);
}

int CTabCtrl::InsertItem(int nItem, const char* lpszItem) {
  TCITEM item;
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>(lpszItem ? lpszItem : "");
  return InsertItem(nItem, &item);
}

int CTabCtrl::InsertItem(int nItem, const TCITEM* pItem) {
  QTabBar* t = Tabs(m_pImpl.get());
  if (t == nullptr || pItem == nullptr || nItem < 0) return -1;
  const int at = std::min(nItem, t->count());
  ++m_nQuiet;
  const QString text =
      (pItem->mask & TCIF_TEXT) && pItem->pszText ? QString::fromUtf8(pItem->pszText) : QString();
  const int index = t->insertTab(at, text);
  t->setTabData(index, QVariant::fromValue<qlonglong>((pItem->mask & TCIF_PARAM) ? pItem->lParam : 0));
  --m_nQuiet;
  return index;
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pItem) const {
  QTabBar* t = Tabs(m_pImpl.get());
  if (t == nullptr || pItem == nullptr || nItem < 0 || nItem >= t->count()) return FALSE;
  if ((pItem->mask & TCIF_TEXT) && pItem->pszText && pItem->cchTextMax > 0) {
    const QByteArray text = t->tabText(nItem).toUtf8();
    const size_t n =
        std::min<size_t>(static_cast<size_t>(text.size()), static_cast<size_t>(pItem->cchTextMax - 1));
    std::memcpy(pItem->pszText, text.constData(), n);
    pItem->pszText[n] = '\0';
  }
  if (pItem->mask & TCIF_PARAM) pItem->lParam = static_cast<LPARAM>(t->tabData(nItem).toLongLong());
  return TRUE;
}

BOOL CTabCtrl::SetItem(int nItem, const TCITEM* pItem) {
  QTabBar* t = Tabs(m_pImpl.get());
  if (t == nullptr || pItem == nullptr || nItem < 0 || nItem >= t->count()) return FALSE;
  if ((pItem->mask & TCIF_TEXT) && pItem->pszText) t->setTabText(nItem, QString::fromUtf8(pItem->pszText));
  if (pItem->mask & TCIF_PARAM) t->setTabData(nItem, QVariant::fromValue<qlonglong>(pItem->lParam));
  return TRUE;
}

BOOL CTabCtrl::DeleteItem(int nItem) {
  QTabBar* t = Tabs(m_pImpl.get());
  if (t == nullptr || nItem < 0 || nItem >= t->count()) return FALSE;
  ++m_nQuiet;
  t->removeTab(nItem);
  --m_nQuiet;
  return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
  QTabBar* t = Tabs(m_pImpl.get());
  if (t == nullptr) return FALSE;
  ++m_nQuiet;
  while (t->count() > 0) t->removeTab(0);
  --m_nQuiet;
  return TRUE;
}

int CTabCtrl::GetItemCount() const {
  QTabBar* t = Tabs(m_pImpl.get());
  return t ? t->count() : 0;
}

int CTabCtrl::GetCurSel() const {
  QTabBar* t = Tabs(m_pImpl.get());
  return t ? t->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int nItem) {
  QTabBar* t = Tabs(m_pImpl.get());
  if (t == nullptr || nItem < 0 || nItem >= t->count()) return -1;
  const int old = t->currentIndex();
  ++m_nQuiet;
  t->setCurrentIndex(nItem);
  --m_nQuiet;
  return old;
}

BOOL CTabCtrl::GetItemRect(int nItem, RECT* lpRect) const {
  QTabBar* t = Tabs(m_pImpl.get());
  if (t == nullptr || lpRect == nullptr || nItem < 0 || nItem >= t->count()) return FALSE;
  const QRect r = t->tabRect(nItem);
  *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return TRUE;
}

void CTabCtrl::AdjustRect(BOOL bLarger, RECT* lpRect) const {
  QTabBar* t = Tabs(m_pImpl.get());
  if (t == nullptr || lpRect == nullptr) return;
  const int tabHeight = t->count() > 0 ? t->tabRect(0).height() : t->sizeHint().height();
  lpRect->top += bLarger ? -tabHeight : tabHeight;
}

LRESULT CTabCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    QTabBar* t = Tabs(m_pImpl.get());
    const int hit = t ? t->tabAt(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) : -1;
    if (hit >= 0 && hit != t->currentIndex()) {
      // The parent may keep the current tab; otherwise the clicked one becomes current (which
      // tells the parent TCN_SELCHANGE).
      NMHDR hdr;
      CWnd* self = this;
      if (vel::SendNotify(this, TCN_SELCHANGING, &hdr) != 0 || CWnd::FromHandle(self) == nullptr) return 0;
      t->setCurrentIndex(hit);
    }
    if (CWnd::FromHandle(this) && GetFocus() != this) SetFocus();
    return 0;
  }
  if (message == WM_GETDLGCODE) return DLGC_WANTARROWS;
  return CWnd::DefWindowProc(message, wParam, lParam);
}
