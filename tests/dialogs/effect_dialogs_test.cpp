// The simple effect dialogs on their own: what each opens with on first use and with profile
// values out of range, what OK hands back and writes, that Cancel writes nothing, how their
// controls work together, and their previews drawn on pixels well inside and outside the shapes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/color_check_list_box.h"
#include "dialogs/eff_contour_dlg.h"
#include "dialogs/rotate_dlg.h"
#include "dialogs/round_dlg.h"
#include "dialogs/shape_action_runner.h"
#include "dialogs/slope_dlg.h"
#include "dialogs/star_dlg.h"
#include "dialogs/vector_convert_dlg.h"
#include "dialogs/vectorize_ask_dlg.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/slider_ctrl.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/system/profile.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

CButton* Button(CWnd* d, UINT id) { return static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id))); }
std::string TextOf(CWnd* d, UINT id) { return d->GetDlgItem(static_cast<int>(id))->GetWindowText(); }
void SetText(CWnd* d, UINT id, const std::string& t) {
  d->GetDlgItem(static_cast<int>(id))->SetWindowText(t);
}
// Leaves the edit as the user does, so that it corrects its text.
void LeaveEdit(CWnd* d, UINT id) {
  d->GetDlgItem(static_cast<int>(id))->SetFocus();
  Button(d, IDOK)->SetFocus();  // (leaving for Cancel corrects nothing)
}

// A memory picture of W x H to draw previews into.
struct Picture {
  Picture(int w, int h) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(w, h, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
  }
  COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
  // Something drawn within a pixel of the point.
  bool Near(int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (At(x + dx, y + dy) != kWhite) return true;
    return false;
  }
  bool AllWhite(int w, int h) {
    for (int y = 0; y < h; y += 3)
      for (int x = 0; x < w; x += 3)
        if (At(x, y) != kWhite) return false;
    return true;
  }
  CDC dc;
  CBitmap bitmap;
};

// ---- contour ------------------------------------------------------------------------------------

TEST(ContourDialog, ItOpensFromTheProfileBroughtIntoRangeAndWritesItOnOkOnly) {
  constexpr const char* kSection = "EffContour Section";
  struct Case {
    const char* name;
    int group, density, width;  // -1: no value stored
    int side, detail;
    std::string distance;
  };
  const Case cases[] = {
      {"first use", -1, -1, -1, 1, 1, "5"},
      {"stored", 0, 1, 2500, 0, 1, "2.5"},
      {"density 2 clears the box", 1, 2, 1000, 1, 0, "1"},
      {"out of range", 7, 0, 200000000, 1, 0, "100000"},
      {"negative distance", -4, 0, -3000, 1, 0, "0"},
  };
  for (const Case& c : cases) {
    for (const char* key : {"ContourGroup Index", "ContourDensity Index", "ContourWidth Item"})
      WriteProfileString(kSection, key, nullptr);
    if (c.group != -1) WriteProfileInt(kSection, "ContourGroup Index", c.group);
    if (c.density != -1) WriteProfileInt(kSection, "ContourDensity Index", c.density);
    if (c.width != -1) WriteProfileInt(kSection, "ContourWidth Item", c.width);
    CEffContourDlg dlg;
    vel::DialogHook hook(CEffContourDlg::IDD, [&](CWnd* d) {
      EXPECT_EQ(d->GetWindowText(), "ｲﾝ/ｱｳﾄﾗｲﾝ効果") << c.name;
      EXPECT_EQ(Button(d, CEffContourDlg::IDC_OUTLINE)->GetCheck(), c.side == 1 ? 1 : 0) << c.name;
      EXPECT_EQ(Button(d, CEffContourDlg::IDC_INLINE)->GetCheck(), c.side == 0 ? 1 : 0) << c.name;
      EXPECT_EQ(Button(d, CEffContourDlg::IDC_DETAIL)->GetCheck(), c.detail) << c.name;
      EXPECT_EQ(TextOf(d, CEffContourDlg::IDC_DISTANCE), c.distance) << c.name;
      EXPECT_EQ(TextOf(d, CEffContourDlg::IDC_UNIT), "mm") << c.name;
      Button(d, IDCANCEL)->Click();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Cancel wrote nothing back, not even the corrected values.
    EXPECT_EQ(static_cast<int>(GetProfileInt(kSection, "ContourDensity Index", 99)),
              c.density == -1 ? 99 : c.density)
        << c.name;
  }
  // OK with the density 2 still stored writes 0, and the distance in document units.
  WriteProfileInt(kSection, "ContourDensity Index", 2);
  CShapeActionRunner runner;
  ContourSettings settings;
  vel::DialogHook hook(CEffContourDlg::IDD, [](CWnd* d) {
    Button(d, CEffContourDlg::IDC_INLINE)->Click();
    SetText(d, CEffContourDlg::IDC_DISTANCE, "2.5");
    Button(d, IDOK)->Click();
  });
  ASSERT_TRUE(runner.RunContour(nullptr, settings));
  EXPECT_EQ(settings.group, 0);
  EXPECT_FALSE(settings.bDetailed);  // the bitmap method, with a pen of 5000 (twice the distance)
  EXPECT_EQ(settings.width, 2500.0);
  EXPECT_EQ(GetProfileInt(kSection, "ContourGroup Index", 9), 0u);
  EXPECT_EQ(GetProfileInt(kSection, "ContourDensity Index", 9), 0u);
  EXPECT_EQ(GetProfileInt(kSection, "ContourWidth Item", 9), 2500u);
  // Cancel through the runner answers cancelled.
  vel::DialogHook cancel(CEffContourDlg::IDD, [](CWnd* d) { Button(d, IDCANCEL)->Click(); });
  EXPECT_FALSE(runner.RunContour(nullptr, settings));
}

// ---- rotate and slant ----------------------------------------------------------------------------

TEST(RotateDialog, TheEditTakesAFullTurnEitherWayWhileTheSpinWrapsAtAHalfTurn) {
  constexpr const char* kSection = "RotateSection";
  constexpr const char* kKey = "RotateEangle Index";
  struct Case {
    int stored;  // -1000: none
    const char* shown;
  } cases[] = {{-1000, "90"}, {-45, "-45"}, {500, "360"}, {-999, "-360"}};
  for (const Case& c : cases) {
    WriteProfileString(kSection, kKey, nullptr);
    if (c.stored != -1000) WriteProfileInt(kSection, kKey, c.stored);
    CRotateDlg dlg;
    vel::DialogHook hook(CRotateDlg::IDD, [&](CWnd* d) {
      EXPECT_EQ(TextOf(d, CRotateDlg::IDC_ANGLE), c.shown) << c.stored;
      Button(d, IDCANCEL)->Click();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  WriteProfileInt(kSection, kKey, 170);
  CRotateDlg dlg;
  vel::DialogHook hook(CRotateDlg::IDD, [](CWnd* d) {
    auto* spin = static_cast<CSpinButtonCtrl*>(d->GetDlgItem(CRotateDlg::IDC_SPIN));
    int lo = 0, hi = 0;
    spin->GetRange(lo, hi);
    EXPECT_EQ(lo, -180);
    EXPECT_EQ(hi, 180);
    for (int i = 0; i < 10; ++i) spin->Step(1);
    EXPECT_EQ(TextOf(d, CRotateDlg::IDC_ANGLE), "180");
    spin->Step(1);
    EXPECT_EQ(TextOf(d, CRotateDlg::IDC_ANGLE), "-180");  // wrapped past the half turn
    SetText(d, CRotateDlg::IDC_ANGLE, "-360");
    LeaveEdit(d, CRotateDlg::IDC_ANGLE);
    EXPECT_EQ(TextOf(d, CRotateDlg::IDC_ANGLE), "-360");
    SetText(d, CRotateDlg::IDC_ANGLE, "400");
    LeaveEdit(d, CRotateDlg::IDC_ANGLE);
    EXPECT_EQ(TextOf(d, CRotateDlg::IDC_ANGLE), "360");  // set back to the end of the range
    SetText(d, CRotateDlg::IDC_ANGLE, "-270");
    Button(d, IDOK)->Click();
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nAngle, -270);
  EXPECT_EQ(static_cast<int>(GetProfileInt(kSection, kKey, 0)), -270);
}

TEST(SlopeDialog, TheDirectionSignsTheAngleAndBothAreKept) {
  constexpr const char* kSection = "Slope Section";
  for (const char* key : {"SlopeAngle index", "DirecGroup Index"}) WriteProfileString(kSection, key, nullptr);
  {
    CSlopeDlg first;
    vel::DialogHook hook(CSlopeDlg::IDD, [](CWnd* d) {
      EXPECT_EQ(TextOf(d, CSlopeDlg::IDC_ANGLE), "15");
      EXPECT_EQ(Button(d, CSlopeDlg::IDC_RIGHT)->GetCheck(), 1);
      Button(d, CSlopeDlg::IDC_LEFT)->Click();
      SetText(d, CSlopeDlg::IDC_ANGLE, "20");
      Button(d, IDOK)->Click();
    });
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.m_nResult, -20);
    EXPECT_EQ(GetProfileInt(kSection, "SlopeAngle index", 0), 20u);
    EXPECT_EQ(GetProfileInt(kSection, "DirecGroup Index", 9), 0u);
  }
  // Out of range in the profile: the angle within 1..45, a direction other than left is right.
  WriteProfileInt(kSection, "SlopeAngle index", 90);
  WriteProfileInt(kSection, "DirecGroup Index", 5);
  CSlopeDlg dlg;
  vel::DialogHook hook(CSlopeDlg::IDD, [](CWnd* d) {
    EXPECT_EQ(TextOf(d, CSlopeDlg::IDC_ANGLE), "45");
    EXPECT_EQ(Button(d, CSlopeDlg::IDC_RIGHT)->GetCheck(), 1);
    auto* spin = static_cast<CSpinButtonCtrl*>(d->GetDlgItem(CSlopeDlg::IDC_SPIN));
    spin->Step(1);
    EXPECT_EQ(TextOf(d, CSlopeDlg::IDC_ANGLE), "1");  // wraps from 45
    SetText(d, CSlopeDlg::IDC_ANGLE, "0");
    LeaveEdit(d, CSlopeDlg::IDC_ANGLE);
    EXPECT_EQ(TextOf(d, CSlopeDlg::IDC_ANGLE), "1");
    Button(d, IDCANCEL)->Click();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(GetProfileInt(kSection, "SlopeAngle index", 0), 90u);  // Cancel wrote nothing
}

// ---- rounding preview -----------------------------------------------------------------------------

TEST(RoundDialog, ThePreviewShowsTheCopyRoundedAndNothingForACopyWithoutExtent) {
  // A 40 x 20 mm rectangle in a 120 x 120 preview: 110 pixels wide, 55 high, centred down.
  PolyNode corners[5];
  MakeRectPath(corners, 0, 0, 40000, 20000);
  auto square = std::make_unique<CObjPoly>(corners, 5);
  square->m_bBrush = TRUE;
  square->m_logbrush.lbColor = RGB(0, 0, 255);
  Picture plain(120, 120);
  CRoundDlg::DrawPreview(&plain.dc, 120, 120, square.get());
  EXPECT_EQ(plain.At(60, 60), RGB(0, 0, 255));
  EXPECT_EQ(plain.At(60, 20), kWhite);   // above the centred copy
  EXPECT_EQ(plain.At(60, 100), kWhite);  // below it
  EXPECT_NE(plain.At(7, 35), kWhite);    // near its corner
  ASSERT_TRUE(RoundPathCorners(square.get(), 0.5));
  Picture rounded(120, 120);
  CRoundDlg::DrawPreview(&rounded.dc, 120, 120, square.get());
  EXPECT_EQ(rounded.At(60, 60), RGB(0, 0, 255));
  EXPECT_EQ(rounded.At(7, 35), kWhite);  // the corner rounded off
  // A path of one point: no extent to scale by, white only. A flat line (moved to the top left, as
  // the dialog moves its copy) shows across the middle.
  auto dot = std::make_unique<CObjPoly>(CRect(5000, 5000, 5000, 5000));
  Picture empty(120, 120);
  CRoundDlg::DrawPreview(&empty.dc, 120, 120, dot.get());
  EXPECT_TRUE(empty.AllWhite(120, 120));
  const PolyNode line[2] = {{NODE_FIRST | NODE_LINE, 0, 0}, {NODE_LAST | NODE_LINE, 30000, 0}};
  CObjPoly flat(line, 2);
  flat.m_lineWidth = 1000;
  Picture across(120, 120);
  CRoundDlg::DrawPreview(&across.dc, 120, 120, &flat);
  EXPECT_NE(across.At(60, 60), kWhite);
  EXPECT_EQ(across.At(60, 20), kWhite);
}

// ---- polygon ------------------------------------------------------------------------------------

TEST(StarDialog, ItsCornersAndDepthComeFromTheProfileAndOkNeedsACountInRange) {
  constexpr const char* kSection = "Stardlg Section";
  struct Case {
    int corners, depth;  // -1: none
    const char *shownCorners, *shownDepth;
  } cases[] = {{-1, -1, "5", "0"}, {12, 40, "12", "40"}, {2, -5, "3", "0"}, {99, 150, "36", "100"}};
  for (const Case& c : cases) {
    WriteProfileString(kSection, "StarnPoly", nullptr);
    WriteProfileString(kSection, "StarLength", nullptr);
    if (c.corners != -1) WriteProfileInt(kSection, "StarnPoly", c.corners);
    if (c.depth != -1) WriteProfileInt(kSection, "StarLength", c.depth);
    CStarDlg dlg;
    vel::DialogHook hook(CStarDlg::IDD, [&](CWnd* d) {
      EXPECT_EQ(TextOf(d, CStarDlg::IDC_CORNERS), c.shownCorners);
      EXPECT_EQ(TextOf(d, CStarDlg::IDC_DEPTH), c.shownDepth);
      EXPECT_EQ(static_cast<CSliderCtrl*>(d->GetDlgItem(CStarDlg::IDC_SLIDER))->GetPos(),
                std::stoi(c.shownDepth));
      Button(d, IDCANCEL)->Click();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(static_cast<int>(GetProfileInt(kSection, "StarnPoly", 77)), c.corners == -1 ? 77 : c.corners);
  }
  CStarDlg dlg;
  vel::DialogHook hook(CStarDlg::IDD, [](CWnd* d) {
    CWnd* ok = d->GetDlgItem(IDOK);
    for (const char* bad : {"2", "40", "0"}) {
      SetText(d, CStarDlg::IDC_CORNERS, bad);
      EXPECT_FALSE(ok->IsWindowEnabled()) << bad;
    }
    SetText(d, CStarDlg::IDC_CORNERS, "6");
    EXPECT_TRUE(ok->IsWindowEnabled());
    // The slider and the depth edit follow each other.
    auto* slider = static_cast<CSliderCtrl*>(d->GetDlgItem(CStarDlg::IDC_SLIDER));
    slider->DragTo(25);
    EXPECT_EQ(TextOf(d, CStarDlg::IDC_DEPTH), "25");
    EXPECT_EQ(TextOf(d, CStarDlg::IDC_CORNERS), "6");
    SetText(d, CStarDlg::IDC_DEPTH, "60");
    EXPECT_EQ(slider->GetPos(), 60);
    Button(d, IDOK)->Click();
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nCorners, 6);
  EXPECT_EQ(dlg.m_nDepth, 60);
  EXPECT_TRUE(dlg.m_bStar);
  EXPECT_EQ(GetProfileInt(kSection, "StarnPoly", 0), 6u);
  EXPECT_EQ(GetProfileInt(kSection, "StarLength", 0), 60u);
}

TEST(StarDialog, ThePreviewDrawsAPentagonOrAStarAndNothingForACountOutOfRange) {
  // 5 corners in a 140 x 140 preview: the outline runs 10 pixels in from its sides.
  auto blackAlongRow = [](Picture& p, int y) {
    int n = 0;
    for (int x = 0; x < 140; ++x) n += p.At(x, y) != kWhite ? 1 : 0;
    return n;
  };
  Picture pentagon(140, 140);
  CStarDlg::DrawPreview(&pentagon.dc, 140, 140, 5, 0);
  Picture star(140, 140);
  CStarDlg::DrawPreview(&star.dc, 140, 140, 5, 50);
  EXPECT_EQ(pentagon.At(70, 70), kWhite);  // an outline only
  EXPECT_EQ(pentagon.At(2, 2), kWhite);
  // Across the middle, the pentagon's outline is crossed twice.
  EXPECT_LE(blackAlongRow(pentagon, 60), 6);
  EXPECT_TRUE(pentagon.Near(70, 10));  // the top corner, 10 pixels down
  EXPECT_TRUE(star.Near(70, 10));
  // Between two points of the star, where the pentagon's edge runs, the star is white.
  int pentagonEdge = 0, starThere = 0;
  for (int y = 30; y < 70; ++y) {
    for (int x = 100; x < 135; ++x) {
      if (pentagon.At(x, y) != kWhite) {
        ++pentagonEdge;
        starThere += star.At(x, y) != kWhite ? 1 : 0;
      }
    }
  }
  EXPECT_GT(pentagonEdge, 10);
  EXPECT_LT(starThere, pentagonEdge / 3);
  for (int bad : {0, 2, -7, 37, 1000000, INT32_MIN}) {
    Picture none(140, 140);
    CStarDlg::DrawPreview(&none.dc, 140, 140, bad, 30);
    EXPECT_TRUE(none.AllWhite(140, 140)) << bad;
  }
}

// ---- vectorizing --------------------------------------------------------------------------------

TEST(VectorizeDialogs, TheQuestionHandsBackTheQualityBox) {
  CVectorizeAskDlg ask;
  vel::DialogHook hook(CVectorizeAskDlg::IDD, [](CWnd* d) {
    EXPECT_EQ(d->GetWindowText(), "ｲﾝﾌｫﾒｰｼｮﾝ");
    EXPECT_EQ(Button(d, CVectorizeAskDlg::IDC_HIGH_QUALITY)->GetCheck(), 0);
    Button(d, CVectorizeAskDlg::IDC_HIGH_QUALITY)->Click();
    EXPECT_EQ(static_cast<CVectorizeAskDlg*>(d)->m_bHighQuality, 1);
    Button(d, IDOK)->Click();
  });
  ASSERT_EQ(ask.DoModal(), IDOK);
  EXPECT_EQ(ask.m_bHighQuality, 1);
  CVectorizeAskDlg again;  // nothing kept
  vel::DialogHook cancel(CVectorizeAskDlg::IDD, [](CWnd* d) {
    EXPECT_EQ(Button(d, CVectorizeAskDlg::IDC_HIGH_QUALITY)->GetCheck(), 0);
    Button(d, IDCANCEL)->Click();
  });
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(again.m_bHighQuality, 0);
}

TEST(VectorizeDialogs, TheColourListShowsASwatchPerColourAndMarksTheTickedOnes) {
  // Palette entries: blue, green, red, reserved.
  const std::vector<uint32_t> palette = {0x000000FF, 0x0000FF00, 0x00FF0000,
                                         0x00808080, 0x00FFFF00, 0x0000FFFF};
  std::vector<DWORD> chosen = {0, 0, 0, 7, 0, 0};
  CVectorConvertDlg dlg;
  dlg.SetColors(static_cast<int>(palette.size()), palette.data(), chosen.data());
  vel::DialogHook hook(CVectorConvertDlg::IDD, [&](CWnd* d) {
    auto* list = static_cast<CColorCheckListBox*>(d->GetDlgItem(CVectorConvertDlg::IDC_COLORS));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 6);
    std::string row;
    list->GetText(1, row);
    EXPECT_EQ(row, "2");
    CRect rc;
    list->GetWindowRect(&rc);
    EXPECT_EQ(rc.Width(), 140);
    vel::PresentNow(list);
    const int h = list->GetItemHeight(0);
    const int x = CCheckListBox::CheckBoxWidth() + 50;
    EXPECT_EQ(vel::GetBackImagePixel(list, x, h / 2 + 1), RGB(0, 0, 255));  // row 1: its first byte, blue
    EXPECT_EQ(vel::GetBackImagePixel(list, x, h + h / 2 + 1), RGB(0, 255, 0));
    EXPECT_EQ(vel::GetBackImagePixel(list, x, 2 * h + h / 2 + 1), RGB(255, 0, 0));
    EXPECT_EQ(vel::GetBackImagePixel(list, CCheckListBox::CheckBoxWidth() + 120, h / 2),
              kWhite);  // past the swatch
    list->SetCheck(1, 1);
    list->SetCheck(4, 1);
    Button(d, IDOK)->Click();
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(chosen, (std::vector<DWORD>{0, 1, 0, 7, 1, 0}));  // row 4 keeps what the caller put there
}

}  // namespace
