// The new database connection dialog ("新しいﾃﾞｰﾀﾍﾞｰｽの接続", template 399): when a drawing that
// holds database-field labels moves to another Access database, it chooses the new table and
// connects the labels' field names to fields of that table. When every old field name is a field
// of the new table (the same name, letter case aside) the dialog stays compact and only the table
// is chosen; otherwise it grows to show the connection lists, where old fields are paired with new
// ones by hand.
//
// On OK the connected labels of the current page take their new field names; the visible labels
// whose field was left unconnected are removed from the page as one step of the view's undo, so
// that Undo brings them back. Hidden labels (which an undo step holds) and labels inside a group
// are never removed here. Cancel changes no label.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dao/dao.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/dialog.h"
#include "platform/framework/list_box.h"

class CDrawDoc;
class CDrawView;
class CLabelTextBox;

class CNewDBConnectDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 399;
  static constexpr UINT IDC_OLD_CONNECTED = 1680;
  static constexpr UINT IDC_NEW_CONNECTED = 1691;
  static constexpr UINT IDC_NEW_TABLE = 1689;
  static constexpr UINT IDC_NEW_FIELD = 1686;
  static constexpr UINT IDC_OLD_FIELD = 1683;
  static constexpr UINT IDC_OLD_TITLE = 1681;
  static constexpr UINT IDC_OLD_TABLE = 1682;
  static constexpr UINT IDC_NEW_TITLE = 1684;
  static constexpr UINT IDC_SELECT_TABLE = 1690;
  static constexpr UINT IDC_CONNECT = 1687;
  static constexpr UINT IDC_RESET = 1688;
  static constexpr UINT IDC_COMPACT_BOTTOM = 1011;
  // Where Cancel, OK, 1690 and 1688 stand in the compact form, and in the full form.
  static constexpr UINT IDC_COMPACT_CANCEL = 1911;
  static constexpr UINT IDC_COMPACT_OK = 1716;
  static constexpr UINT IDC_COMPACT_SELECT = 1906;
  static constexpr UINT IDC_COMPACT_RESET = 1907;
  static constexpr UINT IDC_FULL_CANCEL = 1912;
  static constexpr UINT IDC_FULL_OK = 1908;
  static constexpr UINT IDC_FULL_SELECT = 1910;
  static constexpr UINT IDC_FULL_RESET = 1909;

  explicit CNewDBConnectDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  void ShowCompactForm();
  void ShowFullForm();
  // The field names of the current page's database-field labels into 1683; the connections
  // emptied.
  void FillOldFields();
  // The tables and select queries of the new database into 1689; the new fields and their
  // connections emptied.
  void FillNewTables();
  void OnNewTableSelChange();
  void OnSelectTable();
  void OnConnect();
  void OnReset();
  void OnOldConnectedSelChange();
  void OnNewConnectedSelChange();

  // Gives the labels that OK changed their field names and characters back, and the removed ones
  // back to the page (through the view's undo). For a caller whose change of database failed
  // after OK; nothing when OK changed nothing.
  void RevertLabels();

  // ---- state, in the order of the dialog's definition
  CListBox m_wndOldConnected;
  CListBox m_wndNewConnected;
  CComboBox m_wndNewTable;
  CComboBox m_wndNewField;
  CComboBox m_wndOldField;
  std::string m_strOldTitle;
  std::string m_strOldTable;  // set by the caller
  std::string m_strNewTitle;
  std::string m_strNewPath;   // set by the caller
  std::string m_strOldPath;   // set by the caller
  std::string m_strNewTable;  // the chosen table, for the caller after OK
  CDaoDatabase m_newDB;
  CDaoRecordset m_newRS;
  CDrawView* m_pView = nullptr;  // set by the caller
  CDrawDoc* m_pDoc = nullptr;    // set by the caller
  BOOL m_bTableChosen = FALSE;
  BOOL m_bKeepFields = FALSE;
  BOOL m_bCompact = FALSE;  // set by the caller
  CRect m_rcFull;

 private:
  // What OK did to one label, to be undone by RevertLabels.
  struct Renamed {
    CLabelTextBox* pLabel;
    std::string field;
    std::string characters;
  };
  void ConnectLabels();
  // Moves the control to the place of the hidden button holding it, keeping its size.
  void MoveToPlaceOf(UINT nID, UINT nPlaceID);
  std::vector<Renamed> m_renamed;
  BOOL m_bRemoved = FALSE;  // OK pushed the removal of unconnected labels
};
