// The 3-D and shadow dialog: what it opens with (first use, and stored values out of range), the
// profile written on OK only, the kind enabling the 3-D controls, the edits, spins and sliders in
// step, typing set back, the dial, and the preview's extent in the dial's direction.
#include "dialogs/extrude_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "model/obj_poly.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/messages.h"
#include "platform/framework/slider_ctrl.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/system/profile.h"

namespace {

constexpr const char* kSection = "Extrude Section";
constexpr COLORREF kFace = RGB(200, 30, 30), kWhite = RGB(255, 255, 255);

CObjPoly* Square(int l, int t, int r, int b) {
  const PolyNode n[5] = {{0x41, l, t}, {1, r, t}, {1, r, b}, {1, l, b}, {0xA1, l, t}};
  auto* p = new CObjPoly(n, 5);
  p->m_bBrush = TRUE;
  p->m_logbrush.lbColor = kFace;
  p->RecalcBounds();
  return p;
}

// A memory picture of W x H to draw the dial or the preview into.
struct Picture {
  Picture(int w, int h) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(w, h, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
  }
  COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
  CDC dc;
  CBitmap bitmap;
};

class ExtrudeDialog : public ::testing::Test {
 protected:
  void SetUp() override { WriteProfileString(kSection, nullptr, nullptr); }
  // Runs the dialog on a square source with the face colour; the hook answers it.
  INT_PTR Run(const std::function<void(CExtrudeDlg*)>& answer) {
    source.reset(Square(0, 0, 20000, 10000));
    CExtrudeDlg dlg;
    dlg.m_pickFace.SetBkColour(kFace);
    dlg.m_pickStart.SetBkColour(kFace);
    dlg.m_pPreviewSource = source.get();
    vel::DialogHook hook(CExtrudeDlg::IDD, [&](CWnd* w) { answer(static_cast<CExtrudeDlg*>(w)); });
    return dlg.DoModal();
  }
  static std::string Text(CExtrudeDlg* d, UINT id) { return d->GetDlgItemText(static_cast<int>(id)); }
  static CSliderCtrl* Slider(CExtrudeDlg* d, UINT id) {
    return dynamic_cast<CSliderCtrl*>(d->GetDlgItem(static_cast<int>(id)));
  }
  static bool Enabled(CExtrudeDlg* d, UINT id) {
    return d->GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE;
  }
  std::unique_ptr<CObjPoly> source;
};

TEST_F(ExtrudeDialog, FirstUseOpensAsAShadowWithTheDefaultsAndA1MmDepth) {
  EXPECT_EQ(Run([](CExtrudeDlg* d) {
              EXPECT_EQ(d->GetWindowText(), "3D/影");
              EXPECT_EQ(static_cast<CButton*>(d->GetDlgItem(CExtrudeDlg::IDC_SHADOW))->GetCheck(),
                        BST_CHECKED);
              EXPECT_EQ(Text(d, CExtrudeDlg::IDC_EFFECT), "100");
              EXPECT_EQ(Text(d, CExtrudeDlg::IDC_STEPS), "50");
              EXPECT_EQ(Text(d, CExtrudeDlg::IDC_DIRECTION), "45");
              // The first-use depth lies inside the edit's range: 1 mm, slider and spin at 10.
              EXPECT_EQ(Text(d, CExtrudeDlg::IDC_DEPTH), "1");
              EXPECT_EQ(Text(d, CExtrudeDlg::IDC_DEPTH_UNIT), "mm");
              EXPECT_EQ(Slider(d, CExtrudeDlg::IDC_DEPTH_SLIDER)->GetPos(), 10);
              EXPECT_EQ(d->m_spinDepth.GetPos(), 10);
              EXPECT_EQ(Slider(d, CExtrudeDlg::IDC_STEPS_SLIDER)->GetPos(), 50);
              EXPECT_EQ(Slider(d, CExtrudeDlg::IDC_EFFECT_SLIDER)->GetPos(), 100);
              EXPECT_EQ(d->m_pickEnd.GetColour(), RGB(0, 0, 0));
              EXPECT_EQ(d->m_pickStart.GetColour(), kFace);
              // The shadow kind leaves the 3-D controls disabled; "&3D" enables them.
              for (UINT id : {CExtrudeDlg::IDC_DEPTH, CExtrudeDlg::IDC_DEPTH_SLIDER, CExtrudeDlg::IDC_STEPS,
                              CExtrudeDlg::IDC_STEPS_SPIN, CExtrudeDlg::IDC_START_COLOUR})
                EXPECT_FALSE(Enabled(d, id)) << id;
              EXPECT_TRUE(Enabled(d, CExtrudeDlg::IDC_EFFECT));
              static_cast<CButton*>(d->GetDlgItem(CExtrudeDlg::IDC_3D))->Click();
              EXPECT_EQ(d->m_nKind, 1);
              for (UINT id : {CExtrudeDlg::IDC_DEPTH, CExtrudeDlg::IDC_DEPTH_SLIDER, CExtrudeDlg::IDC_STEPS,
                              CExtrudeDlg::IDC_STEPS_SPIN, CExtrudeDlg::IDC_START_COLOUR})
                EXPECT_TRUE(Enabled(d, id)) << id;
              d->OnCancel();
            }),
            IDCANCEL);
  // Cancel writes nothing.
  EXPECT_EQ(GetProfileInt(kSection, "Shadow Index", -7), static_cast<UINT>(-7));
  EXPECT_EQ(GetProfileInt(kSection, "Narrow Index", -7), static_cast<UINT>(-7));
}

TEST_F(ExtrudeDialog, StoredValuesAreShownAndBroughtIntoRange) {
  const struct {
    int narrow, effect, steps, direction, kind;
    const char *depthText, *effectText, *stepsText, *directionText;
    int tenths, wantKind;
  } cases[] = {
      {25000, 30, 7, 90, 1, "2.5", "30", "7", "90", 25, 1},
      {500, 0, 0, -5, 7, "0.1", "1", "1", "0", 1, 0},                 // below every range
      {900000, 500, 999, 720, 1, "20", "100", "200", "360", 200, 1},  // above them
      {23000, 100, 50, 45, 0, "2.3", "100", "50", "45", 23, 0},       // no tenth lost to the binary form
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.narrow);
    WriteProfileInt(kSection, "Narrow Index", c.narrow);
    WriteProfileInt(kSection, "Shape Index", c.effect);
    WriteProfileInt(kSection, "Length Index", c.steps);
    WriteProfileInt(kSection, "Direction Index", c.direction);
    WriteProfileInt(kSection, "Shadow Index", c.kind);
    WriteProfileInt(kSection, "Endcolor Index", 0x7F123456);  // no colour has the high byte
    Run([&](CExtrudeDlg* d) {
      EXPECT_EQ(Text(d, CExtrudeDlg::IDC_DEPTH), c.depthText);
      EXPECT_EQ(Slider(d, CExtrudeDlg::IDC_DEPTH_SLIDER)->GetPos(), c.tenths);
      EXPECT_EQ(d->m_spinDepth.GetPos(), c.tenths);
      EXPECT_EQ(Text(d, CExtrudeDlg::IDC_EFFECT), c.effectText);
      EXPECT_EQ(Text(d, CExtrudeDlg::IDC_STEPS), c.stepsText);
      EXPECT_EQ(Text(d, CExtrudeDlg::IDC_DIRECTION), c.directionText);
      EXPECT_EQ(d->m_nKind, c.wantKind);
      EXPECT_EQ(d->m_pickEnd.GetColour(), 0x123456u);
      d->OnCancel();
    });
  }
}

TEST_F(ExtrudeDialog, OkWritesTheSevenKeysWithTheDepthInItsStoredForm) {
  EXPECT_EQ(Run([](CExtrudeDlg* d) {
              static_cast<CButton*>(d->GetDlgItem(CExtrudeDlg::IDC_3D))->Click();
              d->SetDlgItemText(CExtrudeDlg::IDC_DEPTH, "2.5");
              d->SetDlgItemText(CExtrudeDlg::IDC_STEPS, "120");
              d->SetDlgItemText(CExtrudeDlg::IDC_EFFECT, "60");
              d->SetDlgItemText(CExtrudeDlg::IDC_DIRECTION, "300");
              d->m_pickEnd.SetBkColour(RGB(1, 2, 3));
              d->OnOK();
            }),
            IDOK);
  EXPECT_EQ(GetProfileInt(kSection, "Shadow Index", -1), 1u);
  EXPECT_EQ(GetProfileInt(kSection, "Narrow Index", -1), 25000u);
  EXPECT_EQ(GetProfileInt(kSection, "Length Index", -1), 120u);
  EXPECT_EQ(GetProfileInt(kSection, "Shape Index", -1), 60u);
  EXPECT_EQ(GetProfileInt(kSection, "Direction Index", -1), 300u);
  EXPECT_EQ(GetProfileInt(kSection, "Startolor Index", -1), kFace);
  EXPECT_EQ(GetProfileInt(kSection, "Endcolor Index", -1), RGB(1, 2, 3));
}

TEST_F(ExtrudeDialog, TypingOutsideTheRangesIsSetBack) {
  Run([](CExtrudeDlg* d) {
    const struct {
      UINT id;
      const char* typed;
      const char* shown;
    } cases[] = {
        {CExtrudeDlg::IDC_STEPS, "250", "50"},   {CExtrudeDlg::IDC_STEPS, "0", "50"},
        {CExtrudeDlg::IDC_STEPS, "07", "50"},    {CExtrudeDlg::IDC_STEPS, "", "50"},
        {CExtrudeDlg::IDC_STEPS, "1a", "50"},    {CExtrudeDlg::IDC_STEPS, "200", "200"},
        {CExtrudeDlg::IDC_EFFECT, "101", "100"}, {CExtrudeDlg::IDC_EFFECT, "05", "100"},
        {CExtrudeDlg::IDC_EFFECT, "1", "1"},     {CExtrudeDlg::IDC_DIRECTION, "361", "45"},
        {CExtrudeDlg::IDC_DIRECTION, "0", "0"},  {CExtrudeDlg::IDC_DIRECTION, "360", "360"},
    };
    for (const auto& c : cases) {
      d->SetDlgItemText(static_cast<int>(c.id), c.typed);
      EXPECT_EQ(Text(d, c.id), c.shown) << c.id << " '" << c.typed << "'";
    }
    // What was taken reached the members and the sliders.
    EXPECT_EQ(d->m_nSteps, 200);
    EXPECT_EQ(Slider(d, CExtrudeDlg::IDC_STEPS_SLIDER)->GetPos(), 200);
    EXPECT_EQ(d->m_nEffect, 1);
    EXPECT_EQ(Slider(d, CExtrudeDlg::IDC_EFFECT_SLIDER)->GetPos(), 1);
    EXPECT_EQ(d->m_nDirection, 360);
    d->OnCancel();
  });
}

TEST_F(ExtrudeDialog, TheDepthEditSpinAndSliderMoveTogether) {
  Run([](CExtrudeDlg* d) {
    static_cast<CButton*>(d->GetDlgItem(CExtrudeDlg::IDC_3D))->Click();
    // From 1 mm (position 10) the spin's up arrow gives 1.1 mm and the slider follows.
    d->m_spinDepth.Step(1);
    EXPECT_EQ(Text(d, CExtrudeDlg::IDC_DEPTH), "1.1");
    EXPECT_EQ(Slider(d, CExtrudeDlg::IDC_DEPTH_SLIDER)->GetPos(), 11);
    EXPECT_EQ(d->m_spinDepth.GetPos(), 11);
    // The slider's tenths.
    Slider(d, CExtrudeDlg::IDC_DEPTH_SLIDER)->DragTo(37);
    EXPECT_EQ(Text(d, CExtrudeDlg::IDC_DEPTH), "3.7");
    EXPECT_EQ(d->m_spinDepth.GetPos(), 37);
    // A typed depth moves both.
    d->SetDlgItemText(CExtrudeDlg::IDC_DEPTH, "12.3");
    EXPECT_EQ(Slider(d, CExtrudeDlg::IDC_DEPTH_SLIDER)->GetPos(), 123);
    EXPECT_EQ(d->m_spinDepth.GetPos(), 123);
    // 2.3 mm is 2299.99... as a double: still 23 tenths.
    d->SetDlgItemText(CExtrudeDlg::IDC_DEPTH, "2.3");
    EXPECT_EQ(Slider(d, CExtrudeDlg::IDC_DEPTH_SLIDER)->GetPos(), 23);
    // Steps and effect: slider to edit, spin to edit and slider.
    Slider(d, CExtrudeDlg::IDC_STEPS_SLIDER)->DragTo(77);
    EXPECT_EQ(Text(d, CExtrudeDlg::IDC_STEPS), "77");
    d->m_spinEffect.Step(-1);
    EXPECT_EQ(Text(d, CExtrudeDlg::IDC_EFFECT), "99");
    EXPECT_EQ(Slider(d, CExtrudeDlg::IDC_EFFECT_SLIDER)->GetPos(), 99);
    d->m_spinDirection.Step(1);
    EXPECT_EQ(d->m_nDirection, 46);
    d->OnCancel();
  });
}

TEST_F(ExtrudeDialog, TheDialTurnsToWhereItIsClickedAndShowsItsDirection) {
  Run([](CExtrudeDlg* d) {
    CWnd* dial = d->GetDlgItem(CExtrudeDlg::IDC_DIAL);
    CRect rc;
    dial->GetClientRect(&rc);
    auto click = [&](int x, int y) {
      for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        MSG msg;
        msg.hwnd = dial->GetSafeHwnd();
        msg.message = message;
        msg.lParam = MAKELPARAM(x, y);
        d->PreTranslateMessage(&msg);
      }
      return d->m_nDirection;
    };
    EXPECT_EQ(click(rc.Width() / 2, 0), 90);
    EXPECT_EQ(Text(d, CExtrudeDlg::IDC_DIRECTION), "90");
    EXPECT_EQ(click(rc.Width() / 2, rc.Height() - 1), 270);
    EXPECT_EQ(click(rc.Width() - 1, rc.Height() / 2), 0);
    // The centre may fall between two pixels: the edge's middle is then a little off the axis.
    EXPECT_NEAR(click(0, rc.Height() / 2), 180, 1);
    const int left = d->m_nDirection;
    // A move without the button held does nothing.
    MSG move;
    move.hwnd = dial->GetSafeHwnd();
    move.message = WM_MOUSEMOVE;
    move.lParam = MAKELPARAM(rc.Width() / 2, 0);
    d->PreTranslateMessage(&move);
    EXPECT_EQ(d->m_nDirection, left);
    d->OnCancel();
  });
  // The green dot on the inner ellipse: at 45 degrees up and right of the centre of 100 x 100.
  CExtrudeDlg dlg;
  dlg.m_nDirection = 45;
  Picture p(100, 100);
  dlg.DrawDial(&p.dc, 100, 100);
  EXPECT_EQ(p.At(78, 21), RGB(0, 255, 0));  // 50 + cos 45 x 40, 50 - sin 45 x 40
  EXPECT_NE(p.At(21, 78), RGB(0, 255, 0));
  EXPECT_EQ(p.At(30, 50), RGB(128, 128, 128));  // the grey disc
}

TEST_F(ExtrudeDialog, ThePreviewReachesOutInTheDialsDirection) {
  // A 10 x 10 mm square fills 100 x 100 pixels in the middle of 300 x 300: 100 to 199. Three
  // layers 2 mm (20 pixels) apart reach 60 pixels beyond it toward the direction.
  std::unique_ptr<CObjPoly> src(Square(0, 0, 10000, 10000));
  CExtrudeDlg dlg;
  dlg.m_pPreviewSource = src.get();
  dlg.m_pickFace.SetBkColour(kFace);
  dlg.m_pickStart.SetBkColour(RGB(0, 0, 255));
  dlg.m_pickEnd.SetBkColour(RGB(0, 0, 255));
  dlg.m_nKind = 1;
  dlg.m_nSteps = 3;
  dlg.m_nEffect = 100;
  dlg.m_dDepth = 2.0;
  const struct {
    int direction;
    POINT reached, beyond, behind;
  } cases[] = {
      {0, {240, 150}, {275, 150}, {70, 150}},
      {90, {150, 60}, {150, 25}, {150, 230}},
      {180, {60, 150}, {25, 150}, {230, 150}},
      {270, {150, 240}, {150, 275}, {150, 70}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    dlg.m_nDirection = c.direction;
    Picture p(300, 300);
    dlg.DrawPreview(&p.dc, 300, 300);
    EXPECT_EQ(p.At(150, 150), kFace);  // the face on top
    EXPECT_EQ(p.At(c.reached.x, c.reached.y), RGB(0, 0, 255));
    EXPECT_EQ(p.At(c.beyond.x, c.beyond.y), kWhite);
    EXPECT_EQ(p.At(c.behind.x, c.behind.y), kWhite);
  }
  // A source without width or height has nothing to scale by: white only.
  std::unique_ptr<CObjPoly> flat(Square(5000, 5000, 5000, 5000));
  dlg.m_pPreviewSource = flat.get();
  Picture empty(50, 50);
  dlg.DrawPreview(&empty.dc, 50, 50);
  EXPECT_EQ(empty.At(25, 25), kWhite);
}

}  // namespace
