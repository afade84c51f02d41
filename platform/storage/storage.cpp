/*
 * Holds the entries of one storage in memory and carries out lookups, edits and copies on the
 * tree. children_ keeps the entries in order and index_ maps each folded name to its position, so
 * the two must change together. A stream's content is either bytes in memory or a source to read
 * from, and writing replaces one with the other. The editing methods here ask the owning
 * CCompoundFile through CheckWritable before they change anything. Height, CountEntries and
 * LinkDepthBound walk the tree for comparison with storage_limits.
 */
#include "platform/storage/storage.h"

#include <algorithm>

#include "platform/storage/compound_file.h"
#include "platform/storage/storage_exception.h"
#include "platform/storage/storage_limits.h"
#include "platform/storage/storage_name.h"
#include "platform/storage/stream_file.h"
#include "platform/storage/stream_source.h"

CStorage::CStorage(CCompoundFile* file, std::string name, int depth)
    : file_(file), name_(std::move(name)), depth_(depth) {}

CStorage::~CStorage() = default;

// bytes wins over source; a stream with neither has size 0.
uint64_t CStorage::Child::StreamSize() const {
  if (bytes) return bytes->size();
  return source ? source->Size() : 0;
}

std::vector<CStorage::Entry> CStorage::List() const {
  std::vector<Entry> entries;
  entries.reserve(children_.size());
  for (const auto& c : children_)
    entries.push_back({c.name, c.storage != nullptr, c.storage ? 0 : c.StreamSize()});
  return entries;
}

std::optional<CStorage::Entry> CStorage::Find(std::string_view name) const {
  const Child* c = FindChild(name);
  if (c == nullptr) return std::nullopt;
  return Entry{c->name, c->storage != nullptr, c->storage ? 0 : c->StreamSize()};
}

CStorage::Child* CStorage::FindChild(std::string_view name) {
  return const_cast<Child*>(static_cast<const CStorage*>(this)->FindChild(name));
}

// Names that fold alike find the same entry. The pointer is good only until an entry is added or
// removed, because children_ may then move its elements.
const CStorage::Child* CStorage::FindChild(std::string_view name) const {
  const auto it = index_.find(FoldStorageName(name));
  return it != index_.end() ? &children_[it->second] : nullptr;
}

void CStorage::CheckWritable() const {
  if (file_->IsReadOnly())
    throw CStorageException(CStorageException::accessDenied, file_->GetPath(),
                            "the compound file is open read-only");
}

// Does not look for an existing entry of that name; callers must have done so with FindChild.
CStorage::Child& CStorage::AddChild(std::string_view name) {
  if (!IsUsableStorageName(name))
    throw CStorageException(CStorageException::badPath, file_->GetPath(),
                            "unusable entry name \"" + std::string(name) + "\"");
  if (children_.size() >= storage_limits::kMaxEntriesPerStorage)
    throw CStorageException(CStorageException::genericException, file_->GetPath(),
                            "too many entries in one storage");
  return AppendChild(std::string(name));
}

// Checks neither the name nor the number of entries, which lets the loading code add what was
// already checked.
CStorage::Child& CStorage::AppendChild(std::string name) {
  Child& c = children_.emplace_back();
  c.name = std::move(name);
  c.folded = FoldStorageName(c.name);
  index_.emplace(c.folded, children_.size() - 1);
  return c;
}

// Null means either that there is no such entry or that it is a stream.
CStorage* CStorage::OpenStorage(std::string_view name) {
  Child* c = FindChild(name);
  return c != nullptr ? c->storage.get() : nullptr;
}

const CStorage* CStorage::OpenStorage(std::string_view name) const {
  const Child* c = FindChild(name);
  return c != nullptr ? c->storage.get() : nullptr;
}

// An existing storage is returned before the write check, so this also works on a read-only file
// if nothing has to be created. The reference outlives later additions, since each storage is
// allocated on its own and only its Child moves.
CStorage& CStorage::CreateStorage(std::string_view name) {
  if (Child* c = FindChild(name)) {
    if (c->storage) return *c->storage;
    throw CStorageException(CStorageException::badPath, file_->GetPath(),
                            "\"" + std::string(name) + "\" is a stream, not a storage");
  }
  CheckWritable();
  if (depth_ + 1 > storage_limits::kMaxNesting)
    throw CStorageException(CStorageException::genericException, file_->GetPath(),
                            "storages nested too deeply");
  Child& c = AddChild(name);
  c.storage.reset(new CStorage(file_, c.name, depth_ + 1));
  return *c.storage;
}

std::vector<uint8_t> CStorage::ReadStream(std::string_view name) const {
  const Child* c = FindChild(name);
  if (c == nullptr || c->storage)
    throw CStorageException(CStorageException::fileNotFound, file_->GetPath(),
                            "no stream \"" + std::string(name) + "\"");
  if (c->bytes) return *c->bytes;
  if (!c->source) return {};
  std::vector<uint8_t> result(static_cast<size_t>(c->source->Size()));
  // The temporary reader lives until Read has returned.
  c->source->Open()->Read(result.data(), result.size());
  return result;
}

std::unique_ptr<CFile> CStorage::OpenStreamForReading(std::string_view name) const {
  const Child* c = FindChild(name);
  if (c == nullptr || c->storage)
    throw CStorageException(CStorageException::fileNotFound, file_->GetPath(),
                            "no stream \"" + std::string(name) + "\"");
  // The file shares the bytes. A later WriteStream gives the entry a new vector, so a file already
  // open goes on reading the old content.
  if (c->bytes) return std::make_unique<CStreamReadFile>(c->bytes, file_->GetPath());
  return std::make_unique<CStreamReadFile>(c->source, file_->GetPath());
}

// Returns the entry to fill, adding an empty one if the name is new.
CStorage::Child& CStorage::StreamForWriting(std::string_view name) {
  CheckWritable();
  Child* c = FindChild(name);
  if (c != nullptr && c->storage)
    throw CStorageException(CStorageException::badPath, file_->GetPath(),
                            "\"" + std::string(name) + "\" is a storage, not a stream");
  return c != nullptr ? *c : AddChild(name);
}

void CStorage::WriteStream(std::string_view name, std::span<const uint8_t> bytes) {
  WriteStream(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void CStorage::WriteStream(std::string_view name, std::vector<uint8_t>&& bytes) {
  // Tested before StreamForWriting, so that a refused stream leaves no empty entry behind.
  if (bytes.size() > storage_limits::kMaxStreamSize)
    throw CStorageException(CStorageException::genericException, file_->GetPath(), "stream too large");
  Child& c = StreamForWriting(name);
  // A new vector is made instead of changing the old one, which copies of this storage and open
  // files may share.
  c.bytes = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  c.source.reset();
}

// A null source is accepted and makes an empty stream.
void CStorage::WriteStream(std::string_view name, std::shared_ptr<const CStreamSource> source) {
  if (source && source->Size() > storage_limits::kMaxStreamSize)
    throw CStorageException(CStorageException::genericException, file_->GetPath(), "stream too large");
  Child& c = StreamForWriting(name);
  c.bytes.reset();
  c.source = std::move(source);
}

// Removing a storage destroys everything below it, so pointers obtained from OpenStorage into that
// part become invalid.
bool CStorage::Remove(std::string_view name) {
  CheckWritable();
  const auto it = index_.find(FoldStorageName(name));
  if (it == index_.end()) return false;
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(it->second));
  // Entries after the removed one move down: without position 1 of four, positions 2 and 3 become
  // 1 and 2. The whole index is therefore rebuilt.
  index_.clear();
  for (size_t i = 0; i < children_.size(); ++i) index_.emplace(children_[i].folded, i);
  return true;
}

CStorage& CStorage::CopyStorage(const CStorage& source, std::string_view name) {
  CheckWritable();
  // With depth_ 2 and a source of height 3, the copy sits at depth 3 and its deepest storage at 6.
  if (depth_ + 1 + source.Height() > storage_limits::kMaxNesting)
    throw CStorageException(CStorageException::genericException, file_->GetPath(),
                            "storages nested too deeply");
  Child* existing = FindChild(name);
  if (existing != nullptr && !existing->storage)
    throw CStorageException(CStorageException::badPath, file_->GetPath(),
                            "\"" + std::string(name) + "\" is a stream, not a storage");
  // Copy before anything here changes: source may lie inside the storage being replaced, or be
  // this storage itself.
  std::unique_ptr<CStorage> copy = source.Clone(file_, std::string(name), depth_ + 1);
  if (existing != nullptr) {
    // The entry keeps its present spelling, which may differ from name although both fold alike.
    copy->name_ = existing->name;
    // This destroys the old storage and perhaps source with it, so source must not be used from
    // here on.
    existing->storage = std::move(copy);
    return *existing->storage;
  }
  // If AddChild throws, the copy is simply dropped and this storage is unchanged.
  Child& c = AddChild(name);
  c.storage = std::move(copy);
  return *c.storage;
}

std::unique_ptr<CStorage> CStorage::Clone(CCompoundFile* file, std::string name, int depth) const {
  std::unique_ptr<CStorage> copy(new CStorage(file, std::move(name), depth));
  copy->classId_ = classId_;
  copy->children_.reserve(children_.size());
  // The positions stay right because the children are copied in the same order.
  copy->index_ = index_;
  for (const auto& c : children_) {
    Child& d = copy->children_.emplace_back();
    d.name = c.name;
    d.folded = c.folded;
    // Stream bytes are never changed in place (writing replaces them), so the copy shares them.
    d.bytes = c.bytes;
    d.source = c.source;
    // Depth and file are given anew at each level, since the copy may sit elsewhere in the tree or
    // in another compound file.
    if (c.storage) d.storage = c.storage->Clone(file, c.name, depth + 1);
  }
  return copy;
}

// Counts levels of storages below this one: 0 if it holds only streams or nothing.
int CStorage::Height() const {
  int height = 0;
  for (const auto& c : children_)
    if (c.storage) height = std::max(height, 1 + c.storage->Height());
  return height;
}

// The storage itself is not counted, only what lies below it.
size_t CStorage::CountEntries() const {
  size_t count = children_.size();
  for (const auto& c : children_)
    if (c.storage) count += c.storage->CountEntries();
  return count;
}

// Takes the worst case, in which the children of each storage form one long chain of links. For 3
// children, one of them a storage with 4, last is 3 here and 7 inside, so the bound is 7. Sibling
// storages are compared, not added up, because a path descends into only one of them.
size_t CStorage::LinkDepthBound(size_t links) const {
  const size_t last = links + children_.size();
  size_t bound = last;
  for (const auto& c : children_)
    if (c.storage) bound = std::max(bound, c.storage->LinkDepthBound(last));
  return bound;
}
