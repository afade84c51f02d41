// Drawing a tool bar: its buttons in their states (normal, hot, pressed, checked, disabled) with
// the images of the bar's image lists or bitmap, and its separators.
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string>

#include "platform/framework/image_list_impl.h"
#include "platform/framework/tool_bar.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc_impl.h"
#include "platform/gdi/draw_edge.h"
#include "platform/gdi/gdi_data.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/sys_color.h"

namespace {

QColor QtColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A disabled button's image made from its normal one: what is darker than the face stands in the
// shadow colour with the highlight colour one pixel below and to the right, pressed into the face.
QImage Embossed(const QImage& image) {
  QImage out(image.width() + 1, image.height() + 1, QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  const QRgb light = QtColor(GetSysColor(COLOR_BTNHIGHLIGHT)).rgba();
  const QRgb shadow = QtColor(GetSysColor(COLOR_BTNSHADOW)).rgba();
  auto ink = [&image](int x, int y) {
    const QRgb p = image.pixel(x, y);
    return qAlpha(p) >= 128 && (qRed(p) * 30 + qGreen(p) * 59 + qBlue(p) * 11) / 100 < 160;
  };
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (ink(x, y)) out.setPixel(x + 1, y + 1, light);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (ink(x, y)) out.setPixel(x, y, shadow);
  return out;
}

void DrawImage(CDC* pDC, const QImage& image, int x, int y) {
  vel::gdi::DcImpl* d = pDC->impl();
  if (QPainter* p = d ? d->Painter() : nullptr) p->drawImage(d->ToDevice(POINT{x, y}), image);
}

// A checked button's face: the face colour dithered with the highlight colour.
void FillDithered(CDC* pDC, const CRect& rc) {
  CBrush face(GetSysColor(COLOR_BTNFACE));
  pDC->FillRect(&rc, &face);
  vel::gdi::DcImpl* d = pDC->impl();
  QPainter* p = d ? d->Painter() : nullptr;
  if (p == nullptr) return;
  const QRect r = d->ToDeviceRect(rc.left, rc.top, rc.right, rc.bottom);
  p->save();
  p->setBrushOrigin(r.topLeft());
  p->fillRect(r, QBrush(QtColor(GetSysColor(COLOR_BTNHIGHLIGHT)), Qt::Dense4Pattern));
  p->restore();
}

}  // namespace

void CToolBar::DoPaint(CDC* pDC) {
  const bool flat = (m_dwCtrlStyle & TBSTYLE_FLAT) != 0;
  for (int i = 0; i < GetCount(); ++i) {
    if (!(m_buttons[static_cast<size_t>(i)].style & TBBS_SEPARATOR)) {
      PaintButton(pDC, i);
      continue;
    }
    // A flat bar parts its groups with an etched line; another bar leaves a gap. A separator with
    // an id holds the bar's control of that id, and a very narrow one parts nothing.
    const Button& b = m_buttons[static_cast<size_t>(i)];
    if (!flat || b.id != ID_SEPARATOR || b.image < 4) continue;
    CRect rc;
    GetItemRect(i, &rc);
    const CPoint c = rc.CenterPoint();
    CRect line = Horizontal() ? CRect(c.x - 1, rc.top + 1, c.x + 1, rc.bottom - 1)
                              : CRect(rc.left + 1, c.y - 1, rc.right - 1, c.y + 1);
    pDC->DrawEdge(&line, EDGE_ETCHED, Horizontal() ? BF_LEFT : BF_TOP);
  }
}

void CToolBar::PaintButton(CDC* pDC, int nIndex) {
  const Button& b = m_buttons[static_cast<size_t>(nIndex)];
  CRect rc;
  GetItemRect(nIndex, &rc);
  const bool flat = (m_dwCtrlStyle & TBSTYLE_FLAT) != 0;
  const bool disabled = (b.style & TBBS_DISABLED) != 0;
  const bool checked = (b.style & (TBBS_CHECKED | TBBS_INDETERMINATE)) != 0;
  const bool pressed = nIndex == m_nPressed && m_bPressedInside;
  const bool hot = nIndex == m_nHot && !disabled && m_nPressed < 0;
  const bool down = pressed || checked;

  if (checked && !pressed) {
    FillDithered(pDC, rc);
  } else {
    CBrush face(GetSysColor(COLOR_BTNFACE));
    pDC->FillRect(&rc, &face);
  }
  CRect edge = rc;
  if (down)
    pDC->DrawEdge(&edge, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
  else if (hot || !flat)
    pDC->DrawEdge(&edge, flat ? BDR_RAISEDINNER : EDGE_RAISED, BF_RECT);

  // The image: from the list for the state, else from the normal list or the bitmap's cell.
  QImage image;
  bool emboss = false;
  if (disabled && (image = vel::ImageListImage(m_hLists[kDisabled], b.image)).isNull()) emboss = true;
  if (image.isNull() && hot) image = vel::ImageListImage(m_hLists[kHot], b.image);
  if (image.isNull()) image = vel::ImageListImage(m_hLists[kNormal], b.image);
  if (image.isNull() && m_hLists[kNormal] == nullptr) {
    auto data = vel::gdi::LookupHandleAs<vel::gdi::BitmapData>(m_bitmap.GetSafeHandle());
    const qint64 left = qint64{b.image} * m_sizeImage.cx;
    if (data && b.image >= 0 && left + m_sizeImage.cx <= data->image.width())
      image = data->image
                  .copy(static_cast<int>(left), 0, m_sizeImage.cx,
                        std::min<int>(m_sizeImage.cy, data->image.height()))
                  .convertToFormat(QImage::Format_ARGB32);
  }
  const int x = rc.left + (rc.Width() - m_sizeImage.cx) / 2 + (down ? 1 : 0);
  const int y = rc.top + (rc.Height() - m_sizeImage.cy) / 2 + (down ? 1 : 0);
  if (!image.isNull()) {
    DrawImage(pDC, emboss ? Embossed(image) : image, x, y);
    return;
  }
  if (m_hLists[kNormal] != nullptr) return;  // the list has no such image (or is gone)
  // A bar with neither list nor bitmap shows the buttons' image numbers.
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  const std::string label = std::to_string(b.image);
  pDC->TextOut(rc.left + 4, rc.top + 3, label.c_str(), static_cast<int>(label.size()));
}
