/*
 * Draws menu items as a sample with a label beside it. The item's command less kFirstItem is its
 * number, which picks the sample and label from the tables, while m_nSubTool decides at each draw
 * which of three sets of tables applies. The background colour travels as the item data that
 * AppendItem stores. DrawItem lays down the background, then the selection frame, then sample and
 * label.
 */
#include "shell/line_menu.h"

#include <string>

#include "platform/framework/owner_draw.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "shell/res_string.h"

namespace {

constexpr UINT kEraser = 33285;
constexpr UINT kBrush = 33287;
constexpr UINT kSpray = 33288;
constexpr UINT IDS_USER_WIDTH = 59544;

enum class Style { kWidths, kDots, kDensities };

// Widths in pixels of the samples of items 1 to 10, and the dash styles of items 11 to 14.
constexpr int kBarWidths[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 12};
// Item 11 uses entry 0. The order has to match entries 11 to 14 of kEntries in line_styles.cpp, or
// a menu item would show another dash than its number stands for there.
constexpr int kDashes[] = {PS_DOT, PS_DASHDOTDOT, PS_DASHDOT, PS_DASH};
constexpr const char* kWidthLabels[] = {"",    "0.001", "0.25", "0.5", "0.75", " 1 ",
                                        "1.5", " 2 ",   " 3 ",  " 4 ", " 5 "};
// Entry 0 is a filler, so that the item number is the index.
constexpr int kDotSizes[] = {0, 4, 6, 8, 10};
constexpr const char* kDotLabels[] = {"", " 4 ", " 6 ", " 8 ", "10 "};
constexpr const char* kDensityLabels[] = {"", " 10 ", " 30 ", " 50 ", " 70 "};

Style StyleOf(UINT subTool) {
  if (subTool == kEraser || subTool == kBrush) return Style::kDots;
  return subTool == kSpray ? Style::kDensities : Style::kWidths;
}

// Gives the selection frame a colour that differs from the background: (200, 16, 0) becomes (55,
// 239, 255).
COLORREF Inverse(COLORREF c) { return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); }

}  // namespace

BOOL CLineMenu::AppendItem(UINT command, COLORREF background) {
  return AppendMenu(MF_OWNERDRAW, command, static_cast<ULONG_PTR>(background));
}

void CLineMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  lpMeasureItemStruct->itemWidth = static_cast<UINT>(m_nItemWidth);
  lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nItemHeight);
}

const char* CLineMenu::ItemLabel(int i) const {
  switch (StyleOf(m_nSubTool)) {
    case Style::kWidths:
      return i >= 1 && i <= 10 ? kWidthLabels[i] : "";
    case Style::kDots:
      return i >= 1 && i <= 4 ? kDotLabels[i] : "";
    case Style::kDensities:
      return i >= 1 && i <= 4 ? kDensityLabels[i] : "";
  }
  return "";
}

void CLineMenu::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (!pDC) return;
  const CRect rc(lpDrawItemStruct->rcItem);
  const COLORREF background = static_cast<COLORREF>(lpDrawItemStruct->itemData);
  // Command 28675 gives 3. The signed subtraction turns a command below kFirstItem into a negative
  // number, which fails the range checks below instead of wrapping round to a large one.
  const int i = static_cast<int>(lpDrawItemStruct->itemID) - static_cast<int>(kFirstItem);
  const UINT action = lpDrawItemStruct->itemAction;
  const UINT state = lpDrawItemStruct->itemState;
  if (action & ODA_DRAWENTIRE) pDC->FillSolidRect(&rc, (state & ODS_CHECKED) ? RGB(0, 0, 255) : background);
  if ((state & ODS_SELECTED) && (action & (ODA_DRAWENTIRE | ODA_SELECT))) {
    CBrush frame(Inverse(background));
    pDC->FrameRect(&rc, &frame);
  } else if (!(state & ODS_SELECTED) && (action & ODA_SELECT)) {
    // Losing the selection redraws just the frame in the background colour, without refilling the
    // item.
    CBrush frame(background);
    pDC->FrameRect(&rc, &frame);
  }
  const std::string userLabel = LoadResString(IDS_USER_WIDTH);
  // Item 0 ignores x and centres its text: with a width of 75 and text 41 wide it starts at 37 -
  // 20 = 17.
  auto label = [&](int x) {
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(RGB(0, 0, 0));
    if (i == 0) {
      const CSize extent = pDC->GetTextExtent(userLabel);
      pDC->TextOut(rc.left + m_nItemWidth / 2 - extent.cx / 2, rc.top + 3, userLabel);
    } else {
      const std::string text = ItemLabel(i);
      if (!text.empty()) pDC->TextOut(rc.left + x, rc.top + 3, text);
    }
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
  };
  const int height = rc.Height();
  switch (StyleOf(m_nSubTool)) {
    case Style::kWidths: {
      // In opaque mode GDI fills the gaps of a dashed line with this colour.
      pDC->SetBkColor(background);
      if (i >= 11 && i <= 14) {
        CPen pen(kDashes[i - 11], 1, RGB(0, 0, 0));
        CPen* pOld = pDC->SelectObject(&pen);
        pDC->MoveTo(rc.left + 5, rc.top + height / 2);
        pDC->LineTo(rc.left + 70, rc.top + height / 2);
        // The old pen goes back before pen is destroyed, since GDI does not delete an object still
        // selected.
        pDC->SelectObject(pOld);
      } else if (i >= 1 && i <= 10) {
        const int w = kBarWidths[i];
        // In an item 20 high, the 9-pixel bar of item 8 starts at 10 - 4 = 6.
        pDC->FillSolidRect(rc.left + 5, rc.top + height / 2 - w / 2, 43, w, RGB(0, 0, 0));
      }
      // The bars end at 48, so text at 52 clears them; the dash samples run on to 70, but their
      // labels are empty.
      label(52);
      break;
    }
    case Style::kDots: {
      pDC->SetBkColor(RGB(255, 255, 255));
      if (i >= 1 && i <= 4) {
        CBrush black(RGB(0, 0, 0));
        CBrush* pOld = pDC->SelectObject(&black);
        const int d = kDotSizes[i];
        // A dot of 4 in an item 20 high starts 8 down, one of 10 starts 5 down.
        const int top = rc.top + (height - d) / 2;
        pDC->Ellipse(rc.left + 5, top, rc.left + 5 + d, top + d);
        pDC->SelectObject(pOld);
      }
      label(52);
      break;
    }
    case Style::kDensities:
      // There is no sample here, so the text starts further left.
      label(10);
      break;
  }
}
