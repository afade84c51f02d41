/*
 * Moves the database-field labels of a drawing's current page over to the fields of another DAO
 * database. Opening the dialog lists the old label fields and the new tables, picking a table
 * lists its fields, and each pairing moves one name from either field combo into two parallel list
 * boxes. No label changes before OK, which looks up each label's field in those lists, renames the
 * matches and removes the visible leftovers through the view's undo. The renames are recorded with
 * plain label pointers for RevertLabels, so that record is usable only while those labels exist.
 */
#include "labels/new_connection_dlg.h"

#include "labels/label_source.h"
#include "labels/label_text_box.h"
#include "model/draw_doc.h"
#include "model/one_page.h"
#include "platform/base/path.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDS_CANNOT_OPEN_DATABASE = 59582;
constexpr UINT IDS_DATABASE_OPEN_ERROR = 59583;
constexpr UINT IDS_FIELDS_LEFT = 59584;
constexpr UINT IDS_CONNECT_TO_LABELS = 59585;
constexpr UINT IDS_CHOOSE_TABLE = 59586;
constexpr UINT IDS_NOTHING_TO_CONNECT = 59587;
constexpr UINT IDS_CONNECT_ERROR = 59588;
constexpr UINT IDS_CHOOSE_OLD_FIELD = 59589;
constexpr UINT IDS_CHOOSE_NEW_FIELD = 59590;
constexpr UINT IDS_TABLE_ERROR = 59591;
constexpr UINT IDS_ASK_DISCONNECT = 59592;
constexpr UINT IDS_RESET_CAPTION = 59593;
constexpr UINT IDS_CANNOT_OPEN_TABLE = 59594;
constexpr UINT IDS_TABLE_FIRST = 59596;
constexpr UINT IDS_FIELDS_DIFFER = 59597;

std::string Title(const std::string& path) { return PathWithoutExtension(PathFilePart(path)); }

// GetText returns through a parameter; this form lets an item be used inside an expression.
std::string ItemText(const CListBox& list, int i) {
  std::string text;
  list.GetText(i, text);
  return text;
}

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CNewDBConnectDlg, CDialog)
VEL_ON_BN_CLICKED(CNewDBConnectDlg::IDC_SELECT_TABLE, OnSelectTable)
VEL_ON_BN_CLICKED(CNewDBConnectDlg::IDC_CONNECT, OnConnect)
VEL_ON_BN_CLICKED(CNewDBConnectDlg::IDC_RESET, OnReset)
VEL_ON_CBN_SELCHANGE(CNewDBConnectDlg::IDC_NEW_TABLE, OnNewTableSelChange)
VEL_ON_LBN_SELCHANGE(CNewDBConnectDlg::IDC_OLD_CONNECTED, OnOldConnectedSelChange)
VEL_ON_LBN_SELCHANGE(CNewDBConnectDlg::IDC_NEW_CONNECTED, OnNewConnectedSelChange)
VEL_END_COMMAND_TABLE()

CNewDBConnectDlg::CNewDBConnectDlg(CWnd* pParent) : CDialog(IDD, pParent), m_newRS(&m_newDB) {}

// The titles reach the screen only through this exchange, which is why both fill methods end with
// UpdateData(FALSE).
void CNewDBConnectDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, static_cast<int>(IDC_OLD_CONNECTED), m_wndOldConnected);
  DDX_Control(pDX, static_cast<int>(IDC_NEW_CONNECTED), m_wndNewConnected);
  DDX_Control(pDX, static_cast<int>(IDC_NEW_TABLE), m_wndNewTable);
  DDX_Control(pDX, static_cast<int>(IDC_NEW_FIELD), m_wndNewField);
  DDX_Control(pDX, static_cast<int>(IDC_OLD_FIELD), m_wndOldField);
  DDX_Text(pDX, static_cast<int>(IDC_OLD_TITLE), m_strOldTitle);
  DDX_Text(pDX, static_cast<int>(IDC_OLD_TABLE), m_strOldTable);
  DDX_Text(pDX, static_cast<int>(IDC_NEW_TITLE), m_strNewTitle);
}

// The base call comes first because it binds the control members that the rest uses. When the
// database does not open, the dialog still appears but its table list stays empty, so no table can
// be chosen and OnOK refuses to close.
BOOL CNewDBConnectDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The marks of the two forms' bottom edge and button places are never seen.
  for (UINT nID : {IDC_COMPACT_BOTTOM, IDC_COMPACT_CANCEL, IDC_COMPACT_OK, IDC_COMPACT_SELECT,
                   IDC_COMPACT_RESET, IDC_FULL_CANCEL, IDC_FULL_OK, IDC_FULL_SELECT, IDC_FULL_RESET})
    if (CWnd* pMark = GetDlgItem(static_cast<int>(nID))) pMark->ShowWindow(SW_HIDE);
  bool bOpen = true;
  try {
    // Opened shared and without a connect string. m_newRS was constructed on this database object,
    // so table listing and field listing both depend on this one connection.
    m_newDB.Open(m_strNewPath, FALSE, FALSE, "");
  } catch (CDaoException&) {
    vel::ShowMessageBox(this, LoadResString(IDS_CANNOT_OPEN_DATABASE), LoadResString(IDS_DATABASE_OPEN_ERROR),
                        MB_OK | MB_ICONERROR);
    bOpen = false;
  }
  if (m_bCompact) ShowCompactForm();
  if (bOpen) {
    FillOldFields();
    FillNewTables();
  }
  return TRUE;
}

// ---- the two forms ------------------------------------------------------------------------------

void CNewDBConnectDlg::MoveToPlaceOf(UINT nID, UINT nPlaceID) {
  CWnd* pWnd = GetDlgItem(static_cast<int>(nID));
  CWnd* pPlace = GetDlgItem(static_cast<int>(nPlaceID));
  if (!pWnd || !pPlace) return;
  CRect rc;
  pPlace->GetWindowRect(&rc);
  // GetWindowRect answers in screen coordinates, but a child window is placed in its parent's
  // client coordinates.
  ScreenToClient(&rc);
  pWnd->SetWindowPos(nullptr, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CNewDBConnectDlg::ShowCompactForm() {
  // Must be taken before the window shrinks: ShowFullForm has no other source for the full size.
  GetWindowRect(&m_rcFull);
  if (CWnd* pBottom = GetDlgItem(static_cast<int>(IDC_COMPACT_BOTTOM))) {
    CRect rcBottom;
    pBottom->GetWindowRect(&rcBottom);
    // Both values are screen coordinates, so their difference is the new height: a window top at
    // 100 and a mark bottom at 340 give 240. SWP_NOMOVE makes the two zeros for the position
    // ignored.
    SetWindowPos(nullptr, 0, 0, m_rcFull.Width(), rcBottom.bottom - m_rcFull.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  MoveToPlaceOf(IDCANCEL, IDC_COMPACT_CANCEL);
  MoveToPlaceOf(IDOK, IDC_COMPACT_OK);
  MoveToPlaceOf(IDC_SELECT_TABLE, IDC_COMPACT_SELECT);
  MoveToPlaceOf(IDC_RESET, IDC_COMPACT_RESET);
  // Nothing is paired by hand in this form, so the field combos are disabled and the connect
  // button is hidden. The combos are still filled, because OnSelectTable compares their contents.
  m_wndOldField.EnableWindow(FALSE);
  m_wndNewField.EnableWindow(FALSE);
  if (CWnd* pConnect = GetDlgItem(static_cast<int>(IDC_CONNECT))) pConnect->ShowWindow(SW_HIDE);
}

// Valid only after ShowCompactForm has filled m_rcFull. Just its width and height are used, so the
// window grows where it stands now, even if it was moved meanwhile.
void CNewDBConnectDlg::ShowFullForm() {
  SetWindowPos(nullptr, 0, 0, m_rcFull.Width(), m_rcFull.Height(),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  MoveToPlaceOf(IDCANCEL, IDC_FULL_CANCEL);
  MoveToPlaceOf(IDOK, IDC_FULL_OK);
  MoveToPlaceOf(IDC_SELECT_TABLE, IDC_FULL_SELECT);
  MoveToPlaceOf(IDC_RESET, IDC_FULL_RESET);
  if (CWnd* pConnect = GetDlgItem(static_cast<int>(IDC_CONNECT))) pConnect->ShowWindow(SW_SHOW);
  m_wndOldField.EnableWindow(TRUE);
  m_wndNewField.EnableWindow(TRUE);
}

// ---- the lists ----------------------------------------------------------------------------------

void CNewDBConnectDlg::FillOldFields() {
  m_strOldTitle = Title(m_strOldPath);
  m_wndOldConnected.ResetContent();
  m_wndOldField.ResetContent();
  COnePage* pPage = m_pDoc ? m_pDoc->GetCurrentPage() : nullptr;
  if (pPage)
    for (CDrawObj* pObj : pPage->m_objects) {
      // Hidden and grouped labels add no entry of their own, yet ConnectLabels renames them too
      // when a visible label's field of the same name was paired.
      if (pObj->m_bHidden || pObj->m_bGrouped) continue;
      auto* pLabel = dynamic_cast<CLabelTextBox*>(pObj);
      // One entry a label: a field that several labels show is listed for each of them.
      if (pLabel && pLabel->m_nKind == kLabelDatabaseField)
        m_wndOldField.AddString(pLabel->m_strField.c_str());
    }
  // Nothing is preselected, so OnConnect insists on a deliberate choice of the old field.
  m_wndOldField.SetCurSel(-1);
  UpdateData(FALSE);
}

void CNewDBConnectDlg::FillNewTables() {
  m_strNewTitle = Title(m_strNewPath);
  // OnSelectTable disables this combo; a Reset comes through here and has to make it usable again.
  m_wndNewTable.EnableWindow(TRUE);
  m_wndNewConnected.ResetContent();
  m_wndNewField.ResetContent();
  m_wndNewTable.ResetContent();
  if (m_newDB.IsOpen()) {
    try {
      for (int i = 0, n = m_newDB.GetTableDefCount(); i < n; ++i) {
        CDaoTableDefInfo info;
        m_newDB.GetTableDefInfo(i, info);
        // The attributes are bit flags, so the test masks out the system bit instead of comparing
        // the whole value.
        if (!(info.m_lAttributes & dbSystemObject)) m_wndNewTable.AddString(info.m_strName.c_str());
      }
      for (int i = 0, n = m_newDB.GetQueryDefCount(); i < n; ++i) {
        CDaoQueryDefInfo info;
        m_newDB.GetQueryDefInfo(i, info);
        // Only queries of the plain select type are offered; an action query, for instance,
        // returns no records.
        if (info.m_nType == dbQSelect) m_wndNewTable.AddString(info.m_strName.c_str());
      }
    } catch (CDaoException&) {
      // The list keeps the names read so far.
    }
  }
  UpdateData(FALSE);
}

void CNewDBConnectDlg::OnNewTableSelChange() {
  // Emptied before the selection is checked, so the fields of a previously picked table never
  // remain under another one.
  m_wndNewField.ResetContent();
  const int sel = m_wndNewTable.GetCurSel();
  if (sel < 0) return;
  try {
    // One recordset object serves each table in turn and has to be closed before it is opened on
    // the next.
    if (m_newRS.IsOpen()) m_newRS.Close();
    // Read-only is enough: the recordset is opened just to read field names and is closed again
    // below.
    m_newRS.Open(AFX_DAO_USE_DEFAULT_TYPE, LabelTableSQL(m_wndNewTable.GetLBText(sel)), dbReadOnly);
    for (int k = 0, n = m_newRS.GetFieldCount(); k < n; ++k) {
      CDaoFieldInfo info;
      m_newRS.GetFieldInfo(k, info, AFX_DAO_PRIMARY_INFO);
      m_wndNewField.AddString(info.m_strName.c_str());
    }
    m_newRS.Close();
  } catch (CDaoException&) {
    // The failure can come after Open succeeded, for example while reading a field, so the
    // recordset may still need closing. Names added before the failure stay in the list.
    if (m_newRS.IsOpen()) m_newRS.Close();
    AfxMessageBox(LoadResString(IDS_CANNOT_OPEN_TABLE));
  }
}

// Partners share an index, so copying the selected index highlights the other half of the pair. A
// selection set from code sends no selection-change notification, so the two handlers do not call
// each other endlessly.
void CNewDBConnectDlg::OnOldConnectedSelChange() {
  m_wndNewConnected.SetCurSel(m_wndOldConnected.GetCurSel());
}

void CNewDBConnectDlg::OnNewConnectedSelChange() {
  m_wndOldConnected.SetCurSel(m_wndNewConnected.GetCurSel());
}

// ---- the buttons --------------------------------------------------------------------------------

void CNewDBConnectDlg::OnSelectTable() {
  // Fixes the table, and in the compact form also decides whether the labels can keep their field
  // names. The combo and the button stay disabled until OnReset.
  const int sel = m_wndNewTable.GetCurSel();
  if (sel < 0) {
    AfxMessageBox(LoadResString(IDS_TABLE_FIRST));
    return;
  }
  // Stored now because OnOK does not read the combo again when the fields are kept.
  m_strNewTable = m_wndNewTable.GetLBText(sel);
  if (CWnd* pButton = GetDlgItem(static_cast<int>(IDC_SELECT_TABLE))) pButton->EnableWindow(FALSE);
  m_wndNewTable.EnableWindow(FALSE);
  m_bTableChosen = TRUE;
  if (!m_bCompact) return;

  // Without any old field there is nothing to match, and m_bKeepFields lets OK close without going
  // through the labels.
  if (m_wndOldField.GetCount() == 0) {
    m_bKeepFields = TRUE;
    return;
  }
  // A field counts as found only under its own name (letter case aside): a new field that merely
  // begins with the old name is another field, and the label would print nothing.
  bool bAllFound = true;
  // Stops at the first missing name. Old fields NAME and PRICE against new fields Name and Cost:
  // NAME is found, PRICE is not, and the dialog grows to the full form.
  for (int i = 0, n = m_wndOldField.GetCount(); i < n && bAllFound; ++i)
    bAllFound = m_wndNewField.FindStringExact(-1, m_wndOldField.GetLBText(i).c_str()) >= 0;
  if (bAllFound) {
    m_wndOldField.EnableWindow(FALSE);
    m_wndNewField.EnableWindow(FALSE);
    m_bKeepFields = TRUE;
    return;
  }
  AfxMessageBox(LoadResString(IDS_FIELDS_DIFFER));
  // Set explicitly because a table chosen before a Reset may have left it TRUE, and OnOK would
  // then skip ConnectLabels.
  m_bKeepFields = FALSE;
  // m_bCompact stays set after growing, so a table chosen after a Reset is compared again in the
  // same way.
  ShowFullForm();
}

void CNewDBConnectDlg::OnConnect() {
  if (m_wndOldField.GetCount() == 0) {
    vel::ShowMessageBox(this, LoadResString(IDS_NOTHING_TO_CONNECT), LoadResString(IDS_CONNECT_ERROR),
                        MB_OK | MB_ICONERROR);
    return;
  }
  const int oldSel = m_wndOldField.GetCurSel();
  if (oldSel < 0) {
    AfxMessageBox(LoadResString(IDS_CHOOSE_OLD_FIELD));
    return;
  }
  const int newSel = m_wndNewField.GetCurSel();
  if (newSel < 0) {
    AfxMessageBox(LoadResString(IDS_CHOOSE_NEW_FIELD));
    return;
  }
  // Requiring the fixed table keeps the pairs to one table: its combo is disabled while
  // m_bTableChosen is set, and OnReset empties the pairs before another can be chosen.
  if (!m_bTableChosen) {
    vel::ShowMessageBox(this, LoadResString(IDS_CHOOSE_TABLE), LoadResString(IDS_TABLE_ERROR),
                        MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The pair takes the same index in both connected lists.
  const std::string oldName = m_wndOldField.GetLBText(oldSel), newName = m_wndNewField.GetLBText(newSel);
  // Both names were copied beforehand, since deleting an item makes its index refer to another
  // one.
  m_wndOldField.DeleteString(static_cast<UINT>(oldSel));
  m_wndNewField.DeleteString(static_cast<UINT>(newSel));
  // ConnectLabels and the selection handlers find a partner by index alone, so an entry added to
  // one list without the other would misalign the later pairs.
  m_wndOldConnected.AddString(oldName.c_str());
  m_wndNewConnected.AddString(newName.c_str());
  if (m_wndOldField.GetCount() == 0)
    m_wndOldField.ResetContent();
  else
    m_wndOldField.SetCurSel(0);
  // No new field stays chosen: the next pair is the user's own choice.
  if (m_wndNewField.GetCount() == 0)
    m_wndNewField.ResetContent();
  else
    m_wndNewField.SetCurSel(-1);
}

void CNewDBConnectDlg::OnReset() {
  if (vel::ShowMessageBox(this, LoadResString(IDS_ASK_DISCONNECT), LoadResString(IDS_RESET_CAPTION),
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Both fills are needed: the first empties the old half of the connected pairs, the second the
  // new half.
  FillOldFields();
  FillNewTables();
  m_bTableChosen = FALSE;
  if (CWnd* pButton = GetDlgItem(static_cast<int>(IDC_SELECT_TABLE))) pButton->EnableWindow(TRUE);
}

void CNewDBConnectDlg::OnOK() {
  if (!m_bTableChosen) {
    AfxMessageBox(LoadResString(IDS_CHOOSE_TABLE));
    return;
  }
  // With the fields kept, no label is touched and RevertLabels has nothing to take back; the
  // caller just gets m_strNewTable.
  if (!m_bKeepFields) {
    // Visible labels of the fields still listed would be removed from the page, so the user
    // confirms first. Any answer but Yes keeps the dialog open with its pairs intact.
    if (m_wndOldField.GetCount() > 0 &&
        vel::ShowMessageBox(this, LoadResString(IDS_FIELDS_LEFT), LoadResString(IDS_CONNECT_TO_LABELS),
                            MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    // The combo is disabled by now, but a disabled combo keeps its selection.
    const int sel = m_wndNewTable.GetCurSel();
    if (sel >= 0) m_strNewTable = m_wndNewTable.GetLBText(sel);
    ConnectLabels();
  }
  CDialog::OnOK();
}

// ---- the labels ---------------------------------------------------------------------------------

void CNewDBConnectDlg::ConnectLabels() {
  // Starts a fresh record, so that RevertLabels takes back this run only.
  m_renamed.clear();
  m_bRemoved = FALSE;
  COnePage* pPage = m_pDoc ? m_pDoc->GetCurrentPage() : nullptr;
  if (!pPage) return;
  // Gathered during the walk and removed together afterwards, which gives a single undo step and
  // leaves the object list alone while it is being walked.
  CDrawObjList unconnected;
  for (CDrawObj* pObj : pPage->m_objects) {
    auto* pLabel = dynamic_cast<CLabelTextBox*>(pObj);
    if (!pLabel || pLabel->m_nKind != kLabelDatabaseField) continue;
    // The connection of the label's own field, letter case aside; hidden and grouped labels are
    // connected too, so that an undo or an ungroup brings them back with the new field.
    const int i = m_wndOldConnected.FindStringExact(-1, pLabel->m_strField.c_str());
    if (i >= 0) {
      // The old field and characters are saved before either is overwritten.
      Renamed renamed{pLabel, pLabel->m_strField, std::string()};
      pLabel->GetText(renamed.characters);
      m_renamed.push_back(std::move(renamed));
      pLabel->m_strField = ItemText(m_wndNewConnected, i);
      // The label's characters become table and field joined by a dot: table Goods and field Price
      // give "Goods.Price".
      pLabel->SetText(m_strNewTable + "." + pLabel->m_strField, m_pView);
      pLabel->Invalidate();
    } else if (!pLabel->m_bHidden && !pLabel->m_bGrouped) {
      // A hidden label belongs to an undo step and a grouped one to its group: neither is
      // taken away here.
      unconnected.push_back(pLabel);
    }
  }
  // Removal goes through the view's selection and undo, so without a view the unconnected labels
  // stay on the page.
  if (!unconnected.empty() && m_pView) {
    // Removed as the delete command removes: hidden by one undo step, which Undo reverses.
    m_pView->m_selection = unconnected;
    // The hint is given the address of the view's selection, so the selection must stay filled
    // until the views have been told and the action has run.
    CDrawObjListHint leaving(&m_pView->m_selection);
    m_pDoc->UpdateAllViews(nullptr, kHintRemoving, &leaving);
    // The result is kept so that RevertLabels calls Undo only when a removal took place.
    m_bRemoved = m_pView->DoAction(2);
    m_pView->m_selection.clear();
  }
  if (!m_renamed.empty() || m_bRemoved) m_pDoc->SetModifiedFlag();
}

void CNewDBConnectDlg::RevertLabels() {
  // Taken back in reverse order of the changes, with the removal undone last. The saved characters
  // are restored as they were, not rebuilt from the field name.
  for (auto it = m_renamed.rbegin(); it != m_renamed.rend(); ++it) {
    it->pLabel->m_strField = it->field;
    it->pLabel->SetText(it->characters, m_pView);
    it->pLabel->Invalidate();
  }
  m_renamed.clear();
  // Relies on the removal still being the view's latest undo step, so the caller must not add
  // another step before reverting.
  if (m_bRemoved && m_pView) m_pView->Undo();
  // With the record emptied and this flag cleared, a second call does nothing.
  m_bRemoved = FALSE;
}
