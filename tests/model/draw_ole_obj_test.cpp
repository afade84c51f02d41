// OLE objects on a page: the object's record and item across a saved file, sizes taken from the
// item's extent, drawing with frames, copies, deletion and opening through the desktop.
#include "model/draw_ole_obj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/one_page.h"
#include "platform/archive/exception.h"
#include "platform/framework/message_box.h"
#include "platform/storage/compound_file.h"
#include "tests/common/mutate.h"
#include "tests/common/ole_items.h"
#include "tests/model/model_test_util.h"
#include "view/draw_view.h"

namespace {

namespace fs = std::filesystem;
using vel::test::Canvas;
using vel::test::ReadFileBytes;
using vel::test::TempDir;

using vel::test::kBlue;
using vel::test::kRed;
constexpr int kDpi = 254;  // 10 pixels a millimetre: a pixel is 10 HIMETRIC

// A drawing whose file holds its current page.
class PageDoc : public CDrawDoc {
 public:
  // The tests keep documents on the stack, so the framework must not delete one when its last view
  // is removed, as happens at the end of the notification test.
  PageDoc() {
    m_bAutoDelete = FALSE;
    // Embed and Objects go through the current page, so there has to be one before anything is
    // added.
    AddPage(-1);
  }
  // Storing writes the current page alone. Loading makes a fresh page and reads into it, so a file
  // read back never mixes with objects that were there before.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      GetCurrentPage()->Serialize(ar);
    else
      AddPage(-1)->Serialize(ar);
  }
  // The item is tied to both the document and its object before the object joins the page. The
  // object keeps the rectangle it is given. Nothing here sizes it from the picture, which is why
  // several tests pass an empty rectangle and then ask for the extent.
  CDrawOleObj* Embed(const fs::path& file, const RECT& where) {
    auto* obj = new CDrawOleObj(where);
    obj->m_pClientItem = new CDrawItem(this, obj);
    EXPECT_TRUE(obj->m_pClientItem->CreateFromFile(file.c_str()));
    Add(obj);
    return obj;
  }
  CDrawObjList& Objects() { return GetCurrentPage()->m_objects; }
  // The index must lie within the page's list, which is walked from its start. The result is null
  // if the object there is of another type.
  CDrawOleObj* Ole(int i) { return dynamic_cast<CDrawOleObj*>(*std::next(Objects().begin(), i)); }
  // This only takes the object off the page. The caller still has to destroy it, and must do so
  // after this call, or the page would be left with a dangling pointer.
  void Remove(CDrawObj* pObj) { GetCurrentPage()->Remove(pObj); }
};

class DrawOleObjTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vel::test::WritePng(dir / "wide.png", 500, 300, kDpi, kRed, kBlue);   // 5000 x 3000 HIMETRIC
    vel::test::WritePng(dir / "tall.png", 250, 600, kDpi, kBlue, kBlue);  // 2500 x 6000
  }
  std::string Path(const std::string& name) { return (dir / name).string(); }
  vel::test::PrivateFolders folders;
  TempDir dir;
};

// Document units are thousandths of a millimetre here, so at 96 dpi a position of 1000 lands on
// 1000 * 96 / 25400 = 3.8, pixel 4.
CCoordMapper ScreenMapper() {
  CCoordMapper m;
  m.m_pixelsPerUnitX = m.m_pixelsPerUnitY = 96 * kInchPerDocUnit;
  m.m_zoom = 1.0;
  return m;
}

TEST_F(DrawOleObjTest, ObjectAndItemComeBackFromTheFileAndDrawThePicture) {
  PageDoc doc;
  // The rectangle is empty, so the size checked below can only come from the item: 5000 x 3000
  // HIMETRIC times ten is 50000 x 30000, added to the corner (1000, 2000).
  CDrawOleObj* obj = doc.Embed(dir / "wide.png", CRect(1000, 2000, 1000, 2000));
  ASSERT_TRUE(obj->m_pClientItem->UpdateExtent());
  EXPECT_EQ(obj->m_position, CRect(1000, 2000, 51000, 32000));
  EXPECT_EQ(obj->m_extent, CSize(5000, 3000));
  ASSERT_TRUE(doc.OnSaveDocument(Path("d.vrd").c_str()));

  PageDoc back;
  ASSERT_TRUE(back.OnOpenDocument(Path("d.vrd").c_str()));
  ASSERT_EQ(back.Objects().size(), 1u);
  CDrawOleObj* read = back.Ole(0);
  ASSERT_TRUE(read && read->m_pClientItem);
  // The link back from item to object has to be set up anew on reading, since the address in the
  // first document means nothing here.
  EXPECT_EQ(read->m_pClientItem->m_pDrawObj, read);
  EXPECT_EQ(read->m_position, CRect(1000, 2000, 51000, 32000));
  EXPECT_EQ(read->m_extent, CSize(5000, 3000));
  const std::string png = ReadFileBytes(dir / "wide.png");
  EXPECT_EQ(read->m_pClientItem->GetPackageBytes(), std::vector<uint8_t>(png.begin(), png.end()));
  EXPECT_FALSE(read->m_pClientItem->UpdateExtent());  // the stored extent is the item's

  // 1000 to 51000 units at 96 dpi: pixels 4 to 193 across, 8 to 121 down.
  CCoordMapper mapper = ScreenMapper();
  Canvas canvas(200, 130);
  // The flag is static and shared by all views, so a value left by another test would carry over.
  // It is set before each drawing that depends on it.
  CDrawView::m_bShowObjectFrames = FALSE;  // the view's item frames are switched off
  read->Draw(&canvas.dc, &mapper);
  // The picture's halves meet near pixel 98, the middle of 4 to 193, so 50 falls in the left
  // colour and 150 in the right.
  EXPECT_EQ(canvas.At(50, 60), kRed);
  EXPECT_EQ(canvas.At(150, 60), kBlue);
  EXPECT_EQ(canvas.At(4, 8), kRed);  // no frame unless frames are shown
  EXPECT_EQ(canvas.At(2, 60), vel::test::kWhite);

  CDrawView::m_bShowObjectFrames = TRUE;
  read->Draw(&canvas.dc, &mapper);
  EXPECT_EQ(canvas.At(4, 60), RGB(0, 0, 0));  // the solid frame of an embedded item
  EXPECT_EQ(canvas.At(100, 8), RGB(0, 0, 0));

  // A link's frame is dotted.
  PageDoc links;
  // The link takes the same position as the embedded object, so its top frame line falls on pixel
  // row 8 again.
  auto* link = new CDrawOleObj(read->m_position);
  link->m_pClientItem = new CDrawItem(&links, link);
  ASSERT_TRUE(link->m_pClientItem->CreateLinkFromFile((dir / "wide.png").c_str()));
  links.Add(link);
  Canvas dotted(200, 130);
  link->Draw(&dotted.dc, &mapper);
  int black = 0;
  // The row has 160 pixels between the ends. A solid line would count all of them and a missing
  // one almost none, so a count from 41 to 119 means a broken line.
  for (int x = 20; x < 180; ++x) black += dotted.At(x, 8) == RGB(0, 0, 0);
  EXPECT_GT(black, 40);
  EXPECT_LT(black, 120);

  // A new canvas is needed, as the earlier ones already hold the picture. A grouped object must
  // leave it white when drawn by itself.
  Canvas grouped(200, 130);
  read->m_bGrouped = TRUE;
  read->Draw(&grouped.dc, &mapper);
  EXPECT_EQ(grouped.At(50, 60), vel::test::kWhite);
}

TEST_F(DrawOleObjTest, AnotherProgramsItemRecordStopsTheReadWithTheFormatMessage) {
  {
    PageDoc doc;
    doc.Embed(dir / "wide.png", CRect(0, 0, 100, 100));
    ASSERT_TRUE(doc.OnSaveDocument(Path("d.vrd").c_str()));
  }
  auto file = CCompoundFile::Open(Path("d.vrd"), CCompoundFile::OpenMode::readWrite);
  // This stream holds what the document's Serialize wrote, so the page and the item records in it
  // can be altered without touching the item storages.
  std::vector<uint8_t> contents = file->Root().ReadStream("Contents");
  const std::string magic = "VOLE";
  auto at = std::search(contents.begin(), contents.end(), magic.begin(), magic.end());
  // The iterator is written through here and again further down to restore the byte. It stays
  // valid because the vector is never resized in between.
  ASSERT_NE(at, contents.end());
  *at = 'X';
  file->Root().WriteStream("Contents", contents);
  file->Save();

  vel::MessageBoxScript boxes({IDOK, IDOK});
  PageDoc doc;
  EXPECT_FALSE(doc.OnOpenDocument(Path("d.vrd").c_str()));
  // One message, and it says why.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  // The text is compared exactly, half-width katakana included, so changing the encoding of either
  // source breaks the match.
  EXPECT_EQ(boxes.Shown()[0].text, "このﾌｧｲﾙﾌｫｰﾏｯﾄはｻﾎﾟｰﾄしていません。");
  EXPECT_TRUE(doc.GetItems().empty());
  EXPECT_EQ(doc.GetCurrentPage(), nullptr);

  // Random damage to the page's records: read whole, with every object's item in the document,
  // or refused with nothing left behind.
  *at = 'V';
  const std::string good(contents.begin(), contents.end());
  // The seed is fixed, so every run produces the same damage and a failing round can be repeated.
  std::mt19937 rng(5);
  vel::MessageBoxScript more(std::vector<int>(400, IDOK));
  for (int round = 0; round < 150; ++round) {
    // The length 9 is needed because the string starts with a zero byte and would otherwise end up
    // empty. Each round starts again from the good bytes, so damage does not pile up.
    const std::string m = vel::test::MutateBytes(good, rng, std::string("\x00\x01\xFF\x7F\x80VOLE", 9), 3);
    file->Root().WriteStream("Contents", std::vector<uint8_t>(m.begin(), m.end()));
    file->Save();
    PageDoc damaged;
    if (!damaged.OnOpenDocument(Path("d.vrd").c_str())) {
      EXPECT_TRUE(damaged.GetItems().empty());
      continue;
    }
    size_t items = 0;
    for (CDrawObj* p : damaged.Objects())
      if (auto* ole = dynamic_cast<CDrawOleObj*>(p); ole && ole->m_pClientItem) {
        EXPECT_EQ(ole->m_pClientItem->m_pDrawObj, ole);
        ++items;
      }
    // Equal counts mean that no item is left in the document without an object on the page that
    // owns it.
    EXPECT_EQ(damaged.GetItems().size(), items);
  }
}

TEST_F(DrawOleObjTest, UpdateExtentSizesFirstTimeByTenAndScalesLaterChanges) {
  // Later changes scale each side by new over stored extent: 50000 * 2500 / 5000 = 25000 wide and
  // 30000 * 6000 / 3000 = 60000 high. A stored side of 0 cannot be a divisor, so there the result
  // is ten times the new extent. The last case has a position that does not fit its extent at all,
  // to show that an equal extent leaves it alone.
  struct Case {
    const char* what;
    CSize stored;
    CRect position;
    const char* picture;
    BOOL changed;
    CRect expected;
  } cases[] = {
      {"first extent", {0, 0}, {100, 200, 100, 200}, "wide.png", TRUE, {100, 200, 50100, 30200}},
      {"later change", {5000, 3000}, {100, 200, 50100, 30200}, "tall.png", TRUE, {100, 200, 25100, 60200}},
      {"stored height 0", {5000, 0}, {100, 200, 50100, 200}, "tall.png", TRUE, {100, 200, 25100, 60200}},
      {"stored width 0", {0, 3000}, {100, 200, 100, 30200}, "tall.png", TRUE, {100, 200, 25100, 60200}},
      {"unchanged", {2500, 6000}, {0, 0, 7, 9}, "tall.png", FALSE, {0, 0, 7, 9}},
  };
  for (const Case& c : cases) {
    PageDoc doc;
    CDrawOleObj* obj = doc.Embed(dir / c.picture, c.position);
    // The stored extent is what UpdateExtent compares with the item's, so it must be set before
    // the call.
    obj->m_extent = c.stored;
    EXPECT_EQ(obj->m_pClientItem->UpdateExtent(), c.changed) << c.what;
    EXPECT_EQ(obj->m_position, c.expected) << c.what;
  }
  // An empty item has no extent: the object keeps its size.
  PageDoc doc;
  auto* obj = new CDrawOleObj(CRect(0, 0, 5, 5));
  doc.Add(obj);
  obj->m_pClientItem = new CDrawItem(&doc, obj);
  EXPECT_FALSE(obj->m_pClientItem->UpdateExtent());
  EXPECT_EQ(obj->m_position, CRect(0, 0, 5, 5));
}

TEST_F(DrawOleObjTest, CopiesHaveLineWidthOneAndAStorageOfTheirOwn) {
  PageDoc doc;
  CDrawOleObj* first = doc.Embed(dir / "wide.png", CRect(0, 0, 100, 100));
  CDrawOleObj* last = doc.Embed(dir / "tall.png", CRect(0, 0, 100, 100));
  // The values differ from one another, so the checks can tell which are carried over. Line width
  // and extent are the two that the copy does not take.
  first->m_lineWidth = 50;
  first->m_logpen.lopnColor = RGB(1, 2, 3);
  first->m_bBrush = TRUE;
  first->m_logbrush.lbColor = RGB(4, 5, 6);
  first->m_bLocked = TRUE;
  first->m_extent = CSize(5000, 3000);
  // Clone puts the copy on the page itself, so adding it again would list it twice.
  auto* copy = static_cast<CDrawOleObj*>(first->Clone(&doc, FALSE));
  ASSERT_EQ(doc.Objects().size(), 3u);
  EXPECT_EQ(doc.Ole(1), copy);  // just above the original
  EXPECT_EQ(doc.Ole(2), last);
  EXPECT_EQ(copy->m_lineWidth, 1);
  EXPECT_EQ(copy->m_extent, CSize(0, 0));
  EXPECT_EQ(copy->m_logpen.lopnColor, RGB(1, 2, 3));
  EXPECT_EQ(copy->m_logbrush.lbColor, RGB(4, 5, 6));
  EXPECT_TRUE(copy->m_bBrush);
  EXPECT_TRUE(copy->IsLocked());
  EXPECT_EQ(copy->m_position, first->m_position);
  ASSERT_NE(copy->m_pClientItem, nullptr);
  EXPECT_EQ(copy->m_pClientItem->m_pDrawObj, copy);
  EXPECT_NE(copy->m_pClientItem->GetStorageName(), first->m_pClientItem->GetStorageName());
  EXPECT_EQ(copy->m_pClientItem->GetPackageBytes(), first->m_pClientItem->GetPackageBytes());
  EXPECT_EQ(doc.GetItems().size(), 3u);

  // Without an item to copy the copy fails with a memory exception and leaves nothing behind.
  CDrawOleObj bare(CRect(0, 0, 10, 10));
  EXPECT_THROW(bare.Clone(&doc, FALSE), CMemoryException);
  EXPECT_EQ(doc.Objects().size(), 3u);
  EXPECT_EQ(doc.GetItems().size(), 3u);
}

TEST_F(DrawOleObjTest, DeletedObjectsTakeTheirStorageOutOfTheNextSave) {
  PageDoc doc;
  CDrawOleObj* first = doc.Embed(dir / "wide.png", CRect(0, 0, 100, 100));
  doc.Embed(dir / "tall.png", CRect(0, 0, 100, 100));
  ASSERT_TRUE(doc.OnSaveDocument(Path("d.vrd").c_str()));
  doc.Remove(first);
  first->Delete();
  ASSERT_EQ(doc.GetItems().size(), 1u);
  // Saving goes over the same file, which still holds both storages from the first save, so the
  // deleted one has to be actively dropped.
  ASSERT_TRUE(doc.OnSaveDocument(Path("d.vrd").c_str()));
  auto file = CCompoundFile::Open(Path("d.vrd"));
  EXPECT_EQ(file->Root().OpenStorage("Embedding 1"), nullptr);
  EXPECT_NE(file->Root().OpenStorage("Embedding 2"), nullptr);
  PageDoc back;
  ASSERT_TRUE(back.OnOpenDocument(Path("d.vrd").c_str()));
  ASSERT_EQ(back.Objects().size(), 1u);
  // Names are not renumbered when an earlier item goes: the survivor keeps the name it was first
  // saved under.
  EXPECT_EQ(back.Ole(0)->m_pClientItem->GetStorageName(), "Embedding 2");
}

TEST_F(DrawOleObjTest, OpeningHandsACopyToTheDesktopAndAChangedCopyResizesTheObject) {
  // The recorder must be in place before the object is opened, so that the request is caught
  // instead of reaching the desktop.
  vel::test::RecordingOpener opener;
  PageDoc doc;
  CDrawOleObj* obj = doc.Embed(dir / "wide.png", CRect(100, 200, 100, 200));
  obj->m_pClientItem->UpdateExtent();
  // Embedding and sizing may have marked the document. Clearing the mark ties the later check to
  // the changed copy.
  doc.SetModifiedFlag(FALSE);
  obj->Open(nullptr);
  const std::string copy = opener.TakeOpened();
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(fs::path(copy).filename(), "wide.png");
  // While its file is open elsewhere the object is hatched over.
  CCoordMapper mapper = ScreenMapper();
  Canvas canvas(200, 130);
  obj->Draw(&canvas.dc, &mapper);
  int black = 0;
  // Row 60 runs through the inside of the object, so black pixels there come from the hatching and
  // not from a frame. The upper limit rules out a filled area.
  for (int x = 20; x < 180; ++x) black += canvas.At(x, 60) == RGB(0, 0, 0);
  EXPECT_GT(black, 5);
  EXPECT_LT(black, 100);
  vel::test::RewriteLater(copy, ReadFileBytes(dir / "tall.png"));
  COleClientItem::CheckAllForChanges();
  EXPECT_EQ(obj->m_extent, CSize(2500, 6000));
  // The width halves with the extent, 50000 to 25000, and the height doubles, 30000 to 60000,
  // while the top left corner stays.
  EXPECT_EQ(obj->m_position, CRect(100, 200, 25100, 60200));
  EXPECT_TRUE(doc.IsModified());
  // The object going releases its item and the copy.
  doc.Remove(obj);
  delete obj;
  EXPECT_FALSE(fs::exists(fs::path(copy).parent_path()));
  EXPECT_TRUE(doc.GetItems().empty());
}

}  // namespace

namespace {

// A view of the document that notes the updates it is sent.
class UpdateLog : public CView {
 public:
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override { updates.push_back({lHint, pHint}); }
  std::vector<std::pair<LPARAM, CObject*>> updates;
};

TEST_F(DrawOleObjTest, WithoutAMapperTheItemDrawsInTheContextsOwnUnits) {
  PageDoc doc;
  // With no mapper the position is used as pixels directly: 10 to 110 across, with the colours
  // meeting at 60.
  CDrawOleObj* obj = doc.Embed(dir / "wide.png", CRect(10, 10, 110, 70));
  Canvas canvas(130, 90);
  obj->Draw(&canvas.dc, nullptr);
  EXPECT_EQ(canvas.At(30, 40), kRed);
  EXPECT_EQ(canvas.At(90, 40), kBlue);
  EXPECT_EQ(canvas.At(5, 5), vel::test::kWhite);
  EXPECT_EQ(canvas.At(120, 80), vel::test::kWhite);
}

TEST_F(DrawOleObjTest, ItemNotificationsRepaintResizeAndPlaceTheObject) {
  PageDoc doc;
  UpdateLog log;
  doc.AddView(&log);
  CDrawOleObj* obj = doc.Embed(dir / "wide.png", CRect(1000, 2000, 1000, 2000));
  CDrawItem* item = obj->m_pClientItem;
  doc.SetModifiedFlag(FALSE);
  const std::vector<std::pair<LPARAM, CObject*>> once{{1, obj}};

  // State and aspect changes repaint the object; a save of the item does nothing here.
  for (OLE_NOTIFICATION code : {OLE_CHANGED_STATE, OLE_CHANGED_ASPECT}) {
    // The log is emptied each time, so the comparison demands exactly one update per notification,
    // with hint 1 and the object.
    log.updates.clear();
    item->OnChange(code, 0);
    EXPECT_EQ(log.updates, once) << code;
  }
  log.updates.clear();
  item->OnChange(OLE_SAVED, 0);
  EXPECT_TRUE(log.updates.empty());
  EXPECT_FALSE(doc.IsModified());
  // A changed content takes the item's extent and marks the document.
  item->OnChange(OLE_CHANGED, 0);
  EXPECT_EQ(obj->m_position, CRect(1000, 2000, 51000, 32000));
  EXPECT_EQ(obj->m_extent, CSize(5000, 3000));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_FALSE(log.updates.empty());

  // Positions: without a view the document's own; with the view of the last verb, its pixels.
  CRect pos;
  item->OnGetItemPosition(pos);
  EXPECT_EQ(pos, obj->m_position);
  EXPECT_TRUE(item->OnChangeItemPosition(CRect(0, 0, 10, 10)));  // no view: nothing moves
  EXPECT_EQ(obj->m_position, CRect(1000, 2000, 51000, 32000));

  vel::test::RecordingOpener opener;
  CDrawView view;  // 96 dpi at zoom 1
  // The verb's view is remembered by the item. From here on positions are exchanged in that view's
  // pixels instead of document units.
  ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, &view));
  opener.TakeOpened();
  item->OnGetItemPosition(pos);
  EXPECT_EQ(pos, CRect(4, 8, 193, 121));
  doc.SetModifiedFlag(FALSE);
  EXPECT_TRUE(item->OnChangeItemPosition(CRect(20, 40, 120, 90)));
  CRect moved(20, 40, 120, 90);
  // The expected rectangle goes through the view's own conversion, so it carries the same rounding
  // as the item's move.
  view.ClientToDocRect(moved);
  EXPECT_EQ(obj->m_position, moved);
  // Moving the item changes only where it is shown. The extent stays the picture's own.
  EXPECT_EQ(obj->m_extent, CSize(5000, 3000));
  EXPECT_TRUE(doc.IsModified());
  doc.SetModifiedFlag(FALSE);
  EXPECT_TRUE(item->OnChangeItemPosition(CRect(20, 40, 120, 90)));  // where it is already
  EXPECT_FALSE(doc.IsModified());

  // An object without a size yet takes it from the item when asked where it is.
  obj->m_position = CRect(1000, 2000, 1000, 2000);
  obj->m_extent = CSize(0, 0);
  item->OnGetItemPosition(pos);
  EXPECT_EQ(obj->m_position, CRect(1000, 2000, 51000, 32000));
  EXPECT_EQ(pos, CRect(4, 8, 193, 121));
  // The view is destroyed before the document, so the item is closed while the view it was opened
  // from still exists.
  item->Close(OLECLOSE_NOSAVE);
  doc.RemoveView(&log);
}

}  // namespace
