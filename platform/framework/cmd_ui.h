// The state of one user-interface item (menu entry, tool-bar button, status pane) while the
// update handlers of its command run.
//
// Each of Enable, SetCheck, SetRadio and SetText records that it was called; a handler that calls
// none of them leaves the item as it was. DoUpdate runs the update handler found on the route and,
// when none exists and the caller asks for it, disables the item unless some object on the route
// handles the command itself.
#pragma once

#include <optional>
#include <string>

#include "platform/base/types.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);  // 0 unchecked, 1 checked, 2 indeterminate
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(const std::string& text);

  // Runs the update of this item along the route that starts at pTarget.
  void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;
  CWnd* m_pOther = nullptr;  // the bar or control the item belongs to, when it is not a menu

  // What the handlers asked for; empty when they did not touch that part of the item.
  std::optional<bool> m_enabled;
  std::optional<int> m_check;
  std::optional<bool> m_radio;
  std::optional<std::string> m_text;
  // True when an update handler was found on the route.
  bool m_bHandled = false;
};
