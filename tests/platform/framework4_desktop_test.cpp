// The desktop as the program sees it: the desktop window and a DC on it at 96 dpi that measures
// fonts and fetches glyph outlines like any other DC, the fixed system metrics and the non-client
// fonts, the window frame arithmetic, and the message beep.
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/paint_dc.h"
#include "platform/framework/sys_metrics.h"
#include "platform/framework/wnd.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"

namespace {

constexpr MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

TEST(DesktopWindow, CoversTheScreenAndItsDcMeasuresAsAnyOther) {
  CWnd* desktop = CWnd::GetDesktopWindow();
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(CWnd::GetDesktopWindow(), desktop) << "one desktop for the program";
  EXPECT_FALSE(desktop->DestroyWindow()) << "the desktop stays";
  ASSERT_EQ(CWnd::FromHandle(desktop), desktop);
  CRect rc;
  desktop->GetWindowRect(&rc);
  EXPECT_EQ(rc.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rc.Height(), GetSystemMetrics(SM_CYSCREEN));
  EXPECT_GT(rc.Width(), 0);
  EXPECT_FALSE(desktop->IsWindowVisible());

  CDC* dc = desktop->GetDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSX), 96);
  EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSY), 96);
  EXPECT_FALSE(dc->IsPrinting());

  // The same font measures the same on the desktop and in a memory DC.
  LOGFONT lf = vel::MessageFont();
  lf.lfHeight = -40;
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  CDC mem;
  mem.CreateCompatibleDC(nullptr);
  CFont* oldDesk = dc->SelectObject(&font);
  CFont* oldMem = mem.SelectObject(&font);
  const CSize onDesktop = dc->GetTextExtent("Vellora 描画");
  EXPECT_GT(onDesktop.cx, 0);
  EXPECT_EQ(onDesktop, mem.GetTextExtent("Vellora 描画"));
  TEXTMETRIC tm{};
  ASSERT_TRUE(dc->GetTextMetrics(&tm));
  EXPECT_GT(tm.tmHeight, 30);
  // A glyph outline of a double-byte character (CP932 0x82A0, hiragana a).
  GLYPHMETRICS gm{};
  const DWORD size = dc->GetGlyphOutline(0x82A0, GGO_NATIVE, &gm, 0, nullptr, &kIdentity);
  ASSERT_NE(size, GDI_ERROR);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> buffer(size);
  EXPECT_EQ(dc->GetGlyphOutline(0x82A0, GGO_NATIVE, &gm, size, buffer.data(), &kIdentity), size);
  GLYPHMETRICS memGm{};
  EXPECT_EQ(mem.GetGlyphOutline(0x82A0, GGO_NATIVE, &memGm, 0, nullptr, &kIdentity), size);
  EXPECT_EQ(gm.gmCellIncX, memGm.gmCellIncX);
  dc->SelectObject(oldDesk);
  mem.SelectObject(oldMem);

  EXPECT_EQ(desktop->ReleaseDC(dc), 1);
  CDC other;
  EXPECT_EQ(desktop->ReleaseDC(&other), 0) << "only DCs the window lent";
}

TEST(SystemMetrics, FixedClassicValuesAndTheMessageFont) {
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CYEDGE), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXHTHUMB), 16);
  EXPECT_EQ(GetSystemMetrics(SM_CYVTHUMB), 16);
  EXPECT_EQ(GetSystemMetrics(SM_DBCSENABLED), 1);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
  EXPECT_EQ(GetSystemMetrics(9999), 0);

  NONCLIENTMETRICS ncm;
  EXPECT_FALSE(SystemParametersInfo(0x1234, sizeof ncm, &ncm, 0));
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, nullptr, 0));
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
  EXPECT_EQ(ncm.lfMessageFont.lfFaceName, "IPAPGothic");
  EXPECT_EQ(ncm.lfMessageFont.lfHeight, -12) << "9 points at 96 dpi";
  EXPECT_EQ(ncm.iScrollWidth, 16);

  // The message font is a real face: 9 points are 12 pixels of character height.
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&ncm.lfMessageFont));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = dc.SelectObject(&font);
  TEXTMETRIC tm{};
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 12);
  dc.SelectObject(old);
}

TEST(AdjustWindowRect, AddsTheFrameCaptionMenuAndEdges) {
  struct Case {
    DWORD style, exStyle;
    BOOL menu;
    CRect expected;
  };
  const CRect client(0, 0, 800, 600);
  const Case cases[] = {
      {WS_OVERLAPPEDWINDOW, 0, TRUE, CRect(-4, -4 - 19 - 19, 804, 604)},
      {WS_OVERLAPPEDWINDOW, 0, FALSE, CRect(-4, -4 - 19, 804, 604)},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, FALSE, CRect(-3, -3 - 19, 803, 603)},
      {WS_POPUP | WS_BORDER, 0, FALSE, CRect(-1, -1, 801, 601)},
      {WS_POPUP, WS_EX_CLIENTEDGE, FALSE, CRect(-2, -2, 802, 602)},
      {WS_CHILD, 0, FALSE, client},
  };
  for (const Case& c : cases) {
    CRect r = client;
    ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, c.menu, c.exStyle));
    EXPECT_EQ(r, c.expected) << std::hex << c.style << " " << c.exStyle;
  }
  EXPECT_FALSE(AdjustWindowRectEx(nullptr, WS_OVERLAPPEDWINDOW, TRUE, 0));
  // The full-screen rectangle of a frame lies outside the desktop on every side.
  CRect desk;
  CWnd::GetDesktopWindow()->GetWindowRect(&desk);
  CRect full = desk;
  AdjustWindowRectEx(&full, WS_OVERLAPPEDWINDOW, TRUE, 0);
  EXPECT_LT(full.left, desk.left);
  EXPECT_LT(full.top, desk.top - GetSystemMetrics(SM_CYCAPTION));
  EXPECT_GT(full.right, desk.right);
}

TEST(MessageBeep, SoundsAndIsRecordedByKind) {
  const size_t before = vel::BeepsSounded().size();
  EXPECT_TRUE(MessageBeep(MB_SIMPLEBEEP));
  EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
  ASSERT_EQ(vel::BeepsSounded().size(), before + 2);
  EXPECT_EQ(vel::BeepsSounded()[before], MB_SIMPLEBEEP);
  EXPECT_EQ(vel::BeepsSounded()[before + 1], MB_ICONEXCLAMATION);
}

}  // namespace
