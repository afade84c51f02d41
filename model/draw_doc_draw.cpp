// Putting a page onto a device context: the object loop with its update-area culling, and the
// label cells of a print template, each drawn with the page scaled to it and, in label mode, with
// the number of the record its label fields show.
#include <algorithm>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/geometry/numeric.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "model/print_template.h"
#include "platform/archive/file.h"
#include "platform/archive/runtime_class.h"
#include "platform/framework/cursor.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/rgn.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

namespace {

bool HasWindow(const CDrawView* pView) { return pView && pView->GetSafeHwnd(); }

bool IsEmptyPageMarker(const RECT& rc) {
  return rc.left == CDrawDoc::kEmptyMarkerLo && rc.top == CDrawDoc::kEmptyMarkerLo &&
         rc.right == CDrawDoc::kEmptyMarkerHi && rc.bottom == CDrawDoc::kEmptyMarkerHi;
}

// Whether two rectangles (either may be inverted) share a point; touching edges count.
bool Meets(const RECT& a, const RECT& b) {
  const LONG al = std::min(a.left, a.right), ar = std::max(a.left, a.right);
  const LONG at = std::min(a.top, a.bottom), ab = std::max(a.top, a.bottom);
  const LONG bl = std::min(b.left, b.right), br = std::max(b.left, b.right);
  const LONG bt = std::min(b.top, b.bottom), bb = std::max(b.top, b.bottom);
  return al <= br && bl <= ar && at <= bb && bt <= ab;
}

// A document size in device pixels, x with the x scale and y with the y scale.
CSize DocToDeviceOffset(const CCoordMapper& mapper, LONG x, LONG y) {
  SIZE size{x, y};
  mapper.DocToDeviceSize(size);
  return size;
}

// A label cell of a template page with its place in the page's list, which is its entry in the
// view's label-cell table.
struct TemplateCell {
  CDrawObj* obj;
  size_t entry;
};

std::vector<TemplateCell> LabelCells(CDrawDoc* pTemplate) {
  std::vector<TemplateCell> cells;
  COnePage* page = pTemplate->GetCurrentPage();
  if (!page) return cells;
  size_t entry = 0;
  for (CDrawObj* obj : page->m_objects) {
    if (IsTemplateCell(obj)) cells.push_back({obj, entry});
    ++entry;
  }
  return cells;
}

}  // namespace

void HiddenDocCloser::operator()(CDrawDoc* pDoc) const {
  if (pDoc) pDoc->OnCloseDocument();
}

bool IsTemplateCell(const CDrawObj* pObj) {
  return pObj && pObj->IsKindOf(RUNTIME_CLASS(CObjPoly)) && !pObj->m_bHidden && !pObj->m_bGrouped;
}

HiddenDocPtr OpenTemplateHidden(const std::string& path) {
  if (path.empty()) return nullptr;
  {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return nullptr;
  }
  return HiddenDocPtr(OpenDocumentHidden(path.c_str()));
}

void CDrawDoc::Draw(CDC* pDC, const RECT& updateRect, CCoordMapper* pMapper, CDrawObjList* pObjects) {
  if (!pMapper || !pDC) return;
  CWaitCursor wait;
  CPoint oldWindowOrg;
  if (pMapper->m_bWindowOrigin) oldWindowOrg = pDC->SetWindowOrg(-updateRect.left, -updateRect.top);

  CDrawView* pView = m_pView;
  const bool labelMode = pView && pView->m_bLabelMode;
  const bool viewWindow = HasWindow(pView);
  const bool anyOrigin = pMapper->m_bWindowOrigin || pMapper->m_bDeviceOrigin;
  const int S = pMapper->m_sheetsPerPage, B = pMapper->m_pageBase, P = pMapper->m_currentPage;

  HiddenDocPtr pTemplate;
  if (!m_templatePath.empty() && (pDC->IsPrinting() || pMapper->m_bWindowOrigin))
    pTemplate = OpenTemplateHidden(m_templatePath);

  if (pTemplate) {
    // Template mode: the page once in every label cell of the template's page.
    const double savedX = pMapper->m_pixelsPerUnitX, savedY = pMapper->m_pixelsPerUnitY;
    for (const TemplateCell& templateCell : LabelCells(pTemplate.get())) {
      const CRect cell = templateCell.obj->m_position;
      const LONG cw = cell.Width(), ch = cell.Height();
      if (cw == m_workSize.cx && ch == m_workSize.cy) {
        pMapper->m_pixelsPerUnitX = savedX;
        pMapper->m_pixelsPerUnitY = savedY;
      } else {
        pMapper->m_pixelsPerUnitX = m_workSize.cx ? savedX * cw / m_workSize.cx : savedX;
        pMapper->m_pixelsPerUnitY = m_workSize.cy ? savedY * ch / m_workSize.cy : savedY;
      }
      // The cell's place on the sheet goes with the cell's own scale, each axis with its own.
      const LONG ox = -(pMapper->m_sheetOffsetX + cell.left), oy = -(pMapper->m_sheetOffsetY + cell.top);
      const CSize origin = DocToDeviceOffset(*pMapper, ox, oy);
      pMapper->m_originX = origin.cx;
      pMapper->m_originY = origin.cy;
      CRect clip(ox, oy, ox + cw, oy + ch);
      pMapper->DocToDeviceRect(clip);
      pMapper->m_clipRect = clip;

      // A cell the table does not have (the template gained objects since) is not printed.
      const size_t k = templateCell.entry;
      const int n =
          pView && pView->m_pLabelCells && k < static_cast<size_t>(std::max(pView->m_nLabelCells, 0))
              ? static_cast<int>(pView->m_pLabelCells[k].m_nOrder)
              : 0;
      if (labelMode) {
        const int C = pView->m_nPrintedCells;
        if (pMapper->m_bClip && anyOrigin) {
          if (S == 1)
            pMapper->m_recordIndex = n != 0 ? (P + B - 2) * C + n - 1 : -1;
          else if (S > 1)
            pMapper->m_recordIndex = n != 0 ? ((B - 1) * S + P - 1) / S * C + n - 1 : -1;
        } else if (!pMapper->m_bClip && anyOrigin) {
          pMapper->m_recordIndex = (B - 1) * C + n - 1;
        }
        if (viewWindow && !pView->m_bAllRecords)
          pMapper->m_recordIndex = GetSelectedRecord(pMapper->m_recordIndex);
      }
      long records = 0;
      if (viewWindow) records = pView->GetLabelRecordCount();

      const int record = pMapper->m_recordIndex;
      if (!labelMode || (record != -1 && record < records)) {
        DrawPage(pDC, pMapper, pObjects, updateRect);
      } else if (pMapper->m_bWindowOrigin && !(viewWindow && n == 0)) {
        // A preview shows the empty label where the data has run out.
        pTemplate->DrawPage(pDC, pMapper, nullptr, updateRect);
      }
    }
  } else {
    if (pMapper->m_bClip && pMapper->m_bDeviceOrigin) {
      const CSize offset = DocToDeviceOffset(*pMapper, pMapper->m_sheetOffsetX, pMapper->m_sheetOffsetY);
      pMapper->m_originX -= offset.cx;
      pMapper->m_originY -= offset.cy;
      if (S == 1)
        pMapper->m_recordIndex = P + B - 2;
      else if (S > 1)
        pMapper->m_recordIndex = (P - 1) / S + B - 1;
    } else if (!pMapper->m_bClip && anyOrigin) {
      pMapper->m_recordIndex = P - 1;
    }
    if (viewWindow && !pView->m_bAllRecords)
      pMapper->m_recordIndex = GetSelectedRecord(pMapper->m_recordIndex);
    DrawPage(pDC, pMapper, pObjects, updateRect);
  }

  if (pMapper->m_bWindowOrigin) pDC->SetWindowOrg(oldWindowOrg);
}

void CDrawDoc::DrawPage(CDC* pDC, CCoordMapper* pMapper, CDrawObjList* pObjects, const RECT& updateRect) {
  if (!pObjects) {
    COnePage* page = GetCurrentPage();
    if (!page) return;
    pObjects = &page->m_objects;
  }
  DrawClipped(pObjects, pDC, pMapper, updateRect);
}

void CDrawDoc::DrawClipped(CDrawObjList* pObjects, CDC* pDC, CCoordMapper* pMapper, const RECT& updateRect) {
  if (!pObjects || !pDC || !pMapper) return;
  CRect area = updateRect;
  pMapper->DeviceToDocRect(area);
  area.NormalizeRect();
  const LONG margin = CurrentLineWidth();
  area.InflateRect(margin, margin);

  CRgn clip;
  const bool windowOrigin = pMapper->m_bWindowOrigin;
  if (windowOrigin) clip.CreateRectRgnIndirect(&updateRect);

  const bool printing = pDC->IsPrinting();
  std::vector<CDrawObj*> drawn;
  for (CDrawObj* obj : *pObjects) {
    if (obj->m_bHidden || obj->m_bGrouped) continue;
    RECT& pos = obj->m_position;
    // An edge at the end of the coordinate range stays there.
    if (pos.right == pos.left) pos.right = ClampToInt(int64_t{pos.left} + 1000);
    if (pos.bottom == pos.top) pos.bottom = ClampToInt(int64_t{pos.top} + 1000);
    if (IsEmptyPageMarker(pos) || Meets(pos, area) || windowOrigin || printing) drawn.push_back(obj);
  }

  // Label fields are left out while the view's filter hides them; without a view nothing is.
  const CRuntimeClass* labelField =
      m_pView && m_pView->m_bHideLabels ? CRuntimeClass::FromName("CLabelTextBox") : nullptr;
  for (CDrawObj* obj : drawn) {
    if (labelField && obj->IsKindOf(labelField)) continue;
    if (windowOrigin) pDC->SelectClipRgn(&clip);
    obj->Draw(pDC, pMapper);
  }
}

int CDrawDoc::GetSelectedRecord(int n) const {
  if (!m_pView || n < 0) return -1;
  const std::list<DWORD>& chosen = m_pView->m_selectedRecords;
  if (static_cast<size_t>(n) >= chosen.size()) return -1;
  return static_cast<int>(*std::next(chosen.begin(), n));
}
