// Copy, cut and paste through the clipboard, between two windows of two drawings and within one:
// the pasted objects are the copied ones byte for byte, groups come back as groups, a paste is
// undone and redone like any action, damaged clipboard bytes paste nothing and lose nothing, an
// embedded object travels in its own format, the open in-place edit of the text-box tool takes
// the clipboard commands, and objects and pictures dropped on the view become embedded objects
// while files from the desktop are left to the main frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "model/draw_ole_obj.h"
#include "model/obj_group.h"
#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "platform/framework/message_box.h"
#include "platform/framework/ole_data.h"
#include "platform/framework/rich_edit_ctrl.h"
#include "platform/framework/window_seams.h"
#include "tests/common/mutate.h"
#include "tests/common/ole_items.h"
#include "tests/common/test_env.h"
#include "tests/text/text_test_util.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;

std::string Bytes(const std::vector<BYTE>& v) { return std::string(v.begin(), v.end()); }

// What the clipboard holds in a format now.
std::string Clipboard(CLIPFORMAT cf) {
  COleDataObject data;
  data.AttachClipboard();
  return Bytes(data.GetData(cf));
}

void PutOnClipboard(CLIPFORMAT cf, const std::string& bytes) {
  COleDataSource source;
  source.CacheGlobalData(cf, std::vector<BYTE>(bytes.begin(), bytes.end()));
  source.SetClipboard();
}

class EditClipboard : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    PutOnClipboard(CF_TEXT, "nothing of ours");
  }
  CDrawObj* Rect(int l, int t, int r, int b, COLORREF fill = RGB(255, 0, 0)) {
    return AddObject(doc, MakeRect(l, t, r, b, fill));
  }
  // A text of three characters at the point.
  CDrawObj* Text(int x, int y) {
    std::unique_ptr<CObjText> text = vel::test::TextOf(vel::test::CharsOf("あいA", 5000));
    text->m_position = CRect(x, y, x + 15000, y + 5000);
    return AddObject(doc, text.release());
  }
  // A group of two rectangles, on the page with its members.
  CObjGroup* Group(int x, int y) {
    CDrawObj* a = Rect(x, y, x + 1000, y + 1000, RGB(0, 200, 0));
    CDrawObj* b = Rect(x + 2000, y, x + 3000, y + 1000, RGB(0, 0, 200));
    auto* group = new CObjGroup(CDrawObjList{a, b}, nullptr, nullptr);
    doc->Add(group);
    return group;
  }
  // Makes the drawing's window the active one, as a click on it does.
  void Activate(CDrawDoc* pDoc) {
    DrawingProgram::ViewOf(pDoc)->GetParentFrame()->ActivateFrame();
    vel::ProcessPendingMessages();
  }
};

TEST_F(EditClipboard, ADrawingCopiedIntoAnotherWindowIsTheSameByteForByteAndUndoesAndRedoes) {
  Rect(1000, 1000, 5000, 4000);
  CObjGroup* group = Group(10000, 10000);
  Text(20000, 30000);
  view->OnEditSelectAll();
  ASSERT_TRUE(program->IsEnabled(ID_EDIT_COPY));
  program->Command(ID_EDIT_COPY);
  EXPECT_FALSE(Clipboard(CDrawView::m_cfDraw).empty());
  EXPECT_TRUE(Clipboard(CDrawView::m_cfDraw25).empty());
  const std::string original = PageBytes(doc);

  CDrawDoc* other = program->NewDrawing();
  CDrawView* otherView = DrawingProgram::ViewOf(other);
  ASSERT_NE(other, doc);
  Activate(other);
  const std::string empty = PageBytes(other);
  ASSERT_TRUE(program->IsEnabled(ID_EDIT_PASTE));
  program->Command(ID_EDIT_PASTE);
  EXPECT_EQ(PageBytes(other), original);
  EXPECT_TRUE(other->IsModified());
  // The group comes back as a group holding its copied members; only top-level objects are
  // selected.
  ASSERT_EQ(otherView->m_selection.size(), 3u);
  auto* pasted = dynamic_cast<CObjGroup*>(*std::next(otherView->m_selection.begin()));
  ASSERT_NE(pasted, nullptr);
  ASSERT_EQ(pasted->m_members.size(), 2u);
  for (CDrawObj* m : pasted->m_members) {
    EXPECT_TRUE(m->m_bGrouped);
    EXPECT_EQ(m->m_pDocument, other);
    EXPECT_EQ(std::count(group->m_members.begin(), group->m_members.end(), m), 0);
  }
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(otherView->Undo());
    EXPECT_EQ(PageBytes(other), empty);
    EXPECT_TRUE(otherView->m_selection.empty());
    ASSERT_TRUE(otherView->Redo());
    EXPECT_EQ(PageBytes(other), original);
  }
  // The first drawing is as it was.
  EXPECT_EQ(PageBytes(doc), original);
}

TEST_F(EditClipboard, PastingIntoTheSameDrawingAddsCopiesOnTopAndSelectsThem) {
  CDrawObj* a = Rect(1000, 1000, 5000, 4000);
  Rect(6000, 1000, 9000, 4000, RGB(0, 0, 255));
  view->Select(a);
  program->Command(ID_EDIT_COPY);
  program->Command(ID_EDIT_PASTE);
  const CDrawObjList& objects = doc->GetCurrentPage()->m_objects;
  ASSERT_EQ(objects.size(), 3u);
  CDrawObj* copy = objects.back();
  EXPECT_NE(copy, a);
  EXPECT_EQ(view->m_selection, CDrawObjList{copy});
  EXPECT_EQ(copy->m_position, a->m_position);
  // Paste again: another copy; two steps to undo.
  program->Command(ID_EDIT_PASTE);
  EXPECT_EQ(objects.size(), 4u);
  ASSERT_TRUE(view->Undo());
  ASSERT_TRUE(view->Undo());
  EXPECT_TRUE(copy->m_bHidden);
}

TEST_F(EditClipboard, CutHidesTheSelectionForUndoAndItPastesBack) {
  Rect(0, 0, 1000, 1000);
  CDrawObj* b = Rect(2000, 0, 3000, 1000, RGB(0, 0, 255));
  const std::string before = PageBytes(doc);
  view->Select(b);
  ASSERT_TRUE(program->IsEnabled(ID_EDIT_CUT));
  program->Command(ID_EDIT_CUT);
  EXPECT_TRUE(b->m_bHidden);
  EXPECT_TRUE(view->m_selection.empty());
  const std::string cut = PageBytes(doc);
  program->Command(ID_EDIT_PASTE);
  EXPECT_EQ(PageBytes(doc), before);  // the pasted copy stands where the cut object stood
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), cut);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_FALSE(b->m_bHidden);
}

TEST_F(EditClipboard, CommandsAreOfferedOnlyWhenThereIsSomethingToTakeOrToPaste) {
  EXPECT_FALSE(program->IsEnabled(ID_EDIT_COPY));
  EXPECT_FALSE(program->IsEnabled(ID_EDIT_CUT));
  EXPECT_FALSE(program->IsEnabled(ID_EDIT_PASTE));  // plain text is nothing to paste
  // Label fields paste only while a label source is open, which none is.
  PutOnClipboard(CDrawView::m_cfDraw25, "fields");
  EXPECT_FALSE(program->IsEnabled(ID_EDIT_PASTE));
  const std::string before = PageBytes(doc);
  view->OnEditPaste();
  EXPECT_EQ(PageBytes(doc), before);
  view->Select(Rect(0, 0, 1000, 1000));
  EXPECT_TRUE(program->IsEnabled(ID_EDIT_COPY));
  program->Command(ID_EDIT_COPY);
  EXPECT_TRUE(program->IsEnabled(ID_EDIT_PASTE));
}

// The clipboard's bytes of three objects, a group among them, as a copy puts them there.
std::string CopiedBytes(EditClipboard&, CDrawView* view) {
  view->OnEditSelectAll();
  view->OnEditCopy();
  return Clipboard(CDrawView::m_cfDraw);
}

TEST_F(EditClipboard, DamagedClipboardBytesPasteNothingAndLoseNothing) {
  Rect(1000, 1000, 5000, 4000);
  Group(10000, 10000);
  Text(20000, 30000);
  const std::string good = CopiedBytes(*this, view);
  ASSERT_GT(good.size(), 100u);
  view->Select(nullptr);
  const std::string page = PageBytes(doc);
  const size_t undoSteps = view->GetUndoList().size();

  std::vector<std::string> damaged;
  for (size_t n = 0; n < good.size(); n += std::max<size_t>(1, good.size() / 97))
    damaged.push_back(good.substr(0, n));
  std::mt19937 rng(20240917);
  for (int i = 0; i < 300; ++i)
    damaged.push_back(vel::test::MutateBytes(good, rng, std::string("\x00\xff\x80\x7f", 4), 4));

  int refused = 0, read = 0;
  for (const std::string& bytes : damaged) {
    PutOnClipboard(CDrawView::m_cfDraw, bytes);
    vel::MessageBoxScript script({IDOK});
    view->OnEditPaste();
    if (script.Remaining() == 0) {
      // Refused with the format message: nothing reached the page or the undo stack.
      ++refused;
      EXPECT_EQ(script.Shown().front().text, "このﾌｧｲﾙﾌｫｰﾏｯﾄはｻﾎﾟｰﾄしていません。");
      EXPECT_EQ(PageBytes(doc), page);
      EXPECT_EQ(view->GetUndoList().size(), undoSteps);
      EXPECT_TRUE(view->m_selection.empty());
    } else {
      // Bytes that still read are objects like any others: they save and go again with Undo.
      ++read;
      EXPECT_FALSE(PageBytes(doc).empty());
      if (view->GetUndoList().size() > undoSteps) {
        ASSERT_TRUE(view->Undo());
        view->ClearUndo();
      }
      EXPECT_EQ(PageBytes(doc), page);
    }
  }
  EXPECT_GT(refused, 50);
  EXPECT_GT(read, 0);  // the short prefixes of an empty list, at least
  // The good bytes still paste.
  PutOnClipboard(CDrawView::m_cfDraw, good);
  view->OnEditPaste();
  EXPECT_EQ(view->m_selection.size(), 3u);
}

TEST_F(EditClipboard, ObjectsOfClassesThatAreNoDrawingObjectsAreRefused) {
  // An archive of a page record where objects belong.
  COnePage page;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteCount(1);
    ar.WriteObject(&page);
    ar.Close();
  }
  PutOnClipboard(CDrawView::m_cfDraw, Bytes(file.Detach()));
  const std::string before = PageBytes(doc);
  vel::MessageBoxScript script({IDOK});
  view->OnEditPaste();
  EXPECT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(PageBytes(doc), before);
}

TEST_F(EditClipboard, AnEmbeddedObjectTravelsInItsOwnFormatAndPastesAsANewEmbeddedObject) {
  vel::test::TempDir dir;
  const auto png = dir.path() / "pic.png";
  vel::test::WritePng(png, 40, 20, 96, vel::test::kRed, vel::test::kBlue);
  auto* ole = new CDrawOleObj(CRect(0, 0, 1000, 1000));
  auto* item = new CDrawItem(doc, ole);
  ole->m_pClientItem = item;
  ASSERT_TRUE(item->CreateFromFile(png.c_str()));
  doc->Add(ole);
  item->UpdateExtent();
  view->Select(ole);
  program->Command(ID_EDIT_COPY);
  // Its contents live in the document's storage, which no archive carries: only the item's own
  // format and its descriptor are offered.
  EXPECT_TRUE(Clipboard(CDrawView::m_cfDraw).empty());
  EXPECT_FALSE(Clipboard(CDrawView::m_cfObjectDescriptor).empty());
  ASSERT_TRUE(program->IsEnabled(ID_EDIT_PASTE));
  program->Command(ID_EDIT_PASTE);
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* pasted = dynamic_cast<CDrawOleObj*>(view->m_selection.front());
  ASSERT_NE(pasted, nullptr);
  EXPECT_NE(pasted, ole);
  ASSERT_NE(pasted->m_pClientItem, nullptr);
  EXPECT_EQ(pasted->m_pClientItem->GetPackageBytes(), item->GetPackageBytes());
  ASSERT_TRUE(view->Undo());
  EXPECT_TRUE(pasted->m_bHidden);
  ASSERT_TRUE(view->Redo());
  EXPECT_FALSE(pasted->m_bHidden);
}

TEST_F(EditClipboard, TheOpenInPlaceEditTakesTheClipboardCommands) {
  view->Select(Rect(0, 0, 1000, 1000));
  program->Command(ID_EDIT_COPY);
  const std::string objects = Clipboard(CDrawView::m_cfDraw);
  CRichEditCtrl edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(10, 10, 200, 60), view, 33230));
  edit.SetWindowText("文字abc");
  edit.SetSel(0, 2);
  view->m_toolMode = kToolTextBox;
  view->m_bInPlaceTextEdit = TRUE;
  view->m_selection.clear();
  EXPECT_TRUE(program->IsEnabled(ID_EDIT_COPY));
  EXPECT_TRUE(program->IsEnabled(ID_EDIT_PASTE));
  program->Command(ID_EDIT_COPY);
  EXPECT_EQ(Clipboard(CF_TEXT), "文字");
  EXPECT_TRUE(Clipboard(CDrawView::m_cfDraw).empty());
  edit.SetSel(5, 5);
  program->Command(ID_EDIT_PASTE);
  EXPECT_EQ(edit.GetWindowText(), "文字abc文字");
  const size_t count = doc->GetCurrentPage()->m_objects.size();
  program->Command(ID_EDIT_CUT);
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), count);
  // Closed, the edit takes nothing and nothing else happens with the text-box tool.
  view->m_bInPlaceTextEdit = FALSE;
  PutOnClipboard(CDrawView::m_cfDraw, objects);
  view->OnEditPaste();
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), count);
  edit.DestroyWindow();
}

class EditDrop : public EditClipboard {};

TEST_F(EditDrop, APictureDroppedOnThePageBecomesAnEmbeddedObjectThatUndoes) {
  vel::test::TempDir dir;
  const auto png = dir.path() / "dropped.png";
  vel::test::WritePng(png, 30, 30, 96, vel::test::kRed, vel::test::kRed);
  const std::string bytes = vel::test::ReadFileBytes(png);
  COleDataSource picture;
  picture.CacheGlobalData(CF_DIB, std::vector<BYTE>(bytes.begin(), bytes.end()));
  const std::string before = PageBytes(doc);
  // Ctrl and Shift together make no drop.
  EXPECT_EQ(vel::SimulateOleDrop(view, picture, CPoint(100, 100), vel::kControl | vel::kShift),
            DROPEFFECT_NONE);
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(vel::SimulateOleDrop(view, picture, CPoint(100, 100), vel::kControl), DROPEFFECT_COPY);
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* dropped = dynamic_cast<CDrawOleObj*>(view->m_selection.front());
  ASSERT_NE(dropped, nullptr);
  // Its top left is where the mouse let go (no descriptor: the object is held at its corner).
  EXPECT_EQ(dropped->m_position.TopLeft(), DeviceToDoc(view, CPoint(100, 100)));
  EXPECT_EQ(view->m_nDragEffect, DROPEFFECT_NONE);  // no focus rectangle left on the screen
  const std::string after = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), after);
}

TEST_F(EditDrop, FilesFromTheDesktopAreNotEmbeddedButLeftToTheMainFrame) {
  vel::test::TempDir dir;
  const auto png = dir.path() / "dropped.png";
  vel::test::WritePng(png, 30, 30, 96, vel::test::kRed, vel::test::kRed);
  COleDataSource files;
  files.CacheGlobalData(CF_HDROP, vel::FileListBytes({png.string()}));
  const std::string before = PageBytes(doc);
  for (UINT keys : {0u, vel::kControl}) {
    EXPECT_EQ(vel::SimulateOleDrop(view, files, CPoint(100, 100), keys), DROPEFFECT_NONE) << keys;
    EXPECT_FALSE(view->m_bDragDataAcceptable);
    EXPECT_EQ(view->m_nDragEffect, DROPEFFECT_NONE);
  }
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_TRUE(view->GetUndoList().empty());
}

TEST_F(EditDrop, DataNoEmbeddedObjectCanBeMadeFromIsNotTaken) {
  COleDataSource text;
  text.CacheData(CF_TEXT, "words");
  EXPECT_EQ(vel::SimulateOleDrop(view, text, CPoint(100, 100), 0), DROPEFFECT_NONE);
  EXPECT_FALSE(view->m_bDragDataAcceptable);
  // A drag that leaves the window takes its focus rectangle with it.
  vel::test::TempDir dir;
  const auto png = dir.path() / "p.png";
  vel::test::WritePng(png, 10, 10, 96, vel::test::kRed, vel::test::kRed);
  const std::string bytes = vel::test::ReadFileBytes(png);
  COleDataSource picture;
  picture.CacheGlobalData(CF_DIB, std::vector<BYTE>(bytes.begin(), bytes.end()));
  COleDataObject data;
  data.Attach(picture);
  EXPECT_EQ(view->OnDragEnter(&data, 0, CPoint(50, 50)), DROPEFFECT_MOVE);
  EXPECT_NE(view->m_nDragEffect, DROPEFFECT_NONE);
  EXPECT_EQ(view->OnDragOver(&data, MK_CONTROL, CPoint(60, 60)), DROPEFFECT_COPY);
  view->OnDragLeave();
  EXPECT_EQ(view->m_nDragEffect, DROPEFFECT_NONE);
}

}  // namespace
}  // namespace vtest
