// The importable kinds outside documents: what the open-file dialog's pane shows of each, and what
// a file of each kind dropped on the main frame or on the drawing puts into the active drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "shell/preview_file_dialog.h"
#include "tests/common/running_app.h"
#include "tests/dialogs/wmf_bytes.h"
#include "tests/model/picture_test_util.h"
#include "view/draw_view.h"

namespace {

namespace fs = std::filesystem;
using stest::ProgramFolders;
using stest::RunningApp;

// The path runs from (0,50) through (100,50), (100,0) and (0,0) back to its start, so the black
// fill covers the whole 100 by 50 bounding box. The last segment closes the outline explicitly,
// and the fill does not depend on an open path being closed for it.
const char* const kEps =
    "%!PS-Adobe-3.0 EPSF-3.0\n"
    "%%BoundingBox: 0 0 100 50\n"
    "%%EndSetup\n"
    "0 0 0 1 k\n"
    "0 50 m\n"
    "100 50 l\n"
    "100 0 L\n"
    "0 0 l\n"
    "0 50 l\n"
    "F\n";

// Binary mode matters for the metafile: text mode on Windows would put a carriage return before
// every byte 0x0A. The string is written by its length, so zero bytes inside it reach the file.
// The stream closes on return, which lets callers resize the file at once.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The two select records name slots of the metafile's object table, which fills in order of
// creation: the pen is slot 0 and the brush slot 1. Creating another object before them would
// shift both numbers. The rectangle spans the full 1440 by 720 extent, so its fill reaches across
// the picture.
std::string WmfDrawing() {
  vel::test::Wmf w(0, 0, 1440, 720, 1440);
  w.CreatePen(0, 20, 0, 0x0000FF)
      .CreateBrush(0, 0x00FF00, 0)
      .Rec(0x012D, {0})
      .Rec(0x012D, {1})
      .Rect(0, 0, 1440, 720);
  return w.Bytes();
}

// The picture splits down the middle: at a width of 60, columns 0 to 29 are reddish and 30 to 59
// bluish.
void WritePicture(const fs::path& path, int type, int w, int h) {
  CImageBitmap image;
  vel::test::FillPicture(&image, w, h,
                         [w](int x, int) { return x < w / 2 ? RGB(200, 30, 30) : RGB(30, 30, 200); });
  // A failure here returns from this helper only; the caller goes on and later checks fail on the
  // absent file. The assertion is also why the function returns void.
  ASSERT_TRUE(image.SaveFile(path.string(), type, -1, 0));
}

// One file of each kind the pane draws, and its broken twin.
struct Kind {
  const char* name;
  // Both strings are full paths, not file contents.
  std::string good;
  std::string broken;
};

// The broken twins carry the extension of their kind, so only their content sets them apart from
// the good files. The .eps and .ai files hold the same bytes and differ by extension alone.
std::vector<Kind> WriteKinds(const fs::path& folder) {
  WriteBytes(folder / "drawing.eps", kEps);
  WriteBytes(folder / "drawing.ai", kEps);
  WriteBytes(folder / "drawing.wmf", WmfDrawing());
  WritePicture(folder / "picture.png", CImageBitmap::kTypePng, 60, 40);
  WritePicture(folder / "picture.jpg", CImageBitmap::kTypeJpg, 60, 40);
  WritePicture(folder / "picture.bmp", CImageBitmap::kTypeBmp, 60, 40);
  const std::string garbage = "not a file of this kind\n";
  for (const char* name : {"broken.eps", "broken.ai", "broken.wmf", "broken.png", "broken.jpg", "broken.bmp"})
    WriteBytes(folder / name, garbage);
  // The lambda refers to the folder only until the return; the results are strings of their own
  // and outlive it.
  const auto p = [&](const char* name) { return (folder / name).string(); };
  return {{"EPS", p("drawing.eps"), p("broken.eps")},  {"AI", p("drawing.ai"), p("broken.ai")},
          {"WMF", p("drawing.wmf"), p("broken.wmf")},  {"PNG", p("picture.png"), p("broken.png")},
          {"JPEG", p("picture.jpg"), p("broken.jpg")}, {"BMP", p("picture.bmp"), p("broken.bmp")}};
}

// What the pane of a fresh dialog, the preview ticked, shows once drawn for the path: every pixel.
// A fresh dialog each time, since a pane that draws nothing keeps what it showed before.
std::vector<COLORREF> PaneFor(RunningApp& run, const std::string& path) {
  std::vector<COLORREF> pixels;
  // DoModal blocks until the dialog closes, so everything done to the open dialog happens in this
  // hook, which has to exist before the call. It selects the path, has the pane drawn, copies its
  // pixels and cancels; without the cancel, DoModal would not come back.
  vel::DialogHook hook(CPreviewFileDialog::IDD, [&](CWnd* pDialog) {
    auto* dlg = static_cast<CFileDialog*>(pDialog);
    CWnd* pane = pDialog->GetDlgItem(CPreviewFileDialog::IDC_PANE);
    vel::SimulateFileSelection(dlg, path);
    // The pane is drawn now rather than at some later paint message, so the pixels read below
    // belong to the selected file.
    pane->Invalidate();
    vel::PresentNow(pane);
    CRect rc;
    pane->GetClientRect(&rc);
    // Pixels go in row by row, so (x, y) lands at index y * width + x. Two results are equal only
    // when the panes have as many pixels and agree at each position.
    for (int y = 0; y < rc.Height(); ++y)
      for (int x = 0; x < rc.Width(); ++x) pixels.push_back(vel::GetBackImagePixel(pane, x, y));
    vel::SimulateFileDialogCancel(dlg);
  });
  CPreviewFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "All|*.*||", run.Frame());
  dlg.m_bPreview = TRUE;
  dlg.DoModal();
  // If the hook did not run, the result would be an empty vector, which could equal another empty
  // one and hide the failure.
  EXPECT_EQ(hook.Calls(), 1);
  return pixels;
}

// What counts as an empty pane is not assumed but measured: the pane for a file of an unknown
// extension is the yardstick for all later comparisons.
TEST(ImportPreview, EachKindIsDrawnAndABrokenFileOfItLeavesThePaneEmpty) {
  ProgramFolders folders;
  RunningApp run;
  const std::vector<Kind> kinds = WriteKinds(folders.Root());
  WriteBytes(folders.Root() / "notes.txt", "a line of text\n");
  WriteBytes(folders.Root() / "other.xyz", "nothing to show\n");
  const std::vector<COLORREF> empty = PaneFor(run, (folders.Root() / "other.xyz").string());
  // With no pixels at all, the equality checks for broken files would pass without proving
  // anything.
  ASSERT_FALSE(empty.empty());
  for (const Kind& k : kinds) {
    EXPECT_NE(PaneFor(run, k.good), empty) << k.name << " is drawn";
    EXPECT_EQ(PaneFor(run, k.broken), empty) << "a broken " << k.name << " draws nothing";
  }
  // Text files are imported, but the pane shows nothing of them.
  EXPECT_EQ(PaneFor(run, (folders.Root() / "notes.txt").string()), empty);
}

// The limit is 64 << 20 = 67,108,864 bytes, and both large files are one byte longer. The padded
// file of 1 MiB is the control: it has the same drawing and the same kind of padding, so size is
// what separates it from the large EPS file.
TEST(ImportPreview, DrawingsOverSixtyFourMebibytesAreNotRead) {
  ProgramFolders folders;
  RunningApp run;
  const fs::path eps = folders.Root() / "huge.eps", wmf = folders.Root() / "huge.wmf";
  const fs::path padded = folders.Root() / "padded.eps";
  // Drawings that would show, made long by a hole of zero bytes after them (which takes no disk):
  // a smaller file padded so shows that the padding does not hide the drawing.
  const uintmax_t limit = uintmax_t{64} << 20;
  WriteBytes(padded, kEps);
  // Growing a file this way fills the new part with zero bytes and leaves the drawing at the start
  // untouched.
  fs::resize_file(padded, uintmax_t{1} << 20);
  WriteBytes(eps, kEps);
  fs::resize_file(eps, limit + 1);
  WriteBytes(wmf, WmfDrawing());
  fs::resize_file(wmf, limit + 1);
  WriteBytes(folders.Root() / "other.xyz", "nothing to show\n");
  const std::vector<COLORREF> empty = PaneFor(run, (folders.Root() / "other.xyz").string());
  EXPECT_NE(PaneFor(run, padded.string()), empty);
  EXPECT_EQ(PaneFor(run, eps.string()), empty);
  EXPECT_EQ(PaneFor(run, wmf.string()), empty);
}

// One program takes all the drops in turn, so the objects pile up on the page and each round
// measures its own starting values.
TEST(DroppedFiles, EachKindGoesIntoTheActiveDrawingUnrecordedAndMarksItModified) {
  ProgramFolders folders;
  const fs::path drawing = folders.Root() / "target.vrd";
  stest::WriteDrawing(drawing);
  const std::vector<Kind> kinds = WriteKinds(folders.Root());
  WriteBytes(folders.Root() / "notes.txt", "first line\nsecond line\n");
  RunningApp run({drawing.string()});
  auto* pView = dynamic_cast<CDrawView*>(run.ActiveView());
  ASSERT_NE(pView, nullptr);
  CDrawDoc* pDoc = pView->GetDocument();
  std::vector<std::pair<std::string, std::string>> drops;
  for (const Kind& k : kinds) drops.emplace_back(k.name, k.good);
  // Text belongs here although the preview pane shows nothing for it: being importable and being
  // previewed are separate matters.
  drops.emplace_back("TXT", (folders.Root() / "notes.txt").string());
  for (const auto& [name, path] : drops) {
    // Cleared in each round, since the drop before it left the flag set and would hide a kind that
    // fails to set it.
    pDoc->SetModifiedFlag(FALSE);
    const size_t before = pDoc->GetCurrentPage()->m_objects.size();
    const int undoCount = pView->GetUndoCount();
    const size_t undoSize = pView->GetUndoList().size();
    vel::SimulateDropFiles(run.Frame(), {path});
    // The check asks for more objects, not for exactly one more, because a file may bring several.
    EXPECT_GT(pDoc->GetCurrentPage()->m_objects.size(), before) << name;
    EXPECT_EQ(pView->GetUndoCount(), undoCount) << name;
    EXPECT_EQ(pView->GetUndoList().size(), undoSize) << name;
    EXPECT_TRUE(pDoc->IsModified()) << name;
  }
}

// This drop goes to the view with a point, where the test above drops on the frame. A picture
// joins the current page; a .vrd file leaves that page alone and adds a second open drawing.
TEST(DroppedFiles, FilesLetGoOverTheDrawingItselfAreDroppedFilesNotEmbeddedObjects) {
  ProgramFolders folders;
  const fs::path drawing = folders.Root() / "target.vrd";
  stest::WriteDrawing(drawing);
  const fs::path other = folders.Root() / "other.vrd";
  stest::WriteDrawing(other);
  WritePicture(folders.Root() / "picture.png", CImageBitmap::kTypePng, 60, 40);
  RunningApp run({drawing.string()});
  auto* pView = dynamic_cast<CDrawView*>(run.ActiveView());
  ASSERT_NE(pView, nullptr);
  CDrawDoc* pDoc = pView->GetDocument();
  pDoc->SetModifiedFlag(FALSE);
  const size_t before = pDoc->GetCurrentPage()->m_objects.size();
  const size_t undoSize = pView->GetUndoList().size();
  // A selected path keeps its own fill: the dropped picture comes beside it.
  auto* pPath = dynamic_cast<CObjPoly*>(pDoc->GetCurrentPage()->m_objects.front());
  ASSERT_NE(pPath, nullptr);
  // Taken before the drop, to show afterwards that the picture did not become the fill of the
  // selected path.
  const int pathFill = pPath->m_fillKind;
  pView->Select(pPath);
  vel::SimulateDropFiles(pView, {(folders.Root() / "picture.png").string()}, CPoint(120, 90));
  ASSERT_EQ(pDoc->GetCurrentPage()->m_objects.size(), before + 1);
  EXPECT_EQ(pPath->m_fillKind, pathFill);
  // The picture comes through the import, as a picture path, not as an embedded file.
  auto* pPicture = dynamic_cast<CObjPoly*>(pDoc->GetCurrentPage()->m_objects.back());
  ASSERT_NE(pPicture, nullptr);
  EXPECT_EQ(pPicture->m_fillKind, kFillPicture);
  // The picture replaces the old selection instead of joining it, so the path selected before is
  // no longer in the list.
  EXPECT_EQ(pView->m_selection, CDrawObjList{pPicture});
  EXPECT_EQ(pView->GetUndoList().size(), undoSize);
  EXPECT_TRUE(pDoc->IsModified());
  // A drawing let go over it opens in a window of its own.
  vel::SimulateDropFiles(pView, {other.string()}, CPoint(120, 90));
  EXPECT_EQ(run.Drawings().size(), 2u);
  // Still one more than at the start: the picture accounts for it, and the second drawing added
  // nothing here.
  EXPECT_EQ(pDoc->GetCurrentPage()->m_objects.size(), before + 1);
}

// The extension decides the outcome: a .vrs file adds its object to the open page and the number
// of open drawings stays at one, whereas a .vrd file dropped on the view opens separately.
TEST(DroppedFiles, AnAutosaveCopyDroppedOnADrawingIsMergedIntoIt) {
  ProgramFolders folders;
  const fs::path drawing = folders.Root() / "target.vrd";
  stest::WriteDrawing(drawing);
  const fs::path copy = folders.Root() / "saved.vrs";
  stest::WriteDrawing(copy);
  RunningApp run({drawing.string()});
  auto* pView = dynamic_cast<CDrawView*>(run.ActiveView());
  ASSERT_NE(pView, nullptr);
  CDrawDoc* pDoc = pView->GetDocument();
  pDoc->SetModifiedFlag(FALSE);
  const size_t before = pDoc->GetCurrentPage()->m_objects.size();
  vel::SimulateDropFiles(run.Frame(), {copy.string()});
  EXPECT_EQ(pDoc->GetCurrentPage()->m_objects.size(), before + 1);
  EXPECT_EQ(run.Drawings().size(), 1u);
  // Nothing was edited in this run before the drop, so an empty list means the merge was not
  // recorded for undo.
  EXPECT_TRUE(pView->GetUndoList().empty());
  EXPECT_TRUE(pDoc->IsModified());
}

// Two failures run against one drawing. The flag is not cleared between them, which works because
// the first is already shown to leave it unset.
TEST(DroppedFiles, AFileThatGivesNothingLeavesTheDrawingUnmodified) {
  ProgramFolders folders;
  const fs::path drawing = folders.Root() / "target.vrd";
  stest::WriteDrawing(drawing);
  WriteBytes(folders.Root() / "broken.wmf", "not a metafile\n");
  RunningApp run({drawing.string()});
  auto* pView = dynamic_cast<CDrawView*>(run.ActiveView());
  ASSERT_NE(pView, nullptr);
  CDrawDoc* pDoc = pView->GetDocument();
  pDoc->SetModifiedFlag(FALSE);
  const size_t before = pDoc->GetCurrentPage()->m_objects.size();
  vel::SimulateDropFiles(run.Frame(), {(folders.Root() / "broken.wmf").string()});
  EXPECT_EQ(pDoc->GetCurrentPage()->m_objects.size(), before);
  EXPECT_FALSE(pDoc->IsModified());
  // A picture that cannot be read says so, as the import does, and leaves nothing behind.
  const fs::path picture = folders.Root() / "broken.png";
  WriteBytes(picture, "not a picture\n");
  // The script has to be in place before the drop, since it answers the box that the drop raises.
  vel::MessageBoxScript script({IDOK});
  vel::SimulateDropFiles(run.Frame(), {picture.string()});
  // Fatal on purpose: the next line reads the first box and must not run when none was shown.
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "ｲﾒｰｼﾞﾌｧｲﾙが読み込めません。\n" + picture.string());
  EXPECT_EQ(pDoc->GetCurrentPage()->m_objects.size(), before);
  EXPECT_FALSE(pDoc->IsModified());
  EXPECT_TRUE(pView->GetUndoList().empty());
}

}  // namespace
