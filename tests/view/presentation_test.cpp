// The presentation: F8 puts the drawing window over the whole screen without bars and back; the
// pages turn by the wheel, the presentation menu and the auto-scroll timer; each page is shown at
// 1/1.2 of the screen on its background, with its transition only after a page change; painting
// leaves the pages' settings alone; a page without size shows the background alone.
#include <gtest/gtest.h>

#include <cstring>

#include "model/gradation.h"
#include "platform/framework/menu.h"
#include "platform/framework/window_seams.h"
#include "platform/imaging/img_transition.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

constexpr UINT ID_PRESENTATION = 33166;

class Presentation : public ViewTest {
 protected:
  // A drawing of three pages, each with a rectangle of its own colour in the middle.
  void MakePages() {
    view->SendMessage(kMsgAddPage, static_cast<WPARAM>(-1));
    view->SendMessage(kMsgAddPage, static_cast<WPARAM>(-1));
    for (int i = 0; i < 3; ++i) {
      view->SendMessage(kMsgGoToPage, static_cast<WPARAM>(i));
      AddObject(doc, MakeRect(50000, 80000, 160000, 220000, kColours[i]));
    }
    // No transition (a new page takes the one the profile names last).
    for (auto& pPage : doc->m_pages) pPage->GetSettings()[0] = 1000;
  }
  CChildFrame* Child() { return view->GetChildFrame(); }
  bool BarVisible(UINT nID) {
    CControlBar* pBar = program->main->GetControlBar(nID);
    return pBar && pBar->IsVisible();
  }
  void Present() {
    program->Command(ID_PRESENTATION);
    vel::ProcessPendingMessages();
    Paint(view);
  }
  // The window's pixel in the middle of the page's picture.
  COLORREF PageCentre() { return PixelAt(view, view->m_rcPresentationPage.CenterPoint()); }

  static constexpr COLORREF kColours[3] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
};

TEST_F(Presentation, F8ShowsTheFirstPageAloneAndBringsTheWindowBackAsItWas) {
  MakePages();
  view->SendMessage(kMsgGoToPage, 2);
  CMainFrame* main = program->main;
  // The basic-shape bar is shown before the presentation and stays hidden after it.
  main->ShowControlBar(main->GetControlBar(CMainFrame::kIdBasicShapeBar), TRUE, FALSE);
  for (const bool maximized : {false, true}) {
    SCOPED_TRACE(maximized ? "maximized" : "normal");
    main->ShowWindow(maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    vel::ProcessPendingMessages();
    WINDOWPLACEMENT before;
    main->GetWindowPlacement(&before);
    EXPECT_TRUE(program->IsEnabled(ID_PRESENTATION));
    EXPECT_EQ(program->CheckOf(ID_PRESENTATION), 0);

    Present();
    EXPECT_TRUE(main->IsPresentationMode());
    EXPECT_EQ(program->CheckOf(ID_PRESENTATION), 1);
    EXPECT_EQ(doc->m_nCurrentPage, 0);
    for (UINT bar :
         {CMainFrame::kIdToolBox, CMainFrame::kIdTextBar, CMainFrame::kIdStandardBar, CMainFrame::kIdColorBar,
          static_cast<UINT>(AFX_IDW_STATUS_BAR), CMainFrame::kIdBasicShapeBar})
      EXPECT_FALSE(BarVisible(bar)) << bar;
    EXPECT_FALSE(Child()->m_wndRulerTop.IsVisible());
    EXPECT_FALSE(Child()->m_wndRulerLeft.IsVisible());
    EXPECT_FALSE(Child()->m_wndPageTabs.IsVisible());
    EXPECT_TRUE(main->IsFullScreenState());
    EXPECT_TRUE(Child()->IsFullScreenState());
    // The view covers the screen: no caption, menu, border or bar is left around it.
    CRect screen, client;
    CWnd::GetDesktopWindow()->GetWindowRect(&screen);
    view->GetClientRect(&client);
    EXPECT_EQ(client.Size(), screen.Size());
    CRect frame;
    main->GetWindowRect(&frame);
    EXPECT_EQ(frame, screen);
    EXPECT_EQ(PageCentre(), kColours[0]);

    Present();
    EXPECT_FALSE(main->IsPresentationMode());
    EXPECT_FALSE(main->IsFullScreenState());
    EXPECT_FALSE(Child()->IsFullScreenState());
    WINDOWPLACEMENT after;
    main->GetWindowPlacement(&after);
    EXPECT_EQ(after.showCmd, before.showCmd);
    EXPECT_EQ(CRect(after.rcNormalPosition), CRect(before.rcNormalPosition));
    for (UINT bar : {CMainFrame::kIdToolBox, CMainFrame::kIdTextBar, CMainFrame::kIdStandardBar,
                     CMainFrame::kIdColorBar, static_cast<UINT>(AFX_IDW_STATUS_BAR)})
      EXPECT_TRUE(BarVisible(bar)) << bar;
    EXPECT_FALSE(BarVisible(CMainFrame::kIdBasicShapeBar));
    EXPECT_TRUE(Child()->m_wndRulerTop.IsVisible());
    EXPECT_TRUE(Child()->m_wndRulerLeft.IsVisible());
    EXPECT_TRUE(Child()->m_wndPageTabs.IsVisible());
    EXPECT_EQ(view->m_pPresentationPage, nullptr);
    EXPECT_EQ(Child()->m_wndPageTabs.m_nCurrentPage, 0);
  }
}

TEST_F(Presentation, OnlyADrawingWindowPresents) {
  doc->OnCloseDocument();
  vel::ProcessPendingMessages();
  EXPECT_FALSE(program->IsEnabled(ID_PRESENTATION));
  program->main->OnPresentationMode();
  EXPECT_FALSE(program->main->IsPresentationMode());
  doc = nullptr;
  view = nullptr;
}

TEST_F(Presentation, ADrawingClosedDuringTheShowLeavesF8ToBringTheFrameBack) {
  Present();
  doc->OnCloseDocument();
  vel::ProcessPendingMessages();
  doc = nullptr;
  view = nullptr;
  EXPECT_TRUE(program->IsEnabled(ID_PRESENTATION));
  program->Command(ID_PRESENTATION);
  EXPECT_FALSE(program->main->IsPresentationMode());
  EXPECT_FALSE(program->main->IsFullScreenState());
  EXPECT_TRUE(BarVisible(CMainFrame::kIdToolBox));
}

TEST_F(Presentation, TheWheelAndTheMenuTurnThePages) {
  MakePages();
  Present();
  vel::SimulateWheel(view, CPoint(50, 50), -120);  // toward the user
  EXPECT_EQ(doc->m_nCurrentPage, 1);
  Paint(view);
  EXPECT_EQ(PageCentre(), kColours[1]);
  vel::SimulateWheel(view, CPoint(50, 50), 120);
  EXPECT_EQ(doc->m_nCurrentPage, 0);

  // The right button opens the presentation's menu; its items are enabled by where the show is.
  std::vector<std::pair<UINT, bool>> states;
  UINT choice = 33311;
  vel::PopupMenuChooser chooser([&](CMenu* pMenu, CPoint) {
    states.clear();
    for (UINT i = 0; i < pMenu->GetMenuItemCount(); ++i) {
      const UINT id = pMenu->GetMenuItemID(static_cast<int>(i));
      if (id != 0) states.emplace_back(id, !(pMenu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED));
    }
    return choice;
  });
  vel::SimulateMouseDown(view, vel::MouseButton::Right, CPoint(60, 60));
  vel::SimulateMouseUp(view, vel::MouseButton::Right, CPoint(60, 60));
  vel::ProcessPendingMessages();
  EXPECT_EQ(chooser.Calls(), 1);
  const std::vector<std::pair<UINT, bool>> atFirst = {
      {33306, false}, {33308, true}, {33310, false}, {33311, true}, {33309, true}};
  EXPECT_EQ(states, atFirst);
  EXPECT_EQ(doc->m_nCurrentPage, 2);  // last page

  struct Step {
    UINT command;
    int page;
  } steps[] = {{33308, 2}, {33306, 1}, {33310, 0}, {33306, 0}, {33311, 2}, {33308, 2}};
  for (const Step& step : steps) {
    program->Command(step.command);
    EXPECT_EQ(doc->m_nCurrentPage, step.page) << step.command;
  }
  EXPECT_FALSE(program->IsEnabled(33308));
  EXPECT_FALSE(program->IsEnabled(33311));
  EXPECT_TRUE(program->IsEnabled(33306));

  program->Command(33309);
  EXPECT_FALSE(program->main->IsPresentationMode());
}

TEST_F(Presentation, OtherKeysTurnNoPage) {
  MakePages();
  Present();
  // '"' and '!' among them: their key-downs never reach the view, nor do the characters they type.
  vel::SimulateKeyDown(view, '2', "\"", vel::kShift);
  vel::SimulateKeyDown(view, '1', "!", vel::kShift);
  vel::SimulateKeyDown(view, 'A', "a");
  vel::SimulateKeyDown(view, VK_SPACE, " ");
  vel::ProcessPendingMessages();
  EXPECT_EQ(doc->m_nCurrentPage, 0);
  EXPECT_TRUE(program->main->IsPresentationMode());
}

TEST_F(Presentation, AutoScrollTurnsThePagesRoundOnItsTimer) {
  MakePages();
  view->m_bPresentationAutoScroll = TRUE;
  view->m_nPresentationTimer = 4;
  EXPECT_FALSE(vel::HasTimer(view, CDrawView::kPresentationTimer));
  Present();
  EXPECT_EQ(vel::TimerElapse(view, CDrawView::kPresentationTimer), 2000u);
  for (int expected : {1, 2, 0, 1}) {
    ASSERT_TRUE(vel::FireTimer(view, CDrawView::kPresentationTimer));
    EXPECT_EQ(doc->m_nCurrentPage, expected);
    EXPECT_EQ(vel::TimerElapse(view, CDrawView::kPresentationTimer), 2000u);
  }
  Present();
  EXPECT_FALSE(vel::HasTimer(view, CDrawView::kPresentationTimer));
}

TEST_F(Presentation, WithoutAutoScrollNoTimerRuns) {
  MakePages();
  view->m_bPresentationAutoScroll = FALSE;
  Present();
  EXPECT_FALSE(vel::HasTimer(view, CDrawView::kPresentationTimer));
}

TEST_F(Presentation, ThePageTakesOneOverOnePointTwoOfTheScreenAlongItsLongerSide) {
  struct Case {
    LONG width, height;
    bool byWidth;
  } cases[] = {{297000, 210000, true}, {210000, 297000, false}, {200000, 200000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    doc->m_workSize = CSize(c.width, c.height);
    Present();
    CRect client;
    view->GetClientRect(&client);
    const CRect page = view->m_rcPresentationPage;
    const double expected = (c.byWidth ? client.Width() : client.Height()) / 1.2;
    EXPECT_NEAR(c.byWidth ? page.Width() : page.Height(), expected, 1.0);
    EXPECT_NEAR(double(page.Width()) / page.Height(), double(c.width) / c.height, 0.01);
    // Centred.
    EXPECT_NEAR(page.CenterPoint().x, client.CenterPoint().x, 1);
    EXPECT_NEAR(page.CenterPoint().y, client.CenterPoint().y, 1);
    // The paper inside, the background around it.
    EXPECT_EQ(PixelAt(view, CPoint(page.left + 2, page.top + 2)), doc->m_paperColor);
    Present();
  }
}

TEST_F(Presentation, TheBackgroundIsThePagesGradientOrThePaper) {
  constexpr COLORREF kDefaultBackground = RGB(0, 0, 255);
  MakePages();
  // The show starts on the first page.
  int32_t* words = doc->m_pages[0]->GetSettings();
  // A one-colour gradient: its colour everywhere outside the page.
  GradationRecord rec;
  std::memcpy(static_cast<void*>(&rec), words + 9, sizeof rec);
  rec.stops[0].colour = rec.stops[1].colour = RGB(10, 200, 30);
  std::memcpy(words + 9, &rec, sizeof rec);
  for (const BOOL gradient : {TRUE, FALSE}) {
    view->m_bPresentationGradient = gradient;
    Present();
    EXPECT_EQ(PixelAt(view, CPoint(3, 3)), gradient ? RGB(10, 200, 30) : doc->m_paperColor);
    // The second page keeps the default background, blue at its left edge; so does the third.
    const COLORREF first = PixelAt(view, CPoint(3, 3));
    program->Command(33308);
    Paint(view);
    EXPECT_EQ(PixelAt(view, CPoint(3, 3)), gradient ? kDefaultBackground : doc->m_paperColor);
    program->Command(33308);
    Paint(view);
    EXPECT_EQ(PixelAt(view, CPoint(3, 3)), gradient ? kDefaultBackground : doc->m_paperColor);
    program->Command(33310);
    Paint(view);
    EXPECT_EQ(PixelAt(view, CPoint(3, 3)), first);
    Present();
  }
}

TEST_F(Presentation, PaintingLeavesThePagesSettingsAlone) {
  MakePages();
  int32_t before[3][COnePage::kSettingsWords];
  for (int i = 0; i < 3; ++i) std::memcpy(before[i], doc->m_pages[i]->GetSettings(), sizeof before[i]);
  Present();
  program->Command(33308);
  Paint(view);
  Repaint(view);
  program->Command(33311);
  Paint(view);
  Present();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(std::memcmp(before[i], doc->m_pages[i]->GetSettings(), sizeof before[i]), 0) << "page " << i;
}

TEST_F(Presentation, APageWithoutSizeShowsTheBackgroundAlone) {
  MakePages();
  view->m_bPresentationGradient = FALSE;
  for (const CSize size : {CSize(0, 297000), CSize(210000, 0), CSize(-5, -5)}) {
    doc->m_workSize = size;
    Present();
    EXPECT_EQ(view->m_pPresentationPage, nullptr);
    EXPECT_TRUE(view->m_rcPresentationPage.IsRectEmpty());
    Repaint(view);
    EXPECT_EQ(PixelAt(view, CPoint(100, 100)), doc->m_paperColor);
    program->Command(33308);
    Paint(view);
    EXPECT_EQ(doc->m_nCurrentPage, 1);
    Present();
  }
}

// A clock the tests move by hand for the transitions' frames.
class PresentationTransitions : public Presentation {
 protected:
  void SetUp() override {
    Presentation::SetUp();
    ImgSetTransitionClock([this] { return now; });
    MakePages();
    // Every page wipes in from the left in half a second.
    for (auto& pPage : doc->m_pages) {
      pPage->GetSettings()[0] = 2001;
      pPage->GetSettings()[2] = 100;
    }
  }
  void TearDown() override {
    ImgSetTransitionClock(nullptr);
    Presentation::TearDown();
  }
  // The clock moved on and the frame due then shown.
  void Step(int64_t ms) {
    now += ms;
    vel::FireTimer(view, IMG_TRANSITION_TIMER);
  }
  // Points inside the rectangle of every page, a quarter from its left and from its right.
  CPoint LeftPart() { return Inside(0.25); }
  CPoint RightPart() { return Inside(0.75); }
  CPoint Inside(double share) {
    const CPoint a = ToPicture(CPoint(50000, 150000)), b = ToPicture(CPoint(160000, 150000));
    return CPoint(a.x + LONG((b.x - a.x) * share), a.y);
  }
  // A document point of the page as the picture shows it.
  CPoint ToPicture(CPoint doc_) {
    const CRect page = view->m_rcPresentationPage;
    return CPoint(page.left + LONG(double(doc_.x) / doc->m_workSize.cx * page.Width()),
                  page.top + LONG(double(doc_.y) / doc->m_workSize.cy * page.Height()));
  }
  int64_t now = 1000;
};

TEST_F(PresentationTransitions, APageChangePlaysThePagesTransitionAndARepaintNone) {
  Present();  // the first page, by its transition
  Step(600);
  EXPECT_FALSE(ImgTransitionRunning(view));
  EXPECT_EQ(PixelAt(view, LeftPart()), kColours[0]);

  program->Command(33308);
  Paint(view);
  EXPECT_TRUE(ImgTransitionRunning(view));
  Step(250);  // half way: the new page on the left half of the window, the old on the right
  EXPECT_EQ(PixelAt(view, LeftPart()), kColours[1]);
  EXPECT_EQ(PixelAt(view, RightPart()), kColours[0]);
  Step(300);
  EXPECT_FALSE(ImgTransitionRunning(view));
  EXPECT_EQ(PixelAt(view, RightPart()), kColours[1]);

  // Uncovered or repainted without a page change: the page at once.
  Repaint(view);
  EXPECT_FALSE(ImgTransitionRunning(view));
  EXPECT_EQ(PixelAt(view, LeftPart()), kColours[1]);
  EXPECT_EQ(PixelAt(view, RightPart()), kColours[1]);
}

TEST_F(PresentationTransitions, APageKeyDuringATransitionStartsTheNext) {
  Present();
  Step(600);
  program->Command(33308);
  Paint(view);
  Step(250);
  program->Command(33311);
  Paint(view);
  EXPECT_TRUE(ImgTransitionRunning(view));
  Step(250);
  // From what the window showed: the second page's left half and the first page's right half.
  EXPECT_EQ(PixelAt(view, LeftPart()), kColours[2]);
  EXPECT_EQ(PixelAt(view, RightPart()), kColours[0]);
  Step(300);
  EXPECT_EQ(PixelAt(view, RightPart()), kColours[2]);
}

TEST_F(PresentationTransitions, APageWithoutATransitionIsShownAtOnce) {
  for (int code : {0, 1000, 4242}) {
    SCOPED_TRACE(code);
    doc->m_pages[1]->GetSettings()[0] = code;
    Present();
    Step(600);
    program->Command(33308);
    Paint(view);
    EXPECT_FALSE(ImgTransitionRunning(view));
    EXPECT_EQ(PixelAt(view, RightPart()), kColours[1]);
    Present();
  }
}

}  // namespace
}  // namespace vtest
