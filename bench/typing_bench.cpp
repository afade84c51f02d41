// Speed of in-place typing in the drawing view: one character typed (an input-method commit of a
// kana) into a text of 10,000 characters, at its end and in its middle, timed from the message to
// the repainted area on the screen; the Backspace that takes it out again is not timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/drawing_window.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

constexpr int kLines = 200;
constexpr int kPerLine = 49;  // and a line feed: 50 characters a line, 10,000 in all

// The program with one drawing whose page holds the text, being edited with the text tool.
struct TypingWindow : BenchDrawingWindow {
  TypingWindow() : BenchDrawingWindow("veldraw-typing-bench") {
    static const char* const kChars[] = {"か", "な", "漢", "字", "ｶ", "A", "b"};
    std::string line;
    for (int k = 0; k < kPerLine; ++k) line += kChars[k % 7];
    std::string all;
    for (int l = 0; l < kLines; ++l) all += (l ? "\n" : "") + line;
    all += "か";  // with the line feeds, 10,000 characters
    main->SetCurrentColors(RGB(0, 0, 0), RGB(0, 0, 0), 1);
    // Characters of 1.2 mm: the 200 lines fit on the page, where the window can show each.
    main->SetFontHeight(1200);
    text = new CObjText;
    text->m_anchor = CPoint(10000, 10000);
    text->SetText(all, view);
    doc->Add(text);
    // Picked with the text tool, as a click on it does.
    main->SendMessage(WM_COMMAND, 32872, 0);
    view->m_textTool.m_pView = view;
    view->m_textTool.m_pEditText = text;
    text->m_bEditing = TRUE;
    view->m_nUndoLimit = 1;
    view->Invalidate(FALSE);
    vel::PresentNow(view);
  }
  CObjText* text = nullptr;
};

// What the event loop does after a key: the invalid area painted and put on the screen.
void Present(TypingWindow& w) {
  w.view->UpdateWindow();
  vel::ProcessPendingMessages();
}

// The window showing the place typed at (the caret there), a little above and left of its middle.
void ShowCaretPlace(TypingWindow& w, benchmark::State& state, int caret) {
  if (w.text->m_charCount != kLines * (kPerLine + 1))
    state.SkipWithError("the text is not 10,000 characters");
  w.text->m_caret = caret < 0 ? w.text->m_charCount : caret;
  POINT a{0, 0}, b{0, 0};
  w.text->GetCaretLine(&a, &b);
  CPoint at = a;
  w.view->DocToClient(at);
  w.view->ScrollToPosition(CPoint(std::max<LONG>(0, at.x - 600), std::max<LONG>(0, at.y - 400)));
  w.view->Invalidate(FALSE);
  Present(w);
  CPoint shown = a;
  w.view->DocToClient(shown);
  shown -= w.view->GetScrollPosition();
  CRect client;
  w.view->GetClientRect(&client);
  if (!client.PtInRect(shown)) state.SkipWithError("the caret is not in the window");
}

void TypeAndTakeBack(benchmark::State& state, int caret) {
  TypingWindow w;
  ShowCaretPlace(w, state, caret);
  for (auto _ : state) {
    state.PauseTiming();
    w.text->m_caret = caret < 0 ? w.text->m_charCount : caret;
    state.ResumeTiming();
    vel::SimulateImeCommit(w.view, "あ");
    Present(w);
    state.PauseTiming();
    vel::SimulateKeyDown(w.view, VK_BACK, "\b");
    Present(w);
    state.ResumeTiming();
  }
}

// Backspace at the end, for comparison: the glyphs of the whole text are made again after it.
void BM_BackspaceAtTheEndOf10000(benchmark::State& state) {
  TypingWindow w;
  ShowCaretPlace(w, state, -1);
  for (auto _ : state) {
    state.PauseTiming();
    vel::SimulateImeCommit(w.view, "あ");
    Present(w);
    state.ResumeTiming();
    vel::SimulateKeyDown(w.view, VK_BACK, "\b");
    Present(w);
  }
}

void BM_TypingOneCharacterAtTheEndOf10000(benchmark::State& state) { TypeAndTakeBack(state, -1); }
BENCHMARK(BM_TypingOneCharacterAtTheEndOf10000)->Unit(benchmark::kMillisecond);

void BM_TypingOneCharacterInTheMiddleOf10000(benchmark::State& state) {
  TypeAndTakeBack(state, kLines / 2 * (kPerLine + 1) + kPerLine / 2);
}
BENCHMARK(BM_TypingOneCharacterInTheMiddleOf10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackspaceAtTheEndOf10000)->Unit(benchmark::kMillisecond);

}  // namespace
