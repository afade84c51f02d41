/*
 * Builds the test program and binds command IDs to the handlers of its document, view, frames and
 * application. Several IDs appear in more than one table on purpose, and the handlers write their
 * owner's name to the shared log, so the log shows who got a command first. Program's constructor
 * installs the string loader and accelerators before it creates the template and main frame that
 * use them. Its destructor takes down the window and then the loader.
 */
#include "tests/platform/framework_fixture.h"

#include "platform/archive/archive.h"
#include "platform/archive/archive_exception.h"
#include "platform/framework/accelerator.h"
#include "platform/framework/resource_strings.h"

namespace fwtest {

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

VEL_IMPLEMENT_DYNCREATE(TestDoc, CDocument)
VEL_BEGIN_COMMAND_TABLE(TestDoc, CDocument)
VEL_ON_COMMAND(ID_VIEW_AND_DOC, OnViewAndDoc)
VEL_ON_COMMAND(ID_DOC_CHILD_MAIN, OnDocChildMain)
VEL_ON_COMMAND(ID_DISABLED_BY_DOC, OnDisabled)
VEL_ON_UPDATE_COMMAND_UI(ID_DISABLED_BY_DOC, OnUpdateDisabled)
VEL_ON_COMMAND(ID_UNTOUCHED, OnUntouched)
VEL_ON_UPDATE_COMMAND_UI(ID_UNTOUCHED, OnUpdateUntouched)
VEL_END_COMMAND_TABLE()

void TestDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Throws before anything is written, so a failing save has produced no document data at all.
    if (failStoring) AfxThrowArchiveException(CArchiveException::genericException);
    // The order and types must match the read branch, since the archive carries no field names.
    ar << text << number;
  } else {
    ar >> text >> number;
  }
}

// ID_DISABLED_BY_DOC has a command entry here but no update entry; the update handler that
// disables it is in TestDoc.
VEL_IMPLEMENT_DYNCREATE(TestView, CView)
VEL_BEGIN_COMMAND_TABLE(TestView, CView)
VEL_ON_COMMAND(ID_VIEW_AND_DOC, OnViewAndDoc)
VEL_ON_COMMAND_RANGE(ID_TOOL_FIRST, ID_TOOL_LAST, OnTool)
VEL_ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_FIRST, ID_TOOL_LAST, OnUpdateTool)
VEL_ON_COMMAND(ID_CHECKED, OnChecked)
VEL_ON_UPDATE_COMMAND_UI(ID_CHECKED, OnUpdateChecked)
VEL_ON_COMMAND(ID_DISABLED_BY_DOC, OnViewAndDoc)
VEL_END_COMMAND_TABLE()

void TestView::OnActivateView(BOOL bActivate, CView* pActivate, CView* pDeactive) {
  // A null pDeactive is written as "none", but a null pActivate comes out as "other".
  activations.push_back(std::string(bActivate ? "on" : "off") + (pActivate == this ? " self" : " other") +
                        (pDeactive == this ? " self"
                         : pDeactive       ? " other"
                                           : " none"));
  CView::OnActivateView(bActivate, pActivate, pDeactive);
}

VEL_IMPLEMENT_DYNCREATE(TestChildFrame, CMDIChildWnd)
VEL_BEGIN_COMMAND_TABLE(TestChildFrame, CMDIChildWnd)
VEL_ON_COMMAND(ID_DOC_CHILD_MAIN, OnDocChildMain)
VEL_ON_COMMAND(ID_CHILD_MAIN_APP, OnChildMainApp)
VEL_END_COMMAND_TABLE()

VEL_IMPLEMENT_DYNCREATE(TestMainFrame, CMDIFrameWnd)
VEL_BEGIN_COMMAND_TABLE(TestMainFrame, CMDIFrameWnd)
VEL_ON_COMMAND(ID_DOC_CHILD_MAIN, OnDocChildMain)
VEL_ON_COMMAND(ID_CHILD_MAIN_APP, OnChildMainApp)
VEL_ON_COMMAND(ID_MAIN_APP, OnMainApp)
VEL_ON_COMMAND(ID_LOCK, OnLock)
VEL_ON_COMMAND(ID_SNAP, OnSnap)
VEL_END_COMMAND_TABLE()

VEL_BEGIN_COMMAND_TABLE(TestApp, CWinApp)
VEL_ON_COMMAND(ID_CHILD_MAIN_APP, OnChildMainApp)
VEL_ON_COMMAND(ID_MAIN_APP, OnMainApp)
VEL_ON_COMMAND(ID_APP_ONLY, OnAppOnly)
VEL_END_COMMAND_TABLE()

Program::Program() {
  // The log outlives each Program, so entries from an earlier test are dropped here.
  Log().clear();
  vel::SetResourceStringLoader([](UINT id) -> std::string {
    if (id == IDR_MAIN) return "Test Main";
    if (id == IDR_DOC)
      return "\nTestDoc\nTest Document\nTest Files (*.tst)\n.tst\nTest.Document\nTest Document";
    return "";
  });
  // Ctrl+A appears twice: the first entry is the one that acts.
  RegisterAcceleratorTable(IDR_MAIN, {{FVIRTKEY | FCONTROL, 'A', static_cast<WORD>(ID_LOCK)},
                                      {FVIRTKEY | FCONTROL, 'A', static_cast<WORD>(ID_SNAP)},
                                      {FVIRTKEY, VK_F8, static_cast<WORD>(ID_DISABLED_BY_DOC)}});
  app.SetRegistryKey("Korvanthel\\Vellora30");
  // Sets the capacity of four that the recent-file test counts on.
  app.LoadStdProfileSettings(4);
  docTemplate = new CMultiDocTemplate(IDR_DOC, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestChildFrame),
                                      RUNTIME_CLASS(TestView));
  app.AddDocTemplate(docTemplate);
  main = new TestMainFrame;
  // If the frame does not load, m_pMainWnd stays unset.
  if (main->LoadFrame(IDR_MAIN)) {
    app.m_pMainWnd = main;
    main->ShowWindow(SW_SHOW);
  }
}

Program::~Program() {
  // main is a plain pointer and a test may already have closed the window, so it is looked up
  // before being used.
  if (CWnd::FromHandle(main)) main->DestroyWindow();
  vel::SetResourceStringLoader(nullptr);
}

TestDoc* Program::NewDocument() {
  // A null path asks for a new document and TRUE for a visible frame. If that fails, the cast
  // passes the null on.
  return dynamic_cast<TestDoc*>(docTemplate->OpenDocumentFile(nullptr, TRUE));
}

TestView* Program::ViewOf(CDocument* doc) const {
  // Gives the first view only; a document without views, or a null one, yields null.
  return doc && !doc->GetViews().empty() ? dynamic_cast<TestView*>(doc->GetViews().front()) : nullptr;
}

}  // namespace fwtest
