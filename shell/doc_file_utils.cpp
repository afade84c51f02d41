#include "shell/doc_file_utils.h"

#include <cmath>
#include <functional>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "model/obj_poly.h"
#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "platform/base/path.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/list_box.h"
#include "platform/framework/message_box.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "platform/storage/compound_file.h"
#include "platform/system/file_find.h"
#include "platform/system/folders.h"
#include "shell/draw_app.h"
#include "shell/res_string.h"

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kWhitePage = RGB(255, 255, 255);

// The formats whose header carries the preview picture after the template fields.
constexpr const char* kThumbnailFormats[] = {"Vellora      Version 2.0", "Vellora      Version 2.5",
                                             "Vellora      Version 3.0"};

// Draws a thumbnail: the item on its background, the page white, the content, a black frame.
// content draws into the page with the mapper set for it (origin at the page's top-left).
void DrawThumbnail(LPDRAWITEMSTRUCT lpDIS, double cw, double ch, COLORREF background,
                   const std::function<void(CDC*, const CRect&, CCoordMapper*)>& content) {
  CDC* pDC = lpDIS ? CDC::FromHandle(lpDIS->hDC) : nullptr;
  if (!pDC) return;
  const CRect item = lpDIS->rcItem;
  pDC->FillSolidRect(&item, background);
  ThumbnailPage layout;
  const double ppuX = pDC->GetDeviceCaps(LOGPIXELSX) * kInchPerDocUnit;
  const double ppuY = pDC->GetDeviceCaps(LOGPIXELSY) * kInchPerDocUnit;
  if (!LayoutThumbnail(item, cw, ch, ppuX, ppuY, &layout)) return;
  const CRect page = layout.page;
  pDC->FillSolidRect(&page, kWhitePage);

  CCoordMapper mapper;
  mapper.m_bWindowOrigin = TRUE;
  mapper.m_pixelsPerUnitX = ppuX;
  mapper.m_pixelsPerUnitY = ppuY;
  mapper.m_zoom = layout.zoom;
  mapper.m_visibleRect = CRect(0, 0, page.Width(), page.Height());
  mapper.m_sheetsPerPage = 1;
  const int saved = pDC->SaveDC();
  content(pDC, page, &mapper);
  pDC->RestoreDC(saved);

  CPen frame(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* pOldPen = pDC->SelectObject(&frame);
  CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
  pDC->Rectangle(&page);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

// Whether a listing by the pattern starts with the folder itself ("."), as a listing of a folder
// does wherever the pattern matches that name. The fillers leave the box to their caller then;
// the folder itself is never among the names found here.
bool ListsTheFolderItself(const char* pattern) { return pattern && MatchPattern(".", PathFilePart(pattern)); }

// A name without its dot and three-letter extension; other names as they are.
std::string WithoutExtension(const std::string& name) {
  if (name.size() > 4 && name[name.size() - 4] == '.') return name.substr(0, name.size() - 4);
  return name;
}

}  // namespace

bool LayoutThumbnail(const RECT& item, double cw, double ch, double pixelsPerUnitX, double pixelsPerUnitY,
                     ThumbnailPage* pOut) {
  if (!(cw > 0.0) || !(ch > 0.0) || !std::isfinite(cw / ch)) return false;
  const double r = cw / ch;
  CRect page;
  double zoom = 0.0;
  // Wide content spans the item's width and tall content its height, unless that would carry it
  // past the item's other sides (a nearly square drawing in a tall item): it then spans the
  // other way, so the whole content shows.
  const double itemW = (item.right - item.left) - 6.0, itemH = (item.bottom - item.top) - 6.0;
  const bool wide = r >= 1.0 ? itemW / r <= itemH || itemH <= 0.0 : !(itemH * r <= itemW || itemW <= 0.0);
  if (wide) {
    page.left = item.left + 3;
    page.right = item.right - 3;
    const double w = page.right - page.left;
    page.top = item.top + static_cast<LONG>(((item.bottom - item.top) - w / r + 1.0) / 2.0);
    page.bottom = page.top + static_cast<LONG>(w / r + 0.5);
    zoom = w / (cw * pixelsPerUnitX);
  } else {
    page.top = item.top + 3;
    page.bottom = item.bottom - 3;
    const double h = page.bottom - page.top;
    page.left = item.left + static_cast<LONG>(((item.right - item.left) - h * r + 1.0) / 2.0);
    page.right = page.left + static_cast<LONG>(h * r + 0.5);
    zoom = h / (ch * pixelsPerUnitY);
  }
  // An item too small for a page of its own has nothing to show.
  if (page.right <= page.left || page.bottom <= page.top || !(zoom > 0.0)) return false;
  pOut->page = page;
  pOut->zoom = zoom;
  return true;
}

void DrawDocThumbnail(LPDRAWITEMSTRUCT lpDrawItemStruct, CDrawDoc* pDoc, COLORREF background) {
  if (!pDoc) return;
  if (pDoc->m_pPreview) {
    DrawPreviewThumbnail(lpDrawItemStruct, pDoc->m_pPreview.get(), background);
    return;
  }
  DrawThumbnail(lpDrawItemStruct, pDoc->m_workSize.cx, pDoc->m_workSize.cy, background,
                [pDoc](CDC* pDC, const CRect& page, CCoordMapper* pMapper) {
                  pDoc->Draw(pDC, page, pMapper, nullptr);
                });
}

void DrawPreviewThumbnail(LPDRAWITEMSTRUCT lpDrawItemStruct, CImageBitmap* pImage, COLORREF background) {
  if (!pImage) return;
  DrawThumbnail(lpDrawItemStruct, pImage->GetWidth(), pImage->GetHeight(), background,
                [pImage](CDC* pDC, const CRect& page, CCoordMapper*) { pImage->Paint(pDC, page, nullptr); });
}

void DrawObjectListThumbnail(LPDRAWITEMSTRUCT lpDrawItemStruct, CDrawObjList* pObjects) {
  if (!pObjects) return;
  const CRect bounds = GetObjectListBounds(pObjects);
  DrawThumbnail(lpDrawItemStruct, bounds.right, bounds.bottom, kGrey,
                [pObjects](CDC* pDC, const CRect& page, CCoordMapper* pMapper) {
                  // A document of its own draws the list, so that no document's settings
                  // (template, label merge) take part.
                  std::unique_ptr<CObject> pTemp(RUNTIME_CLASS(CDrawDoc)->CreateObject());
                  if (auto* pDoc = dynamic_cast<CDrawDoc*>(pTemp.get()))
                    pDoc->Draw(pDC, page, pMapper, pObjects);
                });
}

CRect GetObjectListBounds(CDrawObjList* pObjects) {
  CRect bounds(0, 0, 0, 0);
  if (!pObjects) return bounds;
  for (CDrawObj* pObj : *pObjects) {
    if (!pObj || !pObj->IsKindOf(RUNTIME_CLASS(CObjPoly))) continue;
    static_cast<CObjPoly*>(pObj)->RecalcBounds();
    const CRect position = pObj->m_position;
    bounds.UnionRect(bounds, position);
  }
  return bounds;
}

void DrawImageThumbnail(LPDRAWITEMSTRUCT lpDrawItemStruct, CImageData* pData) {
  if (!pData || !pData->HasLoadedImage()) return;
  CImageBitmap* pImage = pData->GetBitmap();
  DrawThumbnail(
      lpDrawItemStruct, pImage->GetWidth(), pImage->GetHeight(), kGrey,
      [pData](CDC* pDC, const CRect& page, CCoordMapper* pMapper) { pData->Draw(pDC, page, pMapper); });
}

void FreeObjectList(CDrawObjList* pObjects) {
  if (!pObjects) return;
  for (CDrawObj* pObj : *pObjects) delete pObj;
  pObjects->clear();
}

std::unique_ptr<CImageBitmap> ReadDocThumbnail(const char* lpszPath) {
  if (!lpszPath) return nullptr;
  // Read-only: nothing of the file changes, whatever its kind (a file that is not a compound
  // file is read as the archive itself).
  const std::unique_ptr<CCompoundFile> file =
      CCompoundFile::Open(lpszPath, CCompoundFile::OpenMode::readOnly);
  if (!file->Root().Find(CCompoundFile::kContentsStream)) return nullptr;
  const std::vector<uint8_t> contents = file->Root().ReadStream(CCompoundFile::kContentsStream);
  if (contents.empty()) return nullptr;

  CMemFile mem(std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()));
  CArchive ar(&mem, CArchive::load);
  LONG workWidth = 0, workHeight = 0;
  DWORD paper = 0;
  std::string format;
  double zoom = 0.0;
  ar >> workWidth >> workHeight >> paper >> format >> zoom;
  bool known = false;
  for (const char* f : kThumbnailFormats) known = known || format == f;
  if (!known) return nullptr;
  std::string descriptor;
  LONG templateWidth = 0, templateHeight = 0;
  DWORD n = 0;
  ar >> descriptor >> templateWidth >> templateHeight >> n;
  // A picture longer than what is left of the stream is damaged: nothing is allocated for it.
  if (n == 0 || n > ar.GetBytesRemaining()) return nullptr;
  std::vector<uint8_t> block(n);
  ar.ReadBytes(block.data(), n);
  auto image = std::make_unique<CImageBitmap>();
  if (!image->LoadFromMemory(block.data(), block.size())) return nullptr;
  return image;
}

int BuildDataPath(std::string& rPath, const char* a, const char* b, const char* c, const char* ext) {
  const CDrawApp* pApp = GetDrawApp();
  rPath = (pApp ? pApp->m_sampleFolder : std::string()) + "\\" + (a ? a : "") + "\\" + (b ? b : "") + "\\" +
          (c ? c : "") + "." + (ext ? ext : "");
  return static_cast<int>(rPath.size());
}

BOOL FillListWithFiles(const char* pattern, CListBox* pList, BOOL bStrip) {
  const std::vector<FolderEntry> found = ListFolderEntries(pattern ? pattern : "");
  if (found.empty()) {
    pList->ResetContent();
    return FALSE;
  }
  if (!ListsTheFolderItself(pattern)) pList->ResetContent();
  for (const FolderEntry& entry : found)
    pList->AddString((bStrip ? WithoutExtension(entry.name) : entry.name).c_str());
  return TRUE;
}

void FillComboWithFiles(const char* pattern, CComboBox* pCombo, BOOL bKeep, BOOL bReset) {
  const std::vector<FolderEntry> found = ListFolderEntries(pattern ? pattern : "");
  if (found.empty()) {
    AfxMessageBox(LoadResString(59522), MB_OK);
    return;
  }
  if (bReset && !ListsTheFolderItself(pattern)) pCombo->ResetContent();
  for (const FolderEntry& entry : found)
    pCombo->AddString((bKeep ? entry.name : WithoutExtension(entry.name)).c_str());
}

BOOL FillListWithFolders(const char* pattern, CListBox* pList) {
  std::vector<std::string> folders;
  ListFolders(pattern, &folders);
  for (const std::string& name : folders) pList->AddString(name.c_str());
  return TRUE;
}

BOOL FillComboWithFolders(const char* pattern, CComboBox* pCombo) {
  std::vector<std::string> folders;
  ListFolders(pattern, &folders);
  for (const std::string& name : folders) pCombo->AddString(name.c_str());
  return TRUE;
}

BOOL ListFolders(const char* pattern, std::vector<std::string>* pFolders) {
  CFileFind finder;
  BOOL more = finder.FindFile(pattern);
  while (more) {
    more = finder.FindNextFile();
    if (finder.IsDirectory() && !finder.IsDots()) pFolders->push_back(finder.GetFileName());
  }
  return TRUE;
}

BOOL MakeFolder(const char* lpszParent, const char* lpszName) {
  if (!lpszParent || !lpszName || !*lpszName) return FALSE;
  // By its full path: a parent that does not exist, or is no folder, makes the creation fail.
  return CreateFolder(JoinPath(AbsolutePath(lpszParent), lpszName)) ? TRUE : FALSE;
}
