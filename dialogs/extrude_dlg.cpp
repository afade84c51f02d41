/*
 * Lets the user set up a shadow or an extrusion for a CObjPoly, shows a live preview and makes the
 * finished group through MakeEffectObject. The members hold the current settings, and the boxes,
 * sliders, spins, dial and radio buttons are kept in step with them. A typical handler reads the
 * boxes into the members, changes its own value, writes the boxes back where needed and
 * invalidates the preview, whose repaint builds the effect anew. m_nWriting mutes the text
 * handlers while the code itself fills the boxes, and m_bReady holds handlers off until
 * OnInitDialog is done. OnOK stores the settings in the profile for the next OnInitDialog.
 */
#include "dialogs/extrude_dlg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "model/shadow_extrusion.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/slider_ctrl.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/profile.h"

namespace {

constexpr const char* kSection = "Extrude Section";
constexpr double kPi = 3.1415926535;

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

// The whole part of a product of the depth: 2.3 mm is 2299.9999... in 1/1000 mm as a double,
// which is 2300 units and 23 tenths, not one less.
int WholeUnits(double v) { return static_cast<int>(std::floor(v + 1e-6)); }

// A whole number of digits only, or false.
bool ReadDigits(const std::string& text, int limit, int* pValue) {
  // At most nine digits reach atoi, so the value fits an int. A refused text leaves *pValue as it
  // was, which lets callers keep their last good number.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  const int v = std::atoi(text.c_str());
  // The limit itself is refused: callers pass 201 to allow up to 200.
  if (v >= limit) return false;
  *pValue = v;
  return true;
}

// The whole text must be one finite number; "2.3x", an empty box or "inf" is refused and *pValue
// stays as it was. Sign and range are not checked here.
bool ReadNumber(const std::string& text, double* pValue) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  *pValue = v;
  return true;
}

// Frees a group the make operations hand over, with its members.
void DeleteEffect(CObjGroup* pGroup) {
  if (!pGroup) return;
  for (CDrawObj* pMember : pGroup->m_members) delete pMember;
  pGroup->m_members.clear();
  delete pGroup;
}

}  // namespace

// An edit box sends its update notification before the change one, so CheckTyping can put a
// refused text back before the change handler reads the box.
VEL_BEGIN_COMMAND_TABLE(CExtrudeDlg, CDialog)
VEL_ON_BN_CLICKED(1874, OnKindClicked)
VEL_ON_BN_CLICKED(1861, OnKindClicked)
VEL_ON_EN_CHANGE(1283, OnStepsChanged)
VEL_ON_EN_CHANGE(1799, OnDepthChanged)
VEL_ON_EN_CHANGE(1803, OnEffectChanged)
VEL_ON_EN_CHANGE(1807, OnDirectionChanged)
VEL_ON_EN_UPDATE(1283, OnStepsUpdate)
VEL_ON_EN_UPDATE(1803, OnEffectUpdate)
VEL_ON_EN_UPDATE(1807, OnDirectionUpdate)
VEL_ON_EN_UPDATE(1799, OnDepthUpdate)
VEL_ON_NOTIFY(UDN_DELTAPOS, 1800, OnDepthSpin)
VEL_END_COMMAND_TABLE()

CExtrudeDlg::CExtrudeDlg() : CDialog(IDD) {}

CExtrudeDlg::~CExtrudeDlg() = default;

// Each DDV check has to follow the DDX_Text of its own box, because it reports on the box
// exchanged last. The depth has no check here; its range is given to m_editDepth in OnInitDialog.
// The radio value is 0 for the shadow and 1 for the extrusion.
void CExtrudeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DIRECTION_SPIN, m_spinDirection);
  DDX_Control(pDX, IDC_EFFECT_SPIN, m_spinEffect);
  DDX_Control(pDX, IDC_DEPTH_SPIN, m_spinDepth);
  DDX_Control(pDX, IDC_STEPS_SPIN, m_spinSteps);
  DDX_Control(pDX, IDC_START_COLOUR, m_pickStart);
  DDX_Control(pDX, IDC_END_COLOUR, m_pickEnd);
  DDX_Control(pDX, IDC_FACE_COLOUR, m_pickFace);
  DDX_Text(pDX, IDC_STEPS, m_nSteps);
  DDV_MinMaxInt(pDX, m_nSteps, 1, 200);
  DDX_Radio(pDX, IDC_SHADOW, m_nKind);
  DDX_Text(pDX, IDC_DEPTH, m_dDepth);
  DDX_Text(pDX, IDC_EFFECT, m_nEffect);
  DDV_MinMaxInt(pDX, m_nEffect, 1, 100);
  DDX_Text(pDX, IDC_DIRECTION, m_nDirection);
  DDV_MinMaxInt(pDX, m_nDirection, 0, 360);
}

BOOL CExtrudeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ++m_nWriting;
  auto read = [](const char* key, int def) { return static_cast<int>(GetProfileInt(kSection, key, def)); };
  // Stored values are brought into the ranges the controls offer.
  m_nKind = read("Shadow Index", 0) == 1 ? 1 : 0;
  m_nEffect = Clamp(read("Shape Index", 100), 1, 100);
  m_nSteps = Clamp(read("Length Index", 50), 1, 200);
  m_nDirection = Clamp(read("Direction Index", 45), 0, 360);
  // The key must be spelled exactly as in OnOK, or the stored colour is not found again. Without a
  // stored value the start colour is the face colour; the mask keeps the 24 colour bits.
  const COLORREF start =
      static_cast<COLORREF>(read("Startolor Index", static_cast<int>(m_pickFace.GetColour()))) & 0xFFFFFF;
  const COLORREF end = static_cast<COLORREF>(read("Endcolor Index", 0)) & 0xFFFFFF;
  // 10 x the depth in 1/1000 mm, kept between 0.1 and 20 mm.
  const int narrow = Clamp(read("Narrow Index", kFirstUseNarrow), 1000, 200000);
  // Slider and spin count tenths of a millimetre: a stored 23000 is 2300 units of 1/1000 mm, or
  // 2.3 mm, which gives 23.
  const int tenths = std::max(1, narrow / 1000);

  // The range is in 1/1000 mm and matches the 1 to 200 tenths of the slider and the spin. m_dDepth
  // is in the displayed unit, so it passes through ToDisplay and FromDisplay wherever it meets a
  // length.
  m_editDepth.Attach(IDC_DEPTH, this, CUnitEdit::kDecimal);
  m_editDepth.SetRange(100.0, 20000.0);
  m_editDepth.ShowUnitName(IDC_DEPTH_UNIT);
  m_dDepth = m_editDepth.ToDisplay(static_cast<double>(narrow / 10));
  UpdateData(FALSE);

  if (auto* pSlider = dynamic_cast<CSliderCtrl*>(Item(IDC_DEPTH_SLIDER))) {
    pSlider->SetRange(1, 200);
    pSlider->SetPos(tenths);
    pSlider->SetTicFreq(20);
  }
  // Unlike the other three spins, this one gets no buddy here: its box shows a decimal in the
  // chosen unit, so OnDepthSpin works out the text.
  m_spinDepth.SetRange32(1, 200);
  m_spinDepth.SetPos(tenths);
  if (auto* pSlider = dynamic_cast<CSliderCtrl*>(Item(IDC_STEPS_SLIDER))) {
    pSlider->SetRange(1, 200);
    pSlider->SetPos(m_nSteps);
    pSlider->SetTicFreq(20);
  }
  m_spinSteps.SetBuddy(Item(IDC_STEPS));
  m_spinSteps.SetRange32(1, 200);
  m_spinSteps.SetPos(m_nSteps);
  if (auto* pSlider = dynamic_cast<CSliderCtrl*>(Item(IDC_EFFECT_SLIDER))) {
    pSlider->SetRange(1, 100);
    pSlider->SetPos(m_nEffect);
    pSlider->SetTicFreq(10);
  }
  m_spinEffect.SetBuddy(Item(IDC_EFFECT));
  m_spinEffect.SetRange32(1, 100);
  m_spinEffect.SetPos(m_nEffect);
  m_spinDirection.SetBuddy(Item(IDC_DIRECTION));
  m_spinDirection.SetRange32(0, 360);
  m_spinDirection.SetPos(m_nDirection);
  m_pickStart.SetBkColour(start);
  m_pickEnd.SetBkColour(end);
  // The source itself is changed, so the clones DrawPreview takes from it carry this pen.
  if (m_pPreviewSource) {
    m_pPreviewSource->m_logpen.lopnWidth = {1, 1};
    m_pPreviewSource->m_logpen.lopnStyle = 1;
  }
  EnableKindControls();
  UpdateData(FALSE);
  --m_nWriting;
  // Set last, so that notifications raised while the controls are being filled find the dialog not
  // ready.
  m_bReady = true;
  return TRUE;
}

void CExtrudeDlg::OnOK() {
  // A value outside its range ends here: the dialog stays open and nothing is stored.
  if (!UpdateData(TRUE)) return;
  WriteProfileInt(kSection, "Shadow Index", m_nKind);
  WriteProfileInt(kSection, "Shape Index", m_nEffect);
  WriteProfileInt(kSection, "Length Index", m_nSteps);
  WriteProfileInt(kSection, "Direction Index", m_nDirection);
  WriteProfileInt(kSection, "Startolor Index", static_cast<int>(m_pickStart.GetColour()));
  WriteProfileInt(kSection, "Endcolor Index", static_cast<int>(m_pickEnd.GetColour()));
  // Stored as ten times the depth in 1/1000 mm, the form OnInitDialog divides again: 2.3 mm gives
  // 2300 and is written as 23000.
  WriteProfileInt(kSection, "Narrow Index", WholeUnits(m_editDepth.FromDisplay(m_dDepth)) * 10);
  EndDialog(IDOK);
}

// The shadow uses only direction, effect, face and end colour; depth, steps and start colour
// matter to the extrusion alone. The depth goes in as 1/1000 mm, whatever unit the box shows.
CObjGroup* CExtrudeDlg::MakeEffectObject(CObjPoly* pSource, CDrawDoc* pDoc) {
  if (m_nKind == 0)
    return MakeShadow(pSource, m_nDirection, m_nEffect, m_pickFace.GetColour(), m_pickEnd.GetColour(), pDoc);
  return MakeExtrusion(pSource, static_cast<double>(m_nDirection), m_editDepth.FromDisplay(m_dDepth),
                       m_nEffect, m_nSteps, m_pickFace.GetColour(), m_pickStart.GetColour(),
                       m_pickEnd.GetColour(), pDoc);
}

// ---- keeping the controls in step ----------------------------------------------------------------

void CExtrudeDlg::ReadControls() {
  int v = 0;
  // A box with an unusable text leaves its member alone, so a half-typed number keeps the last
  // good value in the preview.
  if (ReadDigits(GetDlgItemText(static_cast<int>(IDC_STEPS)), 201, &v) && v >= 1) m_nSteps = v;
  if (ReadDigits(GetDlgItemText(static_cast<int>(IDC_EFFECT)), 101, &v) && v >= 1) m_nEffect = v;
  if (ReadDigits(GetDlgItemText(static_cast<int>(IDC_DIRECTION)), 361, &v)) m_nDirection = v;
  double d = 0.0;
  if (ReadNumber(GetDlgItemText(static_cast<int>(IDC_DEPTH)), &d)) m_dDepth = d;
  if (auto* pShadow = dynamic_cast<CButton*>(Item(IDC_SHADOW)))
    m_nKind = pShadow->GetCheck() == BST_CHECKED ? 0 : 1;
}

void CExtrudeDlg::WriteControls() {
  // Filling the boxes raises their change notifications; the count makes the text handlers return
  // at once. Every box is rewritten from the members, so call ReadControls first or newer typing
  // in another box is lost.
  ++m_nWriting;
  UpdateData(FALSE);
  --m_nWriting;
}

// From 1/1000 mm to tenths of a millimetre: 2300 becomes 23, with WholeUnits absorbing a product
// that falls just short.
int CExtrudeDlg::DepthTenths() const { return WholeUnits(m_editDepth.FromDisplay(m_dDepth) * 0.001 * 10); }

void CExtrudeDlg::EnableKindControls() {
  const BOOL b3D = m_nKind == 1;
  // These are the settings MakeShadow does not take.
  for (UINT id : {IDC_DEPTH, IDC_DEPTH_SPIN, IDC_DEPTH_SLIDER, IDC_STEPS, IDC_STEPS_SPIN, IDC_STEPS_SLIDER,
                  IDC_START_COLOUR, IDC_START_LABEL})
    if (CWnd* pCtrl = Item(id)) pCtrl->EnableWindow(b3D);
}

void CExtrudeDlg::RedrawPreview() {
  if (CWnd* pPreview = Item(IDC_PREVIEW)) pPreview->Invalidate(FALSE);
}

void CExtrudeDlg::RedrawDial() {
  if (CWnd* pDial = Item(IDC_DIAL)) pDial->Invalidate(FALSE);
}

void CExtrudeDlg::OnKindClicked() {
  if (!m_bReady) return;
  // The radio state must be in m_nKind before EnableKindControls looks at it.
  ReadControls();
  EnableKindControls();
  RedrawPreview();
}

void CExtrudeDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // A slider's messages arrive through the scroll bar argument; the cast gives null for anything
  // else, which goes to the base class.
  auto* pSlider = dynamic_cast<CSliderCtrl*>(reinterpret_cast<CWnd*>(pScrollBar));
  if (!m_bReady || !pSlider || nSBCode == TB_ENDTRACK) {
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  // The thumb codes bring the position with them; the others leave it in the slider.
  const int pos =
      (nSBCode == TB_THUMBPOSITION || nSBCode == TB_THUMBTRACK) ? static_cast<int>(nPos) : pSlider->GetPos();
  if (nSBCode > 7) return;
  ReadControls();
  switch (pSlider->GetDlgCtrlID()) {
    case IDC_DEPTH_SLIDER:
      // One slider step is 0.1 mm, or 100 units: position 23 gives 2300. The spin is set by hand
      // because OnDepthChanged is muted during WriteControls.
      m_dDepth = m_editDepth.ToDisplay(pos * 100.0);
      m_spinDepth.SetPos(DepthTenths());
      break;
    case IDC_STEPS_SLIDER:
      m_nSteps = Clamp(pos, 1, 200);
      break;
    case IDC_EFFECT_SLIDER:
      m_nEffect = Clamp(pos, 1, 100);
      break;
    default:
      return;
  }
  WriteControls();
  RedrawPreview();
}

void CExtrudeDlg::OnDepthChanged() {
  if (!m_bReady || m_nWriting) return;
  // The depth box is not written back here, so the user's text and caret stay undisturbed while
  // typing.
  ReadControls();
  const int tenths = DepthTenths();
  if (auto* pSlider = dynamic_cast<CSliderCtrl*>(Item(IDC_DEPTH_SLIDER))) pSlider->SetPos(tenths);
  m_spinDepth.SetPos(tenths);
  RedrawPreview();
}

void CExtrudeDlg::OnDepthSpin(NMHDR* pNotify, LRESULT* pResult) {
  *pResult = 0;  // the step is allowed
  if (!m_bReady) return;
  auto* pUpDown = reinterpret_cast<NMUPDOWN*>(pNotify);
  // The notification comes before the spin moves, so the new position is the old one plus the
  // step: 23 and 1 give 24, or 2.4 mm. The clamp holds it at the ends.
  const int q = Clamp(pUpDown->iPos + pUpDown->iDelta, 1, 200);
  ReadControls();
  m_dDepth = m_editDepth.ToDisplay(q * 100.0);
  WriteControls();
  if (auto* pSlider = dynamic_cast<CSliderCtrl*>(Item(IDC_DEPTH_SLIDER))) pSlider->SetPos(q);
  RedrawPreview();
}

void CExtrudeDlg::OnStepsChanged() {
  if (!m_bReady || m_nWriting) return;
  ReadControls();
  if (auto* pSlider = dynamic_cast<CSliderCtrl*>(Item(IDC_STEPS_SLIDER))) pSlider->SetPos(m_nSteps);
  RedrawPreview();
}

void CExtrudeDlg::OnEffectChanged() {
  if (!m_bReady || m_nWriting) return;
  ReadControls();
  if (auto* pSlider = dynamic_cast<CSliderCtrl*>(Item(IDC_EFFECT_SLIDER))) pSlider->SetPos(m_nEffect);
  RedrawPreview();
}

void CExtrudeDlg::OnDirectionChanged() {
  if (!m_bReady || m_nWriting) return;
  ReadControls();
  RedrawDial();
  RedrawPreview();
}

void CExtrudeDlg::CheckTyping(UINT nID, int limit, bool bNoLeadingZero) {
  if (!m_bReady || m_nWriting) return;
  const std::string text = GetDlgItemText(static_cast<int>(nID));
  int value = 0;
  // An empty box fails too, so text[0] exists when it is looked at. With 20 steps set, typing a
  // further 5 makes 205, which is refused, and the box returns to 20. Only the direction may start
  // with 0, since 0 is a valid angle.
  if (ReadDigits(text, limit, &value) && !(bNoLeadingZero && text[0] == '0')) return;
  WriteControls();
}

void CExtrudeDlg::OnStepsUpdate() { CheckTyping(IDC_STEPS, 201, true); }

void CExtrudeDlg::OnEffectUpdate() { CheckTyping(IDC_EFFECT, 101, true); }

void CExtrudeDlg::OnDirectionUpdate() { CheckTyping(IDC_DIRECTION, 361, false); }

LRESULT CExtrudeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The colours live in the pickers and are read when the effect is built, so a repaint is enough
  // to show a new choice.
  if (message == WM_PICKER_SELENDOK) {
    RedrawPreview();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// ---- the dial ------------------------------------------------------------------------------------

void CExtrudeDlg::DrawDial(CDC* pDC, int width, int height) const {
  // Direction 0 lies at the right and angles grow counter-clockwise. On a 60 by 60 dial, 90
  // degrees puts the dot's centre at (30, 10), at the top.
  pDC->FillSolidRect(0, 0, width, height, GetSysColor(COLOR_BTNFACE));
  CGdiObject* pOldBrush = pDC->SelectStockObject(GRAY_BRUSH);
  CGdiObject* pOldPen = pDC->SelectStockObject(WHITE_PEN);
  pDC->Ellipse(0, 0, width, height);
  // The dot on the inner ellipse, 10 pixels in from the edges; screen y runs down, so the angle
  // is taken the other way round.
  const double a = -m_nDirection * kPi / 180.0;
  const int left = 10, top = 10, right = width - 10, bottom = height - 10;
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  const int x = static_cast<int>(cx + std::cos(a) * (right - left) / 2.0);
  const int y = static_cast<int>(cy + std::sin(a) * (bottom - top) / 2.0);
  CBrush green(RGB(0, 255, 0));
  pDC->SelectObject(&green);
  pDC->Ellipse(x - 3, y - 3, x + 3, y + 3);
  // The green brush is destroyed on return, so it has to leave the context first.
  if (pOldBrush) pDC->SelectObject(pOldBrush);
  if (pOldPen) pDC->SelectObject(pOldPen);
}

int CExtrudeDlg::DirectionAt(POINT screenPoint) const {
  CWnd* pDial = Item(IDC_DIAL);
  if (!pDial) return m_nDirection;
  CRect rc;
  pDial->GetWindowRect(&rc);
  const double cx = (rc.left + rc.right) / 2.0, cy = (rc.top + rc.bottom) / 2.0;
  // Counter-clockwise on the screen is the angle with y turned up.
  const double radians = std::atan2(cy - screenPoint.y, screenPoint.x - cx);
  // The factor is 180 / kPi, a hair above the exact one, so a quarter turn is cut to 90 and not to
  // 89.
  int degrees = static_cast<int>(radians * 57.29577951471995);
  degrees %= 360;
  if (degrees < 0) degrees += 360;
  return degrees;
}

BOOL CExtrudeDlg::PreTranslateMessage(MSG* pMsg) {
  CWnd* pDial = Item(IDC_DIAL);
  if (pDial && pMsg->hwnd == pDial->GetSafeHwnd()) {
    if (pMsg->message == WM_LBUTTONDOWN) m_bDialDragging = TRUE;
    // A press only starts the drag; the direction follows with the moves and once more on release.
    // The coordinates are taken as signed because the pointer can lie left of or above the dial.
    if (m_bDialDragging && (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONUP)) {
      if (pMsg->message == WM_LBUTTONUP) m_bDialDragging = FALSE;
      // The message's point, in the dial's client pixels, to the screen.
      CPoint point(static_cast<short>(LOWORD(static_cast<DWORD>(pMsg->lParam))),
                   static_cast<short>(HIWORD(static_cast<DWORD>(pMsg->lParam))));
      pDial->ClientToScreen(&point);
      ReadControls();
      m_nDirection = DirectionAt(point);
      WriteControls();
      RedrawDial();
      RedrawPreview();
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// ---- the preview ---------------------------------------------------------------------------------

void CExtrudeDlg::DrawPreview(CDC* pDC, int width, int height) {
  pDC->FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
  if (!m_pPreviewSource) return;
  // The effect is built from a copy, so fitting it to the preview leaves the source's size and
  // place alone.
  std::unique_ptr<CObjPoly> c(static_cast<CObjPoly*>(m_pPreviewSource->Clone(nullptr, FALSE)));
  if (!c) return;
  const int w = c->m_position.Width(), h = c->m_position.Height();
  // A source without extent has no scale to fit it by.
  if (std::max(w, h) <= 0) return;
  // The longer side becomes 100 pixels: 5000 by 2500 units give s = 0.02 and 100 by 50 pixels,
  // placed at (30, 35) in a 160 by 120 preview.
  const double s = 100.0 / std::max(w, h);
  const int sw = static_cast<int>(w * s), sh = static_cast<int>(h * s);
  const int left = (width - sw) / 2, top = (height - sh) / 2;
  // The first call moves the copy at its full size, the second scales it with the top left corner
  // held.
  c->SetRect(CRect(left, top, left + w, top + h));
  c->SetRect(CRect(left, top, left + sw, top + sh));
  // The depth shrinks by the same factor as the shape: 2300 units at 0.02 are 46 pixels. No
  // document is passed, as the group lasts only for this paint.
  CObjGroup* g = m_nKind == 0 ? MakeShadow(c.get(), m_nDirection, m_nEffect, m_pickFace.GetColour(),
                                           m_pickEnd.GetColour(), nullptr)
                              : MakeExtrusion(c.get(), static_cast<double>(m_nDirection),
                                              m_editDepth.FromDisplay(m_dDepth) * s, m_nEffect, m_nSteps,
                                              m_pickFace.GetColour(), m_pickStart.GetColour(),
                                              m_pickEnd.GetColour(), nullptr);
  if (!g) return;
  g->Draw(pDC, nullptr);
  DeleteEffect(g);
}

void CExtrudeDlg::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDIS) {
  if (!lpDIS || (nIDCtl != static_cast<int>(IDC_PREVIEW) && nIDCtl != static_cast<int>(IDC_DIAL))) {
    CDialog::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  const CRect rc(lpDIS->rcItem);
  if (nIDCtl == static_cast<int>(IDC_DIAL)) {
    DrawDial(pDC, rc.Width(), rc.Height());
    return;
  }
  if (!m_pPreviewSource) return;
  // Before the dialog is ready the boxes may not be filled yet, so the members are used as they
  // stand.
  if (m_bReady) ReadControls();
  DrawPreview(pDC, rc.Width(), rc.Height());
}
