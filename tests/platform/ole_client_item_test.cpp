// OLE client items: embedded files and links kept in storages of their own across saves, drawn
// as pictures or icons, refused when their records are not ours or are damaged, and opened
// through the desktop with changes taken back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "platform/framework/message_box.h"
#include "platform/framework/ole_document.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/ole/client_item.h"
#include "platform/storage/compound_file.h"
#include "tests/common/mutate.h"
#include "tests/common/ole_items.h"
#include "tests/common/test_env.h"

namespace {

namespace fs = std::filesystem;
using vel::test::ReadFileBytes;
using vel::test::TempDir;
using vel::test::WriteFileBytes;

using vel::test::kBlue;
using vel::test::kRed;

// A document whose archive is its items' records, one after the other.
class ItemDoc : public COleDocument {
 public:
  // Documents here are local variables, so the framework must not delete them when they close.
  ItemDoc() { m_bAutoDelete = FALSE; }
  // The document owns its items here, and their order is the order of the records in the archive.
  std::vector<std::unique_ptr<COleClientItem>> items;

  // Writes the count first, then one record per item, and reads them back the same way. A loaded
  // item is built without a document, yet the tests expect to find it in GetItems(), so its own
  // Serialize has to attach it. It joins the vector only after its record is read: if Serialize
  // throws, the unique_ptr frees the half-read item.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar.WriteCount(items.size());
      for (auto& item : items) item->Serialize(ar);
      return;
    }
    const DWORD n = ar.ReadCount();
    for (DWORD i = 0; i < n; ++i) {
      auto item = std::make_unique<COleClientItem>();
      item->Serialize(ar);
      items.push_back(std::move(item));
    }
  }
  // Nothing else here empties the vector after a failed open. When the second of two records is
  // refused, the first is already in items, and this call is what removes it.
  void DeleteContents() override { items.clear(); }

  // Uses EXPECT rather than ASSERT because ASSERT can't be used in a function that returns a
  // value, so a failed item is still added. The returned pointer outlives growth of the vector,
  // since only the unique_ptrs move, and ends when the item is erased.
  COleClientItem* Embed(const fs::path& file) {
    auto item = std::make_unique<COleClientItem>(this);
    EXPECT_TRUE(item->CreateFromFile(file.c_str()));
    items.push_back(std::move(item));
    return items.back().get();
  }
};

// A memory DC with a 32-bit bitmap, filled white so that a pixel of another colour shows where
// Draw painted.
struct Canvas {
  CDC dc;
  CBitmap bitmap;
  CBitmap* old;
  Canvas(int w, int h) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(w, h, 1, 32, nullptr);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
  }
  // Members are destroyed in reverse order, the bitmap before the DC, so the bitmap has to be
  // taken out of the DC here first.
  ~Canvas() { dc.SelectObject(old); }
};

// Names of the storages directly under the root. Streams such as "Contents" are left out, and the
// order is that of List(), so callers that compare must sort.
std::vector<std::string> StorageNames(const std::string& path) {
  std::vector<std::string> names;
  auto file = CCompoundFile::Open(path);
  for (const auto& e : file->Root().List())
    if (e.isStorage) names.push_back(e.name);
  return names;
}

class OleClientItemTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string Path(const std::string& name) { return (dir / name).string(); }
};

TEST_F(OleClientItemTest, PackageOfAPictureComesBackFromTheSavedFileAndDrawsItsPixels) {
  vel::test::WritePng(dir / "photo.png", 40, 20, 200, kRed, kBlue);
  ItemDoc doc;
  COleClientItem* item = doc.Embed(dir / "photo.png");
  EXPECT_EQ(item->GetStorageName(), "Embedding 1");
  EXPECT_EQ(item->GetType(), OT_EMBEDDED);
  SIZE extent{};
  ASSERT_TRUE(item->GetExtent(&extent));
  EXPECT_EQ(extent.cx, 508);  // 40 pixels at 200 dpi, in 1/100 mm
  // 20 pixels at 200 dpi: 20 * 2540 / 200 = 254.
  EXPECT_EQ(extent.cy, 254);
  ASSERT_TRUE(doc.OnSaveDocument(Path("a.vrd").c_str()));

  ItemDoc again;
  ASSERT_TRUE(again.OnOpenDocument(Path("a.vrd").c_str()));
  ASSERT_EQ(again.items.size(), 1u);
  COleClientItem* back = again.items[0].get();
  EXPECT_EQ(again.GetItems(), std::vector<COleClientItem*>{back});
  EXPECT_EQ(back->GetFileName(), "photo.png");
  EXPECT_EQ(back->GetClassName(), "Package");
  const std::string png = ReadFileBytes(dir / "photo.png");
  EXPECT_EQ(back->GetPackageBytes(), std::vector<uint8_t>(png.begin(), png.end()));
  SIZE backExtent{};
  ASSERT_TRUE(back->GetExtent(&backExtent));
  EXPECT_EQ(backExtent.cx, extent.cx);
  EXPECT_EQ(backExtent.cy, extent.cy);

  // The 40 by 20 picture is drawn at twice its size. Columns 10 and 70 come from picture columns 5
  // and 35, one well inside each half, so blending where the colours meet can't disturb the
  // checks.
  Canvas canvas(80, 40);
  const RECT where{0, 0, 80, 40};
  ASSERT_TRUE(back->Draw(&canvas.dc, &where));
  EXPECT_EQ(canvas.dc.GetPixel(10, 20), kRed);
  EXPECT_EQ(canvas.dc.GetPixel(70, 20), kBlue);

  // Saved again, the item's storage is written back byte for byte.
  ASSERT_TRUE(again.OnSaveDocument(Path("b.vrd").c_str()));
  auto first = CCompoundFile::Open(Path("a.vrd"));
  auto second = CCompoundFile::Open(Path("b.vrd"));
  const CStorage* s1 = first->Root().OpenStorage("Embedding 1");
  const CStorage* s2 = second->Root().OpenStorage("Embedding 1");
  ASSERT_TRUE(s1 && s2);
  // The loop below walks only the first list, so without equal sizes an extra stream in the second
  // file would go unnoticed.
  ASSERT_EQ(s1->List().size(), s2->List().size());
  for (const auto& e : s1->List()) EXPECT_EQ(s1->ReadStream(e.name), s2->ReadStream(e.name)) << e.name;
  EXPECT_EQ(s1->ReadStream("Package"), std::vector<uint8_t>(png.begin(), png.end()));
}

TEST_F(OleClientItemTest, OtherFilesAreDrawnAsAnIconWithTheirName) {
  WriteFileBytes(dir / "notes.txt", "plain words, not a picture\n");
  ItemDoc doc;
  COleClientItem* item = doc.Embed(dir / "notes.txt");
  SIZE extent{};
  ASSERT_TRUE(item->GetExtent(&extent));
  EXPECT_EQ(extent.cx, COleClientItem::kIconExtent);
  EXPECT_EQ(extent.cy, COleClientItem::kIconExtent);
  Canvas canvas(120, 120);
  // The right and bottom edges of a RECT are exclusive, so the frame's pixels run from 10 to 109.
  const RECT where{10, 10, 110, 110};
  ASSERT_TRUE(item->Draw(&canvas.dc, &where));
  EXPECT_EQ(canvas.dc.GetPixel(10, 50), RGB(128, 128, 128));  // the frame
  EXPECT_EQ(canvas.dc.GetPixel(5, 5), RGB(255, 255, 255));    // nothing outside it
  int iconDark = 0, labelDark = 0;
  // Counts from 11 to 108 to stay inside the frame, and splits at the middle: rows 11 to 59 for
  // the icon, 60 to 108 for the label, 49 rows each.
  for (int y = 11; y < 109; ++y)
    for (int x = 11; x < 109; ++x)
      if (canvas.dc.GetPixel(x, y) != RGB(255, 255, 255)) ++(y < 60 ? iconDark : labelDark);
  EXPECT_GT(iconDark, 20);   // the page icon
  EXPECT_GT(labelDark, 20);  // the file's name below it
  // Declared after doc, so it is destroyed while the document it points to still exists. After the
  // failed create it has no storage, and both Draw and GetExtent must report that by returning
  // false.
  COleClientItem empty(&doc);
  EXPECT_FALSE(empty.CreateFromFile((dir / "missing.bin").c_str()));
  EXPECT_EQ(empty.GetStorage(), nullptr);
  EXPECT_FALSE(empty.Draw(&canvas.dc, &where));
  EXPECT_FALSE(empty.GetExtent(&extent));
}

TEST_F(OleClientItemTest, ARecordThatIsNotOursIsRefused) {
  ItemDoc doc;
  auto file = CCompoundFile::Create();
  // The first two bytes are the record count, 1 with the low byte first. The record then starts
  // with four bytes that an item must refuse; the same four are given to an item directly further
  // down.
  file->Root().WriteStream("Contents", std::vector<uint8_t>{1, 0, 0x44, 0x33, 0x22, 0x11, 0, 0});
  // The storage is there, so the refusal can't come from a missing one.
  file->Root().CreateStorage("Embedding 1");
  file->SaveAs(Path("foreign.vrd"));
  // Answers the message box that the failed open puts up; it has to be in place before
  // OnOpenDocument runs.
  vel::MessageBoxScript boxes({IDOK});
  EXPECT_FALSE(doc.OnOpenDocument(Path("foreign.vrd").c_str()));
  EXPECT_TRUE(doc.items.empty());
  EXPECT_TRUE(doc.GetItems().empty());

  COleClientItem item;
  // The archive ends right after the four bytes. An item that read on past them would fail with an
  // end-of-file cause, so badSchema shows that the bytes themselves were refused.
  CMemFile mem(std::string("\x44\x33\x22\x11", 4));
  CArchive ar(&mem, CArchive::load);
  // No document is opening this archive, so the link that the item uses to find its document is
  // set by hand.
  ar.m_pDocument = &doc;
  try {
    item.Serialize(ar);
    ADD_FAILURE() << "read another program's record";
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
  }
}

TEST_F(OleClientItemTest, DamagedRecordsAndStoragesFailCleanly) {
  WriteFileBytes(dir / "data.bin", "some bytes");
  std::vector<uint8_t> contents;
  {
    ItemDoc doc;
    doc.Embed(dir / "data.bin");
    ASSERT_TRUE(doc.OnSaveDocument(Path("good.vrd").c_str()));
    contents = CCompoundFile::Open(Path("good.vrd"))->Root().ReadStream("Contents");
  }
  // A file like the good one with its archive or item storage changed.
  auto variant = [&](const std::string& name, const std::vector<uint8_t>& archive, auto&& change) {
    // Opens the good file afresh for each variant and changes only a copy, so damage from one
    // variant doesn't carry over to the next. The change runs before SaveAs, which writes the
    // result.
    auto file = CCompoundFile::Open(Path("good.vrd"));
    auto copy = CCompoundFile::Create();
    copy->Root().CopyStorage(*file->Root().OpenStorage("Embedding 1"), "Embedding 1");
    copy->Root().WriteStream("Contents", archive);
    change(*copy->Root().OpenStorage("Embedding 1"));
    copy->SaveAs(Path(name));
    return Path(name);
  };
  // For variants that damage only the archive and leave the item's storage as it was.
  auto same = [](CStorage&) {};
  std::vector<std::string> bad;
  // Cuts the archive at each length from 0 to one byte short of whole. The full length is left out
  // because that file is valid.
  for (size_t n = 0; n < contents.size(); ++n)
    bad.push_back(variant("cut" + std::to_string(n),
                          std::vector<uint8_t>(contents.begin(), contents.begin() + n), same));
  std::vector<uint8_t> otherName = contents;
  // The record ends with the storage's name, so the last byte of the archive is the digit of
  // "Embedding 1".
  otherName.back() = '9';  // "Embedding 9", which the file lacks
  bad.push_back(variant("name", otherName, same));
  std::vector<uint8_t> twice = contents;
  twice[0] = 2;  // two records naming the one storage
  // Skips the two-byte count and appends the record once more, giving a count of 2 followed by two
  // complete, equal records. Only the shared storage name is wrong.
  twice.insert(twice.end(), contents.begin() + 2, contents.end());
  bad.push_back(variant("twice", twice, same));
  bad.push_back(variant("noheader", contents, [](CStorage& s) { s.Remove("VelItem"); }));
  bad.push_back(variant("nopackage", contents, [](CStorage& s) { s.Remove("Package"); }));
  bad.push_back(variant("kind", contents, [](CStorage& s) {
    auto h = s.ReadStream("VelItem");
    // Only one byte changes and the length stays right, so the refusal has to come from the value.
    h[4] = 7;
    s.WriteStream("VelItem", h);
  }));
  bad.push_back(variant("header", contents, [](CStorage& s) {
    auto h = s.ReadStream("VelItem");
    // The stream is still there but three bytes short, which tests the length check apart from the
    // missing stream above.
    h.resize(h.size() - 3);
    s.WriteStream("VelItem", h);
  }));

  // One answer for each bad file, and 400 more for the 120 random rounds below, of which only the
  // refused ones need a box.
  vel::MessageBoxScript boxes(std::vector<int>(bad.size() + 400, IDOK));
  for (const std::string& path : bad) {
    ItemDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path.c_str())) << path;
    EXPECT_TRUE(doc.items.empty());
    EXPECT_TRUE(doc.GetItems().empty());
  }
  // Random damage to the archive: read or refused, never half read.
  std::mt19937 rng(11);
  const std::string good(contents.begin(), contents.end());
  for (int round = 0; round < 120; ++round) {
    // The length 9 is needed because the string holds a zero byte; built from the literal alone,
    // it would end after three bytes.
    const std::string m = vel::test::MutateBytes(good, rng, std::string("\x01\x02\xFF\x00VOLE9", 9), 3);
    const std::string path = variant("m.vrd", std::vector<uint8_t>(m.begin(), m.end()), same);
    ItemDoc doc;
    // A mutation may leave a readable archive, so either result is allowed. If the file opens,
    // each item must have its storage and the document must list as many items as were read; if
    // not, no item may remain.
    if (doc.OnOpenDocument(path.c_str())) {
      for (auto& item : doc.items) EXPECT_NE(item->GetStorage(), nullptr);
      EXPECT_EQ(doc.GetItems().size(), doc.items.size());
    } else {
      EXPECT_TRUE(doc.GetItems().empty());
    }
  }
}

TEST_F(OleClientItemTest, DeletedItemsLeaveNoStorageInTheNextSaveAndClonesHaveTheirOwn) {
  WriteFileBytes(dir / "one.txt", "one");
  WriteFileBytes(dir / "two.txt", "two");
  {
    ItemDoc doc;
    doc.Embed(dir / "one.txt");
    doc.Embed(dir / "two.txt");
    ASSERT_TRUE(doc.OnSaveDocument(Path("a.vrd").c_str()));
  }
  {
    // A storage that is no item's travels on.
    auto file = CCompoundFile::Open(Path("a.vrd"), CCompoundFile::OpenMode::readWrite);
    file->Root().CreateStorage("Notes").WriteStream("Text", std::vector<uint8_t>{'n'});
    file->Save();
  }
  ItemDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(Path("a.vrd").c_str()));
  ASSERT_EQ(doc.items.size(), 2u);
  // Delete() destroys the item itself, so the unique_ptr has to give it up first or it would be
  // freed twice. The erase then removes the empty slot, which Serialize would otherwise follow as
  // a null pointer.
  doc.items[0].release()->Delete();
  doc.items.erase(doc.items.begin());
  auto clone = std::make_unique<COleClientItem>(&doc);
  // After the erase, items[0] is the item made from two.txt, so the clone holds "two" as well.
  ASSERT_TRUE(clone->CreateCloneFrom(doc.items[0].get()));
  EXPECT_EQ(clone->GetStorageName(), "Embedding 3");  // names are never handed out twice
  EXPECT_EQ(clone->GetPackageBytes(), doc.items[0]->GetPackageBytes());
  EXPECT_NE(clone->GetStorage(), doc.items[0]->GetStorage());
  doc.items.push_back(std::move(clone));
  // An item without a record in the archive is not written either.
  COleClientItem unsaved(&doc);
  ASSERT_TRUE(unsaved.CreateFromFile((dir / "one.txt").c_str()));
  ASSERT_TRUE(doc.OnSaveDocument(Path("a.vrd").c_str()));
  auto names = StorageNames(Path("a.vrd"));
  std::sort(names.begin(), names.end());
  // "Embedding 1" went with its deleted item although the save goes to the file it was loaded
  // from, and the unsaved item's storage is absent too.
  EXPECT_EQ(names, (std::vector<std::string>{"Embedding 2", "Embedding 3", "Notes"}));

  ItemDoc again;
  ASSERT_TRUE(again.OnOpenDocument(Path("a.vrd").c_str()));
  ASSERT_EQ(again.items.size(), 2u);
  for (auto& item : again.items) EXPECT_EQ(item->GetPackageBytes(), (std::vector<uint8_t>{'t', 'w', 'o'}));
}

TEST_F(OleClientItemTest, OpeningHandsATemporaryCopyToTheDesktopAndTakesBackItsChanges) {
  // Has to exist before DoVerb, so that the opened path is recorded here for TakeOpened() to
  // return.
  vel::test::RecordingOpener opener;
  WriteFileBytes(dir / "memo.txt", "first");
  ItemDoc doc;
  COleClientItem* item = doc.Embed(dir / "memo.txt");
  // Clears the flag after embedding, so that the checks below see only what CheckAllForChanges
  // does to it.
  doc.SetModifiedFlag(FALSE);
  ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, nullptr));
  const std::string copy = opener.TakeOpened();
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(fs::path(copy).filename(), "memo.txt");
  // The copy sits in a folder of its own, not beside the original, which lets Close() remove the
  // whole folder.
  EXPECT_NE(fs::path(copy).parent_path(), dir.path());
  EXPECT_EQ(ReadFileBytes(copy), "first");
  EXPECT_EQ(item->GetItemState(), COleClientItem::openState);

  COleClientItem::CheckAllForChanges();
  EXPECT_FALSE(doc.IsModified());
  vel::test::RewriteLater(copy, "second");
  COleClientItem::CheckAllForChanges();
  EXPECT_EQ(item->GetPackageBytes(), (std::vector<uint8_t>{'s', 'e', 'c', 'o', 'n', 'd'}));
  EXPECT_TRUE(doc.IsModified());
  // The change was already taken in by CheckAllForChanges, so a second look finds nothing new.
  EXPECT_FALSE(item->CheckForChanges());

  // A save takes in what changed since the last look.
  vel::test::RewriteLater(copy, "saved");
  ASSERT_TRUE(doc.OnSaveDocument((dir / "memo.vrd").c_str()));
  EXPECT_EQ(CCompoundFile::Open((dir / "memo.vrd").string())
                ->Root()
                .OpenStorage("Embedding 1")
                ->ReadStream("Package"),
            (std::vector<uint8_t>{'s', 'a', 'v', 'e', 'd'}));

  // Opening again hands on the same copy; closing takes a last change and removes it.
  ASSERT_TRUE(item->DoVerb(OLEIVERB_OPEN, nullptr));
  EXPECT_EQ(opener.TakeOpened(), copy);
  vel::test::RewriteLater(copy, "third");
  item->Close();
  EXPECT_EQ(item->GetPackageBytes(), (std::vector<uint8_t>{'t', 'h', 'i', 'r', 'd'}));
  EXPECT_FALSE(fs::exists(fs::path(copy).parent_path()));
  EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
  EXPECT_EQ(ReadFileBytes(dir / "memo.txt"), "first");  // the original file is never touched
}

TEST_F(OleClientItemTest, LinksOpenTheirFileAndFollowItsChanges) {
  vel::test::RecordingOpener opener;
  vel::test::WritePng(dir / "linked.png", 96, 48, 96, kRed, kBlue);
  ItemDoc doc;
  auto link = std::make_unique<COleClientItem>(&doc);
  EXPECT_FALSE(link->CreateLinkFromFile((dir / "gone.png").c_str()));
  ASSERT_TRUE(link->CreateLinkFromFile((dir / "linked.png").c_str()));
  EXPECT_EQ(link->GetType(), OT_LINK);
  SIZE extent{};
  ASSERT_TRUE(link->GetExtent(&extent));
  // 96 pixels at 96 dpi are one inch, 2540 hundredths of a millimetre; the 48 pixels of height
  // give 1270.
  EXPECT_EQ(extent.cx, 2540);
  EXPECT_EQ(extent.cy, 1270);
  ASSERT_TRUE(link->DoVerb(OLEIVERB_PRIMARY, nullptr));
  // A link opens the file itself, by its absolute path, and not a temporary copy.
  EXPECT_EQ(opener.TakeOpened(), fs::absolute(dir / "linked.png").string());
  const auto before = fs::last_write_time(dir / "linked.png");
  vel::test::WritePng(dir / "linked.png", 48, 48, 96, kBlue, kBlue);
  // Two quick writes could carry the same file time, so the new one is set two seconds after the
  // old to make the change visible.
  fs::last_write_time(dir / "linked.png", before + std::chrono::seconds(2));
  EXPECT_TRUE(link->CheckForChanges());
  ASSERT_TRUE(link->GetExtent(&extent));
  // The extent follows the new picture: 48 * 2540 / 96 = 1270.
  EXPECT_EQ(extent.cx, 1270);

  // Only items in this vector get a record, so the link has to move here before the save; link
  // itself is null afterwards.
  doc.items.push_back(std::move(link));
  ASSERT_TRUE(doc.OnSaveDocument(Path("l.vrd").c_str()));
  ItemDoc again;
  ASSERT_TRUE(again.OnOpenDocument(Path("l.vrd").c_str()));
  ASSERT_EQ(again.items.size(), 1u);
  EXPECT_EQ(again.items[0]->GetType(), OT_LINK);
  // A link keeps the absolute path as its file name, where an embedded item keeps the bare name.
  EXPECT_EQ(again.items[0]->GetFileName(), fs::absolute(dir / "linked.png").string());
}

}  // namespace
