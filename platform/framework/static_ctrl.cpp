#include "platform/framework/static_ctrl.h"

#include <QLabel>
#include <QPixmap>

#include "platform/framework/control_colors.h"
#include "platform/framework/control_impl.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi_data.h"

namespace {

// The text a static shows for its caption: a '&' marks the next character as the mnemonic and is
// not shown, "&&" shows one '&'; with SS_NOPREFIX the caption shows as it is.
QString ShownText(const std::string& caption, DWORD style) {
  if (style & SS_NOPREFIX) return QString::fromStdString(caption);
  std::string shown;
  shown.reserve(caption.size());
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 >= caption.size()) break;
      ++i;
    }
    shown += caption[i];
  }
  return QString::fromStdString(shown);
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
  auto* label = new QLabel(
      type == SS_BITMAP || type == SS_ICON ? QString() : ShownText(caption, static_cast<DWORD>(cs.style)),
      parent);
  label->setTextFormat(Qt::PlainText);  // a caption that looks like markup is still text
  label->setAlignment((type == SS_CENTER  ? Qt::AlignHCenter
                       : type == SS_RIGHT ? Qt::AlignRight
                                          : Qt::AlignLeft) |
                      Qt::AlignTop);
  if (type == SS_BLACKFRAME) {
    label->setFrameShape(QFrame::Box);
    label->setFrameShadow(QFrame::Plain);
  }
  if (type == SS_BITMAP || type == SS_ICON) {
    label->setAlignment((cs.style & SS_CENTERIMAGE) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    // The caption names the picture: a resource name, or "#" and the resource id.
    const bool loaded = caption.size() > 1 && caption[0] == '#'
                            ? m_resourceBitmap.LoadBitmap(static_cast<UINT>(std::atoi(caption.c_str() + 1)))
                            : m_resourceBitmap.LoadBitmap(caption.c_str());
    if (loaded) m_hBitmap = m_resourceBitmap.GetSafeHandle();
  }
  vel::SetControlWidget(this, label);
  // A picture static takes the picture's size unless it centres the picture in its own.
  if ((type == SS_BITMAP || type == SS_ICON) && !(cs.style & (SS_CENTERIMAGE | SS_REALSIZEIMAGE)))
    impl->adjustSize = [impl](const QSize& requested) {
      auto* self = dynamic_cast<CStatic*>(impl->owner);
      auto data = self ? vel::gdi::LookupHandleAs<vel::gdi::BitmapData>(self->m_hBitmap) : nullptr;
      return data && !data->image.isNull() ? data->image.size() : requested;
    };
  impl->setText = [impl](const std::string& s) {
    impl->text = s;
    auto* l = qobject_cast<QLabel*>(impl->widget.data());
    auto* self = dynamic_cast<CStatic*>(impl->owner);
    const DWORD style = self ? self->GetStyle() : SS_LEFT;
    const DWORD t = style & SS_TYPEMASK;
    if (l && t != SS_BITMAP && t != SS_ICON) l->setText(ShownText(s, style));
  };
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

void CStatic::TakeStateFrom(CWnd* pOld) {
  if (auto* old = dynamic_cast<CStatic*>(pOld)) {
    m_hBitmap = old->m_hBitmap;
    if (old->m_resourceBitmap.GetSafeHandle()) m_resourceBitmap.Attach(old->m_resourceBitmap.Detach());
  }
}
