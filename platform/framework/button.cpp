#include "platform/framework/button.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/framework/control_impl.h"

namespace {

// A push button drawn by its CButton.
class OwnerDrawnButton : public QPushButton {
 public:
  OwnerDrawnButton(vel::WndImpl* impl, QWidget* parent) : QPushButton(parent), impl_(impl) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    vel::PaintOwnerDrawn(impl_->owner, this, ODT_BUTTON, isDown() ? ODS_SELECTED : 0);
  }

 private:
  vel::WndImpl* impl_;
};

}  // namespace

BOOL CButton::Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("Button", lpszCaption, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CButton::CreateNativeWindow(const CREATESTRUCT& cs) {
  QWidget* parent = vel::ControlParentWidget(this, cs);
  const QString text = QString::fromStdString(cs.lpszName ? cs.lpszName : "");
  const DWORD kind = static_cast<DWORD>(cs.style) & BS_TYPEMASK;
  vel::WndImpl* impl = m_pImpl.get();
  QAbstractButton* button = nullptr;
  QWidget* widget = nullptr;
  switch (kind) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
      auto* box = new QCheckBox(text, parent);
      box->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
      button = box;
      break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
      auto* radio = new QRadioButton(text, parent);
      radio->setAutoExclusive(false);  // the framework keeps the groups
      button = radio;
      break;
    }
    case BS_GROUPBOX:
      widget = new QGroupBox(text, parent);
      break;
    case BS_OWNERDRAW:
      button = new OwnerDrawnButton(impl, parent);
      break;
    default: {
      auto* push = new QPushButton(text, parent);
      push->setDefault(kind == BS_DEFPUSHBUTTON);
      button = push;
      break;
    }
  }
  if (button != nullptr) {
    // The framework keeps the state of check boxes and radio buttons: Qt's own toggling is undone.
    button->setCheckable(false);
    QObject::connect(button, &QAbstractButton::clicked, button, [impl]() {
      if (auto* b = dynamic_cast<CButton*>(impl->owner)) b->OnClicked();
    });
    widget = button;
  }
  vel::SetControlWidget(this, widget);
  impl->setText = [impl](const std::string& s) {
    impl->text = s;
    if (auto* b = qobject_cast<QAbstractButton*>(impl->widget.data())) b->setText(QString::fromStdString(s));
    if (auto* g = qobject_cast<QGroupBox*>(impl->widget.data())) g->setTitle(QString::fromStdString(s));
  };
}

int CButton::GetCheck() const { return m_nCheck; }

void CButton::SetCheck(int nCheck) {
  m_nCheck = nCheck;
  auto* b = qobject_cast<QAbstractButton*>(m_pImpl->widget.data());
  if (b == nullptr) return;
  if (auto* box = qobject_cast<QCheckBox*>(b)) {
    box->setCheckable(true);
    box->setCheckState(nCheck == BST_CHECKED         ? Qt::Checked
                       : nCheck == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                     : Qt::Unchecked);
    box->setCheckable(false);
  } else if (qobject_cast<QRadioButton*>(b)) {
    b->setCheckable(true);
    b->setChecked(nCheck == BST_CHECKED);
    b->setCheckable(false);
  }
}

void CButton::SetButtonStyle(UINT nStyle, BOOL) {
  m_dwStyle = (m_dwStyle & ~BS_TYPEMASK) | (nStyle & BS_TYPEMASK);
  if (auto* push = qobject_cast<QPushButton*>(m_pImpl->widget.data()))
    push->setDefault((nStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
}

void CButton::Click() {
  if (m_hWnd == nullptr || !IsWindowEnabled()) return;
  OnClicked();
}

void CButton::OnClicked() {
  CWnd* self = this;
  switch (GetButtonStyle()) {
    case BS_AUTOCHECKBOX:
      SetCheck(m_nCheck == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
      break;
    case BS_AUTO3STATE:
      SetCheck((m_nCheck + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON: {
      // The other radio buttons of the group (from the last WS_GROUP before it to the next one)
      // are cleared.
      const std::vector<CWnd*> siblings = vel::ChildrenInOrder(GetParent());
      auto it = std::find(siblings.begin(), siblings.end(), self);
      auto first = it;
      while (first != siblings.begin() && !((*first)->GetStyle() & WS_GROUP)) --first;
      for (auto j = first; j != siblings.end(); ++j) {
        if (j != first && ((*j)->GetStyle() & WS_GROUP)) break;
        auto* radio = dynamic_cast<CButton*>(*j);
        if (radio && radio != this &&
            (radio->GetButtonStyle() == BS_AUTORADIOBUTTON || radio->GetButtonStyle() == BS_RADIOBUTTON))
          radio->SetCheck(BST_UNCHECKED);
      }
      SetCheck(BST_CHECKED);
      break;
    }
    default:
      break;
  }
  vel::NotifyParent(this, BN_CLICKED);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}
