// The align dialog: it opens with "no change" in both groups, its radio buttons give the two
// choices, its sample shows three shapes where the choices put them, its pictures are there, and
// the equal gap shares the free space among the gaps.
#include "dialogs/align_objects_dlg.h"

#include <gtest/gtest.h>

#include "model/obj_poly.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kYellow = RGB(255, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The sample drawn into a memory picture of W x H.
struct Sample {
  Sample(int w, int h, int horizontal, int vertical) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(w, h, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
    CAlignObjectsDlg::DrawSample(&dc, w, h, horizontal, vertical);
  }
  COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
  CDC dc;
  CBitmap bitmap;
};

TEST(AlignDialog, TheSampleShowsTheShapesWhereTheChoicesPutThem) {
  // 180 x 240: the thirds fall at 30, 90, 150 across and 40, 120, 200 down.
  {
    Sample home(180, 240, CAlignObjectsDlg::kNoChange, CAlignObjectsDlg::kNoChange);
    EXPECT_EQ(home.At(150, 45), kRed);     // the triangle at the upper right
    EXPECT_EQ(home.At(90, 120), kYellow);  // the ellipse in the middle
    EXPECT_EQ(home.At(30, 200), kBlue);    // the square at the lower left
    EXPECT_EQ(home.At(5, 5), kWhite);
    // Equal gaps show what no change shows.
    Sample gaps(180, 240, CAlignObjectsDlg::kEqualGaps, CAlignObjectsDlg::kEqualGaps);
    for (POINT p : {POINT{150, 45}, POINT{90, 120}, POINT{30, 200}, POINT{90, 20}})
      EXPECT_EQ(gaps.At(p.x, p.y), home.At(p.x, p.y)) << p.x << "," << p.y;
  }
  // Left edges: all three in the left column at their own heights.
  Sample left(180, 240, CAlignObjectsDlg::kFirstEdge, CAlignObjectsDlg::kNoChange);
  EXPECT_EQ(left.At(30, 45), kRed);
  EXPECT_EQ(left.At(30, 120), kYellow);
  EXPECT_EQ(left.At(30, 200), kBlue);
  EXPECT_EQ(left.At(150, 45), kWhite);
  // Left and top: stacked on one point, the triangle drawn last.
  Sample corner(180, 240, CAlignObjectsDlg::kFirstEdge, CAlignObjectsDlg::kFirstEdge);
  EXPECT_EQ(corner.At(30, 45), kRed);
  EXPECT_EQ(corner.At(15, 25), kBlue);  // a corner of the square, outside the ellipse and triangle
  EXPECT_EQ(corner.At(100, 130), kWhite);
}

TEST(AlignDialog, ItOpensWithNoChangeAndTheRadioButtonsGiveTheChoices) {
  CAlignObjectsDlg dlg;
  int opened = 0;
  vel::DialogHook hook(CAlignObjectsDlg::IDD, [&](CWnd* w) {
    ++opened;
    auto* d = static_cast<CAlignObjectsDlg*>(w);
    EXPECT_EQ(d->GetWindowText(), "ｵﾌﾞｼﾞｪｸﾄの変更");
    auto button = [&](UINT id) { return static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id))); };
    EXPECT_EQ(button(1332)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(button(1333)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(button(1300)->GetCheck(), BST_UNCHECKED);
    button(1321)->Click();  // right edges
    button(1323)->Click();  // middles
    EXPECT_EQ(d->m_nHorizontal, CAlignObjectsDlg::kLastEdge);
    EXPECT_EQ(d->m_nVertical, CAlignObjectsDlg::kCentre);
    // The sample follows: the three stacked at the right of the middle row, the triangle on top.
    CWnd* sample = d->GetDlgItem(CAlignObjectsDlg::IDC_SAMPLE);
    vel::PresentNow(sample);
    CRect rc;
    sample->GetClientRect(&rc);
    EXPECT_EQ(vel::GetBackImagePixel(sample, static_cast<int>(5 * rc.Width() / 6.0 + 0.5), rc.Height() / 2),
              kRed);
    EXPECT_EQ(vel::GetBackImagePixel(sample, rc.Width() / 6, rc.Height() / 6), kWhite);
    button(IDOK)->Click();
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(dlg.m_nHorizontal, CAlignObjectsDlg::kLastEdge);
  EXPECT_EQ(dlg.m_nVertical, CAlignObjectsDlg::kCentre);
  // Nothing is kept: the next opening starts with no change again.
  CAlignObjectsDlg again;
  vel::DialogHook cancel(CAlignObjectsDlg::IDD, [](CWnd* w) {
    EXPECT_EQ(static_cast<CAlignObjectsDlg*>(w)->m_nHorizontal, CAlignObjectsDlg::kNoChange);
    static_cast<CButton*>(w->GetDlgItem(IDCANCEL))->Click();
  });
  EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST(AlignDialog, EveryChoiceHasItsPicture) {
  for (const char* name :
       {"VERT_LEFTBOTTON", "VERT_MIDDLEBOTTON", "VERT_RIGHTBOTTON", "VERT_SAMEGAP", "HORZ_TOPBUTTON",
        "HORZ_MIDDLEBUTTON", "HORZ_BOTTOMBUTTON", "HORZ_SAMEGAP", "CHECKOFF"}) {
    CBitmap picture;
    ASSERT_TRUE(picture.LoadBitmap(name)) << name;
    BITMAP bm{};
    picture.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 20) << name;
    EXPECT_EQ(bm.bmHeight, 20) << name;
  }
}

TEST(AlignDialog, TheEqualGapSharesTheFreeSpaceAmongTheGapsRounded) {
  CObjPoly a(CRect(0, 0, 100, 50)), b(CRect(400, 500, 600, 600)), c(CRect(701, 0, 1001, 1000));
  POINT gap{-1, -1};
  EXPECT_FALSE(ComputeEqualGap(CDrawObjList{&a}, &gap));
  EXPECT_EQ(gap.x, -1);
  ASSERT_TRUE(ComputeEqualGap(CDrawObjList{&a, &b, &c}, &gap));
  EXPECT_EQ(gap.x, 201);  // (1001 - 600) / 2 = 200.5, rounded up
  EXPECT_EQ(gap.y, -74);  // (1000 - 1150) / 2 = -75 plus a half, truncated: they overlap down the page
}

}  // namespace
