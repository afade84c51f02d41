/*
 * Implements the edit control on top of Qt: a QPlainTextEdit when ES_MULTILINE is set at creation,
 * a QLineEdit otherwise. The methods find out which one exists by casting the widget, and leave it
 * at that when there is none. Text changes in the widget go to the parent as EN_UPDATE and
 * EN_CHANGE, and edit messages sent to the window reach the same methods through DefWindowProc.
 * Positions count QString's UTF-16 units, not the bytes of the std::string texts.
 */
#include "platform/framework/edit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/framework/control_colors.h"
#include "platform/framework/control_impl.h"

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("Edit", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CEdit::CreateNativeWindow(const CREATESTRUCT& cs) {
  QWidget* parent = vel::ControlParentWidget(this, cs);
  const DWORD style = static_cast<DWORD>(cs.style);
  vel::WndImpl* impl = m_pImpl.get();
  const QString text = QString::fromStdString(cs.lpszName ? cs.lpszName : "");
  if (style & ES_MULTILINE) {
    auto* edit = new QPlainTextEdit(text, parent);
    edit->setReadOnly(style & ES_READONLY);
    // textChanged also fires for text set by the program, so setText notifies the parent too. Both
    // notifications come after the change, EN_UPDATE first.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [impl]() {
      vel::NotifyParent(impl->owner, EN_UPDATE);
      vel::NotifyParent(impl->owner, EN_CHANGE);
    });
    // A QPlainTextEdit draws its text in its viewport, a child widget, so that is passed along
    // with it.
    vel::SetControlWidget(this, edit, edit->viewport());
    impl->setText = [impl](const std::string& s) {
      if (auto* e = qobject_cast<QPlainTextEdit*>(impl->widget.data()))
        e->setPlainText(QString::fromStdString(s));
    };
    impl->getText = [impl]() {
      auto* e = qobject_cast<QPlainTextEdit*>(impl->widget.data());
      return e ? e->toPlainText().toStdString() : std::string();
    };
  } else {
    auto* edit = new QLineEdit(text, parent);
    edit->setReadOnly(style & ES_READONLY);
    if (style & ES_PASSWORD) edit->setEchoMode(QLineEdit::Password);
    // The limit holds for what the user types; the program's own texts may be longer.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [impl](const QString& text) {
      // The limit is read at each edit, so a later LimitText applies without reconnecting. With a
      // limit of 3, "abcd" is cut to "abc". setText does not raise textEdited, so the handler does
      // not call itself.
      auto* self = dynamic_cast<CEdit*>(impl->owner);
      auto* e = qobject_cast<QLineEdit*>(impl->widget.data());
      if (self && e && self->GetLimitText() > 0 && text.size() > static_cast<qsizetype>(self->GetLimitText()))
        e->setText(text.left(static_cast<qsizetype>(self->GetLimitText())));
    });
    QObject::connect(edit, &QLineEdit::textChanged, edit, [impl]() {
      vel::NotifyParent(impl->owner, EN_UPDATE);
      vel::NotifyParent(impl->owner, EN_CHANGE);
    });
    vel::SetControlWidget(this, edit);
    impl->setText = [impl](const std::string& s) {
      if (auto* e = qobject_cast<QLineEdit*>(impl->widget.data())) e->setText(QString::fromStdString(s));
    };
    impl->getText = [impl]() {
      auto* e = qobject_cast<QLineEdit*>(impl->widget.data());
      return e ? e->text().toStdString() : std::string();
    };
  }
}

// Text that is already longer is not cut here. Zero or a negative number means no limit.
void CEdit::LimitText(int nChars) { m_nLimit = nChars > 0 ? static_cast<UINT>(nChars) : 0; }

void CEdit::SetSel(int nStart, int nEnd, BOOL) {
  if (auto* e = qobject_cast<QLineEdit*>(m_pImpl->widget.data())) {
    const int len = static_cast<int>(e->text().size());
    if (nStart < 0) {
      e->deselect();
      return;
    }
    // An end below 0 or past the text means the end of the text: for "hello", SetSel(1, -1)
    // selects the 4 characters from 1. A reversed pair such as (4, 2) is swapped, which keeps the
    // length passed below from being negative.
    if (nEnd < 0 || nEnd > len) nEnd = len;
    nStart = std::min(nStart, len);
    if (nEnd < nStart) std::swap(nStart, nEnd);
    e->setSelection(nStart, nEnd - nStart);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(m_pImpl->widget.data())) {
    QTextCursor c = p->textCursor();
    const int len = static_cast<int>(p->toPlainText().size());
    if (nStart < 0) {
      c.clearSelection();
    } else {
      if (nEnd < 0 || nEnd > len) nEnd = len;
      nStart = std::min(nStart, len);
      // The first call sets the anchor and the second moves the caret, so here a reversed range
      // keeps its direction.
      c.setPosition(nStart);
      c.setPosition(nEnd, QTextCursor::KeepAnchor);
    }
    // textCursor() returned a copy, so the widget's selection changes only with this call.
    p->setTextCursor(c);
  }
}

void CEdit::GetSel(int& nStart, int& nEnd) const {
  nStart = nEnd = 0;
  if (auto* e = qobject_cast<QLineEdit*>(m_pImpl->widget.data())) {
    if (e->hasSelectedText()) {
      nStart = e->selectionStart();
      nEnd = nStart + static_cast<int>(e->selectedText().size());
    } else {
      // Without a selection both ends are the caret.
      nStart = nEnd = e->cursorPosition();
    }
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(m_pImpl->widget.data())) {
    nStart = p->textCursor().selectionStart();
    nEnd = p->textCursor().selectionEnd();
  }
}

DWORD CEdit::GetSel() const {
  int s = 0, e = 0;
  GetSel(s, e);
  // The start goes in the low word and the end in the high word, each cut to 16 bits: position
  // 70000 comes back as 4464. The overload with two references gives the full positions.
  return MAKELONG(static_cast<WORD>(s), static_cast<WORD>(e));
}

void CEdit::ReplaceSel(const char* lpszNewText, BOOL) {
  // A null text counts as empty, which deletes the selection.
  const QString t = QString::fromStdString(lpszNewText ? lpszNewText : "");
  if (auto* e = qobject_cast<QLineEdit*>(m_pImpl->widget.data()))
    e->insert(t);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(m_pImpl->widget.data()))
    p->insertPlainText(t);
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
  if (auto* e = qobject_cast<QLineEdit*>(m_pImpl->widget.data())) e->setReadOnly(bReadOnly);
  if (auto* p = qobject_cast<QPlainTextEdit*>(m_pImpl->widget.data())) p->setReadOnly(bReadOnly);
  // Keeps the window's style in step with the widget; the bit changes even when no widget exists
  // yet.
  m_dwStyle = bReadOnly ? (m_dwStyle | ES_READONLY) : (m_dwStyle & ~ES_READONLY);
  return m_hWnd != nullptr;
}

int CEdit::GetLineCount() const {
  // Counts paragraphs, not wrapped lines: "a\nb" gives 2 however narrow the control is, and an
  // empty text gives 1.
  if (auto* p = qobject_cast<QPlainTextEdit*>(m_pImpl->widget.data())) return p->document()->blockCount();
  return 1;
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* text = qobject_cast<QPlainTextEdit*>(m_pImpl->widget.data());
  // A nonzero result ends the message here; zero lets the switch below have it.
  if (LRESULT r = 0; vel::EditControlMessage(this, message, &r)) return r;
  switch (message) {
    case WM_PAINT:
      // The colours are applied before the base class handles the paint, so this case breaks
      // instead of returning.
      vel::ApplyControlColors(this, WM_CTLCOLOREDIT);
      break;
    case EM_SETSEL:
      SetSel(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case EM_GETSEL: {
      int start = 0, end = 0;
      GetSel(start, end);
      // Either pointer may be null. They receive the whole positions, while the return value has
      // room for 16 bits of each.
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
    case EM_REPLACESEL:
      ReplaceSel(reinterpret_cast<const char*>(lParam), static_cast<BOOL>(wParam));
      return 0;
    case EM_LIMITTEXT:
      LimitText(static_cast<int>(wParam));
      return 0;
    case EM_SETREADONLY:
      return SetReadOnly(static_cast<BOOL>(wParam));
    case EM_GETLINECOUNT:
      return GetLineCount();
    case EM_SCROLLCARET:
      // In a single-line control text is null and nothing is scrolled.
      if (text) text->ensureCursorVisible();
      return TRUE;
    case EM_EMPTYUNDOBUFFER:
      if (text) text->document()->clearUndoRedoStacks();
      return 0;
    default:
      break;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

void CEdit::TakeStateFrom(CWnd* pOld) {
  if (auto* old = dynamic_cast<CEdit*>(pOld)) {
    // Only the limit is carried over, and only from another CEdit.
    m_nLimit = old->m_nLimit;
  }
}
