/*
 * Asks for the size, resolution, depth and range of an exported picture and, in a second dialog,
 * for the JPEG quality. The range decides m_source, whose proportions tie width and height
 * together, so a handler refreshes m_source before it works out the other side. m_bShowing is
 * raised while the program itself writes to an edit, so that the change notification is not taken
 * for typing. The caller reads the members after OK, and may show the first dialog again with
 * m_bAgain set to keep what was entered.
 */
#include "dialogs/exchange/export_image_dlg.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "dialogs/dialog_values.h"
#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "model/obj_poly.h"
#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/scroll_bar.h"
#include "platform/framework/slider_ctrl.h"
#include "platform/system/profile.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr const char* kSection = "ExportImageSave Section";
constexpr UINT kDepthNames = 60003;

// The union of the objects' rectangles; empty for no object.
CRect UnionOf(const CDrawObjList& objects) {
  CRect all(0, 0, 0, 0);
  // The first rectangle replaces the zero start; joined to it, the union would always reach the
  // page point (0, 0).
  bool first = true;
  for (const CDrawObj* p : objects) {
    CRect r = p->m_position;
    r.NormalizeRect();
    if (first) {
      all = r;
      first = false;
    } else {
      all.left = std::min(all.left, r.left);
      all.top = std::min(all.top, r.top);
      all.right = std::max(all.right, r.right);
      all.bottom = std::max(all.bottom, r.bottom);
    }
  }
  return all;
}

// The picture of the one selected path filled with a picture, or null.
CImageBitmap* SelectedPicture(CDrawView* pView) {
  CObjPoly* pPoly = pView ? pView->SelectedPicturePath() : nullptr;
  if (!pPoly) return nullptr;
  CImageBitmap* pBitmap = pPoly->m_pPicture->GetBitmap();
  return pBitmap && pBitmap->IsLoaded() ? pBitmap : nullptr;
}

}  // namespace

// The three range buttons share one handler, which looks up the checked one itself.
VEL_BEGIN_COMMAND_TABLE(CExportImageDlg, CDialog)
VEL_ON_EN_CHANGE(1473, OnWidthChange)
VEL_ON_EN_CHANGE(1475, OnHeightChange)
VEL_ON_BN_CLICKED(1863, OnRangeChange)
VEL_ON_BN_CLICKED(1876, OnRangeChange)
VEL_ON_BN_CLICKED(1890, OnRangeChange)
VEL_ON_BN_CLICKED(1827, OnKeepRatio)
VEL_END_COMMAND_TABLE()

CExportImageDlg::CExportImageDlg(CDrawView* pView, CWnd* pParent) : CDialog(IDD, pParent), m_pView(pView) {}

// Scales a side by the ratio of the source's sides and rounds it: 300 across a source of 2100 by
// 2970 gives 424.29, so 424. A source side below 1 counts as 1, which avoids a division by zero
// for an empty source. The clamp comes before the cast because a double beyond the range of int
// must not be converted.
int CExportImageDlg::FollowingSide(int value, LONG sourceThis, LONG sourceOther) {
  const double ratio = double(std::max<LONG>(sourceOther, 1)) / std::max<LONG>(sourceThis, 1);
  const double side = double(value) * ratio + 0.5;
  return static_cast<int>(std::clamp(side, 1.0, double(std::numeric_limits<int>::max())));
}

// Starts from an empty rectangle, which stays when there is no view, document or object. The
// caller uses the result's top-left corner as the origin of the drawing as well as its size.
void CExportImageDlg::SetSource() {
  m_source.SetRect(0, 0, 0, 0);
  if (!m_pView) return;
  CDrawDoc* pDoc = m_pView->GetDocument();
  if (m_nRange == 0 && pDoc)
    m_source.SetRect(0, 0, pDoc->m_workSize.cx, pDoc->m_workSize.cy);
  else if (m_nRange == 1 && pDoc && pDoc->GetObjects())
    m_source = UnionOf(*pDoc->GetObjects());
  else if (m_nRange == 2)
    m_source = UnionOf(m_pView->m_selection);
}

// The members and the depth names must be ready before the base class call, which copies the
// members into the controls. Enabling and disabling follow it.
BOOL CExportImageDlg::OnInitDialog() {
  CImageBitmap* pPicture = SelectedPicture(m_pView);
  if (!m_bAgain) {
    m_bPicture = pPicture ? 1 : 0;
    if (pPicture) {
      // The picture at its own pixels: the export gives back the image the path holds.
      m_nWidth = std::clamp(pPicture->GetWidth(), 1, kMaxSize);
      m_nResolution = std::clamp(pPicture->GetXResolution(), 1, kMaxSize);
      m_nRange = 2;
    } else {
      m_nWidth = ProfileIntInRange(kSection, "ImageSave Width", 300, 1, kMaxSize);
      m_nResolution = ProfileIntInRange(kSection, "ImageSave Resolution", 150, 1, kMaxSize);
      m_nRange = ProfileIntInRange(kSection, "ImageSave WorkArea", 0, 0, 2);
    }
    m_bKeepRatio = GetProfileInt(kSection, "ImageSave RatioCheck", 1) ? 1 : 0;
    m_nDepth = kDepth24Bits;
  }
  const bool bSelection = m_pView && !m_pView->m_selection.empty();
  // The profile may name the selection while nothing is selected now; all objects are taken
  // instead.
  if (!bSelection && m_nRange == 2) m_nRange = 1;

  m_editResolution.Attach(IDC_RESOLUTION, this, CUnitEdit::kDigits | CUnitEdit::kNoUnit);
  m_editWidth.Attach(IDC_WIDTH, this, CUnitEdit::kDigits | CUnitEdit::kNoUnit);
  m_editHeight.Attach(IDC_HEIGHT, this, CUnitEdit::kDigits | CUnitEdit::kNoUnit);
  for (CUnitEdit* pEdit : {&m_editResolution, &m_editWidth, &m_editHeight}) pEdit->SetRange(1, kMaxSize);
  SetSource();
  // A height typed with the ratio off survives a reopening; otherwise it follows the width.
  if (!m_bAgain || m_bKeepRatio) m_nHeight = FollowingSide(m_nWidth, m_source.Width(), m_source.Height());
  // The list is filled before the data exchange, which selects the depth by its index.
  if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_DEPTH))) {
    std::vector<std::string> names;
    SplitResString(names, kDepthNames, TRUE);
    for (const std::string& name : names) pCombo->AddString(name.c_str());
  }
  m_bShowing = true;
  CDialog::OnInitDialog();  // into the controls
  m_bShowing = false;
  // The size was taken from the selected path's picture, so the range is held to the selection.
  if (m_bPicture) {
    GetDlgItem(IDC_RANGE_PAPER)->EnableWindow(FALSE);
    GetDlgItem(IDC_RANGE_OBJECTS)->EnableWindow(FALSE);
  }
  if (!bSelection) GetDlgItem(IDC_RANGE_SELECTION)->EnableWindow(FALSE);
  return TRUE;
}

void CExportImageDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_RESOLUTION, m_nResolution);
  DDX_Text(pDX, IDC_WIDTH, m_nWidth);
  DDX_CBIndex(pDX, IDC_DEPTH, m_nDepth);
  DDX_Text(pDX, IDC_HEIGHT, m_nHeight);
  DDX_Radio(pDX, IDC_RANGE_PAPER, m_nRange);
  DDX_Check(pDX, IDC_KEEP_RATIO, m_bKeepRatio);
}

// Without the flag the new height would run OnHeightChange, which could replace the typed width by
// one worked out from a rounded height: with a source of 3000 by 10, a width of 250 gives height
// 1, and height 1 gives width 300.
void CExportImageDlg::ShowValue(UINT id, int value) {
  m_bShowing = true;
  SetDlgItemInt(id, static_cast<UINT>(value), FALSE);
  m_bShowing = false;
}

// An edit emptied during typing reads as 0, and the height then shows 1, the lowest side.
void CExportImageDlg::OnWidthChange() {
  if (m_bShowing) return;
  m_nWidth = static_cast<int>(GetDlgItemInt(IDC_WIDTH, nullptr, FALSE));
  SetSource();
  if (m_bKeepRatio) {
    m_nHeight = FollowingSide(m_nWidth, m_source.Width(), m_source.Height());
    ShowValue(IDC_HEIGHT, m_nHeight);
  }
}

// The source sides are passed the other way round, so that the width follows: 424 high on a source
// of 2100 by 2970 gives 300.
void CExportImageDlg::OnHeightChange() {
  if (m_bShowing) return;
  m_nHeight = static_cast<int>(GetDlgItemInt(IDC_HEIGHT, nullptr, FALSE));
  SetSource();
  if (m_bKeepRatio) {
    m_nWidth = FollowingSide(m_nHeight, m_source.Height(), m_source.Width());
    ShowValue(IDC_WIDTH, m_nWidth);
  }
}

// The width is kept and the height follows the new source; with the ratio off both sides stay as
// typed.
void CExportImageDlg::OnRangeChange() {
  for (UINT id : {IDC_RANGE_PAPER, IDC_RANGE_OBJECTS, IDC_RANGE_SELECTION})
    if (IsDlgButtonChecked(id))
      m_nRange = static_cast<int>(id == IDC_RANGE_PAPER ? 0 : id == IDC_RANGE_OBJECTS ? 1 : 2);
  SetSource();
  if (m_bKeepRatio) {
    m_nWidth = static_cast<int>(GetDlgItemInt(IDC_WIDTH, nullptr, FALSE));
    m_nHeight = FollowingSide(m_nWidth, m_source.Width(), m_source.Height());
    ShowValue(IDC_HEIGHT, m_nHeight);
  }
}

// The height is worked out again whether the box was ticked or cleared, so free typing starts from
// a proportional height.
void CExportImageDlg::OnKeepRatio() {
  m_bKeepRatio = IsDlgButtonChecked(IDC_KEEP_RATIO) ? 1 : 0;
  m_nWidth = static_cast<int>(GetDlgItemInt(IDC_WIDTH, nullptr, FALSE));
  SetSource();
  m_nHeight = FollowingSide(m_nWidth, m_source.Width(), m_source.Height());
  ShowValue(IDC_HEIGHT, m_nHeight);
}

// The height and depth are not stored: a first opening derives the height from the width and sets
// the depth to 24 bits.
void CExportImageDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  SetSource();
  WriteProfileInt(kSection, "ImageSave Width", m_nWidth);
  WriteProfileInt(kSection, "ImageSave Resolution", m_nResolution);
  WriteProfileInt(kSection, "ImageSave WorkArea", m_nRange);
  WriteProfileInt(kSection, "ImageSave RatioCheck", m_bKeepRatio);
  EndDialog(IDOK);
}

// ---- the JPEG quality

VEL_BEGIN_COMMAND_TABLE(CJpgQualityDlg, CDialog)
VEL_ON_EN_CHANGE(1613, OnQualityChange)
VEL_END_COMMAND_TABLE()

int CJpgQualityDlg::QualityFactor(int position) {
  // A higher position gives a smaller factor and a better picture: 1 gives 217, 5 gives 125, 9
  // gives 33.
  if (position <= 0) return 255;
  if (position >= 10) return 2;
  return 240 - 23 * position;
}

BOOL CJpgQualityDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_editQuality.Attach(IDC_QUALITY, this, CUnitEdit::kNoUnit);
  m_editQuality.SetRange(0, 10);
  // Steps of one with the arrow keys (the slider's own), three with the page keys.
  if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER))) {
    pSlider->SetRange(0, 10);
    pSlider->SetPageSize(3);
    pSlider->SetPos(m_nQuality);
  }
  m_bShowing = true;
  SetDlgItemInt(IDC_QUALITY, static_cast<UINT>(m_nQuality), FALSE);
  m_bShowing = false;
  return TRUE;
}

// Scrolling from another bar goes to the base class. For the slider, the flag keeps
// OnQualityChange from answering the number written here.
void CJpgQualityDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER));
  const HWND hBar = pScrollBar ? static_cast<CWnd*>(pScrollBar)->GetSafeHwnd() : nullptr;
  if (!pSlider || hBar != pSlider->GetSafeHwnd()) return CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
  m_nQuality = pSlider->GetPos();
  m_bShowing = true;
  SetDlgItemInt(IDC_QUALITY, static_cast<UINT>(m_nQuality), FALSE);
  m_bShowing = false;
}

void CJpgQualityDlg::OnQualityChange() {
  if (m_bShowing) return;
  BOOL bNumber = FALSE;
  const int value = static_cast<int>(GetDlgItemInt(IDC_QUALITY, &bNumber, FALSE));
  // An empty edit keeps the last quality and slider position.
  if (!bNumber) return;
  // A typed 15 counts as 10; the text itself is not rewritten here.
  m_nQuality = std::clamp(value, 0, 10);
  if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER))) pSlider->SetPos(m_nQuality);
}

void CJpgQualityDlg::OnOK() {
  auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER));
  // From here m_nQuality holds the factor for saving, no longer the slider position: position 8
  // leaves as 56.
  m_nQuality = QualityFactor(pSlider ? pSlider->GetPos() : m_nQuality);
  EndDialog(IDOK);
}
