/*
 * Runs a rich edit control on a QTextEdit. Messages and direct calls meet in the same methods:
 * DefWindowProc unpacks a message and calls the method, which works on the widget held by m_pImpl.
 * CreateNativeWindow makes that widget, connects its signals to the parent's notifications and
 * installs the functions that set and get the text. The default format, alignment, options, event
 * mask and limit live in members, and the first two are put back on the text each time it is set.
 * Text is UTF-8 with CR line ends outside the widget, and Qt's own form inside.
 */
#include "platform/framework/rich_edit_ctrl.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "platform/fonts/realized_font.h"
#include "platform/framework/control_impl.h"

namespace {

// Null when there is no widget or it is not a QTextEdit; callers have to test for it.
QTextEdit* Edit(const vel::WndImpl* impl) { return qobject_cast<QTextEdit*>(impl->widget.data()); }

// Text given in: CR LF, CR and LF are each one line end.
QString TextIn(const std::string& utf8) {
  QString s = QString::fromStdString(utf8);
  // The pair goes first: replacing single CRs before it would turn "a\r\nb" into two line ends
  // instead of one.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}

// Text given out: lines end with CR.
std::string TextOut(QString s) {
  // toPlainText separates lines with LF, while a cursor's selectedText uses U+2029 between
  // paragraphs and U+2028 for breaks within one. Each is replaced one for one, so the number of
  // characters stays the same.
  s.replace(QChar('\n'), QChar('\r'));
  s.replace(QChar(0x2029), QChar('\r'));
  s.replace(QChar(0x2028), QChar('\r'));
  return s.toStdString();
}

// 1440 twips at 96 dots per inch make 15 twips a pixel, so a font of 12 pixels is 180 twips high.
constexpr int kTwipsPerInch = 1440;
constexpr int kScreenDpi = 96;
constexpr int kInset = 1;  // pixels between the frame and the text

}  // namespace

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("RichEdit20A", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CRichEditCtrl::CreateNativeWindow(const CREATESTRUCT& cs) {
  auto* edit = new QTextEdit(vel::ControlParentWidget(this, cs));
  // Pasted or dropped text arrives without its formatting; formats come through ApplyFormat
  // instead.
  edit->setAcceptRichText(false);
  edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  edit->setReadOnly((cs.style & ES_READONLY) != 0);
  if (!(cs.style & (ES_SUNKEN | WS_BORDER))) edit->setFrameShape(QFrame::NoFrame);
  // Scroll bars only where the style asks for them, and the text one pixel inside the frame: the
  // lines break where the control's own width ends, not a scroll bar's or a wide margin's width
  // earlier.
  edit->setVerticalScrollBarPolicy((cs.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  edit->setHorizontalScrollBarPolicy((cs.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
  edit->document()->setDocumentMargin(kInset);
  vel::WndImpl* impl = m_pImpl.get();
  // The owner is looked up when the signal comes, not captured now, so the notice goes to
  // whichever object owns the window then. With edit as the context, the connection ends when the
  // widget is destroyed.
  QObject::connect(edit, &QTextEdit::textChanged, edit, [impl]() {
    auto* self = dynamic_cast<CRichEditCtrl*>(impl->owner);
    if (self && (self->m_dwEventMask & ENM_CHANGE)) vel::NotifyParent(self, EN_CHANGE);
  });
  // A parent that asks for it hears of every change of the height the text needs.
  QObject::connect(edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                   edit, [impl](const QSizeF&) {
                     auto* self = dynamic_cast<CRichEditCtrl*>(impl->owner);
                     if (self && (self->m_dwEventMask & ENM_REQUESTRESIZE)) self->SendRequestResize();
                   });
  vel::SetControlWidget(this, edit, edit->viewport());
  impl->setText = [impl](const std::string& s) {
    auto* self = dynamic_cast<CRichEditCtrl*>(impl->owner);
    QTextEdit* e = Edit(impl);
    if (self == nullptr || e == nullptr) return;
    // This replaces the whole document, so the kept default format and alignment are applied again
    // afterwards. Both of those steps block the widget's signals, so they add no EN_CHANGE to the
    // one the new text causes.
    e->setPlainText(TextIn(s));
    self->ApplyFormat(self->m_cfDefault, true);
    PARAFORMAT pf;
    pf.dwMask = PFM_ALIGNMENT;
    pf.wAlignment = self->m_wAlignment;
    self->SetParaFormat(pf);
  };
  impl->getText = [impl]() {
    QTextEdit* e = Edit(impl);
    return e ? TextOut(e->toPlainText()) : std::string();
  };
  // The default format starts as the control's own font, black.
  const QFont f = edit->font();
  // All these fields are marked as set, so that the first text put in gets the complete default
  // format.
  m_cfDefault.dwMask =
      CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_FACE | CFM_SIZE;
  // pixelSize() is -1 for a font sized in points; 12 pixels are assumed then.
  m_cfDefault.yHeight = (f.pixelSize() > 0 ? f.pixelSize() : 12) * kTwipsPerInch / kScreenDpi;
  m_cfDefault.szFaceName = f.family().toStdString();
}

// Only the fields named by cf.dwMask enter the Qt format, and merging leaves other properties of
// the text as they were. With whole set it covers the entire document, otherwise the selection.
void CRichEditCtrl::ApplyFormat(const CHARFORMAT& cf, bool whole) {
  QTextEdit* e = Edit(m_pImpl.get());
  if (e == nullptr) return;
  QTextCharFormat fmt;
  if (cf.dwMask & CFM_FACE) {
    LOGFONT lf{};
    // This height serves only to find the family that stands in for the requested face; the text's
    // size comes from CFM_SIZE. If no font can be realized, the requested name is used as it is.
    lf.lfHeight = -12;
    lf.lfCharSet = cf.bCharSet;
    lf.lfFaceName = cf.szFaceName;
    auto realized = CRealizedFont::Create(lf);
    fmt.setFontFamilies({QString::fromStdString(realized ? realized->GetFamilyName() : cf.szFaceName)});
  }
  // Twips become pixels rounded to the nearest: 220 twips give (220 * 96 + 720) / 1440 = 15, where
  // plain division would give 14. Tiny heights are raised to 1 pixel; zero and negative ones leave
  // the size alone.
  if ((cf.dwMask & CFM_SIZE) && cf.yHeight > 0)
    fmt.setProperty(
        QTextFormat::FontPixelSize,
        std::max(1, static_cast<int>((cf.yHeight * kScreenDpi + kTwipsPerInch / 2) / kTwipsPerInch)));
  if (cf.dwMask & CFM_BOLD) fmt.setFontWeight((cf.dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
  if (cf.dwMask & CFM_ITALIC) fmt.setFontItalic((cf.dwEffects & CFE_ITALIC) != 0);
  if (cf.dwMask & CFM_UNDERLINE) fmt.setFontUnderline((cf.dwEffects & CFE_UNDERLINE) != 0);
  if (cf.dwMask & CFM_STRIKEOUT) fmt.setFontStrikeOut((cf.dwEffects & CFE_STRIKEOUT) != 0);
  if (cf.dwMask & CFM_COLOR) {
    // The automatic colour is black and overrides crTextColor.
    const COLORREF c = (cf.dwEffects & CFE_AUTOCOLOR) ? RGB(0, 0, 0) : cf.crTextColor;
    fmt.setForeground(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
  }
  // A format change makes the widget report changed text, which would reach the parent as
  // EN_CHANGE. The size signal comes from the document's layout, which is not blocked, so a new
  // font can still cause EN_REQUESTRESIZE.
  const bool wasBlocked = e->blockSignals(true);
  if (whole) {
    QTextCursor all(e->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(fmt);
    // An empty document has no characters to carry the format, so its height follows the default
    // font, which must change too.
    QFont base = e->document()->defaultFont();
    if (fmt.hasProperty(QTextFormat::FontFamilies)) base.setFamilies(fmt.fontFamilies().toStringList());
    if (fmt.hasProperty(QTextFormat::FontPixelSize))
      base.setPixelSize(fmt.intProperty(QTextFormat::FontPixelSize));
    e->document()->setDefaultFont(base);
  } else {
    e->textCursor().mergeCharFormat(fmt);
  }
  // Text typed next at the cursor takes the format as well, even with nothing selected.
  e->mergeCurrentCharFormat(fmt);
  e->blockSignals(wasBlocked);
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf) {
  // The fields the mask names replace the default's.
  if (cf.dwMask & CFM_FACE) m_cfDefault.szFaceName = cf.szFaceName;
  if (cf.dwMask & CFM_SIZE) m_cfDefault.yHeight = cf.yHeight;
  if (cf.dwMask & CFM_COLOR) m_cfDefault.crTextColor = cf.crTextColor;
  if (cf.dwMask & CFM_CHARSET) m_cfDefault.bCharSet = cf.bCharSet;
  const DWORD effects = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_AUTOCOLOR;
  // Works because each of these four CFM_ bits has the same value as its CFE_ bit; the automatic
  // colour belongs to CFM_COLOR and is added by hand. With bold and italic on, a mask of CFM_BOLD
  // and no effects clears bold and keeps italic.
  const DWORD masked = (cf.dwMask & (CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT)) |
                       ((cf.dwMask & CFM_COLOR) ? CFE_AUTOCOLOR : 0);
  m_cfDefault.dwEffects = (m_cfDefault.dwEffects & ~(masked & effects)) | (cf.dwEffects & masked & effects);
  m_cfDefault.bPitchAndFamily = cf.bPitchAndFamily;
  // The mask only grows, so a later setText applies every field set so far.
  m_cfDefault.dwMask |= cf.dwMask;
  // Passes cf rather than the merged default, so a change of colour alone does not undo bold given
  // to a selection earlier.
  ApplyFormat(cf, true);
  return TRUE;
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const {
  cf = m_cfDefault;
  return cf.dwMask;
}

// m_cfDefault stays as it is, so this format lasts only until the whole text is set again.
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf) {
  ApplyFormat(cf, false);
  return TRUE;
}

// Starts from the default and overwrites what the text at the cursor carries. Qt reports the
// format of a single place there, so a selection of mixed formats is described by that place
// alone. Sizes come back in whole pixels: 200 twips were applied as 13 pixels and are read as 195.
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf) const {
  QTextEdit* e = Edit(m_pImpl.get());
  cf = m_cfDefault;
  if (e == nullptr) return cf.dwMask;
  const QTextCharFormat fmt = e->textCursor().charFormat();
  if (fmt.hasProperty(QTextFormat::FontPixelSize))
    cf.yHeight = fmt.intProperty(QTextFormat::FontPixelSize) * kTwipsPerInch / kScreenDpi;
  const QColor c = fmt.foreground().color();
  if (fmt.hasProperty(QTextFormat::ForegroundBrush)) cf.crTextColor = RGB(c.red(), c.green(), c.blue());
  cf.dwEffects = (fmt.fontWeight() >= QFont::Bold ? CFE_BOLD : 0) | (fmt.fontItalic() ? CFE_ITALIC : 0) |
                 (fmt.fontUnderline() ? CFE_UNDERLINE : 0) | (fmt.fontStrikeOut() ? CFE_STRIKEOUT : 0);
  return cf.dwMask;
}

// Aligns every paragraph, not just the selected ones, and remembers the value for text set later.
// Values other than centre and right count as left; without PFM_ALIGNMENT nothing changes and the
// result is FALSE.
BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& pf) {
  QTextEdit* e = Edit(m_pImpl.get());
  if (e == nullptr || !(pf.dwMask & PFM_ALIGNMENT)) return FALSE;
  m_wAlignment = pf.wAlignment;
  const Qt::Alignment a = pf.wAlignment == PFA_CENTER  ? Qt::AlignHCenter
                          : pf.wAlignment == PFA_RIGHT ? Qt::AlignRight
                                                       : Qt::AlignLeft;
  const bool wasBlocked = e->blockSignals(true);
  QTextCursor all(e->document());
  all.select(QTextCursor::Document);
  QTextBlockFormat block;
  block.setAlignment(a);
  all.mergeBlockFormat(block);
  e->blockSignals(wasBlocked);
  return TRUE;
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& pf) const {
  pf.dwMask = PFM_ALIGNMENT;
  pf.wAlignment = m_wAlignment;
  return pf.dwMask;
}

// A negative start drops the selection and leaves the caret where it is. A negative or too large
// end means the end of the text, so (0, -1) selects everything; with 10 characters, (12, 20) puts
// the caret at 10. The clamping matters because Qt ignores positions outside the document.
void CRichEditCtrl::SetSel(long nStart, long nEnd) {
  QTextEdit* e = Edit(m_pImpl.get());
  if (e == nullptr) return;
  QTextCursor c = e->textCursor();
  const long len = GetTextLength();
  if (nStart < 0) {
    c.clearSelection();
  } else {
    if (nEnd < 0 || nEnd > len) nEnd = len;
    nStart = std::min(nStart, len);
    c.setPosition(static_cast<int>(nStart));
    c.setPosition(static_cast<int>(nEnd), QTextCursor::KeepAnchor);
  }
  e->setTextCursor(c);
}

// The start is never greater than the end, whichever way the selection was made.
void CRichEditCtrl::GetSel(long& nStart, long& nEnd) const {
  QTextEdit* e = Edit(m_pImpl.get());
  nStart = e ? e->textCursor().selectionStart() : 0;
  nEnd = e ? e->textCursor().selectionEnd() : 0;
}

std::string CRichEditCtrl::GetSelText() const {
  QTextEdit* e = Edit(m_pImpl.get());
  return e ? TextOut(e->textCursor().selectedText()) : std::string();
}

// Null counts as empty text, which just deletes the selection.
void CRichEditCtrl::ReplaceSel(const char* lpszNewText, BOOL) {
  if (QTextEdit* e = Edit(m_pImpl.get())) e->insertPlainText(TextIn(lpszNewText ? lpszNewText : ""));
}

// Counts UTF-16 units with one for each line end, the same measure as the cursor positions in
// SetSel and GetSel. It is not the byte length of the UTF-8 text: one kana counts 1 here but takes
// 3 bytes there.
long CRichEditCtrl::GetTextLength() const {
  QTextEdit* e = Edit(m_pImpl.get());
  return e ? static_cast<long>(e->toPlainText().size()) : 0;
}

// Only stored here; DefWindowProc applies it to typed characters, where 0 means no limit. Text set
// by code is not cut.
void CRichEditCtrl::LimitText(long nChars) { m_nLimit = std::max(nChars, 0L); }

// Widget, window style and option bits are changed together, so that each of them gives the same
// answer afterwards.
BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly) {
  if (QTextEdit* e = Edit(m_pImpl.get())) e->setReadOnly(bReadOnly);
  m_dwStyle = bReadOnly ? (m_dwStyle | ES_READONLY) : (m_dwStyle & ~ES_READONLY);
  m_dwOptions = bReadOnly ? (m_dwOptions | ECO_READONLY) : (m_dwOptions & ~ECO_READONLY);
  return m_hWnd != nullptr;
}

UINT CRichEditCtrl::SetOptions(WORD wOp, DWORD dwFlags) {
  switch (wOp) {
    case ECOOP_SET:
      m_dwOptions = dwFlags;
      break;
    case ECOOP_OR:
      m_dwOptions |= dwFlags;
      break;
    case ECOOP_AND:
      m_dwOptions &= dwFlags;
      break;
    case ECOOP_XOR:
      m_dwOptions ^= dwFlags;
      break;
    default:
      break;
  }
  // Any of the operations can flip the read-only bit, so the widget follows the result: ECOOP_AND
  // with ~ECO_READONLY makes the text editable and keeps the other options. An unknown operation
  // changes nothing and returns the current options.
  if (QTextEdit* e = Edit(m_pImpl.get())) e->setReadOnly((m_dwOptions & ECO_READONLY) != 0);
  return m_dwOptions;
}

// Returns the previous mask, so a caller can silence notifications for a while and then restore
// them.
DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask) {
  const DWORD old = m_dwEventMask;
  m_dwEventMask = dwEventMask;
  return old;
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
  const COLORREF old = m_crBack;
  // The system colour is taken as white, whatever cr holds.
  m_crBack = bSysColor ? RGB(255, 255, 255) : cr;
  if (QTextEdit* e = Edit(m_pImpl.get())) {
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, QColor(GetRValue(m_crBack), GetGValue(m_crBack), GetBValue(m_crBack)));
    e->setPalette(pal);
  }
  return old;
}

// Does not look at the event mask: the size signal's handler tests it before calling, while
// EM_REQUESTRESIZE always gets its notice. The height is rounded up, 37.2 to 38, so that the last
// line is not cut.
void CRichEditCtrl::SendRequestResize() {
  QTextEdit* e = Edit(m_pImpl.get());
  if (e == nullptr) return;
  REQRESIZE rr{};
  rr.rc = RECT{0, 0, e->viewport()->width(), static_cast<LONG>(std::ceil(e->document()->size().height()))};
  vel::SendNotify(this, EN_REQUESTRESIZE, &rr.nmhdr);
}

void CRichEditCtrl::EmptyUndoBuffer() {
  if (QTextEdit* e = Edit(m_pImpl.get())) e->document()->clearUndoRedoStacks();
}

BOOL CRichEditCtrl::CanUndo() const {
  QTextEdit* e = Edit(m_pImpl.get());
  return e && e->document()->isUndoAvailable();
}

// Takes plain text only; other formats return 0 without calling the callback. The pieces are
// collected first and inserted at once, so a UTF-8 character or CR LF pair split between two
// buffers stays whole. On an error the bytes received so far are still inserted, dwError holds the
// code, and the result counts bytes.
long CRichEditCtrl::StreamIn(int nFormat, EDITSTREAM& es) {
  es.dwError = 0;
  if ((nFormat & 0xFF) != SF_TEXT || es.pfnCallback == nullptr) return 0;
  std::string bytes;
  BYTE buffer[4096];
  for (;;) {
    LONG got = 0;
    es.dwError = es.pfnCallback(es.dwCookie, buffer, static_cast<LONG>(sizeof(buffer)), &got);
    if (es.dwError != 0 || got <= 0) break;
    // A callback that reports more than the buffer holds must not make this read past its end.
    bytes.append(reinterpret_cast<const char*>(buffer),
                 static_cast<size_t>(std::min<LONG>(got, sizeof(buffer))));
  }
  if (nFormat & SFF_SELECTION)
    ReplaceSel(bytes.c_str());
  else
    SetWindowText(bytes);
  return static_cast<long>(bytes.size());
}

// Hands out at most 4096 bytes a call, so 5000 bytes go as 4096 and 904. If the callback takes
// fewer, the next call starts right after those taken; an error or nothing taken stops the loop. A
// chunk may end inside a UTF-8 character, so the callback must treat the data as bytes.
long CRichEditCtrl::StreamOut(int nFormat, EDITSTREAM& es) {
  es.dwError = 0;
  if ((nFormat & 0xFF) != SF_TEXT || es.pfnCallback == nullptr) return 0;
  std::string text = (nFormat & SFF_SELECTION) ? GetSelText() : GetWindowText();
  size_t done = 0;
  while (done < text.size()) {
    const LONG chunk = static_cast<LONG>(std::min<size_t>(text.size() - done, 4096));
    LONG taken = 0;
    es.dwError = es.pfnCallback(es.dwCookie, reinterpret_cast<BYTE*>(text.data() + done), chunk, &taken);
    if (es.dwError != 0 || taken <= 0) break;
    done += static_cast<size_t>(std::min(taken, chunk));
  }
  return static_cast<long>(done);
}

LRESULT CRichEditCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages handled there are finished; they do not reach the cases below.
  if (LRESULT r = 0; vel::EditControlMessage(this, message, &r)) return r;
  switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR: {
      // A full control takes no more characters (control characters still edit).
      long start = 0, end = 0;
      GetSel(start, end);
      const bool printable = message == WM_IME_CHAR || wParam >= 0x20;
      // The typed character replaces the selection, so selected characters do not count: with a
      // limit of 10 and 10 characters, 3 of them selected, 7 remain and typing goes on. Returning
      // 0 drops the character.
      if (printable && m_nLimit > 0 && GetTextLength() - (end - start) >= m_nLimit) return 0;
      break;
    }
    case EM_SETSEL:
      SetSel(static_cast<long>(wParam), static_cast<long>(lParam));
      return 0;
    case EM_EXSETSEL:
      if (auto* cr = reinterpret_cast<CHARRANGE*>(lParam)) SetSel(*cr);
      return 0;
    case EM_EXGETSEL:
      if (auto* cr = reinterpret_cast<CHARRANGE*>(lParam)) GetSel(*cr);
      return 0;
    case EM_GETSELTEXT: {
      // The text goes into the std::string that lParam points at (a raw buffer of unknown size
      // would be written past its end by a long selection).
      const std::string text = GetSelText();
      if (auto* out = reinterpret_cast<std::string*>(lParam)) *out = text;
      return static_cast<LRESULT>(text.size());
    }
    case EM_REPLACESEL:
      ReplaceSel(reinterpret_cast<const char*>(lParam), static_cast<BOOL>(wParam));
      return 0;
    case EM_LIMITTEXT:
    case EM_EXLIMITTEXT:
      // The two messages carry the limit in different parameters.
      LimitText(static_cast<long>(message == EM_LIMITTEXT ? wParam : static_cast<WPARAM>(lParam)));
      return 0;
    case EM_SETREADONLY:
      return SetReadOnly(static_cast<BOOL>(wParam));
    case EM_EMPTYUNDOBUFFER:
      EmptyUndoBuffer();
      return 0;
    case EM_SETCHARFORMAT: {
      auto* cf = reinterpret_cast<CHARFORMAT*>(lParam);
      if (cf == nullptr) return FALSE;
      // Without SCF_SELECTION the default format is changed, and with it the whole text.
      return (wParam & SCF_SELECTION) ? SetSelectionCharFormat(*cf) : SetDefaultCharFormat(*cf);
    }
    case EM_GETCHARFORMAT: {
      auto* cf = reinterpret_cast<CHARFORMAT*>(lParam);
      if (cf == nullptr) return 0;
      return static_cast<LRESULT>(wParam & SCF_SELECTION ? GetSelectionCharFormat(*cf)
                                                         : GetDefaultCharFormat(*cf));
    }
    case EM_SETPARAFORMAT:
      // The method takes a reference, so a null pointer has to be answered here, as in the cases
      // that follow.
      return lParam ? SetParaFormat(*reinterpret_cast<PARAFORMAT*>(lParam)) : FALSE;
    case EM_GETPARAFORMAT:
      return lParam ? static_cast<LRESULT>(GetParaFormat(*reinterpret_cast<PARAFORMAT*>(lParam))) : 0;
    case EM_STREAMIN:
      return lParam ? StreamIn(static_cast<int>(wParam), *reinterpret_cast<EDITSTREAM*>(lParam)) : 0;
    case EM_STREAMOUT:
      return lParam ? StreamOut(static_cast<int>(wParam), *reinterpret_cast<EDITSTREAM*>(lParam)) : 0;
    case EM_SETOPTIONS:
      return SetOptions(static_cast<WORD>(wParam), static_cast<DWORD>(lParam));
    case EM_GETOPTIONS:
      return GetOptions();
    case EM_SETEVENTMASK:
      return static_cast<LRESULT>(SetEventMask(static_cast<DWORD>(lParam)));
    case EM_GETEVENTMASK:
      return static_cast<LRESULT>(GetEventMask());
    case EM_REQUESTRESIZE:
      SendRequestResize();
      return 0;
    case EM_SETWORDWRAPMODE:
      return 0;  // lines always break at words, and overflow where a word is wider than the line
    case EM_SETBKGNDCOLOR:
      return static_cast<LRESULT>(
          SetBackgroundColor(static_cast<BOOL>(wParam), static_cast<COLORREF>(lParam)));
    default:
      break;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

// Copies the settings kept in members when another object takes over the control; the widget
// itself is not touched. A new member that holds such state has to be added here, or it falls back
// to its initial value. A window of another class leaves everything as it was.
void CRichEditCtrl::TakeStateFrom(CWnd* pOld) {
  if (auto* old = dynamic_cast<CRichEditCtrl*>(pOld)) {
    m_cfDefault = old->m_cfDefault;
    m_wAlignment = old->m_wAlignment;
    m_dwOptions = old->m_dwOptions;
    m_dwEventMask = old->m_dwEventMask;
    m_nLimit = old->m_nLimit;
    m_crBack = old->m_crBack;
  }
}
