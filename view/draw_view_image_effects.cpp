// The Image menu's effects on the selected picture object: the strength dialog of the eleven
// effects, the hue dialog, invert, and the combine dialog. Each works on the picture alone: no undo
// step is recorded, so a change marks the document modified, and a cancelled dialog leaves the
// picture (and every object sharing its bitmap) as it was.
#include "dialogs/filter_config_dlg.h"
#include "dialogs/hue_dlg.h"
#include "dialogs/image_combine_dlg.h"
#include "dialogs/image_preview_copies.h"
#include "model/draw_doc.h"
#include "platform/framework/cmd_ui.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

struct FilterCommand {
  UINT id;
  UINT caption;
  int kind;
  int minimum, maximum, initial;
  int list;  // 0 none, 1 directions, 2 channels
};

constexpr FilterCommand kFilters[] = {
    {33189, 59484, 0, 0, 50, 0, 0},     {33188, 59488, 1, 0, 50, 0, 2},  {33190, 59485, 3, 0, 100, 0, 1},
    {33191, 59486, 4, 0, 50, 0, 0},     {33192, 59487, 5, 0, 50, 0, 0},  {33193, 59489, 6, 0, 50, 0, 0},
    {33194, 59490, 7, -100, 100, 0, 0}, {33196, 59491, 8, 2, 64, 2, 0},  {33200, 59492, 12, -100, 100, 0, 0},
    {33195, 59493, 14, 0, 255, 0, 0},   {33221, 59495, 15, 1, 20, 1, 0},
};

}  // namespace

void CDrawView::OnImageFilter(UINT nID) {
  if (!CImagePreviewCopies::SelectedPicture(this)) return;
  for (const FilterCommand& c : kFilters) {
    if (c.id != nID) continue;
    CFilterConfigDlg dlg(this);
    dlg.m_strCaption = LoadResString(c.caption);
    dlg.m_nKind = c.kind;
    dlg.m_nMin = c.minimum;
    dlg.m_nMax = c.maximum;
    dlg.m_nValue = c.initial;
    dlg.m_bShowDirections = c.list == 1;
    dlg.m_bShowChannels = c.list == 2;
    dlg.m_pView = this;
    if (dlg.DoModal() != IDOK) return;
    if (dlg.ApplyFilter(c.kind, TRUE)) PictureChanged(SelectedPicturePath());
    return;
  }
}

void CDrawView::OnImageHue() {
  if (!CImagePreviewCopies::SelectedPicture(this)) return;
  CHueDlg dlg(this);
  dlg.m_pView = this;
  if (dlg.DoModal() != IDOK) return;
  dlg.ApplyToImage(TRUE);
  PictureChanged(SelectedPicturePath());
}

void CDrawView::OnImageInvert() {
  CImageData* pPicture = CImagePreviewCopies::SelectedPicture(this);
  if (pPicture && pPicture->ApplyEffect(13, 0, 0)) PictureChanged(SelectedPicturePath());
}

void CDrawView::OnImageCombineDialog() {
  if (!CImagePreviewCopies::SelectedPicture(this)) return;
  CImageCombineDlg dlg(this);
  dlg.m_pView = this;
  dlg.DoModal();  // its OK combines, marks the document and repaints the object
}
