#include "platform/framework/combo_box.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/framework/control_impl.h"

namespace {
QComboBox* Box(const vel::WndImpl* impl) { return qobject_cast<QComboBox*>(impl->widget.data()); }
}  // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("ComboBox", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CComboBox::CreateNativeWindow(const CREATESTRUCT& cs) {
  auto* box = new QComboBox(vel::ControlParentWidget(this, cs));
  const DWORD kind = static_cast<DWORD>(cs.style) & 0x3;
  box->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
  box->setInsertPolicy(QComboBox::NoInsert);
  // A drop-down combo's height in a template or Create counts its dropped list too; the box
  // itself is one line high, as the system's is.
  if (kind != CBS_SIMPLE) box->setFixedHeight(box->sizeHint().height());
  vel::WndImpl* impl = m_pImpl.get();
  QObject::connect(box, &QComboBox::activated, box,
                   [impl](int) { vel::NotifyParent(impl->owner, CBN_SELCHANGE); });
  if (box->lineEdit())
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box,
                     [impl](const QString&) { vel::NotifyParent(impl->owner, CBN_EDITCHANGE); });
  vel::SetControlWidget(this, box);
  impl->setText = [impl](const std::string& s) {
    if (QComboBox* b = Box(impl); b && b->isEditable()) b->setEditText(QString::fromStdString(s));
  };
  impl->getText = [impl]() {
    QComboBox* b = Box(impl);
    return b ? b->currentText().toStdString() : std::string();
  };
}

int CComboBox::AddString(const char* s) {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || s == nullptr) return CB_ERR;
  const QString text = QString::fromStdString(s);
  int at = b->count();
  if (m_dwStyle & CBS_SORT) {
    at = 0;
    while (at < b->count() && QString::compare(b->itemText(at), text, Qt::CaseInsensitive) <= 0) ++at;
  }
  const bool keepEdit = b->isEditable();
  const QString edit = b->currentText();
  const int sel = b->currentIndex();
  b->insertItem(at, text, QVariant::fromValue<qulonglong>(0));
  // Adding an item never changes the selection (Qt selects the first item of an empty box).
  b->setCurrentIndex(sel >= at && sel >= 0 ? sel + 1 : sel);
  if (keepEdit && sel < 0) b->setEditText(edit);
  return at;
}

int CComboBox::InsertString(int nIndex, const char* s) {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || s == nullptr || nIndex > b->count()) return CB_ERR;
  const int at = nIndex < 0 ? b->count() : nIndex;
  const int sel = b->currentIndex();
  b->insertItem(at, QString::fromStdString(s), QVariant::fromValue<qulonglong>(0));
  b->setCurrentIndex(sel >= at && sel >= 0 ? sel + 1 : sel);
  return at;
}

int CComboBox::DeleteString(UINT nIndex) {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || static_cast<int>(nIndex) >= b->count()) return CB_ERR;
  b->removeItem(static_cast<int>(nIndex));
  return b->count();
}

void CComboBox::ResetContent() {
  if (QComboBox* b = Box(m_pImpl.get())) b->clear();
}

int CComboBox::GetCount() const {
  QComboBox* b = Box(m_pImpl.get());
  return b ? b->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
  QComboBox* b = Box(m_pImpl.get());
  return b ? b->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect) {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr) return CB_ERR;
  if (nSelect < 0 || nSelect >= b->count()) {
    b->setCurrentIndex(-1);
    return nSelect < 0 ? CB_ERR : CB_ERR;
  }
  b->setCurrentIndex(nSelect);
  return nSelect;
}

int CComboBox::GetLBText(int nIndex, std::string& r) const {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || nIndex < 0 || nIndex >= b->count()) {
    r.clear();
    return CB_ERR;
  }
  r = b->itemText(nIndex).toStdString();
  return static_cast<int>(r.size());
}

std::string CComboBox::GetLBText(int nIndex) const {
  std::string s;
  GetLBText(nIndex, s);
  return s;
}

int CComboBox::GetLBTextLen(int nIndex) const {
  std::string s;
  return GetLBText(nIndex, s);
}

int CComboBox::Find(int nStart, const char* s, bool exact) const {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || s == nullptr || b->count() == 0) return CB_ERR;
  const QString text = QString::fromStdString(s);
  const int n = b->count();
  const int first = (nStart < 0 || nStart >= n) ? 0 : nStart + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    const QString item = b->itemText(i);
    if (exact ? QString::compare(item, text, Qt::CaseInsensitive) == 0
              : item.startsWith(text, Qt::CaseInsensitive))
      return i;
  }
  return CB_ERR;
}

int CComboBox::FindString(int nStartAfter, const char* s) const { return Find(nStartAfter, s, false); }
int CComboBox::FindStringExact(int nIndexStart, const char* s) const { return Find(nIndexStart, s, true); }

int CComboBox::SelectString(int nStartAfter, const char* s) {
  const int i = FindString(nStartAfter, s);
  if (i != CB_ERR) SetCurSel(i);
  return i;
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR data) {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || nIndex < 0 || nIndex >= b->count()) return CB_ERR;
  b->setItemData(nIndex, QVariant::fromValue<qulonglong>(data));
  return 0;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || nIndex < 0 || nIndex >= b->count()) return static_cast<DWORD_PTR>(CB_ERR);
  return static_cast<DWORD_PTR>(b->itemData(nIndex).toULongLong());
}

BOOL CComboBox::LimitText(int nMaxChars) {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || b->lineEdit() == nullptr) return FALSE;
  b->lineEdit()->setMaxLength(nMaxChars > 0 ? nMaxChars : 32767);
  return TRUE;
}

void CComboBox::ChooseItem(int nIndex) {
  if (SetCurSel(nIndex) == nIndex && nIndex >= 0) vel::NotifyParent(this, CBN_SELCHANGE);
}
