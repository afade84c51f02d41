/*
 * Puts the combo box interface on top of a QComboBox: the items, their data values and the
 * selection live in the Qt widget, while this class adds the field height and the owner-draw
 * measuring and painting. CreateNativeWindow builds the widget and installs the callbacks through
 * which sizes and window text pass. User actions arrive as Qt signals and become parent
 * notifications. Messages sent to the window end in the same methods that C++ callers use, so both
 * give the same results. Row heights are kept by the owner-draw delegate, the field's by
 * m_nFieldHeight.
 */
#include "platform/framework/combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>

#include "platform/framework/control_bridge.h"
#include "platform/framework/control_impl.h"
#include "platform/framework/owner_draw_delegate.h"
#include "platform/framework/simple_combo.h"

namespace {
// Null when the widget is gone or is not a combo box, so callers test the result before use.
QComboBox* Box(const vel::WndImpl* impl) { return qobject_cast<QComboBox*>(impl->widget.data()); }
}  // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("ComboBox", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CComboBox::CreateNativeWindow(const CREATESTRUCT& cs) {
  const DWORD style = static_cast<DWORD>(cs.style);
  // The two lowest style bits hold one of the three kinds as a number, so they are compared as a
  // whole and not tested bit by bit.
  const DWORD kind = style & 0x3;
  QWidget* parent = vel::ControlParentWidget(this, cs);
  QComboBox* box = kind == CBS_SIMPLE ? vel::NewSimpleComboBox(parent) : new QComboBox(parent);
  box->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
  box->setInsertPolicy(QComboBox::NoInsert);
  vel::WndImpl* impl = m_pImpl.get();
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, which is why
  // SetCurSel stays silent and ChooseItem has to notify by itself.
  QObject::connect(box, &QComboBox::activated, box, [impl](int) {
    vel::NotifyParent(impl->owner, CBN_SELCHANGE);
    vel::NotifyParent(impl->owner, CBN_SELENDOK);
  });
  if (box->lineEdit())
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [impl](const QString& typed) {
      // Typing into the field of a closed list leaves no item selected, so that what the field
      // holds is read back (GetCurSel gives CB_ERR, the window text is the typed text).
      if (QComboBox* b = Box(impl); b && !b->view()->isVisible() && b->currentIndex() >= 0) {
        // Clearing the index also empties the edit field, so the typed text and the caret are put
        // back afterwards. Signals of the box stay blocked meanwhile, so its listeners don't see
        // the passing states.
        QLineEdit* e = b->lineEdit();
        const int caret = e->cursorPosition();
        const bool wasBlocked = b->blockSignals(true);
        b->setCurrentIndex(-1);
        e->setText(typed);
        e->setCursorPosition(caret);
        b->blockSignals(wasBlocked);
      }
      vel::NotifyParent(impl->owner, CBN_EDITCHANGE);
    });
  if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
    box->view()->setItemDelegate(new vel::OwnerDrawDelegate(impl, ODT_COMBOBOX, false, box));
  vel::SetControlWidget(this, box);
  if (box->lineEdit()) impl->bridge->AddMouseWidget(box->lineEdit());
  // The window is as high as the field; the rest of the height given is the dropped list's.
  impl->adjustSize = [impl](const QSize& requested) {
    auto* self = dynamic_cast<CComboBox*>(impl->owner);
    auto* b = qobject_cast<QComboBox*>(impl->widget.data());
    // A simple box shows its list inside the height given.
    if (b == nullptr || vel::IsSimpleComboBox(b)) return requested;
    // With a measured field of 20 the window becomes 26 high, the 6 being room around the field.
    // If 126 was requested and a row takes 18, the list shows (126 - 26) / 18 = 5 rows before it
    // scrolls; at least one row is always allowed.
    const int field = self && self->m_nFieldHeight > 0 ? self->m_nFieldHeight + 6 : b->sizeHint().height();
    const int row = std::max(1, b->fontMetrics().height() + 2);
    b->setMaxVisibleItems(std::max(1, (requested.height() - field) / row));
    return QSize(requested.width(), field);
  };
  impl->setText = [impl](const std::string& s) {
    if (QComboBox* b = Box(impl); b && b->isEditable()) b->setEditText(QString::fromStdString(s));
  };
  impl->getText = [impl]() {
    QComboBox* b = Box(impl);
    return b ? b->currentText().toStdString() : std::string();
  };
}

// Asks the owner for the field's height (id -1) and then for the rows' shared height (id 0),
// offering the font's height as the natural one. The final resize passes the current size through
// adjustSize again, so that the window takes on the new field height.
void CComboBox::MeasureItems() {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || !OwnerDrawn()) return;
  const int natural = b->fontMetrics().height();
  m_nFieldHeight = vel::MeasureOwnerItem(this, ODT_COMBOBOX, -1, 0, natural);
  if (auto* d = dynamic_cast<vel::OwnerDrawDelegate*>(b->view()->itemDelegate()))
    d->itemHeight = vel::MeasureOwnerItem(this, ODT_COMBOBOX, 0, 0, natural);
  b->resize(m_pImpl->AdjustedSize(b->size()));
}

void CComboBox::PreSubclassWindow() { MeasureItems(); }

// Walks the list from the top and stops at the first item that belongs after the new one. Equal
// items are passed over, so a duplicate lands behind those already there: "b" added to A, B, C
// gets index 2. The result is right only while the existing items are in order.
int CComboBox::SortedPlace(const char* s) const {
  QComboBox* b = Box(m_pImpl.get());
  int at = 0;
  if (!HasStrings()) {
    // Owner-drawn items without texts: the parent orders them (CompareItem).
    auto* self = const_cast<CComboBox*>(this);
    // The new item has no index yet, so it is compared under id -1 with the pointer itself as its
    // data. A result of zero or more means that it goes after the listed item.
    while (at < b->count() && vel::CompareOwnerItems(self, ODT_COMBOBOX, -1, reinterpret_cast<ULONG_PTR>(s),
                                                     at, GetItemData(at)) >= 0)
      ++at;
    return at;
  }
  const QString text = QString::fromStdString(s);
  while (at < b->count() && QString::compare(b->itemText(at), text, Qt::CaseInsensitive) <= 0) ++at;
  return at;
}

int CComboBox::AddString(const char* s) {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || s == nullptr) return CB_ERR;
  const int at = (m_dwStyle & CBS_SORT) ? SortedPlace(s) : b->count();
  // The field's text and the selection are read before the insertion, because inserting may change
  // both.
  const bool keepEdit = b->isEditable();
  const QString edit = b->currentText();
  const int sel = b->currentIndex();
  // An owner-drawn box without texts keeps the pointer as the item's data.
  const auto data = HasStrings() ? qulonglong{0} : static_cast<qulonglong>(reinterpret_cast<uintptr_t>(s));
  b->insertItem(at, HasStrings() ? QString::fromStdString(s) : QString(),
                QVariant::fromValue<qulonglong>(data));
  if (m_dwStyle & CBS_OWNERDRAWVARIABLE) {
    if (auto* d = dynamic_cast<vel::OwnerDrawDelegate*>(b->view()->itemDelegate()))
      d->rowHeights[at] = vel::MeasureOwnerItem(this, ODT_COMBOBOX, at, data, d->itemHeight);
  }
  // Adding an item never changes the selection (Qt selects the first item of an empty box).
  b->setCurrentIndex(sel >= at && sel >= 0 ? sel + 1 : sel);
  // With nothing selected the field may hold text the user typed, which resetting the index would
  // lose.
  if (keepEdit && sel < 0) b->setEditText(edit);
  return at;
}

// Places the item exactly where asked, even in a sorted box, so mixing this with AddString can
// upset the order SortedPlace relies on. A negative index appends, an index equal to the count
// does too, and a larger one fails.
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

// An index out of range also clears the selection. Clearing with -1 returns CB_ERR as well, so
// that result alone doesn't tell a failure from a requested clear.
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

// The length returned counts UTF-8 bytes, not characters: "é" gives 2. On failure the string is
// emptied, so the overload returning a string gives an empty one for a bad index.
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

// Tries each item once, beginning after nStart and wrapping round, so nStart itself comes last.
// With 4 items and nStart 2 the order is 3, 0, 1, 2. A start outside the list begins at item 0.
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

// When nothing matches, the present selection is kept.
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

// A failure comes back as CB_ERR converted to the unsigned type, which can't be told from an item
// whose data has that same value.
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || nIndex < 0 || nIndex >= b->count()) return static_cast<DWORD_PTR>(CB_ERR);
  return static_cast<DWORD_PTR>(b->itemData(nIndex).toULongLong());
}

BOOL CComboBox::LimitText(int nMaxChars) {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || b->lineEdit() == nullptr) return FALSE;
  // Zero or less lifts the caller's limit by going back to QLineEdit's default maximum.
  b->lineEdit()->setMaxLength(nMaxChars > 0 ? nMaxChars : 32767);
  return TRUE;
}

void CComboBox::ChooseItem(int nIndex) {
  // CB_ERR is -1, so a call with -1 would pass the first test; the second one stops it from
  // notifying the parent. The selection is set before the notifications, so a handler reads the
  // new item.
  if (SetCurSel(nIndex) != nIndex || nIndex < 0) return;
  vel::NotifyParent(this, CBN_SELCHANGE);
  vel::NotifyParent(this, CBN_SELENDOK);
}

BOOL CComboBox::SetEditSel(int nStart, int nEnd) {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || b->lineEdit() == nullptr) return FALSE;
  QLineEdit* e = b->lineEdit();
  const int len = static_cast<int>(e->text().size());
  if (nStart < 0) {
    e->deselect();
    return TRUE;
  }
  // In a text of 5 characters, 2 to -1 becomes start 2 with length 3. An end before the start
  // gives length 0 and so selects nothing.
  if (nEnd < 0 || nEnd > len) nEnd = len;
  nStart = std::min(nStart, len);
  e->setSelection(nStart, std::max(0, nEnd - nStart));
  return TRUE;
}

DWORD CComboBox::GetEditSel() const {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || b->lineEdit() == nullptr) return static_cast<DWORD>(CB_ERR);
  QLineEdit* e = b->lineEdit();
  // Without a selection both halves give the caret's position. A selection from 2 to 5 is returned
  // as 0x00050002, the start in the low word.
  const int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
  const int end = e->hasSelectedText() ? start + static_cast<int>(e->selectedText().size()) : start;
  return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
}

void CComboBox::ShowDropDown(BOOL bShowIt) {
  if (QComboBox* b = Box(m_pImpl.get())) {
    if (bShowIt)
      b->showPopup();
    else
      b->hidePopup();
  }
}

BOOL CComboBox::GetDroppedState() const {
  QComboBox* b = Box(m_pImpl.get());
  return b && b->view()->isVisible();
}

// Accepts heights from 1 to 255. A field height takes effect by resizing the window through
// adjustSize. A row height goes to the delegate, for this row alone in a variable box and for the
// shared height otherwise; without an owner-draw delegate it changes nothing, though the call
// still returns 0.
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || cyItemHeight == 0 || cyItemHeight > 255) return CB_ERR;
  if (nIndex < 0) {
    m_nFieldHeight = static_cast<int>(cyItemHeight);
    b->resize(m_pImpl->AdjustedSize(b->size()));
    return 0;
  }
  if (auto* d = dynamic_cast<vel::OwnerDrawDelegate*>(b->view()->itemDelegate())) {
    if (m_dwStyle & CBS_OWNERDRAWVARIABLE)
      d->rowHeights[nIndex] = static_cast<int>(cyItemHeight);
    else
      d->itemHeight = static_cast<int>(cyItemHeight);
    // The view has already placed its rows with the old heights and must lay them out again.
    b->view()->doItemsLayout();
  }
  return 0;
}

int CComboBox::GetItemHeight(int nIndex) const {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr) return CB_ERR;
  // Takes off the same 6 that adjustSize adds around the field.
  if (nIndex < 0) return m_nFieldHeight > 0 ? m_nFieldHeight : b->height() - 6;
  if (auto* d = dynamic_cast<vel::OwnerDrawDelegate*>(b->view()->itemDelegate())) {
    auto it = d->rowHeights.find(nIndex);
    return it != d->rowHeights.end() ? it->second : d->itemHeight;
  }
  return b->fontMetrics().height() + 2;
}

// Draws the selected item over the face that the box has just painted, limited to the field's
// rectangle so that the frame and arrow remain. Boxes with an edit field are left alone, as the
// line edit shows the text there.
void CComboBox::PaintField() {
  QComboBox* b = Box(m_pImpl.get());
  if (b == nullptr || b->isEditable()) return;
  QStyleOptionComboBox opt;
  opt.initFrom(b);
  opt.editable = false;
  opt.frame = true;
  const QRect field = b->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, b);
  const int cur = b->currentIndex();
  UINT state = ODS_COMBOBOXEDIT;
  if (CWnd::GetFocus() == this) state |= ODS_SELECTED | ODS_FOCUS;
  // With no selection the owner is still called, with index -1 and data 0, so it must be ready for
  // an item that doesn't exist.
  vel::DrawOwnerItem(this, ODT_COMBOBOX, cur, state, cur >= 0 ? GetItemData(cur) : 0, field, nullptr);
  if (const QImage* back = vel::BackImage(this)) {
    QPainter p(b);
    p.drawImage(field, *back, field);
  }
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      MeasureItems();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_PAINT: {
      // The box's face has to be painted first, or it would cover what PaintField draws.
      const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
      if (OwnerDrawn()) PaintField();
      return r;
    }
    case CB_GETCOUNT:
      return GetCount();
    case CB_GETCURSEL:
      return GetCurSel();
    case CB_SETCURSEL:
      return SetCurSel(static_cast<int>(wParam));
    case CB_FINDSTRING:
      return FindString(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
    case CB_FINDSTRINGEXACT:
      return FindStringExact(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
    case CB_SELECTSTRING:
      return SelectString(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
    case CB_LIMITTEXT:
      return LimitText(static_cast<int>(wParam));
    case CB_SETEDITSEL:
      // The casts to SHORT keep the sign, so a word of 0xFFFF arrives as -1. An lParam of
      // 0xFFFF0000 thus means start 0 and end -1, which selects the whole text.
      return SetEditSel(static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))),
                        static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam))));
    case CB_GETEDITSEL:
      return static_cast<LRESULT>(GetEditSel());
    case CB_SHOWDROPDOWN:
      ShowDropDown(static_cast<BOOL>(wParam));
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return GetDroppedState();
    case CB_SETITEMHEIGHT:
      return SetItemHeight(static_cast<int>(wParam), static_cast<UINT>(lParam));
    case CB_GETITEMHEIGHT:
      return GetItemHeight(static_cast<int>(wParam));
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Owner-draw messages are offered to this class's virtual methods first; the base class sees
  // only what they did not take.
  return vel::ReflectItemMessage(this, message, lParam, pResult) ||
         CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT lpCIS) { return vel::CompareItemData(lpCIS); }

void CComboBox::TakeStateFrom(CWnd* pOld) {
  // An old window of another type has no field height to hand over, so the present one stays.
  if (auto* old = dynamic_cast<CComboBox*>(pOld)) {
    m_nFieldHeight = old->m_nFieldHeight;
  }
}
