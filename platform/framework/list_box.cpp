/*
 * Runs a list box window on top of a QListWidget, which holds the rows, their texts and the
 * selection, while each item's value sits in the item under kDataRole. AddString and InsertString
 * choose a row and meet in Insert. Methods fetch the widget anew through List and report an error,
 * or do nothing, when there is none. Calls that change rows or the selection raise m_nQuiet
 * meanwhile, and the signal handler connected in CreateNativeWindow reads it to keep them from the
 * parent. Owner-drawn boxes add a delegate to the list, which also stores the row heights.
 */
#include "platform/framework/list_box.h"

#include <QListWidget>

#include "platform/framework/control_impl.h"
#include "platform/framework/owner_draw_delegate.h"

namespace {
// Null when there is no widget or it is of another class. SortedPlace and Insert do not test for
// that, so their callers must.
QListWidget* List(const vel::WndImpl* impl) { return qobject_cast<QListWidget*>(impl->widget.data()); }
constexpr int kDataRole = vel::kItemDataRole;
// A null result means the rows are not owner-drawn. A null list is accepted, which lets
// SetItemHeight call this before it has checked the list.
vel::OwnerDrawDelegate* RowsOf(QListWidget* l) {
  return l ? dynamic_cast<vel::OwnerDrawDelegate*>(l->itemDelegate()) : nullptr;
}

// Lays its rows out before it paints when a change left them waiting for the event loop.
class ListWidget : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void paintEvent(QPaintEvent* e) override {
    executeDelayedItemsLayout();
    QListWidget::paintEvent(e);
  }
};
}  // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("ListBox", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CListBox::CreateNativeWindow(const CREATESTRUCT& cs) {
  auto* list = new ListWidget(vel::ControlParentWidget(this, cs));
  const DWORD style = static_cast<DWORD>(cs.style);
  // LBS_MULTIPLESEL wins when both styles are set.
  list->setSelectionMode((style & LBS_MULTIPLESEL)   ? QAbstractItemView::MultiSelection
                         : (style & LBS_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
  // The handlers keep the impl and not this, and read its owner when a signal arrives, so the
  // notification comes from whichever object owns the window then.
  vel::WndImpl* impl = m_pImpl.get();
  QObject::connect(list, &QListWidget::itemSelectionChanged, list, [impl]() {
    auto* self = dynamic_cast<CListBox*>(impl->owner);
    if (self && self->m_nQuiet == 0) vel::NotifyParent(self, LBN_SELCHANGE);
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                   [impl](QListWidgetItem*) { vel::NotifyParent(impl->owner, LBN_DBLCLK); });
  vel::SetControlWidget(this, list, list->viewport());
  // Comes after SetControlWidget because UseOwnerDrawnRows looks the list up through m_pImpl.
  if (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) UseOwnerDrawnRows();
}

// Can be called again without harm to heights already set: a list that has the delegate is left as
// it is.
void CListBox::UseOwnerDrawnRows() {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || RowsOf(l)) return;
  auto* rows = new vel::OwnerDrawDelegate(m_pImpl.get(), ODT_LISTBOX, true, l);
  l->setItemDelegate(rows);
  // With uniform sizes Qt measures one row and uses the result for the rest, which would be wrong
  // for rows of differing heights.
  l->setUniformItemSizes(!(m_dwStyle & LBS_OWNERDRAWVARIABLE));
  // A starting value from the font; WM_CREATE and PreSubclassWindow replace it with what
  // MeasureOwnerItem returns.
  rows->itemHeight = l->fontMetrics().height();
}

void CListBox::PreSubclassWindow() {
  if (!OwnerDrawn()) return;
  UseOwnerDrawnRows();
  if (auto* rows = RowsOf(List(m_pImpl.get())))
    rows->itemHeight = vel::MeasureOwnerItem(this, ODT_LISTBOX, 0, 0, rows->itemHeight);
}

// Scans for the first row that sorts after the new item and returns the count when there is none.
// Equal items are passed, so a new one lands behind them: adding "pear" to "apple", "Pear", "plum"
// gives 2. The scan relies on the rows being in order already, and InsertString does not keep that
// order.
int CListBox::SortedPlace(const char* s) const {
  QListWidget* l = List(m_pImpl.get());
  int at = 0;
  if (!HasStrings()) {
    auto* self = const_cast<CListBox*>(this);
    // Here the new item is the first operand, so a result of 0 or more moves on. The text
    // comparison below has the operands the other way round and moves on at 0 or less.
    while (at < l->count() && vel::CompareOwnerItems(self, ODT_LISTBOX, -1, reinterpret_cast<ULONG_PTR>(s),
                                                     at, GetItemData(at)) >= 0)
      ++at;
    return at;
  }
  const QString text = QString::fromStdString(s);
  while (at < l->count() && QString::compare(l->item(at)->text(), text, Qt::CaseInsensitive) <= 0) ++at;
  return at;
}

// Expects a list that exists and a row from 0 to the count. Returns the row the item was given.
int CListBox::Insert(int at, const char* s) {
  QListWidget* l = List(m_pImpl.get());
  auto* item = new QListWidgetItem(HasStrings() ? QString::fromStdString(s) : QString());
  // An owner-drawn box without texts keeps the pointer as the item's data.
  const auto data = HasStrings() ? qulonglong{0} : static_cast<qulonglong>(reinterpret_cast<uintptr_t>(s));
  item->setData(kDataRole, QVariant::fromValue<qulonglong>(data));
  // A counter rather than a flag, so nested calls stay quiet until the outermost one ends.
  ++m_nQuiet;
  l->insertItem(at, item);
  --m_nQuiet;
  // Just the variable kind is measured row by row; rows of the fixed kind share itemHeight.
  if (m_dwStyle & LBS_OWNERDRAWVARIABLE) {
    if (auto* rows = RowsOf(l))
      rows->rowHeights[at] = vel::MeasureOwnerItem(this, ODT_LISTBOX, at, data, rows->itemHeight);
  }
  return at;
}

// A null pointer is refused even in a box without strings, where the pointer is the item's value,
// so a value of 0 has to be set through SetItemData.
int CListBox::AddString(const char* s) {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || s == nullptr) return LB_ERR;
  return Insert((m_dwStyle & LBS_SORT) ? SortedPlace(s) : l->count(), s);
}

// Ignores LBS_SORT. With three items, 3 and -1 both append, while 4 gives LB_ERR.
int CListBox::InsertString(int nIndex, const char* s) {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || s == nullptr || nIndex > l->count()) return LB_ERR;
  return Insert(nIndex < 0 ? l->count() : nIndex, s);
}

int CListBox::DeleteString(UINT nIndex) {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || static_cast<int>(nIndex) >= l->count()) return LB_ERR;
  ++m_nQuiet;
  // takeItem gives up ownership of the item, so it has to be deleted here.
  delete l->takeItem(static_cast<int>(nIndex));
  --m_nQuiet;
  return l->count();
}

void CListBox::ResetContent() {
  if (QListWidget* l = List(m_pImpl.get())) {
    ++m_nQuiet;
    // Unlike takeItem, clear deletes the items itself.
    l->clear();
    --m_nQuiet;
  }
}

// LB_ERR tells a missing widget from an empty box, which gives 0.
int CListBox::GetCount() const {
  QListWidget* l = List(m_pImpl.get());
  return l ? l->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr) return LB_ERR;
  // With no caret item currentRow gives -1, the same value as LB_ERR.
  if (Multiple()) return l->currentRow();
  // Asks for the selection and not the current row, because in Qt an item can be current without
  // being selected.
  const QList<QListWidgetItem*> sel = l->selectedItems();
  return sel.isEmpty() ? LB_ERR : l->row(sel.front());
}

// The old selection is cleared before the index is tested, so -1 or an index past the end leaves
// nothing selected and returns LB_ERR.
int CListBox::SetCurSel(int nSelect) {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || Multiple()) return LB_ERR;
  ++m_nQuiet;
  l->clearSelection();
  int result = LB_ERR;
  if (nSelect >= 0 && nSelect < l->count()) {
    l->setCurrentRow(nSelect);
    l->item(nSelect)->setSelected(true);
    result = nSelect;
  }
  --m_nQuiet;
  return result;
}

int CListBox::GetSel(int nIndex) const {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || nIndex < 0 || nIndex >= l->count()) return LB_ERR;
  return l->item(nIndex)->isSelected() ? 1 : 0;
}

// Any negative index means all items. A single-selection box is refused.
int CListBox::SetSel(int nIndex, BOOL bSelect) {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || !Multiple() || nIndex >= l->count()) return LB_ERR;
  ++m_nQuiet;
  if (nIndex < 0) {
    for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(bSelect);
  } else {
    l->item(nIndex)->setSelected(bSelect);
  }
  --m_nQuiet;
  return 0;
}

int CListBox::GetSelCount() const {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || !Multiple()) return LB_ERR;
  return static_cast<int>(l->selectedItems().size());
}

// Returns the length in bytes of the UTF-8 text, so a letter outside ASCII counts more than once.
// On a bad index the string is emptied as well.
int CListBox::GetText(int nIndex, std::string& r) const {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || nIndex < 0 || nIndex >= l->count()) {
    r.clear();
    return LB_ERR;
  }
  r = l->item(nIndex)->text().toStdString();
  return static_cast<int>(r.size());
}

// Looks at each item once, from the one after nStart round to nStart itself. With 5 items and
// nStart 3 the order is 4, 0, 1, 2, 3; with nStart 4, first is 5 and the remainder brings it back
// to 0. A start outside the list begins at 0. Case is ignored in both modes.
int CListBox::Find(int nStart, const char* s, bool exact) const {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || s == nullptr || l->count() == 0) return LB_ERR;
  const QString text = QString::fromStdString(s);
  const int n = l->count();
  const int first = (nStart < 0 || nStart >= n) ? 0 : nStart + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    const QString item = l->item(i)->text();
    if (exact ? QString::compare(item, text, Qt::CaseInsensitive) == 0
              : item.startsWith(text, Qt::CaseInsensitive))
      return i;
  }
  return LB_ERR;
}

int CListBox::FindString(int nStartAfter, const char* s) const { return Find(nStartAfter, s, false); }
int CListBox::FindStringExact(int nStartAfter, const char* s) const { return Find(nStartAfter, s, true); }

int CListBox::SetItemData(int nIndex, DWORD_PTR data) {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || nIndex < 0 || nIndex >= l->count()) return LB_ERR;
  l->item(nIndex)->setData(kDataRole, QVariant::fromValue<qulonglong>(data));
  return 0;
}

// Failure gives LB_ERR converted to DWORD_PTR, which looks the same as an item that stores that
// value.
DWORD_PTR CListBox::GetItemData(int nIndex) const {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || nIndex < 0 || nIndex >= l->count()) return static_cast<DWORD_PTR>(LB_ERR);
  return static_cast<DWORD_PTR>(l->item(nIndex)->data(kDataRole).toULongLong());
}

void CListBox::ChooseItem(int nIndex) {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || nIndex < 0 || nIndex >= l->count()) return;
  if (Multiple())
    SetSel(nIndex, !l->item(nIndex)->isSelected());
  else
    SetCurSel(nIndex);
  // SetSel and SetCurSel are quiet, so the parent is told here, once, even if the item was
  // selected before.
  vel::NotifyParent(this, LBN_SELCHANGE);
}

int CListBox::GetItemHeight(int nIndex) const {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr) return LB_ERR;
  if (auto* rows = RowsOf(l)) {
    // A row without a height of its own falls back to the shared itemHeight.
    auto it = rows->rowHeights.find(nIndex);
    return it != rows->rowHeights.end() ? it->second : rows->itemHeight;
  }
  // Plain rows are taken to be equally high, so row 0 answers for any index. An empty list has no
  // row to ask and uses the font height.
  const int h = l->count() > 0 ? l->sizeHintForRow(0) : -1;
  return h > 0 ? h : l->fontMetrics().height();
}

// Works on owner-drawn boxes only, for heights from 1 to 255.
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
  QListWidget* l = List(m_pImpl.get());
  auto* rows = RowsOf(l);
  if (rows == nullptr || cyItemHeight == 0 || cyItemHeight > 255) return LB_ERR;
  if (m_dwStyle & LBS_OWNERDRAWVARIABLE)
    rows->rowHeights[nIndex] = static_cast<int>(cyItemHeight);
  else
    rows->itemHeight = static_cast<int>(cyItemHeight);
  l->doItemsLayout();
  return 0;
}

int CListBox::GetItemRect(int nIndex, RECT* lpRect) const {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || lpRect == nullptr || nIndex < 0 || nIndex >= l->count()) return LB_ERR;
  // Rows changed since the last layout may still have old rectangles, so the layout is brought up
  // to date first.
  l->doItemsLayout();
  // QRect::right() is left + width - 1, while a RECT ends one past the last pixel. A row at 0 that
  // is 100 wide has right() 99 but needs 100, hence the sums below.
  const QRect r = l->visualItemRect(l->item(nIndex));
  *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return 0;
}

int CListBox::GetTopIndex() const {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || l->count() == 0) return 0;
  // A point just inside the corner of the rows' area; 0 is returned when no row lies there.
  const QModelIndex top = l->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
  QListWidget* l = List(m_pImpl.get());
  bOutside = TRUE;
  if (l == nullptr || l->count() == 0) return 0;
  l->doItemsLayout();
  const QModelIndex at = l->indexAt(QPoint(pt.x, pt.y));
  if (at.isValid()) {
    bOutside = FALSE;
    return static_cast<UINT>(at.row());
  }
  // The nearest item: the row whose band holds the point's height, else the first or the last.
  const int last = l->count() - 1;
  // With three rows 16 high, a point beside them at height 20 gives row 1 (16 to 31), one at -5
  // gives row 0 and one at 100 gives row 2.
  for (int i = 0; i <= last; ++i) {
    const QRect r = l->visualItemRect(l->item(i));
    if (pt.y < r.top()) return static_cast<UINT>(i);
    if (pt.y <= r.bottom()) return static_cast<UINT>(i);
  }
  return static_cast<UINT>(last);
}

LRESULT CListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // There are no items yet, so the measuring call gets index 0 and value 0.
      if (auto* rows = OwnerDrawn() ? RowsOf(List(m_pImpl.get())) : nullptr)
        rows->itemHeight = vel::MeasureOwnerItem(this, ODT_LISTBOX, 0, 0, rows->itemHeight);
      return 0;
    case WM_GETDLGCODE:
      // Keeps arrow keys and typed characters for the list when a dialog asks which keys it wants.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The base class sees the message only if it was not handled as an item message.
  return vel::ReflectItemMessage(this, message, lParam, pResult) ||
         CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// Empty so that a box whose parent handles the messages need not override them; a derived class
// that draws its own rows does.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

int CListBox::CompareItem(LPCOMPAREITEMSTRUCT lpCIS) { return vel::CompareItemData(lpCIS); }
