// The Image menu's effect, hue, invert and combine commands on a drawing: which selections enable
// them, what each dialog opens with, that its preview works on small private copies, that OK
// changes the selected picture alone (never another object sharing its bitmap) and marks the
// document modified without an undo step, and that Cancel changes nothing at all.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dialogs/filter_config_dlg.h"
#include "dialogs/hue_dlg.h"
#include "dialogs/image_combine_dlg.h"
#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/list_box.h"
#include "platform/framework/slider_ctrl.h"
#include "tests/common/test_env.h"
#include "tests/model/picture_test_util.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

using vel::test::FillPicture;
using vel::test::GivePicture;

// These are menu command ids for program->Command, not the kind numbers ApplyEffect takes: blur is
// command 33189 but kind 0, posterize is command 33196 but kind 8.
constexpr UINT kBlur = 33189, kNoise = 33188, kEmboss = 33190, kPosterize = 33196, kHue = 33197,
               kInvert = 33201, kCombine = 33187;

// Neighbouring pixels differ, so that an effect such as blur has something to change. The masks
// wrap each channel into 0..255; at (3, 4) the result is RGB(155, 131, 91), the blue coming from
// (3 ^ 4) * 13 = 7 * 13.
COLORREF Pattern(int x, int y) {
  return RGB((x * 37 + y * 11) & 0xFF, (x * 5 + y * 29) & 0xFF, ((x ^ y) * 13) & 0xFF);
}

// Sizes are compared first, so the loops can index both pictures. A step above 1 samples a grid
// from (0, 0): step 97 on 2000 x 2000 reads 21 x 21 pixels. The bit depth is not compared, so
// callers that care check GetBitsPerPixel themselves.
bool SamePixels(const CImageBitmap& a, const CImageBitmap& b, int step = 1) {
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
  for (int y = 0; y < a.GetHeight(); y += step)
    for (int x = 0; x < a.GetWidth(); x += step)
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
  return true;
}

// The cast is unchecked, here and in SliderOf: the id must name a control of that very class in
// the dialog.
CButton* ButtonOf(CWnd* d, UINT id) { return static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id))); }
CSliderCtrl* SliderOf(CWnd* d, UINT id) {
  return static_cast<CSliderCtrl*>(d->GetDlgItem(static_cast<int>(id)));
}
// Stands in for typing. The tests read the slider or the preview straight afterwards, so they rely
// on the dialog handling the edit's change before SetWindowText returns.
void SetText(CWnd* d, UINT id, int value) {
  d->GetDlgItem(static_cast<int>(id))->SetWindowText(std::to_string(value));
}
std::string TextOf(CWnd* d, UINT id) { return d->GetDlgItem(static_cast<int>(id))->GetWindowText(); }

// Each test calls MakePictures first, because the other helpers dereference the members it fills.
// The test then runs a command, answers its dialog from a hook and ends with ExpectUnchanged or
// ExpectChangedAlone, which measure against the state MakePictures recorded.
class ImageEffectCommands : public ViewTest {
 protected:
  // A picture object of W x H with the pattern, selected, and a second object sharing its bitmap.
  void MakePictures(int w = 40, int h = 30, const std::function<COLORREF(int, int)>& colour = Pattern) {
    picture = static_cast<CObjPoly*>(AddObject(doc, MakeRect(1000, 1000, 41000, 31000)));
    picture->m_pPicture = std::make_unique<CImageData>();
    // The 40 x 30 default has 1200 pixels and goes through GivePicture; the 2000 x 2000 blur
    // picture has 4,000,000 and takes the direct path.
    if (w * h > 100000) {
      // A large picture is written row by row: the pattern's bytes straight into the pixels.
      CImageBitmap image;
      ASSERT_TRUE(image.Create(w, h, 24, IMG_ORDER_BGR));
      ImgBitmap& b = image.GetBitmapHandle();
      for (int y = 0; y < h; ++y) {
        uint8_t* row = b.Row(y);
        for (int x = 0; x < w; ++x) {
          const COLORREF c = colour(x, y);
          // The bytes go blue, green, red, three to a pixel, to match the IMG_ORDER_BGR and 24
          // bits given to Create.
          row[3 * x] = GetBValue(c), row[3 * x + 1] = GetGValue(c), row[3 * x + 2] = GetRValue(c);
        }
      }
      image.UpdateInfo();
      ASSERT_TRUE(picture->m_pPicture->AdoptBitmap("", b));
    } else {
      GivePicture(picture->m_pPicture.get(), w, h, colour);
    }
    sharing = static_cast<CObjPoly*>(AddObject(doc, MakeRect(50000, 1000, 90000, 31000)));
    sharing->m_pPicture = picture->m_pPicture->Clone();
    // The two objects must really hold the same bitmap here. Otherwise the later checks that only
    // one of them changed would prove nothing.
    ASSERT_EQ(sharing->m_pPicture->GetBitmap(), picture->m_pPicture->GetBitmap());
    // The reference is a separate clone, because the picture and the sharing object both point at
    // the bitmap a faulty command might write to.
    original = picture->m_pPicture->GetBitmap()->Clone();
    view->m_selection = {picture};
    // The flag is cleared after both objects are added, so that a set flag later can only come
    // from the command under test.
    doc->SetModifiedFlag(FALSE);
    undoBefore = view->GetUndoList().size();
  }
  // The bitmap is looked up on each call. A command that changes the picture leaves it with a
  // different bitmap from the shared one, so a reference should not be kept across
  // program->Command.
  CImageBitmap& Image() { return *picture->m_pPicture->GetBitmap(); }
  // The picture as an effect applied to a private copy of the original gives it.
  std::unique_ptr<CImageData> Expected(const std::function<void(CImageData&)>& change) {
    auto copy = std::make_unique<CImageData>();
    // This has to be EXPECT_TRUE: the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(copy->AdoptBitmap("", original->GetBitmapHandle()));
    change(*copy);
    return copy;
  }
  // Cancel or no change: the picture, the sharing object, the undo stack and the modified flag.
  void ExpectUnchanged() {
    EXPECT_TRUE(SamePixels(Image(), *original));
    // SamePixels would miss a picture raised from 8 to 24 bits with its colours intact, so the
    // depth is compared as well.
    EXPECT_EQ(Image().GetBitsPerPixel(), original->GetBitsPerPixel());
    // Equal pointers also rule out a private copy that was made and left in place with identical
    // pixels.
    EXPECT_EQ(sharing->m_pPicture->GetBitmap(), picture->m_pPicture->GetBitmap());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(view->GetUndoList().size(), undoBefore);
  }
  // OK: the picture changed, privately; the sharing object kept the original pixels.
  void ExpectChangedAlone() {
    // Different pointers show that the picture was split from the shared bitmap. Whether its new
    // pixels are the right ones is left to the caller, which compares them with an expected
    // result.
    EXPECT_NE(sharing->m_pPicture->GetBitmap(), picture->m_pPicture->GetBitmap());
    EXPECT_TRUE(SamePixels(*sharing->m_pPicture->GetBitmap(), *original));
    EXPECT_EQ(sharing->m_pPicture->GetBitmap()->GetBitsPerPixel(), original->GetBitsPerPixel());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view->GetUndoList().size(), undoBefore);
  }

  CObjPoly* picture = nullptr;
  CObjPoly* sharing = nullptr;
  // A test that alters the picture after MakePictures must take this again, as the combine tests
  // do after switching to 8 bits; otherwise both pixels and depth would be measured against the
  // earlier state.
  std::unique_ptr<CImageBitmap> original;
  size_t undoBefore = 0;
};

// The eleven commands that open CFilterConfigDlg, then hue, invert and combine. One enabling rule
// is checked for all of them.
constexpr UINT kAllCommands[] = {33189, 33188, 33190, 33191, 33192, 33193, 33194,
                                 33196, 33200, 33195, 33221, 33197, 33201, 33187};

TEST_F(ImageEffectCommands, EnabledForExactlyOneSelectedPathWithAPicture) {
  MakePictures();
  auto* plain = static_cast<CObjPoly*>(AddObject(doc, MakeRect(0, 40000, 10000, 50000)));
  CObjText* text = AddText(*program, doc, view, 20000, 60000);
  const struct {
    const char* name;
    CDrawObjList selection;
    bool enabled;
  } cases[] = {
      {"one picture", {picture}, true},
      {"nothing", {}, false},
      {"two pictures", {picture, sharing}, false},
      {"a path without a picture", {plain}, false},
      {"a text", {text}, false},
  };
  for (const auto& c : cases) {
    view->m_selection = c.selection;
    // The case name and the id go into the message, since one line serves every pairing of
    // selection and command.
    for (UINT id : kAllCommands) EXPECT_EQ(program->IsEnabled(id), c.enabled) << c.name << " " << id;
  }
}

TEST_F(ImageEffectCommands, EachEffectOpensWithItsCaptionRangeValueAndList) {
  MakePictures();
  const struct {
    UINT id;
    const char* caption;
    // The kind is the first argument ApplyEffect takes in the tests below. Kinds 9 to 11 are
    // missing here because the hue dialog applies them.
    int kind, lo, hi, value;
    int items;  // -1: the list is hidden
    const char* first;
  } cases[] = {
      {33189, "ぼかし..", 0, 0, 50, 0, -1, ""},
      {33188, "ﾉｲｽﾞ..", 1, 0, 50, 0, 4, "混合"},
      {33190, "ｴﾝﾎﾞｽ..", 3, 0, 100, 0, 8, "南 -> 北"},
      {33191, "ﾒｼﾞｱﾝ..", 4, 0, 50, 0, -1, ""},
      {33192, "ﾓｻﾞｲｸ..", 5, 0, 50, 0, -1, ""},
      {33193, "油絵風..", 6, 0, 50, 0, -1, ""},
      {33194, "ｼｬｰﾌﾟ..", 7, -100, 100, 0, -1, ""},
      {33196, "ﾎﾟｽﾀﾗｲｽﾞ..", 8, 2, 64, 2, -1, ""},
      {33200, "ｺﾝﾄﾗｽﾄ..", 12, -100, 100, 0, -1, ""},
      {33195, "露光..", 14, 0, 255, 0, -1, ""},
      {33221, "ほかし Feathering..", 15, 1, 20, 1, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    // The expectations inside the hook run only if the dialog opens. Without this count, a command
    // that opened nothing would pass.
    int opened = 0;
    vel::DialogHook hook(CFilterConfigDlg::IDD, [&](CWnd* w) {
      ++opened;
      auto* d = static_cast<CFilterConfigDlg*>(w);
      EXPECT_EQ(d->GetWindowText(), c.caption);
      EXPECT_EQ(d->m_nKind, c.kind);
      CSliderCtrl* slider = SliderOf(d, CFilterConfigDlg::IDC_SLIDER);
      EXPECT_EQ(slider->GetRangeMin(), c.lo);
      EXPECT_EQ(slider->GetRangeMax(), c.hi);
      // Most effects start at 0, which is the middle of a -100..100 range. Posterize and
      // feathering cannot be 0 and start at their minimum, 2 and 1.
      EXPECT_EQ(slider->GetPos(), c.value);  // posterize at its left end
      EXPECT_EQ(TextOf(d, CFilterConfigDlg::IDC_VALUE), std::to_string(c.value));
      EXPECT_EQ(ButtonOf(d, CFilterConfigDlg::IDC_SHOW_PREVIEW)->GetCheck(), 1);
      auto* list = static_cast<CComboBox*>(d->GetDlgItem(CFilterConfigDlg::IDC_LIST));
      EXPECT_EQ((list->GetStyle() & WS_VISIBLE) != 0, c.items >= 0);
      if (c.items >= 0) {
        EXPECT_EQ(list->GetCount(), c.items);
        EXPECT_EQ(list->GetCurSel(), 0);
        EXPECT_EQ(list->GetLBText(0), c.first);
      }
      // The preview works on a copy: the picture is untouched while the dialog is open.
      EXPECT_NE(d->m_copies.Preview(), nullptr);
      EXPECT_TRUE(SamePixels(Image(), *original));
      // The hook has to close the dialog, since Command returns only after that and the checks
      // below it depend on the finished command.
      ButtonOf(d, IDCANCEL)->Click();
    });
    program->Command(c.id);
    EXPECT_EQ(opened, 1);
    ExpectUnchanged();
  }
}

TEST_F(ImageEffectCommands, BlurPreviewsAtThePreviewScaleAndAppliesTheFullValue) {
  MakePictures(2000, 2000);
  vel::DialogHook hook(CFilterConfigDlg::IDD, [&](CWnd* w) {
    auto* d = static_cast<CFilterConfigDlg*>(w);
    // A fixed preview area makes the scale exact: 200 / 2000 = 0.1. The copies are then made
    // again, because those from the opening were fitted to the earlier size.
    d->GetDlgItem(CFilterConfigDlg::IDC_PREVIEW)->MoveWindow(0, 0, 200, 200, FALSE);
    d->MakePreviewCopies();
    ASSERT_NE(d->m_copies.Preview(), nullptr);
    EXPECT_EQ(d->m_copies.Preview()->GetBitmap()->GetWidth(), 200);
    EXPECT_EQ(d->m_copies.Preview()->GetBitmap()->GetHeight(), 200);
    EXPECT_DOUBLE_EQ(d->m_dPreviewFactor, 0.1);
    SetText(d, CFilterConfigDlg::IDC_VALUE, 20);
    EXPECT_EQ(SliderOf(d, CFilterConfigDlg::IDC_SLIDER)->GetPos(), 20);
    // The preview is the source copy blurred by 2.
    CImageData expected;
    ASSERT_TRUE(expected.AdoptBitmap("", d->m_copies.Source()->GetBitmap()->GetBitmapHandle()));
    // The typed strength is scaled like the picture: 20 * 0.1 = 2. The arguments are kind, list
    // index and value.
    ASSERT_TRUE(expected.ApplyEffect(0, 0, 2));
    EXPECT_TRUE(SamePixels(*d->m_copies.Preview()->GetBitmap(), *expected.GetBitmap()));
    EXPECT_TRUE(SamePixels(Image(), *original, 97));
    ButtonOf(d, IDOK)->Click();
  });
  program->Command(kBlur);
  // Blurred by 20: a part of the original blurred alone agrees with the picture well inside it,
  // farther from the part's edges than the blur reaches.
  CImageData part;
  ASSERT_TRUE(part.AdoptBitmap("", original->CloneRect(800, 800, 1200, 1200)->GetBitmapHandle()));
  ASSERT_TRUE(part.ApplyEffect(0, 0, 20));
  // The compared window starts 100 pixels inside the part, which is pixel 900 of the picture, so a
  // blur of 20 cannot bring in the part's cut edge.
  for (int y = 100; y < 300; y += 5)
    for (int x = 100; x < 300; x += 5)
      ASSERT_EQ(Image().GetPixel(800 + x, 800 + y), part.GetBitmap()->GetPixel(x, y));
  CImageData weaker;
  ASSERT_TRUE(weaker.AdoptBitmap("", original->CloneRect(800, 800, 1200, 1200)->GetBitmapHandle()));
  ASSERT_TRUE(weaker.ApplyEffect(0, 0, 2));
  // Guards against the preview's strength of 2 reaching the real picture. Both reads are the same
  // spot, as 1000 - 800 = 200.
  EXPECT_NE(Image().GetPixel(1000, 1000), weaker.GetBitmap()->GetPixel(200, 200));
  ExpectChangedAlone();
}

TEST_F(ImageEffectCommands, OkAppliesTheValueAndListChoiceCancelChangesNothing) {
  const struct {
    UINT id;
    // The value is what gets typed and applied is what the effect should receive after limiting to
    // the slider's range: 80 becomes 50 for blur, and 1 becomes 2 for posterize.
    int kind, list, value, applied;
  } cases[] = {{kNoise, 1, 2, 25, 25},  {kPosterize, 8, 0, 4, 4},
               {33194, 7, 0, -60, -60}, {33195, 14, 0, 90, 90},  // exposure
               {kBlur, 0, 0, 80, 50},                            // typed beyond the slider: its end
               {kPosterize, 8, 0, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Each round adds a new pair of objects and repoints the members to them, so an effect never
    // builds on the previous round's result.
    MakePictures();
    vel::DialogHook cancel(CFilterConfigDlg::IDD, [&](CWnd* d) {
      // The value is typed before cancelling, so that a preview which leaked into the picture
      // would show up in ExpectUnchanged.
      SetText(d, CFilterConfigDlg::IDC_VALUE, c.value);
      ButtonOf(d, IDCANCEL)->Click();
    });
    program->Command(c.id);
    ExpectUnchanged();
    // The cancel hook is still in scope, so this test counts on the newer hook answering the
    // second dialog.
    vel::DialogHook ok(CFilterConfigDlg::IDD, [&](CWnd* d) {
      // The list comes before the value, because choosing an entry can reset the value, as the
      // emboss test below shows.
      if (c.list) static_cast<CComboBox*>(d->GetDlgItem(CFilterConfigDlg::IDC_LIST))->ChooseItem(c.list);
      SetText(d, CFilterConfigDlg::IDC_VALUE, c.value);
      ButtonOf(d, IDOK)->Click();
    });
    program->Command(c.id);
    // The noise case is also compared pixel by pixel, so ApplyEffect has to give the same noise
    // each time for the same picture and arguments.
    auto expected = Expected([&](CImageData& p) { ASSERT_TRUE(p.ApplyEffect(c.kind, c.list, c.applied)); });
    EXPECT_TRUE(SamePixels(Image(), *expected->GetBitmap()));
    // Without this, an effect that did nothing in both places would pass the comparison above.
    EXPECT_FALSE(SamePixels(Image(), *original));
    ExpectChangedAlone();
  }
}

TEST_F(ImageEffectCommands, AnEmbossDirectionResetsTheStrength) {
  MakePictures();
  vel::DialogHook hook(CFilterConfigDlg::IDD, [&](CWnd* w) {
    auto* d = static_cast<CFilterConfigDlg*>(w);
    SetText(d, CFilterConfigDlg::IDC_VALUE, 40);
    CSliderCtrl* slider = SliderOf(d, CFilterConfigDlg::IDC_SLIDER);
    EXPECT_EQ(slider->GetPos(), 40);
    static_cast<CComboBox*>(d->GetDlgItem(CFilterConfigDlg::IDC_LIST))->ChooseItem(3);
    EXPECT_EQ(d->m_nListIndex, 3);
    EXPECT_EQ(d->m_nValue, 0);
    EXPECT_EQ(slider->GetPos(), 0);
    EXPECT_EQ(TextOf(d, CFilterConfigDlg::IDC_VALUE), "0");
    // The slider moved by the user: value and edit follow.
    slider->SetPos(30);
    // SetPos alone is not a user's move, so the scroll notification is delivered by hand. The
    // handler receives the slider as a CScrollBar pointer, as the framework's OnHScroll signature
    // demands.
    d->OnHScroll(TB_ENDTRACK, 0, reinterpret_cast<CScrollBar*>(slider));
    EXPECT_EQ(TextOf(d, CFilterConfigDlg::IDC_VALUE), "30");
    ButtonOf(d, IDOK)->Click();
  });
  program->Command(kEmboss);
  // The strength is the 30 set last, not the 40 typed before the direction was chosen.
  auto expected = Expected([](CImageData& p) { ASSERT_TRUE(p.ApplyEffect(3, 3, 30)); });
  EXPECT_TRUE(SamePixels(Image(), *expected->GetBitmap()));
  ExpectChangedAlone();
}

TEST_F(ImageEffectCommands, HueAppliesItsThreeStepsInOrderOnOkOnly) {
  MakePictures();
  const auto setValues = [](CWnd* d) {
    SetText(d, CHueDlg::IDC_HUE, 30);
    SetText(d, CHueDlg::IDC_SATURATION, -50);
    SetText(d, CHueDlg::IDC_BRIGHTNESS, 20);
  };
  vel::DialogHook cancel(CHueDlg::IDD, [&](CWnd* w) {
    auto* d = static_cast<CHueDlg*>(w);
    EXPECT_EQ(d->GetWindowText(), "色相");
    EXPECT_EQ(SliderOf(d, CHueDlg::IDC_HUE_SLIDER)->GetRangeMin(), -180);
    EXPECT_EQ(SliderOf(d, CHueDlg::IDC_HUE_SLIDER)->GetRangeMax(), 180);
    EXPECT_EQ(SliderOf(d, CHueDlg::IDC_BRIGHTNESS_SLIDER)->GetRangeMin(), -100);
    EXPECT_EQ(SliderOf(d, CHueDlg::IDC_SATURATION_SLIDER)->GetRangeMax(), 100);
    setValues(d);
    EXPECT_EQ(SliderOf(d, CHueDlg::IDC_SATURATION_SLIDER)->GetPos(), -50);
    // The preview shows all three on the copy.
    CImageData expected;
    ASSERT_TRUE(expected.AdoptBitmap("", d->m_copies.Source()->GetBitmap()->GetBitmapHandle()));
    // Kinds 9, 10 and 11 are hue, saturation and brightness. Each works on the rounded output of
    // the one before, so another order can give other pixels.
    ASSERT_TRUE(expected.ApplyEffect(9, 0, 30));
    ASSERT_TRUE(expected.ApplyEffect(10, 0, -50));
    ASSERT_TRUE(expected.ApplyEffect(11, 0, 20));
    EXPECT_TRUE(SamePixels(*d->m_copies.Preview()->GetBitmap(), *expected.GetBitmap()));
    ButtonOf(d, IDCANCEL)->Click();
  });
  program->Command(kHue);
  ExpectUnchanged();
  vel::DialogHook ok(CHueDlg::IDD, [&](CWnd* d) {
    setValues(d);
    ButtonOf(d, IDOK)->Click();
  });
  program->Command(kHue);
  auto expected = Expected([](CImageData& p) {
    ASSERT_TRUE(p.ApplyEffect(9, 0, 30));
    ASSERT_TRUE(p.ApplyEffect(10, 0, -50));
    ASSERT_TRUE(p.ApplyEffect(11, 0, 20));
  });
  EXPECT_TRUE(SamePixels(Image(), *expected->GetBitmap()));
  ExpectChangedAlone();
}

TEST_F(ImageEffectCommands, InvertChangesThePictureAloneWithoutADialog) {
  MakePictures();
  // No hook is installed, so a dialog opened here would have nothing to answer it.
  program->Command(kInvert);
  // The complement also flips the unused top byte of the COLORREF, which the mask removes:
  // RGB(155, 131, 91) becomes RGB(100, 124, 164).
  EXPECT_EQ(Image().GetPixel(3, 4), (~Pattern(3, 4)) & 0xFFFFFF);
  ExpectChangedAlone();
}

// The combine folder with two filter pictures of the picture's size, and the expected result of
// an operation on two channel values.
class ImageCombineCommand : public ImageEffectCommands {
 protected:
  void WriteFilters() {
    // The prefixes fix the order in the dialog's file list, where the tests choose index 1 to get
    // the flat picture.
    for (const char* name : {"a_stripes.png", "b_flat.png"}) {
      CImageBitmap filter;
      const bool stripes = name[0] == 'a';
      FillPicture(&filter, 40, 30, [stripes](int x, int y) {
        // At 40 x 30 the first two stripe channels stay in range unmasked: x * 6 reaches 234 and
        // 200 - y * 5 falls to 55. Only x * y, up to 1131, needs the mask.
        return stripes ? RGB(x * 6, 200 - y * 5, (x * y) & 0xFF) : RGB(90, 160, 30);
      });
      ASSERT_TRUE(filter.SaveFile((folder / name).string(), CImageBitmap::kTypePng, -1, 0));
    }
    // The dialog lists this folder when it opens, so it has to be set before the command runs.
    program->app.m_combineFolder = folder.str();
  }
  // A new fixture object is built for each test, so the folder starts empty unless the test calls
  // WriteFilters.
  vel::test::TempDir folder;
};

// An 8-bit picture (palette colours, so raising it to 24 bits keeps every colour).
COLORREF PaletteColour(int x, int y) { return ((x / 5 + y / 5) % 2) ? RGB(255, 0, 0) : RGB(0, 0, 255); }

TEST_F(ImageCombineCommand, CancelLeavesAnEightBitPictureAsItWasAndOnlyTheCopiesAreRaised) {
  WriteFilters();
  MakePictures();
  ASSERT_TRUE(Image().SetBitsPerPixel(8));
  // Going down to 8 bits can change the pattern's colours, so the reference is taken again
  // afterwards. The sharing object still holds the same bitmap and has changed along with the
  // picture.
  original = Image().Clone();
  vel::DialogHook hook(CImageCombineDlg::IDD, [&](CWnd* w) {
    auto* d = static_cast<CImageCombineDlg*>(w);
    EXPECT_EQ(d->GetWindowText(), "ｲﾒｰｼﾞの結合.");
    EXPECT_EQ(d->m_listOperation.GetCount(), 12);
    EXPECT_EQ(d->m_listOperation.GetLBText(11), "MAX");
    EXPECT_EQ(d->m_listFiles.GetCount(), 2);
    EXPECT_EQ(ButtonOf(d, IDOK)->IsWindowEnabled(), TRUE);
    ASSERT_NE(d->m_copies.Preview(), nullptr);
    // Raising to 24 bits happens on the dialog's copy while the document's picture stays at 8,
    // which is what lets Cancel leave the depth alone.
    EXPECT_EQ(d->m_copies.Source()->GetBitmap()->GetBitsPerPixel(), 24);
    EXPECT_EQ(Image().GetBitsPerPixel(), 8);
    d->m_listOperation.ChooseItem(6);
    d->m_listFiles.ChooseItem(1);
    ButtonOf(d, IDCANCEL)->Click();
  });
  program->Command(kCombine);
  EXPECT_EQ(hook.Calls(), 1);
  ExpectUnchanged();
}

TEST_F(ImageCombineCommand, OkRaisesAPrivatePictureTo24BitsAndCombinesItWithTheChosenOperation) {
  WriteFilters();
  const struct {
    int index;
    const char* text;
    // Here d is the picture's channel and s the filter's. The results are whole numbers limited to
    // 0..255: for d = 255 and s = 90, ADD gives 255, SUBSRC 165, MUL 90 and AVG 172.
    std::function<int(int d, int s)> formula;
  } cases[] = {
      {0, "ADD", [](int d, int s) { return std::min(d + s, 255); }},
      {4, "SUBSRC", [](int d, int s) { return std::max(d - s, 0); }},
      {6, "MUL", [](int d, int s) { return d * s / 255; }},
      {9, "AVG", [](int d, int s) { return (d + s) / 2; }},
      {11, "MAX", [](int d, int s) { return std::max(d, s); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Two colours fit any 8-bit palette, so the switch to 8 bits loses nothing and PaletteColour
    // can still supply the exact d values below.
    MakePictures(40, 30, PaletteColour);
    ASSERT_TRUE(Image().SetBitsPerPixel(8));
    original = Image().Clone();
    vel::DialogHook hook(CImageCombineDlg::IDD, [&](CWnd* w) {
      auto* d = static_cast<CImageCombineDlg*>(w);
      // Text and index are checked together, so a reordered list fails here and not as a puzzling
      // pixel difference.
      EXPECT_EQ(d->m_listOperation.GetLBText(c.index), c.text);
      d->m_listOperation.ChooseItem(c.index);
      d->m_listFiles.ChooseItem(1);  // the flat one
      ButtonOf(d, IDOK)->Click();
    });
    program->Command(kCombine);
    EXPECT_EQ(Image().GetBitsPerPixel(), 24);
    // Must equal the colour WriteFilters gives b_flat.png. Being flat, it is the same s at every
    // position.
    const COLORREF s = RGB(90, 160, 30);
    for (int y = 0; y < 30; y += 3)
      for (int x = 0; x < 40; x += 3) {
        const COLORREF d = PaletteColour(x, y);
        // For a red pixel and AVG this is RGB((255 + 90) / 2, (0 + 160) / 2, (0 + 30) / 2) =
        // RGB(172, 80, 15).
        const COLORREF want =
            RGB(c.formula(GetRValue(d), GetRValue(s)), c.formula(GetGValue(d), GetGValue(s)),
                c.formula(GetBValue(d), GetBValue(s)));
        ASSERT_EQ(Image().GetPixel(x, y), want) << x << "," << y;
      }
    // Since the reference was taken at 8 bits, this also checks that the sharing object was not
    // raised to 24.
    ExpectChangedAlone();
  }
}

TEST_F(ImageCombineCommand, AnEmptyCombineFolderCannotBeConfirmed) {
  program->app.m_combineFolder = folder.str();
  MakePictures();
  vel::DialogHook hook(CImageCombineDlg::IDD, [&](CWnd* w) {
    auto* d = static_cast<CImageCombineDlg*>(w);
    EXPECT_EQ(d->m_listFiles.GetCount(), 0);
    EXPECT_FALSE(ButtonOf(d, IDOK)->IsWindowEnabled());
    // Calling OnOK directly goes past the disabled button, so the handler itself has to refuse.
    // The dialog must still be open for the Cancel click that follows.
    d->OnOK();  // refused
    ButtonOf(d, IDCANCEL)->Click();
  });
  program->Command(kCombine);
  ExpectUnchanged();
}

}  // namespace
}  // namespace vtest
