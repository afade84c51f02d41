/*
 * Gives Qt widgets the behaviour of Win32 buttons. CreateNativeWindow picks a widget by the button
 * type and routes its clicks to OnClicked, which updates the check state and then tells the
 * parent. That state lives in m_nCheck: SetCheck sends a message, DefWindowProc changes the
 * member, and ShowCheck copies it to the widget, never the other way round. Owner-drawn buttons
 * are painted from WM_PAINT.
 */
#include "platform/framework/button.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

#include "platform/framework/control_impl.h"
#include "platform/gdi/gdi_data.h"

namespace {

// A check box or radio button whose state only the framework changes: a click leaves Qt's checked
// state alone (the framework's click handling sets it through BM_SETCHECK), so the button always
// shows the state the program gave it. (A button that is not checkable cannot show a check at all.)
template <class Base>
class FrameworkCheckButton : public Base {
 public:
  using Base::Base;

 protected:
  // Qt calls this on a click to toggle the button; doing nothing leaves the mark as ShowCheck last
  // set it.
  void nextCheckState() override {}
};

// A group box drawn as the system's: an etched frame whose top line runs through the middle of the
// title, on the dialog's face (the controls inside are the dialog's own).
class ClassicGroupBox : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QFontMetrics fm(font());
    // Half the font height: with 16 pixels the frame's top line lies at y = 8, level with the
    // middle of the title.
    const int top = fm.height() / 2;
    const int right = width() - 1, bottom = height() - 1;
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(QRect(QPoint(0, top), QPoint(right - 1, bottom - 1)));
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(QRect(QPoint(1, top + 1), QPoint(right, bottom)));
    if (title().isEmpty()) return;
    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
    QRect text = fm.boundingRect(QRect(0, 0, width(), fm.height()), flags, title());
    text.moveTo(8, 0);
    // Wipes the frame line behind the title with 2 pixels to spare on each side, so it must follow
    // both rectangles and precede the text.
    p.fillRect(text.adjusted(-2, 0, 2, 0), palette().color(QPalette::Window));
    style()->drawItemText(&p, text, flags, palette(), isEnabled(), title(), QPalette::WindowText);
  }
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
      auto* box = new FrameworkCheckButton<QCheckBox>(text, parent);
      box->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
      button = box;
      break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
      auto* radio = new FrameworkCheckButton<QRadioButton>(text, parent);
      // Qt would otherwise group the radio buttons of one parent without regard to WS_GROUP, and
      // refuse to uncheck the checked one.
      radio->setAutoExclusive(false);  // the framework keeps the groups
      button = radio;
      break;
    }
    case BS_GROUPBOX:
      widget = new ClassicGroupBox(text, parent);
      break;
    case BS_OWNERDRAW:
      button = new QPushButton(parent);  // painted through WM_DRAWITEM (DefWindowProc below)
      break;
    default: {
      auto* push = new QPushButton(text, parent);
      push->setDefault(kind == BS_DEFPUSHBUTTON);
      button = push;
      break;
    }
  }
  if (button != nullptr) {
    // The framework keeps the state of check boxes and radio buttons: they stay checkable so that
    // they can show it, and after a click what Qt toggled is replaced by the framework's state.
    const bool marked = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    button->setCheckable(marked);
    QObject::connect(button, &QAbstractButton::clicked, button, [impl]() {
      // The owner is looked up at each click, not captured, so the click reaches whichever object
      // owns the control by then.
      auto* b = dynamic_cast<CButton*>(impl->owner);
      if (b == nullptr) return;
      b->OnClicked();
      // The click may have led the program to destroy this button, so b is used again only if
      // FromHandle still finds it.
      if (CWnd::FromHandle(b)) b->ShowCheck();
    });
    widget = button;
  }
  vel::SetControlWidget(this, widget);
  // A group box is no QAbstractButton and takes its caption as a title, hence the two casts;
  // without a widget only impl->text changes.
  impl->setText = [impl](const std::string& s) {
    impl->text = s;
    if (auto* b = qobject_cast<QAbstractButton*>(impl->widget.data())) b->setText(QString::fromStdString(s));
    if (auto* g = qobject_cast<QGroupBox*>(impl->widget.data())) g->setTitle(QString::fromStdString(s));
  };
}

int CButton::GetCheck() const {
  return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }

UINT CButton::GetState() const {
  return static_cast<UINT>(const_cast<CButton*>(this)->SendMessage(BM_GETSTATE));
}

void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight)); }

HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

HBITMAP CButton::GetBitmap() const {
  return reinterpret_cast<HBITMAP>(const_cast<CButton*>(this)->SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
}

void CButton::ShowCheck() {
  auto* b = qobject_cast<QAbstractButton*>(m_pImpl->widget.data());
  if (b == nullptr) return;
  if (auto* box = qobject_cast<QCheckBox*>(b)) {
    // Setting the state would emit Qt's change signals as if the box had been toggled; the blocker
    // holds them back until the branch ends.
    const QSignalBlocker quiet(box);
    box->setCheckState(m_nCheck == BST_CHECKED         ? Qt::Checked
                       : m_nCheck == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                       : Qt::Unchecked);
  } else if (qobject_cast<QRadioButton*>(b)) {
    const QSignalBlocker quiet(b);
    b->setChecked(m_nCheck == BST_CHECKED);
  } else {
    b->update();
  }
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK:
      return m_nCheck;
    case BM_SETCHECK:
      // The same state again draws nothing (the command updates set it at every idle pass).
      if (m_nCheck == static_cast<int>(wParam)) return 0;
      m_nCheck = static_cast<int>(wParam);
      ShowCheck();
      return 0;
    case BM_GETSTATE: {
      // The check state takes the two low bits and the flags lie above them: checked (1) and
      // pushed (4) give 5.
      UINT state = static_cast<UINT>(m_nCheck) & 3;
      if (m_bPushed) state |= BST_PUSHED;
      if (CWnd::GetFocus() == this) state |= BST_FOCUS;
      return state;
    }
    case BM_SETSTATE:
      m_bPushed = wParam != 0;
      if (auto* b = qobject_cast<QAbstractButton*>(m_pImpl->widget.data())) b->setDown(m_bPushed);
      return 0;
    case BM_CLICK:
      Click();
      return 0;
    case BM_SETSTYLE:
      SetButtonStyle(static_cast<UINT>(wParam), static_cast<BOOL>(lParam));
      return 0;
    case BM_GETIMAGE:
      return reinterpret_cast<LRESULT>(m_hImage);
    case BM_SETIMAGE: {
      const HBITMAP old = m_hImage;
      // Only the handle is kept: neither bitmap is deleted here, and the caller gets the old one
      // back.
      m_hImage = reinterpret_cast<HBITMAP>(lParam);
      if (auto* b = qobject_cast<QAbstractButton*>(m_pImpl->widget.data())) {
        auto data = vel::gdi::LookupHandleAs<vel::gdi::BitmapData>(m_hImage);
        if (data && !data->image.isNull()) {
          // The icon copies the pixels as they are now; later drawing into the bitmap shows only
          // after another BM_SETIMAGE.
          b->setIcon(QIcon(QPixmap::fromImage(data->image)));
          b->setIconSize(data->image.size());
          if (m_dwStyle & BS_BITMAP) b->setText(QString());
        } else {
          b->setIcon(QIcon());
        }
      }
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETDLGCODE:
      switch (GetButtonStyle()) {
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
          return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
          return DLGC_STATIC;
        case BS_DEFPUSHBUTTON:
          return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW:
          return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        default:
          return DLGC_BUTTON;
      }
    case WM_PAINT:
      if (GetButtonStyle() == BS_OWNERDRAW) {
        auto* b = qobject_cast<QAbstractButton*>(m_pImpl->widget.data());
        // The || binds before the ?:, so either Qt's own down state or a push set by BM_SETSTATE
        // gives ODS_SELECTED.
        vel::PaintOwnerDrawn(this, ODT_BUTTON, (b && b->isDown()) || m_bPushed ? ODS_SELECTED : 0);
        return 0;
      }
      break;
    default:
      break;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return vel::ReflectDrawItem(this, message, lParam, pResult) ||
         CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// Replaces the type bits alone. The widget made at creation stays, so a new type changes how
// clicks and messages are handled, not the kind of widget.
void CButton::SetButtonStyle(UINT nStyle, BOOL) {
  m_dwStyle = (m_dwStyle & ~BS_TYPEMASK) | (nStyle & BS_TYPEMASK);
  if (auto* push = qobject_cast<QPushButton*>(m_pImpl->widget.data()))
    push->setDefault((nStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
}

// Does not pass through Qt's clicked signal, so the disabled state, which Qt checks for a user's
// click, is checked here.
void CButton::Click() {
  if (m_hWnd == nullptr || !IsWindowEnabled()) return;
  OnClicked();
}

// The automatic types change their state before BN_CLICKED goes out, so the parent's handler reads
// the state after the click. The other types only notify, and the program sets their check itself.
void CButton::OnClicked() {
  CWnd* self = this;
  switch (GetButtonStyle()) {
    case BS_AUTOCHECKBOX:
      SetCheck(m_nCheck == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
      break;
    case BS_AUTO3STATE:
      // Steps through unchecked (0), checked (1) and indeterminate (2), then back to 0.
      SetCheck((m_nCheck + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON: {
      // The other radio buttons of the group (from the last WS_GROUP before it to the next one)
      // are cleared.
      const std::vector<CWnd*> siblings = vel::ChildrenInOrder(GetParent());
      auto it = std::find(siblings.begin(), siblings.end(), self);
      // With siblings A (WS_GROUP), B, C and D (WS_GROUP), a click on C walks back to A; the loop
      // then visits A, B and C and stops at D. A's own WS_GROUP must not end the loop, hence the
      // test against first.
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
  // Comes last because the parent's handler may destroy this button; no member is touched
  // afterwards.
  vel::NotifyParent(this, BN_CLICKED);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// Copies the state from the object that held the control before; a pOld that is null or no CButton
// leaves this object's values as they are.
void CButton::TakeStateFrom(CWnd* pOld) {
  if (auto* old = dynamic_cast<CButton*>(pOld)) {
    m_nCheck = old->m_nCheck;
    m_bPushed = old->m_bPushed;
    m_hImage = old->m_hImage;
  }
}
