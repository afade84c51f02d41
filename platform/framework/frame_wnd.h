// A frame window: a top-level main window (or, for MDI children, the frame inside the MDI area)
// that holds a view and, later, control bars at its four sides.
//
// Commands: WM_COMMAND from a menu or accelerator first runs the command's update handlers along
// the route; a command they disable is not run. The route is the active view (and through it its
// document), then the frame itself; a main frame then asks the application. Command-UI clients
// (menus, tool bars, status panes) register with the frame and are updated at idle time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/accelerator.h"
#include "platform/framework/create_context.h"
#include "platform/framework/wnd.h"

class CView;
class CDocument;
class CMenu;
class CControlBar;
class CDockState;
class CFrameWnd;

// Something that shows command states (a menu, a tool bar, a status bar) and updates them when
// the frame runs its idle update.
class CCmdUIClient {
 public:
  virtual ~CCmdUIClient() = default;
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
};

// The sides a docked bar may take.
enum class DockSide { Top, Bottom, Left, Right };

constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

struct WINDOWPLACEMENT {
  UINT length = sizeof(WINDOWPLACEMENT);
  UINT flags = 0;
  UINT showCmd = 0;
  POINT ptMinPosition{0, 0};
  POINT ptMaxPosition{0, 0};
  RECT rcNormalPosition{0, 0, 0, 0};
};
constexpr UINT WPF_SETMINPOSITION = 0x0001;
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

class CFrameWnd : public CWnd {
  VEL_DECLARE_DYNCREATE(CFrameWnd)
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  virtual CView* GetActiveView() const { return m_pViewActive; }
  virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();
  // The active MDI child for a main frame, else the frame itself.
  virtual CFrameWnd* GetActiveFrame() { return this; }
  virtual void ActivateFrame(int nCmdShow = -1);
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  // The frame's own title (the first line of its resource string), without a document's name.
  const std::string& GetTitle() const { return m_strTitle; }

  BOOL LoadAccelTable(UINT nIDResource);
  // The command of the frame's accelerator for a virtual key with the modifiers (FSHIFT,
  // FCONTROL, FALT); 0 when its table has none.
  WORD AcceleratorFor(UINT vk, BYTE modifiers) const;
  // The resource id LoadFrame loaded the frame from (its menu, accelerators, title and icon).
  UINT GetResourceId() const { return m_nIDHelp; }
  // The menu bar: LoadFrame loads the menu resource of the frame's id when one is registered.
  // SetMenu shows another menu (the caller keeps it alive while it is shown; null removes the
  // bar); DrawMenuBar shows changes made to the menu's top-level items.
  CMenu* GetMenu() const { return m_pMenu; }
  BOOL SetMenu(CMenu* pMenu);
  void DrawMenuBar();
  // A popup of this frame's menus is opening: runs the update handlers of its commands along the
  // frame's route (commands nobody handles are disabled while m_bAutoMenuEnable is set).
  virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  // The status bar's message pane (pane 0 of the bar AFX_IDW_STATUS_BAR of this frame, else of the
  // frame it lies in): a text, or the prompt of a command (its string's part before the first
  // line break; empty when it has none). Menus and fly-by bars show their prompts here.
  void SetMessageText(const char* lpszText);
  void SetMessageText(UINT nID);
  virtual void GetMessageString(UINT nID, std::string& rMessage) const;
  // A menu item is highlighted (its prompt shows) or the menu closed (flags 0xFFFF without a
  // menu: the pane is emptied); popups and separators show nothing.
  virtual void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
  // The state the command-UI clients and the gate last saw for a command (enabled when unseen).
  bool GetLastCommandState(UINT nID) const;
  void AddCmdUIClient(CCmdUIClient* pClient);
  void RemoveCmdUIClient(CCmdUIClient* pClient);
  // Runs the update handlers of every registered client (the idle update).
  virtual void OnIdleUpdateCmdUI();
  // Runs the update of one item along this frame's route and remembers its enabled state for
  // the command gate. Command-UI clients call this for each of their items.
  void RunCmdUIUpdate(CCmdUI& ui, BOOL bDisableIfNoHndler);
  // Records what an update of a command found, so that later updates that leave the item
  // untouched keep it.
  void NoteCommandState(UINT nID, bool bEnabled);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CmdHandlerProbe* pProbe) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Notifications take the command route; a tip's TTN_NEEDTEXT that nothing on it answers gets
  // the tip part of the string of the tool's id (vel::SetTipFromCommandString).
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
  // The window system's full-screen state (frame_full_screen.cpp). On: a main window covers its
  // screen without caption, borders or menu bar; a document window covers the MDI area without
  // its caption and borders. Off: the frame is an ordinary window again, shown normally, with its
  // caption and menu bar; the caller puts its placement back.
  void SetFullScreenState(BOOL bOn);
  BOOL IsFullScreenState() const;

  // Control bars. EnableDocking says at which sides (CBRS_ALIGN_*) bars may dock; DockControlBar
  // docks a bar at the side of the dock-bar id (AFX_IDW_DOCKBAR_*), or at the first side both
  // allow (top, bottom, left, right) for 0; FloatControlBar floats it in a small window whose top
  // left is the screen point, horizontal for CBRS_ALIGN_TOP or _BOTTOM, vertical otherwise.
  void EnableDocking(DWORD dwDockStyle);
  DWORD GetDockingStyle() const { return m_dwDockStyle; }
  void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, const RECT* lpRect = nullptr);
  void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = 0x2000 /* CBRS_ALIGN_TOP */);
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
  CControlBar* GetControlBar(UINT nID) const;
  // The bars' places and visibility as one record in the profile section, in our own format; a
  // record that is damaged or names a bar this frame does not have is refused as a whole (FALSE,
  // nothing changes).
  void SaveBarState(const char* lpszProfileName) const;
  BOOL LoadBarState(const char* lpszProfileName);
  // The bars' layout as records (dock_state.h), and a layout applied: FALSE, and nothing changes,
  // when a bar record names a bar this frame does not have.
  void GetDockState(CDockState& state) const;
  BOOL SetDockState(const CDockState& state);
  // Bars register themselves when created.
  void AddControlBar(CControlBar* pBar);
  void RemoveControlBar(CControlBar* pBar);

  // The slot of a docked-bar side: bars (built elsewhere) put their windows here. The widget is
  // platform-internal; code above platform/ uses the bars' own calls.
  void* GetDockSlot(DockSide side) const;

  BOOL m_bAutoMenuEnable = TRUE;

 protected:
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  CWnd* CreateView(CCreateContext* pContext, UINT nID);
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnClose() override;
  void OnDestroy() override;
  void PostNcDestroy() override;
  void OnSetFocus(CWnd* pOldWnd) override;
  // Opens every dropped file as a document, in the order dropped.
  void OnDropFiles(const std::vector<std::string>& paths) override;
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  // Whether the route of this frame ends at the application (main frames), or at the frame.
  virtual bool RoutesToApplication() const;

  CView* m_pViewActive = nullptr;
  UINT m_nIDHelp = 0;
  const std::vector<AccelEntry>* m_pAccel = nullptr;
  std::vector<CCmdUIClient*> m_clients;
  std::map<UINT, bool> m_commandState;
  std::string m_strTitle;
  std::unique_ptr<CMenu> m_menuDefault;  // the menu LoadFrame loaded
  CMenu* m_pMenu = nullptr;
  std::vector<CControlBar*> m_listControlBars;
  DWORD m_dwDockStyle = 0;
  // Puts the bar's window where its state says (a side's slot, its floating window, or hidden).
  void PlaceControlBar(CControlBar* pBar);

  friend class CView;
};
