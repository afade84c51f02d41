// Drawing objects: handles, selection, lifetimes, stock objects, fonts and palettes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gdi/dc.h"
#include "tests/platform/gdi_test_util.h"

using vel::test::kBlack;
using vel::test::kWhite;
using vel::test::MemCanvas;

namespace {
// Exercises the link between C++ drawing objects, their handles and the contexts they are selected
// into. Selecting an object returns the one it replaces, and the tests use that result both to
// inspect the defaults and to put them back. They also cover what outlives what: objects destroyed
// while selected, handles whose object is gone, and handles that pass between loose use and a
// CGdiObject. Fonts and palettes are checked by reading their records back, and palettes also
// through pixels drawn with index colours.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
}  // namespace

TEST(GdiObject, SelectionReturnsThePreviousObject) {
  MemCanvas c(8, 8);
  CPen red(PS_SOLID, 1, kRed);
  CPen* first = c.dc.SelectObject(&red);
  ASSERT_NE(first, nullptr);
  LOGPEN lp{};
  ASSERT_EQ(first->GetLogPen(&lp), static_cast<int>(sizeof(LOGPEN)));
  EXPECT_EQ(lp.lopnStyle, PS_SOLID);
  EXPECT_EQ(lp.lopnColor, kBlack);  // the default black pen
  // The default pen is the stock object itself, not a copy that merely looks the same.
  EXPECT_EQ(first->GetSafeHandle(), GetStockObject(BLACK_PEN));
  CPen green(PS_SOLID, 1, kGreen);
  EXPECT_EQ(c.dc.SelectObject(&green), &red);
  EXPECT_EQ(c.dc.SelectObject(first), &green);
  EXPECT_EQ(c.dc.GetCurrentPen(), first);

  CGdiObject* brush = c.dc.SelectStockObject(NULL_BRUSH);
  ASSERT_NE(brush, nullptr);
  LOGBRUSH lb{};
  brush->GetObject(sizeof lb, &lb);
  EXPECT_EQ(lb.lbStyle, BS_SOLID);
  EXPECT_EQ(lb.lbColor, kWhite);  // the default white brush
  // The overload that takes a handle returns the previous object as a handle as well, here the
  // NULL_BRUSH selected above.
  EXPECT_EQ(c.dc.SelectObject(GetStockObject(BLACK_BRUSH)), GetStockObject(NULL_BRUSH));
  // Stock objects are not deleted.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  // DeleteObject reports success for a stock handle, yet the handle must still resolve afterwards.
  EXPECT_NE(CGdiObject::FromHandle(GetStockObject(BLACK_BRUSH)), nullptr);
}

TEST(GdiObject, ObjectsDestroyedWhileSelectedKeepDrawing) {
  MemCanvas c(8, 8);
  CPen* original = nullptr;
  {
    CPen red(PS_SOLID, 1, kRed);
    original = c.dc.SelectObject(&red);
  }  // destroyed while selected
  c.dc.MoveTo(0, 0);
  c.dc.LineTo(8, 0);
  EXPECT_EQ(c.At(3, 0), kRed);
  // Selecting another pen hands back a stand-in for the destroyed one, valid while the context lives.
  CPen green(PS_SOLID, 1, kGreen);
  CPen* orphan = c.dc.SelectObject(&green);
  ASSERT_NE(orphan, nullptr);
  LOGPEN lp{};
  orphan->GetLogPen(&lp);
  EXPECT_EQ(lp.lopnColor, kRed);
  EXPECT_EQ(c.dc.SelectObject(orphan), &green);
  c.dc.MoveTo(0, 1);
  c.dc.LineTo(8, 1);
  EXPECT_EQ(c.At(3, 1), kRed);
  c.dc.SelectObject(original);

  // A bitmap destroyed while selected keeps its pixels for the context.
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  {
    CBitmap bm;
    bm.CreateBitmap(4, 4, 1, 32, nullptr);
    dc.SelectObject(&bm);
  }
  // The bitmap object is already gone here, so both the write and the read depend on pixels that
  // the context keeps alive.
  dc.SetPixel(1, 1, kRed);
  EXPECT_EQ(dc.GetPixel(1, 1), kRed);
}

TEST(GdiObject, HandlesAreCheckedBeforeUse) {
  HGDIOBJ stale;
  {
    CBrush b(kRed);
    stale = b.GetSafeHandle();
    EXPECT_EQ(CBrush::FromHandle(stale), &b);
  }
  EXPECT_EQ(CGdiObject::FromHandle(stale), nullptr);
  // A value that was never issued as a handle must be looked up and rejected, not followed as a
  // pointer.
  EXPECT_EQ(CGdiObject::FromHandle(reinterpret_cast<HGDIOBJ>(uintptr_t{0x7FFFFFF0})), nullptr);
  MemCanvas c(4, 4);
  EXPECT_EQ(c.dc.SelectObject(stale), nullptr);
  EXPECT_EQ(CPen::FromHandle(GetStockObject(WHITE_BRUSH)), nullptr);  // a brush is no pen

  // A handle made without a C++ object lives until DeleteObject or a CGdiObject takes it.
  HBRUSH loose = CreateSolidBrush(kGreen);
  ASSERT_NE(CBrush::FromHandle(loose), nullptr);
  c.dc.SelectObject(loose);
  c.dc.PatBlt(0, 0, 4, 4, PATCOPY);
  EXPECT_EQ(c.At(2, 2), kGreen);
  // The brush is still selected into the context at this point, and deleting it succeeds all the
  // same.
  EXPECT_TRUE(DeleteObject(loose));
  CBrush taken;
  HBRUSH second = CreateSolidBrush(kRed);
  EXPECT_TRUE(taken.Attach(second));
  EXPECT_EQ(taken.GetSafeHandle(), second);
  // Detach empties the wrapper without destroying the object, so the caller owns the handle again
  // and has to delete it.
  HGDIOBJ detached = taken.Detach();
  EXPECT_EQ(taken.GetSafeHandle(), nullptr);
  EXPECT_NE(CGdiObject::FromHandle(detached), nullptr);
  EXPECT_TRUE(DeleteObject(detached));
  EXPECT_EQ(CGdiObject::FromHandle(detached), nullptr);

  // Creating twice on one object fails; deleting frees the object for a new one.
  CPen p(PS_SOLID, 1, kRed);
  EXPECT_FALSE(p.CreatePen(PS_SOLID, 1, kGreen));
  EXPECT_TRUE(p.DeleteObject());
  EXPECT_TRUE(p.CreatePen(PS_SOLID, 1, kGreen));
}

TEST(GdiObject, ABitmapIsSelectedIntoOneContextAtATime) {
  CBitmap bm;
  bm.CreateBitmap(4, 4, 1, 32, nullptr);
  CDC a, b;
  a.CreateCompatibleDC(nullptr);
  b.CreateCompatibleDC(nullptr);
  CBitmap* old = a.SelectObject(&bm);
  ASSERT_NE(old, nullptr);
  // The refused selection returns null. The bitmap becomes available to b only after a has
  // selected its old bitmap back.
  EXPECT_EQ(b.SelectObject(&bm), nullptr);
  a.SelectObject(old);
  EXPECT_NE(b.SelectObject(&bm), nullptr);
  // Only memory contexts take bitmaps.
  CDC none;
  EXPECT_EQ(none.SelectObject(&bm), nullptr);
  // Deleting the context releases its bitmap too, so a can take it without b selecting another one
  // first.
  b.DeleteDC();
  EXPECT_NE(a.SelectObject(&bm), nullptr);
}

TEST(GdiObject, FontsAreSelectableRecords) {
  MemCanvas c(4, 4);
  LOGFONT lf;
  lf.lfHeight = -5000;
  lf.lfWeight = 400;
  lf.lfFaceName = "ＭＳ　ゴシック";
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  CFont* old = c.dc.SelectObject(&font);
  ASSERT_NE(old, nullptr);
  LOGFONT sys;
  old->GetLogFont(&sys);
  EXPECT_EQ(sys.lfFaceName, "System");
  LOGFONT back;
  EXPECT_EQ(c.dc.GetCurrentFont()->GetLogFont(&back), static_cast<int>(sizeof(LOGFONT)));
  // The height comes back exactly as given, however large: selection stores the record and does
  // not adjust it to a usable size.
  EXPECT_EQ(back.lfHeight, -5000);
  EXPECT_EQ(back.lfFaceName, lf.lfFaceName);
  EXPECT_NE(CFont::FromHandle(GetStockObject(DEFAULT_GUI_FONT)), nullptr);
}

TEST(GdiObject, PalettesAnswerIndexesAndNearestColours) {
  // LOGPALETTE already contains one entry, so room for two more makes three.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 3;
  PALETTEENTRY* e = lp->palPalEntry;
  e[0] = {0, 0, 0, 0}, e[1] = {250, 10, 10, 0}, e[2] = {10, 10, 250, 0};
  CPalette pal;
  ASSERT_TRUE(pal.CreatePalette(lp));
  EXPECT_EQ(pal.GetEntryCount(), 3);
  // By summed squared differences, entry 1 is 50² + 30² + 10² = 3500 away, against 41600 for black
  // and 99500 for entry 2.
  EXPECT_EQ(pal.GetNearestPaletteIndex(RGB(200, 40, 0)), 1u);
  EXPECT_EQ(pal.GetNearestPaletteIndex(RGB(0, 0, 200)), 2u);
  PALETTEENTRY out[4];
  // Four entries are requested from index 1, but only entries 1 and 2 exist, so the count is cut
  // to 2 and out[1] holds entry 2.
  EXPECT_EQ(pal.GetPaletteEntries(1, 4, out), 2u);
  EXPECT_EQ(out[1].peBlue, 250);
  const PALETTEENTRY green{0, 255, 0, 0};
  // Entry 2 changes from blue to green here, which is why PALETTEINDEX(2) draws green further
  // down.
  EXPECT_EQ(pal.SetPaletteEntries(2, 1, &green), 1u);

  MemCanvas c(4, 4);
  CPalette* old = c.dc.SelectPalette(&pal, FALSE);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->GetEntryCount(), 20);  // the default palette
  EXPECT_EQ(c.dc.RealizePalette(), 0u);
  // Palette-index colours take their colour from the selected palette; palette RGB colours are RGB.
  c.dc.SetPixel(0, 0, PALETTEINDEX(2));
  c.dc.SetPixel(1, 0, PALETTERGB(1, 2, 3));
  EXPECT_EQ(c.At(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(c.At(1, 0), RGB(1, 2, 3));
  c.dc.SelectPalette(old, FALSE);

  // Reuses the same block with a count of zero: a palette without entries is refused.
  lp->palNumEntries = 0;
  CPalette empty;
  EXPECT_FALSE(empty.CreatePalette(lp));
}
