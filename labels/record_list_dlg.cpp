/*
 * Runs the record list over one source, a recordset or a view's text records, either for looking
 * or for choosing. ShowOnly or ChooseFrom must run before DoModal, because OnInitDialog builds the
 * columns and the row count from the pointers and flags they set. SetItemCount then hands the list
 * the same source together with m_chosen, and from there the list fetches its cells by itself. In
 * selection mode a row number is the record number, so OnInitDialog and OnOK need no mapping
 * between them.
 */
#include "labels/record_list_dlg.h"

#include <cstdio>

#include "labels/text_record_set.h"
#include "platform/dao/dao.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDS_NONE_CHOSEN = 59599;  // "選択されたﾚｺｰﾄﾞがありません。"
constexpr UINT IDS_ALL_RECORDS = 59600;  // "全てのﾚｺｰﾄﾞを選択"
constexpr UINT IDS_FIELD_N = 59598;      // "ﾌｨｰﾙﾄﾞ%d"
constexpr int kColumnWidth = 100;

// Moves a control of the dialog, keeping its size; a control without a window is skipped.
void PlaceControl(CWnd* pDlg, UINT nID, int x, int y) {
  CWnd* pCtrl = pDlg->GetDlgItem(static_cast<int>(nID));
  if (pCtrl == nullptr || pCtrl->GetSafeHwnd() == nullptr) return;
  pCtrl->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CRecordListDlg::CRecordListDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CRecordListDlg::ShowOnly(CDrawView* pView) {
  m_pView = pView;
  m_bViewOnly = TRUE;
  m_pRecordset = nullptr;
  m_pTextRecords = nullptr;
  // Without a view both source pointers stay null, and the list opens with no columns and no rows.
  if (pView == nullptr) return;
  m_selectedRecords = pView->m_selectedRecords;
  m_bAllRecords = pView->m_bAllRecords;
  if (pView->m_nLabelSource == kLabelSourceText) {
    // A text file always lists all its lines: its merge prints them all.
    m_pTextRecords = &pView->m_textRecords;
    m_bShowAll = TRUE;
  } else {
    m_pRecordset = &pView->m_labelRS;
    m_bShowAll = pView->m_bAllRecords;
  }
}

void CRecordListDlg::ChooseFrom(CDaoRecordset* pRecordset, CDrawView* pView,
                                const std::list<DWORD>& records) {
  m_pRecordset = pRecordset;
  m_pTextRecords = nullptr;
  m_pView = pView;
  m_bViewOnly = FALSE;
  m_bShowAll = TRUE;
  m_selectedRecords = records;
  // Without a view, an empty choice stands for all records.
  m_bAllRecords = pView ? pView->m_bAllRecords : records.empty();
}

void CRecordListDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, static_cast<int>(IDC_LIST), m_wndList);
}

BOOL CRecordListDlg::OnInitDialog() {
  // The base call attaches m_wndList through DoDataExchange; the list calls below need its window.
  CDialog::OnInitDialog();
  m_wndList.LoadImageList();
  m_wndList.m_bShowAll = m_bShowAll;
  InsertColumns();
  SetItemCount();

  if (!m_bViewOnly) {
    // Rows must exist before they can be selected, so this follows SetItemCount. A record number
    // at or past the row count, as after a narrower filter, is passed over.
    const int rows = m_wndList.GetItemCount();
    for (DWORD record : m_selectedRecords)
      if (record < static_cast<DWORD>(rows))
        m_wndList.SetItemState(static_cast<int>(record), LVIS_SELECTED | LVIS_FOCUSED,
                               LVIS_SELECTED | LVIS_FOCUSED);
  }

  m_wndList.SetFocus();
  if (CWnd* pDeselect = GetDlgItem(static_cast<int>(IDC_DESELECT))) pDeselect->ShowWindow(SW_HIDE);
  if (m_bViewOnly)
    if (CWnd* pCancel = GetDlgItem(IDCANCEL)) pCancel->ShowWindow(SW_HIDE);
  // The controls stand where the dialog's size puts them from the start.
  CRect client;
  GetClientRect(&client);
  OnSize(SIZE_RESTORED, client.Width(), client.Height());
  // FALSE keeps the focus on the list; TRUE would let the dialog give it to its first control.
  return FALSE;
}

void CRecordListDlg::InsertColumns() {
  m_wndList.SetExtendedStyle(m_wndList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  if (m_pRecordset != nullptr) {
    try {
      const int fields = m_pRecordset->GetFieldCount();
      for (int i = 0; i < fields; ++i) {
        CDaoFieldInfo info;
        m_pRecordset->GetFieldInfo(i, info, AFX_DAO_PRIMARY_INFO);
        m_wndList.InsertColumn(i, info.m_strName.c_str(), LVCFMT_LEFT, kColumnWidth);
      }
    } catch (CDaoException&) {
      // A closed recordset has no fields to show.
    }
  } else if (m_pTextRecords != nullptr) {
    for (int i = 0; i < m_pTextRecords->m_nFields; ++i) {
      char title[64];
      std::snprintf(title, sizeof title, LoadResString(IDS_FIELD_N).c_str(), i + 1);
      m_wndList.InsertColumn(i, title, LVCFMT_LEFT, kColumnWidth);
    }
  }
}

long CRecordListDlg::CountRecords() {
  // Three chosen records make three rows, which the list's RowToRecord maps back to record
  // numbers; the recordset is not touched.
  if (!m_bShowAll) return static_cast<long>(m_selectedRecords.size());
  try {
    m_pRecordset->MoveFirst();
    return m_pRecordset->GetRecordCount();
  } catch (CDaoException&) {
    // No records (or no open recordset): an empty list.
    return 0;
  }
}

void CRecordListDlg::SetItemCount() {
  // The list holds a pointer to m_chosen, not a copy, and indexes it by row, which a std::list
  // does not offer. Its contents must therefore stay in step with the row count while the dialog
  // is open.
  m_chosen.assign(m_selectedRecords.begin(), m_selectedRecords.end());
  m_wndList.m_pRecordset = m_pRecordset;
  m_wndList.m_pTextRecords = m_pTextRecords;
  m_wndList.m_pView = m_pView;
  m_wndList.m_bViewOnly = m_bViewOnly;
  m_wndList.m_pChosen = &m_chosen;
  long rows = 0;
  int fields = 0;
  if (m_pRecordset != nullptr) {
    rows = CountRecords();
    try {
      fields = m_pRecordset->GetFieldCount();
    } catch (CDaoException&) {
      fields = 0;
    }
  } else if (m_pTextRecords != nullptr) {
    rows = m_pTextRecords->GetRecordCount();
    fields = m_pTextRecords->m_nFields;
  }
  // Column i shows field i, for every field the source has.
  m_wndList.m_fieldMap.resize(static_cast<size_t>(fields));
  for (int i = 0; i < fields; ++i) m_wndList.m_fieldMap[static_cast<size_t>(i)] = i;
  // Comes last, since the list may ask for cells as soon as it has rows.
  m_wndList.SetItemCountEx(static_cast<int>(rows), LVSICF_NOINVALIDATEALL);
}

void CRecordListDlg::OnOK() {
  if (m_bViewOnly) {
    EndDialog(IDOK);
    return;
  }
  std::list<DWORD> chosen;
  // The search starts before row 0 and goes on from each hit, so the record numbers are collected
  // once each and in ascending order.
  for (int row = m_wndList.GetNextItem(-1, LVNI_SELECTED); row >= 0;
       row = m_wndList.GetNextItem(row, LVNI_SELECTED))
    chosen.push_back(static_cast<DWORD>(row));
  if (chosen.empty()) {
    // Nothing chosen is no error: every record will be merged.
    MessageBox(LoadResString(IDS_NONE_CHOSEN), LoadResString(IDS_ALL_RECORDS), MB_OK);
    m_bAllRecords = TRUE;
  } else {
    m_bAllRecords = FALSE;
  }
  m_selectedRecords = std::move(chosen);
  EndDialog(IDOK);
}

void CRecordListDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  const int w = cx, h = cy;
  // A size message can arrive before the controls have windows, hence the checks here and in
  // PlaceControl.
  if (m_wndList.GetSafeHwnd() != nullptr) {
    CRect rc;
    // The screen rectangle is turned into client coordinates so that the list keeps its top left
    // corner and only its size changes. A client area of 400 x 300 gives a list of 375 x 229, OK
    // at (156, 268) and Cancel at (249, 268).
    m_wndList.GetWindowRect(&rc);
    ScreenToClient(&rc);
    m_wndList.SetWindowPos(nullptr, rc.left, rc.top, w - 25, h - 71, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  PlaceControl(this, IDOK, w / 2 - 44, h - 32);
  PlaceControl(this, IDC_DESELECT, w / 2 - 138, h - 32);
  PlaceControl(this, IDCANCEL, w / 2 + 49, h - 32);
  if (CWnd* pLine = GetDlgItem(static_cast<int>(IDC_LINE)); pLine && pLine->GetSafeHwnd())
    pLine->SetWindowPos(nullptr, 13, h - 47, w - 29, 2, SWP_NOZORDER | SWP_NOACTIVATE);
}
