// Test main: Qt runs offscreen, and every test process gets its own program, data and profile
// folders so that no test touches the user's real configuration.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/framework/message_box.h"
#include "tests/common/test_env.h"

// The sanitizers' defaults for every test process, whether ctest or a person runs it; the
// environment still overrides them.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0";
}
extern "C" const char* __lsan_default_options() {
  return "suppressions=" VEL_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace {

// Opening a document makes its folder the current one, and tests open documents in temporary
// folders they remove again: each test starts in the folder the process started in.
class CurrentFolderKeeper : public ::testing::EmptyTestEventListener {
 public:
  CurrentFolderKeeper() : start_(std::filesystem::current_path(ec_)) {}
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (!start_.empty()) std::filesystem::current_path(start_, ec_);
  }

 private:
  std::error_code ec_;
  std::filesystem::path start_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // As the program does at its start: a write past the file-size limit fails and is reported
  // instead of ending the process.
  signal(SIGXFSZ, SIG_IGN);
  vel::test::PrivateFolders folders;
  // SANE unloads its backends at sane_exit; the test backend's lasting buffers would then be
  // reported from a module without a name, which no suppression can match. Kept loaded, they are
  // reported from libsane-test.so and suppressed as such.
  dlopen("/usr/lib/x86_64-linux-gnu/sane/libsane-test.so.1", RTLD_LAZY | RTLD_NODELETE);
  // ImageMagick's JPEG coder brings libjpeg, which has thread-local storage, and unloads it at exit;
  // the leak check then reads its stale thread-local block and may crash. Kept loaded, it is read
  // as it is.
  dlopen("libjpeg.so.62", RTLD_LAZY | RTLD_NODELETE);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new CurrentFolderKeeper);
  // A message box that no test script answers is a failure, never a blocking dialog.
  vel::SetUnscriptedMessageBoxHandler([](const std::string& what) { ADD_FAILURE() << what; });
  return RUN_ALL_TESTS();
}
