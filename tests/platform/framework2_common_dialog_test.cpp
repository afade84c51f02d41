// The file and colour dialogs through their chooser seams: filters, initial folder, filter index,
// default extension, the parts of the chosen path, the preview pane, and the colour dialog's
// initial colour.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/framework/color_dialog.h"
#include "platform/framework/file_dialog.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"

namespace {

// These tests run the file and colour dialogs without showing them, by placing a chooser object
// that answers in the user's stead. DoModal turns the dialog's settings into a request, passes it
// to the chooser in scope and copies the answer back into the dialog. A chooser therefore has to
// exist before DoModal and works until its scope ends. With none in place, DoModal records a test
// failure and returns IDCANCEL, which the tests catch on purpose.
constexpr const char* kFilter = "図面 (*.vrd)|*.vrd;*.VRD|画像|*.png;*.bmp|すべて (*.*)|*.*||";

TEST(FileDialog, FilterStringBecomesPairsAndTheRequestCarriesTheSettings) {
  CFileDialog dlg(TRUE, "vrd", "無題", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
  // The filter string alternates label and patterns between bars and ends with two bars. A
  // semicolon splits the patterns of one filter, so the first entry holds both "*.vrd" and
  // "*.VRD".
  ASSERT_EQ(dlg.GetFilters().size(), 3u);
  EXPECT_EQ(dlg.GetFilters()[0].first, "図面 (*.vrd)");
  EXPECT_EQ(dlg.GetFilters()[0].second, (std::vector<std::string>{"*.vrd", "*.VRD"}));
  EXPECT_EQ(dlg.GetFilters()[2].second, (std::vector<std::string>{"*.*"}));
  // These are set after construction and still reach the request, so m_ofn can be changed up to
  // the call of DoModal.
  dlg.m_ofn.lpstrInitialDir = "/tmp/図面";
  dlg.m_ofn.nFilterIndex = 2;
  dlg.m_ofn.lpstrTitle = "読み込み";
  vel::FileDialogRequest seen;
  vel::FileDialogChooser chooser([&](const vel::FileDialogRequest& r) {
    seen = r;
    return vel::FileDialogAnswer{IDOK, "/tmp/図面/花.PNG", 3};
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(seen.open);
  EXPECT_EQ(seen.initialDir, "/tmp/図面");
  EXPECT_EQ(seen.filterIndex, 2u);
  EXPECT_EQ(seen.title, "読み込み");
  EXPECT_EQ(seen.fileName, "無題");
  // The answer's filter index replaces the 2 that was asked for, so the caller can see which
  // filter was in use at the end.
  EXPECT_EQ(dlg.m_ofn.nFilterIndex, 3u);
  EXPECT_EQ(dlg.GetPathName(), "/tmp/図面/花.PNG");
  EXPECT_EQ(dlg.GetFileName(), "花.PNG");
  // The extension comes without its dot and keeps the case of the chosen name.
  EXPECT_EQ(dlg.GetFileExt(), "PNG");
  EXPECT_EQ(dlg.GetFileTitle(), "花");
}

TEST(FileDialog, DefaultExtensionIsAddedOnlyToNamesWithoutOne) {
  struct Case {
    const char* typed;
    const char* path;
  };
  // The third case has a dot in the folder name. It does not count as an extension, so
  // "/tmp/x.d/b" still gets ".vrd".
  const Case cases[] = {
      {"/tmp/a", "/tmp/a.vrd"}, {"/tmp/a.txt", "/tmp/a.txt"}, {"/tmp/x.d/b", "/tmp/x.d/b.vrd"}};
  for (const Case& c : cases) {
    CFileDialog dlg(FALSE, "vrd", nullptr, OFN_OVERWRITEPROMPT, kFilter);
    vel::FileDialogChooser chooser([&](const vel::FileDialogRequest& r) {
      EXPECT_FALSE(r.open);
      return vel::FileDialogAnswer{IDOK, c.typed, 0};
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), c.path);
    // The answer carried index 0, yet the dialog ends with 1: filter numbers start at 1.
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
  }
}

TEST(FileDialog, CancelOutOfRangeIndexAndUnansweredDialogs) {
  CFileDialog dlg(TRUE, nullptr, nullptr, 0, kFilter);
  dlg.m_ofn.nFilterIndex = 9;  // beyond the filters: the first is used
  {
    // The inner block ends this chooser's life, so the later DoModal really has nobody to answer
    // it.
    vel::FileDialogChooser chooser([](const vel::FileDialogRequest& r) {
      EXPECT_EQ(r.filterIndex, 1u);
      return vel::FileDialogAnswer{IDCANCEL, "", 0};
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetPathName(), "");
  }
  // Starting from IDOK proves that the IDCANCEL checked below came from DoModal.
  INT_PTR result = IDOK;
  EXPECT_NONFATAL_FAILURE(result = dlg.DoModal(), "unanswered file dialog");
  EXPECT_EQ(result, IDCANCEL);
  // A label with no pattern after it makes no pair, so the list stays empty.
  CFileDialog bad(TRUE, nullptr, nullptr, 0, "no patterns||");
  EXPECT_TRUE(bad.GetFilters().empty());
}

// An open dialog with a preview pane that fills it with a colour named by the file.
class PreviewDialog : public CFileDialog {
 public:
  PreviewDialog() : CFileDialog(TRUE, nullptr, nullptr, 0, kFilter) { m_sizePreview = CSize(40, 30); }
  void OnPreview(CDC* pDC, const RECT& rc, const std::string& path) override {
    // The colour depends on the path, so the pixel shows which file name arrived.
    CBrush brush(path.find("red") != std::string::npos ? RGB(255, 0, 0) : RGB(0, 0, 255));
    pDC->FillRect(&rc, &brush);
  }
};

TEST(FileDialog, PreviewPaneDrawsThroughTheDerivedDialog) {
  PreviewDialog dlg;
  vel::FileDialogChooser chooser([](const vel::FileDialogRequest& r) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The bitmap is declared after the device context and so is destroyed before it. That is why
    // the old bitmap is selected back before the lambda returns.
    CBitmap bmp;
    bmp.CreateBitmap(40, 30, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bmp);
    // The call goes through the base dialog pointer in the request and reaches the derived
    // override.
    r.dialog->OnPreview(&dc, CRect(0, 0, 40, 30), "/tmp/red.png");
    EXPECT_EQ(dc.GetPixel(20, 15), RGB(255, 0, 0));
    r.dialog->OnPreview(&dc, CRect(0, 0, 40, 30), "/tmp/sky.png");
    EXPECT_EQ(dc.GetPixel(20, 15), RGB(0, 0, 255));
    dc.SelectObject(old);
    return vel::FileDialogAnswer{IDOK, "/tmp/red.png", 0};
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_sizePreview, CSize(40, 30));
}

TEST(ColorDialog, InitialColourFlagsAndResult) {
  struct Case {
    COLORREF init;
    DWORD flags;
    COLORREF expectedInitial;
  };
  const Case cases[] = {{RGB(1, 2, 3), CC_FULLOPEN | CC_ANYCOLOR, RGB(1, 2, 3)}, {0, 0, RGB(0, 0, 0)}};
  for (const Case& c : cases) {
    CColorDialog dlg(c.init, c.flags);
    // This value has its top byte set, which RGB never produces, so a chooser that was not called
    // would show up.
    COLORREF seenInit = 0xFFFFFFFF;
    DWORD seenFlags = 0;
    vel::ColorDialogChooser chooser([&](COLORREF init, DWORD flags) -> std::optional<COLORREF> {
      seenInit = init;
      seenFlags = flags;
      return RGB(10, 20, 30);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seenInit, c.expectedInitial);
    // Only the full-open bit is compared, which leaves the dialog free to pass further flags.
    EXPECT_EQ(seenFlags & CC_FULLOPEN, c.flags & CC_FULLOPEN);
    EXPECT_EQ(dlg.GetColor(), RGB(10, 20, 30));
  }
  CColorDialog dlg(RGB(9, 9, 9));
  {
    vel::ColorDialogChooser chooser([](COLORREF, DWORD) -> std::optional<COLORREF> { return std::nullopt; });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // An empty optional means cancel, and the colour given at construction stays.
    EXPECT_EQ(dlg.GetColor(), RGB(9, 9, 9));
  }
  INT_PTR result = IDOK;
  EXPECT_NONFATAL_FAILURE(result = dlg.DoModal(), "unanswered colour dialog");
  EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
