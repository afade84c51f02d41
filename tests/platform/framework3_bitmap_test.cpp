// Bitmaps registered as PNG bytes: loading by id and by name, tool-bar buttons drawn from their
// strip, and bitmap buttons that draw the bitmap of their state.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <vector>

#include "platform/framework/bitmap_button.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/tool_bar.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/bitmap_resource.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/image_dc.h"
#include "platform/gdi/sys_color.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

// A PNG of width x height whose columns are filled with the colours in turn, each cellWidth wide.
QByteArray StripPng(int width, int height, int cellWidth, const std::vector<QRgb>& colours,
                    bool alpha = false) {
  QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, colours[static_cast<size_t>(x / cellWidth) % colours.size()]);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

void Register(UINT id, const QByteArray& png) {
  RegisterBitmapResource(id, reinterpret_cast<const BYTE*>(png.constData()), static_cast<size_t>(png.size()));
}

void Register(const char* name, const QByteArray& png) {
  RegisterBitmapResource(name, reinterpret_cast<const BYTE*>(png.constData()),
                         static_cast<size_t>(png.size()));
}

COLORREF PixelOf(CBitmap& bitmap, int x, int y) {
  CDC mem;
  mem.CreateCompatibleDC(nullptr);
  CBitmap* old = mem.SelectObject(&bitmap);
  const COLORREF c = mem.GetPixel(x, y);
  mem.SelectObject(old);
  return c;
}

TEST(FrameworkBitmapResources, ARegisteredPngLoadsWithItsSizeAndPixels) {
  Register(7701, StripPng(6, 3, 3, {qRgb(255, 0, 0), qRgb(0, 0, 255)}));
  Register("FRAME01", StripPng(2, 5, 2, {qRgb(0, 128, 0)}));
  // Transparent pixels are taken over white; half-covered ones are mixed with it.
  Register("HALF", StripPng(2, 1, 1, {qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 128)}, true));

  CBitmap byId;
  ASSERT_TRUE(byId.LoadBitmap(7701));
  BITMAP bm{};
  ASSERT_TRUE(byId.GetBitmap(&bm));
  EXPECT_EQ(bm.bmWidth, 6);
  EXPECT_EQ(bm.bmHeight, 3);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(PixelOf(byId, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(byId, 5, 2), RGB(0, 0, 255));
  EXPECT_FALSE(byId.LoadBitmap(7701));  // already holds a bitmap

  CBitmap byName;
  ASSERT_TRUE(byName.LoadBitmap("FRAME01"));
  ASSERT_TRUE(byName.GetBitmap(&bm));
  EXPECT_EQ(CSize(bm.bmWidth, bm.bmHeight), CSize(2, 5));
  EXPECT_EQ(PixelOf(byName, 1, 4), RGB(0, 128, 0));

  CBitmap half;
  ASSERT_TRUE(half.LoadBitmap("HALF"));
  EXPECT_EQ(PixelOf(half, 0, 0), RGB(255, 255, 255));
  EXPECT_NEAR(GetRValue(PixelOf(half, 1, 0)), 127, 1);
}

TEST(FrameworkBitmapResources, MissingUndecodableAndOversizedBitmapsDoNotLoad) {
  const BYTE junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  RegisterBitmapResource(7702, junk, sizeof junk);
  RegisterBitmapResource(7703, nullptr, 0);
  // A side over the layer's limit is refused before its pixels are allocated.
  Register(7704, StripPng(40000, 1, 40000, {qRgb(1, 2, 3)}));
  for (UINT id : {7702u, 7703u, 7704u, 7799u}) {
    CBitmap b;
    EXPECT_FALSE(b.LoadBitmap(id)) << id;
    EXPECT_EQ(b.GetSafeHandle(), nullptr) << id;
  }
  CBitmap b;
  EXPECT_FALSE(b.LoadBitmap("NO-SUCH-BITMAP"));
  EXPECT_FALSE(b.LoadBitmap(static_cast<const char*>(nullptr)));
}

TEST(FrameworkBitmapResources, ToolBarButtonsShowTheirCellOfTheStrip) {
  constexpr UINT IDR_STRIP = 7710;
  // Three 16 x 15 cells: red, blue, green.
  Register(IDR_STRIP, StripPng(48, 15, 16, {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 160, 0)}));
  RegisterToolBarResource(IDR_STRIP, {0, 16, 15, {ID_VIEW_AND_DOC, ID_SEPARATOR, ID_CHECKED, ID_NOBODY}});
  Program program;
  ASSERT_NE(program.main, nullptr);
  CToolBar tools;
  ASSERT_TRUE(tools.Create(program.main));
  ASSERT_TRUE(tools.LoadToolBar(IDR_STRIP));
  program.main->MoveWindow(0, 0, 400, 300);
  vel::PresentNow(&tools);
  const COLORREF expected[] = {RGB(255, 0, 0), 0, RGB(0, 0, 255), RGB(0, 160, 0)};
  for (int i : {0, 2, 3}) {
    CRect r;
    tools.GetItemRect(i, &r);
    const CPoint c = r.CenterPoint();
    EXPECT_EQ(vel::GetBackImagePixel(&tools, c.x, c.y), expected[i]) << i;
    // The image is centred: the button's corner shows the face, not the image.
    EXPECT_NE(vel::GetBackImagePixel(&tools, r.left + 1, r.top + 1), expected[i]) << i;
  }
  // A disabled button's image is embossed: its dark parts in the shadow colour, with the highlight
  // colour one pixel below and to the right (the 16 x 15 cell sits 3 pixels inside the button).
  tools.SetButtonStyle(3, TBBS_DISABLED);
  vel::PresentNow(&tools);
  CRect r3;
  tools.GetItemRect(3, &r3);
  EXPECT_EQ(vel::GetBackImagePixel(&tools, r3.CenterPoint().x, r3.CenterPoint().y),
            GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(vel::GetBackImagePixel(&tools, r3.left + 3 + 16, r3.top + 10), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_FALSE(tools.LoadBitmap(7799));  // not registered: numbers instead of images
}

TEST(FrameworkBitmapResources, BitmapButtonDrawsTheBitmapOfItsState) {
  Register("BTN-UP", StripPng(20, 10, 20, {qRgb(255, 0, 0)}));
  Register("BTN-DOWN", StripPng(20, 10, 20, {qRgb(0, 0, 255)}));
  Register("BTN-OFF", StripPng(20, 10, 20, {qRgb(128, 128, 128)}));
  Program program;
  CBitmapButton button;
  ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, CRect(5, 5, 60, 40), program.main, 1001));
  ASSERT_TRUE(button.LoadBitmaps("BTN-UP", "BTN-DOWN", nullptr, "BTN-OFF"));
  button.SizeToContent();
  CRect rc;
  button.GetClientRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(20, 10));

  struct Case {
    UINT state;
    COLORREF colour;
  };
  // Without a focus bitmap a focused button shows the up image; disabled wins over pressed.
  const Case cases[] = {{0, RGB(255, 0, 0)},
                        {ODS_SELECTED, RGB(0, 0, 255)},
                        {ODS_FOCUS, RGB(255, 0, 0)},
                        {ODS_DISABLED, RGB(128, 128, 128)},
                        {ODS_DISABLED | ODS_SELECTED, RGB(128, 128, 128)}};
  for (const Case& c : cases) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    CImageDC dc(&image);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.itemState = c.state;
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = RECT{0, 0, 20, 10};
    button.DrawItem(&dis);
    EXPECT_EQ(dc.GetPixel(10, 5), c.colour) << c.state;
  }
  CBitmapButton missing;
  EXPECT_FALSE(missing.LoadBitmaps("NO-SUCH-BITMAP"));
  EXPECT_FALSE(missing.LoadBitmaps("BTN-UP", "NO-SUCH-BITMAP"));
}

TEST(FrameworkBitmapResources, AutoLoadTakesTheFacesNamedByTheCaption) {
  Register("SWATCHU", StripPng(24, 16, 24, {qRgb(0, 160, 0)}));
  Register("SWATCHD", StripPng(24, 16, 24, {qRgb(160, 0, 160)}));
  Register("HALFU", StripPng(24, 16, 24, {qRgb(0, 0, 160)}));  // no pressed face
  constexpr UINT kTemplate = 7731, kSwatch = 1301, kHalf = 1302, kPlain = 1303;
  RegisterDialogTemplate(kTemplate, {"faces",
                                     160,
                                     60,
                                     {{ControlKind::OwnerDrawButton, kSwatch, "SWATCH", 5, 5, 60, 30, 0},
                                      {ControlKind::OwnerDrawButton, kHalf, "HALF", 70, 5, 40, 20, 0},
                                      {ControlKind::OwnerDrawButton, kPlain, "", 115, 5, 40, 20, 0}},
                                     0});
  Program program;
  CDialog dlg;
  ASSERT_TRUE(dlg.Create(kTemplate, program.main));
  CBitmapButton swatch;
  ASSERT_TRUE(swatch.AutoLoad(kSwatch, &dlg));
  EXPECT_EQ(dlg.GetDlgItem(kSwatch), &swatch);  // the dialog's control is the button now
  CRect rc;
  swatch.GetClientRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(24, 16));  // the up face's size
  for (auto [state, colour] :
       {std::pair{0u, RGB(0, 160, 0)}, std::pair{UINT(ODS_SELECTED), RGB(160, 0, 160)}}) {
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    CImageDC dc(&image);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.itemState = state;
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = RECT{0, 0, 24, 16};
    swatch.DrawItem(&dis);
    EXPECT_EQ(dc.GetPixel(12, 8), colour) << state;
  }
  // A face that is not there, a caption that names none, a control the dialog lacks.
  CBitmapButton half, plain, none;
  EXPECT_FALSE(half.AutoLoad(kHalf, &dlg));
  EXPECT_FALSE(plain.AutoLoad(kPlain, &dlg));
  EXPECT_FALSE(none.AutoLoad(1399, &dlg));
  EXPECT_FALSE(none.AutoLoad(kSwatch, nullptr));
  dlg.DestroyWindow();
}

}  // namespace
