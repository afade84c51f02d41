// A storage of a compound file: the root or a sub-storage, holding streams and further storages.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/archive/file.h"

class CCompoundFile;
class CStreamSource;

// Names are UTF-8 and compared without regard to case (see FoldStorageName). Changes are made in
// memory and reach the disk when the compound file is saved. Every change throws CStorageException
// (accessDenied) when the file was opened read-only. A storage obtained from OpenStorage or
// CreateStorage lives until it, or a storage above it, is removed or replaced, or its file is
// destroyed.
class CStorage {
 public:
  struct Entry {
    std::string name;
    bool isStorage = false;
    uint64_t size = 0;  // bytes of a stream; 0 for a storage
  };

  ~CStorage();
  CStorage(const CStorage&) = delete;
  CStorage& operator=(const CStorage&) = delete;

  // The name under which the storage's parent holds it; empty for the root.
  const std::string& GetName() const { return name_; }
  // The class identifier recorded for the storage (all zero when none is).
  const std::array<uint8_t, 16>& GetClassId() const { return classId_; }

  // The entries directly inside this storage, in the order the file lists them, new ones last.
  std::vector<Entry> List() const;
  std::optional<Entry> Find(std::string_view name) const;

  // The sub-storage of that name, or nullptr when there is none (or the name is a stream's).
  CStorage* OpenStorage(std::string_view name);
  const CStorage* OpenStorage(std::string_view name) const;
  // The sub-storage of that name, made empty first when there is none.
  CStorage& CreateStorage(std::string_view name);

  // The whole stream of that name; fileNotFound when there is no such stream, invalidFile when the
  // file's bytes for it cannot be read.
  std::vector<uint8_t> ReadStream(std::string_view name) const;
  // The stream of that name as a file read from its start, the bytes read where they are
  // (CStreamReadFile); the same errors as ReadStream, the file's when it is read.
  std::unique_ptr<CFile> OpenStreamForReading(std::string_view name) const;
  // Creates the stream, or replaces the bytes of an existing one.
  void WriteStream(std::string_view name, std::span<const uint8_t> bytes);
  void WriteStream(std::string_view name, std::vector<uint8_t>&& bytes);
  // Creates or replaces the stream with bytes that stay where the source keeps them (a file) until
  // the compound file is saved, which copies them a part at a time.
  void WriteStream(std::string_view name, std::shared_ptr<const CStreamSource> source);

  // Removes the stream or sub-storage (with everything below it); false when there is none.
  bool Remove(std::string_view name);

  // Copies source (a storage of this or any other compound file) with everything below it,
  // unchanged, into this storage under the given name, replacing a sub-storage of that name.
  CStorage& CopyStorage(const CStorage& source, std::string_view name);

 private:
  friend class CCompoundFile;
  friend struct CompoundFileAccess;

  struct Child {
    std::string name;
    std::string folded;                 // FoldStorageName(name)
    std::unique_ptr<CStorage> storage;  // set for a sub-storage
    // A stream's bytes: in memory once written, else still in the file it was read from.
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    std::shared_ptr<const CStreamSource> source;
    uint64_t StreamSize() const;
  };

  CStorage(CCompoundFile* file, std::string name, int depth);

  Child* FindChild(std::string_view name);
  const Child* FindChild(std::string_view name) const;
  void CheckWritable() const;
  Child& AddChild(std::string_view name);  // checks the name and the entry count
  Child& AppendChild(std::string name);
  Child& StreamForWriting(std::string_view name);
  std::unique_ptr<CStorage> Clone(CCompoundFile* file, std::string name, int depth) const;
  int Height() const;  // levels of sub-storages below this one
  size_t CountEntries() const;
  // The most links libgsf's writer can put between the root and an entry below this storage,
  // which lies `links` links deep: it chains each storage's entries as siblings in an order of its own.
  size_t LinkDepthBound(size_t links) const;

  CCompoundFile* file_;
  std::string name_;
  int depth_;  // 0 for the root
  std::array<uint8_t, 16> classId_{};
  std::vector<Child> children_;
  std::unordered_map<std::string, size_t> index_;  // folded name -> position in children_
};
