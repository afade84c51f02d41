/*
 * Asks a control's parent for colours and carries the answer over to the control's Qt palette,
 * background fill and font. The parent gets a context on a one-pixel scratch image: nothing drawn
 * there is shown, just the state left in the context and the returned brush are read back.
 */
#include "platform/framework/control_colors.h"

#include <QImage>
#include <QPalette>
#include <QWidget>

#include "platform/framework/control_impl.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_data.h"
#include "platform/gdi/image_dc.h"

namespace vel {

void ApplyControlColors(CWnd* pCtrl, UINT nCtlColorMsg) {
  QWidget* w = pCtrl->Impl()->widget;
  CWnd* parent = pCtrl->GetParent();
  if (w == nullptr || CWnd::FromHandle(parent) == nullptr) return;
  QImage scratch(1, 1, QImage::Format_RGB32);
  CImageDC dc(&scratch);
  const COLORREF defaultText = RGB(0, 0, 0);
  dc.SetTextColor(defaultText);
  dc.SetBkColor(RGB(255, 255, 255));
  CFont* ownFont = pCtrl->GetFont();
  if (ownFont) dc.SelectObject(ownFont);
  const HFONT fontBefore = dc.GetCurrentFont() ? dc.GetCurrentFont()->GetSafeHandle() : nullptr;
  const auto brush = reinterpret_cast<HBRUSH>(parent->SendMessage(
      nCtlColorMsg, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(pCtrl)));
  // An answer is recognised by a brush or by a text colour other than the default black; a null
  // brush with black text changes nothing.
  if (brush == nullptr && dc.GetTextColor() == defaultText) return;  // nobody answered

  QPalette pal = w->palette();
  const COLORREF text = dc.GetTextColor();
  pal.setColor(QPalette::WindowText, QColor(GetRValue(text), GetGValue(text), GetBValue(text)));
  pal.setColor(QPalette::Text, QColor(GetRValue(text), GetGValue(text), GetBValue(text)));
  bool fill = false;
  // Only a solid brush supplies a background colour. With other brushes fill stays false, as it
  // does with a solid brush in transparent mode.
  if (auto data = gdi::LookupHandleAs<gdi::BrushData>(brush); data && data->style == BS_SOLID) {
    const COLORREF c = data->color;
    pal.setColor(QPalette::Window, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    pal.setColor(QPalette::Base, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    fill = dc.GetBkMode() != TRANSPARENT;
  }
  // Only real changes touch the widget: a new palette or font repaints it.
  if (pal != w->palette()) w->setPalette(pal);
  if (w->autoFillBackground() != fill) w->setAutoFillBackground(fill);
  // The control's own font was selected before the request, so a different handle now means the
  // parent chose a font.
  if (CFont* chosen = dc.GetCurrentFont(); chosen && chosen->GetSafeHandle() != fontBefore) {
    LOGFONT lf{};
    if (chosen->GetLogFont(&lf)) {
      const QFont f = QtFontOf(lf);
      if (f != w->font()) w->setFont(f);
    }
  }
}

}  // namespace vel
