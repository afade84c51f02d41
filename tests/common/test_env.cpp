/*
 * Gives tests temporary folders, environment variables and whole-file reading and writing. Cleanup
 * rests on destructors, except that PrivateFolders leaves its variables set.
 */
#include "tests/common/test_env.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vel::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "veltest-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form reports a failed removal without throwing from the destructor.
  std::filesystem::remove_all(path_, ec);
}

PrivateFolders::PrivateFolders() {
  for (const char* name : {"home", "data", "config"}) std::filesystem::create_directories(root_ / name);
  setenv("VELLORA_HOME", (root_ / "home").c_str(), 1);
  setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
}

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
  // Copied into a string, since setenv may invalidate getenv's pointer.
  if (const char* old = std::getenv(name)) old_ = old;
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (old_)
    setenv(name_, old_->c_str(), 1);
  else
    unsetenv(name_);
}

std::filesystem::path DataFile(const std::string& name) {
  return std::filesystem::path(VEL_TEST_DATA_DIR) / name;
}

std::string ReadFileBytes(const std::filesystem::path& p) {
  // A file that cannot be opened yields an empty string.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vel::test
