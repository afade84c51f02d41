// Compound files: streams and storages, flat files, copying storages, saving safely, and files
// that are damaged or built to mislead the reader.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/storage/compound_file.h"
#include "platform/storage/storage_limits.h"
#include "platform/storage/storage_name.h"
#include "tests/common/test_env.h"

namespace {

namespace fs = std::filesystem;
using vel::test::ReadFileBytes;
using vel::test::TempDir;
using vel::test::WriteFileBytes;
using Bytes = std::vector<uint8_t>;

// Makes n bytes that depend on seed alone, so a test can build the expected content again instead
// of keeping it. Different seeds tell streams apart if their content gets mixed up. Bits 16 to 23
// are taken because the low bits of such a generator repeat after a short cycle.
Bytes Pattern(size_t n, uint32_t seed) {
  Bytes b(n);
  uint32_t x = seed * 2654435761u + 1;
  for (auto& c : b) {
    x = x * 1103515245u + 12345u;
    c = static_cast<uint8_t>(x >> 16);
  }
  return b;
}

// Every stream and storage below s, by path ("A/B/name"); storages map to "<storage>".
using Snapshot = std::map<std::string, Bytes>;
// Walks the tree depth first. Each storage gets an entry of its own before its content, so an
// empty storage also counts when two snapshots are compared. Class identifiers are not recorded;
// tests that care about them check them separately.
void Collect(const CStorage& s, const std::string& prefix, Snapshot& out) {
  for (const auto& e : s.List()) {
    const std::string path = prefix + e.name;
    if (e.isStorage) {
      const std::string mark = "<storage>";
      out[path] = Bytes(mark.begin(), mark.end());
      Collect(*s.OpenStorage(e.name), path + "/", out);
    } else {
      Bytes b = s.ReadStream(e.name);
      // The size in the listing and the number of bytes read come by different routes and must
      // agree.
      EXPECT_EQ(b.size(), e.size) << path;
      out[path] = std::move(b);
    }
  }
}
Snapshot Take(const CStorage& s) {
  Snapshot out;
  Collect(s, "", out);
  return out;
}

// A document-like file: the archive stream, a few small streams and an embedded item's storage.
void FillSample(CCompoundFile& f) {
  CStorage& root = f.Root();
  // Later tests rely on these sizes. With a cutoff of 4096 bytes, "Contents" and "CONTENTS" get
  // whole sectors, 20 and 10 of them, while the small streams share the mini stream; "Small" takes
  // two mini sectors of 64 bytes. The two names differ in case alone but lie in different
  // storages, so they do not clash.
  root.WriteStream("Contents", Pattern(10000, 1));
  root.WriteStream("Small", Pattern(100, 2));
  root.WriteStream("Empty", Bytes{});
  CStorage& item = root.CreateStorage("Embedding 1");
  item.WriteStream("\x01Ole", Pattern(20, 3));
  item.WriteStream("CONTENTS", Pattern(5000, 4));
  item.CreateStorage("Sub").WriteStream("Data", Pattern(300, 5));
}

// Saves the sample under dir and returns its path. The compound file object is gone by then, so
// the caller can open or patch the file freely.
std::string WriteSample(const TempDir& dir, const std::string& name = "sample.vrd") {
  auto f = CCompoundFile::Create();
  FillSample(*f);
  const std::string path = (dir / name).string();
  f->SaveAs(path);
  return path;
}

// Reads and patches the structures of a version-3 compound file (512-byte sectors) in memory.
struct CompoundBytes {
  explicit CompoundBytes(std::string bytes) : b(std::move(bytes)) {}
  std::string b;
  // Filled by the first call of Directory and copied along with the object, so copies made after
  // that do not follow the chain again.
  mutable std::vector<uint32_t> directory;

  // Byte offsets inside a 128-byte directory entry. The type is a single byte, the class
  // identifier has 16, and the others are read as 32-bit numbers.
  static constexpr size_t kType = 66, kLeft = 68, kRight = 72, kChild = 76, kClassId = 80, kStart = 116,
                          kSize = 120;
  // The first marks a missing sibling or child link, the second the end of a sector chain.
  static constexpr uint32_t kNone = 0xFFFFFFFF, kEnd = 0xFFFFFFFE;

  // Puts the number together from its highest byte down, as the file stores the lowest first.
  // Using at() turns an offset beyond the file into an exception instead of a stray read.
  uint32_t Get32(size_t off) const {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b.at(off + i));
    return v;
  }
  void Set32(size_t off, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.at(off + i) = static_cast<char>(v >> (8 * i));
  }
  // Sector numbers start after the 512-byte header, so sector 0 lies at offset 512 and sector 3 at
  // 2048.
  static size_t SectorOffset(uint32_t s) { return (static_cast<size_t>(s) + 1) * 512; }
  // Finds the allocation table slot of sector s. The header lists the table's sectors from offset
  // 76, and each holds 128 slots: sector 300 is slot 300 % 128 = 44 of table sector 300 / 128 = 2.
  // Just the list in the header is consulted, which has 109 places, so s must be below 109 * 128 =
  // 13952.
  size_t FatOffset(uint32_t s) const { return SectorOffset(Get32(76 + 4 * (s / 128))) + 4 * (s % 128); }
  // Follows the table from s until the end mark. The limit of 100000 sectors makes it return even
  // when a patch has closed the chain into a ring.
  std::vector<uint32_t> Chain(uint32_t s) const {
    std::vector<uint32_t> chain;
    while (s != kEnd && chain.size() < 100000) chain.push_back(s), s = Get32(FatOffset(s));
    return chain;
  }
  // The directory's sectors, found once: no patch moves the directory.
  const std::vector<uint32_t>& Directory() const {
    if (directory.empty()) directory = Chain(Get32(48));
    return directory;
  }
  uint32_t EntryCount() const { return static_cast<uint32_t>(Directory().size() * 4); }
  // A sector holds four entries, so entry 6 is in the directory's second sector at offset 2 * 128
  // = 256.
  size_t Entry(uint32_t index) const { return SectorOffset(Directory().at(index / 4)) + (index % 4) * 128; }
  uint32_t Field(uint32_t e, size_t field) const { return Get32(Entry(e) + field); }
  void SetField(uint32_t e, size_t field, uint32_t v) { Set32(Entry(e) + field, v); }
  // The entry with this ASCII name.
  uint32_t Find(const std::string& name) const {
    // Names are stored as 16-bit units, and the low byte of each is compared. Case matters here,
    // which keeps "Contents" and "CONTENTS" apart. Free entries have type 0 and are passed over.
    // When nothing matches, the test is marked as failed and the root's index 0 is returned.
    for (uint32_t e = 0; e < EntryCount(); ++e) {
      std::string n;
      for (size_t i = 0; i < 32 && b[Entry(e) + 2 * i] != 0; ++i) n += b[Entry(e) + 2 * i];
      if (b[Entry(e) + kType] != 0 && n == name) return e;
    }
    ADD_FAILURE() << "no entry " << name;
    return 0;
  }
  // Takes an entry out of the tree: the link that points at it points at its right sibling instead.
  void Unlink(uint32_t e) {
    // The entry keeps its own links, so hanging it elsewhere takes its right siblings along. Its
    // left link is not handed on: an entry with left siblings would take them out of the tree too.
    for (uint32_t p = 0; p < EntryCount(); ++p)
      for (size_t field : {kLeft, kRight, kChild})
        if (b[Entry(p) + kType] != 0 && Field(p, field) == e) SetField(p, field, Field(e, kRight));
  }
};

// The folder is deleted on return; the bytes live on in memory.
CompoundBytes SampleBytes() {
  TempDir dir;
  return CompoundBytes(ReadFileBytes(WriteSample(dir)));
}

// Opens the file and reads everything in it; when that works, the content must survive being
// saved and read again. Returns false when the file was refused with a storage failure.
bool OpenReadAndResave(const std::string& path, const TempDir& dir) {
  // Declared outside the try block because it is compared after the file has been closed.
  Snapshot first;
  try {
    auto f = CCompoundFile::Open(path);
    first = Take(f->Root());
    f->SaveAs((dir / "resaved.vrd").string());
  } catch (const CStorageException&) {
    return false;
  }
  // This open is outside the try block on purpose: what was just saved has to be readable, so an
  // exception here fails the test instead of counting as a refusal.
  auto again = CCompoundFile::Open((dir / "resaved.vrd").string());
  EXPECT_EQ(Take(again->Root()), first);
  return true;
}

// Files this process has open: a refused file must not leave one behind.
size_t OpenFileCount() {
  // The descriptor used to list the folder is counted as well. It is there in each call, so
  // compare two results rather than trust one number.
  return static_cast<size_t>(
      std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Sorted, because a folder is listed in no particular order.
std::vector<std::string> FolderListing(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// ---- streams and storages -------------------------------------------------------------------------

TEST(CompoundFile, StreamsAndNestedStoragesSurviveSaveAndOpen) {
  TempDir dir;
  auto f = CCompoundFile::Create();
  FillSample(*f);
  // Sizes around the point where streams move from the mini stream to whole sectors.
  for (size_t n : {1u, 63u, 64u, 4095u, 4096u, 4097u, 70000u})
    f->Root().CreateStorage("Sizes").WriteStream("S" + std::to_string(n),
                                                 Pattern(n, static_cast<uint32_t>(n)));
  // Names beyond ASCII have to survive the way from UTF-8 to the 16-bit units in the file and
  // back.
  f->Root().CreateStorage("図形データ").WriteStream("Ünïcode ストリーム", Pattern(33, 9));
  // Taken before the save, so the files opened below are compared with the content in memory and
  // not with another reading of the same file.
  const Snapshot expected = Take(f->Root());
  const std::string path = (dir / "round.vrd").string();
  f->SaveAs(path);
  EXPECT_EQ(f->GetPath(), path);

  for (auto mode : {CCompoundFile::OpenMode::readOnly, CCompoundFile::OpenMode::readWrite}) {
    auto g = CCompoundFile::Open(path, mode);
    EXPECT_FALSE(g->IsFlatFile());
    EXPECT_EQ(g->IsReadOnly(), mode == CCompoundFile::OpenMode::readOnly);
    EXPECT_EQ(Take(g->Root()), expected);
    const auto entry = g->Root().OpenStorage("Embedding 1")->Find("CONTENTS");
    ASSERT_TRUE(entry.has_value());
    EXPECT_FALSE(entry->isStorage);
    EXPECT_EQ(entry->size, 5000u);
  }
}

TEST(CompoundFile, AStreamReadInPlaceGivesItsBytesThroughReadsAndSeeks) {
  TempDir dir;
  const std::string path = (dir / "in place.vrd").string();
  const Bytes contents = Pattern(70000, 4);
  {
    auto f = CCompoundFile::Create();
    f->Root().WriteStream("Contents", contents);
    f->SaveAs(path);
  }
  auto g = CCompoundFile::Open(path, CCompoundFile::OpenMode::readOnly);
  auto written = CCompoundFile::Create();
  written->Root().WriteStream("Contents", contents);
  // Read from the file, and from bytes still in memory.
  for (CCompoundFile* file : {g.get(), written.get()}) {
    std::unique_ptr<CFile> in = file->Root().OpenStreamForReading("Contents");
    ASSERT_EQ(in->GetLength(), contents.size());
    // The buffer is filled out of order: first bytes 0 to 999, then 6000 to the end, and last the
    // gap from 1000 to 5999. A read from a wrong position therefore shows up in the comparison of
    // the whole.
    Bytes got(contents.size() + 10);
    EXPECT_EQ(in->Read(got.data(), 1000), 1000u);
    // From position 1000 this moves to 6000, and the 64000 bytes read next end exactly at 70000.
    in->Seek(5000, CFile::current);  // forward: skipped
    EXPECT_EQ(in->Read(got.data() + 6000, 64000), 64000u);
    EXPECT_EQ(in->GetPosition(), 70000u);
    EXPECT_EQ(in->Read(got.data(), 10), 0u);  // at the end
    in->Seek(1000, CFile::begin);             // back: read again
    EXPECT_EQ(in->Read(got.data() + 1000, 5000), 5000u);
    got.resize(contents.size());
    EXPECT_EQ(got, contents);
    // A stream opened for reading refuses writes, also when its bytes are still in memory.
    EXPECT_THROW(in->Write(got.data(), 1), CFileException);
  }
  EXPECT_THROW(g->Root().OpenStreamForReading("Missing"), CFileException);
}

TEST(CompoundFile, ChangesRemovalsAndReplacementsAreSaved) {
  TempDir dir;
  const std::string path = WriteSample(dir);
  {
    // The block ends the life of this object before the file is opened again, so the checks see
    // what is on disk.
    auto f = CCompoundFile::Open(path, CCompoundFile::OpenMode::readWrite);
    f->Root().WriteStream("Contents", Pattern(20000, 7));  // replaced, now larger
    EXPECT_TRUE(f->Root().Remove("Small"));
    // Removing a name that is not there is no error; the result says that nothing was done.
    EXPECT_FALSE(f->Root().Remove("Small"));
    EXPECT_TRUE(f->Root().OpenStorage("Embedding 1")->Remove("Sub"));  // a storage with its content
    f->Root().CreateStorage("New").WriteStream("x", Pattern(10, 8));
    f->Save();
  }
  auto g = CCompoundFile::Open(path);
  const Snapshot s = Take(g->Root());
  EXPECT_EQ(s.at("Contents"), Pattern(20000, 7));
  EXPECT_EQ(s.count("Small"), 0u);
  EXPECT_EQ(s.count("Embedding 1/Sub"), 0u);
  EXPECT_EQ(s.at("Embedding 1/CONTENTS"), Pattern(5000, 4));
  EXPECT_EQ(s.at("New/x"), Pattern(10, 8));
}

TEST(CompoundFile, FileWith4096ByteSectorsOpens) {
  // Written by libgsf with 4096-byte sectors (version 4): "Contents" of 10000 bytes i * 3 and
  // "Embedding 1/Small" holding the first 100 of them.
  TempDir dir;
  Bytes expected(10000);
  // The values wrap at 256: byte 86 is 258 - 256 = 2.
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<uint8_t>(i * 3);
  auto f = CCompoundFile::Open(vel::test::DataFile("storage/sectors4096.vrd").string());
  EXPECT_EQ(f->Root().ReadStream("Contents"), expected);
  EXPECT_EQ(f->Root().OpenStorage("Embedding 1")->ReadStream("Small"),
            Bytes(expected.begin(), expected.begin() + 100));
  // Saved again, it becomes a file of 512-byte sectors with the same content.
  f->SaveAs((dir / "v3.vrd").string());
  EXPECT_EQ(Take(CCompoundFile::Open((dir / "v3.vrd").string())->Root()), Take(f->Root()));
}

TEST(CompoundFile, NamesCompareWithoutCase) {
  TempDir dir;
  auto f = CCompoundFile::Create();
  CStorage& root = f->Root();
  root.WriteStream("Contents", Pattern(10, 1));
  root.WriteStream("CONTENTS", Pattern(12, 2));  // the same stream: replaced, spelling kept
  root.CreateStorage("Ärger").WriteStream("ａｂｃ", Pattern(5, 3));
  root.CreateStorage("Ωμέγα");
  // "Contents", "Ärger" and "Ωμέγα": the second spelling of "Contents" added no entry.
  ASSERT_EQ(root.List().size(), 3u);
  EXPECT_EQ(root.List()[0].name, "Contents");
  // Creating a storage that exists returns the existing object, hence the comparison of addresses.
  EXPECT_EQ(&root.CreateStorage("äRGER"), root.OpenStorage("ÄRGER"));
  EXPECT_NE(root.OpenStorage("ΩΜΈΓΑ"), nullptr);
  f->SaveAs((dir / "case.vrd").string());

  auto g = CCompoundFile::Open((dir / "case.vrd").string());
  EXPECT_EQ(g->Root().ReadStream("contents"), Pattern(12, 2));
  EXPECT_EQ(g->Root().OpenStorage("äRGER")->ReadStream("ＡＢＣ"), Pattern(5, 3));
  // A name must match in full; a leading part of it finds nothing.
  EXPECT_FALSE(g->Root().Find("Content").has_value());
}

TEST(CompoundFile, UnusableNamesAndWrongKindsAreRefused) {
  auto f = CCompoundFile::Create();
  CStorage& root = f->Root();
  // An entry has room for 32 units of 16 bits with the terminator, which leaves 31 for the name.
  const std::string longest(31, 'n');
  root.WriteStream(longest, Bytes{1});
  root.WriteStream(std::string(29, 'n') + "😀", Bytes{1});  // 29 + a surrogate pair = 31 units
  // The first three break the length rule: empty, 32 units, and 30 units plus a surrogate pair,
  // which makes 32 again. Then come characters that are not allowed, a byte that is not valid
  // UTF-8, and an embedded zero, which needs the explicit length to get into the string.
  for (const std::string& bad : {std::string(), std::string(32, 'n'), std::string(30, 'n') + "😀",
                                 std::string("a/b"), std::string("a\\b"), std::string("a:b"),
                                 std::string("a!b"), std::string("bad\xFF"), std::string("nul\0x", 5)}) {
    try {
      root.WriteStream(bad, Bytes{1});
      ADD_FAILURE() << "accepted \"" << bad << "\"";
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.m_cause, CStorageException::badPath) << bad;
    }
    EXPECT_THROW(root.CreateStorage(bad), CStorageException);
  }

  root.CreateStorage("Item");
  const auto causeOf = [](auto&& action) {
    try {
      action();
    } catch (const CStorageException& e) {
      return e.m_cause;
    }
    // Stands for "nothing was thrown", so a call that succeeds by mistake fails the comparison.
    return CStorageException::Cause(-1);
  };
  // A stream and a storage cannot share a name, compared without case, and neither may replace the
  // other. The next two calls try it the other way round, with a storage in the place of a stream.
  EXPECT_EQ(causeOf([&] { root.WriteStream("ITEM", Bytes{1}); }), CStorageException::badPath);
  EXPECT_EQ(causeOf([&] { root.CreateStorage(longest); }), CStorageException::badPath);
  EXPECT_EQ(causeOf([&] { root.CopyStorage(root, longest); }), CStorageException::badPath);
  EXPECT_EQ(causeOf([&] { root.ReadStream("Item"); }), CStorageException::fileNotFound);
  EXPECT_EQ(causeOf([&] { root.ReadStream("Missing"); }), CStorageException::fileNotFound);
  // Looking for a storage where a stream lies gives null, while reading a stream where a storage
  // lies throws.
  EXPECT_EQ(root.OpenStorage(longest), nullptr);
  EXPECT_EQ(causeOf([&] { f->Save(); }), CStorageException::badPath);  // no name yet
}

TEST(CompoundFile, ReadOnlyFileRefusesChangesButCanBeSavedElsewhere) {
  TempDir dir;
  const std::string path = WriteSample(dir);
  const std::string before = ReadFileBytes(path);
  // Opened without a mode, which gives a read-only file.
  auto f = CCompoundFile::Open(path);
  CStorage& root = f->Root();
  // Each action must fail with accessDenied, also in a storage below the root and when saving
  // under the same name. The listed actions would be valid on a writable file, so nothing but the
  // mode can be the reason.
  for (auto change : std::vector<std::function<void()>>{
           [&] { root.WriteStream("Contents", Bytes{1}); }, [&] { root.CreateStorage("New"); },
           [&] { root.Remove("Small"); }, [&] { root.CopyStorage(*root.OpenStorage("Embedding 1"), "Copy"); },
           [&] { root.OpenStorage("Embedding 1")->WriteStream("x", Bytes{1}); }, [&] { f->Save(); }}) {
    try {
      change();
      ADD_FAILURE() << "a read-only file was changed";
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.m_cause, CStorageException::accessDenied);
    }
  }
  EXPECT_EQ(&root.CreateStorage("Embedding 1"), root.OpenStorage("Embedding 1"));  // opening is no change
  f->SaveAs((dir / "copy.vrd").string());
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(Take(CCompoundFile::Open((dir / "copy.vrd").string())->Root()),
            Take(CCompoundFile::Open(path)->Root()));
}

TEST(CompoundFile, LimitsKeepEverySavedFileReadable) {
  TempDir dir;
  {
    // The deepest nesting allowed, and one level more refused.
    auto f = CCompoundFile::Create();
    CStorage* s = &f->Root();
    // Ends with s at the deepest storage: with a limit of 3 it would be L0/L1/L2. Streams may
    // still be added there, but no further storage.
    for (int i = 0; i < storage_limits::kMaxNesting; ++i) s = &s->CreateStorage("L" + std::to_string(i));
    s->WriteStream("deep", Pattern(3, 1));
    EXPECT_THROW(s->CreateStorage("one too many"), CStorageException);
    // "L0" already uses the full depth, so its copy below "Top" would reach one level too far. The
    // depth of the copied tree has to be counted, not just that of its new parent.
    EXPECT_THROW(f->Root().CreateStorage("Top").CopyStorage(*f->Root().OpenStorage("L0"), "L0"),
                 CStorageException);
    f->SaveAs((dir / "deep.vrd").string());
    EXPECT_EQ(Take(CCompoundFile::Open((dir / "deep.vrd").string())->Root()), Take(f->Root()));
  }
  {
    // The most entries one storage may hold; libgsf writes them as one long chain of siblings.
    auto f = CCompoundFile::Create();
    for (size_t i = 0; i < storage_limits::kMaxEntriesPerStorage; ++i)
      f->Root().WriteStream(std::to_string(i), Bytes{static_cast<uint8_t>(i)});
    // The storage is full, so even a single small stream is turned away at once and not first when
    // saving.
    EXPECT_THROW(f->Root().WriteStream("one too many", Bytes{1}), CStorageException);
    f->SaveAs((dir / "wide.vrd").string());
    EXPECT_EQ(Take(CCompoundFile::Open((dir / "wide.vrd").string())->Root()), Take(f->Root()));

    // Entries below the end of that chain would lie too deep for the reader: such a file, or one
    // with too many entries in all, is refused before anything is written.
    f->Root().Remove("0");
    // Removing "0" made room for this storage, so the limit per storage is kept. Its stream,
    // however, hangs below the long chain of siblings, and that is noticed when saving.
    f->Root().CreateStorage("S").WriteStream("x", Bytes{1});
    EXPECT_THROW(f->SaveAs((dir / "too_deep.vrd").string()), CStorageException);
    auto g = CCompoundFile::Create();
    CStorage& block = g->Root().CreateStorage("Block");
    for (size_t i = 0; i < 4000; ++i) block.WriteStream(std::to_string(i), Bytes{});
    // With the original this makes 17 storages of 4000 streams, 68000 in all, although each one
    // stays within its own limit.
    for (int k = 0; k < 16; ++k) g->Root().CopyStorage(block, "Copy" + std::to_string(k));
    EXPECT_THROW(g->SaveAs((dir / "too_many.vrd").string()), CStorageException);
    // Neither the refused files nor temporary ones may be left in the folder.
    EXPECT_EQ(FolderListing(dir), (std::vector<std::string>{"deep.vrd", "wide.vrd"}));
  }
}

TEST(CompoundFile, DirectoryTreeTooDeepForTheReaderIsRefused) {
  // Two storages of 2000 and 2100 entries open; hanging the second at the end of the first's
  // chain of siblings puts its entries more links deep than libgsf may recurse.
  TempDir dir;
  auto f = CCompoundFile::Create();
  // Both counts are accepted by themselves, as the save below shows; what is refused later is
  // their sum along one path.
  for (const auto& [name, count] : {std::pair{"A", 2000}, std::pair{"B", 2100}}) {
    CStorage& s = f->Root().CreateStorage(name);
    for (int i = 0; i < count; ++i) s.WriteStream(std::to_string(i), Bytes{});
  }
  f->SaveAs((dir / "two.vrd").string());
  CompoundBytes c{ReadFileBytes(dir / "two.vrd")};
  const uint32_t b = c.Find("B");
  // B has to leave its old place first. Otherwise it could be reached by two routes, and the file
  // would be refused for that instead of for its depth.
  c.Unlink(b);
  // Walks from the first child of A along the right links to the last of its siblings, which is
  // the one with no right link.
  uint32_t last = c.Field(c.Find("A"), CompoundBytes::kChild);
  while (c.Field(last, CompoundBytes::kRight) != CompoundBytes::kNone)
    last = c.Field(last, CompoundBytes::kRight);
  c.SetField(last, CompoundBytes::kRight, b);
  WriteFileBytes(dir / "deep.vrd", c.b);
  try {
    CCompoundFile::Open((dir / "deep.vrd").string());
    ADD_FAILURE() << "opened";
  } catch (const CStorageException& e) {
    EXPECT_EQ(e.m_cause, CStorageException::invalidFile);
  }
}

// ---- flat files -----------------------------------------------------------------------------------

TEST(CompoundFile, FlatFileOpensWithItsBytesAsContents) {
  TempDir dir;
  const std::string sig("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  // Four files that are not compound files: text with a zero byte and 0xFF in it, an empty file,
  // one that stops a byte short of the signature, and one that is longer than a header but has a
  // wrong eighth byte.
  for (const std::string& bytes : {std::string("a flat archive \x00\xFF", 17), std::string(),
                                   sig.substr(0, 7), sig.substr(0, 7) + "X" + std::string(600, 'y')}) {
    const std::string path = (dir / "flat.vrs").string();
    WriteFileBytes(path, bytes);
    auto f = CCompoundFile::Open(path);
    EXPECT_TRUE(f->IsFlatFile());
    const auto list = f->Root().List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Contents");
    // The entry is there even for the empty file, with size 0.
    EXPECT_EQ(list[0].size, bytes.size());
    EXPECT_EQ(f->Root().ReadStream("contents"), Bytes(bytes.begin(), bytes.end()));
  }
  // The signature followed by nonsense is a damaged compound file, not a flat one.
  WriteFileBytes(dir / "bad.vrd", sig + std::string(1000, '\0'));
  // Once all eight signature bytes match, the file may no longer be treated as flat, or damage
  // would be presented to the user as content.
  try {
    CCompoundFile::Open((dir / "bad.vrd").string());
    ADD_FAILURE() << "opened";
  } catch (const CStorageException& e) {
    EXPECT_EQ(e.m_cause, CStorageException::invalidFile);
  }
}

TEST(CompoundFile, SavingAFlatFileWritesACompoundFile) {
  TempDir dir;
  const std::string path = (dir / "auto.vrs").string();
  WriteFileBytes(path, "old archive bytes");
  {
    auto f = CCompoundFile::Open(path, CCompoundFile::OpenMode::readWrite);
    // A flat file cannot hold a storage, so the save has to change the format of the file.
    f->Root().CreateStorage("Embedding 1").WriteStream("x", Pattern(9, 1));
    f->Save();
    // The open object follows the change of format and does not need to be opened again.
    EXPECT_FALSE(f->IsFlatFile());
  }
  EXPECT_EQ(ReadFileBytes(path).substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  auto g = CCompoundFile::Open(path);
  EXPECT_FALSE(g->IsFlatFile());
  const std::string old = "old archive bytes";
  // The old bytes, never touched by the test, were carried over as the stream "Contents".
  EXPECT_EQ(g->Root().ReadStream("Contents"), Bytes(old.begin(), old.end()));
  EXPECT_EQ(g->Root().OpenStorage("Embedding 1")->ReadStream("x"), Pattern(9, 1));
}

TEST(CompoundFile, OpenReportsMissingAndUnusablePaths) {
  TempDir dir;
  // Returns why the open failed and checks on the way that the exception names the path. The value
  // -1 means that nothing was thrown.
  const auto causeOf = [](const std::string& path) {
    try {
      CCompoundFile::Open(path);
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.m_strFileName, path);
      return e.m_cause;
    }
    return CStorageException::Cause(-1);
  };
  EXPECT_EQ(causeOf((dir / "missing.vrd").string()), CStorageException::fileNotFound);
  // A folder exists but cannot be opened as a file, so it is reported differently from a missing
  // path.
  EXPECT_EQ(causeOf(dir.str()), CStorageException::accessDenied);
}

// ---- copying storages -----------------------------------------------------------------------------

TEST(CompoundFile, CopiedStorageKeepsEveryByteAndItsClassId) {
  TempDir dir;
  // The item's storage carries a class identifier, as embedded objects' storages do.
  CompoundBytes source = SampleBytes();
  const std::string classId("\x01\x23\x45\x67\x89\xAB\xCD\xEF\x10\x32\x54\x76\x98\xBA\xDC\xFE", 16);
  // The identifier is written straight into the directory entry. Its 16 bytes replace 16 others,
  // so nothing else in the file moves.
  source.b.replace(source.Entry(source.Find("Embedding 1")) + CompoundBytes::kClassId, 16, classId);
  WriteFileBytes(dir / "source.vrd", source.b);

  auto from = CCompoundFile::Open((dir / "source.vrd").string());
  const CStorage& item = *from->Root().OpenStorage("embedding 1");
  // The bytes come back in file order, without any swapping of the identifier's parts.
  EXPECT_EQ(std::string(item.GetClassId().begin(), item.GetClassId().end()), classId);
  auto to = CCompoundFile::Create();
  to->Root().WriteStream("Contents", Pattern(50, 1));
  to->Root().CopyStorage(item, "Embedding 7");
  from.reset();  // the copy does not depend on the source file staying open
  to->SaveAs((dir / "target.vrd").string());

  auto check = CCompoundFile::Open((dir / "target.vrd").string());
  const CStorage* copied = check->Root().OpenStorage("Embedding 7");
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetName(), "Embedding 7");
  EXPECT_EQ(std::string(copied->GetClassId().begin(), copied->GetClassId().end()), classId);
  // The source is opened afresh for the comparison, since the first object was released before the
  // save.
  EXPECT_EQ(Take(*copied),
            Take(*CCompoundFile::Open((dir / "source.vrd").string())->Root().OpenStorage("Embedding 1")));
}

TEST(CompoundFile, StorageCanBeCopiedWithinItsOwnFileAndOverItself) {
  auto f = CCompoundFile::Create();
  FillSample(*f);
  CStorage& root = f->Root();
  // Taken before any copying, so the last check also shows that none of the steps in between
  // changed the original.
  const Snapshot item = Take(*root.OpenStorage("Embedding 1"));
  root.CopyStorage(*root.OpenStorage("Embedding 1"), "Embedding 2");
  // Replacing a storage by a copy of something inside it.
  root.CopyStorage(*root.OpenStorage("Embedding 2")->OpenStorage("Sub"), "Embedding 2");
  // The source lay inside the storage it replaced, so its content has to be taken over before the
  // old storage goes. What remains of "Embedding 2" is the content of "Sub": the stream "Data".
  EXPECT_EQ(Take(*root.OpenStorage("Embedding 2")),
            Take(*root.OpenStorage("Embedding 1")->OpenStorage("Sub")));
  // A copy is independent of its original.
  root.CopyStorage(*root.OpenStorage("Embedding 1"), "Embedding 3");
  root.OpenStorage("Embedding 3")->WriteStream("CONTENTS", Bytes{1});
  EXPECT_EQ(Take(*root.OpenStorage("Embedding 1")), item);
}

TEST(CompoundFile, UnknownStoragesSurviveWhenTheFileIsSavedAgain) {
  TempDir dir;
  CompoundBytes bytes = SampleBytes();
  // Sixteen equal bytes serve as the identifier, so checking one of them at the end is enough to
  // tell that it was kept.
  bytes.b.replace(bytes.Entry(bytes.Find("Sub")) + CompoundBytes::kClassId, 16, std::string(16, '\x5A'));
  const std::string path = (dir / "doc.vrd").string();
  WriteFileBytes(path, bytes.b);
  const Snapshot before = Take(CCompoundFile::Open(path)->Root());
  {
    auto f = CCompoundFile::Open(path, CCompoundFile::OpenMode::readWrite);
    // With 3000 bytes the stream falls below the cutoff of 4096 and moves from whole sectors to
    // the mini stream, which shifts other data around.
    f->Root().WriteStream("Contents", Pattern(3000, 11));  // the program rewrites its own stream only
    f->Save();
    f->Root().WriteStream("Contents", Pattern(3001, 12));
    f->Save();  // a second save still copies the rest from the file as first opened
  }
  auto g = CCompoundFile::Open(path);
  Snapshot after = Take(g->Root());
  EXPECT_EQ(after.at("Contents"), Pattern(3001, 12));
  // Puts the old content back into the snapshot, so the two can be compared as a whole and nothing
  // but this stream is excused.
  after["Contents"] = before.at("Contents");
  EXPECT_EQ(after, before);
  EXPECT_EQ(g->Root().OpenStorage("Embedding 1")->OpenStorage("Sub")->GetClassId()[15], 0x5A);
}

// ---- saving safely -------------------------------------------------------------------------------

TEST(CompoundFile, WrittenFileHasASoundHeader) {
  TempDir dir;
  auto f = CCompoundFile::Create();
  FillSample(*f);
  // Large enough for more allocation-table sectors than the header can list.
  f->Root().WriteStream("Big", Pattern(8u << 20, 3));
  f->SaveAs((dir / "big.vrd").string());
  const CompoundBytes c{ReadFileBytes(dir / "big.vrd")};
  // The header takes up the first 512 bytes and is not counted as a sector.
  const uint64_t sectors = c.b.size() / 512 - 1;
  EXPECT_EQ(c.b.size() % 512, 0u);
  EXPECT_EQ(c.b.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  EXPECT_EQ(c.Get32(24) >> 16, 3u);               // major version
  EXPECT_EQ(c.Get32(28), 0x00090000u | 0xFFFEu);  // byte order mark, sector shift 9
  EXPECT_EQ(c.Get32(32) & 0xFFFF, 6u);            // mini-sector shift
  EXPECT_EQ(c.Get32(56), 4096u);                  // mini-stream cutoff
  // The stream "Big" has 8 MB or 16384 sectors. These alone fill 128 table sectors of 128 slots,
  // more than the 109 that the header can list.
  const uint32_t fatSectors = c.Get32(44);
  // The table needs a slot for each sector of the file, its own sectors included.
  EXPECT_GE(uint64_t{fatSectors} * 128, sectors);
  EXPECT_LT(fatSectors, sectors);
  EXPECT_GT(fatSectors, 109u);
  // Each index sector lists 127 table sectors and uses its last place to link to the next. Adding
  // 126 rounds up: 130 table sectors leave 21 over, and (21 + 126) / 127 = 1.
  EXPECT_EQ(c.Get32(72), (fatSectors - 109 + 126) / 127);  // extended index sectors
  EXPECT_LT(c.Get32(48), sectors);                         // directory start
  auto g = CCompoundFile::Open((dir / "big.vrd").string());
  EXPECT_EQ(g->Root().ReadStream("Big"), Pattern(8u << 20, 3));
}

TEST(CompoundFile, FailedSaveLeavesThePreviousFile) {
  TempDir dir;
  const std::string path = WriteSample(dir);
  const std::string before = ReadFileBytes(path);
  // Compared again after the failure, to find a temporary file that was not removed.
  const auto listing = FolderListing(dir);
  auto f = CCompoundFile::Open(path, CCompoundFile::OpenMode::readWrite);
  // At 1 MB this is sixteen times the limit set below, so the save must fail part of the way
  // through writing.
  f->Root().WriteStream("Contents", Pattern(1u << 20, 5));

  // The file system refuses to let the new file grow beyond 64 KB.
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again.
  small.rlim_cur = 64 * 1024;
  // Going over the limit raises this signal, which would end the process by default. Ignored, it
  // lets the write fail with an error that Save can report. It has to be set before the limit.
  const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  CStorageException::Cause cause = CStorageException::genericException;
  bool failed = false;
  try {
    f->Save();
  } catch (const CStorageException& e) {
    failed = true;
    cause = e.m_cause;
  }
  // The limit goes back before anything is checked, as it holds for the whole process and for
  // whatever else it writes.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldSignal);
  EXPECT_TRUE(failed);
  EXPECT_EQ(cause, CStorageException::diskFull);
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(FolderListing(dir), listing);  // no temporary file left behind

  // Saving where no file can be made, or over a folder.
  EXPECT_THROW(f->SaveAs((dir / "no such folder" / "x.vrd").string()), CStorageException);
  fs::create_directory(dir / "folder.vrd");
  EXPECT_THROW(f->SaveAs((dir / "folder.vrd").string()), CStorageException);
  if (geteuid() != 0) {  // permissions do not bind the superuser
    // Without write permission on the folder no new file can be made in it, although the old file
    // itself remains writable.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(f->Save(), CStorageException);
    // Needed again for the last save below and for removing the folder.
    fs::permissions(dir.path(), fs::perms::owner_all);
  }
  EXPECT_EQ(ReadFileBytes(path), before);

  // The file is still usable once the cause is gone.
  f->Save();
  // The changed stream was kept through the failed saves, so this one writes it without the test
  // setting it again.
  EXPECT_EQ(CCompoundFile::Open(path)->Root().ReadStream("Contents"), Pattern(1u << 20, 5));
}

TEST(CompoundFile, SaveFailsCleanlyWhenTheOldFileCanNoLongerBeRead) {
  TempDir dir;
  // Both kinds of file take part, since their bytes are found in different ways: through sector
  // chains or straight from the start. The second pass writes over the first one's "doc.vrd".
  for (bool flat : {false, true}) {
    const std::string path = (dir / "doc.vrd").string();
    if (flat) {
      WriteFileBytes(path, std::string(20000, 'f'));
    } else {
      auto f = CCompoundFile::Create();
      f->Root().WriteStream("Contents", Pattern(20000, 1));
      f->SaveAs(path);
    }
    auto f = CCompoundFile::Open(path);
    // 2048 bytes leave the header and three sectors. The cut comes after the open, so sizes and
    // chains that were valid then now point beyond the end of the file.
    fs::resize_file(path, 2048);  // another program cut the file short
    try {
      f->SaveAs((dir / "copy.vrd").string());
      ADD_FAILURE() << "saved";
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.m_cause, CStorageException::invalidFile);
    }
    EXPECT_THROW(f->Root().ReadStream("Contents"), CStorageException);
    EXPECT_FALSE(fs::exists(dir / "copy.vrd"));
    // The failed save left neither the target nor a temporary file.
    EXPECT_EQ(FolderListing(dir), std::vector<std::string>{"doc.vrd"});
  }
}

TEST(CompoundFile, SaveThroughALinkReplacesTheFileItPointsTo) {
  TempDir dir;
  const std::string real = WriteSample(dir, "real.vrd");
  // The link's target is relative, so it is looked up from the folder of the link and not from the
  // current one.
  fs::create_symlink("real.vrd", dir / "link.vrd");
  // An unusual mode, 0640, so that a newly made file with default permissions would be noticed.
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  auto f = CCompoundFile::Open((dir / "link.vrd").string(), CCompoundFile::OpenMode::readWrite);
  f->Root().WriteStream("Contents", Pattern(5, 5));
  f->Save();
  // Putting the new file in place of the link itself would have left "real.vrd" with its old
  // content.
  EXPECT_TRUE(fs::is_symlink(dir / "link.vrd"));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(CCompoundFile::Open(real)->Root().ReadStream("Contents"), Pattern(5, 5));
}

// ---- damaged and misleading files ------------------------------------------------------------------

TEST(CompoundFile, MisleadingStructuresAreRefused) {
  using C = CompoundBytes;
  // A damage to make and the words that name it in failure messages. The patch works on its own
  // copy of the base file.
  struct Case {
    const char* what;
    std::function<void(C&)> patch;
  };
  // Plain numbers in the header cases are file offsets: 28 holds byte order and sector shift, 32
  // the mini-sector shift, 44 the count of allocation table sectors, 48 the start of the
  // directory, 56 the cutoff, 60 the start of the mini allocation table, 72 the count of index
  // sectors and 76 the list of table sectors. The other cases find their entry by name.
  const std::vector<Case> cases = {
      {"byte order", [](C& c) { c.Set32(28, 0x0009FEFF); }},
      {"sector shift", [](C& c) { c.Set32(28, 0x000AFFFE); }},
      {"mini-sector shift", [](C& c) { c.Set32(32, 5); }},
      {"mini-stream cutoff", [](C& c) { c.Set32(56, 0); }},
      {"no allocation table", [](C& c) { c.Set32(44, 0); }},
      {"allocation table larger than the file", [](C& c) { c.Set32(44, 0x00FFFFFF); }},
      {"allocation table sector outside the file", [](C& c) { c.Set32(76, 5000); }},
      {"directory outside the file", [](C& c) { c.Set32(48, 5000); }},
      {"index sectors that are not needed", [](C& c) { c.Set32(72, 1); }},
      {"sibling linked to itself", [](C& c) { c.SetField(c.Find("Small"), C::kRight, c.Find("Small")); }},
      {"siblings in a loop",
       [](C& c) {
         const uint32_t a = c.Find("Contents"), b = c.Field(a, C::kRight);
         // The right sibling now has the first entry as its left one, so following the links goes
         // from a to b and back.
         c.SetField(b, C::kLeft, a);
       }},
      {"storage containing its parent",
       [](C& c) { c.SetField(c.Find("Sub"), C::kChild, c.Find("Embedding 1")); }},
      {"entry reached twice", [](C& c) { c.SetField(c.Find("Data"), C::kLeft, c.Find("Small")); }},
      {"link outside the directory", [](C& c) { c.SetField(c.Find("Small"), C::kLeft, 1000); }},
      {"root with a sibling", [](C& c) { c.SetField(0, C::kRight, c.Find("Small")); }},
      {"stream larger than the file", [](C& c) { c.SetField(c.Find("Contents"), C::kSize, 0x7FFFFFFF); }},
      {"stream longer than its chain", [](C& c) { c.SetField(c.Find("Contents"), C::kSize, 20000); }},
      {"small stream longer than its chain", [](C& c) { c.SetField(c.Find("Small"), C::kSize, 200); }},
      {"sector chain in a loop",
       [](C& c) {
         // The last sector's slot holds the end mark. Pointing it at the first sector closes the
         // chain into a ring.
         const auto chain = c.Chain(c.Field(c.Find("Contents"), C::kStart));
         c.Set32(c.FatOffset(chain.back()), chain.front());
       }},
      {"two streams sharing sectors",
       [](C& c) { c.SetField(c.Find("CONTENTS"), C::kStart, c.Field(c.Find("Contents"), C::kStart)); }},
      {"sector chain leaving the file",
       [](C& c) { c.Set32(c.FatOffset(c.Field(c.Find("Contents"), C::kStart)), 4000); }},
      {"mini chain in a loop",
       [](C& c) {
         // "Small" has 100 bytes and so two mini sectors, s and s + 1. The slot of the second, 4
         // bytes wide, is made to point back at the first.
         const uint32_t s = c.Field(c.Find("Small"), C::kStart);
         c.Set32(C::SectorOffset(c.Get32(60)) + 4 * (s + 1), s);
       }},
      {"mini allocation table pointing past itself",
       [](C& c) {
         c.Set32(C::SectorOffset(c.Get32(60)) + 4 * c.Field(c.Find("Small"), C::kStart), 0x00FFFFF0);
       }},
      {"name without terminator",
       [](C& c) {
         const size_t e = c.Entry(c.Find("Small"));
         // Fills all 32 units of the name field, so there is no room for a terminator.
         c.b.replace(e, 64, std::string(64, 'A'));
         // The low half of this word is the name's length in bytes, now 64. The upper half belongs
         // to the type and its neighbour and is kept.
         c.Set32(e + 64, 64 | (c.Get32(e + 64) & 0xFFFF0000));
       }},
      {"name with an unpaired surrogate", [](C& c) { c.Set32(c.Entry(c.Find("Small")), 0x006DD800); }},
      {"two entries of one name",
       [](C& c) { c.b.replace(c.Entry(c.Find("Small")), 10, std::string("E\0M\0P\0T\0Y\0", 10)); }},
      {"unknown entry type", [](C& c) { c.b[c.Entry(c.Find("Small")) + C::kType] = 3; }},
      {"free entry in the tree", [](C& c) { c.b[c.Entry(c.Find("Small")) + C::kType] = 0; }},
      {"storages nested too deeply",
       [](C& c) {
         // The deepest storage allowed gets the storage "Extra" as its child.
         const uint32_t extra = c.Find("Extra");
         // Taken out of the root first, so that "Extra" is reached by one route and its depth is
         // the one thing wrong with the file.
         c.Unlink(extra);
         c.SetField(c.Find("L" + std::to_string(storage_limits::kMaxNesting - 1)), C::kChild, extra);
       }},
  };

  TempDir dir;
  // The sample, plus the deepest nesting allowed and a storage to hang below it.
  auto f = CCompoundFile::Create();
  FillSample(*f);
  CStorage* s = &f->Root();
  // Builds L0 down to the deepest level allowed. The file is valid as it stands, and the last case
  // adds one level by patching.
  for (int i = 0; i < storage_limits::kMaxNesting; ++i) s = &s->CreateStorage("L" + std::to_string(i));
  f->Root().CreateStorage("Extra").WriteStream("x", Bytes{1});
  f->SaveAs((dir / "base.vrd").string());
  const std::string base = ReadFileBytes(dir / "base.vrd");
  // The base must open by itself, otherwise the refusals below would prove nothing about the
  // patches.
  ASSERT_NO_THROW(Take(CCompoundFile::Open((dir / "base.vrd").string())->Root()));

  for (const auto& c : cases) {
    CompoundBytes bytes{base};
    c.patch(bytes);
    // Catches a patch that writes what was there already, for instance after a change in the order
    // in which entries are written.
    ASSERT_NE(bytes.b, base) << c.what;
    WriteFileBytes(dir / "case.vrd", bytes.b);
    try {
      // The refusal has to come from the open itself. No stream is read here, so damage found only
      // on reading would fail the test.
      auto g = CCompoundFile::Open((dir / "case.vrd").string());
      ADD_FAILURE() << "opened a file with " << c.what;
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.m_cause, CStorageException::invalidFile) << c.what;
    }
  }
}

TEST(CompoundFile, LibraryMessagesAboutOddFilesStayOffStderr) {
  // A stream entry with a child link is harmless, and libgsf complains about it while reading.
  TempDir dir;
  CompoundBytes c = SampleBytes();
  // Entry 0 is the root. The link is ignored for a stream, so the content must still be read in
  // full.
  c.SetField(c.Find("Small"), CompoundBytes::kChild, 0);
  WriteFileBytes(dir / "odd.vrd", c.b);
  testing::internal::CaptureStderr();
  Snapshot s;
  EXPECT_NO_THROW(s = Take(CCompoundFile::Open((dir / "odd.vrd").string())->Root()));
  // Checked after the reading is done, because the message would come in the middle of it.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(s.at("Small"), Pattern(100, 2));
}

TEST(CompoundFile, TruncatedFilesOpenOrFailCleanly) {
  TempDir dir;
  const std::string base = SampleBytes().b;
  const size_t openFiles = OpenFileCount();
  for (size_t n = 0; n <= base.size(); n += 512) {
    // For each sector boundary the file is cut right there, one byte after it, and one byte before
    // the next: 512, 513 and 1023, for example.
    for (size_t cut : {n, n + 1, n + 511}) {
      if (cut > base.size()) continue;
      WriteFileBytes(dir / "cut.vrd", base.substr(0, cut));
      // The result is not used, as a cut file may be opened or refused. An exception of another
      // type, or content that changes when resaved, still fails the test.
      OpenReadAndResave((dir / "cut.vrd").string(), dir);
    }
  }
  // A file left open by one of the refused opens would show up as a higher count.
  EXPECT_EQ(OpenFileCount(), openFiles);
}

TEST(CompoundFile, RandomlyDamagedFilesOpenOrFailCleanly) {
  TempDir dir;
  const CompoundBytes base = SampleBytes();
  // Damage is aimed at the structures as often as at the data.
  std::vector<std::pair<size_t, size_t>> regions = {{0, 512}, {0, base.b.size()}};
  // Adds the sectors of the directory, of the allocation table and the first one of the mini
  // allocation table. A region is drawn first and then a place in it, so these few sectors are hit
  // far more often than their share of the file.
  for (uint32_t s : base.Chain(base.Get32(48))) regions.push_back({CompoundBytes::SectorOffset(s), 512});
  for (uint32_t i = 0; i < base.Get32(44); ++i)
    regions.push_back({CompoundBytes::SectorOffset(base.Get32(76 + 4 * i)), 512});
  regions.push_back({CompoundBytes::SectorOffset(base.Get32(60)), 512});
  // Small sector numbers, the marks for "end" and "none" with their neighbours, and values that
  // overflow easily when added to or multiplied.
  const uint32_t interesting[] = {0,          1,          2,          0x7F,       0xFFFFFFFF,
                                  0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFC, 0x80000000, 4096};

  // A fixed seed, so that a failing round can be run again.
  std::mt19937 rng(20240611);
  int opened = 0;
  const size_t openFiles = OpenFileCount();
  for (int round = 0; round < 200; ++round) {
    CompoundBytes c = base;
    const int changes = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < changes; ++k) {
      const auto [start, length] = regions[rng() % regions.size()];
      const size_t at = start + rng() % length;
      // Half of the changes replace one byte. The same is done where four bytes would not fit
      // before the end of the file.
      if (rng() % 2 == 0 || at + 4 > c.b.size()) {
        c.b[at] = static_cast<char>(rng());
      } else {
        // Rounded down to a multiple of four, where the links and table slots lie: 1234 becomes
        // 1232. The value then replaces a whole field instead of parts of two.
        c.Set32(at & ~size_t{3}, interesting[rng() % std::size(interesting)]);
      }
    }
    WriteFileBytes(dir / "damaged.vrd", c.b);
    opened += OpenReadAndResave((dir / "damaged.vrd").string(), dir) ? 1 : 0;
  }
  // Many changes hit bytes that do not matter (stream data, unused fields): those files still open.
  EXPECT_GT(opened, 20);
  // The upper bound shows that the damage was noticed at least once. If all 200 opened, the
  // changes would be missing the structures.
  EXPECT_LT(opened, 200);
  EXPECT_EQ(OpenFileCount(), openFiles);
}

}  // namespace
