#pragma once

#include <filesystem>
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

// A file of the project's test data (tests/data).
std::filesystem::path DataFile(const std::string& name);

std::string ReadFileBytes(const std::filesystem::path& p);
void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes);

}  // namespace vel::test
