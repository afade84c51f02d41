// Test main: Qt runs offscreen, and every test process gets its own program, data and profile
// folders so that no test touches the user's real configuration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/framework/message_box.h"
#include "tests/common/test_env.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  vel::test::PrivateFolders folders;
  ::testing::InitGoogleTest(&argc, argv);
  // A message box that no test script answers is a failure, never a blocking dialog.
  vel::SetUnscriptedMessageBoxHandler([](const std::string& what) { ADD_FAILURE() << what; });
  return RUN_ALL_TESTS();
}
