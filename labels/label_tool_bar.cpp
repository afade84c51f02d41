#include "labels/label_tool_bar.h"

#include <cstdio>

#include "labels/address_book.h"
#include "labels/label_source.h"
#include "labels/label_text_box.h"
#include "labels/record_list_dlg.h"
#include "model/draw_doc.h"
#include "platform/dao/dao.h"
#include "platform/framework/message_box.h"
#include "platform/framework/print_preview.h"
#include "shell/res_string.h"
#include "view/draw_view.h"
#include "view/tool.h"

namespace {

constexpr UINT IDS_FIELD_N = 59598;
constexpr UINT IDS_NO_RECORDS = 59607;
constexpr UINT IDS_SERIAL_ENTRY = 59636;
constexpr UINT IDS_FIXED_ENTRY = 59637;
constexpr UINT IDS_FIXED_TEXT = 59638;
constexpr UINT IDS_SERIAL_TEXT = 59639;
// The framework's print-preview bar.
constexpr UINT kPreviewToolBar = 30723;

// The field names of a text-file source: "ﾌｨｰﾙﾄﾞ1" and on.
std::string TextFieldName(int n) {
  char text[64];
  std::snprintf(text, sizeof text, LoadResString(IDS_FIELD_N).c_str(), n);
  return text;
}

// The SQL that opens a table or saved query by its name: a "]" in the name is doubled, so that the
// name cannot end the brackets.
std::string SelectAllFrom(const std::string& table) {
  std::string sql = "SELECT * FROM [";
  for (char c : table) {
    sql += c;
    if (c == ']') sql += ']';
  }
  return sql + "]";
}

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CLabelToolBar, CColorToolBar)
VEL_ON_CBN_SELCHANGE(CLabelToolBar::kIdFieldCombo, OnFieldSelect)
VEL_END_COMMAND_TABLE()

BOOL CLabelToolBar::CreateFieldCombo(int nIndex, int nWidth, int nDropHeight, DWORD dwStyle) {
  CRect rc;
  GetItemRect(nIndex, &rc);
  rc.right = rc.left + nWidth;
  rc.bottom = rc.top + nDropHeight;
  if (!m_wndFieldCombo.Create(dwStyle, rc, this, kIdFieldCombo)) return FALSE;
  m_wndFieldCombo.ShowWindow(SW_SHOW);

  SetButtonInfo(nIndex, kIdFieldCombo, TBBS_SEPARATOR, nWidth);
  if (nIndex + 1 < GetCount()) SetButtonInfo(nIndex + 1, ID_SEPARATOR, TBBS_SEPARATOR, 0);

  GetItemRect(nIndex, &rc);
  m_wndFieldCombo.SetWindowPos(nullptr, rc.left, rc.top + 4, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_wndFieldCombo.SetItemHeight(-1, kFieldHeight);
  m_nBarHeight = kBarHeight;
  return TRUE;
}

CSize CLabelToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize size = CColorToolBar::CalcFixedLayout(bStretch, bHorz);
  if (bHorz && m_nBarHeight > 0) size.cy = m_nBarHeight;
  return size;
}

// ---- the field list -----------------------------------------------------------------------------

void CLabelToolBar::FillFieldCombo() {
  if (!m_pView || !m_wndFieldCombo.GetSafeHwnd()) return;
  if (m_pView->m_nLabelSource == 0) {
    // A database object of the bar's own: the view's recordset keeps its position and filter.
    CDaoDatabase database;
    CDaoRecordset records(&database);
    try {
      OpenLabelDatabaseFile(database, m_strDBPath);
      records.Open(AFX_DAO_USE_DEFAULT_TYPE, SelectAllFrom(m_strTable), dbReadOnly);
      m_wndFieldCombo.ResetContent();
      m_wndFieldCombo.AddString(LoadResString(IDS_FIXED_ENTRY).c_str());
      m_wndFieldCombo.AddString(LoadResString(IDS_SERIAL_ENTRY).c_str());
      const int fields = records.GetFieldCount();
      const bool bAddressBook = m_pView->IsAddressBook();
      for (int k = 0; k < fields; ++k) {
        CDaoFieldInfo info;
        records.GetFieldInfo(k, info, AFX_DAO_PRIMARY_INFO);
        // One entry a column (entry k + 2 for column k): the address book's columns by their
        // display names, as far as its table of names reaches, a column past it by its own name.
        const std::string name = bAddressBook ? AddressBookDisplayName(k + 2, &records) : info.m_strName;
        m_wndFieldCombo.AddString(name.c_str());
      }
      records.Close();
      database.Close();
    } catch (CDaoException&) {
      // The list keeps what was added before the error; nothing is reported here.
    }
  } else if (m_pView->m_nLabelSource == 1) {
    m_wndFieldCombo.ResetContent();
    for (int n = 1; n <= m_pView->m_textRecords.m_nFields; ++n)
      m_wndFieldCombo.AddString(TextFieldName(n).c_str());
  }
  m_wndFieldCombo.SetCurSel(m_pView->m_nLabelField);
}

void CLabelToolBar::OnFieldSelect() {
  const int e = m_wndFieldCombo.GetCurSel();
  if (e < 0 || !m_pView) return;
  CDrawView* pView = m_pView;
  pView->m_nLabelField = e;
  if (pView->m_toolMode == kToolLabel) {
    // The label tool gives the next label it makes this entry.
    m_bFieldSync = FALSE;
    return;
  }
  if (pView->m_toolMode != kToolSelect) return;
  m_bFieldSync = TRUE;
  if (pView->m_selection.size() != 1) return;
  auto* pLabel = dynamic_cast<CLabelTextBox*>(pView->m_selection.front());
  if (!pLabel) return;

  const std::string entry = m_wndFieldCombo.GetLBText(e);
  std::string display;
  if (pView->m_nLabelSource == 1) {
    pLabel->m_nKind = kLabelTextFileField;
    pLabel->m_strField = entry;
    display = entry;
  } else if (e == 0) {
    pLabel->m_nKind = kLabelFixedText;
    display = LoadResString(IDS_FIXED_TEXT);
  } else if (e == 1) {
    pLabel->m_nKind = kLabelSerialNumber;
    display = LoadResString(IDS_SERIAL_TEXT);
  } else if (pView->IsAddressBook()) {
    pLabel->m_nKind = kLabelDatabaseField;
    const std::string column = AddressBookColumnName(e, &pView->m_labelRS);
    pLabel->m_strField = column.empty() ? entry : column;
    display = entry;
  } else {
    pLabel->m_nKind = kLabelDatabaseField;
    pLabel->m_strField = entry;
    display = pView->m_strLabelTable + "." + entry;
  }
  pLabel->m_strText = display;
  pLabel->SetText(display, pView);
  pLabel->Invalidate();
  if (CDrawDoc* pDoc = pView->GetDocument()) pDoc->SetModifiedFlag();
}

// ---- the label menu's commands ------------------------------------------------------------------

void CLabelToolBar::OnQueryResult() {
  CDrawView* pView = m_pView;
  if (!pView) return;
  if (pView->m_nLabelSource == kLabelSourceDatabase) {
    try {
      // Walked to the end, so that the count is known.
      pView->m_labelRS.MoveFirst();
      pView->m_labelRS.MoveLast();
    } catch (CDaoException&) {
      AfxMessageBox(LoadResString(IDS_NO_RECORDS));
      return;
    }
  } else if (pView->m_nLabelSource == kLabelSourceText) {
    if (pView->m_textRecords.GetRecordCount() == 0) {
      AfxMessageBox(LoadResString(IDS_NO_RECORDS));
      return;
    }
  } else {
    return;
  }
  CRecordListDlg dlg;
  dlg.ShowOnly(pView);
  dlg.DoModal();
}

void CLabelToolBar::OnLabelPreview() {
  CDrawView* pView = GetActiveDrawView();
  if (!pView) return;
  pView->m_bLabelPreview = TRUE;
  auto* pState = new CPrintPreviewState;
  pState->pViewActiveOld = pView;
  if (!pView->DoPrintPreview(kPreviewToolBar, pView, RUNTIME_CLASS(CPreviewView), pState)) {
    delete pState;
    // No preview runs, so none ends to clear the flag, which would keep the label bar away.
    pView->m_bLabelPreview = FALSE;
  }
}
