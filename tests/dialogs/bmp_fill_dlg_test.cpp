// The picture fill dialog on its own, over a picture folder of the test's own: what it opens with
// (the stored category and picture, or an object's tiled picture), how its check boxes clear each
// other, the tile size kept to the picture's ratio (a table of pictures), a picture that does not
// load, a file chosen with "選択(&F)", and what OK and Cancel write.
#include "dialogs/bmp_fill_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogs/shape_action_runner.h"
#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "platform/system/folders.h"
#include "platform/system/profile.h"
#include "shell/draw_app.h"
#include "tests/common/test_env.h"

namespace {

namespace fs = std::filesystem;
using D = CBmpFillDlg;

// Runs the picture fill dialog modally and works its controls from inside a hook. The fixture
// builds a small picture folder, points the app at it and clears the profile values the dialog
// reads. A test then stores profile values or hands over an object's picture, registers a hook for
// the dialog's IDD and calls DoModal. Inside the hook it checks and clicks controls, and its last
// click, on OK or Cancel, ends the dialog. What the dialog leaves behind, in m_pImageData and in
// the profile, is checked once DoModal has returned, so the hook has to exist before that call.
CWnd* Item(CWnd* d, UINT id) { return d->GetDlgItem(static_cast<int>(id)); }
CButton* Button(CWnd* d, UINT id) { return static_cast<CButton*>(Item(d, id)); }
std::string TextOf(CWnd* d, UINT id) { return Item(d, id)->GetWindowText(); }
bool Enabled(CWnd* d, UINT id) { return Item(d, id)->IsWindowEnabled() != FALSE; }
bool Checked(CWnd* d, UINT id) { return Button(d, id)->GetCheck() == BST_CHECKED; }
D* Dlg(CWnd* d) { return static_cast<D*>(d); }

// Fills the whole picture with one colour, so that a pixel read from the preview can be compared
// exactly. The picture has 24 bits and thus no alpha. A failed ASSERT here leaves only this
// helper: the calling test goes on, with its failure recorded.
void SavePicture(const fs::path& path, int w, int h, COLORREF colour = RGB(0, 128, 255)) {
  fs::create_directories(path.parent_path());
  CImageBitmap picture;
  ASSERT_TRUE(picture.Create(w, h, 24, IMG_ORDER_BGR));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) picture.SetPixel(x, y, colour);
  ASSERT_TRUE(picture.SaveFile(path.string(), -1, -1, 0));
}

// Members are built in declaration order and destroyed in reverse, so app comes up after folders
// and pictures and is gone before them. Tests refer to categories by index: Blue is 0, Green 1 and
// Other 2.
class BmpFillDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // A null value removes the key, which is what makes "nothing stored" the starting point of a
    // test.
    for (const char* key : {"SubKind", "Item"}) WriteProfileString("Bmpfill", key, nullptr);
    for (const char* key : {"BmpFill", "BmpFillKind"}) WriteProfileString("File Path", key, nullptr);
    app.m_pictureFolder = (pictures.path() / "Picture").string();
    // The sizes are chosen for their ratios of height to width: 300/400 is 0.75 for a.png and
    // 400/300 is 1.333 for b.png. c.png gets a green of its own so that it can be recognised in
    // the preview.
    SavePicture(pictures / "Picture" / "Blue" / "a.png", 400, 300);
    SavePicture(pictures / "Picture" / "Blue" / "b.png", 300, 400);
    SavePicture(pictures / "Picture" / "Green" / "c.png", 40, 20, RGB(0, 160, 0));
    fs::create_directories(pictures / "Picture" / "Other");
    // SavePicture writes no alpha, so the picture that has it is copied from the shipped ones.
    // Renamed alpha.png it is item 0 of Other, ahead of broken.png.
    fs::copy_file(fs::path(GetShippedDataFolder()) / "Picture" / "和柄" / "桜.png",
                  pictures / "Picture" / "Other" / "alpha.png");
    // The extension gets this file into the list as item 1, while its content makes loading fail.
    vel::test::WriteFileBytes(pictures / "Picture" / "Other" / "broken.png", "not a picture at all");
  }
  // Joins with a backslash because that is how the dialog shows its path; the result is compared
  // as text with IDC_PATH.
  std::string Path(const std::string& category, const std::string& name) const {
    return app.m_pictureFolder + "\\" + category + "\\" + name;
  }

  vel::test::PrivateFolders folders;
  vel::test::TempDir pictures;
  CDrawApp app;
};

// Each case runs twice, with Cancel first. In the other order OK would already have replaced the
// stored values, and the check that Cancel leaves them alone would prove nothing. With 7 and 9
// stored, the first pass must still find 7 and 9, and the second 0 and 0.
TEST_F(BmpFillDialog, ItOpensOnTheStoredCategoryAndPictureStretchedAndOkWritesThemCancelNot) {
  struct Case {
    int category, item;  // -1: none stored
    const char* path;    // category and file shown
    int writtenCategory, writtenItem;
  } cases[] = {
      {-1, -1, "Blue\\a.png", 0, 0},
      {2, 0, "Other\\alpha.png", 2, 0},
      {0, 1, "Blue\\b.png", 0, 1},
      {7, 9, "Blue\\a.png", 0, 0},  // past the lists: the first of each
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The OK pass of the case before has written both keys, so they are removed again before this
    // case stores its own.
    WriteProfileString("Bmpfill", "SubKind", nullptr);
    WriteProfileString("Bmpfill", "Item", nullptr);
    if (c.category >= 0) WriteProfileInt("Bmpfill", "SubKind", c.category);
    if (c.item >= 0) WriteProfileInt("Bmpfill", "Item", c.item);
    for (int button : {IDCANCEL, IDOK}) {
      D dlg;
      // Without an object's picture the dialog falls back on the stored category and item.
      dlg.SetImageData(nullptr);
      vel::DialogHook hook(D::IDD, [&](CWnd* d) {
        EXPECT_EQ(d->GetWindowText(), "塗り潰し");
        EXPECT_EQ(TextOf(d, D::IDC_PATH), app.m_pictureFolder + "\\" + c.path);
        EXPECT_FALSE(Checked(d, D::IDC_TILE));
        EXPECT_FALSE(Enabled(d, D::IDC_TILE_WIDTH));
        EXPECT_FALSE(Enabled(d, D::IDC_KEEP_RATIO));
        EXPECT_FALSE(Enabled(d, D::IDC_COLOUR));
        EXPECT_TRUE(Enabled(d, IDOK));
        // The tile size already shows its 10 mm while tiling is off and the edit is greyed.
        EXPECT_EQ(TextOf(d, D::IDC_TILE_WIDTH), "10");
        EXPECT_EQ(TextOf(d, D::IDC_WIDTH_UNIT), "mm");
        Button(d, static_cast<UINT>(button))->Click();
      });
      ASSERT_EQ(dlg.DoModal(), button);
      // The default of -1 is also the table's mark for "none stored", so in the first case a
      // cancelled dialog must leave the key absent, not written as 0.
      EXPECT_EQ(static_cast<int>(GetProfileInt("Bmpfill", "SubKind", -1)),
                button == IDOK ? c.writtenCategory : c.category);
      EXPECT_EQ(static_cast<int>(GetProfileInt("Bmpfill", "Item", -1)),
                button == IDOK ? c.writtenItem : c.item);
      // Holds after Cancel too: the picture stays loaded in m_pImageData once the window has
      // closed.
      EXPECT_EQ(dlg.m_pImageData->m_nFillMode, CImageData::kFillStretch);
      EXPECT_TRUE(dlg.m_pImageData->HasLoadedImage());
    }
  }
}

// Nothing is stored in the profile here, so the dialog would open on Blue\a.png by itself;
// Green\c.png in the path box can only come from the object.
TEST_F(BmpFillDialog, AnObjectsTiledPictureShowsItsTileSizeAndSettings) {
  CImageData object;
  object.LoadFile(Path("Green", "c.png"));
  object.m_nFillMode = CImageData::kFillTile;
  // Tile sizes are held in thousandths of a millimetre: 20000 by 15000 shows as 20 and 15.
  object.m_sizeTile = CSize(20000, 15000);
  object.m_bTransparent = TRUE;
  object.m_crTransparent = RGB(255, 0, 255);
  D dlg;
  dlg.SetImageData(&object);
  vel::DialogHook hook(D::IDD, [&](CWnd* d) {
    EXPECT_TRUE(Checked(d, D::IDC_TILE));
    EXPECT_TRUE(Enabled(d, D::IDC_TILE_WIDTH));
    EXPECT_EQ(TextOf(d, D::IDC_TILE_WIDTH), "20");
    EXPECT_EQ(TextOf(d, D::IDC_TILE_HEIGHT), "15");
    EXPECT_TRUE(Checked(d, D::IDC_KEEP_TRANSPARENCY));
    EXPECT_TRUE(Enabled(d, D::IDC_COLOUR));
    EXPECT_EQ(Dlg(d)->m_picker.GetBkColour(), RGB(255, 0, 255));
    EXPECT_EQ(TextOf(d, D::IDC_PATH), Path("Green", "c.png"));
    // The tiles show at their real size over the preview, the grey ground nowhere under them.
    CWnd* preview = Item(d, D::IDC_PREVIEW);
    // Repainted before the pixel is read, so that it shows the tiles with the settings of this
    // moment.
    preview->Invalidate();
    vel::PresentNow(preview);
    EXPECT_EQ(vel::GetBackImagePixel(preview, 20, 20), RGB(0, 160, 0));
    // A colour chosen with the picker becomes the transparent colour.
    Dlg(d)->m_picker.SetBkColour(RGB(1, 2, 3));
    // The notification carries the colour first and the control's id second. The dialog has to
    // take the colour over at once, before OK.
    d->SendMessage(WM_PICKER_SELENDOK, RGB(1, 2, 3), D::IDC_COLOUR);
    EXPECT_EQ(Dlg(d)->m_pImageData->m_crTransparent, RGB(1, 2, 3));
    Button(d, IDOK)->Click();
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  const CImageData& result = *dlg.m_pImageData;
  EXPECT_EQ(result.m_nFillMode, CImageData::kFillTile);
  EXPECT_EQ(result.m_sizeTile, CSize(20000, 15000));
  EXPECT_TRUE(result.m_bTransparent);
  EXPECT_EQ(result.m_crTransparent, RGB(1, 2, 3));
  // The dialog's holder shares the object's picture, and the object keeps its own settings.
  EXPECT_EQ(result.GetBitmap(), object.GetBitmap());
  EXPECT_EQ(object.m_sizeTile, CSize(20000, 15000));
}

// Traces the boxes through a chain of clicks. Tile and transparency may be ticked together; alpha
// clears both, and either of them clears alpha. The last click leaves transparency alone ticked,
// which is the state OK hands back.
TEST_F(BmpFillDialog, AlphaAndTheOtherTwoBoxesClearEachOtherAndAlphaNeedsAPictureWithAlpha) {
  // Category 2, item 0 is Other\alpha.png, the one picture of the fixture known to carry alpha.
  WriteProfileInt("Bmpfill", "SubKind", 2);
  WriteProfileInt("Bmpfill", "Item", 0);
  D dlg;
  vel::DialogHook hook(D::IDD, [&](CWnd* d) {
    ASSERT_EQ(TextOf(d, D::IDC_PATH), Path("Other", "alpha.png"));
    EXPECT_TRUE(Enabled(d, D::IDC_ALPHA));
    Button(d, D::IDC_TILE)->Click();
    Button(d, D::IDC_KEEP_TRANSPARENCY)->Click();
    EXPECT_TRUE(Enabled(d, D::IDC_TILE_WIDTH));
    EXPECT_TRUE(Enabled(d, D::IDC_COLOUR));
    Button(d, D::IDC_ALPHA)->Click();
    EXPECT_TRUE(Checked(d, D::IDC_ALPHA));
    EXPECT_FALSE(Checked(d, D::IDC_TILE));
    EXPECT_FALSE(Checked(d, D::IDC_KEEP_TRANSPARENCY));
    EXPECT_FALSE(Enabled(d, D::IDC_TILE_WIDTH));
    EXPECT_FALSE(Enabled(d, D::IDC_COLOUR));
    EXPECT_TRUE(Dlg(d)->m_pImageData->m_bAlphaEffect);
    Button(d, D::IDC_TILE)->Click();
    EXPECT_FALSE(Checked(d, D::IDC_ALPHA));
    Button(d, D::IDC_ALPHA)->Click();
    Button(d, D::IDC_KEEP_TRANSPARENCY)->Click();
    EXPECT_FALSE(Checked(d, D::IDC_ALPHA));
    EXPECT_FALSE(Dlg(d)->m_pImageData->m_bAlphaEffect);
    // A picture without alpha offers no alpha.
    Dlg(d)->m_comboCategory.ChooseItem(0);
    // Choosing a category also selects and loads its first picture, without a click in the file
    // list.
    EXPECT_EQ(TextOf(d, D::IDC_PATH), Path("Blue", "a.png"));
    EXPECT_FALSE(Enabled(d, D::IDC_ALPHA));
    Button(d, IDOK)->Click();
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(dlg.m_pImageData->m_bTransparent);
  EXPECT_FALSE(dlg.m_pImageData->m_bAlphaEffect);
}

// The ratio is height over width, kept to three decimals, and a kept ratio multiplies a typed
// width or divides a typed height by it. The rounding is visible: 300 by 400 gives 1.333, so a
// width of 15 becomes 19.995 and not 20.
TEST_F(BmpFillDialog, AKeptRatioFollowsThePictureToThreeDecimals) {
  EXPECT_DOUBLE_EQ(D::AspectRatio(400, 300), 0.75);
  EXPECT_NEAR(D::AspectRatio(3, 7), 2.333, 1e-12);
  // 1/3000 is 0.00033, which leaves 0 at three decimals. Such a ratio could not be divided by, so
  // 0 stands for "no usable ratio"; a width of 0 gives the same answer.
  EXPECT_EQ(D::AspectRatio(3000, 1), 0.0);  // too thin for three decimals
  EXPECT_EQ(D::AspectRatio(0, 5), 0.0);
  // Saved before a dialog is opened, so that Thin is among the categories when the list is filled.
  SavePicture(pictures / "Picture" / "Thin" / "line.png", 3000, 1);
  SavePicture(pictures / "Picture" / "Thin" / "odd.png", 3, 7);
  struct Case {
    const char* category;
    const char* picture;
    UINT typedInto;
    const char* typed;
    const char* width;
    const char* height;
  } cases[] = {
      {"Blue", "a.png", D::IDC_TILE_WIDTH, "20", "20", "15"},
      {"Blue", "a.png", D::IDC_TILE_HEIGHT, "30", "40", "30"},
      {"Blue", "b.png", D::IDC_TILE_WIDTH, "15", "15", "19.995"},
      {"Thin", "odd.png", D::IDC_TILE_HEIGHT, "7", "3", "7"},
      // A ratio of 0 moves neither side: the other keeps what it showed.
      {"Thin", "line.png", D::IDC_TILE_HEIGHT, "12", "10", "12"},
      {"Thin", "line.png", D::IDC_TILE_WIDTH, "25", "25", "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture << " " << c.typed);
    D dlg;
    vel::DialogHook hook(D::IDD, [&](CWnd* d) {
      // Looked up by name, so the table does not depend on the order of the lists.
      Dlg(d)->m_comboCategory.ChooseItem(Dlg(d)->m_comboCategory.FindStringExact(-1, c.category));
      Dlg(d)->m_listFiles.ChooseItem(Dlg(d)->m_listFiles.FindStringExact(-1, c.picture));
      ASSERT_EQ(TextOf(d, D::IDC_PATH), Path(c.category, c.picture));
      // Tile comes first: while it is off, the ratio box and the size edits are greyed.
      Button(d, D::IDC_TILE)->Click();
      Button(d, D::IDC_KEEP_RATIO)->Click();
      // Ticking the box sets the height by the ratio from the width of 10 mm.
      Item(d, c.typedInto)->SetWindowText(c.typed);
      // For a.png a typed height of 30 gives 30 / 0.75 = 40. For odd.png 7 / 2.333 is 3.0004,
      // shown as 3.
      EXPECT_EQ(TextOf(d, D::IDC_TILE_WIDTH), c.width);
      EXPECT_EQ(TextOf(d, D::IDC_TILE_HEIGHT), c.height);
      Button(d, IDOK)->Click();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_pImageData->m_nFillMode, CImageData::kFillTile);
    // The 0.5 rounds to the nearest unit: 19.995 * 1000 may fall just below 19995 in floating
    // point, and the cast alone would then lose one.
    EXPECT_EQ(dlg.m_pImageData->m_sizeTile.cx, static_cast<LONG>(std::stod(c.width) * 1000 + 0.5));
    EXPECT_EQ(dlg.m_pImageData->m_sizeTile.cy, static_cast<LONG>(std::stod(c.height) * 1000 + 0.5));
  }
}

// Item 1 of Other is broken.png, so the failure happens while the dialog is opening, before the
// hook touches anything.
TEST_F(BmpFillDialog, APictureThatDoesNotLoadIsReportedShowsNothingAndLeavesOkOff) {
  WriteProfileInt("Bmpfill", "SubKind", 2);
  WriteProfileInt("Bmpfill", "Item", 1);
  // Answers the message box with OK. It has to be in place before DoModal, since the box comes up
  // during that call.
  vel::MessageBoxScript script({IDOK});
  D dlg;
  vel::DialogHook hook(D::IDD, [&](CWnd* d) {
    EXPECT_EQ(TextOf(d, D::IDC_PATH), Path("Other", "broken.png"));
    EXPECT_FALSE(Enabled(d, IDOK));
    EXPECT_FALSE(Dlg(d)->m_pImageData->HasLoadedImage());
    CWnd* preview = Item(d, D::IDC_PREVIEW);
    preview->Invalidate();
    vel::PresentNow(preview);
    CRect rc;
    preview->GetClientRect(&rc);
    // Samples every seventh pixel, two pixels clear of the edges. Nothing but the grey ground may
    // show, neither part of a picture nor an earlier one.
    for (int y = 2; y < rc.Height() - 2; y += 7)
      for (int x = 2; x < rc.Width() - 2; x += 7)
        ASSERT_EQ(vel::GetBackImagePixel(preview, x, y), RGB(192, 192, 192)) << x << "," << y;
    // Enter cannot end the dialog either; a picture that loads puts OK back.
    Dlg(d)->m_listFiles.ChooseItem(0);
    EXPECT_TRUE(Enabled(d, IDOK));
    Button(d, IDCANCEL)->Click();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // One box in all: neither the repaint nor the later choice of alpha.png may report anything
  // again.
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "ｲﾒｰｼﾞﾌｧｲﾙが読み込めません。\n" + Path("Other", "broken.png"));
}

// The file dialog's folder and filter are stored as soon as a file is chosen, separately from the
// category and item that wait for OK.
TEST_F(BmpFillDialog, AChosenFileIsLoadedAndItsFolderAndFilterKeptEvenWhenTheDialogIsCancelled) {
  const fs::path elsewhere = pictures / "elsewhere" / "wide.png";
  SavePicture(elsewhere, 200, 50);
  WriteProfileString("File Path", "BmpFill", "/start/here");
  WriteProfileInt("File Path", "BmpFillKind", 5);
  vel::FileDialogRequest seen;
  size_t filters = 0;
  vel::FileDialogChooser chooser([&](const vel::FileDialogRequest& r) {
    seen = r;
    // The filters are counted inside the callback, while the file dialog is at hand; the pointer
    // copied into seen is not used afterwards.
    filters = r.dialog ? r.dialog->GetFilters().size() : 0;
    // Answers with the file and filter 9, which differs from the 5 stored above, so the check
    // below shows that the new one was written.
    return vel::FileDialogAnswer{IDOK, elsewhere.string(), 9};
  });
  D dlg;
  vel::DialogHook hook(D::IDD, [&](CWnd* d) {
    Button(d, D::IDC_TILE)->Click();
    Button(d, D::IDC_KEEP_RATIO)->Click();
    Button(d, D::IDC_CHOOSE_FILE)->Click();
    EXPECT_EQ(TextOf(d, D::IDC_PATH), elsewhere.string());
    EXPECT_TRUE(Checked(d, D::IDC_TILE));  // the boxes stay as they were
    // The new picture takes part in the kept ratio at once: 50/200 is 0.25, and the width of 10
    // gives 2.5, where a.png had given 7.5.
    EXPECT_EQ(TextOf(d, D::IDC_TILE_HEIGHT), "2.5");
    Button(d, IDCANCEL)->Click();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(seen.title, "ｲﾒｰｼﾞのｲﾝﾎﾟｰﾄ");
  EXPECT_EQ(seen.initialDir, "/start/here");
  EXPECT_EQ(seen.filterIndex, 5u);
  EXPECT_TRUE(seen.open);
  EXPECT_EQ(filters, 9u);
  EXPECT_EQ(GetProfileString("File Path", "BmpFill", ""), (pictures / "elsewhere").string());
  EXPECT_EQ(GetProfileInt("File Path", "BmpFillKind", 0), 9u);
  // 77 is only the default handed in; getting it back means that the key is absent.
  EXPECT_EQ(GetProfileInt("Bmpfill", "SubKind", 77), 77u);  // Cancel writes none of its own
}

TEST_F(BmpFillDialog, TheRunnerHandsBackACopyOfTheDialogsPictureOnOkAndNothingOnCancel) {
  CShapeActionRunner runner;
  CImageData result;
  {
    // The block ends this hook before the next one is registered for the same IDD, so each run is
    // answered by its own click.
    vel::DialogHook hook(D::IDD, [](CWnd* d) { Button(d, IDCANCEL)->Click(); });
    EXPECT_FALSE(runner.RunImageFill(nullptr, nullptr, &result));
    EXPECT_FALSE(result.HasLoadedImage());
  }
  vel::DialogHook hook(D::IDD, [](CWnd* d) { Button(d, IDOK)->Click(); });
  ASSERT_TRUE(runner.RunImageFill(nullptr, nullptr, &result));
  // Read after RunImageFill has returned, so result must hold the picture, its file name and the
  // fill mode itself. Nothing is stored, hence the first picture of the first category.
  EXPECT_TRUE(result.HasLoadedImage());
  EXPECT_EQ(result.m_strFileName, Path("Blue", "a.png"));
  EXPECT_EQ(result.m_nFillMode, CImageData::kFillStretch);
}

}  // namespace
