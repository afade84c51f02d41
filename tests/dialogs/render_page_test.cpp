// The page's preview picture: its size follows the page's proportions and the objects appear
// where the page has them.
#include "dialogs/exchange/render_page.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/image_bitmap.h"
#include "model/obj_poly.h"
#include "platform/gdi/gdi_const.h"
#include "platform/system/profile.h"
#include "tests/common/test_env.h"
#include "tests/model/model_test_util.h"

namespace {

// Checks RenderPageImage by drawing pages into a CImageBitmap and reading back its size and single
// pixels. Each call gives the page size in document units and the pixel count for the longer side.
// The objects come from RedRect as raw pointers and are held by an OwnedList for as long as the
// rendering needs them. The last case also changes the profile's paper settings and resets them as
// it ends.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

CObjPoly* RedRect(int l, int t, int r, int b) { return vel::test::FilledRectPath(l, t, r, b, kRed); }

// The list holds plain pointers, so this deletes the objects when the test ends. A copy would
// delete them a second time.
struct OwnedList {
  CDrawObjList list;
  ~OwnedList() {
    for (CDrawObj* p : list) delete p;
  }
};

}  // namespace

TEST(RenderPageImage, TheLongerSideGetsTheSizeAndTheOtherItsRoundedShare) {
  struct Case {
    LONG w, h;
    int side, width, height;
  };
  // 210 / 297 x 250 = 176.77; 100 / 300 x 250 = 83.33; 1 / 1 keeps the square.
  for (const Case& c : {Case{210000, 297000, 250, 177, 250}, Case{297000, 210000, 250, 250, 177},
                        Case{100000, 300000, 250, 83, 250}, Case{5000, 5000, 64, 64, 64}}) {
    CImageBitmap image;
    // A null object list is accepted: the size comes from the page alone.
    ASSERT_TRUE(RenderPageImage(&image, nullptr, c.w, c.h, c.side));
    EXPECT_EQ(image.GetWidth(), c.width);
    EXPECT_EQ(image.GetHeight(), c.height);
    EXPECT_EQ(image.GetBitsPerPixel(), 24);
    EXPECT_EQ(image.GetXResolution(), 300);
  }
  CImageBitmap image;
  EXPECT_FALSE(RenderPageImage(&image, nullptr, 0, 297000, 250));
  EXPECT_FALSE(RenderPageImage(&image, nullptr, 210000, 297000, 0));
  EXPECT_FALSE(RenderPageImage(nullptr, nullptr, 210000, 297000, 250));
}

TEST(RenderPageImage, ObjectsAppearScaledOntoAWhitePage) {
  // A4 portrait at 250 pixels high: 297000 units are 250 pixels.
  OwnedList objects;
  objects.list.push_back(RedRect(0, 0, 105000, 148500));            // the top-left quarter
  objects.list.push_back(RedRect(150000, 250000, 200000, 290000));  // near the bottom-right
  CImageBitmap image;
  ASSERT_TRUE(RenderPageImage(&image, &objects.list, 210000, 297000, 250));
  // Rounding the width to 177 gives a slightly different ratio across (177 / 210000), so the
  // points keep clear of the rectangles' edges. (175000, 270000) reads pixel (147, 227).
  const double s = 250.0 / 297000;
  auto at = [&](double x, double y) { return image.GetPixel(int(x * s), int(y * s)); };
  EXPECT_EQ(at(50000, 70000), kRed);
  EXPECT_EQ(at(175000, 270000), kRed);
  EXPECT_EQ(at(150000, 70000), kWhite);
  EXPECT_EQ(at(50000, 200000), kWhite);
  EXPECT_EQ(at(120000, 270000), kWhite);
}

TEST(RenderPageImage, APrintTemplateInTheSettingsLeavesThePreviewWhole) {
  // A template paper chosen, whose file holds two small label cells at the top of the sheet.
  vel::test::TempDir dir;
  const std::string templatePath = (dir / "labels.vrd").string();
  {
    CDrawDoc templ;
    templ.AddPage(-1);
    templ.Add(RedRect(0, 0, 50000, 40000));
    templ.Add(RedRect(100000, 0, 150000, 40000));
    ASSERT_TRUE(templ.OnSaveDocument(templatePath.c_str()));
  }
  WriteProfileInt("SetUp Setion", "Paper   Select", 16);
  WriteProfileString("SetUp Setion", "template file", templatePath.c_str());
  // Resets the settings even when an ASSERT leaves the test early. Declared after dir, it runs
  // before the folder goes.
  struct Restore {
    ~Restore() {
      WriteProfileInt("SetUp Setion", "Paper   Select", 0);
      WriteProfileString("SetUp Setion", "template file", "");
    }
  } restore;

  OwnedList objects;
  objects.list.push_back(RedRect(0, 0, 210000, 297000));
  CImageBitmap image;
  ASSERT_TRUE(RenderPageImage(&image, &objects.list, 210000, 297000, 250));
  const int w = image.GetWidth(), h = image.GetHeight();
  // Four points just inside the corners and the centre, on a 177 x 250 image. A picture cut down
  // to the template's two cells would miss the lower ones.
  for (CPoint p :
       {CPoint(2, 2), CPoint(w - 3, 2), CPoint(2, h - 3), CPoint(w - 3, h - 3), CPoint(w / 2, h / 2)})
    EXPECT_EQ(image.GetPixel(p.x, p.y), kRed) << p.x << "," << p.y;
}
