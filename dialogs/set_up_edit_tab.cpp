/*
 * Loads the editing and grid settings from the profile into the page's fields, shows them, and
 * writes them back at OK. Lengths are stored as whole 1/1000 mm but shown in the display unit, so
 * they pass through the unit edits on the way in and through StoredLength on the way out. The unit
 * comes by message from page 0 of the sheet, asked for at opening and at each activation. Four of
 * the check boxes enable or disable the edit and spin they govern.
 */
#include "dialogs/set_up_edit_tab.h"

#include "dialogs/set_up_cut_size_tab.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/property_sheet.h"
#include "platform/system/profile.h"
#include "shell/main_frame.h"

namespace {

// The spelling, like that of the key names below, is part of the stored names: correcting it would
// miss existing values and load the defaults.
constexpr const char* kSection = "SetUp Setion";
// The auto-save countdown runs at this many ticks a minute.
constexpr int kTicksPerMinute = 120;

// Length limits are in 1/1000 mm, so the knife runs from 0.01 to 100 mm; the undo limits are a
// plain count.
constexpr double kKnifeMin = 10, kKnifeMax = 100000;
constexpr double kGridMin = 1000, kGridMax = 700000000;
constexpr double kUndoMin = 0, kUndoMax = 99;
constexpr double kMoveMin = 0, kMoveMax = 1000000;

// A length shown in the display unit, back in whole 1/1000 mm: the nearest, so that a value the
// user left alone is stored as it was read (0.19685 inch is 5000, not 4999).
int StoredLength(const CUnitEdit& edit, double shown) {
  // The cast drops the fraction, so adding 0.5 first rounds to the nearest for lengths of zero or
  // more.
  return static_cast<int>(edit.FromDisplay(shown) + 0.5);
}

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CSetUpEditTab, CPropertyPage)
VEL_ON_BN_CLICKED(CSetUpEditTab::IDC_SHOW_GRID, OnShowGrid)
VEL_ON_BN_CLICKED(CSetUpEditTab::IDC_SNAP_GRID, OnSnapGrid)
VEL_ON_BN_CLICKED(CSetUpEditTab::IDC_SNAP_GUIDES, OnSnapGuides)
VEL_ON_BN_CLICKED(CSetUpEditTab::IDC_AUTO_SAVE, OnAutoSave)
VEL_END_COMMAND_TABLE()

CSetUpEditTab::CSetUpEditTab() : CPropertyPage(IDD) {}

// Takes effect only if called before the page opens, since OnInitDialog looks at these values
// once. They are held apart from the shown fields, which reading the profile overwrites.
void CSetUpEditTab::SetGridFlags(BOOL bSnapToGrid, BOOL bSnapToGuides, BOOL bShowGrid) {
  m_bGridFlagsGiven = true;
  m_bGivenSnapToGrid = bSnapToGrid ? TRUE : FALSE;
  m_bGivenSnapToGuides = bSnapToGuides ? TRUE : FALSE;
  m_bGivenShowGrid = bShowGrid ? TRUE : FALSE;
}

void CSetUpEditTab::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, static_cast<int>(IDC_UNDO_SPIN), m_spinUndo);
  DDX_Control(pDX, static_cast<int>(IDC_MINUTES_SPIN), m_spinMinutes);
  DDX_Control(pDX, static_cast<int>(IDC_GRID_SIZE_SPIN), m_spinGridSize);
  DDX_Control(pDX, static_cast<int>(IDC_GRID_GAP_SPIN), m_spinGridGap);
  DDX_Control(pDX, static_cast<int>(IDC_GUIDE_GAP_SPIN), m_spinGuideGap);
  DDX_Check(pDX, static_cast<int>(IDC_SHOW_GRID), m_bShowGrid);
  DDX_Check(pDX, static_cast<int>(IDC_SNAP_GRID), m_bSnapToGrid);
  DDX_Check(pDX, static_cast<int>(IDC_SNAP_GUIDES), m_bSnapToGuides);
  DDX_Text(pDX, static_cast<int>(IDC_GRID_GAP), m_nGridGap);
  DDX_Text(pDX, static_cast<int>(IDC_MINUTES), m_nMinutes);
  DDX_Check(pDX, static_cast<int>(IDC_AUTO_SAVE), m_bAutoSave);
  DDX_Check(pDX, static_cast<int>(IDC_SAVE_INSIDE), m_bSaveInside);
  DDX_Text(pDX, static_cast<int>(IDC_KNIFE), m_dKnifeWidth);
  DDX_Text(pDX, static_cast<int>(IDC_GUIDE_GAP), m_nGuideGap);
  DDX_Text(pDX, static_cast<int>(IDC_GRID_SIZE), m_dGridSize);
  DDX_Text(pDX, static_cast<int>(IDC_UNDO), m_nUndoCount);
  DDX_Text(pDX, static_cast<int>(IDC_MOVE), m_dMoveStep);
}

// SendMessage returns only after the first page has handled the request, so a unit it sends back
// has already passed through WindowProc by then. Without a sheet, or while page 0 has no window,
// nothing is asked.
void CSetUpEditTab::AskUnit() {
  // The page settings page answers with the unit it shows (WM_USER+3 back to this page).
  if (CPropertySheet* pSheet = GetSheet())
    if (CPropertyPage* pFirst = pSheet->GetPage(0); pFirst && pFirst != this && pFirst->GetSafeHwnd())
      pFirst->SendMessage(CSetUpCutSizeTab::kMsgAskUnit);
}

void CSetUpEditTab::SetRanges() {
  m_editKnife.SetRange(kKnifeMin, kKnifeMax);
  m_editGridSize.SetRange(kGridMin, kGridMax);
  m_editUndo.SetRange(kUndoMin, kUndoMax);
  m_editMove.SetRange(kMoveMin, kMoveMax);
}

void CSetUpEditTab::ShowUnitNames() {
  m_editKnife.ShowUnitName(IDC_KNIFE_UNIT);
  m_editGridSize.ShowUnitName(IDC_GRID_UNIT);
  m_editMove.ShowUnitName(IDC_MOVE_UNIT);
}

void CSetUpEditTab::EnablePair(UINT nEdit, UINT nSpin, BOOL bEnable) {
  for (UINT id : {nEdit, nSpin})
    if (CWnd* c = GetDlgItem(static_cast<int>(id))) c->EnableWindow(bEnable);
}

BOOL CSetUpEditTab::OnInitDialog() {
  CPropertyPage::OnInitDialog();  // the spins become the page's members
  m_nUndoCount = static_cast<int>(GetProfileInt(kSection, "UndoCount", 5));
  m_dKnifeWidth = static_cast<int>(GetProfileInt(kSection, "KnifeWidth (1/1000mm)", 10));
  m_dMoveStep = static_cast<int>(GetProfileInt(kSection, "MoveUnit", 0));
  m_bShowGrid = GetProfileInt(kSection, "View Grid Check", 1) ? TRUE : FALSE;
  m_dGridSize = static_cast<int>(GetProfileInt(kSection, "Gridsize", 5000));
  m_bSnapToGrid = GetProfileInt(kSection, "OrderToGride", 1) ? TRUE : FALSE;
  m_nGridGap = static_cast<int>(GetProfileInt(kSection, "OrderToGridGap", 10));
  m_bSnapToGuides = GetProfileInt(kSection, "OrderToGrideLine", 1) ? TRUE : FALSE;
  m_nGuideGap = static_cast<int>(GetProfileInt(kSection, "OrderToGrideLineGap", 10));
  const int stored = static_cast<int>(GetProfileInt(kSection, "AutoSave Interval(Sec)", 600));
  if (m_bGridFlagsGiven) {
    // The drawing window's switches as they are now, which its commands may have changed.
    m_bShowGrid = m_bGivenShowGrid;
    m_bSnapToGrid = m_bGivenSnapToGrid;
    m_bSnapToGuides = m_bGivenSnapToGuides;
  }

  m_editKnife.Attach(IDC_KNIFE, this, CUnitEdit::kDecimal);
  m_editGridSize.Attach(IDC_GRID_SIZE, this, CUnitEdit::kDecimal);
  m_editMove.Attach(IDC_MOVE, this, CUnitEdit::kDecimal);
  m_editUndo.Attach(IDC_UNDO, this, CUnitEdit::kDigits | CUnitEdit::kNoUnit);
  SetRanges();
  // The three fields hold 1/1000 mm up to here and display values afterwards, which is what
  // StoredLength converts back at OK.
  m_dKnifeWidth = m_editKnife.ToDisplay(m_dKnifeWidth);
  m_dGridSize = m_editGridSize.ToDisplay(m_dGridSize);
  m_dMoveStep = m_editMove.ToDisplay(m_dMoveStep);
  AskUnit();
  ShowUnitNames();

  struct Spin {
    CSpinButtonCtrl& spin;
    UINT buddy;
    int lo, hi;
  };
  // The minutes start at 1 because 0 stands for auto-save being off, which the check box sets.
  const Spin spins[] = {{m_spinGuideGap, IDC_GUIDE_GAP, 1, 100},
                        {m_spinGridSize, IDC_GRID_SIZE, 1, 100},
                        {m_spinGridGap, IDC_GRID_GAP, 1, 100},
                        {m_spinMinutes, IDC_MINUTES, 1, 360},
                        {m_spinUndo, IDC_UNDO, 0, 99}};
  for (const Spin& s : spins) {
    if (!s.spin.GetSafeHwnd()) continue;
    s.spin.SetBuddy(GetDlgItem(static_cast<int>(s.buddy)));
    s.spin.SetRange32(s.lo, s.hi);
  }

  // The stored number counts half-second ticks, whatever its key says: 600 / 120 + 0.5 is 5.5, cut
  // to 5 minutes. A stored 59 gives 0, which counts as off.
  m_nMinutes = static_cast<int>(stored / static_cast<double>(kTicksPerMinute) + 0.5);
  EnablePair(IDC_GRID_SIZE, IDC_GRID_SIZE_SPIN, m_bShowGrid);
  EnablePair(IDC_GRID_GAP, IDC_GRID_GAP_SPIN, m_bSnapToGrid);
  EnablePair(IDC_GUIDE_GAP, IDC_GUIDE_GAP_SPIN, m_bSnapToGuides);
  EnablePair(IDC_MINUTES, IDC_MINUTES_SPIN, m_nMinutes != 0);
  m_bAutoSave = m_nMinutes != 0;
  CMainFrame* pMain = GetMainFrame();
  m_bSaveInside = pMain ? pMain->GetSaveInside() : FALSE;
  // The base OnInitDialog ran its exchange before the profile was read, so this one puts the
  // loaded values into the controls.
  UpdateData(FALSE);
  return TRUE;
}

BOOL CSetUpEditTab::OnSetActive() {
  // The user may have picked another unit on the first page since the last visit, so the unit,
  // ranges and unit names are renewed before the fields are shown again.
  AskUnit();
  SetRanges();
  ShowUnitNames();
  // The first activation follows the opening, which moved the values already.
  if (m_bActivatedOnce) UpdateData(FALSE);
  m_bActivatedOnce = true;
  return CPropertyPage::OnSetActive();
}

LRESULT CSetUpEditTab::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only the three lengths follow the unit; the undo count is attached with kNoUnit, and the two
  // gaps and the minutes are plain integers.
  if (message == CSetUpCutSizeTab::kMsgUnit) {
    const int unit = static_cast<int>(lParam);
    m_editKnife.SetUnit(unit, m_dKnifeWidth);
    m_editGridSize.SetUnit(unit, m_dGridSize);
    m_editMove.SetUnit(unit, m_dMoveStep);
    return 0;
  }
  return CPropertyPage::WindowProc(message, wParam, lParam);
}

void CSetUpEditTab::OnShowGrid() {
  EnablePair(IDC_GRID_SIZE, IDC_GRID_SIZE_SPIN, IsDlgButtonChecked(IDC_SHOW_GRID) ? TRUE : FALSE);
}

void CSetUpEditTab::OnSnapGrid() {
  EnablePair(IDC_GRID_GAP, IDC_GRID_GAP_SPIN, IsDlgButtonChecked(IDC_SNAP_GRID) ? TRUE : FALSE);
}

void CSetUpEditTab::OnSnapGuides() {
  EnablePair(IDC_GUIDE_GAP, IDC_GUIDE_GAP_SPIN, IsDlgButtonChecked(IDC_SNAP_GUIDES) ? TRUE : FALSE);
}

void CSetUpEditTab::OnAutoSave() {
  // Fetches every exchanged field, not just the check, so m_bAutoSave is current for the next
  // line.
  UpdateData(TRUE);
  EnablePair(IDC_MINUTES, IDC_MINUTES_SPIN, m_bAutoSave);
}

void CSetUpEditTab::OnOK() {
  UpdateData(TRUE);
  WriteProfileInt(kSection, "Gridsize", StoredLength(m_editGridSize, m_dGridSize));
  WriteProfileInt(kSection, "OrderToGridGap", m_nGridGap);
  WriteProfileInt(kSection, "OrderToGrideLineGap", m_nGuideGap);
  WriteProfileInt(kSection, "View Grid Check", m_bShowGrid ? 1 : 0);
  WriteProfileInt(kSection, "OrderToGride", m_bSnapToGrid ? 1 : 0);
  WriteProfileInt(kSection, "OrderToGrideLine", m_bSnapToGuides ? 1 : 0);
  WriteProfileInt(kSection, "UndoCount", m_nUndoCount);
  // Off is stored as 0, so the interval is not remembered; 5 minutes is stored as 600.
  WriteProfileInt(kSection, "AutoSave Interval(Sec)", m_bAutoSave ? m_nMinutes * kTicksPerMinute : 0);
  WriteProfileInt(kSection, "KnifeWidth (1/1000mm)", StoredLength(m_editKnife, m_dKnifeWidth));
  WriteProfileInt(kSection, "MoveUnit", StoredLength(m_editMove, m_dMoveStep));
  // This switch belongs to the main frame, where OnInitDialog also read it, and not to the profile
  // section.
  if (CMainFrame* pMain = GetMainFrame()) pMain->SetSaveInside(m_bSaveInside);
}
