/*
 * Runs a tab control on a widget holding a QTabBar above a drawn frame. The QTabBar stores the
 * items, with each lParam as tab data, and the CTabCtrl methods reach it through the impl's
 * widget. Mouse and arrow keys go from DefWindowProc to Choose, which asks the parent with
 * TCN_SELCHANGING; if allowed, the tab bar's currentChanged signal then sends TCN_SELCHANGE.
 * Program calls that can shift the current tab raise m_nQuiet around the change, so the signal
 * stays silent towards the parent.
 */
#include "platform/framework/tab_ctrl.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QTabBar>
#include <algorithm>
#include <cstring>

#include "platform/framework/control_bridge.h"
#include "platform/framework/control_impl.h"

namespace {

// The tabs, drawn as the system's: raised tabs in the face colour, the current one larger and
// open towards the display area below.
class ClassicTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPalette& pal = palette();
    for (int i = 0; i < count(); ++i) {
      if (i == currentIndex()) continue;  // drawn last, over its neighbours
      PaintTab(p, pal, i, false);
    }
    if (currentIndex() >= 0) PaintTab(p, pal, currentIndex(), true);
  }

 private:
  void PaintTab(QPainter& p, const QPalette& pal, int i, bool current) {
    QRect r = tabRect(i);
    // The current tab grows 2 pixels to each side and the others start 2 pixels lower: a tab
    // spanning 60 to 119 is drawn from 58 to 121 when current.
    r = current ? r.adjusted(-2, 0, 2, 0) : r.adjusted(0, 2, 0, 0);
    // Keeps the left edge of a current first tab inside the widget, where the widening would put
    // it at -2.
    r.setLeft(std::max(0, r.left()));
    p.fillRect(r, pal.color(QPalette::Button));
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    p.setPen(pal.color(QPalette::Light));
    // The side lines start 2 pixels down and the top line stops 2 pixels short at either end; the
    // single points between them round the corners.
    p.drawLine(l, t + 2, l, b);
    p.drawLine(l + 2, t, rt - 2, t);
    p.drawPoint(l + 1, t + 1);
    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(rt, t + 2, rt, b);
    p.drawPoint(rt - 1, t + 1);
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(rt - 1, t + 2, rt - 1, b);
    if (!current) {
      p.setPen(pal.color(QPalette::Light));  // the display area's top edge runs under the tab
      p.drawLine(l, b, rt, b);
    }
    style()->drawItemText(&p, r.adjusted(0, current ? 0 : 1, 0, 0), Qt::AlignCenter | Qt::TextShowMnemonic,
                          pal, isEnabled(), tabText(i), QPalette::ButtonText);
  }
};

// A tab control's window: the row of tabs along its top and, below them, the raised frame of the
// area the owner puts its controls in.
class TabControlWidget : public QWidget {
 public:
  // The bar is a child of this widget, so Qt deletes it along with the widget.
  explicit TabControlWidget(QWidget* parent) : QWidget(parent), tabs_(new ClassicTabBar(this)) {
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setFocusPolicy(Qt::NoFocus);  // the control takes the focus and the keys
    setFocusPolicy(Qt::StrongFocus);
  }
  QTabBar* Tabs() const { return tabs_; }
  // The tabs keep their natural height whatever the control's.
  void Relayout() {
    tabs_->setGeometry(0, 0, width(), tabs_->sizeHint().height());
    update();
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    Relayout();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPalette& pal = palette();
    // The frame's top line shares the last pixel row of the tab bar: a bar 20 high puts it at row
    // 19. The bar, as a child, paints over it, and the current tab draws no line there, which
    // opens it to the area below.
    const int top = tabs_->height() - 1, right = width() - 1, bottom = height() - 1;
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(0, top, right, top);
    p.drawLine(0, top, 0, bottom);
    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(right, top, right, bottom);
    p.drawLine(0, bottom, right, bottom);
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(right - 1, top + 1, right - 1, bottom - 1);
    p.drawLine(1, bottom - 1, right - 1, bottom - 1);
  }

 private:
  QTabBar* tabs_;
};

QTabBar* Tabs(const vel::WndImpl* impl) {
  // Null when there is no widget or it is of another kind; the callers take that as no control.
  auto* w = dynamic_cast<TabControlWidget*>(impl->widget.data());
  return w ? w->Tabs() : nullptr;
}

void Relayout(const vel::WndImpl* impl) {
  if (auto* w = dynamic_cast<TabControlWidget*>(impl->widget.data())) w->Relayout();
}

}  // namespace

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysTabControl32", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CTabCtrl::CreateNativeWindow(const CREATESTRUCT& cs) {
  auto* control = new TabControlWidget(vel::ControlParentWidget(this, cs));
  QTabBar* tabs = control->Tabs();
  vel::WndImpl* impl = m_pImpl.get();
  // With tabs as the context object, the connection ends when the bar does. The owner is looked up
  // at each signal, so the notification comes from the CTabCtrl that owns the window then. The
  // relayout happens even while m_nQuiet is raised.
  QObject::connect(tabs, &QTabBar::currentChanged, tabs, [impl](int) {
    Relayout(impl);
    auto* self = dynamic_cast<CTabCtrl*>(impl->owner);
    if (self == nullptr || self->m_nQuiet > 0) return;
    NMHDR hdr;
    vel::SendNotify(self, TCN_SELCHANGE, &hdr);
  });
  vel::SetControlWidget(this, control);
  // A press on the tabs is the control's (the tab row lies at the control's top left).
  impl->bridge->AddMouseWidget(tabs);
}

int CTabCtrl::InsertItem(int nItem, const char* lpszItem) {
  TCITEM item;
  // The mask has no TCIF_PARAM, so the item's data becomes 0. The const_cast is harmless as the
  // other overload just reads the text.
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>(lpszItem ? lpszItem : "");
  return InsertItem(nItem, &item);
}

int CTabCtrl::InsertItem(int nItem, const TCITEM* pItem) {
  QTabBar* t = Tabs(m_pImpl.get());
  if (t == nullptr || pItem == nullptr || nItem < 0) return -1;
  // An index past the end appends: 10 with three tabs inserts at 3, which is also what is
  // returned.
  const int at = std::min(nItem, t->count());
  // Inserting into an empty bar makes the new tab current, which would otherwise tell the parent
  // of a selection nobody made.
  ++m_nQuiet;
  const QString text =
      (pItem->mask & TCIF_TEXT) && pItem->pszText ? QString::fromUtf8(pItem->pszText) : QString();
  const int index = t->insertTab(at, text);
  t->setTabData(index, QVariant::fromValue<qlonglong>((pItem->mask & TCIF_PARAM) ? pItem->lParam : 0));
  --m_nQuiet;
  Relayout(m_pImpl.get());
  return index;
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pItem) const {
  QTabBar* t = Tabs(m_pImpl.get());
  if (t == nullptr || pItem == nullptr || nItem < 0 || nItem >= t->count()) return FALSE;
  if ((pItem->mask & TCIF_TEXT) && pItem->pszText && pItem->cchTextMax > 0) {
    const QByteArray text = t->tabText(nItem).toUtf8();
    // cchTextMax counts the terminator and is measured in UTF-8 bytes: with 5, "Settings" comes
    // back as "Sett".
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
  Relayout(m_pImpl.get());
  return TRUE;
}

BOOL CTabCtrl::DeleteItem(int nItem) {
  QTabBar* t = Tabs(m_pImpl.get());
  if (t == nullptr || nItem < 0 || nItem >= t->count()) return FALSE;
  // Removing the current tab makes Qt pick another; the raised count keeps that from the parent.
  ++m_nQuiet;
  t->removeTab(nItem);
  --m_nQuiet;
  Relayout(m_pImpl.get());
  return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
  QTabBar* t = Tabs(m_pImpl.get());
  if (t == nullptr) return FALSE;
  ++m_nQuiet;
  while (t->count() > 0) t->removeTab(0);
  --m_nQuiet;
  Relayout(m_pImpl.get());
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
  // Read before the change, as it is the result. -1 can mean a refused index or that no tab was
  // current.
  const int old = t->currentIndex();
  ++m_nQuiet;
  t->setCurrentIndex(nItem);
  --m_nQuiet;
  return old;
}

BOOL CTabCtrl::GetItemRect(int nItem, RECT* lpRect) const {
  QTabBar* t = Tabs(m_pImpl.get());
  if (t == nullptr || lpRect == nullptr || nItem < 0 || nItem >= t->count()) return FALSE;
  // RECT excludes its right and bottom edges, so they are start plus size rather than QRect's
  // inclusive right() and bottom().
  const QRect r = t->tabRect(nItem);
  *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return TRUE;
}

void CTabCtrl::AdjustRect(BOOL bLarger, RECT* lpRect) const {
  QTabBar* t = Tabs(m_pImpl.get());
  if (t == nullptr || lpRect == nullptr) return;
  // With no tabs there is no rectangle to measure, so the bar's preferred height stands in. For
  // tabs 20 high, a top of 0 becomes 20, and bLarger turns 20 back into 0; the other three sides
  // stay.
  const int tabHeight = t->count() > 0 ? t->tabRect(0).height() : t->sizeHint().height();
  lpRect->top += bLarger ? -tabHeight : tabHeight;
}

void CTabCtrl::Choose(int nItem) {
  QTabBar* t = Tabs(m_pImpl.get());
  // Also stops the arrow keys at the ends: VK_LEFT on the first tab asks for -1 and nothing
  // happens, so there is no wrapping. Choosing the current tab sends no notification.
  if (t == nullptr || nItem < 0 || nItem >= t->count() || nItem == t->currentIndex()) return;
  // The parent may keep the current tab; otherwise the chosen one becomes current (which tells the
  // parent TCN_SELCHANGE).
  NMHDR hdr;
  // The parent's handler may destroy this control, so the window is looked up again before t,
  // which would then be gone, is used.
  CWnd* self = this;
  if (vel::SendNotify(this, TCN_SELCHANGING, &hdr) != 0 || CWnd::FromHandle(self) == nullptr) return;
  t->setCurrentIndex(nItem);
}

LRESULT CTabCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  QTabBar* t = Tabs(m_pImpl.get());
  switch (message) {
    case WM_LBUTTONDOWN: {
      // The bar sits at the control's origin, so the message's coordinates serve as the bar's own.
      const int hit = t ? t->tabAt(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) : -1;
      CWnd* self = this;
      if (hit >= 0) Choose(hit);
      // Choose can run parent code that destroys the control, hence the new lookup before any
      // member call. A press beside the tabs also takes the focus.
      if (CWnd::FromHandle(self) && GetFocus() != this) SetFocus();
      return 0;
    }
    case WM_KEYDOWN:
      if (t && (wParam == VK_LEFT || wParam == VK_RIGHT)) {
        Choose(t->currentIndex() + (wParam == VK_LEFT ? -1 : 1));
        return 0;
      }
      break;
    case WM_GETDLGCODE:
      // Claims the arrow keys, which a dialog would otherwise use to move between controls.
      return DLGC_WANTARROWS;
    default:
      break;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}
