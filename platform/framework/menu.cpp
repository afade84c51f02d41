/*
 * Keeps menus as trees of items in memory and builds Qt menus from them when they are shown.
 * Registered resource tables are copied into CMenu objects, and a process-wide map from handle to
 * live object lets a handle stand for a menu in MF_POPUP items and in Qt callbacks. Before a popup
 * is shown, the owner's update handlers write checks, enabling and texts into its items, and only
 * then does FillQtMenu turn the items into actions. A choice goes back to the owner as a posted
 * WM_COMMAND, or to TrackPopup's caller as the command id.
 */
#include "platform/framework/menu.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QWidgetAction>
#include <map>

#include "platform/framework/frame_wnd.h"
#include "platform/framework/menu_qt.h"
#include "platform/framework/message_box.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/image_dc.h"

namespace {

// A function-local static is built on first use, so tables can be registered from static
// initializers of other files, whatever order those run in.
std::map<UINT, std::vector<MenuResourceItem>>& Resources() {
  static std::map<UINT, std::vector<MenuResourceItem>> r;
  return r;
}

// Each menu with a non-null handle has its entry here: creating adds it, DestroyMenu erases it,
// and MakeItem points it at the new object when a popup changes hands.
std::map<HMENU, CMenu*>& LiveMenus() {
  static std::map<HMENU, CMenu*> m;
  return m;
}

// Handles count up in steps of 0x10, the first being 0x1010 and the next 0x1020. They are not
// reused, so the handle of a destroyed menu finds nothing instead of a newer menu.
HMENU NewHandle() {
  static uintptr_t next = 0x1000;
  return reinterpret_cast<HMENU>(next += 0x10);
}

vel::PopupMenuChooser* g_chooser = nullptr;

// Finds an enabled command item anywhere in the menu tree.
bool HasEnabledCommand(const CMenu* menu, UINT id) {
  for (const CMenu::Item& it : menu->Items()) {
    if (it.popup) {
      if (HasEnabledCommand(it.popup.get(), id)) return true;
    } else if (!(it.flags & MF_SEPARATOR) && it.id == id && !(it.flags & (MF_GRAYED | MF_DISABLED))) {
      return true;
    }
  }
  return false;
}

}  // namespace

void RegisterMenuResource(UINT nID, std::vector<MenuResourceItem> items) {
  // Registering an id again replaces its table; menus loaded earlier keep the items they copied.
  Resources()[nID] = std::move(items);
}

const std::vector<MenuResourceItem>* FindMenuResource(UINT nID) {
  // The pointer handed out stays valid while other ids are registered, because map nodes do not
  // move.
  auto it = Resources().find(nID);
  return it == Resources().end() ? nullptr : &it->second;
}

CMenu::CMenu() = default;

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU hMenu) {
  auto it = LiveMenus().find(hMenu);
  return it == LiveMenus().end() ? nullptr : it->second;
}

BOOL CMenu::CreateMenu() {
  // Drops the old handle and items first; otherwise the map would keep an entry for a handle this
  // object no longer has.
  DestroyMenu();
  m_hMenu = NewHandle();
  LiveMenus()[m_hMenu] = this;
  m_bPopup = false;
  return TRUE;
}

BOOL CMenu::CreatePopupMenu() {
  // CreateMenu resets m_bPopup to false, so the flag has to be set after it.
  CreateMenu();
  m_bPopup = true;
  return TRUE;
}

// Clearing the items destroys the owned popups, whose destructors take their own handles out of
// the map. The items go even when there is no handle, in which case the result is FALSE.
BOOL CMenu::DestroyMenu() {
  m_items.clear();
  if (m_hMenu == nullptr) return FALSE;
  LiveMenus().erase(m_hMenu);
  m_hMenu = nullptr;
  return TRUE;
}

void CMenu::Build(const std::vector<MenuResourceItem>& items) {
  for (const MenuResourceItem& r : items) {
    Item it;
    it.flags = r.flags;
    it.id = r.id;
    it.text = r.text;
    // Sub-items make an entry a popup even without MF_POPUP; the flag is needed only for a popup
    // that starts empty. The popup gets a handle of its own before it is filled, since the Qt side
    // later finds it by that handle.
    if (!r.items.empty() || (r.flags & MF_POPUP)) {
      it.flags |= MF_POPUP;
      it.id = 0;
      it.popup = std::make_unique<CMenu>();
      it.popup->CreatePopupMenu();
      it.popup->Build(r.items);
    }
    m_items.push_back(std::move(it));
  }
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
  // Created before the lookup, so an unknown id still discards what the menu held and leaves it
  // empty with a null handle.
  CreateMenu();
  const std::vector<MenuResourceItem>* res = FindMenuResource(nIDResource);
  if (res == nullptr) {
    DestroyMenu();
    return FALSE;
  }
  Build(*res);
  return TRUE;
}

bool CMenu::MakeItem(UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem, Item& item) {
  // MF_BYPOSITION says how the caller names a position and is no property of the item: 0x0408 (by
  // position, checked) is stored as 0x0008.
  item.flags = nFlags & ~MF_BYPOSITION;
  if (nFlags & MF_POPUP) {
    CMenu* sub = FromHandle(reinterpret_cast<HMENU>(nIDNewItem));
    if (sub == nullptr || sub == this) return false;
    // The popup's object stays the caller's; this menu keeps a menu of its own with the same
    // items and handle, so that the caller's object may go out of scope (the framework's
    // Detach pattern).
    auto owned = std::make_unique<CMenu>();
    owned->m_items = std::move(sub->m_items);
    owned->m_bPopup = true;
    owned->m_hMenu = sub->m_hMenu;
    LiveMenus()[owned->m_hMenu] = owned.get();
    // With its handle cleared, the caller's object can be destroyed without erasing the map entry
    // that now belongs to the new owner.
    sub->m_hMenu = nullptr;
    sub->m_items.clear();
    item.popup = std::move(owned);
    item.id = 0;
  } else {
    item.id = static_cast<UINT>(nIDNewItem);
  }
  // For an owner-drawn item the pointer is an opaque value and is not read as text; the itemData
  // overload of AppendMenu relies on this.
  if (nFlags & MF_OWNERDRAW)
    item.itemData = reinterpret_cast<ULONG_PTR>(lpszNewItem);
  else if (lpszNewItem != nullptr && !(nFlags & MF_SEPARATOR))
    item.text = lpszNewItem;
  return true;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem) {
  if (m_hMenu == nullptr) return FALSE;
  Item it;
  if (!MakeItem(nFlags, nIDNewItem, lpszNewItem, it)) return FALSE;
  m_items.push_back(std::move(it));
  return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, ULONG_PTR itemData) {
  // The integer travels as a pointer and comes back as itemData only with MF_OWNERDRAW. Without
  // that flag a non-zero value would be read as the address of a text.
  return AppendMenu(nFlags, nIDNewItem, reinterpret_cast<const char*>(itemData));
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem) {
  if (m_hMenu == nullptr) return FALSE;
  Item it;
  if (!MakeItem(nFlags, nIDNewItem, lpszNewItem, it)) return FALSE;
  int pos = Find(nPosition, nFlags);
  // A position past the end appends; a command that is not there fails.
  if (pos < 0) {
    if (!(nFlags & MF_BYPOSITION)) return FALSE;
    // For example, position 9 in a menu of three items becomes 3, the end.
    pos = static_cast<int>(m_items.size());
  }
  m_items.insert(m_items.begin() + pos, std::move(it));
  return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem) {
  // Looked up before MakeItem, so a position that does not exist leaves a popup passed in
  // nIDNewItem with its caller.
  const int pos = Find(nPosition, nFlags);
  if (pos < 0) return FALSE;
  Item it;
  if (!MakeItem(nFlags, nIDNewItem, lpszNewItem, it)) return FALSE;
  // The whole item is replaced: a check mark or graying not given again in nFlags is lost, and a
  // popup the old item owned is destroyed.
  m_items[static_cast<size_t>(pos)] = std::move(it);
  return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
  const int pos = Find(nPosition, nFlags);
  if (pos < 0) return FALSE;
  // The menu owns its popups, so a removed popup goes with its item.
  m_items.erase(m_items.begin() + pos);
  return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
  // Has the same effect as RemoveMenu; pointers got from GetSubMenu for this item are dangling
  // afterwards.
  const int pos = Find(nPosition, nFlags);
  if (pos < 0) return FALSE;
  m_items.erase(m_items.begin() + pos);
  return TRUE;
}

// By position, separators and popups count like other items. By command they are skipped, nested
// popups are not searched, and the first of several equal ids wins. MF_BYCOMMAND is 0, so a lookup
// is by command unless MF_BYPOSITION is set.
int CMenu::Find(UINT nItem, UINT nFlags) const {
  if (nFlags & MF_BYPOSITION) return nItem < m_items.size() ? static_cast<int>(nItem) : -1;
  for (size_t i = 0; i < m_items.size(); ++i)
    if (!m_items[i].popup && !(m_items[i].flags & MF_SEPARATOR) && m_items[i].id == nItem)
      return static_cast<int>(i);
  return -1;
}

UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(m_items.size()); }

UINT CMenu::GetMenuItemID(int nPos) const {
  if (nPos < 0 || static_cast<size_t>(nPos) >= m_items.size()) return static_cast<UINT>(-1);
  const Item& it = m_items[static_cast<size_t>(nPos)];
  if (it.popup) return static_cast<UINT>(-1);
  return (it.flags & MF_SEPARATOR) ? 0 : it.id;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  const int pos = Find(nID, nFlags);
  if (pos < 0) return static_cast<UINT>(-1);
  const Item& it = m_items[static_cast<size_t>(pos)];
  // A popup with three items and no other flags gives 0x0310. The count shares bits with the
  // higher item flags (one item gives 0x0100, the value of MF_OWNERDRAW), so test MF_POPUP before
  // reading those.
  if (it.popup) return (it.popup->GetMenuItemCount() << 8) | (it.flags & 0xFF) | MF_POPUP;
  return it.flags;
}

int CMenu::GetMenuString(UINT nIDItem, std::string& rString, UINT nFlags) const {
  const int pos = Find(nIDItem, nFlags);
  // A missing item empties the string and returns 0, the same result as an item without text.
  rString = pos < 0 ? std::string() : m_items[static_cast<size_t>(pos)].text;
  return static_cast<int>(rString.size());
}

std::string CMenu::GetMenuString(UINT nIDItem, UINT nFlags) const {
  std::string s;
  GetMenuString(nIDItem, s, nFlags);
  return s;
}

// The popup stays owned by this menu; null means a bad position or an item that is not a popup.
CMenu* CMenu::GetSubMenu(int nPos) const {
  if (nPos < 0 || static_cast<size_t>(nPos) >= m_items.size()) return nullptr;
  return m_items[static_cast<size_t>(nPos)].popup.get();
}

ULONG_PTR CMenu::GetItemData(UINT nIDItem, UINT nFlags) const {
  const int pos = Find(nIDItem, nFlags);
  return pos < 0 ? 0 : m_items[static_cast<size_t>(pos)].itemData;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  // nCheck carries both the lookup mode and the new state.
  const int pos = Find(nIDCheckItem, nCheck);
  if (pos < 0) return static_cast<UINT>(-1);
  Item& it = m_items[static_cast<size_t>(pos)];
  const UINT old = it.flags & MF_CHECKED;
  // The radio mark goes in either case: an item with 0x0208 checked again ends as 0x0008.
  it.flags = (it.flags & ~(MF_CHECKED | MFT_RADIOCHECK)) | (nCheck & MF_CHECKED);
  return old;
}

// The range is inclusive, and everything in it except nIDItem is unchecked. With ids 10, 11 and 12
// and nIDItem 11, only 11 keeps a mark. If nIDItem is not found in the range, the range ends with
// no mark and the result is FALSE.
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
  bool found = false;
  for (size_t i = 0; i < m_items.size(); ++i) {
    Item& it = m_items[i];
    if (it.popup || (it.flags & MF_SEPARATOR)) continue;
    const UINT key = (nFlags & MF_BYPOSITION) ? static_cast<UINT>(i) : it.id;
    if (key < nIDFirst || key > nIDLast) continue;
    if (key == nIDItem) {
      it.flags |= MF_CHECKED | MFT_RADIOCHECK;
      found = true;
    } else {
      it.flags &= ~(MF_CHECKED | MFT_RADIOCHECK);
    }
  }
  return found;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  const int pos = Find(nIDEnableItem, nEnable);
  if (pos < 0) return static_cast<UINT>(-1);
  Item& it = m_items[static_cast<size_t>(pos)];
  const UINT old = it.flags & (MF_GRAYED | MF_DISABLED);
  // MF_ENABLED is 0, so enabling simply clears both bits, and a returned 0 means the item was
  // enabled before.
  it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
  return old;
}

// Does nothing here; a menu with owner-drawn items overrides this and DrawItem.
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::UpdateCommandUI(CWnd* pTarget, BOOL bDisableIfNoHndler) {
  auto* frame = dynamic_cast<CFrameWnd*>(pTarget);
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].popup || (m_items[i].flags & MF_SEPARATOR) || m_items[i].id == 0) continue;
    CCmdUI ui;
    ui.m_nID = m_items[i].id;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_pMenu = this;
    if (frame)
      frame->RunCmdUIUpdate(ui, bDisableIfNoHndler);
    else if (pTarget)
      ui.DoUpdate(pTarget, bDisableIfNoHndler);
    // A handler may have rebuilt part of the menu (the recent-file entries) and moved the index
    // to the last item it made.
    i = ui.m_nIndex;
    // A handler may have left fewer items. The item is also fetched afresh below, because
    // inserting or erasing invalidates earlier references.
    if (i >= m_items.size()) break;
    Item& it = m_items[i];
    // The answer is applied only if the item at this index still has the id that was asked about.
    if (it.popup || it.id != ui.m_nID) continue;
    // Each state is optional: what no handler set stays as it was. Enabling clears both disabling
    // bits, while disabling sets only MF_GRAYED.
    if (ui.m_enabled)
      it.flags = *ui.m_enabled ? (it.flags & ~(MF_GRAYED | MF_DISABLED)) : (it.flags | MF_GRAYED);
    if (ui.m_check) it.flags = (it.flags & ~(MF_CHECKED | MFT_RADIOCHECK)) | (*ui.m_check ? MF_CHECKED : 0);
    // Applied after the plain check, so the radio state wins when a handler gave both.
    if (ui.m_radio)
      it.flags = *ui.m_radio ? (it.flags | MF_CHECKED | MFT_RADIOCHECK)
                             : (it.flags & ~(MF_CHECKED | MFT_RADIOCHECK));
    if (ui.m_text) it.text = *ui.m_text;
  }
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, const RECT*) {
  return vel::TrackPopup(this, nFlags, x, y, pWnd);
}

namespace vel {

PopupMenuChooser::PopupMenuChooser(std::function<UINT(CMenu*, CPoint)> choose) : choose_(std::move(choose)) {
  g_chooser = this;
}

PopupMenuChooser::~PopupMenuChooser() {
  // A chooser installed later has replaced this one and must stay in place.
  if (g_chooser == this) g_chooser = nullptr;
}

// nPos must be a valid position; it is not checked here. MeasureItem is virtual, so the class of
// pMenu decides the size.
CSize MeasureOwnerDrawnItem(CMenu* pMenu, int nPos) {
  const CMenu::Item& it = pMenu->Items()[static_cast<size_t>(nPos)];
  MEASUREITEMSTRUCT mis;
  mis.CtlType = ODT_MENU;
  mis.itemID = it.id;
  mis.itemData = it.itemData;
  pMenu->MeasureItem(&mis);
  return CSize(static_cast<int>(mis.itemWidth), static_cast<int>(mis.itemHeight));
}

void DrawOwnerDrawnItem(CMenu* pMenu, int nPos, UINT itemAction, UINT itemState, CDC& dc, const RECT& rc) {
  const CMenu::Item& it = pMenu->Items()[static_cast<size_t>(nPos)];
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_MENU;
  dis.itemID = it.id;
  dis.itemAction = itemAction;
  // The checked and grayed states come from the item and are added to what the caller passes, such
  // as a selected state.
  dis.itemState = itemState | ((it.flags & MF_CHECKED) ? ODS_CHECKED : 0) |
                  ((it.flags & (MF_GRAYED | MF_DISABLED)) ? ODS_GRAYED : 0);
  dis.hDC = dc.GetSafeHdc();
  dis.rcItem = rc;
  dis.itemData = it.itemData;
  pMenu->DrawItem(&dis);
}

namespace {

QString QtText(const std::string& text) { return QString::fromStdString(text); }

// The owner whose route a menu's commands take.
void RunInitPopup(CWnd* owner, CMenu* menu) {
  // Qt callbacks hold the owner as a bare pointer, so it is looked up before it is used.
  if (CWnd::FromHandle(owner) == nullptr || menu == nullptr) return;
  // A frame goes through its virtual OnInitMenuPopup, where CMDIFrameWnd, for one, adds its window
  // list before the items are turned into actions.
  if (auto* frame = dynamic_cast<CFrameWnd*>(owner))
    frame->OnInitMenuPopup(menu, 0, FALSE);
  else
    menu->UpdateCommandUI(owner, FALSE);
}

// The frame whose message pane shows the prompts of the owner's menus.
void SendMenuSelect(CWnd* owner, UINT id, UINT flags, HMENU hMenu) {
  if (CWnd::FromHandle(owner) == nullptr) return;
  CWnd* frame = dynamic_cast<CFrameWnd*>(owner);
  if (frame == nullptr) frame = owner->GetParentFrame();
  if (frame != nullptr)
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(hMenu));
}

}  // namespace

void ConnectMenuClose(QMenu* qmenu, CWnd* owner) {
  // Flags of 0xFFFF with a null menu are how WM_MENUSELECT says that the menu closed.
  QObject::connect(qmenu, &QMenu::aboutToHide, qmenu,
                   [owner]() { SendMenuSelect(owner, 0, 0xFFFF, nullptr); });
}

void FillQtMenu(QMenu* qmenu, CMenu* menu, CWnd* owner, bool sendCommands) {
  // A submenu is filled again at each opening, so the previous actions have to go first.
  qmenu->clear();
  const HMENU handle = menu->GetSafeHmenu();
  for (size_t i = 0; i < menu->Items().size(); ++i) {
    const CMenu::Item& it = menu->Items()[i];
    if (it.flags & MF_SEPARATOR) {
      qmenu->addSeparator();
      continue;
    }
    if (it.popup) {
      QMenu* sub = qmenu->addMenu(QtText(it.text));
      const HMENU subHandle = it.popup->GetSafeHmenu();
      // For a popup, WM_MENUSELECT carries the item's position instead of a command id.
      const UINT index = static_cast<UINT>(i);
      QObject::connect(sub->menuAction(), &QAction::hovered, sub,
                       [owner, index, handle]() { SendMenuSelect(owner, index, MF_POPUP, handle); });
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, subHandle, owner, sendCommands]() {
        CMenu* m = CMenu::FromHandle(subHandle);
        if (m == nullptr) return;
        RunInitPopup(owner, m);
        // Looked up again because the update handlers that just ran may have destroyed the menu.
        if ((m = CMenu::FromHandle(subHandle)) != nullptr) FillQtMenu(sub, m, owner, sendCommands);
      });
      continue;
    }
    QAction* action = nullptr;
    if (it.flags & MF_OWNERDRAW) {
      // The item is drawn once, unselected, into an image; a later change to it shows at the next
      // fill.
      const CSize size = MeasureOwnerDrawnItem(menu, static_cast<int>(i));
      // At least one pixel each way, since a QImage without area is null and cannot be painted on.
      QImage image(std::max(1, static_cast<int>(size.cx)), std::max(1, static_cast<int>(size.cy)),
                   QImage::Format_RGB32);
      image.fill(Qt::white);
      {
        // The inner scope ends the device context before the image is turned into a pixmap.
        CImageDC dc(&image);
        DrawOwnerDrawnItem(menu, static_cast<int>(i), ODA_DRAWENTIRE, 0, dc, CRect(0, 0, size.cx, size.cy));
      }
      auto* wa = new QWidgetAction(qmenu);
      auto* label = new QLabel();
      label->setPixmap(QPixmap::fromImage(image));
      wa->setDefaultWidget(label);
      action = wa;
      qmenu->addAction(action);
    } else {
      action = qmenu->addAction(QtText(it.text));
    }
    // TrackPopup reads the command id back from here.
    action->setData(static_cast<uint>(it.id));
    {
      // Only 16 bits fit, as the flags travel in the high word of wParam.
      const UINT id = it.id, flags = it.flags & 0xFFFF;
      QObject::connect(action, &QAction::hovered, action,
                       [owner, id, flags, handle]() { SendMenuSelect(owner, id, flags, handle); });
    }
    action->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
    if (it.flags & MF_CHECKED) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    // TrackPopup passes false, because it takes the choice from exec and would otherwise deliver
    // the command twice.
    if (sendCommands) {
      const UINT id = it.id;
      // Posted: the menu is done with its click before a command that may end its window runs.
      QObject::connect(action, &QAction::triggered, action, [owner, id]() {
        if (CWnd::FromHandle(owner)) owner->PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
      });
    }
  }
}

// Runs the update handlers, gets a choice from the chooser, the unscripted report or a real Qt
// menu, in that order, and then checks it. The check comes last, so a chooser that returns a
// grayed or unknown id gets 0 like a dismissal.
BOOL TrackPopup(CMenu* menu, UINT nFlags, int x, int y, CWnd* pWnd) {
  if (menu == nullptr || menu->GetSafeHmenu() == nullptr || CWnd::FromHandle(pWnd) == nullptr) return FALSE;
  RunInitPopup(pWnd, menu);
  UINT chosen = 0;
  if (g_chooser != nullptr) {
    ++g_chooser->calls_;
    chosen = g_chooser->choose_(menu, CPoint(x, y));
  } else if (ReportUnscriptedInteraction("unanswered popup menu")) {
    chosen = 0;
  } else {
    EnsureQtApplication();
    QMenu qmenu;
    FillQtMenu(&qmenu, menu, pWnd, false);
    ConnectMenuClose(&qmenu, pWnd);
    // Blocks until the menu closes and gives null when it was dismissed, which leaves chosen at 0.
    QAction* a = qmenu.exec(QPoint(x, y));
    if (a != nullptr) chosen = a->data().toUInt();
  }
  // Only an enabled command of this menu can be chosen.
  if (chosen == 0 || CMenu::FromHandle(menu->GetSafeHmenu()) != menu || !HasEnabledCommand(menu, chosen))
    return 0;
  // Here the result is the command id itself and nothing is posted; otherwise it is just TRUE.
  if (nFlags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  pWnd->PostMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return TRUE;
}

}  // namespace vel
