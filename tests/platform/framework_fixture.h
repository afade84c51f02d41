// A small program for the framework tests: an application, a document holding a text and a
// number, a view, an MDI child frame and an MDI main frame. Each object records the commands it
// ran in one shared log, so tests can see where the routing delivered a command.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/mdi_child_wnd.h"
#include "platform/framework/mdi_frame_wnd.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"

namespace fwtest {

// Commands, each handled by the objects named in the fixture's tables.
constexpr UINT ID_VIEW_AND_DOC = 40001;
constexpr UINT ID_DOC_CHILD_MAIN = 40002;
constexpr UINT ID_CHILD_MAIN_APP = 40003;
constexpr UINT ID_MAIN_APP = 40004;
constexpr UINT ID_APP_ONLY = 40005;
// None of the fixture's command tables lists this ID, so it stands for a command without a
// handler.
constexpr UINT ID_NOBODY = 40006;
// The view and the document both handle this command, while the document's update handler disables
// it.
constexpr UINT ID_DISABLED_BY_DOC = 40007;
constexpr UINT ID_UNTOUCHED = 40008;
constexpr UINT ID_CHECKED = 40009;
constexpr UINT ID_TOOL_FIRST = 40020;
// The range includes both ends, so 40020 to 40029 makes ten commands sharing one handler.
constexpr UINT ID_TOOL_LAST = 40029;
// This ID and ID_SNAP exceed 32767 but fit in an unsigned 16-bit WORD. Passed through a signed
// 16-bit value, 59579 would turn into -5957 and no longer match its table entry.
constexpr UINT ID_LOCK = 59579;
constexpr UINT ID_SNAP = 32846;

// Selects both the main frame's string and its accelerator table.
constexpr UINT IDR_MAIN = 7110;
constexpr UINT IDR_DOC = 7129;

std::vector<std::string>& Log();

// Holds the arguments of one OnUpdate call. The pointers are not owned, so compare them only while
// their objects are alive.
struct UpdateRecord {
  CView* sender;
  LPARAM hint;
  CObject* pHint;
};

class TestDoc : public CDocument {
  VEL_DECLARE_DYNCREATE(TestDoc)
  VEL_DECLARE_COMMAND_TABLE()
 public:
  std::string text;
  int number = 0;
  // Makes Serialize throw when storing; loading is unaffected.
  bool failStoring = false;
  bool untouchedEnables = false;
  void Serialize(CArchive& ar) override;
  // Resets only the stored data; the two switches keep their values.
  void DeleteContents() override {
    text.clear();
    number = 0;
  }
  void OnViewAndDoc() { Log().push_back("doc"); }
  void OnDocChildMain() { Log().push_back("doc"); }
  void OnDisabled() { Log().push_back("doc:disabled-ran"); }
  void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  void OnUpdateUntouched(CCmdUI* pCmdUI) {
    // By default the handler leaves pCmdUI alone, so a test can see what the framework does with a
    // command whose update handler decides nothing.
    if (untouchedEnables) pCmdUI->Enable(TRUE);
  }
  void OnUntouched() { Log().push_back("doc:untouched"); }
};

class TestView : public CView {
  VEL_DECLARE_DYNCREATE(TestView)
  VEL_DECLARE_COMMAND_TABLE()
 public:
  std::vector<UpdateRecord> updates;
  std::vector<std::string> activations;
  int initialUpdates = 0;
  void OnDraw(CDC*) override {}
  void OnInitialUpdate() override {
    ++initialUpdates;
    CView::OnInitialUpdate();
  }
  // Only records the call and does not pass it to CView, so an update causes no repaint through
  // the base class.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
    updates.push_back({pSender, lHint, pHint});
  }
  void OnActivateView(BOOL bActivate, CView* pActivate, CView* pDeactive) override;
  void OnKeyDown(UINT nChar, UINT, UINT) override { Log().push_back("view:key " + std::to_string(nChar)); }
  void OnViewAndDoc() { Log().push_back("view"); }
  void OnTool(UINT nID) { Log().push_back("view:tool " + std::to_string(nID)); }
  // Marks one command of the range, 40022, and clears the mark on the others.
  void OnUpdateTool(CCmdUI* pCmdUI) { pCmdUI->SetRadio(pCmdUI->m_nID == ID_TOOL_FIRST + 2); }
  void OnUpdateChecked(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(1);
    pCmdUI->SetText("checked");
  }
  void OnChecked() { Log().push_back("view:checked"); }
  // Hides the base method to spare callers a cast. The unchecked cast holds because the fixture's
  // template pairs this view with TestDoc.
  TestDoc* GetDocument() const { return static_cast<TestDoc*>(CView::GetDocument()); }
};

class TestChildFrame : public CMDIChildWnd {
  VEL_DECLARE_DYNCREATE(TestChildFrame)
  VEL_DECLARE_COMMAND_TABLE()
 public:
  void OnDocChildMain() { Log().push_back("child"); }
  void OnChildMainApp() { Log().push_back("child"); }
};

class TestMainFrame : public CMDIFrameWnd {
  VEL_DECLARE_DYNCREATE(TestMainFrame)
  VEL_DECLARE_COMMAND_TABLE()
 public:
  void OnDocChildMain() { Log().push_back("main"); }
  void OnChildMainApp() { Log().push_back("main"); }
  void OnMainApp() { Log().push_back("main"); }
  void OnLock() { Log().push_back("main:lock"); }
  void OnSnap() { Log().push_back("main:snap"); }
};

class TestApp : public CWinApp {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  TestApp() : CWinApp("fwtest") {}
  void OnChildMainApp() { Log().push_back("app"); }
  void OnMainApp() { Log().push_back("app"); }
  void OnAppOnly() { Log().push_back("app"); }
  int idleCalls = 0;
  BOOL OnIdle(LONG lCount) override {
    ++idleCalls;
    // The base result is returned unchanged, so counting does not alter how long idle processing
    // goes on.
    return CWinApp::OnIdle(lCount);
  }
};

// The application with its main frame and the document template, as a test fixture builds it.
struct Program {
  Program();
  ~Program();
  // Constructed before the constructor body runs and destroyed after the destructor body, so the
  // application exists for as long as the window and template code needs it.
  TestApp app;
  TestMainFrame* main = nullptr;
  CMultiDocTemplate* docTemplate = nullptr;
  TestDoc* NewDocument();
  TestView* ViewOf(CDocument* doc) const;
};

}  // namespace fwtest
