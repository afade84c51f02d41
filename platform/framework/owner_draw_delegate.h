// The rows of owner-drawn list and combo boxes (platform-internal): each row is drawn by the
// control's parent through WM_DRAWITEM (its default reflects it to the control's DrawItem), and is
// as high as the control's MeasureItem made it.
#pragma once

#include <QStyledItemDelegate>
#include <map>

#include "platform/framework/wnd_impl.h"

namespace vel {

// The item data of list and combo box rows.
constexpr int kItemDataRole = Qt::UserRole;

class OwnerDrawDelegate : public QStyledItemDelegate {
 public:
  // intoBackImage: the rows are drawn into the control's back image at their place in its client
  // area (a list box); otherwise into an image of the row alone (a combo box's list).
  OwnerDrawDelegate(WndImpl* impl, UINT ctlType, bool intoBackImage, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  int itemHeight = 16;
  std::map<int, int> rowHeights;  // rows of their own height (variable owner draw)

 private:
  WndImpl* impl_;
  UINT ctlType_;
  bool intoBackImage_;
};

}  // namespace vel
