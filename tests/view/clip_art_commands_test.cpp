// The Text menu's clip-art commands on a drawing: the clip-art dialog lists the kinds and drawings
// of the sample folder's clip art (the folder's name in any case), previews the chosen drawing and
// remembers the choice; OK merges the drawing's page in, into the selection's rectangle when
// something is selected, as one undo step, and OK without a drawing inserts nothing. The add-sample
// dialog writes the selection, the page or the whole drawing as a new drawing into a
// sub-category, refuses names that would leave their folder, and never saves, closes or changes
// the user's drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/add_sample_dlg.h"
#include "dialogs/clip_art_dlg.h"
#include "model/geometry/shape_makers.h"
#include "platform/framework/button.h"
#include "platform/framework/control_impl.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/messages.h"
#include "platform/system/profile.h"
#include "shell/draw_app.h"
#include "tests/common/test_env.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

namespace fs = std::filesystem;
constexpr UINT ID_CLIP_ART = 33003, ID_ADD_SAMPLE = 33185, ID_UNDO = 57643;

// A drawing of the given rectangles (document units), written where the clip art lives.
void WriteClipArt(const fs::path& path, std::initializer_list<RECT> rects, CSize work = {100000, 100000}) {
  fs::create_directories(path.parent_path());
  auto doc = std::make_unique<CDrawDoc>();
  doc->OnNewDocument();
  doc->m_workSize = work;
  for (const RECT& r : rects) {
    PolyNode nodes[5];
    MakeRectPath(nodes, r.left, r.top, r.right, r.bottom);
    doc->Add(new CObjPoly(nodes, 5));
  }
  ASSERT_TRUE(doc->OnSaveDocument(path.string().c_str()));
}

// Every object of a drawing file's current page that is shown, with its position.
std::vector<CRect> ObjectsIn(const fs::path& path, CSize* pWork = nullptr) {
  std::vector<CRect> out;
  CDrawDoc* pDoc = OpenDocumentHidden(path.string().c_str());
  if (!pDoc) return out;
  for (CDrawObj* p : pDoc->GetCurrentPage()->m_objects)
    if (!p->m_bHidden) out.push_back(p->m_position);
  if (pWork) *pWork = pDoc->m_workSize;
  pDoc->OnCloseDocument();
  return out;
}

CListBox* List(CWnd* d, UINT id) { return static_cast<CListBox*>(d->GetDlgItem(static_cast<int>(id))); }
std::vector<std::string> Items(CWnd* d, UINT id) {
  std::vector<std::string> out;
  CListBox* l = List(d, id);
  for (int i = 0; i < l->GetCount(); ++i) {
    std::string s;
    l->GetText(i, s);
    out.push_back(s);
  }
  return out;
}
void Press(CWnd* d, UINT id) { static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id)))->Click(); }
bool Enabled(CWnd* d, UINT id) { return d->GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }
void Type(CWnd* d, UINT id, const std::string& text) {
  CWnd* edit = d->GetDlgItem(static_cast<int>(id));
  edit->SetWindowText(text.c_str());
  d->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0x0300), 0);  // the edit's change notice
}
std::string Text(CWnd* d, UINT id) { return d->GetDlgItem(static_cast<int>(id))->GetWindowText(); }

class ClipArtCommands : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    sample = dir.path() / "Sample";
    fs::create_directories(sample);
    program->app.m_sampleFolder = sample.string();
    WriteProfileString("Sample Section", nullptr, nullptr);
  }
  void TearDown() override {
    WriteProfileString("Sample Section", nullptr, nullptr);
    ViewTest::TearDown();
  }
  CObjPoly* Rect(int l, int t, int r, int b) {
    return static_cast<CObjPoly*>(AddObject(doc, MakeRect(l, t, r, b)));
  }
  size_t Shown() {
    size_t n = 0;
    for (CDrawObj* p : doc->GetCurrentPage()->m_objects) n += p->m_bHidden ? 0 : 1;
    return n;
  }
  vel::test::TempDir dir;
  fs::path sample;
};

// ---- the clip-art dialog ------------------------------------------------------------------------

TEST_F(ClipArtCommands, TheDialogListsTheClipArtFolderInAnyCaseAndRemembersTheChoice) {
  // The category folder "CLIPART" is the dialog's "ClipArt".
  WriteClipArt(sample / "CLIPART" / "動物" / "ねこ.vrd", {{0, 0, 1000, 1000}});
  WriteClipArt(sample / "CLIPART" / "動物" / "いぬ.vrd", {{0, 0, 2000, 1000}});
  WriteClipArt(sample / "CLIPART" / "植物" / "はな.vrd", {{0, 0, 1000, 3000}});
  int animals = -1;
  {
    vel::DialogHook hook(CClipArtDlg::IDD, [&](CWnd* w) {
      auto* d = static_cast<CClipArtDlg*>(w);
      EXPECT_EQ(d->GetWindowText(), "ｸﾘｯﾌﾟｱｰﾄ");
      ASSERT_EQ(Items(d, CClipArtDlg::IDC_KINDS).size(), 2u);
      animals = List(d, CClipArtDlg::IDC_KINDS)->FindStringExact(-1, "動物");
      ASSERT_GE(animals, 0);
      // The first kind and its first drawing, previewed.
      EXPECT_EQ(List(d, CClipArtDlg::IDC_KINDS)->GetCurSel(), 0);
      EXPECT_EQ(Items(d, CClipArtDlg::IDC_FILES).size(), animals == 0 ? 2u : 1u);
      EXPECT_NE(d->PreviewDocument(), nullptr);
      List(d, CClipArtDlg::IDC_KINDS)->ChooseItem(animals);
      EXPECT_EQ(Items(d, CClipArtDlg::IDC_FILES), (std::vector<std::string>{"いぬ", "ねこ"}));
      List(d, CClipArtDlg::IDC_FILES)->ChooseItem(1);
      // Only the stored preview is read: the previewed drawing holds no objects.
      ASSERT_NE(d->PreviewDocument(), nullptr);
      EXPECT_NE(d->PreviewDocument()->m_pPreview, nullptr);
      EXPECT_EQ(d->PreviewDocument()->GetCurrentPage(), nullptr);
      Press(d, IDOK);
    });
    program->Command(ID_CLIP_ART);
    EXPECT_EQ(hook.Calls(), 1);
  }
  EXPECT_EQ(static_cast<int>(GetProfileInt("Sample Section", "ClipArt", -1)), animals);
  EXPECT_EQ(GetProfileInt("Sample Section", "ClipArtFile", -1), 1u);
  EXPECT_EQ(Shown(), 1u);
  // Next time the same kind and drawing are chosen.
  vel::DialogHook again(CClipArtDlg::IDD, [&](CWnd* w) {
    auto* d = static_cast<CClipArtDlg*>(w);
    EXPECT_EQ(List(d, CClipArtDlg::IDC_KINDS)->GetCurSel(), animals);
    EXPECT_EQ(List(d, CClipArtDlg::IDC_FILES)->GetCurSel(), 1);
    EXPECT_NE(d->FilePath().find("ねこ.vrd"), std::string::npos);
    Press(d, IDCANCEL);
  });
  program->Command(ID_CLIP_ART);
  EXPECT_EQ(again.Calls(), 1);
  EXPECT_EQ(Shown(), 1u);
}

TEST_F(ClipArtCommands, OkWithoutADrawingInsertsNothing) {
  // No clip art at all, a kind without drawings, and a remembered choice beyond the lists.
  fs::create_directories(sample / "ClipArt" / "空");
  WriteProfileInt("Sample Section", "ClipArt", 5);
  WriteProfileInt("Sample Section", "ClipArtFile", 9);
  for (int round = 0; round < 2; ++round) {
    if (round == 1) fs::remove_all(sample / "ClipArt");
    vel::DialogHook hook(CClipArtDlg::IDD, [&](CWnd* w) {
      auto* d = static_cast<CClipArtDlg*>(w);
      EXPECT_EQ(Items(d, CClipArtDlg::IDC_FILES).size(), 0u) << round;
      EXPECT_EQ(d->PreviewDocument(), nullptr) << round;
      d->GetDlgItem(CClipArtDlg::IDC_PREVIEW)->UpdateWindow();  // the empty preview paints
      Press(d, IDOK);
    });
    const size_t undo = view->GetUndoList().size();
    program->Command(ID_CLIP_ART);
    EXPECT_EQ(hook.Calls(), 1) << round;
    EXPECT_EQ(Shown(), 0u) << round;
    EXPECT_EQ(view->GetUndoList().size(), undo) << round;
  }
}

TEST_F(ClipArtCommands, ClipArtGoesIntoTheSelectionsRectangleAsOneUndoStep) {
  WriteClipArt(sample / "ClipArt" / "記号" / "枠.vrd", {{0, 0, 20000, 10000}, {30000, 0, 40000, 10000}});
  CObjPoly* target = Rect(10000, 20000, 30000, 60000);  // 20000 x 40000
  view->Select(target);
  const std::string before = PageBytes(doc);
  vel::DialogHook hook(CClipArtDlg::IDD, [](CWnd* w) { Press(w, IDOK); });
  program->Command(ID_CLIP_ART);
  // The selected object stays; the two new ones are selected and fill its width, their height in
  // proportion (40000 x 10000 scaled by a half).
  EXPECT_FALSE(target->m_bHidden);
  ASSERT_EQ(view->m_selection.size(), 2u);
  CRect bounds;
  view->GetSelectionBounds(bounds, TRUE);
  EXPECT_NEAR(bounds.left, 10000, 2);
  EXPECT_NEAR(bounds.top, 37500, 2);  // centred across the rectangle's height
  EXPECT_NEAR(bounds.Width(), 20000, 4);
  EXPECT_NEAR(bounds.Height(), 5000, 4);
  EXPECT_EQ(Shown(), 3u);
  const std::string after = PageBytes(doc);
  CDrawObjList selAfter = view->m_selection;
  WalkUndoRedo(view, doc, before, nullptr, after, &selAfter);
}

TEST_F(ClipArtCommands, ClipArtWithoutASelectionKeepsItsPlaceAndSize) {
  WriteClipArt(sample / "ClipArt" / "記号" / "星.vrd", {{5000, 6000, 9000, 8000}});
  vel::DialogHook hook(CClipArtDlg::IDD, [](CWnd* w) {
    CListBox* files = List(w, CClipArtDlg::IDC_FILES);
    files->ChooseItem(0);
    vel::NotifyParent(files, LBN_DBLCLK);  // as the list tells of a double click
  });
  program->Command(ID_CLIP_ART);
  ASSERT_EQ(view->m_selection.size(), 1u);
  EXPECT_EQ(view->m_selection.front()->m_position, CRect(5000, 6000, 9000, 8000));
  EXPECT_EQ(doc->m_workSize, CSize(210000, 297000));  // the drawing keeps its paper
}

// ---- the add-sample dialog ----------------------------------------------------------------------

class AddSample : public ClipArtCommands {
 protected:
  // Opens the dialog from the menu and runs the steps in it; closes it with "閉じる".
  void Run(const std::function<void(CAddSampleDlg*)>& steps) {
    vel::DialogHook hook(CAddSampleDlg::IDD, [&](CWnd* w) {
      steps(static_cast<CAddSampleDlg*>(w));
      Press(w, IDOK);
    });
    program->Command(ID_ADD_SAMPLE);
    EXPECT_EQ(hook.Calls(), 1);
  }
  void Choose(CAddSampleDlg* d, int category, const std::string& sub) {
    List(d, CAddSampleDlg::IDC_CATEGORIES)->ChooseItem(category);
    CListBox* subs = List(d, CAddSampleDlg::IDC_SUB_CATEGORIES);
    const int i = subs->FindStringExact(-1, sub.c_str());
    ASSERT_GE(i, 0) << sub;
    subs->ChooseItem(i);
  }
};

TEST_F(AddSample, WithNothingSelectedOnlyEverythingCanBeStored) {
  fs::create_directories(sample / "POSTER" / "b");
  fs::create_directories(sample / "POSTER" / "a");
  Run([&](CAddSampleDlg* d) {
    EXPECT_EQ(d->GetWindowText(), "ｸﾘｯﾌﾟｱｰﾄ/ｻﾝﾌﾟﾙの追加");
    EXPECT_EQ(
        Items(d, CAddSampleDlg::IDC_CATEGORIES),
        (std::vector<std::string>{"ﾎﾟｽﾀｰ", "ｶｰﾄﾞ", "名刺", "ｶﾚﾝﾀﾞｰ", "手紙", "ﾊﾞﾅｰ", "その他", "ｸﾘｯﾌﾟｱｰﾄ"}));
    EXPECT_EQ(Items(d, CAddSampleDlg::IDC_SUB_CATEGORIES), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d->m_nWhat, 1);
    EXPECT_FALSE(Enabled(d, CAddSampleDlg::IDC_STORE_SELECTION));
    EXPECT_FALSE(Enabled(d, CAddSampleDlg::IDC_ADD_CATEGORY));
    EXPECT_FALSE(Enabled(d, CAddSampleDlg::IDC_ADD_FILE));
    // The file name: ".VRD" appended in the path shown; an empty one keeps the button disabled.
    Type(d, CAddSampleDlg::IDC_FILE_NAME, "ポスター1");
    EXPECT_TRUE(Enabled(d, CAddSampleDlg::IDC_ADD_FILE));
    EXPECT_EQ(Text(d, CAddSampleDlg::IDC_TARGET), sample.string() + "\\POSTER\\a\\ポスター1.VRD");
    Type(d, CAddSampleDlg::IDC_FILE_NAME, "");
    EXPECT_FALSE(Enabled(d, CAddSampleDlg::IDC_ADD_FILE));
    EXPECT_EQ(Text(d, CAddSampleDlg::IDC_TARGET), sample.string() + "\\POSTER\\a\\");
    // A category without sub-categories has nowhere to write.
    List(d, CAddSampleDlg::IDC_CATEGORIES)->ChooseItem(5);
    EXPECT_EQ(Items(d, CAddSampleDlg::IDC_SUB_CATEGORIES).size(), 0u);
    EXPECT_EQ(Text(d, CAddSampleDlg::IDC_TARGET), "");
  });
}

TEST_F(AddSample, TheSelectionIsWrittenFromTheOriginWithItsExtentAsPaper) {
  // The clip-art category is the clip-art dialog's folder, whatever the case of its name.
  fs::create_directories(sample / "ClipArt" / "記号");
  Rect(50000, 80000, 55000, 85000);
  CObjPoly* b = Rect(60000, 90000, 70000, 95000);
  CObjPoly* a = static_cast<CObjPoly*>(doc->GetCurrentPage()->m_objects.front());
  Rect(1000, 1000, 2000, 2000);  // not selected
  view->Select(a);
  view->Select(b, TRUE);
  doc->SetModifiedFlag(FALSE);
  const std::string before = PageBytes(doc);
  vel::MessageBoxScript boxes({IDOK});
  Run([&](CAddSampleDlg* d) {
    EXPECT_EQ(d->m_nWhat, 0);
    EXPECT_TRUE(Enabled(d, CAddSampleDlg::IDC_STORE_SELECTION));
    Choose(d, 7, "記号");
    Type(d, CAddSampleDlg::IDC_FILE_NAME, "二つ");
    Press(d, CAddSampleDlg::IDC_ADD_FILE);
  });
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "ｸﾘｯﾌﾟｱｰﾄを追加しました。");
  CSize work;
  const auto objects = ObjectsIn(sample / "ClipArt" / "記号" / "二つ.VRD", &work);
  EXPECT_EQ(objects, (std::vector<CRect>{{0, 0, 5000, 5000}, {10000, 10000, 20000, 15000}}));
  EXPECT_EQ(work, CSize(20000, 15000));
  // The drawing is as it was: its objects, paper and modified state.
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(doc->m_workSize, CSize(210000, 297000));
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(AddSample, EverythingIsACopyInEveryCategoryAndTheDrawingStaysOpenAndUnchanged) {
  for (const char* cat : {"CARD", "CLIPART"}) fs::create_directories(sample / cat / "誕生日");
  Rect(30000, 40000, 50000, 60000);
  doc->AddPage(-1);
  doc->SetCurrentPage(1);
  Rect(1000, 2000, 3000, 4000);
  doc->SetCurrentPage(0);
  const fs::path own = dir.path() / "mine.vrd";
  ASSERT_TRUE(doc->OnSaveDocument(own.string().c_str()));
  doc->SetPathName(own.string(), FALSE);
  Rect(10000, 20000, 11000, 21000);  // a change not saved yet
  const std::string ownBytes = vel::test::ReadFileBytes(own);
  const std::string before = PageBytes(doc);
  vel::MessageBoxScript boxes({IDOK, IDOK, IDOK});
  Run([&](CAddSampleDlg* d) {
    EXPECT_EQ(d->m_nWhat, 1);
    Choose(d, 1, "誕生日");
    Type(d, CAddSampleDlg::IDC_FILE_NAME, "全部");
    Press(d, CAddSampleDlg::IDC_ADD_FILE);
    // The same name again is refused, the sample file kept.
    Press(d, CAddSampleDlg::IDC_ADD_FILE);
    // In the clip art, the current page from the origin.
    Choose(d, 7, "誕生日");
    Type(d, CAddSampleDlg::IDC_FILE_NAME, "頁");
    Press(d, CAddSampleDlg::IDC_ADD_FILE);
  });
  ASSERT_EQ(boxes.Shown().size(), 3u);
  EXPECT_EQ(boxes.Shown()[0].text, "ｸﾘｯﾌﾟｱｰﾄを追加しました。");
  EXPECT_EQ(boxes.Shown()[1].text, "同じﾌｧｲﾙ名が存在します。.\n別の名前を指定して下さい。");
  EXPECT_EQ(boxes.Shown()[2].text, "ｸﾘｯﾌﾟｱｰﾄを追加しました。");
  // The card sample holds the whole drawing, both pages, its unsaved change included.
  CDrawDoc* copy = OpenDocumentHidden((sample / "CARD" / "誕生日" / "全部.VRD").string().c_str());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPageCount(), 2);
  EXPECT_EQ(PageBytes(copy), before);
  copy->OnCloseDocument();
  CSize work;
  EXPECT_EQ(ObjectsIn(sample / "CLIPART" / "誕生日" / "頁.VRD", &work),
            (std::vector<CRect>{{20000, 20000, 40000, 40000}, {0, 0, 1000, 1000}}));
  EXPECT_EQ(work, CSize(210000, 297000));
  // The user's drawing: still open in its window, its own file untouched, its change unsaved.
  EXPECT_EQ(DrawingProgram::ViewOf(doc), view);
  EXPECT_EQ(doc->GetPathName(), own.string());
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(vel::test::ReadFileBytes(own), ownBytes);
}

TEST_F(AddSample, ANewSubCategoryIsMadeByItsFullPathAndAnExistingOneIsRefused) {
  fs::create_directories(sample / "LETTER" / "年賀状");
  const fs::path cwd = fs::current_path();
  vel::MessageBoxScript boxes({IDOK});
  Run([&](CAddSampleDlg* d) {
    List(d, CAddSampleDlg::IDC_CATEGORIES)->ChooseItem(4);
    Type(d, CAddSampleDlg::IDC_NAME, "暑中見舞い");
    EXPECT_TRUE(Enabled(d, CAddSampleDlg::IDC_ADD_CATEGORY));
    Press(d, CAddSampleDlg::IDC_ADD_CATEGORY);
    EXPECT_EQ(Items(d, CAddSampleDlg::IDC_SUB_CATEGORIES),
              (std::vector<std::string>{"年賀状", "暑中見舞い"}));
    EXPECT_EQ(List(d, CAddSampleDlg::IDC_SUB_CATEGORIES)->GetCurSel(), 1);
    EXPECT_EQ(Text(d, CAddSampleDlg::IDC_NAME), "");
    EXPECT_FALSE(Enabled(d, CAddSampleDlg::IDC_ADD_CATEGORY));
    EXPECT_EQ(Text(d, CAddSampleDlg::IDC_TARGET), sample.string() + "\\LETTER\\暑中見舞い\\");
    Type(d, CAddSampleDlg::IDC_NAME, "年賀状");
    Press(d, CAddSampleDlg::IDC_ADD_CATEGORY);
    EXPECT_EQ(Items(d, CAddSampleDlg::IDC_SUB_CATEGORIES).size(), 2u);
  });
  EXPECT_TRUE(fs::is_directory(sample / "LETTER" / "暑中見舞い"));
  EXPECT_EQ(fs::current_path(), cwd);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "ﾌｫﾙﾀﾞが作成できません。\n同じ名前が存在します。");
}

TEST_F(AddSample, NamesThatWouldLeaveTheirFolderAreRefusedAndNothingIsWritten) {
  fs::create_directories(sample / "ETC" / "その他");
  Rect(0, 0, 1000, 1000);
  const char* const bad[] = {
      "..",  ".",   "../up", "a\\b",      "a/b",  "C:x",  "c:",  "a*b",     "a?b", "a\"b",
      "a<b", "a>b", "a|b",   "tab\tname", "end.", "end ", "CON", "nul.txt", "Com1"};
  vel::MessageBoxScript boxes;
  for (size_t i = 0; i < 2 * std::size(bad); ++i) boxes.Add(IDOK);
  Run([&](CAddSampleDlg* d) {
    Choose(d, 6, "その他");
    for (const char* name : bad) {
      Type(d, CAddSampleDlg::IDC_NAME, name);
      Press(d, CAddSampleDlg::IDC_ADD_CATEGORY);
      Type(d, CAddSampleDlg::IDC_FILE_NAME, name);
      Press(d, CAddSampleDlg::IDC_ADD_FILE);
    }
  });
  ASSERT_EQ(boxes.Shown().size(), 2 * std::size(bad));
  for (const auto& box : boxes.Shown()) EXPECT_EQ(box.text, "この名前は使用できません。");
  // Nothing was made anywhere below the program's folders or beside them.
  size_t entries = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 3u);  // Sample, Sample/ETC, Sample/ETC/その他
  EXPECT_TRUE(fs::is_empty(sample / "ETC" / "その他"));
  // Names of the sample's own kinds are fine.
  for (const char* good : {"年賀状", "記号・飾り枠", "a.b", "x y", "CONSOLE"})
    EXPECT_TRUE(IsUsableSampleName(good)) << good;
}

}  // namespace
}  // namespace vtest
