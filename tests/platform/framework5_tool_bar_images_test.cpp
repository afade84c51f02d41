// Tool bars drawn from their image lists: the normal list, the hot list under the mouse, the
// disabled list when the update handlers disable a button, the mask colour showing the bar's face,
// and the edges of hot, pressed and checked buttons in the system colours.
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/image_list.h"
#include "platform/framework/tool_bar.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/sys_color.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

constexpr COLORREF kMask = RGB(0xBF, 0xBF, 0xBF);
constexpr int kImage = 24;
constexpr int kBorder = 3;  // each image has a frame of the mask colour this wide

// A strip of 24 x 24 images, image k filled with colours[k] inside a frame of the mask colour.
void MakeStrip(CBitmap& b, const std::vector<COLORREF>& colours) {
  const int width = kImage * static_cast<int>(colours.size());
  std::vector<BYTE> bits;
  for (int y = 0; y < kImage; ++y)
    for (int x = 0; x < width; ++x) {
      const int cx = x % kImage;
      const bool frame = cx < kBorder || cx >= kImage - kBorder || y < kBorder || y >= kImage - kBorder;
      const COLORREF c = frame ? kMask : colours[static_cast<size_t>(x / kImage)];
      bits.insert(bits.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
    }
  ASSERT_TRUE(b.CreateBitmap(width, kImage, 1, 32, bits.data()));
}

void MakeList(CImageList& list, const std::vector<COLORREF>& colours) {
  CBitmap strip;
  MakeStrip(strip, colours);
  ASSERT_TRUE(list.Create(kImage, kImage, ILC_COLOR24 | ILC_MASK, 3, 3));
  ASSERT_EQ(list.Add(&strip, kMask), 0);
}

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 160, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0), kCyan = RGB(0, 255, 255), kMagenta = RGB(255, 0, 255);
constexpr COLORREF kGrey1 = RGB(64, 64, 64), kGrey2 = RGB(96, 96, 96), kGrey3 = RGB(32, 32, 32);

class FrameworkToolBarImages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(program.main, nullptr);
    ASSERT_NE(program.NewDocument(), nullptr);
    ASSERT_TRUE(bar.CreateEx(program.main, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT));
    const UINT ids[] = {ID_VIEW_AND_DOC, ID_SEPARATOR, ID_DISABLED_BY_DOC, ID_CHECKED};
    ASSERT_TRUE(bar.SetButtons(ids, 4));
    MakeList(normal, {kRed, kBlue, kGreen});
    MakeList(hot, {kYellow, kCyan, kMagenta});
    MakeList(disabled, {kGrey1, kGrey2, kGrey3});
    CToolBarCtrl& ctrl = bar.GetToolBarCtrl();
    EXPECT_EQ(ctrl.SetImageList(&normal), nullptr);
    EXPECT_EQ(ctrl.SetHotImageList(&hot), nullptr);
    EXPECT_EQ(ctrl.SetDisabledImageList(&disabled), nullptr);
    program.main->MoveWindow(0, 0, 400, 300);
    program.app.RunIdle();
    vel::PresentNow(&bar);
  }
  CRect Item(int i) {
    CRect r;
    bar.GetItemRect(i, &r);
    return r;
  }
  COLORREF At(int x, int y) {
    vel::PresentNow(&bar);
    return vel::GetBackImagePixel(&bar, x, y);
  }
  COLORREF Centre(int i) { return At(Item(i).CenterPoint().x, Item(i).CenterPoint().y); }
  Program program;
  CToolBar bar;
  CImageList normal, hot, disabled;
};

TEST_F(FrameworkToolBarImages, ButtonsShowTheListsImagesWithTheMaskColourShowingTheFace) {
  // The buttons grew to hold the 24 x 24 images.
  EXPECT_EQ(Item(0).Size(), CSize(31, 31));
  EXPECT_EQ(bar.GetToolBarCtrl().GetImageList(), &normal);
  EXPECT_EQ(bar.SendMessage(TB_GETHOTIMAGELIST), reinterpret_cast<LRESULT>(hot.GetSafeHandle()));

  const CRect r0 = Item(0);
  EXPECT_EQ(Centre(0), kRed);
  // The image's frame is in the mask colour, so the face shows there; a flat bar draws no edge
  // round a button the mouse is not on.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(At(r0.left + 3 + 1, r0.top + 3 + 1), face);
  EXPECT_EQ(At(r0.left, r0.top), face);
  EXPECT_EQ(At(r0.right - 1, r0.bottom - 1), face);
  // Images are numbered past the separator.
  EXPECT_EQ(Centre(3), kGreen);
}

TEST_F(FrameworkToolBarImages, TheButtonUnderTheMouseShowsItsHotImageRaisedUntilTheMouseLeaves) {
  const CRect r0 = Item(0);
  vel::SimulateMouseMove(&bar, r0.CenterPoint());
  EXPECT_EQ(Centre(0), kYellow);
  EXPECT_EQ(At(r0.left, r0.top), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(At(r0.right - 1, r0.bottom - 1), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(Centre(3), kGreen);  // only the one under the mouse

  // Moving off the buttons, and leaving the bar, end it.
  vel::SimulateMouseMove(&bar, CPoint(Item(3).right + 20, r0.top + 2));
  EXPECT_EQ(Centre(0), kRed);
  vel::SimulateMouseMove(&bar, r0.CenterPoint());
  EXPECT_EQ(Centre(0), kYellow);
  vel::SimulateMouseLeave(&bar);
  EXPECT_EQ(Centre(0), kRed);
  EXPECT_EQ(At(r0.left, r0.top), GetSysColor(COLOR_BTNFACE));

  // A deleted hot list leaves the normal image.
  vel::SimulateMouseMove(&bar, r0.CenterPoint());
  hot.DeleteImageList();
  bar.Invalidate();
  EXPECT_EQ(Centre(0), kRed);
}

TEST_F(FrameworkToolBarImages, AButtonTheUpdateHandlerDisablesShowsItsDisabledImageAndIsNeverHot) {
  ASSERT_TRUE(bar.GetButtonStyle(2) & TBBS_DISABLED);
  EXPECT_EQ(Centre(2), kGrey2);
  vel::SimulateMouseMove(&bar, Item(2).CenterPoint());
  EXPECT_EQ(Centre(2), kGrey2);
  EXPECT_EQ(At(Item(2).left, Item(2).top), GetSysColor(COLOR_BTNFACE));

  // Without a disabled list the normal image is embossed: its dark parts in the shadow colour and
  // the highlight one pixel below and to the right of them.
  EXPECT_EQ(bar.GetToolBarCtrl().SetDisabledImageList(nullptr), &disabled);
  const CRect r2 = Item(2);
  EXPECT_EQ(Centre(2), GetSysColor(COLOR_BTNSHADOW));
  const int imageRight = r2.left + 3 + kImage - kBorder;  // the first column after the blue
  EXPECT_EQ(At(imageRight, r2.CenterPoint().y), GetSysColor(COLOR_BTNHIGHLIGHT));
  // Enabled again, it shows its normal image.
  bar.SetButtonStyle(2, TBBS_BUTTON);
  EXPECT_EQ(Centre(2), kBlue);
}

TEST_F(FrameworkToolBarImages, PressedAndCheckedButtonsAreSunkenWithTheirImageMovedByAPixel) {
  const CRect r0 = Item(0);
  const int firstRed = r0.left + 3 + kBorder, afterRed = r0.left + 3 + kImage - kBorder;
  const int row = r0.CenterPoint().y;
  EXPECT_EQ(At(firstRed, row), kRed);
  EXPECT_EQ(At(afterRed, row), GetSysColor(COLOR_BTNFACE));
  vel::SimulateMouseDown(&bar, vel::MouseButton::Left, r0.CenterPoint());
  EXPECT_EQ(At(r0.left, r0.top), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(At(firstRed, row), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(At(afterRed, row), kRed);
  EXPECT_EQ(At(firstRed + 1, row), kRed);  // the pressed button shows its normal image
  // Off the button while held it shows up again, and a release there runs nothing.
  vel::SimulateMouseMove(&bar, CPoint(r0.right + 60, row), MK_LBUTTON);
  EXPECT_EQ(At(firstRed, row), kRed);
  vel::SimulateMouseUp(&bar, vel::MouseButton::Left, CPoint(r0.right + 60, row));
  EXPECT_TRUE(Log().empty());

  // A checked button: sunken, its face dithered with the highlight colour.
  const CRect r3 = Item(3);
  ASSERT_TRUE(bar.GetButtonStyle(3) & TBBS_CHECKED);
  EXPECT_EQ(At(r3.left, r3.top), GetSysColor(COLOR_BTNSHADOW));
  const COLORREF a = At(r3.left + 2, r3.top + 2), b = At(r3.left + 3, r3.top + 2),
                 c = At(r3.left + 3, r3.top + 3);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, c);
  EXPECT_TRUE((a == GetSysColor(COLOR_BTNHIGHLIGHT) && b == GetSysColor(COLOR_BTNFACE)) ||
              (b == GetSysColor(COLOR_BTNHIGHLIGHT) && a == GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(At(r3.CenterPoint().x + 1, r3.CenterPoint().y + 1), kGreen);
}

TEST_F(FrameworkToolBarImages, TheListsCanBeGivenByTheirHandlesAndADeletedListShowsNothing) {
  CImageList other;
  MakeList(other, {kCyan, kCyan, kCyan});
  EXPECT_EQ(bar.SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(other.GetSafeHandle())),
            reinterpret_cast<LRESULT>(normal.GetSafeHandle()));
  EXPECT_EQ(bar.SendMessage(TB_GETIMAGELIST), reinterpret_cast<LRESULT>(other.GetSafeHandle()));
  EXPECT_EQ(Centre(0), kCyan);
  other.DeleteImageList();
  EXPECT_EQ(bar.GetToolBarCtrl().GetImageList(), nullptr);
  bar.Invalidate();  // the next paint
  EXPECT_EQ(Centre(0), GetSysColor(COLOR_BTNFACE));
}

TEST_F(FrameworkToolBarImages, ASeparatorIsAnEtchedLineUnlessItHoldsAControl) {
  const CRect sep = Item(1);
  const int x = sep.CenterPoint().x - 1, y = sep.CenterPoint().y;
  EXPECT_EQ(At(x, y), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(At(x + 1, y), GetSysColor(COLOR_BTNHIGHLIGHT));
  // The place of a control (the separator has the control's id) shows the face around it.
  bar.SetButtonInfo(1, 1620, TBBS_SEPARATOR, 8);
  EXPECT_EQ(At(x, y), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(At(x + 1, y), GetSysColor(COLOR_BTNFACE));
}

}  // namespace
