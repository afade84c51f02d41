#include "dialogs/exchange/export_image.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "dialogs/exchange/export_html.h"
#include "dialogs/exchange/export_image_dlg.h"
#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/obj_list_geometry.h"
#include "platform/framework/cursor.h"
#include "platform/framework/message_box.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "platform/imaging/img_bitmap.h"
#include "platform/imaging/img_geometry.h"
#include "platform/imaging/img_paint.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT kTooLarge = 60001;
constexpr UINT kSaveFailed = 60002;
constexpr int kNoQuality = 2;  // the factor the formats other than JPEG ignore
constexpr int kBandRows = 256;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

namespace {

// Draws the part of the area that part names (both in device pixels): the scale and origin are
// those of the whole area, so that parts drawn one after another make the same picture as the
// area drawn at once.
void RenderPart(CDC* pDC, const CRect& area, const CRect& part, CDrawObjList* objects, LONG sourceWidth,
                int count, RECT* rects, BOOL bOrigin, LONG originX, LONG originY) {
  CCoordMapper mapper;
  mapper.m_pixelsPerUnitX = pDC->GetDeviceCaps(LOGPIXELSX) * kInchPerDocUnit;
  mapper.m_pixelsPerUnitY = pDC->GetDeviceCaps(LOGPIXELSY) * kInchPerDocUnit;
  mapper.m_zoom = (area.Width() / mapper.m_pixelsPerUnitX) / std::max<LONG>(sourceWidth, 1);
  mapper.m_bWindowOrigin = TRUE;  // the origin is taken off in pixels, after scaling
  mapper.m_originX = mapper.m_originY = 0;
  // The list is drawn with the context's window origin moved to the area's top-left corner, so the
  // page point of the origin goes to the mapper's pixel (0, 0).
  if (bOrigin) {
    POINT origin{originX, originY};
    mapper.DocToDevicePoint(origin);
    mapper.m_originX = origin.x;
    mapper.m_originY = origin.y;
  }
  // The page white under the objects; the pen draws nothing, so the fill reaches every pixel of
  // the part.
  CBrush white(RGB(255, 255, 255));
  CPen none(PS_NULL, 0, RGB(255, 255, 255));
  CBrush* pOldBrush = pDC->SelectObject(&white);
  CPen* pOldPen = pDC->SelectObject(&none);
  const POINT corners[4] = {{part.left, part.top},
                            {part.right + 1, part.top},
                            {part.right + 1, part.bottom + 1},
                            {part.left, part.bottom + 1}};
  pDC->Polygon(corners, 4);
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
  if (objects) {
    // Picture and gradient fills are clipped to the part (in the pixels before the move).
    mapper.m_visibleRect = part;
    mapper.m_visibleRect.OffsetRect(-area.left, -area.top);
    if (part == area) {
      DrawObjectList(pDC, area, &mapper, *objects);
    } else {
      // A band draws only the objects whose rectangle, widened by the outline and the smoothing,
      // meets it; the others could leave no pixel in it.
      CDrawObjList near;
      for (CDrawObj* pObj : *objects) {
        CRect r = pObj->m_position;
        r.NormalizeRect();
        mapper.DocToDeviceRect(r);
        r.NormalizeRect();
        r.OffsetRect(area.left, area.top);
        LONG margin = std::max<LONG>(pObj->m_lineWidth, 1000);
        mapper.DocToDeviceLength(margin);
        r.InflateRect(margin + 2, margin + 2);
        CRect meet;
        if (meet.IntersectRect(r, part)) near.push_back(pObj);
      }
      DrawObjectList(pDC, area, &mapper, near);
    }
  }
  for (int i = 0; rects && i < count; ++i) mapper.DocToDeviceRect(rects[i]);
}

}  // namespace

void RenderPageArea(CDC* pDC, const RECT& pixelRect, CDrawObjList* objects, LONG sourceWidth,
                    LONG sourceHeight, int count, RECT* rects, BOOL bOrigin, LONG originX, LONG originY) {
  (void)sourceHeight;  // the height follows from the width's scale
  if (!pDC) return;
  const CRect area(pixelRect);
  RenderPart(pDC, area, area, objects, sourceWidth, count, rects, bOrigin, originX, originY);
}

bool RenderIntoImage(CImageBitmap* image, CDrawObjList* objects, LONG sourceWidth, LONG originX,
                     LONG originY) {
  if (!image || !image->IsLoaded()) return false;
  // Drawn in bands of rows into a picture of one band, each band then copied into its rows, so
  // that the export holds the page's picture and one band rather than more copies of the page.
  const int width = image->GetBitmapHandle().Width, height = image->GetBitmapHandle().Height;
  CImageBitmap band;
  if (!band.Create(width, std::min(height, kBandRows), 24, IMG_ORDER_BGR)) return false;
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (int top = 0; top < height; top += kBandRows) {
    const int rows = std::min(height - top, kBandRows);
    CDC* pDC = nullptr;
    if (ImgCreateBitmapDC(&band.GetBitmapHandle(), &pDC) != IMG_SUCCESS || !pDC) return false;
    // A picture for people to look at: drawn smoothed.
    pDC->SetAntialiasing(true);
    // The whole page's area, moved up so that the band's first row is the band picture's first.
    const CRect area(0, -top, width, height - top);
    RenderPart(pDC, area, CRect(0, 0, width, rows), objects, sourceWidth, 0, nullptr, TRUE, originX, originY);
    if (ImgDeleteBitmapDC(pDC) != IMG_SUCCESS) return false;
    if (!band.LockBits()) return false;
    if (!image->LockBits()) {
      band.UnlockBits();
      return false;
    }
    bool copied = true;
    for (int y = 0; copied && y < rows; ++y)
      copied = band.GetRow(row.data(), y, static_cast<int>(row.size())) &&
               image->PutRow(row.data(), top + y, static_cast<int>(row.size()));
    image->UnlockBits();
    band.UnlockBits();
    if (!copied) return false;
  }
  image->UpdateInfo();
  return true;
}

int ExportFile(const std::string& path, const std::string& extension, CDrawView* pView) {
  if (!pView) return 0;
  const std::string kind = Upper(extension);
  if (kind == "HTM" || kind == "HTML") return ExportHtml(path, pView);
  for (const char* image : {"BMP", "JPG", "PCX", "PNG", "PSD", "TGA", "TIF"})
    if (kind == image) return ExportImage(path, pView);
  return 0;
}

int ExportImage(const std::string& path, CDrawView* pView) {
  CDrawDoc* pDoc = pView ? pView->GetDocument() : nullptr;
  if (!pDoc) return 0;
  CExportImageDlg dlg(pView, pView);
  CImageBitmap image;
  LONG sourceWidth = 0, sourceHeight = 0;
  int height = 0;
  for (;;) {
    if (dlg.DoModal() != IDOK) return 0;
    dlg.m_bAgain = true;
    sourceWidth = dlg.m_nRange == 0 ? pDoc->m_workSize.cx : dlg.m_source.Width();
    sourceHeight = dlg.m_nRange == 0 ? pDoc->m_workSize.cy : dlg.m_source.Height();
    // In 64 bits: a million pixels across a tall page is far beyond 32 bits before the division.
    const int64_t rows =
        int64_t{dlg.m_nWidth} * std::max<LONG>(sourceHeight, 1) / std::max<LONG>(sourceWidth, 1);
    const int64_t width = dlg.m_nWidth;
    if (ImgSizeAllowed(width, std::max<int64_t>(rows, 1)) && ImgSizeAllowed(width, dlg.m_nHeight)) {
      height = static_cast<int>(std::max<int64_t>(rows, 1));
      if (image.Create(dlg.m_nWidth, height, 24, IMG_ORDER_BGR)) break;
    }
    AfxMessageBox(LoadResString(kTooLarge), MB_OK | MB_ICONEXCLAMATION);
  }
  int quality = kNoQuality;
  if (path.size() >= 3 && Upper(path.substr(path.size() - 3)) == "JPG") {
    CJpgQualityDlg quality_dlg(pView);
    if (quality_dlg.DoModal() != IDOK) return 0;
    quality = quality_dlg.m_nQuality;
  }
  CDrawObjList* objects = dlg.m_nRange == 2 ? &pView->m_selection : pDoc->GetObjects();

  CWaitCursor wait;
  bool ok = RenderIntoImage(&image, objects, sourceWidth, dlg.m_source.left, dlg.m_source.top);
  image.UpdateInfo();
  // A height typed with the ratio off (or rounded otherwise) is reached by scaling the picture.
  if (ok && dlg.m_nHeight != height) ok = image.Resize(dlg.m_nWidth, dlg.m_nHeight, IMG_RESIZE_NORMAL);
  image.SetResolution(dlg.m_nResolution);
  if (ok) ok = image.SaveFile(path, -1, dlg.m_nDepth, quality);
  if (!ok) {
    AfxMessageBox(LoadResString(kSaveFailed), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  return 1;
}
