// Commands: the route view, document, child frame, main frame, application; update handlers
// gate the commands; accelerators and the idle update of registered command-UI clients.
#include <gtest/gtest.h>

#include "platform/framework/button.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/window_seams.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

// A stand-in for a menu or tool bar: items whose state the idle update keeps.
class ItemsClient : public CCmdUIClient {
 public:
  struct Item {
    explicit Item(UINT i, bool e = true) : id(i), enabled(e) {}
    UINT id;
    bool enabled = true;
    int check = 0;
    bool radio = false;
    std::string text;
  };
  std::vector<Item> items;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override {
    for (Item& item : items) {
      CCmdUI ui;
      ui.m_nID = item.id;
      pTarget->RunCmdUIUpdate(ui, bDisableIfNoHndler);
      if (ui.m_enabled) item.enabled = *ui.m_enabled;
      if (ui.m_check) item.check = *ui.m_check;
      if (ui.m_radio) item.radio = *ui.m_radio;
      if (ui.m_text) item.text = *ui.m_text;
    }
  }
  const Item& operator[](UINT id) const {
    for (const Item& i : items)
      if (i.id == id) return i;
    throw std::out_of_range("no item");
  }
};

class FrameworkCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(CWnd::FromHandle(program.main), nullptr);
    doc = program.NewDocument();
    ASSERT_NE(doc, nullptr);
    Log().clear();
  }
  void Run(UINT id) { program.main->SendMessage(WM_COMMAND, id, 0); }
  Program program;
  TestDoc* doc = nullptr;
};

TEST_F(FrameworkCommands, EachCommandReachesTheFirstObjectOnTheRouteThatHandlesIt) {
  struct Case {
    UINT id;
    const char* who;
  };
  const Case cases[] = {{ID_VIEW_AND_DOC, "view"},    {ID_DOC_CHILD_MAIN, "doc"},
                        {ID_CHILD_MAIN_APP, "child"}, {ID_MAIN_APP, "main"},
                        {ID_APP_ONLY, "app"},         {ID_TOOL_FIRST + 4, "view:tool 40024"}};
  for (const Case& c : cases) {
    Log().clear();
    Run(c.id);
    EXPECT_EQ(Log(), std::vector<std::string>{c.who}) << c.id;
  }
  Log().clear();
  Run(ID_NOBODY);
  EXPECT_TRUE(Log().empty());
}

TEST_F(FrameworkCommands, WithoutADocumentWindowTheMainFrameAndApplicationHandle) {
  doc->OnCloseDocument();
  EXPECT_EQ(program.main->MDIGetActive(), nullptr);
  Run(ID_DOC_CHILD_MAIN);
  Run(ID_CHILD_MAIN_APP);
  Run(ID_VIEW_AND_DOC);  // no view or document now: nobody runs it
  EXPECT_EQ(Log(), (std::vector<std::string>{"main", "main"}));
}

TEST_F(FrameworkCommands, UpdateHandlersGiveThreeOutcomesAndUnhandledCommandsAreDisabled) {
  ItemsClient client;
  for (UINT id :
       {ID_VIEW_AND_DOC, ID_NOBODY, ID_DISABLED_BY_DOC, ID_CHECKED, ID_TOOL_FIRST + 2, ID_TOOL_FIRST + 3})
    client.items.emplace_back(id);
  client.items.emplace_back(ID_UNTOUCHED, false);
  program.main->AddCmdUIClient(&client);
  program.app.RunIdle();
  EXPECT_TRUE(client[ID_VIEW_AND_DOC].enabled);  // a handler exists, no update handler
  EXPECT_FALSE(client[ID_NOBODY].enabled);       // nobody handles it
  EXPECT_FALSE(client[ID_DISABLED_BY_DOC].enabled);
  EXPECT_FALSE(client[ID_UNTOUCHED].enabled);  // the handler left it as it was
  EXPECT_EQ(client[ID_CHECKED].check, 1);
  EXPECT_EQ(client[ID_CHECKED].text, "checked");
  EXPECT_TRUE(client[ID_TOOL_FIRST + 2].radio);  // a range update handler sees each id
  EXPECT_FALSE(client[ID_TOOL_FIRST + 3].radio);

  doc->untouchedEnables = true;
  program.app.RunIdle();
  EXPECT_TRUE(client[ID_UNTOUCHED].enabled);
  doc->untouchedEnables = false;
  program.app.RunIdle();
  EXPECT_TRUE(client[ID_UNTOUCHED].enabled);  // still as it was
  program.main->RemoveCmdUIClient(&client);
}

TEST_F(FrameworkCommands, ADisabledCommandDoesNotRunAndAnUntouchedOneKeepsItsLastState) {
  Run(ID_DISABLED_BY_DOC);  // the view handles it, but the document's update handler disables it
  EXPECT_TRUE(Log().empty());

  Run(ID_UNTOUCHED);  // never seen: enabled
  EXPECT_EQ(Log(), std::vector<std::string>{"doc:untouched"});
  program.main->NoteCommandState(ID_UNTOUCHED, false);  // an item showed it disabled
  Log().clear();
  Run(ID_UNTOUCHED);
  EXPECT_TRUE(Log().empty());
}

TEST_F(FrameworkCommands, CommandsSentOrPostedToTheViewTakeTheViewsRouteAndTheGate) {
  CView* view = program.ViewOf(doc);
  view->SendMessage(WM_COMMAND, ID_DOC_CHILD_MAIN, 0);  // the view's route ends at its document
  view->SendMessage(WM_COMMAND, ID_CHILD_MAIN_APP, 0);  // not on the view's route
  view->SendMessage(WM_COMMAND, ID_DISABLED_BY_DOC, 0);
  EXPECT_EQ(Log(), std::vector<std::string>{"doc"});
  Log().clear();
  view->PostMessage(WM_COMMAND, ID_VIEW_AND_DOC, 0);
  EXPECT_TRUE(Log().empty());
  vel::ProcessPendingMessages();
  EXPECT_EQ(Log(), std::vector<std::string>{"view"});
}

TEST_F(FrameworkCommands, AcceleratorsGoThroughTheGateAndTheFirstEntryWins) {
  CView* view = program.ViewOf(doc);
  ASSERT_NE(view, nullptr);
  vel::SimulateKeyDown(view, VK_CONTROL, "", vel::kControl);
  vel::SimulateKeyDown(view, 'A', "\x01", vel::kControl);
  vel::SimulateKeyUp(view, 'A', vel::kControl);
  vel::SimulateKeyUp(view, VK_CONTROL);
  // The Control key itself reaches the view; Ctrl+A became the first entry's command only.
  EXPECT_EQ(Log(), (std::vector<std::string>{"view:key 17", "main:lock"}));
  Log().clear();
  vel::SimulateKeyDown(view, VK_F8);
  EXPECT_TRUE(Log().empty());  // accelerated, but disabled by its update handler
  vel::SimulateKeyDown(view, 'A', "a");
  EXPECT_EQ(Log(), std::vector<std::string>{"view:key 65"});
}

TEST_F(FrameworkCommands, KeysTypedInAModalDialogAreTheDialogsNotTheFramesAccelerators) {
  constexpr UINT IDD_NUMBER = 7811, IDC_NUMBER = 1282;
  RegisterDialogTemplate(IDD_NUMBER, {"",
                                      120,
                                      40,
                                      {{ControlKind::Edit, IDC_NUMBER, "", 4, 4, 60, 12, WS_TABSTOP},
                                       {ControlKind::DefPushButton, IDOK, "OK", 70, 4, 40, 14, WS_TABSTOP}},
                                      0});
  CView* view = program.ViewOf(doc);
  ASSERT_NE(view, nullptr);
  CDialog dlg(IDD_NUMBER, view);  // owned by the view, as the view's dialogs are
  vel::DialogHook hook(IDD_NUMBER, [](CWnd* d) {
    CWnd* edit = d->GetDlgItem(IDC_NUMBER);
    edit->SetFocus();
    Log().clear();
    // Ctrl+A is the frame's lock command; in the dialog's edit it is the edit's own key.
    vel::SimulateKeyDown(edit, VK_CONTROL, "", vel::kControl);
    vel::SimulateKeyDown(edit, 'A', "\x01", vel::kControl);
    vel::SimulateKeyUp(edit, 'A', vel::kControl);
    vel::SimulateKeyUp(edit, VK_CONTROL);
    vel::SimulateKeyDown(edit, '2', "2");
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(edit->GetWindowText(), "2");
    static_cast<CButton*>(d->GetDlgItem(IDOK))->Click();
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // Outside the dialog the frame's keys work as before.
  vel::SimulateKeyDown(view, VK_CONTROL, "", vel::kControl);
  vel::SimulateKeyDown(view, 'A', "\x01", vel::kControl);
  vel::SimulateKeyUp(view, 'A', vel::kControl);
  vel::SimulateKeyUp(view, VK_CONTROL);
  EXPECT_EQ(Log().back(), "main:lock");
}

TEST_F(FrameworkCommands, DerivedTablesWinOverTheirBaseAndChainToIt) {
  // The application's table chains to the framework's own: ID_FILE_NEW makes a second document.
  const size_t before = program.docTemplate->GetDocuments().size();
  Run(0xE100);
  EXPECT_EQ(program.docTemplate->GetDocuments().size(), before + 1);
}

}  // namespace
