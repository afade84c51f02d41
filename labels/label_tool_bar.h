// The label bar (bar 4502, tool bar 414): shown by the main frame while the active drawing view has
// a label data source open. It carries the list of the source's fields and the buttons of the Label
// menu. Choosing an entry of the list gives the selected label field its field, fixed text or
// serial number, or, while the label tool is current, chooses what the next label shows.
//
// The bar keeps copies of the view it serves, the database and the table whose fields it lists; it
// does not follow later changes of the view until the main frame (UpdateLabelBar) refills it.
#pragma once

#include <string>

#include "labels/label_field_combo.h"
#include "shell/color_tool_bar.h"

class CDrawView;

class CLabelToolBar : public CColorToolBar {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT kIdFieldCombo = 1620;
  static constexpr int kBarHeight = 34;
  static constexpr int kFieldHeight = 16;

  CLabelToolBar() = default;

  // Makes the field list in the place of the button at nIndex: nWidth wide, dropping nDropHeight,
  // with the style; the button becomes a separator of that width and the next one a separator of
  // width 0. The bar is then 34 pixels high. FALSE when the list cannot be made.
  BOOL CreateFieldCombo(int nIndex, int nWidth, int nDropHeight, DWORD dwStyle);
  // Refills the list from the view's source kind, m_strDBPath and m_strTable, and selects the
  // view's chosen entry.
  void FillFieldCombo();
  // CBN_SELCHANGE of the list: the entry becomes the view's choice and, with the select tool and one
  // selected label field, that label's field.
  void OnFieldSelect();
  // The query (33314) of the active drawing view: the query settings dialog over the document's
  // rows; OK filters the view's records and keeps the rows (label_tool_bar_query.cpp).
  void OnLabelQuery();
  // The query result (33315): the records of the view's source in the record list, showing only;
  // a database source whose merge takes chosen records lists only those.
  void OnQueryResult();
  // The label preview (33317) of the active drawing view.
  void OnLabelPreview();
  // Template edit (33313) and database selection (33316) on m_pView (label_tool_bar_dialogs.cpp).
  void OnTemplateEdit();
  void OnSelectDatabase();

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

  // ---- state, in the order of the bar's definition
  std::string m_strSourceName;  // the source's file name without folder and extension
  std::string m_strTable;
  CDrawView* m_pView = nullptr;
  std::string m_strDBPath;
  CLabelFieldCombo m_wndFieldCombo;
  // Set when a field is chosen while the select tool is current (it went to a selected label), and
  // cleared when one is chosen for the label tool; the label tool reads it.
  BOOL m_bFieldSync = FALSE;

 private:
  int m_nBarHeight = 0;  // 0 until the field list is made
};
