// The image-list tool bar: its normal and disabled lists made from the bar's two bitmaps with their
// mask colours, its buttons drawn from them (the mask showing the bar's face), and the shipped
// picture strips of the tools' bars and the label bar.
#include "shell/color_tool_bar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/image_bitmap.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/bitmap_resource.h"
#include "platform/gdi/sys_color.h"

namespace {

constexpr UINT IDR_TEST_SHAPES = 7347;
constexpr UINT IDF_HOST = 7901;
constexpr COLORREF kMask = RGB(0xBF, 0xBF, 0xBF);

std::string BitmapPath(const std::string& name) {
  return std::string(VEL_TEST_DATA_DIR) + "/../../res/bitmaps/" + name;
}

void RegisterFile(UINT nID, const std::string& name) {
  std::ifstream in(BitmapPath(name), std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty()) << name;
  RegisterBitmapResource(nID, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

struct Strip {
  UINT normalId, disabledId;
  const char *normal, *disabled;
  int images, size;
  COLORREF normalMask, disabledMask;
  int blank;  // images past this many are empty
};

// The main frame's bars and their transparent colours.
const Strip kStrips[] = {
    {436, 437, "436_basic_shape_bar.png", "437_basic_shape_bar_disabled.png", 10, 24, kMask, kMask, 10},
    {438, 439, "438_figure_shape_bar.png", "439_figure_shape_bar_disabled.png", 12, 24, kMask, kMask, 12},
    {440, 441, "440_node_bar.png", "441_node_bar_disabled.png", 12, 24, RGB(0xC0, 0xC0, 0xC0), kMask, 12},
    {469, 468, "469_other_tools_bar.png", "468_other_tools_bar_disabled.png", 2, 24, kMask, kMask, 2},
    {442, 443, "442_label_bar.png", "443_label_bar_disabled.png", 14, 25, RGB(0xC0, 0xC0, 0xC0),
     RGB(0xC0, 0xC0, 0xC0), 8},
};

TEST(ColorToolBarPictures, EachStripHoldsItsBarsImagesOnItsTransparentColour) {
  for (const Strip& s : kStrips) {
    for (const auto& [file, mask] :
         {std::pair{s.normal, s.normalMask}, std::pair{s.disabled, s.disabledMask}}) {
      CImageBitmap strip;
      ASSERT_TRUE(strip.LoadFile(BitmapPath(file))) << file;
      EXPECT_EQ(strip.GetWidth(), s.images * s.size) << file;
      EXPECT_EQ(strip.GetHeight(), s.size) << file;
      for (int i = 0; i < s.images; ++i) {
        // The corners are transparent; the drawn images have pixels of their own.
        EXPECT_EQ(strip.GetPixel(i * s.size, 0), mask) << file << " " << i;
        int drawn = 0;
        for (int y = 0; y < s.size; ++y)
          for (int x = 0; x < s.size; ++x) drawn += strip.GetPixel(i * s.size + x, y) != mask;
        if (i == 0 && s.blank == 8)
          EXPECT_EQ(drawn, 0) << file << ": the field list's place";
        else if (i < s.blank)
          EXPECT_GT(drawn, 20) << file << " " << i;
        else
          EXPECT_EQ(drawn, 0) << file << " " << i;
      }
    }
  }
}

// The frame the bar sends its buttons' commands to.
class Frame : public CFrameWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(static_cast<DWORD>(wParam)));
    return CFrameWnd::OnCommand(wParam, lParam);
  }
  std::vector<UINT> commands;
};

class ColorToolBarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterFile(436, "436_basic_shape_bar.png");
    RegisterFile(437, "437_basic_shape_bar_disabled.png");
    std::vector<UINT> ids;
    for (UINT id = 33247; id <= 33256; ++id) ids.push_back(id);
    ids.insert(ids.begin() + 2, ID_SEPARATOR);
    RegisterToolBarResource(IDR_TEST_SHAPES, {436, 24, 24, ids});
  }
  void SetUp() override {
    frame = new Frame;  // a frame deletes itself when its window goes
    ASSERT_TRUE(frame->LoadFrame(IDF_HOST));
    frame->MoveWindow(0, 0, 500, 200);
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_SHAPES));
    ASSERT_TRUE(bar.SetImageLists(10, 24, 24, 436, 437, kMask, kMask));
    frame->RecalcLayout();
    ASSERT_TRUE(normal.LoadFile(BitmapPath("436_basic_shape_bar.png")));
    ASSERT_TRUE(disabled.LoadFile(BitmapPath("437_basic_shape_bar_disabled.png")));
  }
  void TearDown() override {
    if (frame) frame->DestroyWindow();
  }

  // How many pixels of button i's image differ from image k of the strip as the bar shows it:
  // the strip's pixel, or the bar's face where the strip has the mask colour.
  int Mismatches(int button, const CImageBitmap& strip, int k) {
    bar.Invalidate();
    vel::PresentNow(&bar);
    CRect rc;
    bar.GetItemRect(button, &rc);
    const int x0 = rc.left + (rc.Width() - 24) / 2, y0 = rc.top + (rc.Height() - 24) / 2;
    int wrong = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        const COLORREF want = strip.GetPixel(k * 24 + x, y);
        const COLORREF shown = vel::GetBackImagePixel(&bar, x0 + x, y0 + y);
        wrong += shown != (want == kMask ? GetSysColor(COLOR_BTNFACE) : want);
      }
    return wrong;
  }

  Frame* frame = nullptr;
  CColorToolBar bar;
  CImageList* NormalShown() { return bar.GetToolBarCtrl().GetImageList(); }
  CImageList* DisabledShown() { return bar.GetToolBarCtrl().GetDisabledImageList(); }
  CImageBitmap normal, disabled;
};

TEST_F(ColorToolBarTest, TheBarShowsItsNormalListAndItsDisabledListForDisabledButtons) {
  EXPECT_STREQ(RUNTIME_CLASS(CColorToolBar)->m_lpszClassName, "CColorToolBar");
  EXPECT_EQ(NormalShown(), &bar.m_normalImages);
  EXPECT_EQ(DisabledShown(), &bar.m_disabledImages);
  EXPECT_EQ(bar.m_normalImages.GetImageCount(), 10);
  EXPECT_EQ(bar.m_disabledImages.GetImageCount(), 10);
  EXPECT_EQ(bar.GetToolBarCtrl().GetHotImageList(), nullptr);  // no hot list: a hot button looks normal
  CRect rc;
  bar.GetItemRect(0, &rc);
  EXPECT_EQ(rc.Size(), CSize(31, 31));

  // Buttons 0 and 1, then the separator, then the other eight: images are numbered past it.
  EXPECT_EQ(Mismatches(0, normal, 0), 0);
  EXPECT_EQ(Mismatches(3, normal, 2), 0);
  EXPECT_EQ(Mismatches(10, normal, 9), 0);
  bar.SetButtonStyle(3, bar.GetButtonStyle(3) | TBBS_DISABLED);
  EXPECT_EQ(Mismatches(3, disabled, 2), 0);
  EXPECT_EQ(Mismatches(4, normal, 3), 0);

  // A click on an enabled button sends its command; a disabled one sends nothing.
  for (int button : {4, 3}) {
    CRect item;
    bar.GetItemRect(button, &item);
    vel::SimulateMouseDown(&bar, vel::MouseButton::Left, item.CenterPoint());
    vel::SimulateMouseUp(&bar, vel::MouseButton::Left, item.CenterPoint());
  }
  EXPECT_EQ(frame->commands, std::vector<UINT>{bar.GetItemID(4)});
  EXPECT_EQ(bar.GetItemID(4), 33250u);
}

TEST_F(ColorToolBarTest, SettingTheListsAgainReplacesThemAndAMissingBitmapChangesNothing) {
  EXPECT_FALSE(bar.SetImageLists(10, 24, 24, 436, 7999, kMask, kMask));
  EXPECT_FALSE(bar.SetImageLists(10, 24, 24, 7999, 437, kMask, kMask));
  EXPECT_EQ(NormalShown(), &bar.m_normalImages);
  EXPECT_EQ(Mismatches(0, normal, 0), 0);
  // The two bitmaps swapped: the normal buttons now show the disabled pictures.
  ASSERT_TRUE(bar.SetImageLists(10, 24, 24, 437, 436, kMask, kMask));
  EXPECT_EQ(bar.m_normalImages.GetImageCount(), 10);
  EXPECT_EQ(Mismatches(0, disabled, 0), 0);
  EXPECT_FALSE(bar.SetImageLists(10, 0, 24, 436, 437, kMask, kMask));
}

}  // namespace
