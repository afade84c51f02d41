// Menus: the menu resources (platform/ defines the table type and the registration, res/ and the
// tests register tables), the menu objects frames and popups show, and the tracking of popups at
// a screen point.
//
// A CMenu holds its items itself; the Qt menus a frame's menu bar or a tracked popup shows are
// built from it when they open, after the update handlers of its commands ran (as the framework
// does when a popup opens), so checks, radio marks, enabling and texts come from the command UI.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/messages.h"
#include "platform/framework/owner_draw.h"

class CWnd;
class CFrameWnd;
class CDC;

// Item flags (a state and a kind in one word, as the menu calls take them).
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MFT_RADIOCHECK = 0x0200;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// One entry of a menu resource: a command (text and id), a separator (MF_SEPARATOR) or a popup
// (its items non-empty, or MF_POPUP). Flags may carry MF_GRAYED, MF_CHECKED, MFT_RADIOCHECK.
struct MenuResourceItem {
  UINT flags = MF_STRING;
  UINT id = 0;
  std::string text;
  std::vector<MenuResourceItem> items;
};

void RegisterMenuResource(UINT nID, std::vector<MenuResourceItem> items);
// The registered menu, or null.
const std::vector<MenuResourceItem>* FindMenuResource(UINT nID);

class CMenu {
 public:
  CMenu();
  virtual ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  // A menu bar or popup from the registered resource; FALSE (and an empty menu) when none is.
  BOOL LoadMenu(UINT nIDResource);
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL DestroyMenu();
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }
  static CMenu* FromHandle(HMENU hMenu);  // null unless hMenu is a live menu

  // Items. nIDNewItem is the command id, or for MF_POPUP the HMENU of a popup whose ownership
  // passes to this menu. For MF_OWNERDRAW, lpszNewItem is not a text: itemData carries the
  // caller's value (AppendMenu's pointer argument as an integer).
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, ULONG_PTR itemData);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
  // A menu owns its popups: removing or deleting a popup item destroys the popup.
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);

  UINT GetMenuItemCount() const;
  // The command id at the position; -1 (as UINT) for a popup, 0 for a separator.
  UINT GetMenuItemID(int nPos) const;
  // The item's state flags (for a popup, its item count in the high byte); -1 when there is none.
  UINT GetMenuState(UINT nID, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, std::string& rString, UINT nFlags) const;
  std::string GetMenuString(UINT nIDItem, UINT nFlags) const;
  CMenu* GetSubMenu(int nPos) const;
  ULONG_PTR GetItemData(UINT nIDItem, UINT nFlags) const;

  // The previous check or enable state; -1 when there is no such item.
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);

  // Shows the popup at the screen point and lets the user choose. The owner's update handlers
  // run first (a command nobody handles is disabled when the owner is a frame). A chosen command
  // is posted to the owner as WM_COMMAND, or returned with TPM_RETURNCMD; 0 when the user
  // dismissed the menu or chose nothing that is enabled.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, const RECT* lpRect = nullptr);

  // Owner-drawn items are measured and drawn through these.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

  // Runs the update handlers of this menu's commands (not of its popups) along pTarget's
  // route and shows what they asked for; popups are updated when they open.
  void UpdateCommandUI(CWnd* pTarget, BOOL bDisableIfNoHndler);

  HMENU m_hMenu = nullptr;

  struct Item {
    UINT flags = 0;
    UINT id = 0;
    std::string text;
    ULONG_PTR itemData = 0;
    std::unique_ptr<CMenu> popup;  // owned popup
  };
  const std::vector<Item>& Items() const { return m_items; }

 private:
  int Find(UINT nItem, UINT nFlags) const;  // the position, or -1
  bool MakeItem(UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem, Item& item);
  void Build(const std::vector<MenuResourceItem>& items);
  std::vector<Item> m_items;
  bool m_bPopup = false;
};

namespace vel {

// The test seam for popups: while one is installed, TrackPopupMenu asks it instead of showing a
// menu. The chooser gets the menu (after the update handlers ran) and the screen point and returns
// the command id to choose, or 0 to dismiss. Without a chooser, a popup tracked in a test fails the
// test (like an unscripted message box) and chooses nothing.
class PopupMenuChooser {
 public:
  explicit PopupMenuChooser(std::function<UINT(CMenu* pMenu, CPoint pt)> choose);
  ~PopupMenuChooser();
  PopupMenuChooser(const PopupMenuChooser&) = delete;
  PopupMenuChooser& operator=(const PopupMenuChooser&) = delete;
  int Calls() const { return calls_; }

 private:
  friend BOOL TrackPopup(CMenu*, UINT, int, int, CWnd*);
  std::function<UINT(CMenu*, CPoint)> choose_;
  int calls_ = 0;
};

// Measures an owner-drawn item through its menu's MeasureItem; and draws it through DrawItem onto
// dc in rc (the Qt menus draw their owner-drawn items through these).
CSize MeasureOwnerDrawnItem(CMenu* pMenu, int nPos);
void DrawOwnerDrawnItem(CMenu* pMenu, int nPos, UINT itemAction, UINT itemState, CDC& dc, const RECT& rc);

}  // namespace vel
