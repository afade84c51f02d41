/*
 * Puts a QLabel behind a static control and keeps it in step with the control's text and picture.
 * CreateNativeWindow picks the label's look from the type bits of the style and installs hooks in
 * the window's WndImpl, through which later text changes and, for some picture styles, size
 * requests reach the label. The picture shown is the one m_hBitmap names: creation and the
 * picture-setting messages change that handle and then call ShowPicture. DefWindowProc answers the
 * picture messages itself, applies the parent's colours before a paint and turns clicks into
 * notifications.
 */
#include "platform/framework/static_ctrl.h"

#include <QLabel>
#include <QPixmap>

#include "platform/framework/control_colors.h"
#include "platform/framework/control_impl.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi_data.h"

namespace {

// Shows a caption in the label: a '&' marks the next character as the mnemonic, which is
// underlined, and is not shown itself; "&&" shows one '&'. With SS_NOPREFIX, or without a
// mnemonic, the caption is plain text; a caption that looks like markup is still text.
void ShowCaption(QLabel* label, const std::string& caption, DWORD style) {
  const QString text = QString::fromStdString(caption);
  if (style & SS_NOPREFIX) {
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return;
  }
  // Both forms are built in one pass, because whether a mnemonic exists is known only at the end.
  // "&File" gives the rich form with an underlined F; "A&&B" gives the plain text "A&B".
  QString plain, rich;
  bool mnemonic = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text[i];
    bool underline = false;
    if (c == u'&') {
      // A single '&' at the very end has nothing to mark and is dropped: "Save&" shows "Save".
      if (i + 1 >= text.size()) break;
      c = text[++i];
      underline = c != u'&';
    }
    plain += c;
    // Spaces and line ends stay as they are (the span keeps white space).
    const QString escaped = c == u'\n' ? QStringLiteral("<br>") : QString(c).toHtmlEscaped();
    rich += underline ? QStringLiteral("<u>") + escaped + QStringLiteral("</u>") : escaped;
    mnemonic |= underline;
  }
  label->setTextFormat(mnemonic ? Qt::RichText : Qt::PlainText);
  label->setText(mnemonic
                     ? QStringLiteral("<span style=\"white-space:pre\">") + rich + QStringLiteral("</span>")
                     : plain);
}

}  // namespace

BOOL CStatic::Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("Static", lpszText, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CStatic::CreateNativeWindow(const CREATESTRUCT& cs) {
  QWidget* parent = vel::ControlParentWidget(this, cs);
  vel::WndImpl* impl = m_pImpl.get();
  const DWORD type = static_cast<DWORD>(cs.style) & SS_TYPEMASK;
  const std::string caption = cs.lpszName ? cs.lpszName : "";
  auto* label = new QLabel(parent);
  // For a picture static the caption is a resource reference, so it must not appear as text.
  if (type != SS_BITMAP && type != SS_ICON) ShowCaption(label, caption, static_cast<DWORD>(cs.style));
  label->setAlignment((type == SS_CENTER  ? Qt::AlignHCenter
                       : type == SS_RIGHT ? Qt::AlignRight
                                          : Qt::AlignLeft) |
                      Qt::AlignTop);
  if (type == SS_BLACKFRAME) {
    label->setFrameShape(QFrame::Box);
    label->setFrameShadow(QFrame::Plain);
  }
  if (type == SS_ETCHEDHORZ) {  // a sunken line along the top of the static
    label->setFrameShape(QFrame::HLine);
    label->setFrameShadow(QFrame::Sunken);
  }
  // "#101" loads resource 101; a lone "#" is too short for an id and is looked up as a name. If
  // loading fails, m_hBitmap keeps the value it had.
  if (type == SS_BITMAP || type == SS_ICON) {
    label->setAlignment((cs.style & SS_CENTERIMAGE) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    // The caption names the picture: a resource name, or "#" and the resource id.
    const bool loaded = caption.size() > 1 && caption[0] == '#'
                            ? m_resourceBitmap.LoadBitmap(static_cast<UINT>(std::atoi(caption.c_str() + 1)))
                            : m_resourceBitmap.LoadBitmap(caption.c_str());
    // m_hBitmap is a second reference to the bitmap m_resourceBitmap holds; a later STM_SETIMAGE
    // replaces m_hBitmap alone.
    if (loaded) m_hBitmap = m_resourceBitmap.GetSafeHandle();
  }
  vel::SetControlWidget(this, label);
  // A picture static takes the picture's size unless it centres the picture in its own.
  if ((type == SS_BITMAP || type == SS_ICON) && !(cs.style & (SS_CENTERIMAGE | SS_REALSIZEIMAGE)))
    impl->adjustSize = [impl](const QSize& requested) {
      // The owner is read from impl at each call, not captured, so the hook follows whichever
      // CStatic owns the window then. Without a usable bitmap the requested size stands.
      auto* self = dynamic_cast<CStatic*>(impl->owner);
      auto data = self ? vel::gdi::LookupHandleAs<vel::gdi::BitmapData>(self->m_hBitmap) : nullptr;
      return data && !data->image.isNull() ? data->image.size() : requested;
    };
  impl->setText = [impl](const std::string& s) {
    // The text is stored even for a picture static, whose label is left alone.
    impl->text = s;
    auto* l = qobject_cast<QLabel*>(impl->widget.data());
    auto* self = dynamic_cast<CStatic*>(impl->owner);
    const DWORD style = self ? self->GetStyle() : SS_LEFT;
    const DWORD t = style & SS_TYPEMASK;
    if (l && t != SS_BITMAP && t != SS_ICON) ShowCaption(l, s, style);
  };
  // Comes after SetControlWidget, since ShowPicture looks for the label in m_pImpl->widget and
  // does nothing if there is none.
  ShowPicture();
}

void CStatic::ShowPicture() {
  auto* l = qobject_cast<QLabel*>(m_pImpl->widget.data());
  const DWORD type = m_dwStyle & SS_TYPEMASK;
  if (l == nullptr || (type != SS_BITMAP && type != SS_ICON)) return;  // a text static keeps its text
  auto data = vel::gdi::LookupHandleAs<vel::gdi::BitmapData>(m_hBitmap);
  if (!data || data->image.isNull()) {
    l->setPixmap(QPixmap());
    return;
  }
  l->setPixmap(QPixmap::fromImage(data->image));
  if (m_hWnd != nullptr) l->resize(m_pImpl->AdjustedSize(l->size()));
}

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(
      SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const DWORD type = m_dwStyle & SS_TYPEMASK;
  switch (message) {
    case STM_SETIMAGE:
    case STM_SETICON: {
      const HBITMAP old = m_hBitmap;
      // STM_SETICON carries the handle in wParam; STM_SETIMAGE carries it in lParam, with the
      // image type in wParam, which is not examined here.
      m_hBitmap = reinterpret_cast<HBITMAP>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
      ShowPicture();
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(m_hBitmap);
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_PAINT:
      if (type == SS_OWNERDRAW) {
        vel::PaintOwnerDrawn(this, ODT_STATIC, 0);
        return 0;
      }
      vel::ApplyControlColors(this, WM_CTLCOLORSTATIC);
      break;
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: {
      // The base class handles the click first and the parent is told last. No member is used
      // after NotifyParent, which matters if the parent's handler destroys the control.
      const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
      if (m_dwStyle & SS_NOTIFY) vel::NotifyParent(this, message == WM_LBUTTONUP ? STN_CLICKED : STN_DBLCLK);
      return r;
    }
    default:
      break;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return vel::ReflectDrawItem(this, message, lParam, pResult) ||
         CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

// Moves the picture over from a control being replaced. Detach before Attach leaves a single
// CBitmap holding the resource's handle, and the copied m_hBitmap still names the same bitmap. An
// old window that is not a CStatic passes nothing on.
void CStatic::TakeStateFrom(CWnd* pOld) {
  if (auto* old = dynamic_cast<CStatic*>(pOld)) {
    m_hBitmap = old->m_hBitmap;
    if (old->m_resourceBitmap.GetSafeHandle()) m_resourceBitmap.Attach(old->m_resourceBitmap.Detach());
  }
}
