/*
 * Chooses the edge and sense in which a text follows a shape, and supplies the gap and align
 * helpers that the panorama-copy dialog uses as well. m_nDirection and m_bReverse together select
 * the picture, so a handler that changes one of them calls ShowPicture again. OnInitDialog binds
 * the picture button and the gap edit before it loads the values that depend on them.
 */
#include "dialogs/panorama_dlg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/framework/button.h"
#include "platform/framework/data_exchange.h"
#include "platform/system/profile.h"

namespace {

constexpr const char* kSection = "Panorama";

// Integers of the profile kept within their range; anything else takes the default.
int ProfileChoice(const char* lpszEntry, int nDefault, int nMin, int nMax) {
  const int v = static_cast<int>(GetProfileInt(kSection, lpszEntry, nDefault));
  return v < nMin || v > nMax ? nDefault : v;
}

}  // namespace

double ReadPanoramaGap(const char* lpszSection, const char* lpszDefault, const CUnitEdit& edit) {
  const std::string text = GetProfileString(lpszSection, "Gap", lpszDefault);
  double value = std::strtod(text.c_str(), nullptr);
  // std::clamp would let a NaN through, so it is replaced here; text that is no number has already
  // become 0 in strtod.
  if (!std::isfinite(value)) value = 0.0;
  const int unit = static_cast<int>(GetProfileInt(lpszSection, "Gap Unit", -1));
  // The scratch edit is first put into the stored unit, then switched to the edit's unit, which
  // converts the value on the way: 25.4 stored in millimetres becomes about 72 in points.
  if (unit >= CUnitEdit::kMillimetre && unit <= CUnitEdit::kPoint && unit != edit.GetUnit()) {
    CUnitEdit convert;
    double ignored = 0.0;
    convert.SetUnit(unit, ignored);
    convert.SetUnit(edit.GetUnit(), value);
  }
  // std::clamp needs ordered bounds, so an edit whose minimum is not below its maximum leaves the
  // value unclamped.
  if (edit.GetMinimum() < edit.GetMaximum()) value = std::clamp(value, edit.GetMinimum(), edit.GetMaximum());
  return value;
}

void WritePanoramaGap(const char* lpszSection, double dGap, const CUnitEdit& edit) {
  // "%f" as the C library writes it, whatever the process's locale.
  char buffer[400];
  // 12.5 becomes 12.500000. Even the largest double, with 309 digits before the point, fits the
  // buffer. to_chars writes no terminating zero; the std::string below adds it and lives until the
  // call returns.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, dGap, std::chars_format::fixed, 6);
  WriteProfileString(lpszSection, "Gap", ec == std::errc() ? std::string(buffer, end).c_str() : "0.000000");
  WriteProfileInt(lpszSection, "Gap Unit", edit.GetUnit());
}

void EnableGapForAlign(CWnd* pDialog, UINT nGapID, int nAlign) {
  if (CWnd* pGap = pDialog ? pDialog->GetDlgItem(static_cast<int>(nGapID)) : nullptr)
    pGap->EnableWindow(nAlign != 1);
}

void SetUpAlignPicturesAndGap(CDialog* pDialog, CBitmap& above, CBitmap& on, CBitmap& below, CUnitEdit& gap) {
  above.LoadBitmap(420);
  on.LoadBitmap(421);
  below.LoadBitmap(422);
  // The ids are those of CPanoramaDlg, but CPanoramaCopyDlg passes itself here too, so both
  // classes must keep the same numbers for these controls.
  const struct {
    UINT id;
    CBitmap& picture;
  } radios[] = {{CPanoramaDlg::IDC_ALIGN_ABOVE, above},
                {CPanoramaDlg::IDC_ALIGN_ON, on},
                {CPanoramaDlg::IDC_ALIGN_BELOW, below}};
  for (const auto& r : radios)
    if (auto* pRadio = dynamic_cast<CButton*>(pDialog->GetDlgItem(static_cast<int>(r.id))))
      pRadio->SetBitmap(r.picture);
  gap.Attach(CPanoramaDlg::IDC_GAP, pDialog, CUnitEdit::kDecimal);
  gap.SetRange(0.0, 100000.0);  // up to 100 mm
  gap.ShowUnitName(CPanoramaDlg::IDC_GAP_UNIT);
}

VEL_BEGIN_COMMAND_TABLE(CPanoramaDlg, CDialog)
VEL_ON_BN_CLICKED(1072, OnTop)
VEL_ON_BN_CLICKED(1073, OnLeft)
VEL_ON_BN_CLICKED(1074, OnRight)
VEL_ON_BN_CLICKED(1075, OnBottom)
VEL_ON_BN_CLICKED(1286, OnReverse)
VEL_ON_BN_CLICKED(1290, OnFitLength)
VEL_ON_BN_CLICKED(9639, OnAlign)
VEL_ON_BN_CLICKED(9640, OnAlign)
VEL_ON_BN_CLICKED(9641, OnAlign)
VEL_END_COMMAND_TABLE()

CPanoramaDlg::CPanoramaDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

std::string CPanoramaDlg::PictureName(int direction, BOOL bReverse) {
  static const char* const kEdges[] = {"TOP", "LEFT", "RIGHT", "BOTTOM"};
  // Direction 2 gives LEFTON, or LEFTOFF when reversed; a direction out of range is brought to the
  // nearest one, so 0 gives TOP.
  return std::string(kEdges[std::clamp(direction, 1, 4) - 1]) + (bReverse ? "OFF" : "ON");
}

BOOL CPanoramaDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_picture.SubclassDlgItem(IDC_PICTURE, this);
  m_bFitLength = ProfileChoice("Fit Length", 0, 0, 1);
  m_bReverse = ProfileChoice("Start Off", 0, 0, 1);
  m_nDirection = ProfileChoice("Direction", 1, 1, 4);
  m_nAlign = ProfileChoice("Align", 0, 0, 2);
  ShowPicture();
  SetUpAlignPicturesAndGap(this, m_bmAbove, m_bmOn, m_bmBelow, m_editGap);
  m_dGap = ReadPanoramaGap(kSection, "0", m_editGap);
  EnableGapForAlign(this, IDC_GAP, m_nAlign);
  UpdateData(FALSE);
  return TRUE;
}

void CPanoramaDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, static_cast<int>(IDC_REVERSE), m_bReverse);
  DDX_Check(pDX, static_cast<int>(IDC_FIT_LENGTH), m_bFitLength);
  DDX_Radio(pDX, static_cast<int>(IDC_ALIGN_ABOVE), m_nAlign);
  DDX_Text(pDX, static_cast<int>(IDC_GAP), m_dGap);
}

void CPanoramaDlg::SetDirection(int direction) {
  // DoDataExchange does not carry the direction, so it lives in this member until OnOK stores it.
  m_nDirection = direction;
  ShowPicture();
  UpdateData(TRUE);
}

void CPanoramaDlg::OnReverse() {
  // Taken from the check box first, because ShowPicture builds the name from m_bReverse.
  UpdateData(TRUE);
  ShowPicture();
}

void CPanoramaDlg::OnFitLength() { UpdateData(TRUE); }

void CPanoramaDlg::OnAlign() {
  UpdateData(TRUE);
  EnableGapForAlign(this, IDC_GAP, m_nAlign);
}

void CPanoramaDlg::ShowPicture() {
  m_strPicture = PictureName(m_nDirection, m_bReverse);
  m_picture.LoadBitmaps(m_strPicture.c_str());
  if (!m_picture.GetSafeHwnd()) return;
  m_picture.SizeToContent();  // the button shows the picture and nothing beside it
  m_picture.Invalidate(FALSE);
}

void CPanoramaDlg::OnOK() {
  // A distance typed beyond its range is set back to the bound it crossed.
  if (m_editGap.GetSafeHwnd()) m_editGap.Validate();
  if (!UpdateData(TRUE)) return;
  WritePanoramaGap(kSection, m_dGap, m_editGap);
  WriteProfileInt(kSection, "Align", m_nAlign);
  WriteProfileInt(kSection, "Direction", m_nDirection);
  WriteProfileInt(kSection, "Fit Length", m_bFitLength);
  WriteProfileInt(kSection, "Start Off", m_bReverse);
  // From here m_dGap is in document units: 5 mm was stored as 5.000000 and is handed over as 5000.
  m_dGap = m_editGap.FromDisplay(m_dGap);
  EndDialog(IDOK);
}
