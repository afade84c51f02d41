#include "dialogs/object_property.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/framework/data_exchange.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

// A length in the display unit as whole document units, rounded to the nearest (the conversion
// from inches or points is not exact, and a left edge may lie left of the page).
LONG WholeUnits(double value) {
  if (!std::isfinite(value)) return 0;
  const double limit = CObjectProperty::kMaxCoordinate * 2;
  return static_cast<LONG>(std::floor(std::fmax(-limit, std::fmin(limit, value)) + 0.5));
}

// The bounds of every selected object, lines without width or height included.
CRect SelectionBounds(const CDrawObjList& selection) {
  CRect rc(0, 0, 0, 0);
  bool first = true;
  for (const CDrawObj* pObj : selection) {
    CRect p = pObj->m_position;
    p.NormalizeRect();
    if (first) {
      rc = p;
      first = false;
      continue;
    }
    rc.left = std::min(rc.left, p.left);
    rc.top = std::min(rc.top, p.top);
    rc.right = std::max(rc.right, p.right);
    rc.bottom = std::max(rc.bottom, p.bottom);
  }
  return rc;
}

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CObjectProperty, CPropertyPage)
VEL_ON_BN_CLICKED(1306, OnKeepRatioClicked)
VEL_ON_EN_CHANGE(1284, OnWidthChanged)
VEL_ON_EN_CHANGE(1288, OnHeightChanged)
VEL_ON_BN_CLICKED(1307, OnLockClicked)
VEL_END_COMMAND_TABLE()

CObjectProperty::CObjectProperty(CDrawView* pView) : CPropertyPage(IDD), m_pView(pView) {}

BOOL CObjectProperty::OnInitDialog() {
  ++m_nWriting;
  // One object gives its own position rectangle; several the union of theirs. Nothing selected
  // shows an empty rectangle at the page's corner, and OK then changes nothing.
  CRect rc(0, 0, 0, 0);
  if (m_pView && m_pView->m_selection.size() == 1) {
    CDrawObj* pObj = m_pView->m_selection.front();
    rc = pObj->m_position;
    m_bSingleText = pObj->IsKindOf(RUNTIME_CLASS(CObjText));
  } else if (m_pView) {
    rc = SelectionBounds(m_pView->m_selection);
  }
  m_rcStart = rc;
  m_rcNew = rc;
  m_dX = rc.left;
  m_dY = rc.top;
  m_dWidth = static_cast<double>(rc.right) - rc.left;
  m_dHeight = static_cast<double>(rc.bottom) - rc.top;
  m_dStartWidth = m_dWidth;
  m_dStartHeight = m_dHeight;

  // Spreading characters is for a single text only: otherwise both choices vanish.
  if (!m_bSingleText) {
    for (UINT id : {IDC_RESIZE, IDC_SPACING})
      if (CWnd* pRadio = GetDlgItem(static_cast<int>(id))) {
        pRadio->EnableWindow(FALSE);
        pRadio->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
  }

  m_editY.Attach(IDC_Y, this, CUnitEdit::kDecimal | CUnitEdit::kOutToZero);
  m_editX.Attach(IDC_X, this, CUnitEdit::kDecimal | CUnitEdit::kOutToZero);
  m_editWidth.Attach(IDC_WIDTH, this, CUnitEdit::kDecimal);
  m_editHeight.Attach(IDC_HEIGHT, this, CUnitEdit::kDecimal);
  m_editY.SetRange(-kMaxCoordinate, kMaxCoordinate);
  m_editX.SetRange(-kMaxCoordinate, kMaxCoordinate);
  m_editWidth.SetRange(1, kMaxCoordinate);
  m_editHeight.SetRange(1, kMaxCoordinate);
  m_dX = m_editX.ToDisplay(m_dX);
  m_dY = m_editY.ToDisplay(m_dY);
  m_dWidth = m_editWidth.ToDisplay(m_dWidth);
  m_dHeight = m_editHeight.ToDisplay(m_dHeight);
  m_dShownX = m_dX;
  m_dShownY = m_dY;
  m_dShownWidth = m_dWidth;
  m_dShownHeight = m_dHeight;
  m_editX.ShowUnitName(IDC_UNIT_X);
  m_editY.ShowUnitName(IDC_UNIT_Y);
  m_editWidth.ShowUnitName(IDC_UNIT_WIDTH);
  m_editHeight.ShowUnitName(IDC_UNIT_HEIGHT);
  const BOOL result = CPropertyPage::OnInitDialog();
  --m_nWriting;
  m_bReady = true;
  return result;
}

void CObjectProperty::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Text(pDX, static_cast<int>(IDC_WIDTH), m_dWidth);
  DDX_Text(pDX, static_cast<int>(IDC_X), m_dX);
  DDX_Text(pDX, static_cast<int>(IDC_Y), m_dY);
  DDX_Text(pDX, static_cast<int>(IDC_HEIGHT), m_dHeight);
  DDX_Radio(pDX, static_cast<int>(IDC_RESIZE), m_nResizeMode);
  DDX_Check(pDX, static_cast<int>(IDC_KEEP_RATIO), m_bKeepRatio);
  DDX_Check(pDX, static_cast<int>(IDC_LOCK), m_bLock);
}

BOOL CObjectProperty::FollowingSide(BOOL bWidth, double value, double* pOther) const {
  // A selection that started as a line has no ratio to keep: the other side stays.
  const double from = bWidth ? m_dStartWidth : m_dStartHeight;
  const double to = bWidth ? m_dStartHeight : m_dStartWidth;
  if (!(from > 0.0) || !std::isfinite(value)) return FALSE;
  const CUnitEdit& edit = bWidth ? m_editHeight : m_editWidth;
  *pOther = edit.RoundForUnit(to * value / from);
  return TRUE;
}

BOOL CObjectProperty::ReadEdit(UINT nID, double* pValue) const {
  const std::string text = GetDlgItemText(static_cast<int>(nID));
  if (text.empty()) return FALSE;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return FALSE;
  *pValue = v;
  return TRUE;
}

void CObjectProperty::WriteEdit(UINT nID, double value) {
  ++m_nWriting;
  CDataExchange dx(this, FALSE);
  DDX_Text(&dx, static_cast<int>(nID), value);
  --m_nWriting;
}

void CObjectProperty::FollowSide(BOOL bWidth, BOOL bWhileTyping) {
  double value = 0.0, other = 0.0;
  if (!ReadEdit(bWidth ? IDC_WIDTH : IDC_HEIGHT, &value)) return;
  if (bWhileTyping) {
    // A number still being typed ("12.") waits for its decimals.
    const std::string text = GetDlgItemText(static_cast<int>(bWidth ? IDC_WIDTH : IDC_HEIGHT));
    if (!text.empty() && text.back() == '.') return;
  }
  if (!FollowingSide(bWidth, value, &other)) return;
  (bWidth ? m_dWidth : m_dHeight) = value;
  (bWidth ? m_dHeight : m_dWidth) = other;
  WriteEdit(bWidth ? IDC_HEIGHT : IDC_WIDTH, other);
}

void CObjectProperty::OnKeepRatioClicked() {
  if (IsDlgButtonChecked(static_cast<int>(IDC_KEEP_RATIO)) != BST_CHECKED) return;
  double width = 0.0, height = 0.0;
  if (!ReadEdit(IDC_WIDTH, &width) || !ReadEdit(IDC_HEIGHT, &height)) return;
  // The longer side stays as typed and the other follows it.
  FollowSide(width > height, FALSE);
}

void CObjectProperty::OnWidthChanged() {
  if (!m_bReady || m_nWriting > 0) return;
  if (IsDlgButtonChecked(static_cast<int>(IDC_KEEP_RATIO)) == BST_CHECKED) FollowSide(TRUE, TRUE);
}

void CObjectProperty::OnHeightChanged() {
  if (!m_bReady || m_nWriting > 0) return;
  if (IsDlgButtonChecked(static_cast<int>(IDC_KEEP_RATIO)) == BST_CHECKED) FollowSide(FALSE, TRUE);
}

void CObjectProperty::OnLockClicked() { UpdateData(TRUE); }

void CObjectProperty::OnOK() {
  // The sheet has exchanged the data when the page was left or confirmed. A value the user left as
  // it was shown keeps the exact starting length, so that the rounding of the display unit moves
  // nothing.
  const auto same = [](double shown, double now) {
    return std::fabs(now - shown) <= 1e-9 * std::fmax(1.0, std::fabs(shown));
  };
  const auto side = [&](double shown, double now, double start, const CUnitEdit& edit) {
    return same(shown, now) ? start : edit.FromDisplay(now);
  };
  const double x = side(m_dShownX, m_dX, m_rcStart.left, m_editX);
  const double y = side(m_dShownY, m_dY, m_rcStart.top, m_editY);
  // A typed width or height keeps to the edits' range, one unit at least.
  const double w =
      same(m_dShownWidth, m_dWidth) ? m_dStartWidth : std::fmax(1.0, m_editWidth.FromDisplay(m_dWidth));
  const double h =
      same(m_dShownHeight, m_dHeight) ? m_dStartHeight : std::fmax(1.0, m_editHeight.FromDisplay(m_dHeight));
  m_rcNew = CRect(WholeUnits(x), WholeUnits(y), WholeUnits(x + w), WholeUnits(y + h));
  m_bConfirmed = TRUE;
}
