// Clearing the text marks of a page: the caret and the highlighted characters of its visible texts
// are erased from the view and forgotten; hidden texts keep theirs.
#include <gtest/gtest.h>

#include "model/draw_doc.h"
#include "model/one_page.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/window_seams.h"
#include "tests/model/doc_test_util.h"
#include "tests/text/text_shell.h"
#include "tests/text/text_test_util.h"

namespace {

// Ownership passes to the caller as a raw pointer, since the test hands each text to the document
// with doc->Add.
CObjText* Laid(const std::string& utf8, POINT anchor, CCoordMapper& m) {
  return vel::test::LaidOutText(utf8, 5000, m, vel::test::kGothic, 0, FALSE, anchor).release();
}

}  // namespace

TEST(TextMarks, ClearingErasesTheCaretAndTheHighlightsOfTheVisibleTexts) {
  vel::test::TextShell shell;
  auto doc = vel::test::NewDoc();
  doc->AddPage(-1);
  COnePage& page = *doc->GetCurrentPage();
  page.m_pView = shell.view;
  CCoordMapper& m = shell.view->m_screenMapper;
  CObjText* editing = Laid("編集中", POINT{3000, 3000}, m);
  CObjText* selected = Laid("選択", POINT{3000, 12000}, m);
  CObjText* hidden = Laid("隠れ", POINT{3000, 20000}, m);
  for (CObjText* t : {editing, selected, hidden}) doc->Add(t);
  // Both kinds of mark are set on the hidden text but never drawn, so only its fields can show
  // whether clearing passed it over.
  hidden->m_bHidden = TRUE;
  hidden->m_bEditing = TRUE;
  hidden->CharAt(0).selected = 1;

  CClientDC clear(shell.view);
  clear.FillSolidRect(0, 0, 400, 300, 0xFFFFFF);
  // Samples every second pixel each way, 200 by 150 points of the area just filled, so a change
  // confined to skipped pixels goes unnoticed.
  auto snapshot = [&] {
    std::vector<COLORREF> out;
    for (int y = 0; y < 300; y += 2)
      for (int x = 0; x < 400; x += 2) out.push_back(vel::GetBackImagePixel(shell.view, x, y));
    return out;
  };
  const std::vector<COLORREF> before = snapshot();
  editing->m_caret = 2;
  editing->m_bEditing = TRUE;
  editing->DrawCaret(nullptr, nullptr);
  selected->CharAt(0).selected = selected->CharAt(1).selected = 1;
  selected->DrawSelectedChars(nullptr, nullptr);
  // Guards the comparison after clearing: had the caret and highlights left no trace in the
  // samples, equality there would prove nothing.
  ASSERT_NE(snapshot(), before);

  doc->ClearTextMarks();
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(editing->m_bEditing);
  EXPECT_EQ(selected->GetSelectedCount(), 0);
  EXPECT_TRUE(hidden->m_bEditing);
  EXPECT_EQ(hidden->GetSelectedCount(), 1);

  // Without marks nothing is drawn; without a view the marks are only forgotten.
  page.ClearTextMarks();
  EXPECT_EQ(snapshot(), before);
  page.m_pView = nullptr;
  // Now visible, the text is no longer passed over; with the page's view already null, its marks
  // must go while the pixels stay as they were.
  hidden->m_bHidden = FALSE;
  page.ClearTextMarks();
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(hidden->m_bEditing);
  EXPECT_EQ(hidden->GetSelectedCount(), 0);
  doc->OnCloseDocument();
}
