// The Text menu's clip-art commands: a drawing of the sample folder's clip art merged into the
// current page, and the add-sample dialog that writes drawings into the sample folder.
#include "dialogs/add_sample_dlg.h"
#include "dialogs/clip_art_dlg.h"
#include "model/draw_doc.h"
#include "view/draw_view.h"

void CDrawView::OnTextClipArt() {
  CClipArtDlg dlg;
  if (dlg.DoModal() != IDOK) return;
  CDrawDoc* pClip = dlg.TakeDocument();
  // OK without a drawing chosen (or one that did not open) inserts nothing.
  if (!pClip) return;
  MergeDocument(pClip);
  if (m_selection.empty()) return;
  DoAction(1);
  InvalSelectionBounds();
}

void CDrawView::OnTextAddSample() {
  CAddSampleDlg dlg;
  dlg.m_pView = this;
  dlg.DoModal();
}
