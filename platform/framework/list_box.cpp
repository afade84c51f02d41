#include "platform/framework/list_box.h"

#include <QListWidget>

#include "platform/framework/control_impl.h"

namespace {
QListWidget* List(const vel::WndImpl* impl) { return qobject_cast<QListWidget*>(impl->widget.data()); }
constexpr int kDataRole = Qt::UserRole;
}  // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("ListBox", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CListBox::CreateNativeWindow(const CREATESTRUCT& cs) {
  auto* list = new QListWidget(vel::ControlParentWidget(this, cs));
  const DWORD style = static_cast<DWORD>(cs.style);
  list->setSelectionMode((style & LBS_MULTIPLESEL)   ? QAbstractItemView::MultiSelection
                         : (style & LBS_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
  vel::WndImpl* impl = m_pImpl.get();
  QObject::connect(list, &QListWidget::itemSelectionChanged, list, [impl]() {
    auto* self = dynamic_cast<CListBox*>(impl->owner);
    if (self && self->m_nQuiet == 0) vel::NotifyParent(self, LBN_SELCHANGE);
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                   [impl](QListWidgetItem*) { vel::NotifyParent(impl->owner, LBN_DBLCLK); });
  vel::SetControlWidget(this, list);
}

int CListBox::AddString(const char* s) {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || s == nullptr) return LB_ERR;
  const QString text = QString::fromStdString(s);
  int at = l->count();
  if (m_dwStyle & LBS_SORT) {
    at = 0;
    while (at < l->count() && QString::compare(l->item(at)->text(), text, Qt::CaseInsensitive) <= 0) ++at;
  }
  ++m_nQuiet;
  l->insertItem(at, text);
  --m_nQuiet;
  return at;
}

int CListBox::InsertString(int nIndex, const char* s) {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || s == nullptr || nIndex > l->count()) return LB_ERR;
  const int at = nIndex < 0 ? l->count() : nIndex;
  ++m_nQuiet;
  l->insertItem(at, QString::fromStdString(s));
  --m_nQuiet;
  return at;
}

int CListBox::DeleteString(UINT nIndex) {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || static_cast<int>(nIndex) >= l->count()) return LB_ERR;
  ++m_nQuiet;
  delete l->takeItem(static_cast<int>(nIndex));
  --m_nQuiet;
  return l->count();
}

void CListBox::ResetContent() {
  if (QListWidget* l = List(m_pImpl.get())) {
    ++m_nQuiet;
    l->clear();
    --m_nQuiet;
  }
}

int CListBox::GetCount() const {
  QListWidget* l = List(m_pImpl.get());
  return l ? l->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr) return LB_ERR;
  if (Multiple()) return l->currentRow();
  const QList<QListWidgetItem*> sel = l->selectedItems();
  return sel.isEmpty() ? LB_ERR : l->row(sel.front());
}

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

int CListBox::GetText(int nIndex, std::string& r) const {
  QListWidget* l = List(m_pImpl.get());
  if (l == nullptr || nIndex < 0 || nIndex >= l->count()) {
    r.clear();
    return LB_ERR;
  }
  r = l->item(nIndex)->text().toStdString();
  return static_cast<int>(r.size());
}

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
  vel::NotifyParent(this, LBN_SELCHANGE);
}
