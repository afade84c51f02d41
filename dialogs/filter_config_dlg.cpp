/*
 * Lets the user set an effect's strength on a slider or in an edit, and for some effects a
 * direction or channel from a list, while a small copy of the picture shows the result. The caller
 * fills in the range, kind and view first, and OnInitDialog carries them into the controls. The
 * handlers store each change in the members and lead to Refresh, which runs ApplyFilter on the
 * copy and has the preview button repainted. m_bInitialising keeps the edit's change notification
 * quiet while the dialog writes its own text.
 */
#include "dialogs/filter_config_dlg.h"

#include <algorithm>
#include <cstdlib>

#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/cursor.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/scroll_bar.h"
#include "platform/framework/slider_ctrl.h"
#include "shell/doc_file_utils.h"

namespace {

// The position of the chosen text goes to ApplyEffect as the list choice, so changing the order
// here changes which direction a text selects.
const char* const kDirections[] = {"南 -> 北", "南西 -> 北東", "西 -> 東", "北西 ->南東",
                                   "北 ->南",  "北東 -> 南西", "北 -> 西", "南東 -> 北西"};
const char* const kChannels[] = {"混合", "Blue", "Red", "Green"};

// The kinds whose value is a size in pixels, scaled down with the preview.
bool IsPixelSize(int kind) { return kind == 0 || kind == 4 || kind == 5 || kind == 6; }

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CFilterConfigDlg, CDialog)
VEL_ON_EN_CHANGE(1545, OnValueChange)
VEL_ON_CBN_SELCHANGE(1551, OnListChange)
VEL_ON_BN_CLICKED(1822, OnPreviewCheck)
VEL_END_COMMAND_TABLE()

CFilterConfigDlg::CFilterConfigDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CFilterConfigDlg::~CFilterConfigDlg() = default;

BOOL CFilterConfigDlg::OnInitDialog() {
  // Writing the edit raises its change notification. OnValueChange ignores it while this is set,
  // so no refresh runs before the list and the preview copies are ready.
  m_bInitialising = TRUE;
  CDialog::OnInitDialog();
  if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER))) {
    pSlider->SetRange(m_nMin, m_nMax);
    pSlider->SetPos(m_nValue);
  }
  SetWindowText(m_strCaption);
  m_bPreview = TRUE;
  if (auto* pCheck = static_cast<CButton*>(GetDlgItem(IDC_SHOW_PREVIEW))) pCheck->SetCheck(1);
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_LIST));
  if (pList) {
    if (m_bShowDirections || m_bShowChannels) {
      if (m_bShowDirections)
        for (const char* text : kDirections) pList->AddString(text);
      else
        for (const char* text : kChannels) pList->AddString(text);
      pList->SetCurSel(0);
      m_nListIndex = 0;
      pList->ShowWindow(SW_SHOW);
    } else {
      pList->ShowWindow(SW_HIDE);
    }
  }
  ShowValue();
  m_bInitialising = FALSE;
  if (!m_pView) return TRUE;
  MakePreviewCopies();
  return TRUE;
}

void CFilterConfigDlg::MakePreviewCopies() {
  m_dPreviewFactor = 1.0;
  // The factor is taken only once the copies exist, as it depends on their size. If none can be
  // made it stays at 1.
  if (m_copies.MakeFor(CImagePreviewCopies::SelectedPicture(m_pView), GetDlgItem(IDC_PREVIEW)))
    m_dPreviewFactor = IsPixelSize(m_nKind) ? m_copies.WidthFactor() : 1.0;
  Refresh();
}

void CFilterConfigDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_VALUE, m_nValue);
  // A number typed beyond the slider's ends is taken at the nearer end, as while typing.
  if (pDX->m_bSaveAndValidate) m_nValue = std::clamp(m_nValue, m_nMin, m_nMax);
  DDX_Check(pDX, IDC_SHOW_PREVIEW, m_bPreview);
}

void CFilterConfigDlg::ShowValue() {
  if (CWnd* pEdit = GetDlgItem(IDC_VALUE)) pEdit->SetWindowText(std::to_string(m_nValue));
}

void CFilterConfigDlg::OnValueChange() {
  if (m_bInitialising) return;
  CWnd* pEdit = GetDlgItem(IDC_VALUE);
  if (!pEdit) return;
  // Text without a number counts as 0 before it is clamped. The edit is not rewritten here, so
  // with a range of 0 to 50 a typed 70 stays visible while 50 is used.
  const std::string text = pEdit->GetWindowText().substr(0, 32);
  // The effect never receives more than the slider offers.
  m_nValue = std::clamp(std::atoi(text.c_str()), m_nMin, m_nMax);
  if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER))) pSlider->SetPos(m_nValue);
  Refresh();
}

void CFilterConfigDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER));
  // Window handles are compared, not object pointers, because two wrapper objects can stand for
  // the same window.
  if (!pSlider || !pScrollBar || static_cast<CWnd*>(pScrollBar)->GetSafeHwnd() != pSlider->GetSafeHwnd()) {
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  // The position is asked of the slider because nPos carries it only for the thumb codes.
  const int pos = pSlider->GetPos();
  if (pos != m_nValue) {
    m_nValue = pos;
    ShowValue();  // the edit's change refreshes the preview
  } else if (nSBCode == TB_ENDTRACK) {
    Refresh();
  }
}

void CFilterConfigDlg::OnListChange() {
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_LIST));
  if (!pList) return;
  // GetCurSel gives -1 when nothing is chosen, which becomes the first entry.
  m_nListIndex = std::max(0, pList->GetCurSel());
  // A new direction or channel starts again from no strength.
  m_nValue = 0;
  if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER))) pSlider->SetPos(0);
  // With the notification held back, the new value is applied once, by the Refresh below.
  m_bInitialising = TRUE;
  ShowValue();
  m_bInitialising = FALSE;
  Refresh();
}

void CFilterConfigDlg::OnPreviewCheck() {
  if (auto* pCheck = static_cast<CButton*>(GetDlgItem(IDC_SHOW_PREVIEW)))
    m_bPreview = pCheck->GetCheck() == 1;
  Refresh();
}

void CFilterConfigDlg::Refresh() {
  if (!m_pView) return;
  ApplyFilter(m_nKind, FALSE);
  if (CWnd* pButton = GetDlgItem(IDC_PREVIEW)) pButton->Invalidate(FALSE);
}

BOOL CFilterConfigDlg::ApplyFilter(int kind, BOOL bFinal) {
  m_nKind = kind;
  if (bFinal) {
    CImageData* pPicture = CImagePreviewCopies::SelectedPicture(m_pView);
    if (!pPicture) return FALSE;
    CWaitCursor wait;
    return pPicture->ApplyEffect(kind, m_nListIndex, m_nValue);
  }
  // Restarting from the source keeps one preview from being applied on top of the last.
  if (!m_bPreview || !m_copies.Restart()) return FALSE;
  CWaitCursor wait;
  // Adding 0.5 before the cast rounds to the nearest whole number: a pixel size of 10 at a factor
  // of 0.25 gives 3.0 and so 3.
  return m_copies.Preview()->ApplyEffect(kind, m_nListIndex,
                                         static_cast<int>(m_nValue * m_dPreviewFactor + 0.5));
}

void CFilterConfigDlg::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDIS) {
  if (nIDCtl != static_cast<int>(IDC_PREVIEW) || !lpDIS) {
    CDialog::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  if (m_bPreview) DrawImageThumbnail(lpDIS, m_copies.Preview());
}

void CFilterConfigDlg::OnDestroy() {
  m_copies.Free();
  CDialog::OnDestroy();
}
