// The tab control of the database settings dialog: its two tabs choose the page; the dialog shows
// and hides the pages' controls itself.
#pragma once

#include "platform/framework/tab_ctrl.h"

class CDBSettingTab : public CTabCtrl {
 public:
  CDBSettingTab() = default;
};
