// The layout that the number (389) and date (391) query input templates share. Under the header
// line: the field's name, the first value with its condition, the join list, and the second value
// with its condition; a hint under each value, OK and Cancel below.
#pragma once

#include "labels/query_input_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"

inline DialogTemplate TwoConditionQueryTemplate(const char* caption,
                                                const CTwoConditionQueryDlg::Controls& ids,
                                                const char* hint) {
  constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  return {caption,
          380,
          76,
          {
              {ControlKind::Static, 0xFFFF, "ﾌｨｰﾙﾄﾞ", 7, 7, 70, 9, 0},
              {ControlKind::Static, 0xFFFF, "値1", 81, 7, 50, 9, 0},
              {ControlKind::Static, 0xFFFF, "条件1", 135, 7, 70, 9, 0},
              {ControlKind::Static, 0xFFFF, "And", 209, 7, 36, 9, 0},
              {ControlKind::Static, 0xFFFF, "値2", 249, 7, 50, 9, 0},
              {ControlKind::Static, 0xFFFF, "条件2", 303, 7, 70, 9, 0},
              {ControlKind::Edit, ids.nFieldName, "", 7, 18, 70, 13, ES_READONLY | ES_AUTOHSCROLL},
              {ControlKind::Edit, ids.nValue1, "", 81, 18, 50, 13, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
              {ControlKind::ComboBox, ids.nCondition1, "", 135, 18, 70, 80, kList},
              {ControlKind::ComboBox, ids.nJoin, "", 209, 18, 36, 60, kList},
              {ControlKind::Edit, ids.nValue2, "", 249, 18, 50, 13, ES_AUTOHSCROLL | WS_TABSTOP},
              {ControlKind::ComboBox, ids.nCondition2, "", 303, 18, 70, 80, kList},
              {ControlKind::Static, 0xFFFF, hint, 81, 34, 54, 9, 0},
              {ControlKind::Static, 0xFFFF, hint, 249, 34, 54, 9, 0},
              {ControlKind::DefPushButton, IDOK, "OK", 266, 55, 50, 14, WS_TABSTOP | WS_GROUP},
              {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 323, 55, 50, 14, WS_TABSTOP},
          },
          0};
}
