#include "platform/framework/static_ctrl.h"

#include <QLabel>

#include "platform/framework/control_impl.h"

namespace {

class OwnerDrawnStatic : public QWidget {
 public:
  OwnerDrawnStatic(vel::WndImpl* impl, QWidget* parent) : QWidget(parent), impl_(impl) {}

 protected:
  void paintEvent(QPaintEvent*) override { vel::PaintOwnerDrawn(impl_->owner, this, ODT_STATIC, 0); }

 private:
  vel::WndImpl* impl_;
};

}  // namespace

BOOL CStatic::Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("Static", lpszText, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CStatic::CreateNativeWindow(const CREATESTRUCT& cs) {
  QWidget* parent = vel::ControlParentWidget(this, cs);
  vel::WndImpl* impl = m_pImpl.get();
  const DWORD type = static_cast<DWORD>(cs.style) & SS_TYPEMASK;
  if (type == SS_OWNERDRAW) {
    vel::SetControlWidget(this, new OwnerDrawnStatic(impl, parent));
    return;
  }
  auto* label = new QLabel(QString::fromStdString(cs.lpszName ? cs.lpszName : ""), parent);
  label->setAlignment((type == SS_CENTER  ? Qt::AlignHCenter
                       : type == SS_RIGHT ? Qt::AlignRight
                                          : Qt::AlignLeft) |
                      Qt::AlignTop);
  vel::SetControlWidget(this, label);
  impl->setText = [impl](const std::string& s) {
    impl->text = s;
    if (auto* l = qobject_cast<QLabel*>(impl->widget.data())) l->setText(QString::fromStdString(s));
  };
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}
