// Reading the clipboard and drops as the views do: a private format through a loading archive
// over GetFileData, files from the desktop (text/uri-list) and pictures becoming package items,
// an item copied with its Object Descriptor and pasted again, and dropped files taken by a drop
// target or, when it declines them, by the window's own file drop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <memory>

#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "platform/framework/ole_data.h"
#include "platform/framework/window_seams.h"
#include "platform/framework/wnd.h"
#include "platform/ole/client_item.h"
#include "tests/common/ole_items.h"
#include "tests/common/test_env.h"

namespace {

using vel::test::TempDir;
using vel::test::WriteFileBytes;

// Puts data on the clipboard as another program on the desktop would.
void DesktopCopies(QMimeData* mime) {
  CWnd::GetDesktopWindow();  // the program's Qt application is up, as once any window of it is
  // QClipboard takes ownership of the mime data, so callers allocate it with new and do not delete
  // it.
  QGuiApplication::clipboard()->setMimeData(mime);
}

TEST(ClipboardReading, APrivateFormatReadsThroughALoadingArchiveOverGetFileData) {
  const CLIPFORMAT cf = RegisterClipboardFormat("Vellora vrd Format");
  CMemFile out;
  {
    // The inner block ends the archive before Detach takes the memory out of the file it writes
    // to.
    CArchive ar(&out, CArchive::store);
    // The stream order is the contract between both sides: the loading archive below must read a
    // WORD, a string and an int in this same order.
    ar << WORD{2} << "楕円" << 1234;
  }
  COleDataSource source;
  source.CacheGlobalData(cf, out.Detach());
  source.SetClipboard();

  COleDataObject data;
  EXPECT_EQ(data.GetFileData(cf), nullptr) << "nothing attached";
  ASSERT_TRUE(data.AttachClipboard());
  // The caller owns the returned file. The loading archive only borrows it, so it lives in an
  // inner block and is gone before the file is deleted.
  std::unique_ptr<CFile> file(data.GetFileData(cf));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetPosition(), 0u);
  WORD count = 0;
  std::string name;
  int value = 0;
  {
    CArchive ar(file.get(), CArchive::load);
    ar >> count >> name >> value;
  }
  EXPECT_EQ(count, 2);
  EXPECT_EQ(name, "楕円");
  EXPECT_EQ(value, 1234);
  // Null also covers a format the attached clipboard does not hold, so callers must test the
  // pointer even after a successful attach.
  EXPECT_EQ(data.GetFileData(RegisterClipboardFormat("Vellora vrd25 Format")), nullptr);
}

TEST(ClipboardReading, FilesCopiedOnTheDesktopBecomePackageItems) {
  TempDir dir;
  vel::test::WritePng(dir / "photo.png", 40, 20, 200, vel::test::kRed, vel::test::kBlue);
  WriteFileBytes(dir / "notes.txt", "メモ");
  auto* mime = new QMimeData;
  // Two local files and one web address go in. Only local paths belong in a file list, so two
  // paths are expected back, in the order given here.
  mime->setUrls({QUrl::fromLocalFile(QString::fromStdString((dir / "photo.png").string())),
                 QUrl::fromLocalFile(QString::fromStdString((dir / "notes.txt").string())),
                 QUrl("https://example.org/not-a-file")});
  DesktopCopies(mime);

  COleDataObject data;
  ASSERT_TRUE(data.AttachClipboard());
  ASSERT_TRUE(data.IsDataAvailable(CF_HDROP));
  EXPECT_EQ(vel::FileListPaths(data.GetData(CF_HDROP)),
            (std::vector<std::string>{(dir / "photo.png").string(), (dir / "notes.txt").string()}));
  EXPECT_TRUE(COleClientItem::CanCreateFromData(&data));
  COleClientItem item;
  // One item is made from one file: with two readable paths the first wins, so the checks below
  // name photo.png.
  ASSERT_TRUE(item.CreateFromData(&data));
  EXPECT_EQ(item.GetType(), OT_EMBEDDED);
  EXPECT_EQ(item.GetClassName(), "Package");
  EXPECT_EQ(item.GetFileName(), "photo.png");
  const std::string png = vel::test::ReadFileBytes(dir / "photo.png");
  EXPECT_EQ(item.GetPackageBytes(), std::vector<uint8_t>(png.begin(), png.end()));
  SIZE extent{};
  // Extents count hundredths of a millimetre: 40 pixels / 200 dpi = 0.2 inch = 5.08 mm, which
  // gives 508.
  ASSERT_TRUE(item.GetExtent(&extent));
  EXPECT_EQ(extent.cx, 508) << "the picture's own size, 40 pixels at 200 dpi";

  // A first file that does not read gives way to the next one.
  auto* second = new QMimeData;
  // gone.png was never written to the directory, so its path is well formed but cannot be opened.
  second->setUrls({QUrl::fromLocalFile(QString::fromStdString((dir / "gone.png").string())),
                   QUrl::fromLocalFile(QString::fromStdString((dir / "notes.txt").string()))});
  DesktopCopies(second);
  // The same data object is attached again after each change of the clipboard, so that the checks
  // see the new contents.
  ASSERT_TRUE(data.AttachClipboard());
  COleClientItem notes;
  ASSERT_TRUE(notes.CreateFromData(&data));
  EXPECT_EQ(notes.GetFileName(), "notes.txt");

  // Plain text makes no item.
  auto* text = new QMimeData;
  text->setText("ただの文字");
  DesktopCopies(text);
  ASSERT_TRUE(data.AttachClipboard());
  EXPECT_FALSE(COleClientItem::CanCreateFromData(&data));
  COleClientItem none;
  EXPECT_FALSE(none.CreateFromData(&data));
  EXPECT_FALSE(none.CreateStaticFromData(&data));
  // Failed attempts must leave the item as it was when constructed, without a half-set type.
  EXPECT_EQ(none.GetType(), OT_UNKNOWN);
}

TEST(ClipboardReading, APictureFromTheDesktopBecomesAStaticItem) {
  QImage image(30, 10, QImage::Format_RGB32);
  image.fill(Qt::red);
  auto* mime = new QMimeData;
  mime->setImageData(image);
  DesktopCopies(mime);
  COleDataObject data;
  ASSERT_TRUE(data.AttachClipboard());
  // A yes here covers static pictures too, so it does not promise that CreateFromData succeeds. A
  // caller must be ready to go on to CreateStaticFromData.
  EXPECT_TRUE(COleClientItem::CanCreateFromData(&data));
  COleClientItem item;
  EXPECT_FALSE(item.CreateFromData(&data)) << "no item and no file: only a static picture";
  ASSERT_TRUE(item.CreateStaticFromData(&data));
  EXPECT_EQ(item.GetFileName(), "Picture.png");
  const std::vector<uint8_t> png = item.GetPackageBytes();
  QImage back;
  // PNG is lossless, so the decoded size and colour can be compared exactly.
  ASSERT_TRUE(back.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
  EXPECT_EQ(back.size(), QSize(30, 10));
  EXPECT_EQ(back.pixelColor(5, 5), QColor(Qt::red));
}

TEST(ClipboardReading, ACopiedItemPastesWithItsObjectDescriptor) {
  TempDir dir;
  vel::test::WritePng(dir / "photo.png", 40, 20, 200, vel::test::kRed, vel::test::kBlue);
  COleClientItem item;
  ASSERT_TRUE(item.CreateFromFile((dir / "photo.png").c_str()));
  COleDataSource source;
  // This point must come back unchanged as pointl in the descriptor.
  POINT held{120, 80};
  item.GetClipboardData(&source, FALSE, &held);
  source.SetClipboard();

  COleDataObject data;
  ASSERT_TRUE(data.AttachClipboard());
  const CLIPFORMAT od = vel::ObjectDescriptorFormat();
  EXPECT_EQ(od, RegisterClipboardFormat("Object Descriptor"));
  ASSERT_TRUE(data.IsDataAvailable(od));
  OBJECTDESCRIPTOR desc;
  ASSERT_TRUE(vel::ReadObjectDescriptor(data.GetData(od), &desc));
  EXPECT_EQ(desc.sizel.cx, 508);
  // 20 pixels / 200 dpi = 0.1 inch = 2.54 mm, hence 254.
  EXPECT_EQ(desc.sizel.cy, 254);
  EXPECT_EQ(desc.pointl.x, 120);
  EXPECT_EQ(desc.pointl.y, 80);
  EXPECT_EQ(desc.dwDrawAspect, 1u);
  // The type name follows the structure as UTF-16.
  const std::vector<BYTE> raw = data.GetData(od);
  // The offset counts bytes from the start of the record, and 14 bytes hold seven UTF-16 units.
  // The low byte comes first, so the second letter is two bytes after the first.
  ASSERT_GE(raw.size(), desc.dwFullUserTypeName + 14);
  EXPECT_EQ(raw[desc.dwFullUserTypeName], 'P');
  EXPECT_EQ(raw[desc.dwFullUserTypeName + 2], 'a');

  ASSERT_TRUE(COleClientItem::CanCreateFromData(&data));
  COleClientItem pasted;
  ASSERT_TRUE(pasted.CreateFromData(&data));
  EXPECT_EQ(pasted.GetFileName(), "photo.png");
  EXPECT_EQ(pasted.GetPackageBytes(), item.GetPackageBytes());

  // Damaged records are refused, never read past their end.
  std::vector<BYTE> shortRecord(raw.begin(), raw.begin() + 40);
  EXPECT_FALSE(vel::ReadObjectDescriptor(shortRecord, &desc));
  std::vector<BYTE> lying = raw;
  // The record opens with its own size, low byte first. These two bytes make it claim at least
  // 65535 bytes, far more than the vector holds.
  lying[0] = 0xFF;
  lying[1] = 0xFF;
  EXPECT_FALSE(vel::ReadObjectDescriptor(lying, &desc));
  COleDataSource damaged;
  std::vector<BYTE> record = source.CachedData().at(RegisterClipboardFormat("Vellora Embedded Object"));
  // Half of a valid record keeps a believable start, so the refusal has to come from noticing the
  // missing end.
  record.resize(record.size() / 2);
  damaged.CacheGlobalData(RegisterClipboardFormat("Vellora Embedded Object"), record);
  COleDataObject half;
  // Attaching straight to a source leaves the clipboard out of it.
  half.Attach(damaged);
  COleClientItem refused;
  EXPECT_FALSE(refused.CreateFromData(&half));
}

// Takes any data an item can be made from, as the drawing view does, and makes the item.
class ItemDropTarget : public COleDropTarget {
 public:
  bool takesFiles = true;
  std::unique_ptr<COleClientItem> item;
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) override {
    // DROPEFFECT_NONE declines the drop, which leaves the files to the window's OnDropFiles.
    return takesFiles && COleClientItem::CanCreateFromData(data) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  DROPEFFECT OnDragOver(CWnd* w, COleDataObject* data, DWORD k, CPoint p) override {
    // Both handlers share one test, so the answer cannot change between entering and moving.
    return OnDragEnter(w, data, k, p);
  }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint) override {
    // The item is set before its creation is tried, so a non-null item shows that OnDrop ran, not
    // that it succeeded.
    item = std::make_unique<COleClientItem>();
    return item->CreateFromData(data);
  }
};

// Keeps the paths of the latest drop that reached the window itself; an empty list means that none
// did.
class DropWnd : public CWnd {
 public:
  std::vector<std::string> dropped;
  void OnDropFiles(const std::vector<std::string>& paths) override { dropped = paths; }
};

TEST(ClipboardReading, FilesDroppedFromTheDesktopBecomeItemsOrGoToTheWindow) {
  TempDir dir;
  WriteFileBytes(dir / "plan.txt", "図面の説明");
  DropWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "drop", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  // The window accepts files and also gets a drop target, so the test can tell which of the two is
  // served first.
  wnd.DragAcceptFiles(TRUE);
  ItemDropTarget target;
  ASSERT_TRUE(target.Register(&wnd));
  vel::SimulateDropFiles(&wnd, {(dir / "plan.txt").string()}, CPoint(10, 10));
  ASSERT_NE(target.item, nullptr);
  EXPECT_EQ(target.item->GetFileName(), "plan.txt");
  EXPECT_TRUE(wnd.dropped.empty()) << "the target took the drop";

  // Clearing the first result lets a null item prove that the declined drop never reached OnDrop.
  target.item.reset();
  target.takesFiles = false;
  vel::SimulateDropFiles(&wnd, {(dir / "plan.txt").string()}, CPoint(10, 10));
  EXPECT_EQ(target.item, nullptr);
  EXPECT_EQ(wnd.dropped, (std::vector<std::string>{(dir / "plan.txt").string()}));
  // The target is destroyed before wnd, being declared after it, so its registration ends here
  // while both still exist.
  target.Revoke();
}

}  // namespace
