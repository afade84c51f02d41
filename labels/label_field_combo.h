// The label bar's field list (control 1620): the fields of the label data source and, for a
// database, the fixed-text and serial-number entries before them. It keys and looks like the text
// bar's lists; its tip and status text are those of its id ("ﾌｨｰﾙﾄﾞ選択").
#pragma once

#include "shell/tool_combo_box.h"

class CLabelFieldCombo : public CToolComboBox {
 public:
  CLabelFieldCombo() = default;
};
