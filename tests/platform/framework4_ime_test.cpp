// Input-method composition: the pre-edit string shows at the caret over the presented window and
// never in its back image, the candidate window is placed from the caret's real rectangle, and the
// committed text arrives as one OnImeChar per character.
#include <gtest/gtest.h>

#include <QRect>
#include <vector>

#include "platform/framework/ime_overlay.h"
#include "platform/framework/window_seams.h"
#include "platform/framework/wnd.h"

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);

class TypingWnd : public CWnd {
 public:
  std::vector<WPARAM> imeChars;
  std::vector<UINT> chars;
  LRESULT OnImeChar(WPARAM wParam, LPARAM) override {
    imeChars.push_back(wParam);
    return 0;  // no WM_CHAR follows, as the drawing view answers
  }
  void OnChar(UINT nChar, UINT, UINT) override { chars.push_back(nChar); }
};

// Dark pixels of the area (every second one each way), as the window presents it and as its back
// image holds it.
int DarkPixels(CWnd* w, const CRect& r, bool presented) {
  int n = 0;
  for (int y = r.top; y < r.bottom; y += 2)
    for (int x = r.left; x < r.right; x += 2) {
      const COLORREF c = presented ? vel::GetPresentedPixel(w, x, y) : vel::GetBackImagePixel(w, x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) ++n;
    }
  return n;
}

TEST(ImeComposition, PreeditShowsAtTheCaretOverTheWindowAndCommitsAsImeChars) {
  TypingWnd w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "ime", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 120), nullptr, 0));
  w.SetBackgroundColor(kPaper);
  w.UpdateWindow();
  w.CreateSolidCaret(2, 20);
  CWnd::SetCaretPos(CPoint(40, 30));
  w.ShowCaret();
  w.HideCaret();  // the caret's own blink stays out of the pixel counts
  vel::PresentNow(&w);
  const CRect area(40, 28, 120, 56);
  ASSERT_EQ(DarkPixels(&w, area, true), 0);

  vel::SimulateImePreedit(&w, "にほん", 2);
  EXPECT_EQ(vel::ImePreedit(&w).toStdString(), "にほん");
  vel::PresentNow(&w);
  EXPECT_GT(DarkPixels(&w, area, true), 10) << "the pre-edit text is shown at the caret";
  EXPECT_EQ(DarkPixels(&w, area, false), 0) << "and never drawn into the back image";
  EXPECT_EQ(DarkPixels(&w, CRect(0, 70, 240, 100), true), 0) << "nowhere else";
  EXPECT_TRUE(w.imeChars.empty()) << "nothing is typed while composing";

  // The candidate window goes next to the caret's real rectangle, moved to the input method's cursor.
  const QRect cursor = vel::QueryImeCursorRect(&w);
  EXPECT_EQ(cursor.height(), 20);
  EXPECT_EQ(cursor.width(), 2);
  EXPECT_EQ(cursor.top(), 30);
  EXPECT_GT(cursor.left(), 40);
  vel::SimulateImePreedit(&w, "にほん", 0);
  EXPECT_LT(vel::QueryImeCursorRect(&w).left(), cursor.left());

  // Committing ends the composition and types each character: 日 93FA, 本 967B.
  vel::SimulateImeCommit(&w, "日本");
  EXPECT_TRUE(vel::ImePreedit(&w).isEmpty());
  EXPECT_EQ(w.imeChars, (std::vector<WPARAM>{0x93FA, 0x967B}));
  EXPECT_TRUE(w.chars.empty());
  vel::PresentNow(&w);
  EXPECT_EQ(DarkPixels(&w, area, true), 0) << "the overlay is gone";
  EXPECT_EQ(vel::QueryImeCursorRect(&w), QRect(40, 30, 2, 20)) << "the caret itself again";

  // A composition cancelled (an empty pre-edit) leaves nothing behind and types nothing.
  vel::SimulateImePreedit(&w, "か");
  vel::SimulateImePreedit(&w, "");
  vel::PresentNow(&w);
  EXPECT_EQ(DarkPixels(&w, area, true), 0);
  EXPECT_EQ(w.imeChars.size(), 2u);
  DestroyCaret();
}

TEST(ImeComposition, ACompositionOfAWindowThatWentIsForgotten) {
  auto* w = new TypingWnd;
  ASSERT_TRUE(w->CreateEx(0, nullptr, "ime", WS_POPUP, CRect(0, 0, 100, 50), nullptr, 0));
  vel::SimulateImePreedit(w, "あ");
  EXPECT_FALSE(vel::ImePreedit(w).isEmpty());
  w->DestroyWindow();
  EXPECT_TRUE(vel::ImePreedit(w).isEmpty());
  delete w;
}

}  // namespace
