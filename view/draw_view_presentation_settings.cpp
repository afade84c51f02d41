// The presentation settings command (33302): the settings dialog opens on the view, and OK puts its
// gradient background and transition into the current page or every page, and its choices into
// "Presentation" of the profile, where the presentation and the next opening find them.
#include <cstring>

#include "dialogs/presentation_dlg.h"
#include "model/draw_doc.h"
#include "model/gradation.h"
#include "model/one_page.h"
#include "platform/system/profile.h"
#include "view/draw_view.h"

namespace {
constexpr const char* kSection = "Presentation";
}  // namespace

void CDrawView::ApplyPageGradient(const GradationRecord& rec, BOOL bAllPages) {
  CDrawDoc* pDoc = GetDocument();
  if (pDoc == nullptr) return;
  auto apply = [&](COnePage* pPage) {
    if (pPage) std::memcpy(&pPage->GetSettings()[CPresentationDlg::kWordGradient], &rec, sizeof rec);
  };
  if (bAllPages) {
    for (const auto& pPage : pDoc->m_pages) apply(pPage.get());
  } else {
    apply(pDoc->GetCurrentPage());
  }
}

void CDrawView::ApplyPageEffect(int effect, BOOL bAllPages) {
  CDrawDoc* pDoc = GetDocument();
  if (pDoc == nullptr) return;
  if (bAllPages) {
    for (const auto& pPage : pDoc->m_pages) pPage->GetSettings()[CPresentationDlg::kWordEffect] = effect;
  } else if (COnePage* pPage = pDoc->GetCurrentPage()) {
    pPage->GetSettings()[CPresentationDlg::kWordEffect] = effect;
  }
}

void CDrawView::OnPresentationSettings() {
  CPresentationDlg dlg(this);
  dlg.m_pView = this;
  if (dlg.DoModal() != IDOK) return;
  const int32_t* words = dlg.m_settings;
  m_bPresentationAutoScroll = words[CPresentationDlg::kWordAutoAdvance] != 0;
  m_bPresentationGradient = words[CPresentationDlg::kWordGradientFlag] != 0;
  ApplyPageGradient(dlg.Gradient(), dlg.m_nGradientRange == 1);
  WriteProfileInt(kSection, "Apply Gradation", dlg.m_nGradientRange);
  ApplyPageEffect(words[CPresentationDlg::kWordEffect], dlg.m_nEffectRange == 1);
  WriteProfileInt(kSection, "Apply Effect", dlg.m_nEffectRange);
  WriteProfileInt(kSection, "Gradation Effect", words[CPresentationDlg::kWordGradientFlag] != 0 ? 1 : 0);
  WriteProfileInt(kSection, "Auto Scroll", words[CPresentationDlg::kWordAutoAdvance] != 0 ? 1 : 0);
  WriteProfileString(kSection, "Paint Effect", dlg.m_strEffectName.c_str());
  WriteProfileInt(kSection, "Paint Effect DWORD", words[CPresentationDlg::kWordEffect]);
  WriteProfileInt(kSection, "Timer", dlg.m_nInterval);
  m_nPresentationTimer = dlg.m_nInterval;
  // The page picture is made again with the new settings; outside the presentation none is kept.
  FreePresentationPage();
  if (IsPresenting()) ShowPresentationPage(nullptr, 0);
}
