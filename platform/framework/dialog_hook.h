// The test seam for modal dialogs: a callback that runs when a dialog of a given template opens
// (after its controls are initialised), so that a test can set controls and press OK or Cancel.
#pragma once

#include <functional>

#include "platform/base/types.h"

class CWnd;

namespace vel {

using DialogOpenedHook = std::function<void(CWnd* pDialog)>;

// Installs the hook for one template id for the lifetime of the object; a later hook for the same
// id wins until it goes.
class DialogHook {
 public:
  DialogHook(UINT nTemplateID, DialogOpenedHook hook);
  ~DialogHook();
  DialogHook(const DialogHook&) = delete;
  DialogHook& operator=(const DialogHook&) = delete;
  int Calls() const { return calls_; }
  UINT TemplateId() const { return id_; }

 private:
  friend bool RunDialogHook(UINT, CWnd*);
  UINT id_;
  DialogOpenedHook hook_;
  int calls_ = 0;
};

// Called by the dialogs when a modal dialog has opened: runs the hook of its template and
// returns true when there was one.
bool RunDialogHook(UINT nTemplateID, CWnd* pDialog);
// True when a hook is installed for the template.
bool HasDialogHook(UINT nTemplateID);

}  // namespace vel
