// The Image menu's picture commands without an effect dialog, run through the main frame's route:
// resampling with its dialog, the information dialog, grey scale, combining two pictures with
// every entry of the combine menu, clipping a picture by a shape with its undo step, the alpha
// switches and reload, and the rules that enable them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/image_info_dlg.h"
#include "dialogs/resample_dlg.h"
#include "model/geometry/shape_makers.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/slider_ctrl.h"
#include "shell/res_string.h"
#include "tests/common/test_env.h"
#include "tests/model/picture_test_util.h"
#include "tests/view/view_fixture.h"

using namespace vtest;

namespace {

constexpr UINT ID_GRAYSCALE = 33227, ID_RESAMPLE = 33202, ID_RESIZE = 33224, ID_INFO = 33225;
constexpr UINT ID_CLIP_INSIDE = 33203, ID_CLIP_OUTSIDE = 33204;
constexpr UINT ID_ALPHA_ON = 33296, ID_ALPHA_OFF = 33297, ID_RELOAD = 33298;
constexpr const char* kTooLarge = "ｲﾒｰｼﾞのｻｲｽﾞが大きすぎます。";

// Setting the text acts like typing: the resample dialog answers at once by changing the other
// side and the sliders.
void SetText(CWnd* d, UINT id, const std::string& text) {
  d->GetDlgItem(static_cast<int>(id))->SetWindowText(text);
}
std::string TextOf(CWnd* d, UINT id) { return d->GetDlgItem(static_cast<int>(id))->GetWindowText(); }
// The cast is unchecked, so id must name a button of the dialog.
CButton* Button(CWnd* d, UINT id) { return static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id))); }

// Channel values that vary over the picture, so that every operation meets many pairs.
COLORREF PatternA(int x, int y) {
  // Depends on x and y alone, so a test can work out the expected colour at any time without
  // keeping a copy. Pixel (5, 0) is RGB(185, 25, 0).
  return RGB((x * 37 + y * 11) % 256, (x * 5 + y * 29) % 256, (x * y * 3) % 256);
}
COLORREF PatternB(int x, int y) { return RGB((x * 13 + 200) % 256, (y * 41) % 256, ((x + y) * 17) % 256); }

// Goes row by row, so pixel (x, y) stands at y * width + x. The mask drops the top byte, leaving
// the three colour channels to compare.
std::vector<COLORREF> Pixels(const CImageBitmap* p) {
  std::vector<COLORREF> v;
  for (int y = 0; y < p->GetHeight(); ++y)
    for (int x = 0; x < p->GetWidth(); ++x) v.push_back(p->GetPixel(x, y) & 0xFFFFFF);
  return v;
}

class ImageCommands : public ViewTest {
 protected:
  // A rectangle filled with a w x h picture kept in the document, added to the page.
  CObjPoly* AddPicture(CRect r, int w, int h, const std::function<COLORREF(int, int)>& color,
                       const std::function<int(int, int)>& alpha = nullptr) {
    CObjPoly* p = MakeRect(r.left, r.top, r.right, r.bottom);
    p->m_pPicture = std::make_unique<CImageData>();
    // Without an alpha function the picture gets no alpha plane, and the alpha switches stay
    // disabled for it.
    vel::test::GivePicture(p->m_pPicture.get(), w, h, color, alpha);
    // Stretched, the picture spans the whole rectangle. The combining tests rely on this to work
    // out which pixels of two pictures lie on each other.
    p->m_pPicture->m_nFillMode = CImageData::kFillStretch;
    p->m_fillKind = kFillPicture;
    AddObject(doc, p);
    return p;
  }
  // Asks for the bitmap anew at each call. A command may give the picture another one, so don't
  // hold the pointer across a command unless that is what you test.
  CImageBitmap* Image(CObjPoly* p) { return p->m_pPicture->GetBitmap(); }
  size_t Steps() const { return view->GetUndoList().size(); }
  // The command ran without an undo step and left the document asking to be saved.
  void ExpectUnrecordedChange() {
    // Clear the modified flag after setting up and before the command, or a TRUE here could come
    // from the setup instead.
    EXPECT_EQ(Steps(), 0u);
    EXPECT_TRUE(doc->IsModified());
  }
};

// ---- resampling ----------------------------------------------------------------------------------

TEST(ResampleDialog, TheOtherSideFollowsTheStartingProportionsAndStaysWithoutThem) {
  // The other side is value * startOther / startThis, cut to a whole number: 1 * 480 / 640 = 0.75
  // gives 0. When startThis is 0 the current value stays, which avoids the division; when
  // startOther is 0 the result is 0, and the current 7 is not kept.
  struct Case {
    int startThis, startOther, value, current, expected;
  } cases[] = {
      {640, 480, 320, 480, 240}, {640, 480, 100, 480, 75}, {640, 480, 1, 480, 0},
      {480, 640, 240, 640, 320}, {0, 480, 320, 480, 480},  // no width to take proportions from
      {640, 0, 320, 7, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CResampleDlg::FollowingSide(c.startThis, c.startOther, c.value, c.current), c.expected)
        << c.startThis << " " << c.startOther << " " << c.value;
}

TEST_F(ImageCommands, ResampleDialogKeepsTheAspectUntilUnticked) {
  CObjPoly* pic = AddPicture(CRect(0, 0, 64000, 48000), 640, 480, PatternA);
  view->m_selection = {pic};
  doc->SetModifiedFlag(FALSE);
  vel::DialogHook hook(CResampleDlg::IDD, [&](CWnd* w) {
    auto* d = static_cast<CResampleDlg*>(w);
    // Resampling and resizing share one dialog template and differ in the title, so the title
    // tells which command opened it.
    EXPECT_EQ(d->GetWindowText(), LoadResString(59494));
    EXPECT_EQ(TextOf(d, CResampleDlg::IDC_WIDTH), "640");
    EXPECT_EQ(TextOf(d, CResampleDlg::IDC_HEIGHT), "480");
    EXPECT_EQ(d->IsDlgButtonChecked(CResampleDlg::IDC_KEEP_ASPECT), 1u);
    auto* heightSlider = static_cast<CSliderCtrl*>(d->GetDlgItem(CResampleDlg::IDC_HEIGHT_SLIDER));
    auto* widthSlider = static_cast<CSliderCtrl*>(d->GetDlgItem(CResampleDlg::IDC_WIDTH_SLIDER));
    EXPECT_EQ(widthSlider->GetRangeMax(), 32767);
    // The height is computed from the starting 640 x 480, not from the last values. Otherwise the
    // steps through 100 and 1 would pile up their rounding.
    for (auto [width, height] : {std::pair{"320", "240"}, std::pair{"100", "75"}, std::pair{"1", "0"}}) {
      SetText(d, CResampleDlg::IDC_WIDTH, width);
      EXPECT_EQ(TextOf(d, CResampleDlg::IDC_HEIGHT), height) << width;
      EXPECT_EQ(heightSlider->GetPos(), std::atoi(height)) << width;
    }
    widthSlider->DragTo(320);
    EXPECT_EQ(TextOf(d, CResampleDlg::IDC_WIDTH), "320");
    EXPECT_EQ(TextOf(d, CResampleDlg::IDC_HEIGHT), "240");
    // The width comes from the typed number, 40000 * 640 / 480 = 53333, and not from the slider,
    // whose end at 32767 would give 43689.
    SetText(d, CResampleDlg::IDC_HEIGHT, "40000");  // typed beyond the slider's end
    EXPECT_EQ(heightSlider->GetPos(), 32767);
    EXPECT_EQ(TextOf(d, CResampleDlg::IDC_WIDTH), "53333");
    // The box starts ticked, so one click unticks it.
    Button(d, CResampleDlg::IDC_KEEP_ASPECT)->Click();
    SetText(d, CResampleDlg::IDC_WIDTH, "50");
    // With the aspect kept, a height of 30 would have turned the width into 40; it has to stay 50.
    SetText(d, CResampleDlg::IDC_HEIGHT, "30");
    EXPECT_EQ(TextOf(d, CResampleDlg::IDC_WIDTH), "50");
    EXPECT_EQ(widthSlider->GetPos(), 50);
    Button(d, IDOK)->Click();
  });
  program->Command(ID_RESAMPLE);
  EXPECT_EQ(hook.Calls(), 1);
  EXPECT_EQ(Image(pic)->GetWidth(), 50);
  EXPECT_EQ(Image(pic)->GetHeight(), 30);
  ExpectUnrecordedChange();
}

TEST_F(ImageCommands, ResizeRefusesNoSideAndSizesTheKitCannotHold) {
  CObjPoly* pic = AddPicture(CRect(0, 0, 8000, 6000), 8, 6, PatternA);
  // Stands for a second object with the same picture. Its pixels must stay as they are when the
  // selected picture is resized.
  std::unique_ptr<CDrawObj> copy(pic->Clone(nullptr, TRUE));  // shares the bitmap
  view->m_selection = {pic};
  const std::vector<COLORREF> before = Pixels(Image(pic));
  auto run = [&](const char* width, const char* height) {
    vel::DialogHook hook(CResampleDlg::IDD, [&](CWnd* d) {
      EXPECT_EQ(d->GetWindowText(), LoadResString(59496));
      // Unticked before the sides are typed; otherwise, for "0" and "6", the height would set the
      // width back to 8 and the zero would be lost.
      Button(d, CResampleDlg::IDC_KEEP_ASPECT)->Click();
      SetText(d, CResampleDlg::IDC_WIDTH, width);
      SetText(d, CResampleDlg::IDC_HEIGHT, height);
      Button(d, IDOK)->Click();
    });
    program->Command(ID_RESIZE);
  };
  doc->SetModifiedFlag(FALSE);
  // A zero side closes the dialog without touching the picture or the modified flag, and no
  // message box is expected.
  run("0", "6");
  run("8", "0");
  EXPECT_EQ(Pixels(Image(pic)), before);
  EXPECT_FALSE(doc->IsModified());
  {
    // The block ends this script before the one for the closing question below begins, so that
    // each counts its own boxes.
    vel::MessageBoxScript boxes({IDOK});
    // 400 million pixels, or 1.2 billion bytes at three bytes a pixel.
    run("20000", "20000");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, kTooLarge);
  }
  EXPECT_EQ(Pixels(Image(pic)), before);
  EXPECT_EQ(Steps(), 0u);

  // Plain resizing doubles each pixel; the copy that shared the picture keeps its own.
  run("16", "12");
  ASSERT_EQ(Image(pic)->GetWidth(), 16);
  // Integer halves: new columns 0 and 1 both take old column 0, columns 2 and 3 take column 1. Any
  // blending between neighbours would fail here.
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(Image(pic)->GetPixel(x, y) & 0xFFFFFF, PatternA(x / 2, y / 2));
  EXPECT_EQ(Pixels(static_cast<CObjPoly*>(copy.get())->m_pPicture->GetBitmap()), before);
  ExpectUnrecordedChange();
  // Closing the drawing now asks whether to save it.
  vel::MessageBoxScript boxes({IDCANCEL});
  // Cancel answers the question, and the FALSE tells the caller not to go on closing.
  EXPECT_FALSE(doc->SaveModified());
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

// ---- information ---------------------------------------------------------------------------------

TEST_F(ImageCommands, InformationShowsTheFileAndThePixels) {
  vel::test::TempDir dir;
  struct Fixture {
    std::string name;
    // depthCode goes to SaveFile, where 3 makes a 24-bit file and 2 an 8-bit one. bits and colors
    // are what the dialog must show after loading.
    int depthCode, dpi, bits, colors;
  } fixtures[] = {{"five.bmp", 3, 150, 24, 5}, {"five8.bmp", 2, 72, 8, 5}, {"five.png", 3, 300, 24, 5}};
  for (const Fixture& f : fixtures) {
    const std::string path = (dir / f.name).string();
    CImageBitmap image;
    vel::test::FillPicture(&image, 30, 20, [](int x, int y) {
      // x / 6 runs from 0 to 4 over the 30 columns, so each row holds all five colours in stripes
      // six pixels wide, shifted by one colour from row to row.
      static const COLORREF c[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 0, 0),
                                   RGB(255, 255, 255)};
      return c[(x / 6 + y) % 5];
    });
    // Must come before saving so that the file carries it. BMP and PNG keep the resolution as
    // whole pixels per metre, where 150 dpi is 5905.5, so the dialog has to get back to the round
    // number.
    image.SetResolution(f.dpi);
    ASSERT_TRUE(image.SaveFile(path, -1, f.depthCode, 0)) << f.name;
    CObjPoly* pic = MakeRect(0, 0, 3000, 2000);
    pic->m_pPicture = std::make_unique<CImageData>();
    pic->m_pPicture->LoadFile(path);
    ASSERT_TRUE(pic->m_pPicture->HasLoadedImage()) << f.name;
    AddObject(doc, pic);
    view->m_selection = {pic};
    // Made inside the loop, so each file has its own hook and its own count of one call.
    vel::DialogHook hook(CImageInfoDlg::IDD, [&](CWnd* d) {
      EXPECT_EQ(d->GetWindowText(), "ｲﾒｰｼﾞ情報");
      EXPECT_EQ(TextOf(d, CImageInfoDlg::IDC_FILE_NAME), path);
      EXPECT_EQ(TextOf(d, CImageInfoDlg::IDC_FILE_SIZE), std::to_string(std::filesystem::file_size(path)));
      EXPECT_EQ(TextOf(d, CImageInfoDlg::IDC_WIDTH), "30");
      EXPECT_EQ(TextOf(d, CImageInfoDlg::IDC_HEIGHT), "20");
      EXPECT_EQ(TextOf(d, CImageInfoDlg::IDC_BITS), std::to_string(f.bits));
      EXPECT_EQ(TextOf(d, CImageInfoDlg::IDC_X_RESOLUTION), std::to_string(f.dpi));
      EXPECT_EQ(TextOf(d, CImageInfoDlg::IDC_Y_RESOLUTION), std::to_string(f.dpi));
      EXPECT_EQ(TextOf(d, CImageInfoDlg::IDC_COLORS), std::to_string(f.colors));
      // The fields display values and are not for typing; the width stands for the others.
      EXPECT_FALSE(d->GetDlgItem(CImageInfoDlg::IDC_WIDTH)->IsWindowEnabled());
      Button(d, IDOK)->Click();
    });
    program->Command(ID_INFO);
    EXPECT_EQ(hook.Calls(), 1) << f.name;
  }
  EXPECT_EQ(Steps(), 0u);
}

TEST_F(ImageCommands, InformationOfAPictureKeptInTheDocumentOrAMissingFile) {
  CObjPoly* pic =
      AddPicture(CRect(0, 0, 3000, 2000), 7, 3, [](int x, int) { return vel::test::Halves(x, 7); });
  view->m_selection = {pic};
  // Width and colours are the same in both calls, because they come from the bitmap in memory. The
  // file name and size are what changes.
  auto show = [&](const std::string& name, const std::string& size) {
    vel::DialogHook hook(CImageInfoDlg::IDD, [&](CWnd* d) {
      EXPECT_EQ(TextOf(d, CImageInfoDlg::IDC_FILE_NAME), name);
      EXPECT_EQ(TextOf(d, CImageInfoDlg::IDC_FILE_SIZE), size);
      EXPECT_EQ(TextOf(d, CImageInfoDlg::IDC_WIDTH), "7");
      EXPECT_EQ(TextOf(d, CImageInfoDlg::IDC_COLORS), "2");
      Button(d, IDOK)->Click();
    });
    program->Command(ID_INFO);
    EXPECT_EQ(hook.Calls(), 1);
  };
  show("ｲﾒｰｼﾞが含まれているﾌｧｲﾙです。", "0");
  // The name is set without loading anything, so the picture keeps its bitmap. A file that cannot
  // be found counts as size 0 and raises no error.
  pic->m_pPicture->m_strFileName = "/nowhere/gone.png";
  show("/nowhere/gone.png", "0");
}

// ---- grey scale ----------------------------------------------------------------------------------

TEST_F(ImageCommands, GreyScaleChangesOnlyTheSelectedPicture) {
  CObjPoly* pic = AddPicture(CRect(0, 0, 4000, 4000), 4, 4, PatternA);
  // Shares the bitmap with the selected picture, so turning that one grey must not show through
  // here.
  std::unique_ptr<CDrawObj> copy(pic->Clone(nullptr, TRUE));
  const std::vector<COLORREF> before = Pixels(Image(pic));
  view->m_selection = {pic};
  doc->SetModifiedFlag(FALSE);
  program->Command(ID_GRAYSCALE);
  for (COLORREF c : Pixels(Image(pic)))
    EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c));
  EXPECT_EQ(Pixels(static_cast<CObjPoly*>(copy.get())->m_pPicture->GetBitmap()), before);
  ExpectUnrecordedChange();
}

// ---- the rules that enable the commands ------------------------------------------------------------

TEST_F(ImageCommands, CommandsFollowTheirSelectionRules) {
  // These three want exactly one selected object, and it must hold a picture. Grey scale is
  // checked apart, since it also looks at the number of colours.
  const std::vector<UINT> pictureRule = {ID_RESAMPLE, ID_RESIZE, ID_INFO};
  // Two colours, one for each half: enough for the picture rule, too few for grey scale.
  CObjPoly* two =
      AddPicture(CRect(0, 0, 2000, 2000), 4, 4, [](int x, int) { return vel::test::Halves(x, 4); });
  CObjPoly* many = AddPicture(CRect(3000, 0, 5000, 2000), 4, 4, PatternA);
  CObjPoly* shape = MakeRect(500, 500, 1000, 1000);
  AddObject(doc, shape);
  view->m_selection = {};
  for (UINT id : pictureRule) EXPECT_FALSE(program->IsEnabled(id)) << id;
  view->m_selection = {shape};
  for (UINT id : pictureRule) EXPECT_FALSE(program->IsEnabled(id)) << id;
  view->m_selection = {many};
  for (UINT id : pictureRule) EXPECT_TRUE(program->IsEnabled(id)) << id;
  EXPECT_TRUE(program->IsEnabled(ID_GRAYSCALE));
  // A second selected object disables them, a picture too; it enables combining and clipping.
  view->m_selection = {many, two};
  for (UINT id : pictureRule) EXPECT_FALSE(program->IsEnabled(id)) << id;
  EXPECT_FALSE(program->IsEnabled(ID_GRAYSCALE));
  // The twelve entries of the combine menu have consecutive numbers, so a plain loop covers them.
  for (UINT id = 33209; id <= 33220; ++id) EXPECT_TRUE(program->IsEnabled(id)) << id;
  EXPECT_TRUE(program->IsEnabled(ID_CLIP_INSIDE));  // a rectangle path is closed
  // A shape without a picture can clip but cannot combine, so the two groups of commands part
  // here.
  view->m_selection = {shape, many};
  EXPECT_TRUE(program->IsEnabled(ID_CLIP_OUTSIDE));
  for (UINT id = 33209; id <= 33220; ++id) EXPECT_FALSE(program->IsEnabled(id)) << id;
  // Three objects are too many for both groups, even with two pictures among them.
  view->m_selection = {many, shape, two};
  EXPECT_FALSE(program->IsEnabled(ID_CLIP_INSIDE));
  EXPECT_FALSE(program->IsEnabled(33209));
  // Grey scale wants at least four colours.
  view->m_selection = {two};
  EXPECT_FALSE(program->IsEnabled(ID_GRAYSCALE));
  // The alpha switches want an alpha plane, and show its state; reload wants a file.
  for (UINT id : {ID_ALPHA_ON, ID_ALPHA_OFF, ID_RELOAD}) EXPECT_FALSE(program->IsEnabled(id)) << id;
  // Alpha values 0, 60, 120 and 180 from left to right give the picture an alpha plane. The effect
  // itself starts switched off, so at first just the command that turns it on is enabled.
  CObjPoly* alpha = AddPicture(CRect(0, 3000, 2000, 5000), 4, 4, PatternA, [](int x, int) { return x * 60; });
  view->m_selection = {alpha};
  EXPECT_TRUE(program->IsEnabled(ID_ALPHA_ON));
  EXPECT_FALSE(program->IsEnabled(ID_ALPHA_OFF));
  doc->SetModifiedFlag(FALSE);
  program->Command(ID_ALPHA_ON);
  EXPECT_TRUE(alpha->m_pPicture->m_bAlphaEffect);
  EXPECT_FALSE(program->IsEnabled(ID_ALPHA_ON));
  EXPECT_TRUE(program->IsEnabled(ID_ALPHA_OFF));
  ExpectUnrecordedChange();
  program->Command(ID_ALPHA_OFF);
  EXPECT_FALSE(alpha->m_pPicture->m_bAlphaEffect);
  EXPECT_FALSE(program->IsEnabled(ID_RELOAD));
  // A file name is enough to enable reloading. Whether the file can be read shows when the command
  // runs.
  alpha->m_pPicture->m_strFileName = "elsewhere.png";
  EXPECT_TRUE(program->IsEnabled(ID_RELOAD));
}

// ---- combining two pictures ----------------------------------------------------------------------

// Each entry of the combine menu, by its text, and what it makes of a destination channel d and a
// source channel s.
struct CombineEntry {
  // text serves to name the entry in failure messages; the command is sent by id.
  UINT id;
  const char* text;
  std::function<int(int d, int s)> formula;
};
// The order matters: other tests take ADD as entry 0 and MAX as entry 11. The list is built at the
// first call and shared after that.
const std::vector<CombineEntry>& CombineEntries() {
  // With d = 100 and s = 200: ADD stops at 255, SUBSRC gives 0 and SUBDST 100, MUL 20000 / 255 =
  // 78, DIVSRC 25500 / 200 = 127. A zero divisor gives 255, or 0 when the other value is zero too.
  static const std::vector<CombineEntry> entries = {
      {33209, "ADD", [](int d, int s) { return std::min(255, d + s); }},
      {33210, "AND", [](int d, int s) { return d & s; }},
      {33211, "OR", [](int d, int s) { return d | s; }},
      {33212, "XOR", [](int d, int s) { return d ^ s; }},
      {33213, "SUBSRC", [](int d, int s) { return std::max(0, d - s); }},
      {33214, "SUBDST", [](int d, int s) { return std::max(0, s - d); }},
      {33215, "MUL", [](int d, int s) { return d * s / 255; }},
      {33216, "DIVSRC", [](int d, int s) { return s == 0 ? (d ? 255 : 0) : std::min(255, d * 255 / s); }},
      {33217, "DIVDST", [](int d, int s) { return d == 0 ? (s ? 255 : 0) : std::min(255, s * 255 / d); }},
      {33218, "AVG", [](int d, int s) { return (d + s) / 2; }},
      {33219, "MIN", [](int d, int s) { return std::min(d, s); }},
      {33220, "MAX", [](int d, int s) { return std::max(d, s); }},
  };
  return entries;
}

// Works on each channel by itself, so a sum that stops at 255 in red does not carry over into
// green or blue.
COLORREF Apply(const CombineEntry& e, COLORREF d, COLORREF s) {
  return RGB(e.formula(GetRValue(d), GetRValue(s)), e.formula(GetGValue(d), GetGValue(s)),
             e.formula(GetBValue(d), GetBValue(s)));
}

// The largest difference among the three channels. The byte values widen to int before the
// subtraction, so a negative difference is handled by abs.
int ChannelGap(COLORREF a, COLORREF b) {
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

TEST_F(ImageCommands, EveryCombineEntryDoesTheOperationItsTextNames) {
  // 16 by 12 pixels over 16000 by 12000 units. Both pictures fill the same rectangle, so pixel (x,
  // y) of one meets pixel (x, y) of the other.
  constexpr int W = 16, H = 12;
  for (const CombineEntry& e : CombineEntries()) {
    // Pictures from earlier rounds stay on the page. They don't matter, because the command works
    // on the selection.
    CObjPoly* a = AddPicture(CRect(0, 0, 16000, 12000), W, H, PatternA);
    CObjPoly* b = AddPicture(CRect(0, 0, 16000, 12000), W, H, PatternB);
    std::unique_ptr<CDrawObj> copyOfA(a->Clone(nullptr, TRUE));  // shares A's bitmap
    // a comes first in the selection and on the page, and is the picture that changes; b is only
    // read.
    view->m_selection = {a, b};
    doc->SetModifiedFlag(FALSE);
    program->Command(e.id);
    int worst = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        worst =
            std::max(worst, ChannelGap(Image(a)->GetPixel(x, y), Apply(e, PatternA(x, y), PatternB(x, y))));
    // MUL's and the divisions' rounding is the kit's: one level.
    EXPECT_LE(worst, 1) << e.text;
    // Index 5 is pixel (5, 0). A's bitmap must have been separated from the copy's before the
    // operation wrote to it.
    EXPECT_EQ(Pixels(static_cast<CObjPoly*>(copyOfA.get())->m_pPicture->GetBitmap())[5], PatternA(5, 0))
        << e.text;
    EXPECT_EQ(Image(b)->GetPixel(3, 4) & 0xFFFFFF, PatternB(3, 4)) << e.text;
    ExpectUnrecordedChange();
  }
}

TEST_F(ImageCommands, CombineMapsTheSecondPictureOntoThePixelsItCovers) {
  constexpr int W = 20, H = 10;
  // Adding to black gives B's own pixel, so the result shows directly which pixel of B landed
  // where.
  const CombineEntry& add = CombineEntries()[0];
  auto black = [](int, int) { return RGB(0, 0, 0); };
  // B covers the right half of A and as much again beyond it: only A's right half changes, and it
  // takes the left half of B.
  CObjPoly* a = AddPicture(CRect(0, 0, 20000, 10000), W, H, black);
  // Both pictures have 1000 units to a pixel. B starts at 10000, so its column 0 lies on A's
  // column 10, hence x - 10 below.
  CObjPoly* b = AddPicture(CRect(10000, 0, 30000, 10000), W, H, PatternB);
  view->m_selection = {a, b};
  program->Command(add.id);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const COLORREF expected = x < 10 ? RGB(0, 0, 0) : PatternB(x - 10, y);
      ASSERT_EQ(Image(a)->GetPixel(x, y) & 0xFFFFFF, expected) << x << "," << y;
    }

  // B reaching out beyond A's left edge: A's left half takes B's right half.
  CObjPoly* a1 = AddPicture(CRect(0, 0, 20000, 10000), W, H, black);
  // B now starts at -10000, so A's column 0 lies under B's column 10, hence x + 10 below.
  CObjPoly* b1 = AddPicture(CRect(-10000, 0, 10000, 10000), W, H, PatternB);
  view->m_selection = {a1, b1};
  program->Command(add.id);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const COLORREF expected = x < 10 ? PatternB(x + 10, y) : RGB(0, 0, 0);
      ASSERT_EQ(Image(a1)->GetPixel(x, y) & 0xFFFFFF, expected) << x << "," << y;
    }

  // A B placed with right before left combines as the same rectangle put the right way round.
  CObjPoly* a2 = AddPicture(CRect(0, 0, 20000, 10000), W, H, black);
  CObjPoly* b2 = AddPicture(CRect(10000, 0, 30000, 10000), W, H, PatternB);
  // Left and right are swapped, and so are top and bottom. The picture must not come out mirrored:
  // the result is compared with the first case, which used the same rectangle the right way round.
  b2->m_position = CRect(30000, 10000, 10000, 0);
  view->m_selection = {a2, b2};
  program->Command(add.id);
  EXPECT_EQ(Pixels(Image(a2)), Pixels(Image(a)));

  // A B of no width, or one lying wholly beside A, changes nothing.
  for (CRect place :
       {CRect(5000, 0, 5000, 10000), CRect(0, 3000, 20000, 3000), CRect(25000, 0, 40000, 10000)}) {
    // The second place has no height. The third starts at 25000, beyond A's right edge at 20000.
    CObjPoly* a3 = AddPicture(CRect(0, 0, 20000, 10000), W, H, PatternA);
    CObjPoly* b3 = AddPicture(CRect(0, 0, 20000, 10000), W, H, PatternB);
    b3->m_position = place;
    const std::vector<COLORREF> before = Pixels(Image(a3));
    view->m_selection = {a3, b3};
    doc->SetModifiedFlag(FALSE);
    program->Command(add.id);
    EXPECT_EQ(Pixels(Image(a3)), before) << place.left << "," << place.top;
    // With no common pixel the document is not even marked as changed, unlike after a combining
    // that wrote something.
    EXPECT_FALSE(doc->IsModified());
  }
  EXPECT_EQ(Steps(), 0u);
}

TEST_F(ImageCommands, CombiningEightBitsWithTwentyFourConvertsTheEightBitPicture) {
  constexpr int W = 8, H = 8;
  // 64 pixels give at most 64 colours, which fit the 256 of an eight-bit picture. It captures
  // nothing, so it converts to a function pointer and can stand beside PatternA in the conditional
  // below.
  auto grey = [](int x, int y) { return RGB(x * 30, x * 30, y * 30); };
  for (bool eightIsA : {true, false}) {
    CObjPoly* a = AddPicture(CRect(0, 0, 8000, 8000), W, H, eightIsA ? grey : PatternA);
    CObjPoly* b = AddPicture(CRect(0, 0, 8000, 8000), W, H, eightIsA ? PatternA : grey);
    CObjPoly* eight = eightIsA ? a : b;
    // Taken before the change to eight bits. The two share one bitmap at that point, so the copy
    // becomes eight-bit along with it, which the last check of the loop relies on.
    std::unique_ptr<CDrawObj> sharing(eight->Clone(nullptr, TRUE));
    ASSERT_TRUE(Image(eight)->SetBitsPerPixel(8));
    ASSERT_EQ(Image(eight)->GetBitsPerPixel(), 8);
    // Read after the change to eight bits, so the expected values start from the colours the
    // command really meets.
    const std::vector<COLORREF> d = Pixels(Image(a)), s = Pixels(Image(b));
    view->m_selection = {a, b};
    program->Command(33220);  // MAX
    EXPECT_EQ(Image(a)->GetBitsPerPixel(), 24);
    // B is converted as well, although its pixels are just read.
    EXPECT_EQ(Image(b)->GetBitsPerPixel(), 24);
    for (size_t i = 0; i < d.size(); ++i) {
      const COLORREF got = Pixels(Image(a))[i];
      // MAX picks one of two values and rounds nothing, so unlike in the test of the whole menu no
      // gap is allowed.
      ASSERT_LE(ChannelGap(got, Apply(CombineEntries()[11], d[i], s[i])), 0) << i;
    }
    // The copy that shared the converted picture keeps its eight bits.
    EXPECT_EQ(static_cast<CObjPoly*>(sharing.get())->m_pPicture->GetBitmap()->GetBitsPerPixel(), 8)
        << eightIsA;
  }
}

// ---- clipping by a shape -------------------------------------------------------------------------

TEST_F(ImageCommands, ClippingInsideAndOutsideIsOneUndoStep) {
  for (UINT id : {ID_CLIP_INSIDE, ID_CLIP_OUTSIDE}) {
    // Both the page and the undo list are emptied, so that the second round also starts from
    // nothing and can expect exactly one step.
    doc->GetCurrentPage()->DeleteAll();
    view->ClearUndo();
    CObjPoly* pic = AddPicture(CRect(0, 0, 20000, 10000), 20, 10, PatternA);
    PolyNode nodes[13];
    // The ellipse spans 8000 by 6000 units inside the picture, at 1000 units to a pixel.
    const int n = MakeEllipsePath(nodes, 4000, 2000, 12000, 8000);
    auto* shape = new CObjPoly(nodes, n);
    AddObject(doc, shape);
    const std::string before = PageBytes(doc);
    view->m_selection = {shape, pic};
    // The selection was made as shape, then picture, but undo is expected to bring it back in page
    // order, where the picture comes first.
    const CDrawObjList selBefore = {pic, shape};
    program->Command(id);
    ASSERT_EQ(Steps(), 1u) << id;
    ASSERT_EQ(view->m_selection.size(), 1u);
    auto* result = dynamic_cast<CObjPoly*>(view->m_selection.front());
    ASSERT_TRUE(result && result->m_pPicture) << id;
    // The two originals stay on the page hidden instead of being removed, and the result takes
    // their place.
    EXPECT_TRUE(pic->m_bHidden);
    EXPECT_TRUE(shape->m_bHidden);
    EXPECT_FALSE(result->m_bHidden);
    if (id == ID_CLIP_INSIDE) {
      // Clipping inside cuts the result down to the shape's rectangle, about 8 of the 20 columns;
      // one pixel is allowed for rounding at the edges.
      EXPECT_EQ(result->m_position, shape->m_position);
      EXPECT_NEAR(result->m_pPicture->GetBitmap()->GetWidth(), 8, 1);  // the part under the shape
    } else {
      EXPECT_EQ(result->m_pPicture->GetBitmap()->GetWidth(), 20);  // the whole picture, less the shape
    }
    const std::string after = PageBytes(doc);
    EXPECT_NE(after, before);
    const CDrawObjList selAfter = {result};
    // Takes the page's bytes and the selection from before and after the command, so both have to
    // come back, not just the objects.
    WalkUndoRedo(view, doc, before, &selBefore, after, &selAfter);
  }
}

// ---- reload --------------------------------------------------------------------------------------

TEST_F(ImageCommands, ReloadTakesTheFileOnlyWhenItReads) {
  vel::test::TempDir dir;
  const std::string path = (dir / "pic.png").string();
  // Overwrites the same path at each call, which lets the file change behind the loaded picture.
  auto write = [&](COLORREF c) {
    CImageBitmap image;
    vel::test::FillPicture(&image, 5, 4, [c](int, int) { return c; });
    ASSERT_TRUE(image.SaveFile(path, -1, 3, 0));
  };
  write(vel::test::kRed);
  CObjPoly* pic = MakeRect(0, 0, 5000, 4000);
  pic->m_pPicture = std::make_unique<CImageData>();
  pic->m_pPicture->LoadFile(path);
  AddObject(doc, pic);
  view->m_selection = {pic};
  // The picture was loaded while the file was red, so blue can reach it only through the reload.
  write(vel::test::kBlue);
  doc->SetModifiedFlag(FALSE);
  program->Command(ID_RELOAD);
  EXPECT_EQ(Image(pic)->GetPixel(2, 2) & 0xFFFFFF, vel::test::kBlue);
  ExpectUnrecordedChange();

  std::filesystem::remove(path);
  // Kept to compare the pointer: a failed reload must leave the very same bitmap in place, not an
  // equal one.
  CImageBitmap* kept = Image(pic);
  vel::MessageBoxScript boxes({IDOK});
  // The command still runs without the file, since it goes by the name alone.
  program->Command(ID_RELOAD);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  // The message names the file that could not be read.
  EXPECT_NE(boxes.Shown()[0].text.find(path), std::string::npos);
  EXPECT_EQ(Image(pic), kept);
  EXPECT_EQ(Image(pic)->GetPixel(2, 2) & 0xFFFFFF, vel::test::kBlue);
  // The name survives the failure, so the picture still knows its file.
  EXPECT_EQ(pic->m_pPicture->m_strFileName, path);
}

}  // namespace
