#include "platform/storage/compound_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <unordered_set>

#include "platform/storage/storage_exception.h"
#include "platform/storage/storage_limits.h"
#include "platform/storage/storage_name.h"

namespace {

// Sector numbers with a meaning of their own.
constexpr uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kNoStream = 0xFFFFFFFF;

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr size_t kHeaderSize = 512;
constexpr uint32_t kHeaderDifatEntries = 109;
constexpr uint32_t kMiniSectorShift = 6;
constexpr uint32_t kMiniStreamCutoff = 4096;
constexpr uint32_t kMaxMiniSectorsPerStream = kMiniStreamCutoff >> kMiniSectorShift;
constexpr size_t kEntrySize = 128;

enum EntryType : uint8_t { kTypeStorage = 1, kTypeStream = 2, kTypeRoot = 5 };

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Le64(const uint8_t* p) { return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32); }

class DirectoryReader {
 public:
  DirectoryReader(int fd, uint64_t fileSize, const std::string& fileName)
      : fd_(fd), fileSize_(fileSize), fileName_(fileName) {}

  CCompoundDirectory Read();

 private:
  struct Entry {
    uint8_t type;
    std::string name;
    uint32_t left, right, child, start;
    uint64_t size;
    std::array<uint8_t, 16> classId;
  };

  [[noreturn]] void Fail(const char* why) const {
    throw CStorageException(CStorageException::invalidFile, fileName_,
                            std::string("damaged compound file: ") + why);
  }

  void ReadAt(uint64_t offset, size_t count, uint8_t* dest) const;
  void ReadSector(uint32_t sector, uint8_t* dest) const {
    ReadAt((static_cast<uint64_t>(sector) + 1) * sectorSize_, sectorSize_, dest);
  }
  // Calls fn(position in list, sector bytes) for each listed sector, reading runs of consecutive
  // sectors in one call.
  template <typename Fn>
  void ForEachSector(const std::vector<uint32_t>& sectors, Fn fn) const;

  void ReadHeader();
  void ReadFat();
  uint32_t WalkChain(uint32_t start, std::vector<uint32_t>* sectors);
  void ReadMiniFat(uint32_t start);
  void CheckMiniChain(uint32_t start, uint64_t size) const;
  Entry ReadEntry(uint32_t index) const;
  uint64_t EntrySize(const uint8_t* e) const;

  int fd_;
  uint64_t fileSize_;
  const std::string& fileName_;

  uint8_t header_[kHeaderSize];
  int version_ = 0;
  uint32_t sectorSize_ = 0;
  uint32_t sectorCount_ = 0;
  uint32_t entriesPerSector_ = 0;  // 32-bit sector numbers in one sector

  std::vector<uint32_t> fat_;  // next sector of each sector of the file
  std::vector<bool> used_;     // sector already taken by a chain or by the allocation tables
  std::vector<uint32_t> miniFat_;
  uint64_t miniFatEntries_ = 0;
  uint64_t miniSectorCount_ = 0;
  std::vector<uint32_t> directorySectors_;
  uint64_t entryCount_ = 0;
};

void DirectoryReader::ReadAt(uint64_t offset, size_t count, uint8_t* dest) const {
  while (count > 0) {
    const ssize_t n = pread(fd_, dest, count, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      throw CStorageException(CStorageException::CauseFromErrno(err), fileName_, "cannot read the file", err);
    }
    if (n == 0) Fail("the file ends inside a sector");
    dest += n, offset += static_cast<uint64_t>(n), count -= static_cast<size_t>(n);
  }
}

template <typename Fn>
void DirectoryReader::ForEachSector(const std::vector<uint32_t>& sectors, Fn fn) const {
  constexpr size_t kRunSectors = 256;
  std::vector<uint8_t> buffer(kRunSectors * sectorSize_);
  for (size_t i = 0; i < sectors.size();) {
    size_t run = 1;
    while (run < kRunSectors && i + run < sectors.size() && sectors[i + run] == sectors[i] + run) ++run;
    ReadAt((static_cast<uint64_t>(sectors[i]) + 1) * sectorSize_, run * sectorSize_, buffer.data());
    for (size_t k = 0; k < run; ++k) fn(i + k, buffer.data() + k * sectorSize_);
    i += run;
  }
}

void DirectoryReader::ReadHeader() {
  if (fileSize_ < kHeaderSize) Fail("shorter than its header");
  ReadAt(0, kHeaderSize, header_);
  if (std::memcmp(header_, kSignature, sizeof kSignature) != 0) Fail("no signature");
  if (Le16(header_ + 28) != 0xFFFE) Fail("wrong byte order mark");
  version_ = Le16(header_ + 26);
  const uint16_t sectorShift = Le16(header_ + 30);
  if (!(version_ == 3 && sectorShift == 9) && !(version_ == 4 && sectorShift == 12))
    Fail("unknown version or sector size");
  if (Le16(header_ + 32) != kMiniSectorShift) Fail("unknown mini-sector size");
  if (Le32(header_ + 56) != kMiniStreamCutoff) Fail("unknown mini-stream cutoff");
  sectorSize_ = 1u << sectorShift;
  entriesPerSector_ = sectorSize_ / 4;
  // The header occupies the first sector; a partial sector at the end of the file is not used.
  const uint64_t sectors = fileSize_ / sectorSize_;
  if (sectors < 2) Fail("no room for any sector");
  if (sectors - 1 > kMaxRegularSector) Fail("too many sectors");
  sectorCount_ = static_cast<uint32_t>(sectors - 1);
}

void DirectoryReader::ReadFat() {
  const uint32_t fatSectors = Le32(header_ + 44);
  const uint32_t firstDifat = Le32(header_ + 68);
  const uint32_t difatSectors = Le32(header_ + 72);
  // At least one more sector than the table itself is needed for the directory.
  if (fatSectors == 0 || fatSectors >= sectorCount_) Fail("allocation table size does not fit the file");
  const uint32_t perDifat = entriesPerSector_ - 1;
  const uint32_t neededDifat =
      fatSectors <= kHeaderDifatEntries ? 0 : (fatSectors - kHeaderDifatEntries + perDifat - 1) / perDifat;
  if (difatSectors != neededDifat) Fail("allocation table index size does not match the table");

  used_.assign(sectorCount_, false);
  std::vector<uint32_t> fatList;
  fatList.reserve(fatSectors);
  const auto take = [&](uint32_t sector) {
    if (sector >= sectorCount_ || used_[sector]) Fail("bad allocation table sector");
    used_[sector] = true;
    fatList.push_back(sector);
  };
  for (uint32_t i = 0; i < fatSectors && i < kHeaderDifatEntries; ++i) take(Le32(header_ + 76 + 4 * i));
  std::vector<uint8_t> sector(sectorSize_);
  uint32_t difat = firstDifat;
  for (uint32_t k = 0; k < difatSectors; ++k) {
    if (difat >= sectorCount_ || used_[difat]) Fail("bad allocation table index sector");
    used_[difat] = true;
    ReadSector(difat, sector.data());
    for (uint32_t i = 0; i < perDifat && fatList.size() < fatSectors; ++i) take(Le32(sector.data() + 4 * i));
    difat = Le32(sector.data() + 4 * perDifat);
  }

  fat_.assign(sectorCount_, 0xFFFFFFFF);  // sectors the table does not cover are free
  ForEachSector(fatList, [&](size_t position, const uint8_t* data) {
    for (uint32_t i = 0; i < entriesPerSector_; ++i) {
      const uint32_t next = Le32(data + 4 * i);
      if (next >= sectorCount_ && next < kDifatSector) Fail("allocation table points outside the file");
      const uint64_t index = static_cast<uint64_t>(position) * entriesPerSector_ + i;
      if (index < sectorCount_) fat_[index] = next;
    }
  });
}

// Follows a chain of the allocation table to its end. Every sector may belong to one chain only, so
// a chain that loops or runs into another is refused, and all chains together take at most one step
// per sector of the file.
uint32_t DirectoryReader::WalkChain(uint32_t start, std::vector<uint32_t>* sectors) {
  uint32_t length = 0;
  for (uint32_t s = start; s != kEndOfChain; s = fat_[s]) {
    if (s >= sectorCount_) Fail("a sector chain leaves the file or is not terminated");
    if (used_[s]) Fail("a sector chain loops or is shared");
    used_[s] = true;
    ++length;
    if (sectors != nullptr) sectors->push_back(s);
  }
  return length;
}

void DirectoryReader::ReadMiniFat(uint32_t start) {
  std::vector<uint32_t> sectors;
  if (start != kEndOfChain) WalkChain(start, &sectors);
  const uint32_t declared = Le32(header_ + 64);
  if (declared > sectorCount_) Fail("mini allocation table size does not fit the file");
  miniFatEntries_ = static_cast<uint64_t>(sectors.size()) * entriesPerSector_;
  // Only entries of sectors that exist in the mini stream can be part of a chain.
  miniFat_.assign(static_cast<size_t>(std::min<uint64_t>(miniFatEntries_, miniSectorCount_)), 0xFFFFFFFF);
  ForEachSector(sectors, [&](size_t position, const uint8_t* data) {
    for (uint32_t i = 0; i < entriesPerSector_; ++i) {
      const uint32_t next = Le32(data + 4 * i);
      // libgsf stops reading the table at such a value and leaves the rest zero, which would
      // turn chains it follows into loops.
      if (next >= miniFatEntries_ && next < kDifatSector)
        Fail("mini allocation table points outside the table");
      const uint64_t index = static_cast<uint64_t>(position) * entriesPerSector_ + i;
      if (index < miniFat_.size()) miniFat_[index] = next;
    }
  });
}

// A small stream's chain runs through the mini stream. libgsf copies it into a buffer of the
// mini-stream cutoff's size, so the chain may not be longer than that, whatever the stream's size.
void DirectoryReader::CheckMiniChain(uint32_t start, uint64_t size) const {
  uint32_t length = 0;
  for (uint32_t s = start; s != kEndOfChain; s = miniFat_[s]) {
    if (s >= miniFat_.size()) Fail("a small stream's chain leaves the mini stream");
    if (++length > kMaxMiniSectorsPerStream) Fail("a small stream's chain is too long");
  }
  if ((static_cast<uint64_t>(length) << kMiniSectorShift) < size)
    Fail("a small stream is longer than its chain");
}

uint64_t DirectoryReader::EntrySize(const uint8_t* e) const {
  const uint64_t size = Le64(e + 120);
  // Version 3 files hold 32-bit sizes; some writers leave the upper half undefined. libgsf reads the
  // lower half only, so a version 4 size beyond it is refused.
  if (version_ == 3) return size & 0xFFFFFFFFu;
  if (size >> 32) Fail("stream size too large");
  return size;
}

DirectoryReader::Entry DirectoryReader::ReadEntry(uint32_t index) const {
  if (index >= entryCount_) Fail("directory link outside the directory");
  const uint32_t perSector = sectorSize_ / kEntrySize;
  uint8_t e[kEntrySize];
  ReadAt((static_cast<uint64_t>(directorySectors_[index / perSector]) + 1) * sectorSize_ +
             (index % perSector) * kEntrySize,
         kEntrySize, e);
  Entry entry;
  entry.type = e[66];
  entry.left = Le32(e + 68);
  entry.right = Le32(e + 72);
  entry.child = Le32(e + 76);
  std::memcpy(entry.classId.data(), e + 80, 16);
  entry.start = Le32(e + 116);
  entry.size = EntrySize(e);
  if (entry.type != kTypeRoot) {
    // The name is NUL-terminated UTF-16 whose length in bytes includes the terminator; libgsf relies
    // on the terminator being there.
    const uint16_t nameBytes = Le16(e + 64);
    if (nameBytes < 4 || nameBytes > 64 || nameBytes % 2 != 0) Fail("bad entry name length");
    char16_t units[32];
    const size_t count = nameBytes / 2;
    for (size_t i = 0; i < count; ++i) units[i] = static_cast<char16_t>(Le16(e + 2 * i));
    if (units[count - 1] != 0) Fail("entry name not terminated");
    if (!StorageNameFromUtf16(units, count - 1, entry.name)) Fail("bad entry name");
  }
  return entry;
}

CCompoundDirectory DirectoryReader::Read() {
  ReadHeader();
  ReadFat();

  const uint32_t directoryLength = WalkChain(Le32(header_ + 48), &directorySectors_);
  if (directoryLength == 0) Fail("no directory");
  const uint32_t declaredDirectory = Le32(header_ + 40);
  if (version_ == 4 && declaredDirectory != 0 && declaredDirectory != directoryLength)
    Fail("directory size does not match its chain");
  entryCount_ = static_cast<uint64_t>(directoryLength) * (sectorSize_ / kEntrySize);

  const Entry root = ReadEntry(0);
  if (root.type != kTypeRoot) Fail("first entry is not the root");
  // libgsf reads siblings of the root as well and loses them; a sound file has none.
  if (root.left != kNoStream || root.right != kNoStream) Fail("root has siblings");
  // The root's stream is the mini stream that holds the small streams.
  if (root.size > fileSize_) Fail("mini stream larger than the file");
  const uint32_t miniStreamSectors = root.start == kEndOfChain ? 0 : WalkChain(root.start, nullptr);
  if (static_cast<uint64_t>(miniStreamSectors) * sectorSize_ < root.size)
    Fail("mini stream longer than its chain");
  miniSectorCount_ = root.size >> kMiniSectorShift;
  ReadMiniFat(Le32(header_ + 60));

  CCompoundDirectory result;
  result.nodes.emplace_back();
  result.nodes[0].isStorage = true;
  result.nodes[0].classId = root.classId;

  struct Work {
    uint32_t entry;
    uint32_t parent;  // node index
    int nesting;
    size_t links;  // links followed from the root to this entry
  };
  std::vector<Work> work{{root.child, 0, 0, 1}};
  std::vector<bool> visited(static_cast<size_t>(entryCount_), false);
  visited[0] = true;
  while (!work.empty()) {
    const Work w = work.back();
    work.pop_back();
    if (w.entry == kNoStream) continue;
    if (w.entry >= entryCount_) Fail("directory link outside the directory");
    if (visited[w.entry]) Fail("directory tree loops or shares an entry");
    visited[w.entry] = true;
    if (w.links > storage_limits::kMaxLinkDepth) Fail("directory tree too deep");
    if (result.nodes.size() > storage_limits::kMaxEntries) Fail("too many entries");

    const Entry entry = ReadEntry(w.entry);
    CCompoundDirectory::Node node;
    node.name = entry.name;
    node.classId = entry.classId;
    if (entry.type == kTypeStream) {
      if (entry.size > fileSize_ || entry.size > storage_limits::kMaxStreamSize)
        Fail("stream larger than the file");
      node.size = entry.size;
      if (entry.size < kMiniStreamCutoff) {
        CheckMiniChain(entry.start, entry.size);
      } else if (static_cast<uint64_t>(WalkChain(entry.start, nullptr)) * sectorSize_ < entry.size) {
        Fail("a stream is longer than its chain");
      }
    } else if (entry.type == kTypeStorage) {
      if (w.nesting + 1 > storage_limits::kMaxNesting) Fail("storages nested too deeply");
      node.isStorage = true;
    } else {
      Fail("unknown entry type");
    }
    const uint32_t index = static_cast<uint32_t>(result.nodes.size());
    result.nodes.push_back(std::move(node));
    auto& siblings = result.nodes[w.parent].children;
    siblings.push_back(index);
    if (siblings.size() > storage_limits::kMaxEntriesPerStorage) Fail("too many entries in one storage");
    work.push_back({entry.left, w.parent, w.nesting, w.links + 1});
    work.push_back({entry.right, w.parent, w.nesting, w.links + 1});
    // A stream's child link means nothing; libgsf ignores it too.
    if (entry.type == kTypeStorage) work.push_back({entry.child, index, w.nesting + 1, w.links + 1});
  }

  for (const auto& node : result.nodes) {
    if (!node.isStorage) continue;
    std::unordered_set<std::string> names;
    for (uint32_t child : node.children)
      if (!names.insert(FoldStorageName(result.nodes[child].name)).second) Fail("two entries of one name");
  }
  return result;
}

}  // namespace

CCompoundDirectory CCompoundDirectory::Read(int fd, uint64_t fileSize, const std::string& fileName) {
  return DirectoryReader(fd, fileSize, fileName).Read();
}
