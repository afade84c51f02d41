/*
 * Translates Qt's paint and size calls for a row into owner drawing: paint turns the style state
 * into ODS_ flags, has the row drawn into an image and copies that to Qt's painter, while sizeHint
 * answers from the public height fields.
 */
#include "platform/framework/owner_draw_delegate.h"

#include <QPainter>

#include "platform/framework/control_impl.h"

namespace vel {

OwnerDrawDelegate::OwnerDrawDelegate(WndImpl* impl, UINT ctlType, bool intoBackImage, QObject* parent)
    : QStyledItemDelegate(parent), impl_(impl), ctlType_(ctlType), intoBackImage_(intoBackImage) {}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  CWnd* owner = impl_->owner;
  if (CWnd::FromHandle(owner) == nullptr) return;
  UINT state = 0;
  if (option.state & QStyle::State_Selected) state |= ODS_SELECTED;
  if (option.state & QStyle::State_HasFocus) state |= ODS_FOCUS;
  if (!(option.state & QStyle::State_Enabled)) state |= ODS_DISABLED;
  const auto data = static_cast<ULONG_PTR>(index.data(kItemDataRole).toULongLong());
  if (intoBackImage_) {
    DrawOwnerItem(owner, ctlType_, index.row(), state, data, option.rect, nullptr);
    if (const QImage* back = BackImage(owner)) painter->drawImage(option.rect, *back, option.rect);
    return;
  }
  // At least 1 x 1, since a QImage without area is null and cannot be drawn on.
  QImage row(option.rect.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  DrawOwnerItem(owner, ctlType_, index.row(), state, data, QRect(QPoint(0, 0), row.size()), &row);
  painter->drawImage(option.rect.topLeft(), row);
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Rows without an entry share itemHeight: with 16 there and {3: 40} in rowHeights, row 3 is 40
  // high and row 4 is 16.
  auto it = rowHeights.find(index.row());
  const int h = it != rowHeights.end() ? it->second : itemHeight;
  return QSize(option.rect.width() > 0 ? option.rect.width() : 1, h);
}

}  // namespace vel
