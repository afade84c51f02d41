// The idle update with nothing changed: the command states of bars, panes and dialog-bar buttons
// that are set to what they already are draw nothing, and the clipboard is asked what it holds
// once after each change of it, not at every pass that asks whether something can be pasted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "platform/framework/button.h"
#include "platform/framework/dialog_bar.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/ole_data.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/tool_bar.h"
#include "platform/framework/window_seams.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

constexpr UINT IDR_IDLE_TOOLS = 7611;
constexpr UINT IDD_IDLE_BAR = 7612;
constexpr UINT IDW_IDLE_BAR = 0xE811;

class IdleUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterToolBarResource(IDR_IDLE_TOOLS, {0, 16, 15, {ID_VIEW_AND_DOC, ID_CHECKED, ID_DISABLED_BY_DOC}});
    RegisterDialogTemplate(IDD_IDLE_BAR,
                           {"",
                            200,
                            16,
                            {{ControlKind::PushButton, ID_VIEW_AND_DOC, "表示", 2, 2, 40, 12, 0},
                             {ControlKind::PushButton, ID_DISABLED_BY_DOC, "無効", 45, 2, 40, 12, 0},
                             {ControlKind::CheckBox, ID_CHECKED, "印", 90, 2, 40, 12, 0},
                             {ControlKind::PushButton, ID_NOBODY, "誰も", 135, 2, 40, 12, 0}},
                            0});
    ASSERT_NE(program.main, nullptr);
    ASSERT_NE(program.NewDocument(), nullptr);
    ASSERT_TRUE(tools.Create(program.main));
    ASSERT_TRUE(tools.LoadToolBar(IDR_IDLE_TOOLS));
    ASSERT_TRUE(status.Create(program.main));
    const UINT panes[] = {ID_SEPARATOR, ID_CHECKED, ID_UNTOUCHED};
    ASSERT_TRUE(status.SetIndicators(panes, 3));
    ASSERT_TRUE(bar.Create(program.main, IDD_IDLE_BAR, CBRS_TOP, IDW_IDLE_BAR));
    program.main->MoveWindow(0, 0, 640, 480);
    program.main->RecalcLayout();
    // The first passes set every state and draw the bars once.
    for (int i = 0; i < 3; ++i) {
      program.app.RunIdle();
      vel::ProcessPendingMessages();
    }
  }
  Program program;
  CToolBar tools;
  CStatusBar status;
  CDialogBar bar;
};

TEST_F(IdleUpdate, PassesThatChangeNoStateDrawNothing) {
  ASSERT_EQ(status.GetPaneText(1), "checked");
  ASSERT_EQ(bar.IsDlgButtonChecked(ID_CHECKED), 1u);
  ASSERT_TRUE(tools.GetButtonStyle(1) & TBBS_CHECKED);
  vel::PaintEventCounter paints;
  for (int i = 0; i < 20; ++i) {
    program.app.RunIdle();
    vel::ProcessPendingMessages();
  }
  EXPECT_EQ(paints.Count(), 0);

  // The same texts, widths and check marks set by hand draw nothing either.
  UINT id = 0, style = 0;
  int width = 0;
  status.GetPaneInfo(1, id, style, width);
  status.SetPaneInfo(1, id, style, width);
  status.SetPaneText(1, "checked");
  status.SetPaneStyle(1, style);
  static_cast<CButton*>(bar.GetDlgItem(ID_CHECKED))->SetCheck(BST_CHECKED);
  vel::ProcessPendingMessages();
  EXPECT_EQ(paints.Count(), 0);

  // A pane whose text changes is drawn again.
  status.SetPaneText(2, "new");
  vel::ProcessPendingMessages();
  EXPECT_GT(paints.Count(), 0);
}

TEST(ClipboardFormats, TheClipboardIsAskedOnceAfterEachChange) {
  CWnd::GetDesktopWindow();  // the program's Qt application is up
  const CLIPFORMAT cf = RegisterClipboardFormat("Vellora vrd Format");
  COleDataSource source;
  source.CacheData(cf, "bytes");
  source.SetClipboard();

  const long before = vel::ClipboardFormatQueries();
  for (int i = 0; i < 10; ++i) {
    COleDataObject data;
    data.AttachClipboard();
    EXPECT_TRUE(data.IsDataAvailable(cf));
    EXPECT_FALSE(data.IsDataAvailable(CF_TEXT));
  }
  EXPECT_EQ(vel::ClipboardFormatQueries() - before, 1);

  // Another program's text replaces it: the next attach sees the text, and asks once again.
  auto* mime = new QMimeData;
  mime->setText("テキスト");
  QGuiApplication::clipboard()->setMimeData(mime);
  for (int i = 0; i < 5; ++i) {
    COleDataObject data;
    data.AttachClipboard();
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    EXPECT_FALSE(data.IsDataAvailable(cf));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.GetData(CF_TEXT).data()),
                          data.GetData(CF_TEXT).size()),
              "テキスト");
  }
  EXPECT_EQ(vel::ClipboardFormatQueries() - before, 2);

  // A data object keeps what it was attached to; its bytes are read when asked for.
  COleDataObject held;
  held.AttachClipboard();
  source.SetClipboard();
  EXPECT_TRUE(held.IsDataAvailable(CF_TEXT));
  COleDataObject fresh;
  fresh.AttachClipboard();
  EXPECT_TRUE(fresh.IsDataAvailable(cf));
  EXPECT_EQ(fresh.GetData(cf), (std::vector<BYTE>{'b', 'y', 't', 'e', 's'}));
  fresh.Release();
  EXPECT_FALSE(fresh.IsDataAvailable(cf));
}

}  // namespace
