/*
 * Turns a chosen menu item and a paint tool into a width, a pen style and a sample picture. The
 * tool selects one of three tables and the item's distance from kFirstItem selects the row. The
 * size message stores both numbers and copies the row into the fields that outside code reads;
 * drawing looks the same row up again. Row 0 has no size of its own, so its value stays whatever
 * m_nValue held, and its label is formatted from that.
 */
#include "shell/paint_size_button.h"

#include <charconv>
#include <iterator>

#include "model/geometry/gdi_utils.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw_edge.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/sys_color.h"

namespace {

struct SizeItem {
  int value;  // document units; 0: the value the colour bar wrote is kept
  int style;
  // Pixels: line width or dot diameter. For the spray it is stored in m_nSampleSize but no shape
  // is drawn from it.
  int sample;
  const char* label;  // null: no label; "" the value in millimetres
};

// Index 0 is the size of the user's own; the other rows are the fixed sizes. An index past a
// table takes the table's fallback row.
constexpr SizeItem kPenItems[] = {
    {0, PS_SOLID, 1, ""},           {1, PS_SOLID, 1, "0.001"},   {250, PS_SOLID, 2, "0.25"},
    {500, PS_SOLID, 3, "0.5"},      {750, PS_SOLID, 4, "0.75"},  {1000, PS_SOLID, 5, " 1 "},
    {1500, PS_SOLID, 6, "1.5"},     {2000, PS_SOLID, 7, " 2 "},  {3000, PS_SOLID, 9, " 3 "},
    {4000, PS_SOLID, 11, " 4 "},    {5000, PS_SOLID, 12, " 5 "}, {1, PS_DOT, 1, nullptr},
    {1, PS_DASHDOTDOT, 1, nullptr}, {1, PS_DASHDOT, 1, nullptr}, {1, PS_DASH, 1, nullptr},
};
// Taken for an index below 0 or above 14.
constexpr SizeItem kPenFallback = {1, PS_DOT, 1, nullptr};

constexpr SizeItem kDotItems[] = {
    {0, PS_SOLID, 4, ""},       {4000, PS_SOLID, 4, " 4 "},   {6000, PS_SOLID, 6, " 6 "},
    {8000, PS_SOLID, 8, " 8 "}, {10000, PS_SOLID, 10, "10 "},
};
// Same size as row 1 but without a label, so only the dot is drawn.
constexpr SizeItem kDotFallback = {4000, PS_SOLID, 4, nullptr};

constexpr SizeItem kSprayItems[] = {
    {0, PS_SOLID, 20, ""},         {20000, PS_SOLID, 20, " 20 "}, {30000, PS_SOLID, 30, " 30 "},
    {50000, PS_SOLID, 50, " 50 "}, {70000, PS_SOLID, 70, " 70 "},
};
constexpr SizeItem kSprayFallback = {20000, PS_SOLID, 20, nullptr};

enum class Kind { kLine, kDot, kSpray };

Kind KindOf(int tool) {
  if (tool == CPaintSizeButton::kBrush || tool == CPaintSizeButton::kEraser) return Kind::kDot;
  if (tool == CPaintSizeButton::kSpray) return Kind::kSpray;
  return Kind::kLine;
}

template <size_t N>
const SizeItem& Pick(const SizeItem (&table)[N], const SizeItem& fallback, int index) {
  // The reference stays valid for the whole run, because tables and fallbacks are constants at
  // namespace scope; callers keep it without copying.
  return index >= 0 && static_cast<size_t>(index) < N ? table[index] : fallback;
}

// The same item means different sizes by tool: 28674 is index 2, which is 250 for the pen, 6000
// for the brush and 30000 for the spray.
const SizeItem& ItemOf(int tool, int item) {
  const int index = item - CPaintSizeButton::kFirstItem;
  switch (KindOf(tool)) {
    case Kind::kDot:
      return Pick(kDotItems, kDotFallback, index);
    case Kind::kSpray:
      return Pick(kSprayItems, kSprayFallback, index);
    default:
      return Pick(kPenItems, kPenFallback, index);
  }
}

// A width in document units as millimetres: six decimals cut to eight characters, then trailing
// zeros removed down to one decimal (1500 is "1.5", 1 is "0.001").
std::string Millimetres(int value) {
  char buffer[64];
  // std::to_chars writes a point whatever the locale, so the search for '.' below works
  // everywhere.
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value * 0.001, std::chars_format::fixed, 6);
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0.0");
  // Cuts without rounding: 12345678 is first 12345.678000 and becomes 12345.67.
  if (text.size() > 8) text.erase(8);
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return text;
  // Stopping at dot + 2 keeps one decimal, so 2000 ends as 2.0.
  size_t keep = text.size();
  while (keep > dot + 2 && text[keep - 1] == '0') --keep;
  text.erase(keep);
  return text;
}

}  // namespace

LRESULT CPaintSizeButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSetSize) return OnSetSize(wParam, lParam);
  return CButton::WindowProc(message, wParam, lParam);
}

LRESULT CPaintSizeButton::OnSetSize(WPARAM wParam, LPARAM lParam) {
  m_nItem = static_cast<int>(wParam);
  m_nTool = static_cast<int>(lParam);
  // Item and tool must both be stored first, as the row depends on the two together.
  m_nSampleSize = ItemOf(m_nTool, m_nItem).sample;
  UpdateValue();
  return 0;
}

void CPaintSizeButton::UpdateValue() {
  const SizeItem& item = ItemOf(m_nTool, m_nItem);
  // Row 0 holds a 0 that must not overwrite the user's size. Going from the pen's 1000 to row 0
  // therefore keeps 1000 until another value is written; the style is taken in either case.
  if (m_nItem - kFirstItem != 0) m_nValue = item.value;
  m_nStyle = item.style;
}

std::string CPaintSizeButton::GetLabel() const {
  const SizeItem& item = ItemOf(m_nTool, m_nItem);
  // Null is tested before the first character is read. An empty label is a different case: it asks
  // for the current value, so 1500 gives 1.5.
  if (!item.label) return std::string();
  return item.label[0] == '\0' ? Millimetres(m_nValue) : std::string(item.label);
}

void CPaintSizeButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (!pDC) return;
  const CRect rc = lpDrawItemStruct->rcItem;
  CRect edge = rc;
  // The face is filled first, so that nothing of an earlier size shows through.
  pDC->DrawEdge(&edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  const SizeItem& item = ItemOf(m_nTool, m_nItem);
  const std::string label = GetLabel();
  switch (KindOf(m_nTool)) {
    case Kind::kLine: {
      CPen pen;
      // Flat ends keep a thick sample between 5 and 38. An ordinary wide pen has round ends, which
      // at width 12 would reach 6 further, into the label at 42.
      if (item.style == PS_SOLID && item.sample > 1) {
        const LOGBRUSH black{BS_SOLID, RGB(0, 0, 0), 0};
        pen.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, item.sample, &black);
      } else {
        // Styled lines come here with width 1; GDI draws a wider pen of this sort solid.
        pen.CreatePen(item.style, item.sample, RGB(0, 0, 0));
      }
      CPen* pOldPen = pDC->SelectObject(&pen);
      // The gaps of styled lines show the button's face.
      const COLORREF oldBk = pDC->SetBkColor(GetSysColor(COLOR_BTNFACE));
      const int y = (rc.top + rc.bottom) / 2;
      const int index = m_nItem - kFirstItem;
      pDC->MoveTo(rc.left + 5, y);
      // Rows after 10 are the styled lines, which have no label, so the sample may run on to 66
      // over the space for text.
      pDC->LineTo(rc.left + (index > 10 ? 66 : 38), y);
      pDC->SetBkColor(oldBk);
      // The old pen goes back before the local one is destroyed, since the device context outlives
      // this call.
      pDC->SelectObject(pOldPen);
      if (!label.empty()) TextOutTransparent(pDC, rc.left + 42, rc.top + 3, label, RGB(0, 0, 0));
      break;
    }
    case Kind::kDot: {
      CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
      CBrush brush(RGB(0, 0, 0));
      CPen* pOldPen = pDC->SelectObject(&pen);
      CBrush* pOldBrush = pDC->SelectObject(&brush);
      const int d = item.sample;
      // Centres the dot vertically: in a button 22 high a dot of 8 starts 7 below the top.
      const int top = rc.top + (rc.Height() - d) / 2;
      pDC->Ellipse(rc.left + 5, top, rc.left + 5 + d, top + d);
      pDC->SelectObject(pOldBrush);
      pDC->SelectObject(pOldPen);
      if (!label.empty()) TextOutTransparent(pDC, rc.left + 42, rc.top + 3, label, RGB(0, 0, 0));
      break;
    }
    case Kind::kSpray:
      if (!label.empty()) TextOutTransparent(pDC, rc.left + 10, rc.top + 3, label, RGB(0, 0, 0));
      break;
  }
  // Each painting sets value and style from the row again, so a value written from outside lasts
  // only while row 0 is chosen.
  UpdateValue();
}
