// File > Import and File > Export of the drawing view: each kind of file reaches the page as one
// selected, undoable addition (a picture fills the one selected path instead); a drawing of
// several pages opens as a numbered copy in its own window; a refused or unreadable file, or a
// cancelled dialog, leaves the drawing, its undo stack and its modified flag as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogs/exchange/export_image_dlg.h"
#include "dialogs/vectorize_ask_dlg.h"
#include "model/image_bitmap.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/message_box.h"
#include "platform/gdi/dc.h"
#include "platform/system/profile.h"
#include "tests/common/test_env.h"
#include "tests/dialogs/wmf_bytes.h"
#include "tests/model/picture_test_util.h"
#include "tests/view/view_fixture.h"
#include "text/obj_text.h"

namespace vtest {
namespace {

namespace fs = std::filesystem;
// The tests send these ids through program->Command, so an import, export or trace runs as the
// menu command would run it, with its dialogs answered by the test.
constexpr UINT ID_IMPORT = 32800, ID_EXPORT = 33183, ID_TRACE = 33182, ID_UNDO = 57643, ID_REDO = 57644;

// The files a test reads or writes lie in one temporary folder, so the folder remembered in the
// profile can be compared with dir.path().
class ImportExport : public ViewTest {
 protected:
  // Gives back the full path as a string, ready to be the answer of the file dialog.
  std::string Write(const std::string& name, const std::string& bytes) {
    vel::test::WriteFileBytes(dir.path() / name, bytes);
    return (dir.path() / name).string();
  }
  // A failed save is recorded as a test failure, but the path is still returned and the test goes
  // on.
  std::string WritePng(const std::string& name, int w, int h) {
    CImageBitmap image;
    vel::test::FillPicture(&image, w, h, [](int, int) { return vel::test::kBlue; });
    const std::string path = (dir.path() / name).string();
    EXPECT_TRUE(image.SaveFile(path, -1, -1, 0));
    return path;
  }
  // Runs File > Import answering its dialog with the file (or cancelling when it is empty).
  void Import(const std::string& path) {
    vel::FileDialogChooser chooser([&](const vel::FileDialogRequest& r) {
      EXPECT_TRUE(r.open);
      EXPECT_EQ(r.title, "ｲﾝﾎﾟｰﾄ");
      // The 8 goes with every file, whatever its kind. It is the filter chosen in the dialog, and
      // the tests expect it back from the profile as ImportKind.
      return path.empty() ? vel::FileDialogAnswer{IDCANCEL, ""} : vel::FileDialogAnswer{IDOK, path, 8};
    });
    program->Command(ID_IMPORT);
    // Exactly one file dialog per import: none would mean the command did not run, two that it
    // asked again.
    EXPECT_EQ(chooser.Calls(), 1);
  }
  // Looks up the current page at each call, so the result is not tied to the page that was shown
  // when the test began.
  CDrawObjList& Objects() { return doc->GetCurrentPage()->m_objects; }
  vel::test::TempDir dir;
};

TEST_F(ImportExport, EachKindIsOneSelectedObjectThatUndoRemovesAndRedoBrings) {
  // One filled outline and one stroked line, so the group has two paths to hold. The metafile
  // below has a single polygon and is expected as a group all the same.
  const std::string eps = Write("a.eps",
                                "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 50\n%%EndSetup\n"
                                "0 50 m\n100 50 l\n100 0 L\n0 0 l\nF\n10 10 m\n90 40 L\nS\n");
  const std::string wmf =
      Write("b.wmf",
            vel::test::Wmf(0, 0, 1000, 1000, 1000).Polygon({{0, 0}, {500, 0}, {500, 500}, {0, 0}}).Bytes());
  const std::string txt = Write("c.txt", "one\ntwo\n");
  const std::string png = WritePng("d.png", 40, 20);
  const struct {
    std::string path;
    // A lambda without captures converts to a plain function pointer, which lets each row carry
    // its own type check.
    bool (*isKind)(CDrawObj*);
  } cases[] = {
      {eps, [](CDrawObj* p) { return dynamic_cast<CObjGroup*>(p) != nullptr; }},
      {wmf, [](CDrawObj* p) { return dynamic_cast<CObjGroup*>(p) != nullptr; }},
      {txt, [](CDrawObj* p) { return dynamic_cast<CObjText*>(p) != nullptr; }},
      {png,
       [](CDrawObj* p) {
         auto* poly = dynamic_cast<CObjPoly*>(p);
         return poly && poly->m_fillKind == kFillPicture && poly->m_pPicture->HasLoadedImage();
       }},
  };
  // The cases share one page, and each leaves its object there after the redo. The bytes and the
  // number of undo records are therefore taken anew in every round and compared with those, not
  // with an empty page.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string before = PageBytes(doc);
    const size_t records = view->GetUndoList().size();
    // The import of the round before left the flag set; without clearing it the check for a
    // modified document would pass by itself.
    doc->SetModifiedFlag(FALSE);
    Import(c.path);
    ASSERT_EQ(view->m_selection.size(), 1u);
    EXPECT_TRUE(c.isKind(view->m_selection.front()));
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(view->GetUndoList().size(), records + 1);
    // Code 0 is the record of one added object. A replacement gives 14 and an addition of several
    // objects gives 1, as the tests below check.
    EXPECT_EQ(view->GetUndoList().back()->m_nCode, 0);
    const std::string after = PageBytes(doc);
    // Without this difference the undo and redo comparisons below would hold even if neither
    // command did anything.
    EXPECT_NE(after, before);
    program->Command(ID_UNDO);
    EXPECT_EQ(PageBytes(doc), before);
    program->Command(ID_REDO);
    EXPECT_EQ(PageBytes(doc), after);
    // Only the folder is remembered, without the file name.
    EXPECT_EQ(GetProfileString("File Path", "Import", ""), dir.path().string());
    EXPECT_EQ(GetProfileInt("File Path", "ImportKind", 0), 8u);
  }
}

TEST_F(ImportExport, APictureFillsTheOneSelectedPathAsOneReplacement) {
  CDrawObj* path = AddObject(doc, MakeRect(10000, 10000, 50000, 30000));
  view->Select(path);
  const std::string before = PageBytes(doc);
  Import(WritePng("p.png", 40, 20));
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* filled = dynamic_cast<CObjPoly*>(view->m_selection.front());
  ASSERT_NE(filled, nullptr);
  // The filled path is a new object. The old one is hidden rather than deleted, which is why its
  // pointer can still be read here and after the undo.
  EXPECT_NE(filled, path);
  EXPECT_EQ(filled->m_fillKind, kFillPicture);
  EXPECT_EQ(filled->m_position, path->m_position);
  EXPECT_TRUE(path->m_bHidden);
  ASSERT_EQ(view->GetUndoList().size(), 1u);
  // A single record of code 14 covers both halves, the hiding of the old path and the arrival of
  // the new one, so one undo reverses both.
  EXPECT_EQ(view->GetUndoList().back()->m_nCode, 14);
  program->Command(ID_UNDO);
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_FALSE(path->m_bHidden);
}

TEST_F(ImportExport, UnrecordedAPictureComesAsANewObjectAndTheSelectedPathStaysAsItWas) {
  auto* path = static_cast<CObjPoly*>(AddObject(doc, MakeRect(10000, 10000, 50000, 30000)));
  view->Select(path);
  const int fillKind = path->m_fillKind;
  // Called directly, because the last argument, FALSE, is what this test is about: nothing goes to
  // the undo list, and the picture does not replace the selected path as it does through the
  // command.
  ASSERT_TRUE(view->ImportFile(WritePng("q.png", 40, 20).c_str(), "PNG", FALSE));
  ASSERT_EQ(Objects().size(), 2u);
  // The path keeps its place at the front of the list and the picture is appended after it.
  EXPECT_EQ(Objects().front(), path);
  EXPECT_EQ(path->m_fillKind, fillKind);
  EXPECT_FALSE(path->m_pPicture);
  auto* picture = dynamic_cast<CObjPoly*>(Objects().back());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(view->m_selection, CDrawObjList{picture});
  EXPECT_EQ(picture->m_fillKind, kFillPicture);
  EXPECT_TRUE(picture->m_pPicture->HasLoadedImage());
  // Fitted into the bounds of what was selected.
  EXPECT_TRUE(CRect(path->m_position).PtInRect(picture->m_position.CenterPoint()));
  EXPECT_TRUE(view->GetUndoList().empty());
}

TEST_F(ImportExport, AOnePageDrawingOfSeveralObjectsComesInAsOneStep) {
  const fs::path file = dir.path() / "two.vrd";
  {
    // The file is written by a separate document that is gone before the import starts, so the
    // import has only the saved file to read.
    auto other = std::make_unique<CDrawDoc>();
    other->OnNewDocument();
    other->Add(MakeRect(0, 0, 1000, 1000));
    other->Add(MakeRect(2000, 0, 3000, 1000));
    ASSERT_TRUE(other->OnSaveDocument(file.string().c_str()));
  }
  const std::string before = PageBytes(doc);
  Import(file.string());
  EXPECT_EQ(view->m_selection.size(), 2u);
  ASSERT_EQ(view->GetUndoList().size(), 1u);
  // Both rectangles share one record of code 1, so the single undo below has to remove the two of
  // them.
  EXPECT_EQ(view->GetUndoList().back()->m_nCode, 1);
  program->Command(ID_UNDO);
  EXPECT_EQ(PageBytes(doc), before);
}

TEST_F(ImportExport, ADrawingOfSeveralPagesOpensAsTheFirstFreeNumberedCopy) {
  const fs::path file = dir.path() / "pages.vrd";
  {
    auto other = std::make_unique<CDrawDoc>();
    other->OnNewDocument();
    other->Add(MakeRect(0, 0, 1000, 1000));
    // The second page is what makes the import open a copy; the one-page file of the test above is
    // added to the current page instead.
    other->AddPage(-1);
    ASSERT_TRUE(other->OnSaveDocument(file.string().c_str()));
  }
  // Takes the first name the copy would get. The copy must move on to pages_1.vrd, and the text is
  // read again below to show that this file was not overwritten.
  vel::test::WriteFileBytes(dir.path() / "pages_0.vrd", "taken");
  const std::string before = PageBytes(doc);
  const size_t docs = program->drawTemplate->GetDocuments().size();
  doc->SetModifiedFlag(FALSE);
  Import(file.string());
  EXPECT_EQ(vel::test::ReadFileBytes(dir.path() / "pages_0.vrd"), "taken");
  ASSERT_TRUE(fs::exists(dir.path() / "pages_1.vrd"));
  // The copy is the same byte for byte, not a drawing loaded and saved again.
  EXPECT_EQ(vel::test::ReadFileBytes(dir.path() / "pages_1.vrd"), vel::test::ReadFileBytes(file));
  EXPECT_EQ(program->drawTemplate->GetDocuments().size(), docs + 1);
  // The drawing that was open when the command ran gets nothing: no objects, no undo record and no
  // modified flag.
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_TRUE(view->GetUndoList().empty());
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(ImportExport, ACopyThatFailsForAnotherReasonThanATakenNameEndsWithAMessage) {
  // A name one character short of the longest: its numbered copy's name is too long.
  const std::string stem(250, 'n');
  // The name has 250 + 4 = 254 characters. The "_0" of the copy makes it 256, over the usual limit
  // of 255, so the copy fails although no file of that name exists.
  const fs::path file = dir.path() / (stem + ".vrd");
  {
    auto other = std::make_unique<CDrawDoc>();
    other->OnNewDocument();
    other->AddPage(-1);
    ASSERT_TRUE(other->OnSaveDocument(file.string().c_str()));
  }
  const size_t docs = program->drawTemplate->GetDocuments().size();
  vel::MessageBoxScript script({IDOK});
  Import(file.string());
  ASSERT_EQ(script.Shown().size(), 1u);
  // Only the first line is compared; whatever follows the line break is left open. With no line
  // break, find gives npos and substr keeps the whole text.
  EXPECT_EQ(script.Shown()[0].text.substr(0, script.Shown()[0].text.find('\n')),
            "文書をｺﾋﾟｰできませんでした。");
  EXPECT_EQ(program->drawTemplate->GetDocuments().size(), docs);
}

TEST_F(ImportExport, ARefusedOrUnreadableFileOrACancelChangesNothing) {
  // With an object on the page, an import that cleared or changed the page would show in its
  // bytes.
  AddObject(doc, MakeRect(0, 0, 1000, 1000));
  // The length is given because the data holds zero bytes: read as a plain C string it would end
  // after the first 6 of its 12 bytes.
  const std::string binaryEps("\xC5\xD0\xD3\xC6\xFF\xFF\x00\x00\x10\x00\x00\x00", 12);
  // The two broken pictures fail at different points: one is no picture from its first byte, the
  // other is the first 60 bytes of a good file. The empty path at the end makes Import cancel the
  // dialog.
  const struct {
    std::string path;
    const char* message;  // the first line of the message shown, or null for none asked
  } cases[] = {
      {Write("bad.eps", binaryEps + std::string(20, '\0')), nullptr},
      {Write("bad.wmf", vel::test::Wmf(0, 0, 100, 100, 0).Polygon({{0, 0}, {10, 0}, {10, 10}}).Bytes()),
       nullptr},
      {Write("bad.png", "not a picture at all"), "ｲﾒｰｼﾞﾌｧｲﾙが読み込めません。"},
      {Write("cut.png", vel::test::ReadFileBytes(WritePng("whole.png", 40, 20)).substr(0, 60)),
       "ｲﾒｰｼﾞﾌｧｲﾙが読み込めません。"},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string before = PageBytes(doc);
    doc->SetModifiedFlag(FALSE);
    vel::MessageBoxScript script({IDOK, IDOK});
    Import(c.path);
    // For a row without a message the boxes shown are not checked, only that the drawing stayed as
    // it was.
    if (c.message) {
      ASSERT_EQ(script.Shown().size(), 1u);
      EXPECT_EQ(script.Shown()[0].text.substr(0, script.Shown()[0].text.find('\n')), c.message);
    }
    EXPECT_EQ(PageBytes(doc), before);
    EXPECT_TRUE(view->GetUndoList().empty());
    EXPECT_FALSE(doc->IsModified());
  }
}

TEST_F(ImportExport, ExportNeedsAShownObjectOnThePageAndWritesThePicture) {
  EXPECT_FALSE(program->IsEnabled(ID_EXPORT));
  // A hidden object does not count: the command stays disabled until the second, visible rectangle
  // is added.
  CDrawObj* hidden = AddObject(doc, MakeRect(0, 0, 1000, 1000));
  hidden->m_bHidden = TRUE;
  EXPECT_FALSE(program->IsEnabled(ID_EXPORT));
  AddObject(doc, MakeRect(0, 0, 10000, 10000));
  EXPECT_TRUE(program->IsEnabled(ID_EXPORT));
  // Cancelled: no file and nothing remembered.
  {
    // The block ends this chooser's life before the one that answers with a file is set up.
    vel::FileDialogChooser cancel([](const vel::FileDialogRequest& r) {
      EXPECT_FALSE(r.open);
      EXPECT_EQ(r.title, "ｴｸｽﾎﾟｰﾄ");
      return vel::FileDialogAnswer{IDCANCEL, ""};
    });
    program->Command(ID_EXPORT);
    EXPECT_EQ(cancel.Calls(), 1);
  }
  EXPECT_EQ(GetProfileString("File Path", "Export", ""), "");
  // A picture: the extension chooses the writer, and the folder and the filter are remembered.
  const std::string out = (dir.path() / "page.png").string();
  vel::FileDialogChooser save([&](const vel::FileDialogRequest&) {
    return vel::FileDialogAnswer{IDOK, out, 5};
  });
  // Set up before the command, because the size dialog opens and closes while the command runs.
  // Only the width is filled in; the height is left as the dialog has it.
  vel::DialogHook size(CExportImageDlg::IDD, [](CWnd* d) {
    d->GetDlgItem(static_cast<int>(CExportImageDlg::IDC_WIDTH))->SetWindowText("120");
    static_cast<CButton*>(d->GetDlgItem(IDOK))->Click();
  });
  program->Command(ID_EXPORT);
  EXPECT_EQ(size.Calls(), 1);
  int w = 0, h = 0;
  UINT colors = 0;
  // The size is read back from the written file. Just the width is compared, as it is the value
  // typed into the dialog.
  ASSERT_TRUE(CImageBitmap::ReadFileInfo(out, &w, &h, &colors));
  EXPECT_EQ(w, 120);
  EXPECT_EQ(GetProfileString("File Path", "Export", ""), dir.path().string());
  EXPECT_EQ(GetProfileInt("File Path", "ExportKind", 0), 5u);
}

// A two-colour bitmap file: white with a black square in the middle.
std::string WriteTwoColourBmp(const fs::path& path) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  // One plane with one bit per pixel makes a monochrome bitmap, hence the two colours.
  bitmap.CreateBitmap(100, 60, 1, 1, nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 100, 60, RGB(255, 255, 255));
  CBrush black(RGB(0, 0, 0));
  // 40 by 40 pixels, with 30 free at the left and right and 10 above and below. Its centre is (50,
  // 30), the pixel the tracing test samples.
  const CRect square(30, 10, 70, 50);
  dc.FillRect(&square, &black);
  // The bitmap must be out of the device context before its bits are fetched and before it is
  // deleted. Locals are destroyed in reverse order, so it goes before the context does.
  dc.SelectObject(old);
  CImageBitmap pic;
  EXPECT_TRUE(pic.FromDDB(&dc, bitmap));
  EXPECT_TRUE(pic.SaveFile(path.string(), -1, 0, 0));
  return path.string();
}

TEST_F(ImportExport, TracingPutsOutlinesOverTheFadedPictureAndLeavesItsCopiesAlone) {
  const std::string bmp = WriteTwoColourBmp(dir.path() / "two.bmp");
  // No picture selected: the bitmap is asked for, and a cancel ends there.
  {
    vel::FileDialogChooser cancel([](const vel::FileDialogRequest& r) {
      EXPECT_EQ(r.title, "ｲﾒｰｼﾞをﾍﾞｸﾀｰ化します。");
      return vel::FileDialogAnswer{IDCANCEL, ""};
    });
    program->Command(ID_TRACE);
    EXPECT_EQ(cancel.Calls(), 1);
  }
  EXPECT_TRUE(Objects().empty());
  CObjPoly* picture = nullptr;
  {
    vel::FileDialogChooser choose([&](const vel::FileDialogRequest&) {
      return vel::FileDialogAnswer{IDOK, bmp};
    });
    vel::DialogHook ask(CVectorizeAskDlg::IDD,
                        [](CWnd* d) { static_cast<CButton*>(d->GetDlgItem(IDCANCEL))->Click(); });
    program->Command(ID_TRACE);
    EXPECT_EQ(ask.Calls(), 1);
  }
  // Cancelling the question about tracing does not take the picture back: it stays on the page as
  // an ordinary object.
  ASSERT_EQ(Objects().size(), 1u);
  picture = dynamic_cast<CObjPoly*>(Objects().front());
  ASSERT_TRUE(picture && picture->m_pPicture && picture->m_pPicture->HasLoadedImage());
  EXPECT_EQ(GetProfileString("File Path", "OpenTraceBmp", ""), dir.path().string());
  // A copy shares the picture's pixels.
  std::unique_ptr<CDrawObj> copy(picture->Clone(nullptr, TRUE));
  auto* copyPoly = static_cast<CObjPoly*>(copy.get());
  ASSERT_TRUE(copyPoly->m_pPicture && copyPoly->m_pPicture->HasLoadedImage());
  // The centre of the black square, read from the copy before the trace so that it can be compared
  // afterwards.
  const COLORREF inked = copyPoly->m_pPicture->GetBitmap()->GetPixel(50, 30);
  // With the picture selected no file is asked for (an unanswered file dialog fails the test).
  view->Select(picture);
  const size_t records = view->GetUndoList().size();
  doc->SetModifiedFlag(FALSE);
  {
    vel::DialogHook ask(CVectorizeAskDlg::IDD,
                        [](CWnd* d) { static_cast<CButton*>(d->GetDlgItem(IDOK))->Click(); });
    program->Command(ID_TRACE);
    EXPECT_EQ(ask.Calls(), 1);
  }
  // The picture and at least one outline; the exact number of outlines is left open.
  ASSERT_GE(Objects().size(), 2u);
  EXPECT_FALSE(picture->m_bBrush);
  EXPECT_EQ(view->m_selection.front(), picture);
  // Everything on the page is selected, with the picture at the front of the selection.
  EXPECT_EQ(view->m_selection.size(), Objects().size());
  EXPECT_EQ(picture->m_position.TopLeft(), CPoint(0, 0));
  // Tracing marks the document as modified but adds no undo record.
  EXPECT_EQ(view->GetUndoList().size(), records);
  EXPECT_TRUE(doc->IsModified());
  // The two no longer share a bitmap: the faded pixels belong to the picture alone. Fading the
  // shared bitmap in place would have changed the copy too, which the pixel check below would
  // show.
  EXPECT_NE(picture->m_pPicture->GetBitmap(), copyPoly->m_pPicture->GetBitmap());
  EXPECT_EQ(copyPoly->m_pPicture->GetBitmap()->GetPixel(50, 30), inked);
}

}  // namespace
}  // namespace vtest
