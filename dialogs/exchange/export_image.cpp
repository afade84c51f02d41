#include "dialogs/exchange/export_image.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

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

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void RenderPageArea(CDC* pDC, const RECT& pixelRect, CDrawObjList* objects, LONG sourceWidth,
                    LONG sourceHeight, int count, RECT* rects, BOOL bOrigin, LONG originX, LONG originY) {
  (void)sourceHeight;  // the height follows from the width's scale
  if (!pDC) return;
  const CRect area(pixelRect);
  CCoordMapper mapper;
  mapper.m_pixelsPerUnitX = pDC->GetDeviceCaps(LOGPIXELSX) * kInchPerDocUnit;
  mapper.m_pixelsPerUnitY = pDC->GetDeviceCaps(LOGPIXELSY) * kInchPerDocUnit;
  mapper.m_zoom = (area.Width() / mapper.m_pixelsPerUnitX) / std::max<LONG>(sourceWidth, 1);
  mapper.m_bWindowOrigin = TRUE;  // the origin is taken off in pixels, after scaling
  mapper.m_originX = mapper.m_originY = 0;
  if (bOrigin) {
    POINT origin{originX, originY};
    mapper.DocToDevicePoint(origin);
    mapper.m_originX = origin.x - area.left;
    mapper.m_originY = origin.y - area.top;
  }
  // The page white under the objects; the pen draws nothing, so the fill reaches every pixel of
  // the rectangle.
  CBrush white(RGB(255, 255, 255));
  CPen none(PS_NULL, 0, RGB(255, 255, 255));
  CBrush* pOldBrush = pDC->SelectObject(&white);
  CPen* pOldPen = pDC->SelectObject(&none);
  const POINT corners[4] = {{area.left, area.top},
                            {area.right + 1, area.top},
                            {area.right + 1, area.bottom + 1},
                            {area.left, area.bottom + 1}};
  pDC->Polygon(corners, 4);
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
  if (objects) {
    // Picture and gradient fills are clipped to the area while the origin moves.
    mapper.m_visibleRect = area;
    DrawObjectList(pDC, area, &mapper, *objects);
  }
  for (int i = 0; rects && i < count; ++i) mapper.DocToDeviceRect(rects[i]);
}

int ExportFile(const std::string& path, const std::string& extension, CDrawView* pView) {
  if (!pView) return 0;
  const std::string kind = Upper(extension);
  // A web page is a later kind of export: it is not written yet and counts as not done.
  if (kind == "HTM" || kind == "HTML") return 0;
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
  CDC* pDC = nullptr;
  bool ok = ImgCreateBitmapDC(&image.GetBitmapHandle(), &pDC) == IMG_SUCCESS && pDC;
  if (ok) {
    // A picture for people to look at: drawn smoothed.
    pDC->SetAntialiasing(true);
    RenderPageArea(pDC, CRect(0, 0, dlg.m_nWidth, height), objects, sourceWidth, sourceHeight, 0, nullptr,
                   TRUE, dlg.m_source.left, dlg.m_source.top);
    ok = ImgDeleteBitmapDC(pDC) == IMG_SUCCESS;
  }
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
