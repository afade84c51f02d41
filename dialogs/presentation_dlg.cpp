/*
 * Lets the user pick a transition, a background gradient, an interval and the two ranges they
 * apply to, and plays the choice on an owner-drawn button. m_settings gathers the effect code, the
 * flags and the gradient record, which the handlers write into it as they change.
 * BuildPreviewPicture renders the current page into m_preview, and OnDrawItem paints that picture
 * over the background. m_bEffectChosen lets a transition play for one draw, and m_bAbort stops one
 * still running. DestroyWindow ends the transition while the button still exists.
 */
#include "dialogs/presentation_dlg.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dialogs/gradation_dlg.h"
#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/grad_style.h"
#include "model/one_page.h"
#include "platform/framework/button.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/owner_draw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/palette.h"
#include "platform/imaging/img_paint.h"
#include "platform/imaging/img_transition.h"
#include "platform/system/folders.h"
#include "platform/system/profile.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr const char* kSection = "Presentation";
constexpr const char* kRecentStyle = "RecentStyle";
// The string-table entries: the transitions' names in the list's order, and the two ranges.
constexpr UINT kEffectNames = 59962;
constexpr UINT kRangeNames = 59963;

// The settings block the dialog starts with: no transition, the gradient background on, blue to black.
void InitialSettings(int32_t* words) {
  std::fill(words, words + CPresentationDlg::kSettingsWords, 0);
  words[CPresentationDlg::kWordEffect] = CPresentationDlg::kNoEffect;
  words[CPresentationDlg::kWordGradientFlag] = 1;
  GradationRecord rec;
  rec.steps = 100;
  rec.centreX = rec.centreY = 50;
  rec.angle = 0;
  rec.kind = kGradLinear;
  rec.stopCount = 2;
  rec.stops[0] = {static_cast<int32_t>(RGB(0, 0, 255)), 0};
  rec.stops[1] = {static_cast<int32_t>(RGB(0, 0, 0)), 100};
  // The record is copied word for word into the block, so it must stay 38 words, or 152 bytes,
  // long.
  static_assert(sizeof(GradationRecord) == 38 * sizeof(int32_t));
  std::memcpy(&words[CPresentationDlg::kWordGradient], &rec, sizeof rec);
}

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CPresentationDlg, CDialog)
VEL_ON_LBN_SELCHANGE(1614, OnEffectSelected)
VEL_ON_BN_CLICKED(1828, OnPreviewClicked)
VEL_ON_BN_CLICKED(1846, OnGradientClicked)
VEL_ON_BN_CLICKED(1626, OnAutoClicked)
VEL_ON_BN_CLICKED(1624, OnGradationClicked)
VEL_ON_CBN_SELENDOK(1616, OnEffectRangeChosen)
VEL_ON_CBN_SELENDOK(1617, OnGradientRangeChosen)
VEL_END_COMMAND_TABLE()

CPresentationDlg::CPresentationDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  // Needed before any other use: BuildPreviewPicture begins by freeing the picture, and the
  // destructor frees it even if the dialog was never opened.
  ImgInitBitmap(&m_preview);
  InitialSettings(m_settings);
}

CPresentationDlg::~CPresentationDlg() { ImgFreeBitmap(&m_preview); }

GradationRecord CPresentationDlg::Gradient() const {
  GradationRecord rec;
  // Copied out, since reading the int32_t words through a GradationRecord pointer would break the
  // aliasing rule. The result is the caller's own; a change to it reaches the settings through
  // SetGradient.
  std::memcpy(static_cast<void*>(&rec), &m_settings[kWordGradient], sizeof rec);
  return rec;
}

void CPresentationDlg::SetGradient(const GradationRecord& rec) {
  std::memcpy(&m_settings[kWordGradient], &rec, sizeof rec);
}

void CPresentationDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The spin, the combos and the list are bound to their windows here, and OnInitDialog relies on
  // that after its call of the base class. The check boxes are not exchanged; their click handlers
  // read them.
  DDX_Control(pDX, static_cast<int>(IDC_SPIN), m_spin);
  DDX_Control(pDX, static_cast<int>(IDC_EFFECT_RANGE), m_comboEffectRange);
  DDX_Control(pDX, static_cast<int>(IDC_GRADIENT_RANGE), m_comboGradientRange);
  DDX_Control(pDX, static_cast<int>(IDC_EFFECTS), m_listEffects);
  DDX_Text(pDX, static_cast<int>(IDC_INTERVAL), m_nInterval);
  // The spin's range: an interval the timer cannot run with is refused.
  DDV_MinMaxInt(pDX, m_nInterval, 1, 20);
}

BOOL CPresentationDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_settings[kWordAutoAdvance] = GetProfileInt(kSection, "Auto Scroll", 0) != 0 ? 1 : 0;
  m_bGradient = GetProfileInt(kSection, "Gradation Effect", 1) != 0;
  m_bPaper = !m_bGradient;
  m_settings[kWordGradientFlag] = m_bGradient ? 1 : 0;
  m_nEffectRange = std::clamp(static_cast<int>(GetProfileInt(kSection, "Apply Effect", 1)), 0, 1);
  m_nGradientRange = std::clamp(static_cast<int>(GetProfileInt(kSection, "Apply Gradation", 1)), 0, 1);
  m_bPreview = GetProfileInt(kSection, "Preview", 1) != 0;
  // The last gradient used, when the style file holds one; without the file (nothing saved yet) the
  // dialog starts from its own gradient, unannounced.
  GradationRecord recent;
  if (PathExists(GradStyleFilePath()) && LoadGradStyle(kRecentStyle, &recent)) SetGradient(recent);

  std::vector<std::string> names;
  SplitResString(names, kEffectNames, TRUE);
  // A list row is also the index into kEffectCodes, so the names are cut or padded to exactly
  // kEffectCount. This also guarantees names[0], the default for the stored transition.
  names.resize(kEffectCount);
  m_listEffects.ResetContent();
  for (const std::string& name : names) m_listEffects.AddString(name.c_str());
  m_nItemCount = m_listEffects.GetCount();
  std::vector<std::string> ranges;
  SplitResString(ranges, kRangeNames, TRUE);
  ranges.resize(2);
  for (CComboBox* combo : {&m_comboEffectRange, &m_comboGradientRange}) {
    combo->ResetContent();
    for (const std::string& range : ranges) combo->AddString(range.c_str());
  }
  m_comboEffectRange.SetCurSel(m_nEffectRange);
  m_comboGradientRange.SetCurSel(m_nGradientRange);

  BuildPreviewPicture();
  CheckDlgButton(static_cast<int>(IDC_GRADIENT_CHECK), m_bGradient ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(static_cast<int>(IDC_PREVIEW_CHECK), m_bPreview ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(static_cast<int>(IDC_AUTO), m_settings[kWordAutoAdvance] ? BST_CHECKED : BST_UNCHECKED);

  // The stored transition by its exact name; one that names no item selects nothing and plays none.
  const std::string stored = GetProfileString(kSection, "Paint Effect", names[0].c_str());
  m_strEffectName = stored;
  // The result is -1 when the name is not in the list; SetCurSel then clears the selection, and
  // the index must not be used on kEffectCodes.
  m_nEffectIndex = FindEffect(stored);
  m_listEffects.SetCurSel(m_nEffectIndex);
  if (m_nEffectIndex >= 0) {
    m_listEffects.GetText(m_nEffectIndex, m_strEffectName);
    m_settings[kWordEffect] = kEffectCodes[m_nEffectIndex];
  } else {
    m_settings[kWordEffect] = kNoEffect;
  }

  m_spin.SetRange(1, 20);
  m_nInterval = std::clamp(static_cast<int>(GetProfileInt(kSection, "Timer", 1)), 1, 20);
  m_spin.SetPos(m_nInterval);
  UpdateData(FALSE);
  return TRUE;
}

int CPresentationDlg::FindEffect(const std::string& name) const {
  if (m_listEffects.GetSafeHwnd() == nullptr) return -1;
  const int found = m_listEffects.FindStringExact(0, name.c_str());
  // A row at or beyond kEffectCount counts as not found, so a caller can index kEffectCodes with
  // any result but -1.
  return found >= 0 && found < kEffectCount ? found : -1;
}

void CPresentationDlg::BuildPreviewPicture() {
  // Freed first, so an early return below leaves no picture, which OnDrawItem shows as an empty
  // white button.
  ImgFreeBitmap(&m_preview);
  CWnd* pButton = PreviewButton();
  if (m_pView == nullptr || m_pView->GetSafeHwnd() == nullptr || pButton == nullptr) return;
  CDrawDoc* pDoc = m_pView->GetDocument();
  COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr;
  if (pPage == nullptr || pDoc->m_workSize.cx <= 0 || pDoc->m_workSize.cy <= 0) return;
  CRect client;
  pButton->GetClientRect(&client);
  // A copy, so that the origin and zoom set here do not touch the view's own mapper.
  CCoordMapper mapper = m_pView->m_screenMapper;
  mapper.m_originX = mapper.m_originY = 0;
  // The zoom that fits the work size into the button, with a margin.
  const double fitX = client.Width() / (pDoc->m_workSize.cx * mapper.m_pixelsPerUnitX);
  const double fitY = client.Height() / (pDoc->m_workSize.cy * mapper.m_pixelsPerUnitY);
  // The smaller fit keeps the whole page in view. For a client area of 220 by 220 and a work size
  // of 400 by 200 pixels at zoom 1, the fits are 0.55 and 1.1, the zoom 0.5 and the picture 200 by
  // 100.
  mapper.m_zoom = std::min(fitX, fitY) / 1.1;
  SIZE size{pDoc->m_workSize.cx, pDoc->m_workSize.cy};
  mapper.DocToDeviceSize(size);
  // A very long and narrow page can come down to no pixels on one side.
  if (size.cx <= 0 || size.cy <= 0) return;
  if (ImgCreateBitmap(&m_preview, size.cx, size.cy, 24) != IMG_SUCCESS) return;
  ImgFillBitmap(&m_preview, pDoc->m_paperColor);
  CDC* pDC = nullptr;
  if (ImgCreateBitmapDC(&m_preview, &pDC) != IMG_SUCCESS) return;
  pDC->SetAntialiasing(TRUE);  // a picture for people to look at
  const RECT all{0, 0, size.cx, size.cy};
  pDoc->DrawClipped(&pPage->m_objects, pDC, &mapper, all);
  ImgDeleteBitmapDC(pDC);
}

RECT CPresentationDlg::PreviewRect(int w, int h) const {
  // A picture of 200 by 100 in a button of 220 by 220 goes to left 10, top 60, right 210 and
  // bottom 160.
  const int left = (w - m_preview.Width) / 2, top = (h - m_preview.Height) / 2;
  return RECT{left, top, left + m_preview.Width, top + m_preview.Height};
}

void CPresentationDlg::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDIS) {
  if (nIDCtl != static_cast<int>(IDC_PREVIEW) || lpDIS == nullptr) {
    CDialog::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CWnd* pButton = CWnd::FromHandle(lpDIS->hwndItem);
  if (pDC == nullptr) return;
  const CRect rc = lpDIS->rcItem;
  const bool show = m_bPreview && m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr;
  if (!show || !m_preview.Allocated) {
    // Nothing to show: the preview stays empty.
    if (pButton) ImgStopTransition(pButton);
    pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    // A choice made while nothing is shown is dropped, so it does not play when the preview is
    // switched on later.
    m_bEffectChosen = FALSE;
    return;
  }
  if (m_bGradient) {
    GradationRecord rec = Gradient();
    pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    FillGradation(pDC, rec, rc.left, rc.top, rc.right, rc.bottom, nullptr);
  } else {
    pDC->FillSolidRect(&rc, RGB(255, 255, 255));
  }
  HPALETTE hPalette = nullptr;
  CPalette palette;
  CPalette* pOldPalette = nullptr;
  // A palette is selected only when one was made and attached; the old one goes back before the
  // local object is destroyed.
  if (ImgCreatePaintPalette(pDC, m_preview, &hPalette) == IMG_SUCCESS && palette.Attach(hPalette)) {
    pOldPalette = pDC->SelectPalette(&palette, FALSE);
    pDC->RealizePalette();
  }
  ImgTransition t;
  // A repaint without a fresh choice, such as after the window was covered, draws the picture with
  // no transition.
  t.effect = m_bEffectChosen && m_nEffectIndex >= 0 && m_nEffectIndex < m_nItemCount ? m_settings[kWordEffect]
                                                                                     : kNoEffect;
  t.grain = 10;
  t.delay = 100;
  t.background = m_pView->GetDocument() ? m_pView->GetDocument()->m_paperColor : RGB(255, 255, 255);
  t.opacity = 255;
  t.rop = SRCCOPY;
  // The transition plays on the button's timer; a newer choice answers it with a stop.
  m_bAbort = FALSE;
  const RECT dest = PreviewRect(rc.Width(), rc.Height());
  ImgPaintTransition(pButton, pDC, m_preview, dest, t, [this](int) { return m_bAbort ? -100 : 1; });
  if (pOldPalette) pDC->SelectPalette(pOldPalette, FALSE);
  m_bEffectChosen = FALSE;
}

void CPresentationDlg::RedrawPreview() {
  // No erase is asked for, because OnDrawItem fills the whole item rectangle itself.
  if (CWnd* pButton = PreviewButton()) pButton->Invalidate(FALSE);
}

void CPresentationDlg::OnEffectSelected() {
  const int index = m_listEffects.GetCurSel();
  if (index < 0 || index >= kEffectCount) return;
  m_nEffectIndex = index;
  m_settings[kWordEffect] = kEffectCodes[index];
  m_listEffects.GetText(index, m_strEffectName);
  // The running transition is told to stop before the new one is requested; the redraw then uses
  // m_bEffectChosen and clears both flags.
  m_bAbort = TRUE;
  m_bEffectChosen = TRUE;
  RedrawPreview();
}

void CPresentationDlg::OnPreviewClicked() {
  m_bPreview = IsDlgButtonChecked(static_cast<int>(IDC_PREVIEW_CHECK)) == BST_CHECKED;
  RedrawPreview();
}

void CPresentationDlg::OnGradientClicked() {
  m_bGradient = IsDlgButtonChecked(static_cast<int>(IDC_GRADIENT_CHECK)) == BST_CHECKED;
  // m_bPaper, m_bGradient and the settings word express one choice and must change together.
  m_bPaper = !m_bGradient;
  m_settings[kWordGradientFlag] = m_bGradient ? 1 : 0;
  BuildPreviewPicture();
  RedrawPreview();
}

void CPresentationDlg::OnAutoClicked() {
  m_settings[kWordAutoAdvance] = IsDlgButtonChecked(static_cast<int>(IDC_AUTO)) == BST_CHECKED ? 1 : 0;
}

void CPresentationDlg::OnGradationClicked() {
  // The preview's transition stops while the dialog is hidden.
  if (CWnd* pButton = PreviewButton()) ImgStopTransition(pButton);
  ShowWindow(SW_HIDE);
  CGradationDlg dlg(this);
  if (dlg.DoModal() == IDOK) {
    SetGradient(dlg.m_gradient);
    BuildPreviewPicture();
  }
  ShowWindow(SW_SHOW);
  RedrawPreview();
}

void CPresentationDlg::OnEffectRangeChosen() {
  const int sel = m_comboEffectRange.GetCurSel();
  // With no selection GetCurSel gives a negative value, and the last range is kept.
  if (sel >= 0) m_nEffectRange = sel;
}

void CPresentationDlg::OnGradientRangeChosen() {
  const int sel = m_comboGradientRange.GetCurSel();
  if (sel >= 0) m_nGradientRange = sel;
}

void CPresentationDlg::OnOK() {
  WriteProfileInt(kSection, "Preview", m_bPreview ? 1 : 0);
  SaveGradStyle(kRecentStyle, "", Gradient());
  CDialog::OnOK();
}

BOOL CPresentationDlg::DestroyWindow() {
  // Stopped while the button still exists, and before the picture is freed.
  if (CWnd* pButton = PreviewButton()) ImgStopTransition(pButton);
  ImgFreeBitmap(&m_preview);
  return CDialog::DestroyWindow();
}
