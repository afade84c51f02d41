#include "platform/framework/simple_combo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {

class SimpleComboBox : public QComboBox {
 public:
  explicit SimpleComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    m_field = QComboBox::sizeHint().height();
    m_list = new QListView(this);
    m_list->setModel(model());
    m_list->setModelColumn(modelColumn());
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    // The keys stay with the field, which moves through the items with the arrow keys.
    m_list->setFocusPolicy(Qt::NoFocus);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
      if (!index.isValid()) return;
      setCurrentIndex(index.row());
      emit activated(index.row());
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this](int row) { FollowCurrent(row); });
    // What is typed is no item of the list (the box lets go of its current item too).
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { FollowCurrent(-1); });
  }

  // The list is always shown; there is nothing to drop.
  void showPopup() override {}
  void hidePopup() override {}

 protected:
  // The box's own parts (the field and its frame) lie in the field's strip at the top.
  void initStyleOption(QStyleOptionComboBox* option) const override {
    QComboBox::initStyleOption(option);
    if (m_field > 0) option->rect.setHeight(std::min(m_field, height()));
  }
  // The field looks like an edit: no drop-down arrow.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = FieldRect();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
  }
  void resizeEvent(QResizeEvent* e) override {
    QComboBox::resizeEvent(e);
    Layout();
  }
  void showEvent(QShowEvent* e) override {
    QComboBox::showEvent(e);
    Layout();
  }

 private:
  QRect FieldRect() const { return QRect(0, 0, width(), std::min(m_field, height())); }
  void Layout() {
    const int fw = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    if (QLineEdit* edit = lineEdit()) edit->setGeometry(FieldRect().adjusted(fw + 1, fw, -fw - 1, -fw));
    m_list->setGeometry(0, m_field, width(), std::max(0, height() - m_field));
  }
  void FollowCurrent(int row) {
    if (row < 0) {
      m_list->clearSelection();
      m_list->setCurrentIndex(QModelIndex());
      return;
    }
    const QModelIndex index = model()->index(row, modelColumn(), rootModelIndex());
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index);
  }

  QListView* m_list = nullptr;
  int m_field = 0;  // height of the field's strip
};

}  // namespace

namespace vel {

QComboBox* NewSimpleComboBox(QWidget* parent) { return new SimpleComboBox(parent); }

bool IsSimpleComboBox(const QComboBox* box) { return dynamic_cast<const SimpleComboBox*>(box) != nullptr; }

}  // namespace vel
