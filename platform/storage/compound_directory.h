// The structure of a compound file, read and checked from its bytes before libgsf sees the file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// libgsf trusts much of what a file says: a cycle in a sector chain or in the directory tree, a
// long run of sibling links, a small stream whose chain is longer than its buffer, or an absurd
// sector count would make it loop, recurse without bound or overrun memory. Read() checks all of it
// itself (header, sector allocation tables, every sector chain, the directory tree) and refuses the
// file with CStorageException::invalidFile unless every structure libgsf will follow is sound and
// within storage_limits.
class CCompoundDirectory {
 public:
  struct Node {
    std::string name;  // UTF-8; empty for the root
    bool isStorage = false;
    uint64_t size = 0;  // bytes of a stream
    std::array<uint8_t, 16> classId{};
    std::vector<uint32_t> children;  // indexes into nodes
  };

  // nodes[0] is the root storage.
  std::vector<Node> nodes;

  // Reads the file open as fd, of fileSize bytes, whose first 8 bytes are the compound-file
  // signature. fileName is only for the exception's message.
  static CCompoundDirectory Read(int fd, uint64_t fileSize, const std::string& fileName);
};
