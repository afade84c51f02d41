/*
 * Asks for the counts, box size and gaps of a table and remembers them in the profile. The lengths
 * change unit in place: they are read in document units, turned into display units before the
 * controls are filled, and turned back when OK is accepted. The same members therefore mean
 * different things at different times, and each conversion must run exactly once. Cancelling skips
 * the conversion back and the writing, so the profile keeps its earlier values.
 */
#include "dialogs/auto_box_dlg.h"

#include <algorithm>
#include <cmath>

#include "dialogs/dialog_values.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/system/profile.h"

namespace {

constexpr const char* kSection = "AutoBox Section";

}  // namespace

BOOL CAutoBoxDlg::OnInitDialog() {
  // Values a profile holds out of range (written by hand, or by another version) open as the
  // nearest value the edits accept.
  m_nColumns = ProfileIntInRange(kSection, "X no", 2, 1, kMaxCount);
  m_nRows = ProfileIntInRange(kSection, "Y no", 5, 1, kMaxCount);
  // The first-use box is 50 mm by 10 mm, in document units like the limits beside it.
  m_dWidth = ProfileIntInRange(kSection, "X size", 50000, kMinSize, kMaxSize);
  m_dHeight = ProfileIntInRange(kSection, "Y size", 10000, kMinSize, kMaxSize);
  m_dGapX = ProfileIntInRange(kSection, "X gap", 0, 0, kMaxGap);
  m_dGapY = ProfileIntInRange(kSection, "Y gap", 0, 0, kMaxGap);

  m_editColumns.Attach(IDC_COLUMNS, this, CUnitEdit::kDigits | CUnitEdit::kNoUnit);
  m_editColumns.SetRange(1, kMaxCount);
  m_editRows.Attach(IDC_ROWS, this, CUnitEdit::kDigits | CUnitEdit::kNoUnit);
  m_editRows.SetRange(1, kMaxCount);
  for (CUnitEdit* pEdit : {&m_editWidth, &m_editHeight}) {
    pEdit->Attach(static_cast<UINT>(pEdit == &m_editWidth ? IDC_WIDTH : IDC_HEIGHT), this,
                  CUnitEdit::kDecimal);
    // The limits are given in document units, whatever unit the edit shows.
    pEdit->SetRange(kMinSize, kMaxSize);
  }
  // A gap of nothing is the first-use table's own: the gaps' range starts at 0.
  for (CUnitEdit* pEdit : {&m_editGapX, &m_editGapY}) {
    pEdit->Attach(static_cast<UINT>(pEdit == &m_editGapX ? IDC_GAP_X : IDC_GAP_Y), this, CUnitEdit::kDecimal);
    pEdit->SetRange(0, kMaxGap);
  }
  // Each spin steps its edit by whole numbers of what the edit shows.
  struct Field {
    // A reference, so that the spin is tied to the dialog's own edit and not to a copy.
    CUnitEdit& edit;
    UINT spin;
    int lo, hi;
  };
  const Field fields[] = {
      {m_editColumns, IDC_SPIN_COLUMNS, 1, 1000}, {m_editRows, IDC_SPIN_ROWS, 1, 1000},
      {m_editWidth, IDC_SPIN_WIDTH, 1, 1000},     {m_editHeight, IDC_SPIN_HEIGHT, 1, 1000},
      {m_editGapX, IDC_SPIN_GAP_X, 0, 1000},      {m_editGapY, IDC_SPIN_GAP_Y, 0, 1000}};
  for (const Field& f : fields) {
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(static_cast<int>(f.spin)))) {
      pSpin->SetBuddy(&f.edit);
      // These limits count in the shown unit, unlike the edits' ranges: with millimetres on
      // display, a width spin runs from 1 to 1000 mm.
      pSpin->SetRange32(f.lo, f.hi);
    }
  }
  // Must come after the profile values are read and before the base call below, which puts the
  // members into the controls. A stored 50000 shows as 50 when the unit is the millimetre.
  m_dWidth = m_editWidth.ToDisplay(m_dWidth);
  m_dHeight = m_editHeight.ToDisplay(m_dHeight);
  m_dGapX = m_editGapX.ToDisplay(m_dGapX);
  m_dGapY = m_editGapY.ToDisplay(m_dGapY);
  m_editWidth.ShowUnitName(IDC_UNIT_WIDTH);
  m_editHeight.ShowUnitName(IDC_UNIT_HEIGHT);
  m_editGapX.ShowUnitName(IDC_UNIT_GAP_X);
  m_editGapY.ShowUnitName(IDC_UNIT_GAP_Y);
  return CDialog::OnInitDialog();  // into the controls
}

void CAutoBoxDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, static_cast<int>(IDC_COLUMNS), m_nColumns);
  DDX_Text(pDX, static_cast<int>(IDC_ROWS), m_nRows);
  DDX_Text(pDX, static_cast<int>(IDC_WIDTH), m_dWidth);
  DDX_Text(pDX, static_cast<int>(IDC_HEIGHT), m_dHeight);
  DDX_Text(pDX, static_cast<int>(IDC_GAP_X), m_dGapX);
  DDX_Text(pDX, static_cast<int>(IDC_GAP_Y), m_dGapY);
}

void CAutoBoxDlg::OnOK() {
  // If the exchange fails, the dialog stays open with nothing converted or written.
  if (!UpdateData(TRUE)) return;
  // Back to document units before anything is stored, so the profile does not depend on the
  // display unit: 12.5 mm becomes 12500.
  m_dWidth = WholeUnits(m_editWidth.FromDisplay(m_dWidth));
  m_dHeight = WholeUnits(m_editHeight.FromDisplay(m_dHeight));
  m_dGapX = WholeUnits(m_editGapX.FromDisplay(m_dGapX));
  m_dGapY = WholeUnits(m_editGapY.FromDisplay(m_dGapY));
  WriteProfileInt(kSection, "X no", m_nColumns);
  WriteProfileInt(kSection, "Y no", m_nRows);
  WriteProfileInt(kSection, "X size", ProfileValue(m_dWidth));
  WriteProfileInt(kSection, "Y size", ProfileValue(m_dHeight));
  WriteProfileInt(kSection, "X gap", ProfileValue(m_dGapX));
  WriteProfileInt(kSection, "Y gap", ProfileValue(m_dGapY));
  // Closes directly, because another data exchange at this point would overwrite the converted
  // lengths with the numbers shown in the edits.
  EndDialog(IDOK);
}
