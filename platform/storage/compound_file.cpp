/*
 * Opens compound files as an in-memory tree of CStorage objects and writes such trees back through
 * libgsf. Open tests the signature, has CCompoundDirectory check the structure, and lets Build
 * pair every libgsf entry with a checked node. Streams from such a file become GsfStreamSource
 * objects, which fetch bytes only when read and share ownership of the libgsf storage, so they
 * stay usable after Open returns. SaveAs sends the tree through Write into a temporary file, then
 * renames that over the target. WriteTarget carries the first write error past libgsf so that
 * SaveAs can report it.
 */
#include "platform/storage/compound_file.h"

#include <fcntl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/base/path.h"
#include "platform/storage/compound_directory.h"
#include "platform/storage/storage_limits.h"
#include "platform/storage/storage_name.h"
#include "platform/storage/stream_file.h"
#include "platform/storage/stream_source.h"
#include "platform/system/temp_file.h"

namespace {

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Bytes moved per call when streams are read or written.
constexpr size_t kChunk = size_t{8} << 20;

void DropLogMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// libgsf reports damaged files through GLib's log, which prints to stderr; the program reports
// them itself, so those messages are dropped. Done once, before the first use of libgsf.
void InitGsf() {
  static std::once_flag once;
  std::call_once(once, [] {
    // GLib hands fatal and recursive messages to a handler only if these two flags are set along
    // with the levels.
    const auto levels =
        static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);
    for (const char* domain : {"libgsf", "libgsf:msole", "GLib", "GLib-GObject", "GLib-GIO"})
      g_log_set_handler(domain, levels, DropLogMessage, nullptr);
    gsf_init();
  });
}

// The error code is a parameter because callers may have to save errno before a cleanup call such
// as close changes it.
[[noreturn]] void ThrowErrno(int err, const std::string& fileName, const char* what) {
  throw CStorageException(CStorageException::CauseFromErrno(err), fileName, what, err);
}

[[noreturn]] void ThrowDamaged(const std::string& fileName, const char* what) {
  throw CStorageException(CStorageException::invalidFile, fileName, what);
}

struct GObjectUnref {
  void operator()(gpointer p) const {
    if (p != nullptr) g_object_unref(p);
  }
};
template <typename T>
using GRef = std::unique_ptr<T, GObjectUnref>;

// Takes over the caller's reference; the last copy of the pointer drops it.
std::shared_ptr<GsfInfile> ShareInfile(GsfInfile* infile) { return {infile, GObjectUnref()}; }

// A file descriptor closed with its owner.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  void reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }
  int get() const { return fd_; }
  // Gives the descriptor away and leaves -1 behind, so the destructor does not close it.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// ---- streams still in a compound file, read through libgsf -------------------------------------

class GsfStreamReader : public CStreamReader {
 public:
  GsfStreamReader(GsfInput* input, std::shared_ptr<std::string> fileName)
      : input_(input), fileName_(std::move(fileName)) {}
  // Each call continues where the last one stopped, because gsf_input_read advances the input's
  // position. A count of 20 MiB is read as 8, 8 and 4 MiB; a count of 0 never reaches libgsf.
  void Read(uint8_t* dest, size_t count) override {
    while (count > 0) {
      const size_t n = std::min(count, kChunk);
      if (gsf_input_read(input_.get(), n, dest) == nullptr) ThrowDamaged(*fileName_, "cannot read a stream");
      dest += n, count -= n;
    }
  }

 private:
  GRef<GsfInput> input_;
  std::shared_ptr<std::string> fileName_;
};

// Remembers where a stream is instead of holding it open: the parent storage and the child index
// libgsf uses there. The size comes from the checked directory.
class GsfStreamSource : public CStreamSource {
 public:
  GsfStreamSource(std::shared_ptr<GsfInfile> parent, int index, uint64_t size,
                  std::shared_ptr<std::string> fileName)
      : parent_(std::move(parent)), index_(index), size_(size), fileName_(std::move(fileName)) {}
  uint64_t Size() const override { return size_; }
  std::unique_ptr<CStreamReader> Open() const override {
    GsfInput* input = gsf_infile_child_by_index(parent_.get(), index_);
    if (input == nullptr) ThrowDamaged(*fileName_, "cannot open a stream");
    // The reader owns input from here on, so the throw below releases it too.
    auto reader = std::make_unique<GsfStreamReader>(input, fileName_);
    // Callers size their buffers and loops by Size(), so libgsf must agree with the checked size
    // before a reader is handed out.
    if (gsf_input_size(input) != static_cast<gsf_off_t>(size_))
      ThrowDamaged(*fileName_, "stream size changed");
    return reader;
  }

 private:
  std::shared_ptr<GsfInfile> parent_;  // the storage holding the stream
  int index_;
  uint64_t size_;
  std::shared_ptr<std::string> fileName_;
};

// ---- writing ---------------------------------------------------------------------------------------

// The temporary file is written through a stdio stream of our own, so that the first failing
// write(2) and its errno are known whatever libgsf makes of the failure.
struct WriteTarget {
  int fd;
  int error = 0;  // errno of the first failure
};

ssize_t TargetWrite(void* cookie, const char* data, size_t size) {
  auto* t = static_cast<WriteTarget*>(cookie);
  // Once a write has failed nothing more is written, so error keeps the first cause and not a
  // later consequence.
  if (t->error != 0) return -1;
  size_t done = 0;
  while (done < size) {
    // write(2) may accept only part of the data; the loop goes on with the rest.
    const ssize_t n = write(t->fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so it is recorded as a full disk.
      t->error = n < 0 ? errno : ENOSPC;
      return -1;
    }
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(size);
}

// fopencookie passes the wanted offset in and takes the resulting absolute position back through
// the same pointer.
int TargetSeek(void* cookie, off64_t* offset, int whence) {
  auto* t = static_cast<WriteTarget*>(cookie);
  const off64_t pos = lseek64(t->fd, *offset, whence);
  if (pos < 0) {
    if (t->error == 0) t->error = errno;
    return -1;
  }
  *offset = pos;
  return 0;
}

}  // namespace

// CStorage keeps its children private; these functions reach them for CCompoundFile.
struct CompoundFileAccess {
  static void Build(CStorage& dst, const std::shared_ptr<GsfInfile>& dir, const CCompoundDirectory& directory,
                    uint32_t node, const std::shared_ptr<std::string>& fileName);
  static bool Write(GsfOutfile* parent, const CStorage& storage, std::vector<uint8_t>& buffer);
  // The root has an empty name and depth 0; each nested storage is one deeper than its parent.
  static std::unique_ptr<CStorage> NewRoot(CCompoundFile* file) {
    return std::unique_ptr<CStorage>(new CStorage(file, std::string(), 0));
  }
  // Edits in CStorage check only the size of one storage and the nesting. These two limits concern
  // the whole tree, so they are tested once, before saving.
  static bool FitsLimits(const CStorage& root) {
    return root.CountEntries() <= storage_limits::kMaxEntries &&
           root.LinkDepthBound(0) <= storage_limits::kMaxLinkDepth;
  }
  static const std::array<uint8_t, 16>& ClassId(const CStorage& s) { return s.classId_; }
};

CCompoundFile::CCompoundFile(std::string path, bool readOnly)
    : path_(std::move(path)), readOnly_(readOnly), root_(CompoundFileAccess::NewRoot(this)) {}

CCompoundFile::~CCompoundFile() = default;

std::unique_ptr<CCompoundFile> CCompoundFile::Create() {
  return std::unique_ptr<CCompoundFile>(new CCompoundFile(std::string(), false));
}

std::unique_ptr<CCompoundFile> CCompoundFile::Open(const std::string& givenPath, OpenMode mode) {
  InitGsf();
  const std::string path = ResolvePath(givenPath);
  std::unique_ptr<CCompoundFile> file(new CCompoundFile(path, mode == OpenMode::readOnly));

  // O_NONBLOCK keeps open from waiting on a FIFO that has no writer; the regular-file test below
  // then refuses it.
  Fd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) ThrowErrno(errno, path, "cannot open the file");
  struct stat st;
  if (fstat(fd.get(), &st) != 0) ThrowErrno(errno, path, "cannot open the file");
  // Opening a directory read-only succeeds, so it has to be caught here.
  if (S_ISDIR(st.st_mode)) ThrowErrno(EISDIR, path, "cannot open the file");
  if (!S_ISREG(st.st_mode))
    throw CStorageException(CStorageException::accessDenied, path, "not a regular file");
  const uint64_t size = static_cast<uint64_t>(st.st_size);

  uint8_t first[8] = {};
  ssize_t got;
  // pread does not move the file offset, which the descriptor duplicated for libgsf will share.
  do got = pread(fd.get(), first, sizeof first, 0);
  while (got < 0 && errno == EINTR);
  if (got < 0) ThrowErrno(errno, path, "cannot read the file");

  // A file shorter than 8 bytes, even an empty one, stops at the first test and counts as flat.
  // got is not negative here, so the cast keeps its value.
  if (static_cast<size_t>(got) < sizeof first || std::memcmp(first, kSignature, sizeof first) != 0) {
    // The whole file becomes one stream, which no compound file could hold beyond this size.
    if (size > storage_limits::kMaxStreamSize) ThrowDamaged(path, "file too large");
    CStorage::Child& c = file->root_->AppendChild(kContentsStream);
    // The descriptor moves into the SharedFd, since the stream is read from it long after this
    // function returns.
    c.source =
        std::make_shared<CFileStreamSource>(std::make_shared<const SharedFd>(fd.release()), size, path);
    file->flat_ = true;
    return file;
  }

  const CCompoundDirectory directory = CCompoundDirectory::Read(fd.get(), size, path);

  // libgsf reads the very file that was checked, through a descriptor of its own.
  const int gsfFd = fcntl(fd.get(), F_DUPFD_CLOEXEC, 0);
  if (gsfFd < 0) ThrowErrno(errno, path, "cannot open the file");
  FILE* stream = fdopen(gsfFd, "rb");
  if (stream == nullptr) {
    // Until fdopen succeeds the descriptor has no owner, so it is closed by hand, with errno saved
    // first because close may change it.
    const int err = errno;
    close(gsfFd);
    ThrowErrno(err, path, "cannot open the file");
  }
  // FALSE means the input closes the stream when it is destroyed. If no input was made, the stream
  // is still ours and is closed below.
  GRef<GsfInput> input(gsf_input_stdio_new_FILE(path.c_str(), stream, FALSE));
  if (!input) {
    fclose(stream);
    ThrowDamaged(path, "cannot open the file");
  }
  GError* error = nullptr;
  // The infile takes its own reference to the input, so the local one may go when Open returns.
  GsfInfile* infile = gsf_infile_msole_new(input.get(), &error);
  g_clear_error(&error);
  if (infile == nullptr) ThrowDamaged(path, "damaged compound file");
  CompoundFileAccess::Build(*file->root_, ShareInfile(infile), directory, 0,
                            std::make_shared<std::string>(path));
  return file;
}

// Fills dst from one checked node and recurses into its storages. Names, sizes, class ids and the
// storage-or-stream choice come from the checked directory; libgsf supplies the objects to read
// from and their indexes.
void CompoundFileAccess::Build(CStorage& dst, const std::shared_ptr<GsfInfile>& dir,
                               const CCompoundDirectory& directory, uint32_t node,
                               const std::shared_ptr<std::string>& fileName) {
  const CCompoundDirectory::Node& n = directory.nodes[node];
  dst.classId_ = n.classId;
  // libgsf must see exactly the entries the check found, under the same names.
  const int count = gsf_infile_num_children(dir.get());
  if (count < 0 || static_cast<size_t>(count) != n.children.size())
    ThrowDamaged(*fileName, "damaged compound file: directory read differently");
  // Entries are matched by name, so the two sides may list them in different orders. The stream
  // source must then keep libgsf's index i, not the position in n.children.
  std::unordered_map<std::string, uint32_t> byName;
  for (uint32_t child : n.children) byName.emplace(directory.nodes[child].name, child);
  dst.children_.reserve(n.children.size());
  for (int i = 0; i < count; ++i) {
    const char* name = gsf_infile_name_by_index(dir.get(), i);
    const auto it = name != nullptr ? byName.find(name) : byName.end();
    if (it == byName.end()) ThrowDamaged(*fileName, "damaged compound file: directory read differently");
    const CCompoundDirectory::Node& cn = directory.nodes[it->second];
    const uint32_t childNode = it->second;
    // Each node can be matched once. With nodes A and B and libgsf names A and A, the counts agree
    // but the second A finds nothing and the file is refused. cn and childNode stay valid because
    // neither refers into the map.
    byName.erase(it);

    CStorage::Child& c = dst.AppendChild(cn.name);
    if (cn.isStorage) {
      GsfInput* input = gsf_infile_child_by_index(dir.get(), i);
      if (input == nullptr || !GSF_IS_INFILE(input) || gsf_infile_num_children(GSF_INFILE(input)) < 0) {
        // No owner holds input yet, so it must be released before the throw.
        if (input != nullptr) g_object_unref(input);
        ThrowDamaged(*fileName, "damaged compound file: cannot open a storage");
      }
      c.storage.reset(new CStorage(dst.file_, cn.name, dst.depth_ + 1));
      Build(*c.storage, ShareInfile(GSF_INFILE(input)), directory, childNode, fileName);
    } else {
      c.source = std::make_shared<GsfStreamSource>(dir, i, cn.size, fileName);
    }
  }
}

// Writes the children of storage depth first. A failure reported by libgsf returns false; a failed
// read from the old file leaves as an exception. One buffer serves all levels because it holds
// data only between a Read and the write right after it.
bool CompoundFileAccess::Write(GsfOutfile* parent, const CStorage& storage, std::vector<uint8_t>& buffer) {
  for (const auto& c : storage.children_) {
    // A stream with neither bytes nor source still gets its entry here and stays empty.
    GRef<GsfOutput> out(gsf_outfile_new_child(parent, c.name.c_str(), c.storage != nullptr));
    if (!out) return false;
    bool ok = true;
    if (c.storage) {
      ok = gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(out.get()), c.storage->classId_.data()) &&
           Write(GSF_OUTFILE(out.get()), *c.storage, buffer);
    } else if (c.bytes) {
      for (size_t done = 0; ok && done < c.bytes->size(); done += kChunk)
        ok = gsf_output_write(out.get(), std::min(kChunk, c.bytes->size() - done), c.bytes->data() + done);
    } else if (c.source) {
      // Copied from the old file straight into the new one, a chunk at a time.
      const uint64_t size = c.source->Size();
      const auto reader = c.source->Open();
      // For a stream of 20 MiB, done runs 0, 8, 16 MiB and the last pass copies 4 MiB.
      for (uint64_t done = 0; ok && done < size; done += kChunk) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(kChunk, size - done));
        reader->Read(buffer.data(), n);
        ok = gsf_output_write(out.get(), n, buffer.data());
      }
    }
    // The close comes first in the expression so that it also runs when a write has failed.
    ok = gsf_output_close(out.get()) && ok;
    if (!ok) return false;
  }
  return true;
}

// Only Save looks at readOnly_. SaveAs leaves that flag as it is, so a file opened read-only still
// refuses Save after being saved elsewhere.
void CCompoundFile::Save() {
  if (readOnly_)
    throw CStorageException(CStorageException::accessDenied, path_, "the compound file is open read-only");
  if (path_.empty())
    throw CStorageException(CStorageException::badPath, path_, "the compound file has no name yet");
  SaveAs(path_);
}

// The target is untouched until the rename, and path_ and flat_ change only after it, so a failure
// before then leaves both the old file and this object as they were.
void CCompoundFile::SaveAs(const std::string& givenPath) {
  namespace fs = std::filesystem;
  const std::string path = ResolvePath(givenPath);
  InitGsf();
  // A file this program could not read again is not written.
  if (!CompoundFileAccess::FitsLimits(*root_))
    throw CStorageException(CStorageException::genericException, path, "too many entries to save");

  // Saving through a symbolic link replaces the file it points to, not the link.
  std::error_code ec;
  fs::path target(path);
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  // A path that ends in a slash has an empty filename().
  if (target.filename().empty()) throw CStorageException(CStorageException::badPath, path, "not a file name");
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

  struct stat old;
  const bool replacing = stat(target.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) ThrowErrno(EISDIR, path, "cannot save the file");

  // The temporary file lives in the target's folder, so the final rename stays on one file system.
  std::string tempPath;
  Fd fd(CreateTempBeside(target.string(), 0666, &tempPath));
  if (fd.get() < 0) ThrowErrno(errno, path, "cannot create the file");
  // Removes the temporary file, then throws. err is taken by value before unlink can change errno;
  // 0 means that no system error is known.
  const auto fail = [&](int err, const char* what) {
    unlink(tempPath.c_str());
    if (err != 0) ThrowErrno(err, path, what);
    throw CStorageException(CStorageException::genericException, path, what);
  };
  // The rename puts a new file in place of the old one, so the old permission bits have to be
  // copied over. Failing to do so does not stop the save.
  if (replacing) (void)fchmod(fd.get(), old.st_mode & 07777);

  WriteTarget target_{fd.get()};
  // With no close function set, fclose leaves the descriptor open, and fsync still needs it
  // afterwards.
  cookie_io_functions_t io{};
  io.write = TargetWrite;
  io.seek = TargetSeek;
  FILE* stream = fopencookie(&target_, "w", io);
  if (stream == nullptr) fail(errno, "cannot create the file");
  setvbuf(stream, nullptr, _IOFBF, size_t{1} << 20);

  bool ok;
  try {
    // TRUE tells libgsf to leave the stream open, so that it can be flushed and closed below with
    // the results checked.
    GRef<GsfOutput> sink(gsf_output_stdio_new_FILE(tempPath.c_str(), stream, TRUE));
    GRef<GsfOutfile> root(sink ? gsf_outfile_msole_new(sink.get()) : nullptr);
    ok = root != nullptr;
    if (ok) {
      std::vector<uint8_t> buffer(kChunk);
      ok = gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(root.get()),
                                          CompoundFileAccess::ClassId(*root_).data()) &&
           CompoundFileAccess::Write(root.get(), *root_, buffer);
      // The root must be closed even after a failure, so that libgsf lets go of the stream.
      ok = gsf_output_close(GSF_OUTPUT(root.get())) && ok;
    }
  } catch (...) {
    // Reading a stream of the old file failed while copying it.
    fclose(stream);
    // The temporary file is removed directly because fail would throw an exception of its own in
    // place of the one being passed on.
    unlink(tempPath.c_str());
    throw;
  }
  // Up to 1 MiB may still wait in the stdio buffer, so a full disk may show only at this point.
  ok = fflush(stream) == 0 && ok;
  ok = fclose(stream) == 0 && ok;
  // The recorded errno is tested first because it names the cause; ok alone only says that
  // something failed.
  if (target_.error != 0) fail(target_.error, "cannot write the file");
  if (!ok) fail(0, "cannot write the file");
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (fsync(fd.get()) != 0) fail(errno, "cannot write the file");
  // Released before closing because Linux frees the descriptor even when close reports an error,
  // and a second close could hit an unrelated file.
  if (close(fd.release()) != 0) fail(errno, "cannot write the file");
  // Descriptors open on the replaced file keep its content, so streams not yet read from it remain
  // readable.
  if (rename(tempPath.c_str(), target.c_str()) != 0) fail(errno, "cannot replace the file");
  // Make the rename itself durable; a failure here no longer affects the saved content.
  Fd dirFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() >= 0) (void)fsync(dirFd.get());

  // The path as resolved from the caller is kept, not the symbolic link's destination, so the next
  // save follows the link afresh.
  path_ = path;
  flat_ = false;
}
