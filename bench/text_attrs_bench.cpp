// Speed of a face chosen in the text bar for a selection of texts: 100 selected texts of 100
// characters each (10,000 characters) in a drawing of their own, timed from the choice in the
// face list until the texts are changed, and until the window shows them. Each choice replaces
// the texts by copies in one undo step.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/drawing_window.h"
#include "platform/fonts/font_catalog.h"
#include "text/obj_text.h"

namespace {

constexpr int kTexts = 100;
constexpr int kPerText = 100;

// The program with one drawing of the selected texts.
struct FaceWindow : BenchDrawingWindow {
  FaceWindow() : BenchDrawingWindow("veldraw-text-attrs-bench") {
    view->m_nUndoLimit = 1;
    static const char* const kChars[] = {"か", "な", "漢", "字", "A", "b", "c"};
    std::string chars;
    for (int k = 0; k < kPerText; ++k) chars += kChars[k % 7];
    main->SetFontHeight(2000);
    for (int i = 0; i < kTexts; ++i) {
      auto* text = new CObjText;
      text->m_anchor = CPoint(5000, 5000 + i * 2800);
      text->SetText(chars, view);
      doc->Add(text);
      view->Select(text, TRUE);
    }
    CComboBox& faces = main->m_wndTextBar.m_wndFont;
    // Two faces the machine lists, under the names it lists them by.
    const InstalledFace* gothic = CFontCatalog::Instance().FindFamily("IPAGothic", 400, false);
    const InstalledFace* mincho = CFontCatalog::Instance().FindFamily("IPAMincho", 400, false);
    for (int i = 0; i < faces.GetCount(); ++i) {
      const std::string item = faces.GetLBText(i);
      if (gothic && item.rfind(gothic->family, 0) == 0 && faceA < 0) faceA = i;
      if (mincho && item.rfind(mincho->family, 0) == 0 && faceB < 0) faceB = i;
    }
    view->Invalidate(FALSE);
    vel::PresentNow(view);
  }
  int Characters() const {
    int n = 0;
    for (CDrawObj* p : view->m_selection)
      if (auto* t = dynamic_cast<CObjText*>(p)) n += t->m_charCount;
    return n;
  }
  int faceA = -1;
  int faceB = -1;
};

// Faces chosen in turn from the list; the repaint after each is timed or not.
void ChooseFaces(benchmark::State& state, bool bRepaintTimed) {
  FaceWindow window;
  FaceWindow* w = &window;
  if (w->faceA < 0 || w->faceB < 0) {
    state.SkipWithError("no two faces to choose between");
    return;
  }
  if (w->Characters() != kTexts * kPerText) state.SkipWithError("the selection is not 10,000 characters");
  CFontComboBox& faces = w->main->m_wndTextBar.m_wndFont;
  bool first = true;
  for (auto _ : state) {
    faces.ChooseItem(first ? w->faceA : w->faceB);
    if (!bRepaintTimed) state.PauseTiming();
    w->view->UpdateWindow();
    vel::ProcessPendingMessages();
    if (!bRepaintTimed) state.ResumeTiming();
    first = !first;
  }
  if (w->Characters() != kTexts * kPerText) state.SkipWithError("the face change lost characters");
}

// The choice alone: the texts' copies made with their new glyphs and laid out, the area
// invalidated; the repaint that follows is not timed.
void BM_FaceOf10000SelectedCharactersFromTheTextBar(benchmark::State& state) { ChooseFaces(state, false); }
BENCHMARK(BM_FaceOf10000SelectedCharactersFromTheTextBar)->Unit(benchmark::kMillisecond);

// The same with the repaint of the window that shows the changed texts.
void BM_FaceOf10000SelectedCharactersFromTheTextBarRepainted(benchmark::State& state) {
  ChooseFaces(state, true);
}
BENCHMARK(BM_FaceOf10000SelectedCharactersFromTheTextBarRepainted)->Unit(benchmark::kMillisecond);

}  // namespace
