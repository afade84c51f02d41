#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vel::test {

// A temporary folder that is removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Points VELLORA_HOME, XDG_DATA_HOME and XDG_CONFIG_HOME at fresh temporary folders.
class PrivateFolders {
 public:
  PrivateFolders();
  const TempDir& root() const { return root_; }

 private:
  TempDir root_;
};

// Sets an environment variable (or removes it, for no value) for the life of the object and puts
// the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A file of the project's test data (tests/data).
std::filesystem::path DataFile(const std::string& name);

std::string ReadFileBytes(const std::filesystem::path& p);
void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes);

}  // namespace vel::test
