// Speed of text information on a selection of texts: 1,000 selected texts of 100 characters each
// (100,000 characters) in a drawing of their own. The dialog opens and is answered with a new size
// and face at once (through the dialog seam); timed are the whole command (the dialog, the copies
// with their new glyphs laid out, one undo step) and its Undo alone, the repaints not.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/drawing_window.h"
#include "dialogs/char_info_dlg.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "text/obj_text.h"

namespace {

constexpr int kTexts = 1000;
constexpr int kPerText = 100;

struct TextInfoWindow : BenchDrawingWindow {
  TextInfoWindow() : BenchDrawingWindow("veldraw-text-info-bench") {
    view->m_nUndoLimit = 1;
    static const char* const kChars[] = {"か", "な", "漢", "字", "A", "b", "c"};
    std::string chars;
    for (int k = 0; k < kPerText; ++k) chars += kChars[k % 7];
    main->SetFontHeight(1000);
    for (int i = 0; i < kTexts; ++i) {
      auto* text = new CObjText;
      text->m_anchor = CPoint(2000 + (i % 2) * 105000, 2000 + (i / 2) * 580);
      text->SetText(chars, view);
      doc->Add(text);
      view->Select(text, TRUE);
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
  // The command with the dialog answered: the size and the face alternate between two choices.
  bool Apply(bool bFirst) {
    vel::DialogHook hook(CCharInfoDlg::IDD, [bFirst](CWnd* w) {
      w->GetDlgItem(CCharInfoDlg::IDC_SIZE)->SetWindowText(bFirst ? "1.5" : "1.2");
      auto* faces = static_cast<CComboBox*>(w->GetDlgItem(CCharInfoDlg::IDC_FACE));
      faces->SetCurSel(faces->FindString(-1, bFirst ? "IPA明朝" : "IPAゴシック"));
      static_cast<CButton*>(w->GetDlgItem(IDOK))->Click();
    });
    return view->DoAction(22) != FALSE;
  }
  void Repaint() {
    view->UpdateWindow();
    vel::ProcessPendingMessages();
  }
};

void BM_TextInfoOn1000TextsOf100Characters(benchmark::State& state) {
  TextInfoWindow window;
  if (window.Characters() != kTexts * kPerText)
    state.SkipWithError("the selection is not 100,000 characters");
  bool first = true;
  for (auto _ : state) {
    if (!window.Apply(first)) state.SkipWithError("the action was refused");
    state.PauseTiming();
    window.Repaint();
    state.ResumeTiming();
    first = !first;
  }
  if (window.Characters() != kTexts * kPerText) state.SkipWithError("the change lost characters");
}
BENCHMARK(BM_TextInfoOn1000TextsOf100Characters)->Unit(benchmark::kMillisecond);

void BM_TextInfoUndoOn1000TextsOf100Characters(benchmark::State& state) {
  TextInfoWindow window;
  bool first = true;
  for (auto _ : state) {
    state.PauseTiming();
    if (!window.Apply(first)) state.SkipWithError("the action was refused");
    window.Repaint();
    state.ResumeTiming();
    if (!window.view->Undo()) state.SkipWithError("nothing to undo");
    state.PauseTiming();
    window.Repaint();
    state.ResumeTiming();
    first = !first;
  }
  if (window.Characters() != kTexts * kPerText) state.SkipWithError("the undo lost characters");
}
BENCHMARK(BM_TextInfoUndoOn1000TextsOf100Characters)->Unit(benchmark::kMillisecond)->Iterations(8);

// The dialog alone, opened on the defaults of new text and answered: what the command costs
// besides the texts.
void BM_TextInfoDialogOpenedAndAnswered(benchmark::State& state) {
  BenchDrawingWindow window("veldraw-text-info-dialog-bench");
  for (auto _ : state) {
    CCharInfoDlg dlg;
    dlg.m_pView = window.view;
    vel::DialogHook hook(CCharInfoDlg::IDD,
                         [](CWnd* w) { static_cast<CButton*>(w->GetDlgItem(IDOK))->Click(); });
    if (dlg.DoModal() != IDOK) state.SkipWithError("the dialog was not answered");
  }
}
BENCHMARK(BM_TextInfoDialogOpenedAndAnswered)->Unit(benchmark::kMillisecond);

}  // namespace
