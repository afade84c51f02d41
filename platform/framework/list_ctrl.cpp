/*
 * Implements the list control as a Qt model and view over one shared ListCtrlData.
 * CreateNativeWindow builds a table for the report style or an icon view for the others, and both
 * read through ListModel, which keeps no copy of the items. Methods that add or remove rows and
 * columns change the vectors between the model's begin and end calls, so the view's idea of the
 * counts stays right. An owner-data list stores only a row count and asks its parent for texts,
 * searches and cache preparation by notification. DefWindowProc lets the base class handle mouse
 * messages first and then reports clicks to the parent.
 */
#include "platform/framework/list_ctrl.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QListView>
#include <QPixmap>
#include <QTableView>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/framework/control_impl.h"
#include "platform/framework/image_list.h"
#include "platform/framework/image_list_impl.h"
#include "platform/framework/tool_tip_ctrl.h"

namespace vel {

class ListModel;

// Declared ahead because the views and the data point to each other.
struct ListCtrlData;

// The icon view, whose items stand where the list puts them, also after it lays them out again.
class IconView : public QListView {
 public:
  IconView(ListCtrlData* d, QWidget* parent) : QListView(parent), d_(d) {}
  // Defined further down, where ListCtrlData is complete.
  void doItemsLayout() override;
  // Runs a pending layout first, so that the row has been laid out by the time it is moved. The
  // caller has to pass an existing row.
  void Place(int row, QPoint pos) {
    executeDelayedItemsLayout();
    setPositionForIndex(pos, model()->index(row, 0));
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    executeDelayedItemsLayout();  // what a change left for the event loop
    QListView::paintEvent(e);
  }

 private:
  ListCtrlData* d_;
};

// All state of one list control, reached by the control, the model and the view through plain
// pointers. It does not own the widgets or image lists it points to.
struct ListCtrlData {
  struct Item {
    // One text for each column from 0 on, but it may be shorter than the column list; Text reads
    // what is missing as empty.
    std::vector<std::string> texts;
    // A negative number means no image.
    int image = -1;
    LPARAM data = 0;
    bool placed = false;  // SetItemPosition gave it a place
    // Counts only while placed is true.
    QPoint pos;
  };
  struct Column {
    std::string heading;
    int format = LVCFMT_LEFT;
  };
  // Leads to the object that owns the window at the moment, which Owner reads each time.
  WndImpl* impl = nullptr;
  ListModel* model = nullptr;
  // The same object as report or icons, whichever of the two was made; the other stays null.
  QAbstractItemView* view = nullptr;
  QTableView* report = nullptr;
  IconView* icons = nullptr;
  // Image lists belong to the caller. SetImageList returns the old one and does not delete it.
  CImageList* normal = nullptr;
  CImageList* small = nullptr;
  // The style at creation. OwnerData reads it, so it decides whether items or ownerCount holds the
  // rows.
  DWORD style = 0;
  DWORD exStyle = 0;
  // The row count of an owner-data list, whose items vector stays empty.
  int ownerCount = 0;
  std::vector<Item> items;
  std::vector<Column> columns;
  int selectionMark = -1;
  int quiet = 0;              // changes made by the calls
  bool clickPending = false;  // a button press whose release is a click

  bool OwnerData() const { return (style & LVS_OWNERDATA) != 0; }
  int Count() const { return OwnerData() ? ownerCount : static_cast<int>(items.size()); }
  CListCtrl* Owner() const { return dynamic_cast<CListCtrl*>(impl->owner); }
  // The text of a cell: the item's, or for an owner-data list the parent's answer.
  std::string Text(int row, int col) const;
  int RowHeight() const;
};

class ListModel : public QAbstractTableModel {
 public:
  explicit ListModel(ListCtrlData* d, QObject* parent) : QAbstractTableModel(parent), d_(d) {}
  // Cells of a table have no children, so a valid parent has no rows; columnCount follows the same
  // rule.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : d_->Count(); }
  int columnCount(const QModelIndex& parent) const override {
    // One column is reported even when none was inserted, so that items can show before any
    // InsertColumn. InsertColumn and DeleteColumn allow for it.
    return parent.isValid() ? 0 : std::max<int>(1, static_cast<int>(d_->columns.size()));
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= d_->Count()) return QVariant();
    switch (role) {
      case Qt::DisplayRole:
        return QString::fromStdString(d_->Text(index.row(), index.column()));
      case Qt::DecorationRole: {
        // Images belong to column 0. An owner-data list has no stored item to take one from, and
        // reading its empty vector would go out of bounds.
        if (index.column() != 0 || d_->OwnerData()) return QVariant();
        const int image = d_->items[static_cast<size_t>(index.row())].image;
        CImageList* list = d_->icons ? d_->normal : d_->small;
        if (image < 0 || list == nullptr) return QVariant();
        const QImage pic = ImageListImage(list->GetSafeHandle(), image);
        return pic.isNull() ? QVariant() : QVariant(QPixmap::fromImage(pic));
      }
      case Qt::TextAlignmentRole:
        return ColumnAlignment(index.column());
      default:
        return QVariant();
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal) return QVariant();
    if (role == Qt::TextAlignmentRole) return ColumnAlignment(section);  // a heading stands as its column
    if (role != Qt::DisplayRole) return QVariant();
    // The section can lie past the stored columns when the model reports its one built-in column,
    // which then has an empty heading.
    const size_t c = static_cast<size_t>(section);
    return c < d_->columns.size() ? QString::fromStdString(d_->columns[c].heading) : QString();
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // Without the editable flag the view offers no editing of cells.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }
  // The model changes the list makes.
  using QAbstractTableModel::beginInsertColumns;
  using QAbstractTableModel::beginInsertRows;
  using QAbstractTableModel::beginRemoveColumns;
  using QAbstractTableModel::beginRemoveRows;
  using QAbstractTableModel::beginResetModel;
  using QAbstractTableModel::endInsertColumns;
  using QAbstractTableModel::endInsertRows;
  using QAbstractTableModel::endRemoveColumns;
  using QAbstractTableModel::endRemoveRows;
  using QAbstractTableModel::endResetModel;

 private:
  // A column that is not stored, such as the built-in one, is aligned left.
  QVariant ColumnAlignment(int column) const {
    const size_t c = static_cast<size_t>(column);
    const int format = c < d_->columns.size() ? d_->columns[c].format : LVCFMT_LEFT;
    return QVariant::fromValue(Qt::Alignment((format == LVCFMT_RIGHT    ? Qt::AlignRight
                                              : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                                        : Qt::AlignLeft) |
                                             Qt::AlignVCenter));
  }
  ListCtrlData* d_;
};

namespace {

// The report view: before it paints, an owner-data list tells its parent the rows it will show.
class ReportView : public QTableView {
 public:
  ReportView(ListCtrlData* d, QWidget* parent) : QTableView(parent), d_(d) {}

 protected:
  // The hint goes out before the base class paints and asks the model for texts, so the parent can
  // fetch the whole range ahead of the single LVN_GETDISPINFO requests.
  void paintEvent(QPaintEvent* e) override {
    if (d_->OwnerData() && d_->Count() > 0) {
      const int first = std::max(0, rowAt(0));
      int last = rowAt(viewport()->height() - 1);
      // rowAt gives -1 below the last row. With 5 rows of 20 in a view 300 high, rowAt(299) is -1
      // and the range becomes 0 to 4.
      if (last < 0) last = d_->Count() - 1;
      NMLVCACHEHINT hint;
      hint.iFrom = first;
      hint.iTo = last;
      if (CListCtrl* owner = d_->Owner()) SendNotify(owner, LVN_ODCACHEHINT, &hint.hdr);
    }
    executeDelayedItemsLayout();
    QTableView::paintEvent(e);
  }

 private:
  ListCtrlData* d_;
};

}  // namespace

// Does not check the row of a stored item, so callers must pass one in range. A column past the
// item's texts gives an empty string.
std::string ListCtrlData::Text(int row, int col) const {
  if (!OwnerData()) {
    const Item& item = items[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < item.texts.size() ? item.texts[static_cast<size_t>(col)]
                                                        : std::string();
  }
  CListCtrl* owner = Owner();
  if (owner == nullptr) return std::string();
  // The parent may either write into this buffer or point pszText at a string of its own; both
  // answers are handled below.
  char buffer[260] = {};
  NMLVDISPINFO info;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = row;
  info.item.iSubItem = col;
  info.item.pszText = buffer;
  info.item.cchTextMax = static_cast<int>(sizeof(buffer));
  SendNotify(owner, LVN_GETDISPINFO, &info.hdr);
  // Ends the text even if the parent filled the buffer to its last byte.
  buffer[sizeof(buffer) - 1] = '\0';
  // LPSTR_TEXTCALLBACK is a marker and not an address, so it must not be read as a string.
  if (info.item.pszText == nullptr || info.item.pszText == LPSTR_TEXTCALLBACK) return std::string();
  if (info.item.pszText == buffer) return std::string(buffer, strnlen(buffer, sizeof(buffer)));
  // The parent's own string is copied at once and is not held to the buffer's size.
  return std::string(info.item.pszText);
}

int ListCtrlData::RowHeight() const {
  // A line of text, or the small images when they are higher.
  const int text = view ? view->fontMetrics().height() + 2 : 16;
  // Without small images QSize() has height -1, so the text height wins. With text at 17, images
  // 16 high leave 17 and images 32 high give 32.
  const QSize image = small ? ImageListSize(small->GetSafeHandle()) : QSize();
  return std::max(text, image.height());
}

// The base layout arranges every item afresh, which would undo SetItemPosition, so placed items
// are moved back afterwards. The position is kept in the item and so follows it when rows are
// inserted or deleted before it.
void IconView::doItemsLayout() {
  QListView::doItemsLayout();
  for (size_t i = 0; i < d_->items.size(); ++i)
    if (d_->items[i].placed) setPositionForIndex(d_->items[i].pos, model()->index(static_cast<int>(i), 0));
}

}  // namespace vel

using vel::ListCtrlData;

// Held by a shared pointer so that TakeStateFrom can let two control objects use the same data.
CListCtrl::CListCtrl() : m_data(std::make_shared<ListCtrlData>()) {}
CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysListView32", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// Afterwards both objects work on the same items, columns and view, and the data lives until the
// last of them lets go. An object of another class changes nothing.
void CListCtrl::TakeStateFrom(CWnd* pOld) {
  if (auto* old = dynamic_cast<CListCtrl*>(pOld)) m_data = old->m_data;
}

void CListCtrl::CreateNativeWindow(const CREATESTRUCT& cs) {
  ListCtrlData* d = m_data.get();
  d->impl = m_pImpl.get();
  // Must be set before the view and the model ask for rows, since the style tells them where the
  // rows are counted.
  d->style = static_cast<DWORD>(cs.style);
  QWidget* parent = vel::ControlParentWidget(this, cs);
  const DWORD kind = d->style & LVS_TYPEMASK;
  QAbstractItemView* view = nullptr;
  if (kind == LVS_REPORT) {
    auto* report = new vel::ReportView(d, parent);
    report->verticalHeader()->hide();
    // Row heights then follow the default section size, which is set from RowHeight here and in
    // SetImageList.
    report->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    report->horizontalHeader()->setHighlightSections(false);
    report->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (d->style & LVS_NOCOLUMNHEADER) report->horizontalHeader()->hide();
    report->setShowGrid(false);
    report->setSelectionBehavior(QAbstractItemView::SelectRows);
    report->setWordWrap(false);
    d->report = report;
    view = report;
  } else {
    auto* icons = new vel::IconView(d, parent);
    icons->setViewMode(kind == LVS_ICON ? QListView::IconMode : QListView::ListMode);
    icons->setMovement(QListView::Free);  // items stand where SetItemPosition puts them
    icons->setWrapping(true);
    icons->setResizeMode(QListView::Adjust);
    icons->setWordWrap(true);
    d->icons = icons;
    view = icons;
  }
  // Set before RowHeight is called below, which needs the view's font and would otherwise use 16
  // for the text.
  d->view = view;
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionMode((d->style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                    : QAbstractItemView::ExtendedSelection);
  view->setTabKeyNavigation(false);
  // The view is the model's parent, so the model is deleted along with it.
  d->model = new vel::ListModel(d, view);
  // Has to come before the connection below: setModel gives the view a new selection model, and
  // the handler must be attached to that one.
  view->setModel(d->model);
  if (d->report) d->report->verticalHeader()->setDefaultSectionSize(d->RowHeight());
  vel::WndImpl* impl = m_pImpl.get();
  QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                   [impl](const QItemSelection& selected, const QItemSelection& deselected) {
                     auto* self = dynamic_cast<CListCtrl*>(impl->owner);
                     if (self == nullptr) return;
                     // One notification per row that changed; one for all (-1) when many did.
                     std::vector<std::pair<int, bool>> rows;
                     // The limit lets a 65th row in and then stops. That extra entry is what shows
                     // there were more than 64, without walking a huge selection to its end.
                     auto collect = [&rows](const QItemSelection& s, bool on) {
                       for (const QItemSelectionRange& r : s)
                         for (int row = r.top(); row <= r.bottom() && rows.size() <= 64; ++row)
                           rows.emplace_back(row, on);
                     };
                     // Rows that lost the selection are reported before those that gained it.
                     collect(deselected, false);
                     collect(selected, true);
                     // The single entry says selected if any row was gained. Selecting 200 rows
                     // collects 65 entries and ends as one notification with item -1.
                     if (rows.size() > 64) rows = {{-1, !selected.isEmpty()}};
                     CWnd* alive = self;
                     for (auto [row, on] : rows) {
                       // The parent may destroy the control while handling a notification, so this
                       // is asked again before each one is sent.
                       if (CWnd::FromHandle(alive) == nullptr) return;
                       NMLISTVIEW nm;
                       nm.iItem = row;
                       nm.uChanged = LVIF_STATE;
                       // A row that was just selected carries LVIS_SELECTED as its new state and 0
                       // as its old one; a deselected row has them swapped.
                       nm.uNewState = on ? LVIS_SELECTED : 0;
                       nm.uOldState = on ? 0 : LVIS_SELECTED;
                       vel::SendNotify(self, LVN_ITEMCHANGED, &nm.hdr);
                     }
                   });
  vel::SetControlWidget(this, view, view->viewport());
}

// Replaces the whole set of flags and returns the previous one. LVS_EX_GRIDLINES is the one acted
// on here; the others are stored for GetExtendedStyle.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  const DWORD old = m_data->exStyle;
  m_data->exStyle = dwNewStyle;
  if (m_data->report) m_data->report->setShowGrid((dwNewStyle & LVS_EX_GRIDLINES) != 0);
  return old;
}

DWORD CListCtrl::GetExtendedStyle() const { return m_data->exStyle; }

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  ListCtrlData* d = m_data.get();
  // Any type other than LVSIL_NORMAL uses the small slot. It is a reference, so the assignment
  // below changes the stored pointer.
  CImageList*& slot = nImageListType == LVSIL_NORMAL ? d->normal : d->small;
  CImageList* old = slot;
  slot = pImageList;
  if (d->icons && nImageListType == LVSIL_NORMAL && pImageList) {
    const QSize icon = vel::ImageListSize(pImageList->GetSafeHandle());
    d->icons->setIconSize(icon);
    if ((d->style & LVS_TYPEMASK) == LVS_ICON) {
      // Each icon's cell: at least the usual icon spacing wide (its label wraps within it, in up
      // to two lines below the image).
      const int line = d->icons->fontMetrics().height();
      // With images 32 by 32 and a text line of 15 the cell is 75 wide, as 38 is less, and 32 + 30
      // + 8 = 70 high. Images 80 wide give a width of 86.
      d->icons->setGridSize(QSize(std::max(75, icon.width() + 6), icon.height() + 2 * line + 8));
    }
  }
  if (d->report && nImageListType == LVSIL_SMALL) {
    if (pImageList) d->report->setIconSize(vel::ImageListSize(pImageList->GetSafeHandle()));
    // Also done when the list is removed, so that the rows go back to the height of the text.
    d->report->verticalHeader()->setDefaultSectionSize(d->RowHeight());
  }
  if (d->view) d->view->viewport()->update();
  return old;
}

CImageList* CListCtrl::GetImageList(int nImageListType) const {
  return nImageListType == LVSIL_NORMAL ? m_data->normal : m_data->small;
}

// Returns the column's real place: with two columns, asking for 7 gives 2. The last argument is
// not used.
int CListCtrl::InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat, int nWidth, int) {
  ListCtrlData* d = m_data.get();
  if (d->model == nullptr || nCol < 0) return -1;
  const int at = std::min<int>(nCol, static_cast<int>(d->columns.size()));
  // The first column's place already exists in the model (it always has one column).
  const bool grows = !d->columns.empty();
  // For the first column the model's count stays at 1, so announcing an insertion would make the
  // view count two.
  if (grows) d->model->beginInsertColumns(QModelIndex(), at, at);
  // Keeps the two justification bits and drops the other format flags.
  d->columns.insert(d->columns.begin() + at, {lpszColumnHeading ? lpszColumnHeading : "", nFormat & 3});
  // Texts move along with their columns: {"a", "b"} becomes {"a", "", "b"} for a new column 1.
  // Items with fewer texts need no change, as a missing text reads as empty.
  for (auto& item : d->items)
    if (static_cast<size_t>(at) < item.texts.size())
      item.texts.insert(item.texts.begin() + at, std::string());
  if (grows) d->model->endInsertColumns();
  // The built-in column has taken on a heading, which the view would not notice without an
  // insertion.
  if (!grows) emit d->model->headerDataChanged(Qt::Horizontal, 0, 0);
  if (d->report) d->report->setColumnWidth(at, nWidth >= 0 ? nWidth : 100);
  return at;
}

// Columns get stored only once a model exists, so the range check also covers a control that has
// no model yet.
BOOL CListCtrl::DeleteColumn(int nCol) {
  ListCtrlData* d = m_data.get();
  if (nCol < 0 || nCol >= static_cast<int>(d->columns.size())) return FALSE;
  // Removing the last stored column leaves the model's count at 1, so no removal is announced.
  const bool shrinks = d->columns.size() > 1;
  if (shrinks) d->model->beginRemoveColumns(QModelIndex(), nCol, nCol);
  d->columns.erase(d->columns.begin() + nCol);
  // Closes the gap in each item that reaches this column: {"a", "b", "c"} without column 1 becomes
  // {"a", "c"}.
  for (auto& item : d->items)
    if (static_cast<size_t>(nCol) < item.texts.size()) item.texts.erase(item.texts.begin() + nCol);
  if (shrinks) d->model->endRemoveColumns();
  return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const {
  return m_data->report ? m_data->report->columnWidth(nCol) : 0;
}

// Fills just the fields that the caller's mask asks for and leaves the rest untouched.
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const {
  const ListCtrlData* d = m_data.get();
  if (pColumn == nullptr || nCol < 0 || static_cast<size_t>(nCol) >= d->columns.size()) return FALSE;
  const ListCtrlData::Column& column = d->columns[static_cast<size_t>(nCol)];
  if (pColumn->mask & LVCF_FMT) pColumn->fmt = column.format;
  if (pColumn->mask & LVCF_WIDTH) pColumn->cx = GetColumnWidth(nCol);
  if ((pColumn->mask & LVCF_TEXT) && pColumn->pszText && pColumn->cchTextMax > 0) {
    // Leaves room for the terminator: "Name" with cchTextMax 3 is cut to "Na".
    const size_t n = std::min(column.heading.size(), static_cast<size_t>(pColumn->cchTextMax - 1));
    std::memcpy(pColumn->pszText, column.heading.data(), n);
    pColumn->pszText[n] = '\0';
  }
  return TRUE;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  // The limit of at least 1 allows the built-in column to be sized before any column is inserted.
  if (m_data->report == nullptr || nCol < 0 ||
      nCol >= std::max<int>(1, static_cast<int>(m_data->columns.size())))
    return FALSE;
  m_data->report->setColumnWidth(nCol, std::max(cx, 0));
  return TRUE;
}

int CListCtrl::InsertItem(int nItem, const char* lpszItem) { return InsertItem(nItem, lpszItem, -1); }

int CListCtrl::InsertItem(int nItem, const char* lpszItem, int nImage) {
  LVITEM item;
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = nItem;
  // LVITEM takes a non-const pointer, but the insertion only copies from it.
  item.pszText = const_cast<char*>(lpszItem ? lpszItem : "");
  item.iImage = nImage;
  return InsertItem(&item);
}

// Gives the row the item ended up in, or -1 without a model, for an owner-data list or for a
// negative index.
int CListCtrl::InsertItem(const LVITEM* pItem) {
  ListCtrlData* d = m_data.get();
  if (d->model == nullptr || pItem == nullptr || d->OwnerData() || pItem->iItem < 0) return -1;
  ListCtrlData::Item item;
  // Column 0 gets an entry even without a text, because the sort below and FindTyped read
  // texts[0].
  item.texts.push_back((pItem->mask & LVIF_TEXT) && pItem->pszText ? pItem->pszText : "");
  item.image = (pItem->mask & LVIF_IMAGE) ? pItem->iImage : -1;
  item.data = (pItem->mask & LVIF_PARAM) ? pItem->lParam : 0;
  // An index past the end appends. A sort style overrides the index altogether.
  int at = std::min<int>(pItem->iItem, d->Count());
  if (d->style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
    // The item's place by its text, case ignored; equal texts keep the order they came in.
    const bool down = (d->style & LVS_SORTDESCENDING) != 0;
    const QString text = QString::fromStdString(item.texts[0]);
    at = 0;
    while (at < d->Count()) {
      const int c = QString::compare(QString::fromStdString(d->items[static_cast<size_t>(at)].texts[0]), text,
                                     Qt::CaseInsensitive);
      // Ascending, "b" passes "a" and stops at "c"; descending, it passes "c" and stops at "a".
      // With both styles set, descending wins.
      if (down ? c < 0 : c > 0) break;
      ++at;
    }
  }
  ++d->quiet;
  // The view must hear of the row before the vector grows and again after it, or its count and the
  // model's would disagree.
  d->model->beginInsertRows(QModelIndex(), at, at);
  d->items.insert(d->items.begin() + at, std::move(item));
  d->model->endInsertRows();
  --d->quiet;
  // Only now does the row exist for SetItemState, which checks the index against the count.
  if (pItem->mask & LVIF_STATE) SetItemState(at, pItem->state, pItem->stateMask);
  return at;
}

BOOL CListCtrl::DeleteItem(int nItem) {
  ListCtrlData* d = m_data.get();
  if (d->model == nullptr || nItem < 0 || nItem >= d->Count()) return FALSE;
  // Announcing the removal lets Qt move the selection of later rows up with them.
  d->model->beginRemoveRows(QModelIndex(), nItem, nItem);
  if (d->OwnerData())
    --d->ownerCount;
  else
    d->items.erase(d->items.begin() + nItem);
  d->model->endRemoveRows();
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  ListCtrlData* d = m_data.get();
  if (d->model == nullptr) return FALSE;
  // A reset drops the selection without a selectionChanged signal, so no LVN_ITEMCHANGED follows
  // for rows that were selected. The columns stay.
  d->model->beginResetModel();
  d->items.clear();
  d->ownerCount = 0;
  d->selectionMark = -1;
  d->model->endResetModel();
  return TRUE;
}

int CListCtrl::GetItemCount() const { return m_data->Count(); }

void CListCtrl::SetItemCount(int nItems) { SetItemCountEx(nItems, 0); }

// Announces only the difference, so the remaining rows keep their selection: going from 10 to 12
// inserts rows 10 and 11, going from 10 to 7 removes rows 7 to 9. The flags argument is not used.
BOOL CListCtrl::SetItemCountEx(int iCount, DWORD) {
  ListCtrlData* d = m_data.get();
  if (d->model == nullptr || !d->OwnerData() || iCount < 0) return FALSE;
  const int old = d->ownerCount;
  if (iCount > old) {
    d->model->beginInsertRows(QModelIndex(), old, iCount - 1);
    d->ownerCount = iCount;
    d->model->endInsertRows();
  } else if (iCount < old) {
    d->model->beginRemoveRows(QModelIndex(), iCount, old - 1);
    d->ownerCount = iCount;
    d->model->endRemoveRows();
  }
  return TRUE;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, const char* lpszText) {
  ListCtrlData* d = m_data.get();
  if (d->OwnerData() || nItem < 0 || nItem >= d->Count() || nSubItem < 0 ||
      nSubItem >= std::max<int>(1, static_cast<int>(d->columns.size())))
    return FALSE;
  auto& texts = d->items[static_cast<size_t>(nItem)].texts;
  // Fills the gap with empty texts: an item with one text that gets its sub-item 2 set ends up
  // with three.
  if (texts.size() <= static_cast<size_t>(nSubItem)) texts.resize(static_cast<size_t>(nSubItem) + 1);
  texts[static_cast<size_t>(nSubItem)] = lpszText ? lpszText : "";
  const QModelIndex at = d->model->index(nItem, nSubItem);
  emit d->model->dataChanged(at, at);
  return TRUE;
}

std::string CListCtrl::GetItemText(int nItem, int nSubItem) const {
  ListCtrlData* d = m_data.get();
  if (nItem < 0 || nItem >= d->Count() || nSubItem < 0) return std::string();
  return d->Text(nItem, nSubItem);
}

// Copies at most nLen - 1 bytes, always ends them with a terminator and returns the number copied
// without it.
int CListCtrl::GetItemText(int nItem, int nSubItem, char* lpszText, int nLen) const {
  if (lpszText == nullptr || nLen <= 0) return 0;
  const std::string text = GetItemText(nItem, nSubItem);
  const size_t n = std::min(text.size(), static_cast<size_t>(nLen - 1));
  std::memcpy(lpszText, text.data(), n);
  lpszText[n] = '\0';
  return static_cast<int>(n);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  ListCtrlData* d = m_data.get();
  if (d->OwnerData() || nItem < 0 || nItem >= d->Count()) return FALSE;
  // The value is not shown, so the view need not be told.
  d->items[static_cast<size_t>(nItem)].data = static_cast<LPARAM>(dwData);
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  ListCtrlData* d = m_data.get();
  // Failure gives 0, the same as an item whose value is 0.
  if (d->OwnerData() || nItem < 0 || nItem >= d->Count()) return 0;
  return static_cast<DWORD_PTR>(d->items[static_cast<size_t>(nItem)].data);
}

BOOL CListCtrl::SetItem(const LVITEM* pItem) {
  ListCtrlData* d = m_data.get();
  if (pItem == nullptr || pItem->iItem < 0 || pItem->iItem >= d->Count()) return FALSE;
  // Done first, so that a refused text leaves the image, value and state as they were. Owner-data
  // lists refuse texts but still accept a state.
  if ((pItem->mask & LVIF_TEXT) && !SetItemText(pItem->iItem, pItem->iSubItem, pItem->pszText)) return FALSE;
  if (!d->OwnerData()) {
    auto& item = d->items[static_cast<size_t>(pItem->iItem)];
    if (pItem->mask & LVIF_IMAGE) item.image = pItem->iImage;
    if (pItem->mask & LVIF_PARAM) item.data = pItem->lParam;
    emit d->model->dataChanged(d->model->index(pItem->iItem, 0), d->model->index(pItem->iItem, 0));
  }
  if (pItem->mask & LVIF_STATE) SetItemState(pItem->iItem, pItem->state, pItem->stateMask);
  return TRUE;
}

BOOL CListCtrl::GetItem(LVITEM* pItem) const {
  ListCtrlData* d = m_data.get();
  if (pItem == nullptr || pItem->iItem < 0 || pItem->iItem >= d->Count()) return FALSE;
  if (pItem->mask & LVIF_TEXT) GetItemText(pItem->iItem, pItem->iSubItem, pItem->pszText, pItem->cchTextMax);
  // For an owner-data list the image and value fields are left as the caller set them.
  if (!d->OwnerData()) {
    const auto& item = d->items[static_cast<size_t>(pItem->iItem)];
    if (pItem->mask & LVIF_IMAGE) pItem->iImage = item.image;
    if (pItem->mask & LVIF_PARAM) pItem->lParam = item.data;
  }
  if (pItem->mask & LVIF_STATE) pItem->state = GetItemState(pItem->iItem, pItem->stateMask);
  return TRUE;
}

// Changes only the states named in nMask. An index of -1 applies the selection to every row; the
// focus needs a real row and is then ignored.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  ListCtrlData* d = m_data.get();
  if (d->view == nullptr || nItem < -1 || nItem >= d->Count()) return FALSE;
  QItemSelectionModel* sel = d->view->selectionModel();
  ++d->quiet;
  if (nMask & LVIS_SELECTED) {
    // Rows widens the index in column 0 to the whole row.
    const QItemSelectionModel::SelectionFlags how =
        ((nState & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
        QItemSelectionModel::Rows;
    if (nItem == -1) {
      if (d->Count() > 0)
        sel->select(QItemSelection(d->model->index(0, 0), d->model->index(d->Count() - 1, 0)), how);
    } else {
      // The selection model does not enforce the view's single-selection mode, so the old row has
      // to be cleared here.
      if ((nState & LVIS_SELECTED) && (d->style & LVS_SINGLESEL)) sel->clearSelection();
      sel->select(d->model->index(nItem, 0), how);
    }
  }
  if ((nMask & LVIS_FOCUSED) && nItem >= 0) {
    if (nState & LVIS_FOCUSED)
      sel->setCurrentIndex(d->model->index(nItem, 0), QItemSelectionModel::NoUpdate);
    else if (sel->currentIndex().row() == nItem)
      sel->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  --d->quiet;
  return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  ListCtrlData* d = m_data.get();
  if (d->view == nullptr || nItem < 0 || nItem >= d->Count()) return 0;
  QItemSelectionModel* sel = d->view->selectionModel();
  UINT state = 0;
  if (sel->isRowSelected(nItem, QModelIndex())) state |= LVIS_SELECTED;
  if (sel->currentIndex().isValid() && sel->currentIndex().row() == nItem) state |= LVIS_FOCUSED;
  return state & nMask;
}

// Adds up the heights of the selected ranges instead of testing every row: rows 2 to 4 and row 7
// give 3 + 1 = 4.
int CListCtrl::GetSelectedCount() const {
  ListCtrlData* d = m_data.get();
  if (d->view == nullptr) return 0;
  int n = 0;
  for (const QItemSelectionRange& r : d->view->selectionModel()->selection()) n += r.height();
  return n;
}

// Searches after nItem, so -1 starts at row 0, and does not wrap round. A row must have all the
// wanted states; with neither flag given, the next row matches. Other flags are ignored.
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  ListCtrlData* d = m_data.get();
  for (int i = std::max(nItem + 1, 0); i < d->Count(); ++i) {
    const UINT want = static_cast<UINT>(nFlags) & (LVNI_SELECTED | LVNI_FOCUSED);
    if ((GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED) & want) == want) return i;
  }
  return -1;
}

int CListCtrl::GetSelectionMark() const { return m_data->selectionMark; }

int CListCtrl::SetSelectionMark(int iIndex) {
  const int old = m_data->selectionMark;
  m_data->selectionMark = iIndex;
  return old;
}

BOOL CListCtrl::SetItemPosition(int nItem, POINT pt) {
  ListCtrlData* d = m_data.get();
  if (d->icons == nullptr || nItem < 0 || nItem >= d->Count()) return FALSE;
  auto& item = d->items[static_cast<size_t>(nItem)];
  // Remembered as well as applied, since each new layout has to put the item back here.
  item.placed = true;
  item.pos = QPoint(pt.x, pt.y);
  d->icons->Place(nItem, item.pos);
  return TRUE;
}

BOOL CListCtrl::GetItemPosition(int nItem, POINT* lpPoint) const {
  CRect rc;
  if (lpPoint == nullptr || !GetItemRect(nItem, &rc, LVIR_BOUNDS)) return FALSE;
  *lpPoint = POINT{rc.left, rc.top};
  return TRUE;
}

// The unnamed last argument has no effect, so every kind of rectangle asked for is the full one.
BOOL CListCtrl::GetItemRect(int nItem, RECT* lpRect, UINT) const {
  ListCtrlData* d = m_data.get();
  if (d->view == nullptr || lpRect == nullptr || nItem < 0 || nItem >= d->Count()) return FALSE;
  QRect r;
  if (d->report) {
    // The row across all its columns.
    const int last = d->model->columnCount(QModelIndex()) - 1;
    // Positions are relative to the visible area, so the left edge is negative when the report is
    // scrolled to the right.
    const int left = d->report->columnViewportPosition(0);
    const int right = d->report->columnViewportPosition(last) + d->report->columnWidth(last);
    r = QRect(left, d->report->rowViewportPosition(nItem), right - left, d->report->rowHeight(nItem));
  } else {
    d->view->doItemsLayout();
    r = d->view->visualRect(d->model->index(nItem, 0));
  }
  *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return TRUE;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  ListCtrlData* d = m_data.get();
  int row = -1;
  if (d->view != nullptr) {
    // Brings the layout up to date, so that rows just added or removed are hit where they now
    // stand.
    d->view->doItemsLayout();
    const QModelIndex at = d->view->indexAt(QPoint(pt.x, pt.y));
    if (at.isValid()) row = at.row();
  }
  if (pFlags) *pFlags = row >= 0 ? LVHT_ONITEM : LVHT_NOWHERE;
  return row;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL) {
  ListCtrlData* d = m_data.get();
  if (d->view == nullptr || nItem < 0 || nItem >= d->Count()) return FALSE;
  d->view->scrollTo(d->model->index(nItem, 0));
  return TRUE;
}

void CListCtrl::SetRedraw(BOOL bRedraw) {
  ListCtrlData* d = m_data.get();
  if (d->view == nullptr) return;
  d->view->setUpdatesEnabled(bRedraw != FALSE);
  // Changes made while updates were off were not painted, so the whole area is painted once now.
  if (bRedraw) d->view->viewport()->update();
}

// The item is -1 when the click met no row.
void CListCtrl::Notify(UINT code, int item, CPoint pt) {
  NMITEMACTIVATE nm;
  nm.iItem = item;
  nm.ptAction = pt;
  vel::SendNotify(this, code, &nm.hdr);
}

// Selects the next row that starts with the typed character. The current row is looked at last, so
// repeating a key steps through the matches.
void CListCtrl::FindTyped(UINT ch) {
  ListCtrlData* d = m_data.get();
  if (d->view == nullptr || d->Count() == 0) return;
  const int start = d->view->currentIndex().isValid() ? d->view->currentIndex().row() + 1 : 0;
  const char text[2] = {static_cast<char>(ch), '\0'};
  int found = -1;
  if (d->OwnerData()) {
    // The parent finds the row: the list holds no texts to search.
    NMLVFINDITEM nm;
    nm.iStart = start;
    nm.lvfi.flags = LVFI_STRING | LVFI_PARTIAL;
    nm.lvfi.psz = text;
    found = static_cast<int>(vel::SendNotify(this, LVN_ODFINDITEM, &nm.hdr));
  } else {
    const QString prefix = QString::fromLatin1(text);
    for (int k = 0; k < d->Count() && found < 0; ++k) {
      // With 5 rows and row 4 current, start is 5 and the search begins again at row 0.
      const int i = (start + k) % d->Count();
      if (QString::fromStdString(d->items[static_cast<size_t>(i)].texts[0])
              .startsWith(prefix, Qt::CaseInsensitive))
        found = i;
    }
  }
  // The parent's answer may be -1 or lie outside the list, and its handler may have destroyed the
  // control.
  if (found < 0 || found >= d->Count() || CWnd::FromHandle(this) == nullptr) return;
  // A list with multiple selection would otherwise add the found row to the rows already selected.
  SetItemState(-1, 0, LVIS_SELECTED);
  SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EnsureVisible(found, FALSE);
}

LRESULT CListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Means something only for the mouse messages below; the signed macros keep points left of or
  // above the window negative.
  const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_CHAR:
      // The space and control characters go on to the base class.
      if (wParam > 0x20 && wParam < 0x100) {
        FindTyped(static_cast<UINT>(wParam));
        return 0;
      }
      break;
    case WM_LBUTTONDOWN: {
      const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
      // Handling the press may have destroyed the control, and its members must not be touched
      // then.
      if (CWnd::FromHandle(this) == nullptr) return r;
      // A press beside the rows keeps the old mark.
      if (const int hit = HitTest(pt); hit >= 0) m_data->selectionMark = hit;
      m_data->clickPending = true;
      return r;
    }
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP: {
      const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
      if (CWnd::FromHandle(this) == nullptr) return r;
      // A press and its release are a click; the release after a double click is none.
      const bool click = message == WM_LBUTTONUP && m_data->clickPending;
      // A double click arrives as press, release, double click, release. It gives NM_CLICK, then
      // NM_DBLCLK, and since this line clears the flag at the double click, the last release stays
      // silent.
      m_data->clickPending = false;
      if (message == WM_LBUTTONUP && !click) return r;
      Notify(message == WM_LBUTTONUP   ? NM_CLICK
             : message == WM_RBUTTONUP ? NM_RCLICK
                                       : NM_DBLCLK,
             HitTest(pt), pt);
      return r;
    }
    default:
      break;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}
