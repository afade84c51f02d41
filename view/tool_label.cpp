#include "view/tool_label.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "labels/address_book.h"
#include "labels/label_text_box.h"
#include "labels/label_tool_bar.h"
#include "model/draw_doc.h"
#include "platform/framework/cursor.h"
#include "platform/framework/message_box.h"
#include "platform/framework/paint_dc.h"
#include "res/cursors.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"
#include "text/glyph_outline.h"
#include "view/draw_view.h"
#include "view/tool_creation_drag.h"

namespace {

constexpr UINT IDS_SERIAL_ENTRY = 59636;
constexpr UINT IDS_FIXED_ENTRY = 59637;
constexpr UINT IDS_FIXED_TEXT = 59638;
constexpr UINT IDS_SERIAL_TEXT = 59639;
constexpr UINT IDS_NO_FIELD_CHOSEN = 59645;

// A drag this short (client pixels, in x and in y) makes no label.
constexpr int kLeastDrag = 10;
// A rectangle narrower and lower than this (document units) makes a label that does not wrap.
constexpr LONG kLeastFrame = 200;

// The entry of the label bar's field list that is chosen now; empty when none is.
std::string ChosenEntry(const CLabelToolBar* pBar, int* pIndex) {
  *pIndex = CB_ERR;
  if (!pBar || !pBar->m_wndFieldCombo.GetSafeHwnd()) return std::string();
  *pIndex = pBar->m_wndFieldCombo.GetCurSel();
  return *pIndex < 0 ? std::string() : pBar->m_wndFieldCombo.GetLBText(*pIndex);
}

// What the new label shows and prints, from the entry the bar has chosen: FALSE when the source is
// a database and no entry is chosen.
BOOL ChooseLabelContent(CDrawView* pView, const CLabelToolBar* pBar, CLabelTextBox& label,
                        std::string& text) {
  int index = CB_ERR;
  const std::string entry = ChosenEntry(pBar, &index);
  switch (pView->m_nLabelSource) {
    case kLabelSourceDatabase:
      if (entry == LoadResString(IDS_SERIAL_ENTRY)) {
        text = LoadResString(IDS_SERIAL_TEXT);
        label.m_nKind = kLabelSerialNumber;
      } else if (entry == LoadResString(IDS_FIXED_ENTRY)) {
        text = LoadResString(IDS_FIXED_TEXT);
        label.m_nKind = kLabelFixedText;
      } else if (!entry.empty()) {
        if (pView->IsAddressBook()) {
          // The list shows the address book's fields by their display names; the label prints the
          // column behind the entry.
          const std::string column = AddressBookColumnName(index, &pView->m_labelRS);
          text = entry;
          label.m_strField = column.empty() ? entry : column;
        } else {
          text = pBar->m_strTable + "." + entry;
          label.m_strField = entry;
        }
        label.m_nKind = kLabelDatabaseField;
      } else {
        return FALSE;
      }
      break;
    case kLabelSourceText:
      text = label.m_strField = entry;
      label.m_nKind = kLabelTextFileField;
      break;
    default:
      break;
  }
  return TRUE;
}

}  // namespace

void CToolLabel::OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) {
  m_pView = pView;
  m_ptPressed = point;
  pView->ClientToDoc(m_ptPressed);
  if (pView->SnapPoint(m_ptPressed)) {
    CPoint client = m_ptPressed;
    pView->DocToClient(client);
    s_ptPressed = s_ptLast = client;
  } else {
    CTool::OnLButtonDown(pView, nFlags, point);
  }
  m_bCreating = TRUE;
  m_ptCurrent = m_ptPressed;
  pView->m_selection.clear();
  pView->SetCapture();
}

void CToolLabel::OnMouseMove(CDrawView* pView, UINT, CPoint& point) {
  m_pView = pView;
  if (HCURSOR hCursor = LoadCursorResource(IDC_LABEL_TOOL)) SetCursor(hCursor);
  if (CWnd::GetCapture() == pView) m_ptCurrent = TrackCreationRect(pView, m_ptPressed, point);
}

void CToolLabel::OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) {
  m_pView = pView;
  if (!m_bCreating ||
      (std::abs(point.x - s_ptPressed.x) < kLeastDrag && std::abs(point.y - s_ptPressed.y) < kLeastDrag)) {
    CTool::OnLButtonUp(pView, nFlags, point);
    return;
  }
  m_bCreating = FALSE;
  if (CWnd::GetCapture() == pView) ReleaseCapture();
  pView->HideFeedback();
  const CPoint released = SnappedDocPoint(pView, point, nullptr);
  CDrawDoc* pDoc = pView->GetDocument();
  if (!pDoc) return;

  auto label = std::make_unique<CLabelTextBox>();
  CMainFrame* pFrame = GetMainFrame();
  if (pFrame) {
    label->m_charGap = pFrame->m_wndTextBar.GetCharGap();
    label->m_lineGap = pFrame->m_wndTextBar.GetLineGap();
  }
  label->m_bVertical = pView->m_nTextDirection == 0 ? TRUE : FALSE;

  // A field chosen for a label the select tool picked is that label's: the next label made here
  // stays empty, of the kind it is made with, until a field is chosen with this tool.
  const CLabelToolBar* pBar = pFrame ? &pFrame->m_wndLabelBar : nullptr;
  std::string text;
  if (!pBar || !pBar->m_bFieldSync) {
    if (!ChooseLabelContent(pView, pBar, *label, text)) {
      AfxMessageBox(LoadResString(IDS_NO_FIELD_CHOSEN));
      if (pView->GetSafeHwnd()) pView->Invalidate(TRUE);
      return;
    }
  }

  CRect rect(m_ptPressed, released);
  rect.NormalizeRect();
  if (rect.Width() < kLeastFrame && rect.Height() < kLeastFrame) {
    label->m_bWrap = FALSE;
    label->m_position = CRect(m_ptPressed, m_ptPressed);
  } else {
    label->m_bWrap = TRUE;
    label->m_position = rect;
  }
  m_bNewStep = FALSE;
  m_bCaretMoved = FALSE;
  m_bCaretDrawn = FALSE;
  label->m_frame = label->m_position;
  const CRect& f = label->m_frame;
  MakeRectCorners(label->m_frameQuad, f.left, f.top, f.right, f.bottom);
  if (pFrame) {
    label->m_bPen = TRUE;
    label->m_logpen.lopnColor = pFrame->GetCurrentLineColor();
    label->m_bBrush = pFrame->GetNoFill() ? FALSE : TRUE;
    label->m_logbrush.lbColor = pFrame->GetCurrentFillColor();
  }
  DrawTextFrame(pView, label.get());

  // The characters are as high as the label's place; the text bar shows that height from now on.
  // A place lower than the bar's smallest height (the empty place of a label that does not wrap
  // among them) would give characters of no height: the bar keeps its height then.
  if (pFrame) {
    const int previous = pFrame->GetFontHeight();
    pFrame->SetFontHeight(label->m_position.Height());
    if (pFrame->GetFontHeight() < 1) pFrame->SetFontHeight(previous);
  }
  const BYTE space[2] = {' ', 0};
  label->AppendChar(space);
  label->m_strText = text;
  label->SetText(text, pView);

  CLabelTextBox* pLabel = label.release();
  m_pEditText = pLabel;
  pView->m_selection.assign(1, pLabel);
  pView->DoAction(0);
  pDoc->Add(pLabel);
  pLabel->Invalidate();
}
