// The program left alone with a drawing of ten pages open: its idle updates, which ask every
// command whether it is enabled (Paste asks the clipboard), draw nothing and ask the clipboard
// nothing while nothing changes, so that an idle program does not keep itself busy.
#include <gtest/gtest.h>

#include "model/draw_doc.h"
#include "platform/framework/ole_data.h"
#include "platform/framework/window_seams.h"
#include "tests/common/running_app.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;

void IdlePass(CWinApp& app) {
  app.RunIdle();
  vel::ProcessPendingMessages();
}

TEST(IdleProgram, PassesWithNothingChangedDrawNothingAndAskTheClipboardNothing) {
  ProgramFolders folders;
  const auto path = folders.Root() / "ten.vrd";
  stest::WriteDrawing(path, 10);
  RunningApp run({path.string()});
  ASSERT_TRUE(run.started);
  ASSERT_EQ(run.Drawings().size(), 1u);
  ASSERT_EQ(run.Drawings().front()->GetPageCount(), 10);
  for (int i = 0; i < 5; ++i) IdlePass(run.app);

  vel::PaintEventCounter paints;
  const long queries = vel::ClipboardFormatQueries();
  for (int i = 0; i < 30; ++i) IdlePass(run.app);
  EXPECT_EQ(paints.Count(), 0);
  EXPECT_EQ(vel::ClipboardFormatQueries(), queries);

  // Something copied is seen by the next pass: Paste asks once more, then no more.
  COleDataSource source;
  source.CacheData(CF_TEXT, "text");
  source.SetClipboard();
  for (int i = 0; i < 10; ++i) IdlePass(run.app);
  EXPECT_EQ(vel::ClipboardFormatQueries(), queries + 1);
}

}  // namespace
