// The label-cell table of a print template: one entry per object of the template's current page,
// the frames numbered by their left edge, then their top edge, as the labels of a sheet are
// filled with records.
#include <memory>
#include <vector>

#include "labels/label_cell_layout.h"
#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/one_page.h"
#include "model/print_template.h"
#include "view/draw_view.h"

void CDrawView::BuildLabelCells() {
  CDrawDoc* pDoc = GetDocument();
  HiddenDocPtr pTemplate = OpenTemplateHidden(pDoc ? pDoc->m_templatePath : std::string());
  if (!pTemplate) {
    m_nLabelCells = 0;
    m_pLabelCells.reset();
    return;
  }
  pTemplate->m_pPreview.reset();  // the template's picture is not needed
  COnePage* page = pTemplate->GetCurrentPage();
  std::vector<CDrawObj*> objects;
  if (page) objects.assign(page->m_objects.begin(), page->m_objects.end());

  // Only the frames the merge fills take numbers: any other object of the page (a title, a
  // group, a hidden frame) keeps 0, so that no record of a sheet falls on a cell that never
  // prints.
  const CSize work = pTemplate->m_workSize;
  const CCoordMapper mapper = LabelNumberingMapper(work);
  const CRect box = LabelNumberingBox(work);
  std::vector<CRect> rects;
  std::vector<size_t> entries;
  for (size_t k = 0; k < objects.size(); ++k) {
    if (!IsTemplateCell(objects[k])) continue;
    rects.push_back(LabelCellRect(mapper, box, objects[k]->m_position));
    entries.push_back(k);
  }
  const std::vector<DWORD> order = NumberLabelCells(rects, box);

  m_nLabelCells = static_cast<int>(objects.size());
  m_pLabelCells = std::make_unique<LabelCell[]>(objects.size());
  int printed = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (order[i] == 0) continue;  // outside the box: never numbered, not printed
    m_pLabelCells[entries[i]] = LabelCell{order[i], 1};
    ++printed;
  }
  m_nPrintedCells = printed;
  m_nCellOrder = 0;
}
