// The drawing view's status-bar readouts and the formatting of lengths.
#include <cmath>
#include <cstdio>
#include <vector>

#include "model/draw_ole_obj.h"
#include "model/geometry/numeric.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "platform/framework/status_bar.h"
#include "platform/system/profile.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"
#include "text/obj_text.h"
#include "text/text_box.h"
#include "view/draw_view.h"

namespace {

constexpr UINT ID_KIND_PANE = 33062;
constexpr UINT ID_SIZE_PANE = 33063;
constexpr UINT ID_POSITION_PANE = 33064;

// The kind text of the selection and the width of its pane.
std::pair<std::string, int> SelectionKind(const CDrawObjList& selection) {
  if (selection.size() != 1) {
    char text[128];
    std::snprintf(text, sizeof text, LoadResString(59480).c_str(), static_cast<int>(selection.size()));
    return {text, 100};
  }
  const CDrawObj* pObj = selection.front();
  if (const auto* pPoly = dynamic_cast<const CObjPoly*>(pObj)) {
    if (pPoly->m_pPicture) return {LoadResString(59476), 160};
    return {LoadResString(59475), 80};
  }
  if (pObj->IsKindOf(RUNTIME_CLASS(CObjText))) {
    // A text wrapped in its frame shows as a text box.
    if (static_cast<const CObjText*>(pObj)->m_bWrap) return {LoadResString(59533), 145};
    return {LoadResString(59477), 95};
  }
  if (pObj->IsKindOf(RUNTIME_CLASS(CObjGroup))) return {LoadResString(59478), 100};
  if (pObj->IsKindOf(RUNTIME_CLASS(CDrawOleObj))) return {LoadResString(59479), 120};
  if (pObj->IsKindOf(RUNTIME_CLASS(CTextBox))) return {LoadResString(59533), 120};
  // Label fields show their own kind once the label fields are there.
  return {std::string(), 80};
}

// What the panes show now: the selection of which view, with which bounds, in which unit. The
// view's idle update compares it with its selection and shows that selection again when they differ,
// so that the panes follow every change of it, whatever made it.
struct Readout {
  const CDrawView* view = nullptr;  // null: the panes show no selection's state
  std::vector<const CDrawObj*> selection;
  CRect bounds;
  int unit = 0;
};

Readout& Shown() {
  static Readout shown;
  return shown;
}

Readout ReadoutOf(const CDrawView* pView, const CDrawObjList& selection, const CRect& bounds, int unit) {
  Readout r;
  r.view = pView;
  r.selection.assign(selection.begin(), selection.end());
  r.bounds = bounds;
  r.unit = unit;
  return r;
}

bool SameReadout(const Readout& a, const Readout& b) {
  return a.view == b.view && a.selection == b.selection && a.bounds == b.bounds && a.unit == b.unit;
}

int NumberPaneWidth(const std::string& text) {
  return text.size() <= 13 ? 90 : text.size() <= 16 ? 100 : 120;
}

void SetPane(CStatusBar* pBar, UINT nID, const std::string& text, int width) {
  const int index = pBar->CommandToIndex(nID);
  if (index < 0) return;
  UINT id = 0, style = 0;
  int cx = 0;
  pBar->GetPaneInfo(index, id, style, cx);
  pBar->SetPaneInfo(index, id, style, width);
  pBar->SetPaneText(index, text.c_str(), TRUE);
}

}  // namespace

void CDrawView::TrimNumberText(std::string& text) {
  while (text.size() >= 2 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
}

void CDrawView::FormatLength(std::string& text, LONG length, int unit) {
  double value;
  switch (unit) {
    case 1:  // inch
      value = std::floor(length * 0.03937007874015748 + 0.5) * 0.001;
      break;
    case 2:  // point
      value = std::floor(length * 0.02834645669291339 + 0.5) * 0.1;
      break;
    default:  // millimetre
      value = std::floor(length * 0.01 + 0.5) * 0.1;
      break;
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%f", value);
  text = buffer;
  TrimNumberText(text);
}

void CDrawView::UpdateStatusBar(const CRect* pRect) {
  CMainFrame* pMain = GetMainFrame();
  auto* pBar = pMain ? dynamic_cast<CStatusBar*>(pMain->GetControlBar(AFX_IDW_STATUS_BAR)) : nullptr;
  if (!pBar) return;
  const int unit = static_cast<int>(GetProfileInt("SetUp Setion", "Unit", 0));
  std::string kind;
  int kindWidth = 80;
  CRect bounds;
  const size_t n = m_selection.size();
  if (pRect) {
    bounds = *pRect;
  } else {
    std::tie(kind, kindWidth) = SelectionKind(m_selection);
    GetSelectionBounds(bounds, TRUE);
  }
  std::string position, size;
  // A rectangle being dragged is shown even while nothing is selected (a tool that makes an
  // object empties the selection when its drag begins).
  if (pRect || n >= 1) {
    std::string x, y, w, h;
    FormatLength(x, bounds.left, unit);
    FormatLength(y, bounds.top, unit);
    // A text whose bounds wait for its next regeneration spans the whole range: its size is
    // shown saturated instead of wrapping round.
    FormatLength(w, ClampToInt(int64_t{bounds.right} - bounds.left), unit);
    FormatLength(h, ClampToInt(int64_t{bounds.bottom} - bounds.top), unit);
    position = " " + x + "," + y;
    size = " " + w + " x " + h;
  }
  SetPane(pBar, ID_POSITION_PANE, position, NumberPaneWidth(position));
  SetPane(pBar, ID_SIZE_PANE, size, NumberPaneWidth(size));
  SetPane(pBar, ID_KIND_PANE, kind, kindWidth);
  // A rectangle being dragged is no state of the selection: the next idle update shows it again.
  Shown() = pRect ? Readout() : ReadoutOf(this, m_selection, bounds, unit);
}

void CDrawView::OnUpdateSelectionPanes(CCmdUI*) {
  // While a tool drags, the panes show what it drags.
  if (CWnd::GetCapture() == this) return;
  CRect bounds;
  GetSelectionBounds(bounds, TRUE);
  const Readout now =
      ReadoutOf(this, m_selection, bounds, static_cast<int>(GetProfileInt("SetUp Setion", "Unit", 0)));
  if (!SameReadout(now, Shown())) UpdateStatusBar();
}

void CDrawView::ForgetStatusReadout() { Shown() = Readout(); }
