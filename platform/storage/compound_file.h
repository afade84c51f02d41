// A compound file (structured storage): a tree of storages and streams kept in one file.
#pragma once

#include <memory>
#include <string>

#include "platform/storage/storage.h"
#include "platform/storage/storage_exception.h"

// Opening reads the file's directory; stream bytes are read when asked for. Changes stay in memory
// until Save or SaveAs, which write the whole tree to a temporary file beside the target and put
// it in the target's place only once it is complete, so a failed save leaves the previous file
// as it was. Entries the program does not know are carried over unchanged.
//
// A file whose first 8 bytes are not the compound-file signature opens as a compound file with a
// single stream "Contents" holding the whole file; saving it writes a real compound file.
//
// Failures throw CStorageException.
class CCompoundFile {
 public:
  enum class OpenMode { readOnly, readWrite };

  // The name of the stream that holds a flat file's bytes (and a document's archive).
  static constexpr const char* kContentsStream = "Contents";

  // A new, empty compound file that exists only in memory until SaveAs.
  static std::unique_ptr<CCompoundFile> Create();
  static std::unique_ptr<CCompoundFile> Open(const std::string& path, OpenMode mode = OpenMode::readOnly);

  ~CCompoundFile();
  CCompoundFile(const CCompoundFile&) = delete;
  CCompoundFile& operator=(const CCompoundFile&) = delete;

  CStorage& Root() { return *root_; }
  const CStorage& Root() const { return *root_; }

  // The file's path; empty for a new file that has not been saved.
  const std::string& GetPath() const { return path_; }
  bool IsReadOnly() const { return readOnly_; }
  // True while the content comes from a file that was not a compound file.
  bool IsFlatFile() const { return flat_; }

  // Writes the content back to GetPath(); accessDenied when opened read-only, badPath when the
  // file has no path yet.
  void Save();
  // Writes the content to path, which becomes the file's path. Allowed in either mode: the
  // content read from the old file is copied into the new one.
  void SaveAs(const std::string& path);

 private:
  CCompoundFile(std::string path, bool readOnly);

  std::string path_;
  bool readOnly_;
  bool flat_ = false;
  std::unique_ptr<CStorage> root_;
};
