// Documents in compound files: the archive in "Contents", other entries kept across a save, flat
// files read through the fallback, damaged files refused with a message.
#include <gtest/gtest.h>

#include "platform/archive/archive.h"
#include "platform/framework/message_box.h"
#include "platform/framework/ole_document.h"
#include "platform/storage/compound_file.h"
#include "tests/common/test_env.h"

namespace {

using vel::test::ReadFileBytes;
using vel::test::TempDir;
using vel::test::WriteFileBytes;

class NoteDoc : public COleDocument {
 public:
  NoteDoc() { m_bAutoDelete = FALSE; }
  std::string note;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << note;
    else
      ar >> note;
  }
  void DeleteContents() override { note.clear(); }
};

TEST(FrameworkOleDocument, SavesTheArchiveInContentsAndKeepsOtherEntries) {
  TempDir dir;
  const std::string path = (dir / "doc.vrd").string();
  {
    // A file with an item storage beside the archive, as an earlier save left it.
    auto file = CCompoundFile::Create();
    file->Root().WriteStream("Contents", std::vector<uint8_t>{3, 'o', 'l', 'd'});
    file->Root().CreateStorage("Item 1").WriteStream("Data", std::vector<uint8_t>{1, 2, 3});
    file->SaveAs(path);
  }
  NoteDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
  EXPECT_EQ(doc.note, "old");
  doc.note = "メモ";
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  NoteDoc again;
  ASSERT_TRUE(again.OnOpenDocument(path.c_str()));
  EXPECT_EQ(again.note, "メモ");
  again.note = "second";
  ASSERT_TRUE(again.OnSaveDocument(path.c_str()));  // saving over the file it was read from

  auto file = CCompoundFile::Open(path);
  EXPECT_FALSE(file->IsFlatFile());
  ASSERT_NE(file->Root().OpenStorage("Item 1"), nullptr);
  EXPECT_EQ(file->Root().OpenStorage("Item 1")->ReadStream("Data"), (std::vector<uint8_t>{1, 2, 3}));
  NoteDoc third;
  ASSERT_TRUE(third.OnOpenDocument(path.c_str()));
  EXPECT_EQ(third.note, "second");
}

TEST(FrameworkOleDocument, FlatFileOpensThroughTheFallbackAndIsSavedAsCompoundFile) {
  TempDir dir;
  const std::string path = (dir / "flat.vrd").string();
  WriteFileBytes(path, std::string("\x03"
                                   "abc",
                                   4));  // a bare archive: one 3-byte string
  NoteDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
  EXPECT_EQ(doc.note, "abc");
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  EXPECT_EQ(ReadFileBytes(path).substr(0, 4), std::string("\xD0\xCF\x11\xE0", 4));
  NoteDoc back;
  ASSERT_TRUE(back.OnOpenDocument(path.c_str()));
  EXPECT_EQ(back.note, "abc");
}

TEST(FrameworkOleDocument, MissingAndDamagedFilesAreReportedAndNeverHalfRead) {
  TempDir dir;
  const std::string damaged = (dir / "bad.vrd").string();
  std::string bytes(1024, '\0');
  bytes.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);  // a signature over nonsense
  WriteFileBytes(damaged, bytes);
  const std::string emptyContents = (dir / "empty.vrd").string();
  {
    auto file = CCompoundFile::Create();
    file->Root().WriteStream("Contents", std::vector<uint8_t>{});  // too short for the archive
    file->SaveAs(emptyContents);
  }
  // A file that does not open leaves the document alone; an archive that fails half-way leaves
  // it emptied, never half-read.
  const std::pair<std::string, const char*> cases[] = {
      {(dir / "none.vrd").string(), "kept"}, {damaged, "kept"}, {emptyContents, ""}};
  for (const auto& [path, left] : cases) {
    NoteDoc doc;
    doc.note = "kept";
    vel::MessageBoxScript script({IDOK});
    EXPECT_FALSE(doc.OnOpenDocument(path.c_str())) << path;
    EXPECT_EQ(doc.note, left);
    EXPECT_EQ(script.Shown().size(), 1u);
  }
}

}  // namespace
