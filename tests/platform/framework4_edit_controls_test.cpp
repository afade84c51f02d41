// Check list boxes that draw their check boxes and hand the rest of each row to the class; rich
// edits with a default character format, one alignment, text in and out with CR line ends, the
// clipboard and input-method messages; scroll bars that leave their position to the parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/check_list_box.h"
#include "platform/framework/rich_edit_ctrl.h"
#include "platform/framework/scroll_bar.h"
#include "platform/framework/scroll_view.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"

namespace {

constexpr UINT IDC_COLOURS = 1398, IDC_TEXT_BOX = 33230, IDC_BAR = 1501;

// A parent window that logs the control notifications and scroll messages it gets.
class Parent : public CWnd {
 public:
  std::vector<std::string> log;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    log.push_back("cmd " + std::to_string(LOWORD(static_cast<DWORD>(wParam))) + " " +
                  std::to_string(HIWORD(static_cast<DWORD>(wParam))));
    return CWnd::OnCommand(wParam, lParam);
  }
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar) override {
    log.push_back("vscroll " + std::to_string(nSBCode) + " " + std::to_string(nPos));
    if (nSBCode == SB_LINEDOWN) pBar->SetScrollPos(pBar->GetScrollPos() + 1);
    if (nSBCode == SB_LINEUP) pBar->SetScrollPos(pBar->GetScrollPos() - 1);
  }
};

// Rows of colour swatches right of the check boxes.
class ColourCheckList : public CCheckListBox {
 public:
  std::vector<COLORREF> colours;
  std::vector<int> drawnLeft;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    if (dis->itemID >= colours.size()) return;
    drawnLeft.push_back(dis->rcItem.left);
    CDC* dc = CDC::FromHandle(dis->hDC);
    const int saved = dc->SaveDC();
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, colours[dis->itemID]);
    CBrush brush;
    brush.CreateSolidBrush(colours[dis->itemID]);
    dc->SelectObject(&pen);
    dc->SelectObject(&brush);
    dc->Rectangle(dis->rcItem.left + 10, dis->rcItem.top + 2, dis->rcItem.left + 90, dis->rcItem.top + 15);
    dc->RestoreDC(saved);
  }
};

class FrameworkEditControls : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
  }
  Parent parent;
};

TEST_F(FrameworkEditControls, ACheckListDrawsItsBoxesAndTicksRowsByClicksAndTheSpaceBar) {
  ColourCheckList list;
  list.colours = {RGB(255, 0, 0), RGB(0, 0, 255)};
  ASSERT_TRUE(list.Create(
      WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_DISABLENOSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
      CRect(10, 10, 150, 275), &parent, IDC_COLOURS));
  list.AddString("1");
  list.AddString("2");
  EXPECT_EQ(list.GetCheck(0), 0);
  const int h = list.GetItemHeight(0);
  ASSERT_GE(h, 13);

  vel::PresentNow(&list);
  const int box = CCheckListBox::CheckBoxWidth();
  ASSERT_FALSE(list.drawnLeft.empty());
  EXPECT_EQ(list.drawnLeft.front(), box);  // the row begins right of its check box
  EXPECT_EQ(vel::GetBackImagePixel(&list, box + 50, h + h / 2), RGB(0, 0, 255));

  // A click on the box ticks the row and tells the parent; a click on the text does not.
  vel::SimulateMouseDown(&list, vel::MouseButton::Left, CPoint(6, h + h / 2));
  vel::SimulateMouseUp(&list, vel::MouseButton::Left, CPoint(6, h + h / 2));
  EXPECT_EQ(list.GetCheck(1), 1);
  vel::SimulateMouseDown(&list, vel::MouseButton::Left, CPoint(box + 40, h / 2));
  vel::SimulateMouseUp(&list, vel::MouseButton::Left, CPoint(box + 40, h / 2));
  EXPECT_EQ(list.GetCheck(0), 0);
  EXPECT_EQ(list.GetCurSel(), 0);
  vel::SimulateKeyDown(&list, VK_SPACE, " ");
  EXPECT_EQ(list.GetCheck(0), 1);
  const std::string changed = "cmd " + std::to_string(IDC_COLOURS) + " " + std::to_string(CLBN_CHKCHANGE);
  EXPECT_EQ(std::count(parent.log.begin(), parent.log.end(), changed), 2);
  // The check box is drawn with its tick.
  vel::PresentNow(&list);
  EXPECT_EQ(vel::GetBackImagePixel(&list, 1, h / 2), RGB(0, 0, 0));  // the box's frame
  list.Enable(1, FALSE);
  vel::SimulateMouseDown(&list, vel::MouseButton::Left, CPoint(6, h + h / 2));
  EXPECT_EQ(list.GetCheck(1), 1);  // a disabled row keeps its check
}

TEST_F(FrameworkEditControls, ARichEditGivesItsTextOutWithCrLineEndsAndTakesAnyLineEndIn) {
  CRichEditCtrl edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_SUNKEN, CRect(10, 10, 210, 110), &parent,
                          IDC_TEXT_BOX));
  // Streamed in as plain text through the callback, a piece at a time.
  struct Source {
    std::string text;
    static DWORD Read(DWORD_PTR cookie, BYTE* buf, LONG cb, LONG* pcb) {
      auto* s = reinterpret_cast<std::string*>(cookie);
      const LONG n = std::min<LONG>(cb, static_cast<LONG>(std::min<size_t>(s->size(), 3)));
      std::copy(s->begin(), s->begin() + n, buf);
      s->erase(0, static_cast<size_t>(n));
      *pcb = n;
      return 0;
    }
  };
  std::string cookie = "一行目\r\n二行目\n三\r四";
  EDITSTREAM in;
  in.dwCookie = reinterpret_cast<DWORD_PTR>(&cookie);
  in.pfnCallback = &Source::Read;
  EXPECT_EQ(edit.SendMessage(EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&in)), 28);
  EXPECT_EQ(edit.GetWindowText(), "一行目\r二行目\r三\r四");

  edit.SetSel(0, -1);
  std::string selected;
  EXPECT_EQ(edit.SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(&selected)), 27);
  EXPECT_EQ(selected, "一行目\r二行目\r三\r四");
  EXPECT_EQ(edit.GetSelText(), selected);

  // Out through a stream too.
  std::string out;
  EDITSTREAM es;
  es.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
  es.pfnCallback = [](DWORD_PTR cookie, BYTE* buf, LONG cb, LONG* pcb) -> DWORD {
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buf),
                                                   static_cast<size_t>(cb));
    *pcb = cb;
    return 0;
  };
  edit.StreamOut(SF_TEXT, es);
  EXPECT_EQ(out, selected);
}

TEST_F(FrameworkEditControls, ARichEditTypesWithItsDefaultFormatAndTakesClipboardAndInputMethodMessages) {
  CRichEditCtrl edit;
  ASSERT_TRUE(
      edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(10, 10, 210, 110), &parent, IDC_TEXT_BOX));
  CHARFORMAT cf;
  edit.GetDefaultCharFormat(cf);
  cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_FACE | CFM_SIZE;
  cf.dwEffects = 0;
  cf.yHeight = 30 * 1440 / 96;  // 30 pixels in twips
  cf.bCharSet = 1;
  cf.crTextColor = RGB(200, 0, 0);
  cf.szFaceName = "ＭＳ ゴシック";
  EXPECT_TRUE(edit.SetDefaultCharFormat(cf));
  PARAFORMAT pf;
  pf.dwMask = PFM_ALIGNMENT;
  pf.wAlignment = PFA_RIGHT;
  EXPECT_TRUE(edit.SetParaFormat(pf));
  edit.SendMessage(EM_EMPTYUNDOBUFFER);
  EXPECT_EQ(edit.SendMessage(EM_SETOPTIONS, ECOOP_OR, ECO_SAVESEL | ECO_NOHIDESEL),
            static_cast<LRESULT>(ECO_SAVESEL | ECO_NOHIDESEL));
  edit.SendMessage(EM_SETWORDWRAPMODE, WBF_OVERFLOW);
  edit.SetFocus();

  // Keys, Enter for a new line, and input-method characters the view hands on.
  vel::SimulateKeyDown(&edit, 'A', "a");
  vel::SimulateKeyDown(&edit, VK_RETURN, "\r");
  edit.SendMessage(WM_IME_CHAR, 0x82A0);  // "あ"
  vel::SimulateImeCommit(&edit, "字");
  EXPECT_EQ(edit.GetWindowText(), "a\rあ字");
  EXPECT_EQ(edit.GetTextLength(), 4);
  CHARFORMAT now;
  edit.GetDefaultCharFormat(now);
  EXPECT_EQ(now.crTextColor, RGB(200, 0, 0));
  EXPECT_EQ(now.yHeight, 450);
  PARAFORMAT para;
  edit.GetParaFormat(para);
  EXPECT_EQ(para.wAlignment, PFA_RIGHT);
  // Typed text is drawn in the format's colour, at the right edge.
  vel::PresentNow(&edit);
  bool red = false;
  for (int x = 100; x < 195 && !red; ++x)
    for (int y = 0; y < 40 && !red; ++y) {
      const COLORREF p = vel::GetPresentedPixel(&edit, x, y);
      red = GetRValue(p) > 150 && GetGValue(p) < 80 && GetBValue(p) < 80;
    }
  EXPECT_TRUE(red);

  // The clipboard messages: copy the first line, paste it at the end.
  edit.SetSel(0, 1);
  edit.SendMessage(WM_COPY);
  edit.SetSel(-1, -1);
  edit.SetSel(4, 4);
  edit.SendMessage(WM_PASTE);
  EXPECT_EQ(edit.GetWindowText(), "a\rあ字a");
  edit.SetSel(0, 2);
  edit.SendMessage(WM_CUT);
  EXPECT_EQ(edit.GetWindowText(), "あ字a");
  edit.SetSel(0, 1);
  edit.SendMessage(WM_CLEAR);
  EXPECT_EQ(edit.GetWindowText(), "字a");
  EXPECT_TRUE(edit.SendMessage(WM_UNDO));
  EXPECT_EQ(edit.GetWindowText(), "あ字a");

  // A limit stops typing, not the program's text.
  edit.LimitText(3);
  edit.SetSel(3, 3);
  edit.SendMessage(WM_CHAR, 'z');
  EXPECT_EQ(edit.GetWindowText(), "あ字a");
  edit.ReplaceSel("\r\nend");
  EXPECT_EQ(edit.GetWindowText(), "あ字a\rend");
}

TEST_F(FrameworkEditControls, AScrollBarLeavesItsPositionToTheParentThatItTellsOfEachAction) {
  CScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_VERT, CRect(10, 10, 26, 210), &parent, IDC_BAR));
  bar.SetScrollRange(0, 100);
  EXPECT_EQ(bar.SetScrollPos(40), 0);
  EXPECT_EQ(bar.GetScrollPos(), 40);
  EXPECT_EQ(bar.SetScrollPos(500), 40);
  EXPECT_EQ(bar.GetScrollPos(), 100);  // kept within the range
  SCROLLINFO si;
  si.fMask = SIF_PAGE | SIF_POS;
  si.nPage = 10;
  si.nPos = 95;
  bar.SetScrollInfo(&si);
  EXPECT_EQ(bar.GetScrollPos(), 91);  // the page takes the end of the range
  EXPECT_EQ(bar.GetScrollLimit(), 91);
  bar.SetScrollPos(50);

  // A click on the down arrow at the bottom: the parent is told and moves the thumb itself.
  parent.log.clear();
  vel::SimulateMouseDown(&bar, vel::MouseButton::Left, CPoint(8, 195));
  vel::SimulateMouseUp(&bar, vel::MouseButton::Left, CPoint(8, 195));
  ASSERT_GE(parent.log.size(), 2u);
  EXPECT_EQ(parent.log.front(), "vscroll " + std::to_string(SB_LINEDOWN) + " 0");
  EXPECT_EQ(parent.log.back(), "vscroll " + std::to_string(SB_ENDSCROLL) + " 0");
  EXPECT_EQ(bar.GetScrollPos(), 51);
  // A click on the page area below the thumb: a page down, which this parent ignores.
  parent.log.clear();
  vel::SimulateMouseDown(&bar, vel::MouseButton::Left, CPoint(8, 180));
  vel::SimulateMouseUp(&bar, vel::MouseButton::Left, CPoint(8, 180));
  ASSERT_FALSE(parent.log.empty());
  EXPECT_EQ(parent.log.front(), "vscroll " + std::to_string(SB_PAGEDOWN) + " 0");
  EXPECT_EQ(bar.GetScrollPos(), 51);
}

}  // namespace
