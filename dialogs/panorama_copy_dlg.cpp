/*
 * Lets the user set how copies of m_pObject follow m_pPath and draws a preview of each. Both
 * pointers are set before the dialog opens, since OnInitDialog tests the object to enable the swap
 * button. OnInitDialog then prepares the edits, loads the profile and fills the controls; the
 * click handlers update members and enable the edits that apply. OnOK checks and stores the values
 * and converts the lengths, so m_dGap and m_dCopySpacing change their unit at that point.
 */
#include "dialogs/panorama_copy_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dialogs/panorama_dlg.h"
#include "model/coord_mapper.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "platform/framework/button.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/owner_draw.h"
#include "platform/gdi/dc.h"
#include "platform/system/profile.h"

namespace {

constexpr const char* kSection = "PolyPanorama";
constexpr int kMaxCopies = 500;
constexpr double kMaxSpacing = 1000000.0;  // 1 m

// A choice of the profile outside its values takes the default; a number is kept within its range.
int ProfileChoice(const char* lpszEntry, int nDefault, int nMin, int nMax) {
  const int v = static_cast<int>(GetProfileInt(kSection, lpszEntry, nDefault));
  // The nearest bound is not used here, as the value is a code and not a quantity: a stored Align
  // of 7 gives 0, not 2.
  return v < nMin || v > nMax ? nDefault : v;
}

int ProfileNumber(const char* lpszEntry, int nDefault, int nMin, int nMax) {
  // A stored CopyCount of 900 gives 500 and one of 0 gives 1, while a missing entry gives 5.
  return std::clamp(static_cast<int>(GetProfileInt(kSection, lpszEntry, nDefault)), nMin, nMax);
}

// The lines of a preview copy shrink with it, or a line of a few tenths of a millimetre would be
// hundreds of pixels wide in a drawing of one pixel per document unit.
void ScaleLineWidths(CDrawObj* pObj, double s) {
  // Truncated, but at least 1: at a scale of 0.125 a width of 20 becomes 2, and one of 5 would
  // become 0 and is raised to 1.
  pObj->m_lineWidth = static_cast<LONG>(std::max(1.0, std::trunc(pObj->m_lineWidth * s)));
  if (pObj->IsKindOf(RUNTIME_CLASS(CObjGroup)))
    for (CDrawObj* pMember : static_cast<CObjGroup*>(pObj)->m_members) ScaleLineWidths(pMember, s);
}

// A copy made without a document: a group's copy does not free its members itself.
void FreeCopy(CDrawObj* pObj) {
  // Members go first, because the group's member list cannot be read once the group itself is
  // deleted.
  if (pObj->IsKindOf(RUNTIME_CLASS(CObjGroup)))
    for (CDrawObj* pMember : static_cast<CObjGroup*>(pObj)->m_members) FreeCopy(pMember);
  pObj->Delete();
}

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CPanoramaCopyDlg, CDialog)
VEL_ON_BN_CLICKED(9636, OnSwap)
VEL_ON_BN_CLICKED(9629, OnByCount)
VEL_ON_BN_CLICKED(9630, OnBySpacing)
VEL_ON_BN_CLICKED(9639, OnAlign)
VEL_ON_BN_CLICKED(9640, OnAlign)
VEL_ON_BN_CLICKED(9641, OnAlign)
VEL_END_COMMAND_TABLE()

CPanoramaCopyDlg::CPanoramaCopyDlg() : CDialog(IDD, nullptr) {}

bool CPanoramaCopyDlg::CanGuide(const CDrawObj* pObj) {
  return pObj && pObj->IsKindOf(RUNTIME_CLASS(CObjPoly)) &&
         static_cast<const CObjPoly*>(pObj)->SubpathCount() < 2;
}

BOOL CPanoramaCopyDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* pSwap = GetDlgItem(static_cast<int>(IDC_SWAP))) pSwap->EnableWindow(CanGuide(m_pObject));
  // ReadPanoramaGap below converts to the edit's unit and clamps to its range, so the edits are
  // set up before the profile is read.
  SetUpAlignPicturesAndGap(this, m_bmAbove, m_bmOn, m_bmBelow, m_editGap);
  m_editCount.Attach(IDC_COUNT, this, CUnitEdit::kDigits | CUnitEdit::kNoUnit);
  m_editCount.SetRange(1.0, kMaxCopies);
  m_editSpacing.Attach(IDC_SPACING, this, CUnitEdit::kDecimal);
  m_editSpacing.SetRange(0.0, kMaxSpacing);
  m_editSpacing.ShowUnitName(IDC_SPACING_UNIT);

  m_nCopyCount = ProfileNumber("CopyCount", 5, 1, kMaxCopies);
  m_nAlign = ProfileChoice("Align", 0, 0, 2);
  m_bRotate = ProfileChoice("Rotate", 1, 0, 1);
  m_bDeletePath = ProfileChoice("Delete Path", 0, 0, 1);
  m_nCopyType = ProfileChoice("Copy Type", 0, 0, 1);
  m_bAllowGap = ProfileChoice("Allow Gap", 0, 0, 1);
  // The spacing is stored as whole document units and converted for display, unlike the gap, which
  // is stored in the display unit together with that unit.
  const int spacing = ProfileNumber("Copy Gap", 0, 0, static_cast<int>(kMaxSpacing));
  m_dGap = ReadPanoramaGap(kSection, "0.0", m_editGap);
  m_dCopySpacing = m_editSpacing.ToDisplay(spacing);
  EnableForCopyType();
  EnableGapForAlign(this, IDC_GAP, m_nAlign);
  UpdateData(FALSE);
  return TRUE;
}

void CPanoramaCopyDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, static_cast<int>(IDC_COUNT), m_nCopyCount);
  DDV_MinMaxInt(pDX, m_nCopyCount, 1, kMaxCopies);
  DDX_Radio(pDX, static_cast<int>(IDC_ALIGN_ABOVE), m_nAlign);
  DDX_Text(pDX, static_cast<int>(IDC_GAP), m_dGap);
  DDX_Check(pDX, static_cast<int>(IDC_ROTATE), m_bRotate);
  DDX_Check(pDX, static_cast<int>(IDC_DELETE_PATH), m_bDeletePath);
  DDX_Check(pDX, static_cast<int>(IDC_ALLOW_GAP), m_bAllowGap);
  DDX_Text(pDX, static_cast<int>(IDC_SPACING), m_dCopySpacing);
  DDX_Radio(pDX, static_cast<int>(IDC_BY_COUNT), m_nCopyType);
}

void CPanoramaCopyDlg::EnableForCopyType() {
  const bool byCount = m_nCopyType == 0;
  if (CWnd* p = GetDlgItem(static_cast<int>(IDC_COUNT))) p->EnableWindow(byCount);
  if (CWnd* p = GetDlgItem(static_cast<int>(IDC_SPACING))) p->EnableWindow(!byCount);
  if (CWnd* p = GetDlgItem(static_cast<int>(IDC_ALLOW_GAP))) p->EnableWindow(!byCount);
}

void CPanoramaCopyDlg::OnByCount() {
  // Set directly instead of through UpdateData, which would also run the range check on the copy
  // count.
  m_nCopyType = 0;
  EnableForCopyType();
}

void CPanoramaCopyDlg::OnBySpacing() {
  m_nCopyType = 1;
  EnableForCopyType();
}

void CPanoramaCopyDlg::OnAlign() {
  // The radios have consecutive ids, so the offset from IDC_ALIGN_ABOVE is the align value: 9641
  // gives 2. With none checked, m_nAlign keeps its value.
  for (int i = 0; i < 3; ++i)
    if (auto* pRadio = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(IDC_ALIGN_ABOVE) + i)))
      if (pRadio->GetCheck() == BST_CHECKED) m_nAlign = i;
  EnableGapForAlign(this, IDC_GAP, m_nAlign);
}

void CPanoramaCopyDlg::OnSwap() {
  // CanGuide also guards the cast two lines down, and it turns away a null object.
  if (!CanGuide(m_pObject)) return;
  CDrawObj* pNewObject = m_pPath;
  m_pPath = static_cast<CObjPoly*>(m_pObject);
  m_pObject = pNewObject;
  // The old path may be one that cannot guide in its turn.
  if (CWnd* pSwap = GetDlgItem(static_cast<int>(IDC_SWAP))) pSwap->EnableWindow(CanGuide(m_pObject));
  for (UINT id : {IDC_OBJECT_PREVIEW, IDC_PATH_PREVIEW})
    if (CWnd* pPreview = GetDlgItem(static_cast<int>(id))) pPreview->Invalidate(FALSE);
}

void CPanoramaCopyDlg::OnOK() {
  // Values typed beyond their ranges are set back to the bounds they crossed.
  for (CUnitEdit* pEdit : {&m_editGap, &m_editCount, &m_editSpacing})
    if (pEdit->GetSafeHwnd() && pEdit->IsWindowEnabled()) pEdit->Validate();
  if (!UpdateData(TRUE)) return;
  WritePanoramaGap(kSection, m_dGap, m_editGap);
  WriteProfileInt(kSection, "Align", m_nAlign);
  WriteProfileInt(kSection, "Rotate", m_bRotate);
  WriteProfileInt(kSection, "Delete Path", m_bDeletePath);
  WriteProfileInt(kSection, "CopyCount", m_nCopyCount);
  WriteProfileInt(kSection, "Copy Type", m_nCopyType);
  // The profile takes whole units, so 1234.7 is stored as 1234, while the caller receives 1234.7.
  const double spacing = std::clamp(m_editSpacing.FromDisplay(m_dCopySpacing), 0.0, kMaxSpacing);
  WriteProfileInt(kSection, "Copy Gap", static_cast<int>(spacing));
  WriteProfileInt(kSection, "Allow Gap", m_bAllowGap);
  // Converted after WritePanoramaGap, which needs the value still in the display unit.
  m_dGap = m_editGap.FromDisplay(m_dGap);
  m_dCopySpacing = spacing;
  EndDialog(IDOK);
}

void CPanoramaCopyDlg::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDIS) {
  const bool object = nIDCtl == static_cast<int>(IDC_OBJECT_PREVIEW);
  if ((!object && nIDCtl != static_cast<int>(IDC_PATH_PREVIEW)) || !lpDIS) {
    CDialog::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  if (CDC* pDC = CDC::FromHandle(lpDIS->hDC))
    DrawPreview(pDC, lpDIS->rcItem, object ? m_pObject : static_cast<CDrawObj*>(m_pPath));
}

void CPanoramaCopyDlg::DrawPreview(CDC* pDC, const RECT& rcItem, const CDrawObj* pObj) {
  const CRect rc(rcItem);
  pDC->FillSolidRect(&rc, RGB(255, 255, 255));
  if (!pObj) return;
  const double w = std::abs(static_cast<double>(pObj->m_position.Width()));
  const double h = std::abs(static_cast<double>(pObj->m_position.Height()));
  if (std::max(w, h) <= 0.0) return;  // nothing to fit
  // One scale for both axes keeps the proportions. An object of 960 by 480 gets s = 0.125 and a
  // box of 120 by 60, which in a rectangle of 140 by 140 at the origin starts at 10, 40.
  const double s = 120.0 / std::max(w, h);
  const int sw = static_cast<int>(w * s), sh = static_cast<int>(h * s);
  const int left = rc.left + (rc.Width() - sw) / 2, top = rc.top + (rc.Height() - sh) / 2;
  // The moving, mapping and thinning below change the object, so they are done on a clone made
  // without a document and freed at the end.
  CDrawObj* pCopy = const_cast<CDrawObj*>(pObj)->Clone(nullptr, TRUE);
  if (!pCopy) return;
  // Moved first, then mapped from its own corner: a mapping onto a box wholly beside the object's
  // own would turn it over, as a mirror does.
  const CRect moved(left, top, left + pCopy->m_position.Width(), top + pCopy->m_position.Height());
  pCopy->MoveToRect(moved, nullptr);
  pCopy->Transform(pCopy->m_position, CRect(left, top, left + sw, top + sh));
  ScaleLineWidths(pCopy, s);
  CCoordMapper mapper;
  // The copy already lies in device units by now, so the mapper must not scale it again.
  mapper.m_pixelsPerUnitX = mapper.m_pixelsPerUnitY = 1.0;
  mapper.m_zoom = 1.0;
  pCopy->Draw(pDC, &mapper);
  FreeCopy(pCopy);
}
