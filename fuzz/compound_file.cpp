// Opens arbitrary bytes as a compound file, lists every storage and reads every stream.
#include "platform/storage/compound_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const std::string& InputPath() {
  static const std::string path = [] {
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/fuzz_compound_file_" + std::to_string(getpid()) + ".vrd";
  }();
  return path;
}

void ReadAll(const CStorage& storage) {
  for (const auto& entry : storage.List()) {
    if (entry.isStorage) {
      const CStorage* sub = storage.OpenStorage(entry.name);
      if (sub == nullptr) std::abort();  // a listed storage must open
      ReadAll(*sub);
    } else if (storage.ReadStream(entry.name).size() != entry.size) {
      std::abort();  // a stream reads as long as it is listed
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = InputPath();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  const bool written = write(fd, data, size) == static_cast<ssize_t>(size);
  close(fd);
  if (!written) return 0;
  try {
    auto file = CCompoundFile::Open(path);
    ReadAll(file->Root());
  } catch (const CStorageException&) {
  }
  unlink(path.c_str());
  return 0;
}
