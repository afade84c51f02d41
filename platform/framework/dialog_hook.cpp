/*
 * Keeps the list of living hooks in order of construction: each adds itself when made and removes
 * itself when destroyed. RunDialogHook searches it from the newest back.
 */
#include "platform/framework/dialog_hook.h"

#include <algorithm>
#include <vector>

namespace vel {
namespace {
std::vector<DialogHook*>& Hooks() {
  static std::vector<DialogHook*> hooks;
  return hooks;
}
}  // namespace

DialogHook::DialogHook(UINT nTemplateID, DialogOpenedHook hook) : id_(nTemplateID), hook_(std::move(hook)) {
  Hooks().push_back(this);
}

DialogHook::~DialogHook() { std::erase(Hooks(), this); }

bool RunDialogHook(UINT nTemplateID, CWnd* pDialog) {
  auto& hooks = Hooks();
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
    if ((*it)->id_ != nTemplateID) continue;
    DialogHook* h = *it;
    ++h->calls_;
    // The callback may add hooks and so move the vector's storage; the iterator is not used after
    // it. An empty callback still counts as an answer.
    if (h->hook_) h->hook_(pDialog);
    return true;
  }
  return false;
}

bool HasDialogHook(UINT nTemplateID) {
  return std::any_of(Hooks().begin(), Hooks().end(),
                     [&](const DialogHook* h) { return h->TemplateId() == nTemplateID; });
}

}  // namespace vel
