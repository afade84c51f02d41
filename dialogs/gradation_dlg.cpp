/*
 * Edits a colour gradient: its kind by one of eight buttons, its stops on a bar, and its angle,
 * centre, level and stop position in a panel that folds out. m_gradient is the working record; the
 * edits' members hold the numbers exchanged with the controls, and the stop bar holds the stops
 * until GetColorStops copies them into the record. Painting the large preview also reads the edits
 * into the record, so text being typed shows at the next paint. Named styles are loaded from and
 * saved to a style file, and a loaded one replaces the record only after its values pass a check.
 */
#include "dialogs/gradation_dlg.h"

#include <cstdlib>
#include <cstring>

#include "model/grad_style.h"
#include "platform/base/codec.h"
#include "platform/framework/color_dialog.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/owner_draw.h"
#include "platform/gdi/dc.h"
#include "platform/system/folders.h"
#include "shell/res_string.h"

namespace {

constexpr UINT kStrStandardStyle = 59506;  // "[標準ｽﾀｲﾙ]"
constexpr UINT kMsgCannotSaveStandard = 59954;
constexpr UINT kMsgOverwriteStyle = 59955;
constexpr UINT kMsgDeleteStyle = 59956;
constexpr UINT kMsgDamagedStyle = 59502;  // the style file cannot be used
constexpr const char* kCaution = "注意";
constexpr size_t kStyleRecordSize = 256;
constexpr size_t kStyleNameBytes = 32;  // the file's 33-byte name field less its NUL

// The text with its one "%s" replaced by the argument.
std::string WithName(const std::string& text, const std::string& name) {
  // The name is inserted as plain text, so a percent sign in it has no effect. A text without the
  // mark comes back unchanged.
  const size_t at = text.find("%s");
  if (at == std::string::npos) return text;
  return text.substr(0, at) + name + text.substr(at + 2);
}

// The name as the style file keeps it: cut at a character boundary to fit its field, so that the
// list shows the name a later load finds.
std::string StoredStyleName(const std::string& name) {
  const std::string bytes = Utf8ToCp932(name);
  size_t keep = 0;
  for (size_t i = 0; i < bytes.size();) {
    // A lead byte takes the byte after it along, so a two-byte character is kept or dropped whole.
    // After 31 single bytes a two-byte character would end at 33, past the limit of 32, and the
    // name is cut at 31.
    const size_t len = IsLeadByte(static_cast<BYTE>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
    if (i + len > kStyleNameBytes) break;
    i += len;
    keep = i;
  }
  return Cp932ToUtf8(std::string_view(bytes).substr(0, keep));
}

// A stored gradient the dialog can show: a known kind, two to sixteen stops inside 0 to 100 in
// order, from the first at 0 to the last at 100.
bool IsSoundGradient(const GradationRecord& rec) {
  if (rec.kind < kGradLinear || rec.kind > kGradRectangular) return false;
  // The count is checked before the loop below uses it as its bound, since it comes from a file
  // and could be any number.
  if (rec.stopCount < 2 || rec.stopCount > 16) return false;
  if (rec.steps < 0 || rec.steps > 256 || rec.angle < -360 || rec.angle > 360) return false;
  if (rec.centreX < 0 || rec.centreX > 100 || rec.centreY < 0 || rec.centreY > 100) return false;
  for (int i = 0; i < rec.stopCount; ++i) {
    const int p = rec.stops[i].position;
    // Neighbouring stops may share a position, so 0, 50, 50, 100 passes while 0, 60, 50, 100 does
    // not.
    if (p < 0 || p > 100 || (i > 0 && p < rec.stops[i - 1].position)) return false;
    // A plain RGB colour leaves the top byte zero; anything there marks the record as damaged.
    if ((rec.stops[i].colour & 0xFF000000) != 0) return false;
  }
  return true;
}

// An edit's whole number, or the fallback when its text holds none (the previews read the edits
// while painting, where no message may be shown).
int EditNumber(CWnd* pDlg, UINT id, int fallback) {
  CWnd* pEdit = pDlg->GetDlgItem(static_cast<int>(id));
  if (!pEdit) return fallback;
  const std::string text = pEdit->GetWindowText();
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // No digit was read, as with an empty text or a lone minus sign. A number followed by other text
  // still counts, so "12x" gives 12. The range is not checked here.
  if (end == text.c_str()) return fallback;
  return static_cast<int>(v);
}

}  // namespace

constexpr UINT CGradationDlg::kKindIds[];

VEL_BEGIN_COMMAND_TABLE(CGradationDlg, CDialog)
VEL_ON_BN_CLICKED(1331, OnKind1)
VEL_ON_BN_CLICKED(1333, OnKind2)
VEL_ON_BN_CLICKED(1334, OnKind3)
VEL_ON_BN_CLICKED(1335, OnKind4)
VEL_ON_BN_CLICKED(1336, OnKind5)
VEL_ON_BN_CLICKED(1344, OnKind6)
VEL_ON_BN_CLICKED(1339, OnKind7)
VEL_ON_BN_CLICKED(1337, OnKind8)
VEL_ON_BN_CLICKED(1332, OnSaveStyle)
VEL_ON_BN_CLICKED(1338, OnDeleteStyle)
VEL_ON_BN_CLICKED(1342, OnStopBarClicked)
VEL_ON_CONTROL(BN_DOUBLECLICKED, 1342, OnStopBarDoubleClicked)
VEL_ON_BN_CLICKED(1353, OnApplyOptions)
VEL_ON_BN_CLICKED(3, OnOptions)
VEL_ON_CBN_SELCHANGE(1328, OnStyleSelected)
VEL_END_COMMAND_TABLE()

CGradationDlg::CGradationDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  // A stop count of 0 tells OnInitDialog that the caller gave no gradient, and 0 steps tells
  // OnKind to take the level from the dialog's member.
  m_gradient.steps = 0;
  m_gradient.centreX = 0;
  m_gradient.centreY = 0;
  m_gradient.angle = 0;
  m_gradient.kind = 0;
  for (GradationStop& s : m_gradient.stops) s = {0, 0};
  m_gradient.stopCount = 0;
}

CGradationDlg::~CGradationDlg() = default;

void CGradationDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LEVEL_SPIN, m_spinLevel);
  DDX_Control(pDX, IDC_ANGLE_SPIN, m_spinAngle);
  DDX_Control(pDX, IDC_STYLE, m_comboStyle);
  DDX_Text(pDX, IDC_CENTRE_X, m_nCentreX);
  DDX_Text(pDX, IDC_CENTRE_Y, m_nCentreY);
  DDX_Text(pDX, IDC_ANGLE, m_nAngle);
  DDX_Text(pDX, IDC_LEVEL, m_nLevel);
  DDX_Text(pDX, IDC_POSITION, m_nPosition);
}

BOOL CGradationDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which binds the spin buttons and the style list that are
  // used below.
  CDialog::OnInitDialog();
  m_stopBar.Attach(IDC_STOP_BAR, this);
  if (CWnd* pStrip = GetDlgItem(IDC_STRIP)) {
    CRect strip;
    // These are screen coordinates, as GetWindowRect gives them.
    pStrip->GetWindowRect(&strip);
    m_stopBar.SetStripRect(&strip);
  }
  for (int i = 0; i < kKinds; ++i) m_kind[i].Setup(kKindIds[i], this);

  // The options panel starts folded away: the dialog ends at the panel's left edge.
  CRect window;
  GetWindowRect(&window);
  m_nFullWidth = window.Width();
  m_nFullHeight = window.Height();
  m_nFoldedWidth = m_nFullWidth;
  if (CWnd* pEdge = GetDlgItem(IDC_PANEL_EDGE)) {
    CRect edge;
    pEdge->GetWindowRect(&edge);
    // Both edges are screen coordinates, so their difference is a width: a panel edge at 520 in a
    // window starting at 200 folds the dialog to 320. Without the edge control the folded width
    // equals the full one.
    m_nFoldedWidth = edge.left - window.left;
  }
  SetWindowPos(nullptr, 0, 0, m_nFoldedWidth, m_nFullHeight, SWP_NOMOVE | SWP_NOZORDER);
  m_bUnfolded = FALSE;
  EnableOptions(FALSE);

  m_spinAngle.SetBuddy(GetDlgItem(IDC_ANGLE));
  // The spin ranges for angle and level match those given to the edits further down; a change to
  // one needs the same change to the other.
  m_spinAngle.SetRange32(-360, 360);
  m_spinLevel.SetBuddy(GetDlgItem(IDC_LEVEL));
  m_spinLevel.SetRange32(10, 256);

  // A gradient with at least two stops came from the caller and is shown as it is. Otherwise the
  // bar's own stops are taken and the first kind is pressed.
  if (m_gradient.stopCount > 1) {
    ShowGradient();
  } else {
    m_stopBar.GetColorStops(&m_gradient);
    OnKind1();
  }
  // The record holds what the large preview shows before it first paints.
  m_gradient.steps = m_nLevel;
  m_gradient.centreX = m_nCentreX;
  m_gradient.centreY = m_nCentreY;
  m_gradient.angle = m_nAngle;

  FillStyles();

  m_editCentreX.Attach(IDC_CENTRE_X, this, CUnitEdit::kNoUnit | CUnitEdit::kDigits);
  m_editCentreX.SetRange(0, 100);
  m_editCentreY.Attach(IDC_CENTRE_Y, this, CUnitEdit::kNoUnit | CUnitEdit::kDigits);
  m_editCentreY.SetRange(0, 100);
  m_editAngle.Attach(IDC_ANGLE, this, CUnitEdit::kNoUnit | CUnitEdit::kMinus | CUnitEdit::kDigits);
  m_editAngle.SetRange(-360, 360);
  m_editLevel.Attach(IDC_LEVEL, this, CUnitEdit::kNoUnit | CUnitEdit::kDigits);
  m_editLevel.SetRange(10, 256);
  m_editPosition.Attach(IDC_POSITION, this, CUnitEdit::kNoUnit | CUnitEdit::kDigits);
  m_editPosition.SetRange(0, 100);
  return TRUE;
}

// The stops handed back are the bar's as it shows them, also when no preview has painted since
// their last change.
void CGradationDlg::OnOK() {
  m_stopBar.GetColorStops(&m_gradient);
  CDialog::OnOK();
}

// ---- kinds --------------------------------------------------------------------------------------

int CGradationDlg::PressedKind() const {
  // Kinds are counted from 1 in button order, so 0 is free to mean that none is pressed.
  for (int i = 0; i < kKinds; ++i)
    if (m_kind[i].m_bChecked) return i + 1;
  return 0;
}

// Presses one button and releases the others, then moves that kind's settings into the record, the
// edits and the previews. The kind must be 1 to 8, as it indexes the table below without a check.
void CGradationDlg::OnKind(int kind) {
  for (int i = 0; i < kKinds; ++i) {
    m_kind[i].m_bChecked = (i == kind - 1) ? TRUE : FALSE;
    if (m_kind[i].GetSafeHwnd()) m_kind[i].Invalidate();
  }
  struct Setting {
    int32_t kind, angle;
    bool keepsAngle;
  };
  // The rows follow the button order, and the first four are one linear kind at different angles.
  // Button 3, for example, gives linear at -45 degrees.
  static constexpr Setting kSettings[kKinds] = {
      {kGradLinear, 0, false},       {kGradLinear, 270, false},     {kGradLinear, -45, false},
      {kGradLinear, 45, false},      {kGradCircular, 0, true},      {kGradElliptical, 0, false},
      {kGradRectangular, 0, false},  {kGradConical, 0, false},
  };
  const Setting& s = kSettings[kind - 1];
  m_gradient.kind = s.kind;
  // The fifth kind leaves the angle alone, so the number set before it is still there afterwards.
  if (!s.keepsAngle) m_gradient.angle = s.angle;
  m_nAngle = m_gradient.angle;
  if (m_gradient.steps == 0) m_gradient.steps = m_nLevel;
  // This writes every edit from its member, so text typed but not yet taken over by OnApplyOptions
  // is replaced.
  UpdateData(FALSE);
  EnableOptions(m_bUnfolded);
  InvalidatePreviews();
}

void CGradationDlg::OnKind1() { OnKind(1); }
void CGradationDlg::OnKind2() { OnKind(2); }
void CGradationDlg::OnKind3() { OnKind(3); }
void CGradationDlg::OnKind4() { OnKind(4); }
void CGradationDlg::OnKind5() { OnKind(5); }
void CGradationDlg::OnKind6() { OnKind(6); }
void CGradationDlg::OnKind7() { OnKind(7); }
void CGradationDlg::OnKind8() { OnKind(8); }

// ---- options ------------------------------------------------------------------------------------

void CGradationDlg::EnableOptions(BOOL bEnable) {
  auto enable = [this](UINT id, bool on) {
    if (CWnd* p = GetDlgItem(static_cast<int>(id))) p->EnableWindow(on ? TRUE : FALSE);
  };
  const bool on = bEnable != FALSE;
  enable(IDC_SAVE_STYLE, on);
  enable(IDC_DELETE_STYLE, on);
  // The first and last stop are the ends of the gradient, so their position is not open to
  // editing.
  const bool endStop = m_stopBar.m_nCurrent == 0 || m_stopBar.m_nCurrent == m_stopBar.m_nStops - 1;
  enable(IDC_POSITION, on && !endStop);
  enable(IDC_LEVEL, on);
  enable(IDC_LEVEL_SPIN, on);
  const int kind = PressedKind();
  // Kind 5 is the circular one, for which the angle cannot be edited. The centre below is open
  // only to the kinds after the four linear ones.
  enable(IDC_ANGLE, on && kind != 5);
  enable(IDC_ANGLE_SPIN, on && kind != 5);
  const bool linear = kind >= 1 && kind <= 4;
  enable(IDC_CENTRE_X, on && !linear);
  enable(IDC_CENTRE_Y, on && !linear);
}

void CGradationDlg::OnOptions() {
  // The flag still holds the state before the click, so an unfolded dialog gets the folded width
  // and the other way round.
  const int width = m_bUnfolded ? m_nFoldedWidth : m_nFullWidth;
  CRect window;
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, width, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
  EnableOptions(m_bUnfolded ? FALSE : TRUE);
  m_bUnfolded = m_bUnfolded ? FALSE : TRUE;
}

void CGradationDlg::OnApplyOptions() {
  // When an edit cannot be read the exchange fails, and the record and stops stay as they were.
  if (!UpdateData(TRUE)) return;
  m_gradient.angle = m_nAngle;
  m_gradient.centreX = m_nCentreX;
  m_gradient.centreY = m_nCentreY;
  m_gradient.steps = m_nLevel;
  // The position applies to the bar's current stop, the one whose position OnStopBarClicked put
  // into the edit.
  m_stopBar.SetStopPosition(m_nPosition);
  InvalidatePreviews();
}

// ---- colour stops -------------------------------------------------------------------------------

void CGradationDlg::OnStopBarClicked() {
  InvalidatePreviews();
  // The edit follows the stop now current on the bar. It is open only strictly between 0 and 100
  // and with the panel unfolded, so a stop at 40 can be edited and one at 100 cannot.
  m_nPosition = m_stopBar.GetStopPosition();
  if (CWnd* pEdit = GetDlgItem(IDC_POSITION))
    pEdit->EnableWindow(m_nPosition > 0 && m_nPosition < 100 && m_bUnfolded ? TRUE : FALSE);
  UpdateData(FALSE);
}

void CGradationDlg::OnStopBarDoubleClicked() {
  CColorDialog dlg(0, 0, this);
  // Cancelling the colour dialog leaves the stop's colour untouched.
  if (dlg.DoModal() != IDOK) return;
  m_stopBar.SetStopColor(dlg.GetColor());
  InvalidatePreviews();
}

// ---- previews -----------------------------------------------------------------------------------

void CGradationDlg::InvalidatePreviews() {
  for (UINT id : {IDC_PREVIEW, IDC_STOP_BAR, IDC_STRIP})
    if (CWnd* p = GetDlgItem(static_cast<int>(id))) p->Invalidate(TRUE);
}

void CGradationDlg::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDIS) {
  const UINT id = static_cast<UINT>(nIDCtl);
  if ((id != IDC_STRIP && id != IDC_PREVIEW) || !lpDIS) {
    CDialog::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  // The stops are fetched at each paint, so handlers that change the bar need only invalidate the
  // previews.
  m_stopBar.GetColorStops(&m_gradient);
  const CRect rc = lpDIS->rcItem;
  if (id == IDC_STRIP) {
    // The strip shows the stops from left to right whatever the chosen kind, so a copy is altered
    // and the record keeps its own kind and angle.
    GradationRecord strip = m_gradient;
    strip.kind = kGradLinear;
    strip.angle = 0;
    FillGradation(pDC, strip, rc.left, rc.top, rc.right, rc.bottom, nullptr);
    return;
  }
  // The current record value is the fallback, so an edit emptied while typing keeps the last
  // number in the preview.
  m_gradient.steps = EditNumber(this, IDC_LEVEL, m_gradient.steps);
  m_gradient.centreX = EditNumber(this, IDC_CENTRE_X, m_gradient.centreX);
  m_gradient.centreY = EditNumber(this, IDC_CENTRE_Y, m_gradient.centreY);
  m_gradient.angle = EditNumber(this, IDC_ANGLE, m_gradient.angle);
  // The painter clamps the steps it draws; the record keeps the level chosen.
  GradationRecord shown = m_gradient;
  FillGradation(pDC, shown, rc.left, rc.top, rc.right, rc.bottom, nullptr);
}

// Carries the record into the members, buttons, stop bar and edits. OnInitDialog uses it for the
// caller's gradient and OnStyleSelected for a loaded style.
void CGradationDlg::ShowGradient() {
  m_nCentreX = m_gradient.centreX;
  m_nCentreY = m_gradient.centreY;
  m_nAngle = m_gradient.angle;
  m_nLevel = m_gradient.steps;
  int pressed = -1;  // none: the buttons stay as they are
  // Linear gradients are matched to a button by angle: 0 is the first, 90 and 270 the second,
  // other positive angles the fourth and other negative ones the third. An angle of 30 thus
  // presses button 4.
  if (m_gradient.kind == kGradLinear) {
    if (m_gradient.angle == 0)
      pressed = 1;
    else if (m_gradient.angle == 90 || m_gradient.angle == 270)
      pressed = 2;
    else
      pressed = m_gradient.angle > 0 ? 4 : 3;
  } else if (m_gradient.kind == kGradCircular) {
    pressed = 5;
  } else if (m_gradient.kind == kGradConical) {
    pressed = 8;
  }
  if (pressed > 0) {
    for (int i = 0; i < kKinds; ++i) {
      m_kind[i].m_bChecked = (i == pressed - 1) ? TRUE : FALSE;
      if (m_kind[i].GetSafeHwnd()) m_kind[i].Invalidate();
    }
  }
  m_stopBar.SetColorStops(&m_gradient, m_gradient.stopCount);
  // The new gradient may have fewer stops than the last. With stop index 4 current and three stops
  // loaded, the first becomes current, so the position read next belongs to an existing stop.
  if (m_stopBar.m_nCurrent >= m_stopBar.m_nStops) m_stopBar.m_nCurrent = 0;
  m_nPosition = m_stopBar.GetStopPosition();
  UpdateData(FALSE);
  EnableOptions(m_bUnfolded);
  InvalidatePreviews();
}

// ---- named styles -------------------------------------------------------------------------------

std::string CGradationDlg::StyleName() const { return StoredStyleName(m_comboStyle.GetWindowText()); }

void CGradationDlg::FillStyles() {
  m_comboStyle.ResetContent();
  // No style file yet is no style yet; one that cannot be read is reported by the listing.
  const std::string path = GradStyleFilePath();
  std::vector<std::string> names;
  if (PathExists(path) && FillGradStyleList(names)) {
    for (const std::string& name : names) m_comboStyle.AddString(name.c_str());
    // A piece of a record at the end holds no style; it is dropped by the next save.
    if (GetFileLength(path) % static_cast<int64_t>(kStyleRecordSize) != 0)
      MessageBox(LoadResString(kMsgDamagedStyle), kCaution, MB_OK | MB_ICONEXCLAMATION);
  }
  // InsertString puts the standard entry at the top even in a sorted list, where AddString would
  // place it by its text.
  m_comboStyle.InsertString(0, LoadResString(kStrStandardStyle).c_str());
  // Selecting from code sends no selection notification, so OnStyleSelected does not run and the
  // gradient shown is kept.
  m_comboStyle.SetCurSel(0);
}

void CGradationDlg::OnStyleSelected() {
  const int index = m_comboStyle.GetCurSel();
  if (index < 0) return;
  const std::string name = m_comboStyle.GetLBText(index);
  // The standard entry stands for no stored style, so choosing it loads nothing.
  if (name == LoadResString(kStrStandardStyle)) return;
  GradationRecord stored;
  if (!LoadGradStyle(name, &stored)) return;
  // A damaged record is reported and the gradient shown stays as it was.
  if (!IsSoundGradient(stored)) {
    MessageBox(LoadResString(kMsgDamagedStyle), kCaution, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The record is replaced only here, after loading and checking have both succeeded.
  m_gradient = stored;
  ShowGradient();
}

void CGradationDlg::OnSaveStyle() {
  // The name is already cut to the length the file holds, so the comparisons below use the form
  // that will be stored.
  std::string name = StyleName();
  if (name.empty()) return;
  if (name == LoadResString(kStrStandardStyle)) {
    MessageBox(LoadResString(kMsgCannotSaveStandard), kCaution, MB_OK | MB_ICONSTOP);
    return;
  }
  // Only a style of exactly that name (case aside) is replaced, so only then is it asked.
  // It then keeps the stored spelling, so the file holds one style of the name.
  const int existing = m_comboStyle.FindStringExact(-1, name.c_str());
  if (existing >= 0) {
    name = m_comboStyle.GetLBText(existing);
    if (MessageBox(WithName(LoadResString(kMsgOverwriteStyle), name), kCaution, MB_YESNO | MB_ICONEXCLAMATION) !=
        IDYES)
      return;
  }
  // The style is the gradient the large preview shows.
  m_stopBar.GetColorStops(&m_gradient);
  // The edits are read again because the large preview may not have painted since the last
  // keystroke.
  m_gradient.steps = EditNumber(this, IDC_LEVEL, m_gradient.steps);
  m_gradient.centreX = EditNumber(this, IDC_CENTRE_X, m_gradient.centreX);
  m_gradient.centreY = EditNumber(this, IDC_CENTRE_Y, m_gradient.centreY);
  m_gradient.angle = EditNumber(this, IDC_ANGLE, m_gradient.angle);
  // A failed save ends here, leaving the list without a name that is not in the file.
  if (!SaveGradStyle(name, "", m_gradient)) return;
  // An overwritten style is already listed and is only selected again; a new one is added first.
  int at = m_comboStyle.FindStringExact(-1, name.c_str());
  if (at < 0) at = m_comboStyle.AddString(name.c_str());
  m_comboStyle.SetCurSel(at);
}

void CGradationDlg::OnDeleteStyle() {
  std::string name = StyleName();
  const int existing = m_comboStyle.FindStringExact(-1, name.c_str());
  // The search ignores case, so the listed spelling is taken over for the question and the
  // deletion.
  if (existing >= 0) name = m_comboStyle.GetLBText(existing);
  if (MessageBox(WithName(LoadResString(kMsgDeleteStyle), name), kCaution, MB_OKCANCEL | MB_ICONSTOP) == IDOK)
    DeleteGradStyle(name);
  // The list is read again from the file whatever the answer was, and the selection returns to the
  // standard entry.
  FillStyles();
}
