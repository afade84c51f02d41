// The presentation settings: the dialog opens from the stored choices (the transition by its exact
// name), its preview plays the chosen transition on the preview button's timer while the dialog keeps
// answering, and OK puts the transition and the gradient background into one page or every page and
// the choices into "Presentation" of the profile.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogs/gradation_dlg.h"
#include "dialogs/presentation_dlg.h"
#include "model/grad_style.h"
#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/list_box.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/framework/window_seams.h"
#include "platform/imaging/img_transition.h"
#include "platform/system/profile.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

constexpr UINT kSettings = 33302;
constexpr const char* kSection = "Presentation";
using D = CPresentationDlg;

class PresentationSettings : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    WriteProfileString(kSection, nullptr, nullptr);
    ImgSetTransitionClock([this] { return now; });
  }
  void TearDown() override {
    ImgSetTransitionClock(nullptr);
    ViewTest::TearDown();
  }
  // Runs the command; the hook gets the open dialog.
  void RunSettings(const std::function<void(D*)>& body) {
    int opened = 0;
    vel::DialogHook hook(D::IDD, [&](CWnd* w) {
      ++opened;
      body(static_cast<D*>(w));
    });
    program->Command(kSettings);
    EXPECT_EQ(opened, 1);
  }
  static CButton* Button(D* d, UINT id) { return static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id))); }
  static CWnd* Preview(D* d) { return d->GetDlgItem(static_cast<int>(D::IDC_PREVIEW)); }
  // Paints what is invalid in the preview now, as the event loop does.
  static void PaintPreview(D* d) { vel::PresentNow(Preview(d)); }
  // The preview's pixel at a point of the page picture (its top left at the centred place).
  static COLORREF PreviewPixel(D* d, int x, int y) {
    CRect rc;
    Preview(d)->GetClientRect(&rc);
    const RECT at = d->PreviewRect(rc.Width(), rc.Height());
    return vel::GetBackImagePixel(Preview(d), at.left + x, at.top + y);
  }
  // Lets the preview's transition run to the frame (counted from start).
  void FrameAt(D* d, int64_t start, int frame) {
    now = start + int64_t{16} * frame;
    vel::FireTimer(Preview(d), IMG_TRANSITION_TIMER);
  }
  int32_t Word(int page, int word) { return doc->m_pages[static_cast<size_t>(page)]->GetSettings()[word]; }

  int64_t now = 50000;
};

TEST_F(PresentationSettings, TheStoredTransitionIsFoundByItsExactNameOnly) {
  const struct {
    const char* stored;  // nullptr: none stored
    int index;
    int code;
  } cases[] = {
      {nullptr, 0, 1000},  // "(なし)" by default
      {"(なし)", 0, 1000},
      {"上から下へｽﾗｲﾄﾞ", 11, 6002},
      {"下から上へ押し出し", 20, 5003},
      {"左から右へ", -1, 1000},           // the beginning of several names names none of them
      {"上から下へｽﾗｲﾄﾞする", -1, 1000},  // longer than any
      {"斜めに消す", -1, 1000},
      {"", -1, 1000},
  };
  EXPECT_TRUE(program->IsEnabled(kSettings));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    WriteProfileString(kSection, "Paint Effect", c.stored);
    RunSettings([&](D* d) {
      EXPECT_EQ(d->GetWindowText(), "ﾌﾟﾚｾﾞﾝﾃｰｼｮﾝ設定");
      EXPECT_EQ(d->m_nItemCount, 21);
      EXPECT_EQ(d->m_listEffects.GetCurSel(), c.index);
      EXPECT_EQ(d->m_settings[D::kWordEffect], c.code);
      d->OnOK();
    });
    // A name that matched nothing plays no transition.
    EXPECT_EQ(GetProfileInt(kSection, "Paint Effect DWORD", -1), c.code);
    EXPECT_EQ(Word(0, 0), c.code);
  }
}

TEST_F(PresentationSettings, AChosenTransitionGoesIntoThisPageOrEveryPageAndIntoTheProfile) {
  doc->AddPage(1);
  doc->AddPage(2);
  ASSERT_EQ(doc->GetPageCount(), 3);
  doc->SetCurrentPage(1);
  for (int page = 0; page < 3; ++page) doc->m_pages[static_cast<size_t>(page)]->GetSettings()[0] = 2001;
  // "上から下へｽﾗｲﾄﾞ" for the current page only.
  RunSettings([&](D* d) {
    d->m_listEffects.ChooseItem(11);
    d->m_comboEffectRange.ChooseItem(0);
    EXPECT_EQ(d->m_strEffectName, "上から下へｽﾗｲﾄﾞ");
    Button(d, IDOK)->Click();
  });
  EXPECT_EQ(Word(0, 0), 2001);
  EXPECT_EQ(Word(1, 0), 6002);
  EXPECT_EQ(Word(2, 0), 2001);
  EXPECT_EQ(GetProfileString(kSection, "Paint Effect", ""), "上から下へｽﾗｲﾄﾞ");
  EXPECT_EQ(GetProfileInt(kSection, "Paint Effect DWORD", 0), 6002);
  EXPECT_EQ(GetProfileInt(kSection, "Apply Effect", -1), 0);

  // The next opening starts from it; with "全てのﾍﾟｰｼﾞ" every page gets it.
  RunSettings([&](D* d) {
    EXPECT_EQ(d->m_listEffects.GetCurSel(), 11);
    EXPECT_EQ(d->m_comboEffectRange.GetCurSel(), 0);
    d->m_comboEffectRange.ChooseItem(1);
    Button(d, IDOK)->Click();
  });
  for (int page = 0; page < 3; ++page) EXPECT_EQ(Word(page, 0), 6002) << page;
  EXPECT_EQ(GetProfileInt(kSection, "Apply Effect", -1), 1);

  // Cancel changes nothing.
  RunSettings([&](D* d) {
    d->m_listEffects.ChooseItem(3);
    Button(d, IDCANCEL)->Click();
  });
  for (int page = 0; page < 3; ++page) EXPECT_EQ(Word(page, 0), 6002) << page;
  EXPECT_EQ(GetProfileInt(kSection, "Paint Effect DWORD", 0), 6002);
}

TEST_F(PresentationSettings, TheGradientBackgroundGoesIntoThePagesAndAStoredOffStaysOff) {
  doc->AddPage(1);
  WriteProfileInt(kSection, "Gradation Effect", 0);
  view->m_bPresentationGradient = TRUE;
  GradationRecord red = DefaultGradation();
  red.stops[0].colour = static_cast<int32_t>(RGB(255, 0, 0));
  red.angle = 45;
  RunSettings([&](D* d) {
    EXPECT_EQ(Button(d, D::IDC_GRADIENT_CHECK)->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(d->m_settings[D::kWordGradientFlag], 0);
    // The gradient from the gradation dialog, which opens with an empty record over the hidden dialog.
    vel::DialogHook grad(CGradationDlg::IDD, [&](CWnd* w) {
      auto* g = static_cast<CGradationDlg*>(w);
      EXPECT_FALSE(d->IsWindowVisible());
      g->m_gradient = red;
      g->EndDialog(IDOK);
    });
    Button(d, D::IDC_GRADATION)->Click();
    EXPECT_EQ(grad.Calls(), 1);
    EXPECT_EQ(d->Gradient().angle, 45);
    d->m_comboGradientRange.ChooseItem(1);
    Button(d, IDOK)->Click();
  });
  // Untouched, the stored "off" stays off.
  EXPECT_FALSE(view->m_bPresentationGradient);
  EXPECT_EQ(GetProfileInt(kSection, "Gradation Effect", -1), 0);
  for (int page = 0; page < 2; ++page) {
    GradationRecord stored;
    std::memcpy(static_cast<void*>(&stored), &doc->m_pages[static_cast<size_t>(page)]->GetSettings()[9],
                sizeof stored);
    EXPECT_EQ(stored.angle, 45) << page;
    EXPECT_EQ(stored.stops[0].colour, static_cast<int32_t>(RGB(255, 0, 0))) << page;
  }
  // Kept as the recent style for the next opening.
  GradationRecord recent;
  ASSERT_EQ(LoadGradStyle("RecentStyle", &recent), 1);
  EXPECT_EQ(recent.angle, 45);
  RunSettings([&](D* d) {
    EXPECT_EQ(d->Gradient().angle, 45);
    Button(d, D::IDC_GRADIENT_CHECK)->Click();  // on now
    Button(d, IDOK)->Click();
  });
  EXPECT_TRUE(view->m_bPresentationGradient);
  EXPECT_EQ(GetProfileInt(kSection, "Gradation Effect", -1), 1);
}

TEST_F(PresentationSettings, TheIntervalSpinWrapsAndAutomaticAdvanceIsKept) {
  WriteProfileInt(kSection, "Timer", 19);
  RunSettings([&](D* d) {
    EXPECT_EQ(d->m_spin.GetPos(), 19);
    d->m_spin.Step(1);
    EXPECT_EQ(d->GetDlgItemText(D::IDC_INTERVAL), "20");
    Button(d, D::IDC_AUTO)->Click();
    Button(d, IDOK)->Click();
  });
  EXPECT_EQ(GetProfileInt(kSection, "Timer", 0), 20);  // 20 half seconds: ten seconds a page
  EXPECT_EQ(view->m_nPresentationTimer, 20);
  EXPECT_TRUE(view->m_bPresentationAutoScroll);
  EXPECT_EQ(GetProfileInt(kSection, "Auto Scroll", 0), 1);
  RunSettings([&](D* d) {
    EXPECT_EQ(Button(d, D::IDC_AUTO)->GetCheck(), BST_CHECKED);
    d->m_spin.Step(1);  // past 20 to 1
    EXPECT_EQ(d->m_spin.GetPos(), 1);
    EXPECT_EQ(d->GetDlgItemText(D::IDC_INTERVAL), "1");
    Button(d, IDOK)->Click();
  });
  EXPECT_EQ(GetProfileInt(kSection, "Timer", 0), 1);
  EXPECT_EQ(view->m_nPresentationTimer, 1);
}

// A page picture: white paper, a red rectangle over most of it.
void RedPage(CDrawDoc* doc) {
  doc->m_paperColor = RGB(255, 255, 255);
  AddObject(doc,
            MakeRect(10000, 10000, doc->m_workSize.cx - 10000, doc->m_workSize.cy - 10000, RGB(255, 0, 0)));
}

TEST_F(PresentationSettings, ThePreviewPlaysTheChoiceOnItsTimerAndANewerChoiceTakesOver) {
  RedPage(doc);
  WriteProfileInt(kSection, "Gradation Effect", 0);  // white behind the picture
  RunSettings([&](D* d) {
    ASSERT_TRUE(d->m_preview.Allocated);
    const int w = d->m_preview.Width, h = d->m_preview.Height;
    CWnd* preview = Preview(d);
    PaintPreview(d);
    // No choice yet: the page at once.
    EXPECT_FALSE(ImgTransitionRunning(preview));
    EXPECT_EQ(PreviewPixel(d, w / 2, h / 2), RGB(255, 0, 0));

    // "上から下へ消す": the paint returns at once and the frames come on the button's timer.
    int64_t start = now;
    d->m_listEffects.ChooseItem(3);
    PaintPreview(d);
    EXPECT_TRUE(ImgTransitionRunning(preview));
    FrameAt(d, start, 16);  // 256 of 500 ms
    EXPECT_EQ(PreviewPixel(d, w / 2, h / 4), RGB(255, 0, 0));
    EXPECT_EQ(PreviewPixel(d, w / 2, 3 * h / 4), RGB(255, 255, 255));
    // Showing the frames on the screen does not repaint the button (which would end the transition).
    PaintPreview(d);
    EXPECT_TRUE(ImgTransitionRunning(preview));
    EXPECT_EQ(PreviewPixel(d, w / 2, 3 * h / 4), RGB(255, 255, 255));

    // "左から右へ消す" midway: the first stops, the second plays from the white.
    d->m_listEffects.ChooseItem(1);
    FrameAt(d, start, 20);  // the first one's next frame: it is told to stop
    EXPECT_FALSE(ImgTransitionRunning(preview));
    start = now;
    PaintPreview(d);
    EXPECT_TRUE(ImgTransitionRunning(preview));
    FrameAt(d, start, 16);
    EXPECT_EQ(PreviewPixel(d, w / 4, 3 * h / 4), RGB(255, 0, 0));
    EXPECT_EQ(PreviewPixel(d, 3 * w / 4, h / 4), RGB(255, 255, 255));
    FrameAt(d, start, 32);
    EXPECT_FALSE(ImgTransitionRunning(preview));
    EXPECT_EQ(PreviewPixel(d, 3 * w / 4, h / 4), RGB(255, 0, 0));

    // A repaint without a new choice shows the page at once.
    preview->Invalidate();
    PaintPreview(d);
    EXPECT_FALSE(ImgTransitionRunning(preview));
    EXPECT_EQ(PreviewPixel(d, w / 2, h / 2), RGB(255, 0, 0));
    Button(d, IDOK)->Click();
  });
  EXPECT_EQ(GetProfileInt(kSection, "Paint Effect DWORD", 0), 2001);
}

TEST_F(PresentationSettings, OkAndCancelWorkWhileTheTransitionPlays) {
  RedPage(doc);
  for (UINT button : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(button);
    CWnd* preview = nullptr;
    RunSettings([&](D* d) {
      preview = Preview(d);
      d->m_listEffects.ChooseItem(17);
      PaintPreview(d);
      FrameAt(d, now, 5);
      EXPECT_TRUE(ImgTransitionRunning(preview));
      Button(d, button)->Click();
    });
    // The dialog is gone with its transition; nothing of it runs on.
    EXPECT_FALSE(ImgTransitionRunning(preview));
    EXPECT_FALSE(vel::FireTimer(preview, IMG_TRANSITION_TIMER));
    vel::ProcessPendingMessages();
  }
  EXPECT_EQ(GetProfileInt(kSection, "Paint Effect DWORD", 0), 5000);
}

TEST_F(PresentationSettings, WithThePreviewOffOrNoViewWindowThePreviewStaysEmpty) {
  RedPage(doc);
  WriteProfileInt(kSection, "Preview", 0);
  RunSettings([&](D* d) {
    EXPECT_EQ(Button(d, D::IDC_PREVIEW_CHECK)->GetCheck(), BST_UNCHECKED);
    d->m_listEffects.ChooseItem(5);
    PaintPreview(d);
    EXPECT_FALSE(ImgTransitionRunning(Preview(d)));
    CRect rc;
    Preview(d)->GetClientRect(&rc);
    EXPECT_EQ(vel::GetBackImagePixel(Preview(d), rc.Width() / 2, rc.Height() / 2), RGB(255, 255, 255));
    Button(d, D::IDC_PREVIEW_CHECK)->Click();
    PaintPreview(d);
    EXPECT_EQ(PreviewPixel(d, d->m_preview.Width / 2, d->m_preview.Height / 2), RGB(255, 0, 0));
    Button(d, IDOK)->Click();
  });
  EXPECT_EQ(GetProfileInt(kSection, "Preview", 0), 1);

  // Opened without a view: no picture, nothing played.
  D dlg;
  vel::DialogHook hook(D::IDD, [&](CWnd* w) {
    auto* d = static_cast<D*>(w);
    EXPECT_FALSE(d->m_preview.Allocated);
    d->m_listEffects.ChooseItem(5);
    PaintPreview(d);
    EXPECT_FALSE(ImgTransitionRunning(Preview(d)));
    d->EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
}  // namespace vtest
