// The edit field of the Hanja input aid: tells its panel which character the caret is on, after
// every change of the text and after every click into the field.
#pragma once

#include "platform/framework/edit.h"

class CHanjaPanel;

class CHanjaEdit : public CEdit {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  // The field's own EN_CHANGE, reflected to it by the panel.
  void OnChange();

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;

 private:
  CHanjaPanel* Panel() const;
};
