// The Hanja input aid driven as a user drives it: text in the edit field, clicks into it, the
// mouse over the candidate grid, clicks on candidates, the scroll bar; what the grid and the
// panel draw is read back from their windows' back images.
#include "text/hanja_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/codec.h"
#include "platform/framework/scroll_view.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/sys_color.h"

namespace {

// Korean text from its bytes in the Korean code.
std::string Korean(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return EucKrToUtf8(s);
}

const std::string kGa = Korean({0xB0, 0xA1});     // 가: 29 Hanja from 0xCAA1
const std::string kGak = Korean({0xB0, 0xA2});    // 각: 11 Hanja from 0xCABE
const std::string kGi = Korean({0xB1, 0xE2});     // 기: 64 Hanja from 0xD0EA
const std::string kGat = Korean({0xB0, 0xA4});    // 갇: no Hanja
const std::string kPoint = Korean({0xA2, 0xD1});  // a symbol

class HanjaPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The grid gets 320 x 160 pixels: cells of 40 x 40.
    ASSERT_TRUE(panel.Create(nullptr, "Hanja", WS_OVERLAPPEDWINDOW, CRect(0, 0, 352, 260), nullptr, 0));
    panel.ShowWindow(SW_SHOW);
    // The window's rectangle holds the window system's frame: the client area is made 352 x 260.
    CRect whole, client;
    panel.GetWindowRect(&whole);
    panel.GetClientRect(&client);
    panel.SetWindowPos(nullptr, 0, 0, 352 + whole.Width() - client.Width(),
                       260 + whole.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    CRect rc;
    grid().GetClientRect(&rc);
    ASSERT_EQ(rc, CRect(0, 0, 320, 160));
  }

  CHanjaGrid& grid() { return panel.m_grid; }
  CHanjaEdit& edit() { return panel.m_edit; }

  void ClickFieldAt(int x) {
    vel::SimulateMouseDown(&edit(), vel::MouseButton::Left, CPoint(x, 12));
    vel::SimulateMouseUp(&edit(), vel::MouseButton::Left, CPoint(x, 12));
  }
  // The user's click into the field that puts the caret at pos: the leftmost point that does.
  void ClickField(int pos) {
    CRect rc;
    edit().GetClientRect(&rc);
    int lo = 0, hi = rc.right - 1;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      ClickFieldAt(mid);
      if (Sel().first >= pos)
        hi = mid;
      else
        lo = mid + 1;
    }
    ClickFieldAt(lo);
    ASSERT_EQ(Sel(), std::make_pair(pos, pos));
  }
  CPoint CellCentre(int cell) const {
    const CRect rc = panel.m_grid.CellRect(cell);
    return CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
  // The mouse over a cell, then a click on it.
  void Pick(int cell) {
    vel::SimulateMouseMove(&grid(), CellCentre(cell));
    vel::SimulateMouseDown(&grid(), vel::MouseButton::Left, CellCentre(cell));
    vel::SimulateMouseUp(&grid(), vel::MouseButton::Left, CellCentre(cell));
  }
  std::pair<int, int> Sel() {
    int s = 0, e = 0;
    edit().GetSel(s, e);
    return {s, e};
  }
  std::string Hanja(WORD code) { return Korean({code >> 8, code & 0xFF}); }

  // Whether a cell shows a character: dark pixels inside its edges.
  bool CellHasInk(int cell) {
    const CRect rc = grid().CellRect(cell);
    for (int y = rc.top + 3; y < rc.bottom - 3; ++y)
      for (int x = rc.left + 3; x < rc.right - 3; ++x)
        if (GetGValue(vel::GetBackImagePixel(&grid(), x, y)) < 128) return true;
    return false;
  }
  // The pixel inside the outer ring of a cell's edge: black when sunken, white when raised.
  COLORREF EdgePixel(int cell) {
    const CRect rc = grid().CellRect(cell);
    return vel::GetBackImagePixel(&grid(), rc.left + 1, rc.top + 1);
  }

  CHanjaPanel panel;
};

TEST_F(HanjaPanelTest, TheFirstReadingFillsFourRowsFromTheFirstHanjaWithoutScrolling) {
  edit().SetWindowText(kGa);
  ClickField(0);
  EXPECT_EQ(panel.m_syllable[0], 0xB0);
  EXPECT_EQ(panel.m_syllable[1], 0xA1);
  EXPECT_EQ(grid().m_nCount, 29);
  EXPECT_EQ(grid().m_nRowRange, 0);  // ceil(29 / 8) - 4 is below 1
  int lo = -1, hi = -1;
  panel.m_scrollBar.GetScrollRange(&lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);
  EXPECT_EQ(grid().CandidateCode(0), 0xCAA1);
  EXPECT_EQ(grid().CandidateCode(28), 0xCABD);

  grid().UpdateWindow();
  for (int cell = 0; cell < CHanjaGrid::kCells; ++cell) {
    SCOPED_TRACE(cell);
    EXPECT_EQ(grid().HasCandidate(cell), cell < 29);
    EXPECT_EQ(CellHasInk(cell), cell < 29);    // rows 0 to 3, the last with five
    EXPECT_EQ(EdgePixel(cell), RGB(0, 0, 0));  // all sunken: nothing raised yet
  }
  EXPECT_EQ(vel::GetBackImagePixel(&grid(), 20, 20), RGB(255, 255, 255));  // the cells' background
}

TEST_F(HanjaPanelTest, CharactersWithoutHanjaShowAnEmptyGrid) {
  for (const std::string& text : {std::string("A"), kPoint, kGat}) {
    edit().SetWindowText(kGa + text);
    ClickField(0);
    ASSERT_EQ(grid().m_nCount, 29);
    ClickField(1);
    SCOPED_TRACE(text);
    EXPECT_EQ(grid().m_nCount, 0);
    EXPECT_EQ(grid().m_nRowRange, 0);
    grid().UpdateWindow();
    for (int cell = 0; cell < CHanjaGrid::kCells; ++cell) {
      EXPECT_FALSE(grid().HasCandidate(cell));
      EXPECT_FALSE(CellHasInk(cell)) << cell;
    }
    // The mouse raises nothing, and a click replaces nothing.
    Pick(0);
    EXPECT_EQ(edit().GetWindowText(), kGa + text);
  }
}

TEST_F(HanjaPanelTest, CellsDivideTheClientAreaAndPointsFindTheirCell) {
  EXPECT_EQ(grid().m_cxCell, 40);
  EXPECT_EQ(grid().m_cyCell, 40);
  EXPECT_EQ(grid().CellRect(0), CRect(0, 0, 40, 40));
  EXPECT_EQ(grid().CellRect(9), CRect(40, 40, 80, 80));
  EXPECT_EQ(grid().CellRect(31), CRect(280, 120, 320, 160));
  EXPECT_EQ(grid().CellAt(0, 0), 0);
  EXPECT_EQ(grid().CellAt(39, 39), 0);
  EXPECT_EQ(grid().CellAt(40, 39), 1);
  EXPECT_EQ(grid().CellAt(45, 41), 9);
  EXPECT_EQ(grid().CellAt(319, 159), 31);
  // A size that does not divide leaves the rest unused; a grid too small for cells has none.
  grid().MoveWindow(8, 92, 327, 166);
  EXPECT_EQ(grid().m_cxCell, 40);
  EXPECT_EQ(grid().m_cyCell, 41);
  grid().MoveWindow(8, 92, 7, 3);
  EXPECT_EQ(grid().CellAt(5, 1), -1);
  vel::SimulateMouseMove(&grid(), CPoint(5, 1));
  vel::SimulateMouseDown(&grid(), vel::MouseButton::Left, CPoint(5, 1));
  EXPECT_EQ(grid().m_nHighlight, -1);
}

TEST_F(HanjaPanelTest, TheMouseRaisesTheCellWithACandidateUnderIt) {
  edit().SetWindowText(kGa);
  ClickField(0);
  grid().UpdateWindow();
  vel::SimulateMouseMove(&grid(), CellCentre(10));
  EXPECT_EQ(grid().m_nHighlight, 10);
  EXPECT_EQ(EdgePixel(10), RGB(255, 255, 255));  // drawn at once, raised
  EXPECT_TRUE(CellHasInk(10));
  BYTE code[3] = {1, 1, 1};
  grid().GetCandidateCode(code);
  EXPECT_EQ(code[0], 0xCA);
  EXPECT_EQ(code[1], 0xA1 + 10);
  EXPECT_EQ(code[2], 0);

  vel::SimulateMouseMove(&grid(), CellCentre(11));
  EXPECT_EQ(grid().m_nHighlight, 11);
  EXPECT_EQ(EdgePixel(10), RGB(0, 0, 0));  // sunken again
  EXPECT_EQ(EdgePixel(11), RGB(255, 255, 255));
  EXPECT_TRUE(CellHasInk(10));  // its candidate stays

  // A cell beyond the candidates keeps the raised cell where it was.
  vel::SimulateMouseMove(&grid(), CellCentre(30));
  EXPECT_EQ(grid().m_nHighlight, 11);
  // A full paint draws the raised cell raised and every other one sunken.
  grid().Invalidate();
  grid().UpdateWindow();
  EXPECT_EQ(EdgePixel(11), RGB(255, 255, 255));
  EXPECT_EQ(EdgePixel(10), RGB(0, 0, 0));
  EXPECT_EQ(EdgePixel(30), RGB(0, 0, 0));
}

TEST_F(HanjaPanelTest, AClickReplacesTheSyllableAndMovesToTheNextOneWithHanja) {
  edit().SetWindowText(kGa + "A" + kGat + kGak + kGa);
  ClickField(0);
  Pick(3);
  EXPECT_EQ(edit().GetWindowText(), Hanja(0xCAA4) + "A" + kGat + kGak + kGa);
  EXPECT_EQ(panel.m_strSyllable, "\xB0\xA1");  // the syllable just replaced
  // "A" and 갇 have no Hanja: 각 is the next syllable.
  EXPECT_EQ(Sel(), std::make_pair(3, 4));
  EXPECT_EQ(panel.m_syllable[1], 0xA2);
  EXPECT_EQ(grid().m_nCount, 11);
  EXPECT_EQ(grid().CandidateCode(0), 0xCABE);

  // The highlight stays on cell 3; clicking it again replaces 각 and goes on to 가.
  Pick(3);
  EXPECT_EQ(edit().GetWindowText(), Hanja(0xCAA4) + "A" + kGat + Hanja(0xCAC1) + kGa);
  EXPECT_EQ(Sel(), std::make_pair(4, 5));
  EXPECT_EQ(grid().m_nCount, 29);

  // The last syllable: nothing follows, the caret stays after the replaced character.
  Pick(0);
  EXPECT_EQ(edit().GetWindowText(), Hanja(0xCAA4) + "A" + kGat + Hanja(0xCAC1) + Hanja(0xCAA1));
  EXPECT_EQ(Sel(), std::make_pair(5, 5));
}

TEST_F(HanjaPanelTest, WithTheShowFlagTheNextCharacterBecomesTheSyllableWhateverItIs) {
  panel.m_bShow = TRUE;
  edit().SetWindowText(kGa + "A" + kGak);
  ClickField(0);
  Pick(1);
  EXPECT_EQ(edit().GetWindowText(), Hanja(0xCAA2) + "A" + kGak);
  EXPECT_EQ(Sel(), std::make_pair(1, 2));
  EXPECT_EQ(panel.m_syllable[0], 'A');
  EXPECT_EQ(grid().m_nCount, 0);  // the grid follows the new syllable
  grid().UpdateWindow();
  EXPECT_FALSE(CellHasInk(1));
}

TEST_F(HanjaPanelTest, WithoutAFollowingSyllableTheReplacedCharacterStaysSelected) {
  edit().SetWindowText(kGa + "AB" + kGat);
  ClickField(0);
  Pick(2);
  EXPECT_EQ(edit().GetWindowText(), Hanja(0xCAA3) + "AB" + kGat);
  EXPECT_EQ(Sel(), std::make_pair(0, 1));
  EXPECT_EQ(grid().m_nCount, 0);  // nothing is left to replace
}

TEST_F(HanjaPanelTest, TheSearchForTheNextSyllableGoesByCharactersNotBytes) {
  // The symbols 0xA1B0 and 0xA1A1 have no Hanja, but the bytes B0 A1 across them spell 가; taking
  // them for a syllable would select half of each and overwrite both with the next click.
  const std::string symbols = Korean({0xA1, 0xB0, 0xA1, 0xA1});
  edit().SetWindowText(kGa + symbols);
  ClickField(0);
  Pick(0);
  EXPECT_EQ(edit().GetWindowText(), Hanja(0xCAA1) + symbols);
  EXPECT_EQ(Sel(), std::make_pair(0, 1));
  Pick(0);
  EXPECT_EQ(edit().GetWindowText(), Hanja(0xCAA1) + symbols);  // 伽 has no reading of its own
}

TEST_F(HanjaPanelTest, AtTheEndOfTheTextTheLastCharacterIsReplaced) {
  edit().SetWindowText(kGi + kGa);
  ClickField(1);  // the grid shows 가
  ClickField(2);  // the end: the syllable stays
  EXPECT_EQ(grid().m_nCount, 29);
  Pick(5);
  EXPECT_EQ(edit().GetWindowText(), kGi + Hanja(0xCAA6));
  EXPECT_EQ(Sel(), std::make_pair(2, 2));

  // A last character of one byte is replaced alone, without touching the one before it.
  edit().SetWindowText(kGa + "x");
  ClickField(0);
  edit().SetSel(2, 2);
  Pick(1);
  EXPECT_EQ(edit().GetWindowText(), kGa + Hanja(0xCAA2));

  // An empty field has nothing to replace.
  edit().SetWindowText("");
  Pick(1);
  EXPECT_EQ(edit().GetWindowText(), "");
}

TEST_F(HanjaPanelTest, OnlyTheReplacedCharacterChangesInTheField) {
  // 똠 and the emoji are not characters of the Korean code; they stay as they are.
  edit().SetWindowText("똠😀" + kGa + "é");
  ClickField(3);  // after the emoji's two positions
  EXPECT_EQ(grid().m_nCount, 29);
  Pick(4);
  EXPECT_EQ(edit().GetWindowText(), "똠😀" + Hanja(0xCAA5) + "é");
  EXPECT_EQ(Sel(), std::make_pair(3, 4));  // é has no reading
}

TEST_F(HanjaPanelTest, TheWidenFlagTakesTheCharacterBeforeTheCaret) {
  edit().SetWindowText(kGa + kGak);
  ClickField(0);
  edit().SetSel(1, 1);  // the caret moved on after 가 was typed
  grid().m_bWidenSelection = TRUE;
  Pick(7);
  EXPECT_FALSE(grid().m_bWidenSelection);
  EXPECT_EQ(edit().GetWindowText(), Hanja(0xCAA8) + kGak);
  EXPECT_EQ(Sel(), std::make_pair(1, 2));
}

TEST_F(HanjaPanelTest, AClickRepaintsTheTextRectangleAndTheMarkerWhenAsked) {
  edit().SetWindowText(kGa + kGa);
  ClickField(0);
  panel.UpdateWindow();
  grid().m_bRepaintMarker = TRUE;
  Pick(0);
  EXPECT_FALSE(grid().m_bRepaintMarker);
  CRect update;
  ASSERT_TRUE(panel.GetUpdateRect(&update));
  CRect both;
  both.UnionRect(panel.m_rcText, panel.MarkerRect());
  CRect inter;
  inter.IntersectRect(update, both);
  EXPECT_EQ(inter, both);
}

TEST_F(HanjaPanelTest, ScrollCodesMoveTheRowsWithinTheRange) {
  edit().SetWindowText(kGi);
  ClickField(0);
  ASSERT_EQ(grid().m_nCount, 64);
  EXPECT_EQ(grid().m_nRowRange, 4);  // 8 rows, 4 shown
  grid().UpdateWindow();
  EXPECT_TRUE(CellHasInk(31));

  struct Step {
    UINT code;
    int row;
  } steps[] = {
      {SB_LINEDOWN, 1},
      {SB_LINEDOWN, 2},
      {SB_LINEUP, 1},
      {SB_PAGEDOWN, 4},
      {SB_LINEDOWN, 4},
      {SB_PAGEUP, 0},
      {SB_LINEUP, 0},
      {SB_BOTTOM, 4},
      {SB_TOP, 0},
      {SB_LINEDOWN, 1},
      // Dragging the thumb and the end of scrolling change nothing.
      {SB_THUMBTRACK, 1},
      {SB_THUMBPOSITION, 1},
      {SB_ENDSCROLL, 1},
  };
  for (const Step& s : steps) {
    panel.SendMessage(WM_VSCROLL, MAKEWPARAM(s.code, 3), reinterpret_cast<LPARAM>(&panel.m_scrollBar));
    SCOPED_TRACE(s.code);
    EXPECT_EQ(grid().m_nRowOffset, s.row);
    EXPECT_EQ(panel.m_scrollBar.GetScrollPos(), s.row);
  }
  // One row down, each cell shows the candidate of the cell a row below it before.
  EXPECT_EQ(grid().CandidateCode(0), 0xD0EA + 8);
  grid().UpdateWindow();
  EXPECT_TRUE(CellHasInk(31));
  panel.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), reinterpret_cast<LPARAM>(&panel.m_scrollBar));
  grid().UpdateWindow();
  for (int cell = 0; cell < CHanjaGrid::kCells; ++cell) EXPECT_TRUE(grid().HasCandidate(cell)) << cell;
  EXPECT_EQ(grid().CandidateCode(31), 0xD1CB);  // the 64th

  // A new syllable starts again at the first row.
  edit().SetWindowText(kGi + kGi);
  ClickField(1);
  EXPECT_EQ(grid().m_nRowOffset, 0);
  EXPECT_EQ(panel.m_scrollBar.GetScrollPos(), 0);
}

TEST_F(HanjaPanelTest, ScrolledRowsShowTheLaterCandidates) {
  edit().SetWindowText(kGi);
  ClickField(0);
  grid().UpdateWindow();
  // What cell 8 showed at the first row, cell 0 shows one row down.
  std::vector<COLORREF> before;
  const CRect c8 = grid().CellRect(8), c0 = grid().CellRect(0);
  for (int y = 2; y < 38; ++y)
    for (int x = 2; x < 38; ++x) before.push_back(vel::GetBackImagePixel(&grid(), c8.left + x, c8.top + y));
  panel.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(&panel.m_scrollBar));
  grid().UpdateWindow();
  size_t k = 0, differ = 0;
  for (int y = 2; y < 38; ++y)
    for (int x = 2; x < 38; ++x)
      differ += vel::GetBackImagePixel(&grid(), c0.left + x, c0.top + y) != before[k++];
  EXPECT_EQ(differ, 0u);
}

TEST_F(HanjaPanelTest, ChangesAndClicksInTheFieldTellThePanel) {
  edit().SetWindowText(kGa + kGak);
  EXPECT_TRUE(panel.m_bChanged);
  EXPECT_EQ(panel.m_syllable[0], 0);  // the caret is at the end: no syllable yet
  ClickField(0);
  EXPECT_FALSE(panel.m_bChanged);
  EXPECT_EQ(panel.m_syllable[1], 0xA1);
  EXPECT_EQ(grid().m_nCount, 29);

  // Deleting 가 leaves the caret on 각, which becomes the syllable.
  edit().SetFocus();
  vel::SimulateKeyDown(&edit(), VK_DELETE);
  vel::SimulateKeyUp(&edit(), VK_DELETE);
  EXPECT_EQ(edit().GetWindowText(), kGak);
  EXPECT_TRUE(panel.m_bChanged);
  EXPECT_EQ(panel.m_syllable[1], 0xA2);
  EXPECT_EQ(grid().m_nCount, 11);

  // Typing before it keeps it; a click at the end of the text takes no syllable.
  vel::SimulateKeyDown(&edit(), 'A', "a");
  EXPECT_EQ(edit().GetWindowText(), "a" + kGak);
  EXPECT_EQ(panel.m_syllable[1], 0xA2);
  CRect rc;
  edit().GetClientRect(&rc);
  ClickFieldAt(rc.right - 2);
  EXPECT_EQ(Sel(), std::make_pair(2, 2));
  EXPECT_FALSE(panel.m_bChanged);
  EXPECT_EQ(panel.m_syllable[1], 0xA2);
  ClickField(0);
  EXPECT_FALSE(panel.m_bChanged);
  EXPECT_EQ(panel.m_syllable[0], 'a');
  EXPECT_EQ(grid().m_nCount, 0);
}

TEST_F(HanjaPanelTest, ThePanelDrawsTheSyllablesOnlyWithTheShowFlag) {
  edit().SetWindowText(kGa + kGa);
  ClickField(0);
  Pick(0);  // the syllable string is now 가, the current syllable the second 가
  const COLORREF face = GetSysColor(COLOR_3DFACE);
  auto inkIn = [&](const CRect& rc) {
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x)
        if (GetGValue(vel::GetBackImagePixel(&panel, x, y)) < 96) return true;
    return false;
  };
  const CRect text = panel.m_rcText;
  const CRect syllable(text.left - 80, text.top, text.left - 40, text.bottom);
  const CRect marker = panel.MarkerRect();
  panel.Invalidate();
  panel.UpdateWindow();
  EXPECT_FALSE(inkIn(syllable));
  EXPECT_FALSE(inkIn(marker));
  EXPECT_FALSE(inkIn(text));
  EXPECT_EQ(vel::GetBackImagePixel(&panel, text.left + 1, text.top + 1), face);

  panel.m_bShow = TRUE;
  panel.Invalidate();
  panel.UpdateWindow();
  EXPECT_TRUE(inkIn(syllable));
  EXPECT_TRUE(inkIn(marker));
  EXPECT_TRUE(inkIn(text));
  EXPECT_EQ(vel::GetBackImagePixel(&panel, text.right - 1, text.bottom - 1), RGB(0xC0, 0xC0, 0xC0));

  // Without a current syllable only the syllable string is drawn, where the syllable would be.
  panel.m_syllable[0] = panel.m_syllable[1] = 0;
  panel.Invalidate();
  panel.UpdateWindow();
  EXPECT_TRUE(inkIn(syllable));
  EXPECT_FALSE(inkIn(marker));
  EXPECT_FALSE(inkIn(text));
}

}  // namespace
