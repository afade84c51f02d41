/*
 * Shows the contour choices kept in the profile and, on OK, writes them back and leaves them in
 * the members for the caller. Stored values are brought into range before the base class call
 * fills the controls. The distance is in document units in the profile and in the display unit
 * while the dialog shows.
 */
#include "dialogs/eff_contour_dlg.h"

#include <algorithm>
#include <cmath>

#include "platform/framework/data_exchange.h"
#include "platform/system/profile.h"

namespace {

constexpr const char* kSection = "EffContour Section";
constexpr const char* kGroupKey = "ContourGroup Index";
constexpr const char* kDensityKey = "ContourDensity Index";
constexpr const char* kWidthKey = "ContourWidth Item";

}  // namespace

BOOL CEffContourDlg::OnInitDialog() {
  // A side the radio group cannot show opens as an outline; a distance beyond the edit's range
  // opens at the nearer end of it.
  const int side = static_cast<int>(GetProfileInt(kSection, kGroupKey, 1));
  m_nSide = side == 0 ? 0 : 1;
  // Only a stored 1 ticks the box; a missing entry counts as 1.
  m_bDetail = static_cast<int>(GetProfileInt(kSection, kDensityKey, 1)) == 1 ? 1 : 0;
  const double width = static_cast<int>(GetProfileInt(kSection, kWidthKey, 5000));
  m_editDistance.Attach(IDC_DISTANCE, this, CUnitEdit::kDecimal);
  m_editDistance.SetRange(0.0, kMaxDistance);
  m_dDistance = m_editDistance.ToDisplay(std::clamp(width, 0.0, kMaxDistance));
  m_editDistance.ShowUnitName(IDC_UNIT);
  return CDialog::OnInitDialog();  // its data exchange fills the controls
}

void CEffContourDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_INLINE, m_nSide);
  DDX_Check(pDX, IDC_DETAIL, m_bDetail);
  DDX_Text(pDX, IDC_DISTANCE, m_dDistance);
}

void CEffContourDlg::OnOK() {
  m_editDistance.Validate();
  // A failed exchange leaves the dialog open and the profile untouched.
  if (!UpdateData(TRUE)) return;
  // Adding a half before the cut rounds to whole units: 7619.6 becomes 7620.
  const double units =
      std::clamp(std::trunc(m_editDistance.FromDisplay(m_dDistance) + 0.5), 0.0, kMaxDistance);
  WriteProfileInt(kSection, kGroupKey, m_nSide == 0 ? 0 : 1);
  WriteProfileInt(kSection, kDensityKey, m_bDetail ? 1 : 0);
  WriteProfileInt(kSection, kWidthKey, static_cast<int>(units));
  m_dDistance = units;
  EndDialog(IDOK);
}
