// Bytes of a stream that are still in a file on disk: streams are read from the file only when
// asked for, and are copied from it straight into the new file when it is saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class CStreamReader {
 public:
  virtual ~CStreamReader() = default;
  // Reads the next count bytes; throws CStorageException when the file cannot give them.
  virtual void Read(uint8_t* dest, size_t count) = 0;
};

class CStreamSource {
 public:
  virtual ~CStreamSource() = default;
  virtual uint64_t Size() const = 0;
  // A reader positioned at the stream's first byte.
  virtual std::unique_ptr<CStreamReader> Open() const = 0;
};
