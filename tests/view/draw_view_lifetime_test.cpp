// A drawing window's view: what it takes from the main frame and the profile when it opens, how
// it follows the settings, what it writes when it closes, and the update hints.
#include <gtest/gtest.h>

#include "platform/framework/window_seams.h"
#include "platform/gdi/gdi_const.h"
#include "platform/system/profile.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

class DrawViewLifetime : public ViewTest {};

// The client area as the fitting measures it, the scroll bars taken away for the moment.
CRect ClientWithoutBars(CDrawView* view) {
  const CSize total = view->GetTotalSize();
  const CPoint pos = view->GetScrollPosition();
  view->SetScrollSizes(MM_TEXT, CSize(1, 1));
  CRect client;
  view->GetClientRect(&client);
  view->SetScrollSizes(MM_TEXT, total);
  view->ScrollToPosition(pos);
  return client;
}

TEST_F(DrawViewLifetime, ANewWindowShowsTheWholePageCentredWithTheFramesDefaults) {
  // The whole-page fit measures the client area without scroll bars: the page takes 1/1.2 of the
  // limiting extent.
  CRect client = ClientWithoutBars(view);
  ASSERT_GT(client.Width(), 200);
  const double W = doc->m_workSize.cx, H = doc->m_workSize.cy;
  const double px = view->m_screenMapper.m_pixelsPerUnitX;
  const double expected = W / H > double(client.Width()) / client.Height()
                              ? client.Width() / (px * W * 1.2)
                              : client.Height() / (view->m_screenMapper.m_pixelsPerUnitY * H * 1.2);
  EXPECT_DOUBLE_EQ(view->m_screenMapper.m_zoom, expected);
  EXPECT_NEAR(px, 96 * kInchPerDocUnit, 1e-12);
  view->GetClientRect(&client);
  // The page's top left is where the page origin puts it, and the page sits in the middle.
  CPoint topLeft(0, 0), bottomRight(doc->m_workSize.cx, doc->m_workSize.cy);
  view->DocToClient(topLeft);
  view->DocToClient(bottomRight);
  topLeft.Offset(-view->GetScrollPosition().x, -view->GetScrollPosition().y);
  bottomRight.Offset(-view->GetScrollPosition().x, -view->GetScrollPosition().y);
  EXPECT_NEAR(topLeft.x, client.Width() - bottomRight.x, 2);
  EXPECT_NEAR(topLeft.y, client.Height() - bottomRight.y, 2);

  EXPECT_TRUE(view->m_bGrid);
  EXPECT_EQ(view->m_nGridGap, 5000);
  EXPECT_TRUE(view->m_bSnapToGrid);
  EXPECT_TRUE(view->m_bSnapToGuides);  // the frame's default
  EXPECT_EQ(view->m_nUndoLimit, 5);
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  EXPECT_TRUE(view->m_bActive);
  EXPECT_EQ(doc->m_pView, view);
  CChildFrame* frame = view->GetChildFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->m_wndRulerTop.m_pView, view);
  EXPECT_EQ(frame->m_wndPageTabs.m_nPageCount, 1);
}

TEST_F(DrawViewLifetime, TheStoredZoomServesOnlyUntilTheWholePageFit) {
  doc->m_zoom = 3.0;
  view->OnInitialUpdate();
  const double fitted = view->m_screenMapper.m_zoom;
  EXPECT_NE(fitted, 3.0);
  view->m_screenMapper.m_zoom = 2.5;
  vel::ProcessPendingMessages();  // the fit posted by the initial update
  EXPECT_DOUBLE_EQ(view->m_screenMapper.m_zoom, fitted);
}

TEST_F(DrawViewLifetime, ClosingWritesTheGridAndSnapFlagsWhichTheFrameReadsOnce) {
  view->m_bGrid = FALSE;
  view->m_bSnapToGrid = FALSE;
  view->m_bSnapToGuides = TRUE;
  doc->OnCloseDocument();
  EXPECT_EQ(GetProfileInt("SetUp Setion", "View Grid Check", 7), 0u);
  EXPECT_EQ(GetProfileInt("SetUp Setion", "OrderToGride", 7), 0u);
  EXPECT_EQ(GetProfileInt("SetUp Setion", "OrderToGrideLine", 7), 1u);
  // A new window takes the frame's copies, read when the frame was made.
  CDrawDoc* second = program->NewDrawing();
  EXPECT_TRUE(DrawingProgram::ViewOf(second)->m_bGrid);
  program->main->LoadSettings();
  CDrawDoc* third = program->NewDrawing();
  EXPECT_FALSE(DrawingProgram::ViewOf(third)->m_bGrid);
}

TEST_F(DrawViewLifetime, SettingsLowerTheUndoLimitAndTrimButZeroOnlyLifts) {
  for (int i = 0; i < 5; ++i) {
    view->Select(AddObject(doc, MakeRect(1000 * i, 0, 1000 * i + 500, 500)));
    ASSERT_TRUE(view->DoAction(0));
  }
  ASSERT_EQ(view->GetUndoCount(), 5);
  WriteProfileInt("SetUp Setion", "UndoCount", 2);
  view->ApplySettings(FALSE);
  EXPECT_EQ(view->m_nUndoLimit, 2);
  EXPECT_EQ(view->GetUndoCount(), 2);
  EXPECT_EQ(view->GetUndoList().size(), 2u);
  WriteProfileInt("SetUp Setion", "UndoCount", 0);
  view->ApplySettings(FALSE);
  EXPECT_EQ(view->m_nUndoLimit, 0);
  EXPECT_EQ(view->GetUndoCount(), 2);
  WriteProfileInt("SetUp Setion", "UndoCount", 5);
}

TEST_F(DrawViewLifetime, SettingsTakeTheGridSnapAndStepAndRefitAChangedPaper) {
  WriteProfileInt("SetUp Setion", "Gridsize", 2500);
  WriteProfileInt("SetUp Setion", "OrderToGridGap", 4);
  WriteProfileInt("SetUp Setion", "MoveUnit", 300);
  WriteProfileInt("SetUp Setion", "KnifeWidth (1/1000mm)", 70);
  doc->m_workSize = CSize(100000, 50000);
  view->ApplySettings(TRUE);
  EXPECT_EQ(view->m_nGridGap, 2500);
  EXPECT_EQ(view->m_nGridSnapGap, 4);
  EXPECT_FALSE(view->m_bSnapToGuides);  // "OrderToGrideLine" defaults to off here
  EXPECT_EQ(view->m_nMoveUnit, 300);
  EXPECT_EQ(program->main->m_nKnifeWidth, 70);
  const CRect client = ClientWithoutBars(view);
  const double wide = client.Width() / (view->m_screenMapper.m_pixelsPerUnitX * 100000 * 1.2);
  const double high = client.Height() / (view->m_screenMapper.m_pixelsPerUnitY * 50000 * 1.2);
  EXPECT_DOUBLE_EQ(view->m_screenMapper.m_zoom, 2.0 > double(client.Width()) / client.Height() ? wide : high);
  for (const char* key : {"Gridsize", "OrderToGridGap", "MoveUnit", "KnifeWidth (1/1000mm)"})
    WriteProfileString("SetUp Setion", key, nullptr);
}

TEST_F(DrawViewLifetime, ObjectsLeavingTheDocumentLeaveTheSelectionUnlessItIsTheViewsOwnList) {
  CDrawObj* a = AddObject(doc, MakeRect(0, 0, 1000, 1000));
  CDrawObj* b = AddObject(doc, MakeRect(2000, 0, 3000, 1000));
  view->Select(a);
  view->Select(b, TRUE);
  CDrawObjListHint own(&view->m_selection);
  doc->UpdateAllViews(nullptr, kHintRemoving, &own);
  EXPECT_EQ(view->m_selection.size(), 2u);
  const CDrawObjList leaving{b};
  CDrawObjListHint other(&leaving);
  doc->UpdateAllViews(nullptr, kHintRemoving, &other);
  EXPECT_EQ(view->m_selection, CDrawObjList{a});
}

}  // namespace
}  // namespace vtest
