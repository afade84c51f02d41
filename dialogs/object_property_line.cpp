/*
 * Edits the pen and fill of a single selected path, but only records the answer for others to
 * read. OnInitDialog translates the path's pen into a list entry and, where needed, a user width,
 * then sets the colour pickers. Picker messages arrive in WindowProc and are held in the pending
 * fields. OnOK turns the list entry into a style and width and copies the pending choices to the
 * result fields, marking them with m_bConfirmed.
 */
#include "dialogs/object_property_line.h"

#include <cmath>

#include "model/obj_poly.h"
#include "platform/framework/data_exchange.h"
#include "platform/gdi/gdi_const.h"
#include "shell/line_styles.h"
#include "view/draw_view.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CObjectPropertyLine, CPropertyPage)
VEL_ON_CBN_SELCHANGE(1282, OnLineListChanged)
VEL_END_COMMAND_TABLE()

CObjectPropertyLine::CObjectPropertyLine(CDrawView* pView) : CPropertyPage(IDD), m_pView(pView) {}

CObjPoly* CObjectPropertyLine::Path() const {
  // Several selected objects, or one that is not a path, count as no path; the page then opens
  // with default values.
  if (!m_pView || m_pView->m_selection.size() != 1) return nullptr;
  CDrawObj* pObj = m_pView->m_selection.front();
  return pObj->IsKindOf(RUNTIME_CLASS(CObjPoly)) ? static_cast<CObjPoly*>(pObj) : nullptr;
}

void CObjectPropertyLine::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, static_cast<int>(IDC_FILL_COLOUR), m_pickFill);
  DDX_Control(pDX, static_cast<int>(IDC_LINE_COLOUR), m_pickLine);
  DDX_Text(pDX, static_cast<int>(IDC_USER_WIDTH), m_dUserWidth);
}

BOOL CObjectPropertyLine::OnInitDialog() {
  CObjPoly* pPath = Path();
  LONG width = pPath ? pPath->m_lineWidth : 1;
  const int style = pPath ? static_cast<int>(pPath->m_logpen.lopnStyle) : PS_SOLID;
  m_lineList.SubclassDlgItem(IDC_LINE_LIST, this);
  // The entries carry no text. Their index is what counts: 0 is the user width, and the others are
  // translated by LineStyleToIndex and IndexToLineStyle.
  for (int i = 0; i < kLineEntryCount; ++i) m_lineList.AddString("");
  int mm = CUnitEdit::kMillimetre;
  m_editUserWidth.Attach(IDC_USER_WIDTH, this, CUnitEdit::kDecimal, &mm);
  m_editUserWidth.SetRange(1, 50000);
  int index = 1;
  BOOL bUserWidth = FALSE;
  if (width > 0) {
    // Widths are stored in thousandths of a millimetre, so 250 shows as 0.25.
    m_dUserWidth = width * 0.001;
    // A style and width pair that matches no list entry opens as the user width.
    if (!LineStyleToIndex(style, static_cast<int>(width), &index)) {
      index = 0;
      bUserWidth = TRUE;
    }
  } else {
    // A path without a positive width keeps entry 1, and the hidden edit gets the smallest value
    // its range accepts.
    m_dUserWidth = 0.001;
  }
  const BOOL result = CPropertyPage::OnInitDialog();  // the pickers are subclassed here
  if (pPath) {
    // A path without a brush or pen shows white marked as transparent, rather than the colour left
    // in its structure.
    m_pickFill.SetBkColour(pPath->m_bBrush ? pPath->m_logbrush.lbColor : kWhite);
    m_pickFill.SetTransparent(pPath->m_bBrush ? FALSE : TRUE);
    m_pickLine.SetBkColour(pPath->m_bPen ? pPath->m_logpen.lopnColor : kWhite);
    m_pickLine.SetTransparent(pPath->m_bPen ? FALSE : TRUE);
  }
  m_lineList.SetCurSel(index);
  ShowUserWidth(bUserWidth);
  return result;
}

void CObjectPropertyLine::ShowUserWidth(BOOL bShow) {
  for (UINT id : {IDC_USER_WIDTH, IDC_USER_LABEL, IDC_USER_UNIT})
    if (CWnd* pWnd = GetDlgItem(static_cast<int>(id))) pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  // The group box grows to enclose the user width controls and shrinks when they are hidden; its
  // position is kept, so the zeros are ignored.
  if (CWnd* pGroup = GetDlgItem(static_cast<int>(IDC_LINE_GROUP)))
    pGroup->SetWindowPos(nullptr, 0, 0, kGroupWidth, bShow ? kGroupTall : kGroupShort,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CObjectPropertyLine::OnLineListChanged() { ShowUserWidth(m_lineList.GetCurSel() == 0); }

LRESULT CObjectPropertyLine::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PICKER_SELENDOK) {
    // The choice waits for OK: Cancel leaves the path's colours as they were.
    const auto colour = static_cast<COLORREF>(wParam);
    if (lParam == static_cast<LPARAM>(IDC_FILL_COLOUR)) {
      // The picker itself is asked about transparency, since wParam is used only as a colour.
      // White then stands in as the stored colour.
      m_pendingFill = m_pickFill.IsTransparent() ? kTransparent : kColour;
      m_crPendingFill = m_pendingFill == kTransparent ? kWhite : colour;
    } else if (lParam == static_cast<LPARAM>(IDC_LINE_COLOUR)) {
      m_pendingLine = m_pickLine.IsTransparent() ? kTransparent : kColour;
      m_crPendingLine = m_pendingLine == kTransparent ? kWhite : colour;
    }
    return 0;
  }
  return CPropertyPage::WindowProc(message, wParam, lParam);
}

void CObjectPropertyLine::PenOfEntry(int index, double userWidth, int* pStyle, LONG* pWidth) {
  int style = PS_SOLID, width = 1;
  // Index 0 and the -1 of an empty selection skip the table and end as a solid pen.
  if (index >= 1 && IndexToLineStyle(index, &style, &width)) {
    *pStyle = style;
    *pWidth = width;
    return;
  }
  *pStyle = PS_SOLID;
  // The width's edit holds at most three decimals of a millimetre: whole units, never one short
  // of what was typed.
  *pWidth = index == 0 && std::isfinite(userWidth)
                ? std::max<LONG>(1, static_cast<LONG>(std::fmin(userWidth, 50.0) * 1000.0 + 1e-6))
                : 1;
}

void CObjectPropertyLine::OnOK() {
  // For the user entry, 0.35 gives 350, 80 is capped to 50000, and 0 is raised to 1.
  PenOfEntry(m_lineList.GetCurSel(), m_dUserWidth, &m_nPenStyle, &m_nPenWidth);
  m_fillChoice = m_pendingFill;
  m_lineChoice = m_pendingLine;
  m_crFill = m_crPendingFill;
  m_crLine = m_crPendingLine;
  // Set after the results are filled in, so a reader that finds it TRUE has the complete answer.
  m_bConfirmed = TRUE;
}
