// The base of every object that receives commands, and the per-class command tables.
//
// A class that handles commands declares VEL_DECLARE_COMMAND_TABLE() in its body and lists its
// entries in its source file:
//
//   VEL_BEGIN_COMMAND_TABLE(CMyView, CView)
//     VEL_ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
//     VEL_ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
//     VEL_ON_COMMAND_RANGE(ID_TOOL_FIRST, ID_TOOL_LAST, OnTool)          // void OnTool(UINT nID)
//     VEL_ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_FIRST, ID_TOOL_LAST, OnUpdateTool)
//   VEL_END_COMMAND_TABLE()
//
// Control notifications have entries of their own: VEL_ON_CONTROL (WM_COMMAND codes such as
// EN_CHANGE) and VEL_ON_NOTIFY (WM_NOTIFY codes, a handler of the header and the result). The
// _REFLECT forms stand in a control's own table: the parent reflects the control's notification to
// the control first, and a control that handles it keeps it from the parent.
//
// OnCmdMsg searches the class's own table, then the table of the base named in BEGIN, and so on
// up to CCmdTarget, so a derived class's entry wins over its base's for the same id. Classes that
// route further (views to their document, frames to their active view and the application)
// override OnCmdMsg.
#pragma once

#include <cstddef>

#include "platform/archive/object.h"
#include "platform/framework/cmd_ui.h"

class CCmdTarget;
struct NMHDR;

// The codes OnCmdMsg receives: run the command, or run its update handler on a CCmdUI, or (with a
// NotifyExtra) the handler of a WM_NOTIFY notification.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
constexpr int CN_NOTIFY = -2;

// What OnCmdMsg carries for CN_NOTIFY: the notification's header and where its result goes.
struct NotifyExtra {
  NMHDR* pNMHDR;
  LRESULT* pResult;
};

// Filled by OnCmdMsg instead of running a command handler when the caller only asks whether one
// exists on the route (the automatic disabling of unhandled commands).
struct CmdHandlerProbe {
  CCmdTarget* pTarget = nullptr;
};

struct CommandEntry {
  UINT nFirst;
  UINT nLast;
  void (*pfnCommand)(CCmdTarget* pThis, UINT nID);       // null in an update entry
  void (*pfnUpdate)(CCmdTarget* pThis, CCmdUI* pCmdUI);  // null in a command entry
  // A control notification entry: the notification code (OnCmdMsg's nCode above 0, or the WM_NOTIFY
  // code); 0 for the entries of commands (menus, accelerators, button clicks).
  UINT nNotify = 0;
  // A WM_NOTIFY entry: FALSE lets the notification go on to the next handler on the route.
  BOOL (*pfnNotify)(CCmdTarget* pThis, UINT nID, NMHDR* pNMHDR, LRESULT* pResult) = nullptr;
  // kReflectedEntry: an entry of a control for its own reflected notification.
  UINT nFlags = 0;
};
constexpr UINT kReflectedEntry = 1;

struct CommandTable {
  const CommandTable* (*pfnGetBase)();  // null for CCmdTarget's own table
  const CommandEntry* pEntries;         // ends with an entry whose handlers are all null
};

class CCmdTarget : public CObject {
  VEL_DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Runs the command (nCode CN_COMMAND; with pProbe, only reports the handler), its update
  // handler (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI), or the handler of a control's
  // notification (nCode the notification code, above 0). TRUE when a handler was found.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CmdHandlerProbe* pProbe);

  static const CommandTable* GetThisCommandTable();
  virtual const CommandTable* GetCommandTable() const { return GetThisCommandTable(); }

  // Runs this object's handler of a notification reflected to it: a WM_COMMAND code (pNMHDR null)
  // or a WM_NOTIFY header. TRUE when a reflected entry handled it.
  BOOL DispatchReflected(UINT nCode, NMHDR* pNMHDR, LRESULT* pResult);

 protected:
  // Searches this object's own tables only (no further routing).
  BOOL DispatchCommandTables(UINT nID, int nCode, void* pExtra, CmdHandlerProbe* pProbe);
};

#define VEL_DECLARE_COMMAND_TABLE()                   \
 public:                                              \
  static const ::CommandTable* GetThisCommandTable(); \
  const ::CommandTable* GetCommandTable() const override { return GetThisCommandTable(); }

#define VEL_BEGIN_COMMAND_TABLE(class_name, base_name)      \
  const ::CommandTable* class_name::GetThisCommandTable() { \
    using ThisClass = class_name;                           \
    using BaseClass = base_name;                            \
    static const ::CommandEntry entries[] = {
#define VEL_ON_COMMAND(id, member)               \
  {static_cast<UINT>(id), static_cast<UINT>(id), \
   [](::CCmdTarget* p, UINT) { static_cast<ThisClass*>(p)->member(); }, nullptr},
#define VEL_ON_COMMAND_RANGE(first, last, member)     \
  {static_cast<UINT>(first), static_cast<UINT>(last), \
   [](::CCmdTarget* p, UINT nID) { static_cast<ThisClass*>(p)->member(nID); }, nullptr},
#define VEL_ON_UPDATE_COMMAND_UI(id, member)              \
  {static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
   [](::CCmdTarget* p, ::CCmdUI* pCmdUI) { static_cast<ThisClass*>(p)->member(pCmdUI); }},
#define VEL_ON_UPDATE_COMMAND_UI_RANGE(first, last, member)    \
  {static_cast<UINT>(first), static_cast<UINT>(last), nullptr, \
   [](::CCmdTarget* p, ::CCmdUI* pCmdUI) { static_cast<ThisClass*>(p)->member(pCmdUI); }},
// A notification a control sends its parent (EN_CHANGE, CBN_SELCHANGE, ...): void member().
// BN_CLICKED is code 0, the code of commands, so a button click runs its VEL_ON_COMMAND entry.
#define VEL_ON_CONTROL(code, id, member)         \
  {static_cast<UINT>(id), static_cast<UINT>(id), \
   [](::CCmdTarget* p, UINT) { static_cast<ThisClass*>(p)->member(); }, nullptr, static_cast<UINT>(code)},
// A WM_NOTIFY notification: void member(NMHDR*, LRESULT*).
#define VEL_ON_NOTIFY(code, id, member)                                 \
  {static_cast<UINT>(id),                                               \
   static_cast<UINT>(id),                                               \
   nullptr,                                                             \
   nullptr,                                                             \
   static_cast<UINT>(code),                                             \
   [](::CCmdTarget* p, UINT, ::NMHDR* pHdr, LRESULT* pResult) -> BOOL { \
     static_cast<ThisClass*>(p)->member(pHdr, pResult);                 \
     return TRUE;                                                       \
   }},
// A notification of any control in the range: BOOL member(UINT id, NMHDR*, LRESULT*); FALSE passes
// it on.
#define VEL_ON_NOTIFY_EX_RANGE(code, first, last, member)                   \
  {static_cast<UINT>(first),                                                \
   static_cast<UINT>(last),                                                 \
   nullptr,                                                                 \
   nullptr,                                                                 \
   static_cast<UINT>(code),                                                 \
   [](::CCmdTarget* p, UINT nID, ::NMHDR* pHdr, LRESULT* pResult) -> BOOL { \
     return static_cast<ThisClass*>(p)->member(nID, pHdr, pResult);         \
   }},
// A control's own notification, reflected to it by its parent: void member(NMHDR*, LRESULT*).
#define VEL_ON_NOTIFY_REFLECT(code, member)                             \
  {0,                                                                   \
   0xFFFFFFFFu,                                                         \
   nullptr,                                                             \
   nullptr,                                                             \
   static_cast<UINT>(code),                                             \
   [](::CCmdTarget* p, UINT, ::NMHDR* pHdr, LRESULT* pResult) -> BOOL { \
     static_cast<ThisClass*>(p)->member(pHdr, pResult);                 \
     return TRUE;                                                       \
   },                                                                   \
   ::kReflectedEntry},
// A control's own WM_COMMAND notification (BN_CLICKED, EN_CHANGE, ...), reflected to it: void member().
#define VEL_ON_CONTROL_REFLECT(code, member)                            \
  {0,                                                                   \
   0xFFFFFFFFu,                                                         \
   [](::CCmdTarget* p, UINT) { static_cast<ThisClass*>(p)->member(); }, \
   nullptr,                                                             \
   static_cast<UINT>(code),                                             \
   nullptr,                                                             \
   ::kReflectedEntry},
#define VEL_ON_BN_CLICKED(id, member) VEL_ON_COMMAND(id, member)
#define VEL_ON_EN_CHANGE(id, member) VEL_ON_CONTROL(0x0300, id, member)
#define VEL_ON_EN_KILLFOCUS(id, member) VEL_ON_CONTROL(0x0200, id, member)
#define VEL_ON_EN_UPDATE(id, member) VEL_ON_CONTROL(0x0400, id, member)
#define VEL_ON_CBN_SELCHANGE(id, member) VEL_ON_CONTROL(1, id, member)
#define VEL_ON_CBN_SELENDOK(id, member) VEL_ON_CONTROL(9, id, member)
#define VEL_ON_CBN_EDITCHANGE(id, member) VEL_ON_CONTROL(5, id, member)
#define VEL_ON_LBN_SELCHANGE(id, member) VEL_ON_CONTROL(1, id, member)
#define VEL_ON_LBN_DBLCLK(id, member) VEL_ON_CONTROL(2, id, member)

#define VEL_END_COMMAND_TABLE()                                                \
  { 0, 0, nullptr, nullptr }                                                   \
  }                                                                            \
  ;                                                                            \
  static const ::CommandTable table{&BaseClass::GetThisCommandTable, entries}; \
  return &table;                                                               \
  }
