/*
 * Runs a page with a background picture, two buttons drawn as part of it, and a list of document
 * thumbnails. ShowFolder turns the names in the file list into thumbnails and previews the first;
 * clicks lead to PreviewThumbnail, which replaces the one document held in m_pPreviewDoc.
 * ReadPreviewInFull later exchanges that preview for the whole document, found through
 * m_currentFile. LoadPictures has to run before InitialisePage, which takes the scroll sizes from
 * the picture, and InitialisePage before ShowFolder, which needs the attached lists.
 */
#include "shell/browser_view.h"

#include <algorithm>

#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "platform/archive/exception.h"
#include "platform/framework/cursor.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/messages.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/system/sound.h"
#include "res/cursors.h"
#include "shell/doc_file_utils.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"

VEL_IMPLEMENT_DYNAMIC(CBrowserView, CFormView)

VEL_BEGIN_COMMAND_TABLE(CBrowserView, CFormView)
VEL_ON_NOTIFY(NM_CLICK, CBrowserView::IDC_THUMBNAILS, OnClickThumbnail)
VEL_ON_NOTIFY(NM_DBLCLK, CBrowserView::IDC_THUMBNAILS, OnDblclkThumbnail)
VEL_END_COMMAND_TABLE()

const RECT BrowserButtonRects[2] = {
    {325, 364, 393, 388},  // Back
    {416, 364, 476, 388},  // Next
};

namespace {
constexpr int kNoPictureWidth = 483, kNoPictureHeight = 387;
constexpr UINT IDS_TIP_BACK = 59504, IDS_TIP_NEXT = 59505;
}  // namespace

namespace {
// Compares addresses only and never follows pDoc, which may already be deleted. Without an
// application or a template there is no list to check, and the document counts as open.
bool IsOpenDrawing(const CDocument* pDoc) {
  const CDrawApp* pApp = GetDrawApp();
  if (!pApp || !pApp->m_pDrawTemplate) return true;
  for (const CDocument* pOpen : pApp->m_pDrawTemplate->GetDocuments())
    if (pOpen == pDoc) return true;
  return false;
}
}  // namespace

// Fits a picture into a 150 x 100 thumbnail, keeping its proportions and at least 4 pixels free at
// the sides. 400 x 200 has the ratio 0.5 and becomes 142 x 71, placed at (4, 14). An empty size
// returns false and leaves *pPlace alone.
bool FitThumbnail(int width, int height, CRect* pPlace) {
  if (width <= 0 || height <= 0) return false;
  const float r = static_cast<float>(height) / static_cast<float>(width);
  if (width > height && r < 0.66f) {
    // A wide picture fills the frame's width; a sliver keeps one row.
    const int h = std::max(1, static_cast<int>(r * 142));
    *pPlace = CRect(CPoint(4, (100 - h) / 2), CSize(142, h));
  } else {
    // Tall, square and mildly wide pictures fill the height instead: 200 x 300 has the ratio 1.5
    // and becomes 61 x 92, placed at x = 44. The minimum of 1 keeps a very narrow picture visible.
    const int w = std::max(1, static_cast<int>(92 / r));
    *pPlace = CRect(CPoint((150 - w) / 2, 4), CSize(w, 92));
  }
  return true;
}

CBrowserView::CBrowserView(UINT nIDTemplate, UINT nToolId) : CFormView(nIDTemplate), m_nToolId(nToolId) {
  // The browser saves nothing automatically, as the start page.
  if (CMainFrame* pFrame = GetMainFrame()) pFrame->m_nAutoSaveCount = 0;
  for (int i = 0; i < 2; ++i) m_buttons[i] = BrowserButtonRects[i];
}

CBrowserView::~CBrowserView() { ClosePreview(); }

// Page n uses a pair of files: 3 gives vellora_3_D.png for the page and vellora_3_U.png with the
// buttons lit. Without the first, PictureSize falls back to a fixed size and OnDraw leaves the
// page white.
void CBrowserView::LoadPictures(int n) {
  const CDrawApp* pApp = GetDrawApp();
  const std::string stem = (pApp ? pApp->m_imageFolder : std::string()) + "\\vellora_" + std::to_string(n);
  m_pBase = std::make_unique<CImageBitmap>();
  if (!m_pBase->LoadFile(stem + "_D.png")) {
    m_pBase.reset();
    return;
  }
  // Without the lit picture the page shows, and no button lights up.
  m_pLit = std::make_unique<CImageBitmap>();
  if (!m_pLit->LoadFile(stem + "_U.png")) m_pLit.reset();
}

CSize CBrowserView::PictureSize() const {
  if (m_pBase) return CSize(m_pBase->GetWidth(), m_pBase->GetHeight());
  return CSize(kNoPictureWidth, kNoPictureHeight);
}

// Measures the main frame rather than the view, so that the picture is centred in the program's
// window; the view itself serves only when there is no frame.
CRect CBrowserView::MainClientRect() const {
  CRect client;
  if (CMainFrame* pFrame = GetMainFrame())
    pFrame->GetClientRect(&client);
  else
    GetClientRect(&client);
  return client;
}

// Centres the picture and lifts it 13 pixels, but never past the top or left edge. A 483 x 387
// picture in a 1083 x 787 client starts at (300, 187).
CPoint CBrowserView::PictureOrigin() const {
  const CRect client = MainClientRect();
  const CSize size = PictureSize();
  return CPoint(std::max(0, static_cast<int>(client.Width() - size.cx) / 2),
                std::max(0, static_cast<int>(client.Height() - size.cy) / 2 - 13));
}

void CBrowserView::InitialisePage() {
  CFormView::OnInitialUpdate();
  // Set only after the base class has finished, so that size messages arriving during its start-up
  // do not place controls.
  m_bInitialised = TRUE;
  // Both cases take 200 off the picture's size: the fallback 483 x 387 gives 283 x 187.
  const CSize total =
      m_pBase ? CSize(m_pBase->GetWidth() - 200, m_pBase->GetHeight() - 200) : CSize(283, 187);
  SetScrollSizes(MM_TEXT, total, CSize(total.cx / 2, total.cy / 2), CSize(total.cx / 100, total.cy / 100));
  // The tips start with an empty rectangle; PlaceControls gives them the buttons' places.
  const RECT none{0, 0, 0, 0};
  CToolTipCtrl* tips[2] = {&m_tipBack, &m_tipNext};
  const UINT texts[2] = {IDS_TIP_BACK, IDS_TIP_NEXT};
  for (int i = 0; i < 2; ++i)
    if (tips[i]->Create(this, TTS_ALWAYSTIP))
      tips[i]->AddTool(this, LoadResString(texts[i]).c_str(), &none, m_nToolId);
  for (UINT id : HiddenControls())
    if (CWnd* pControl = GetDlgItem(id)) pControl->ShowWindow(SW_HIDE);
  PlaceControls();
  m_fileList.SubclassDlgItem(FileListId(), this);
  m_thumbnails.SubclassDlgItem(IDC_THUMBNAILS, this);
}

void CBrowserView::PlaceControls() {
  const CRect client = MainClientRect();
  if (CWnd* pFrame = GetDlgItem(IDC_FRAME)) {
    CRect r;
    pFrame->GetWindowRect(&r);
    const int x = std::max(0, static_cast<int>(client.Width() - r.Width()) / 2);
    const int y = std::max(0, static_cast<int>(client.Height() - r.Height()) / 2 - 13);
    pFrame->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const CSize size = PictureSize();
  const CPoint origin((client.Width() - size.cx) / 2, (client.Height() - size.cy) / 2);
  // These rectangles are relative to the picture's corner, so the controls move with it when the
  // window changes size.
  for (const ControlPlace& place : ControlPlaces())
    if (CWnd* pControl = GetDlgItem(place.id)) {
      CRect r(place.rect);
      r.OffsetRect(origin);
      pControl->MoveWindow(&r);
    }
  CToolTipCtrl* tips[2] = {&m_tipBack, &m_tipNext};
  for (int i = 0; i < 2; ++i) {
    // OnSize can lead here before the tips are created, and creating one can fail.
    if (!tips[i]->GetSafeHwnd()) continue;
    CRect r(m_buttons[i]);
    // The 13 matches the lift in PictureOrigin.
    r.OffsetRect(origin.x, origin.y - 13);
    tips[i]->SetToolRect(this, m_nToolId, &r);
    tips[i]->Activate(TRUE);
  }
}

void CBrowserView::OnSize(UINT nType, int cx, int cy) {
  CFormView::OnSize(nType, cx, cy);
  if (m_bInitialised) PlaceControls();
}

void CBrowserView::OnDraw(CDC* pDC) {
  const CRect client = MainClientRect();
  CBrush white(RGB(255, 255, 255));
  pDC->FillRect(&client, &white);
  if (m_pBase) m_pBase->Paint(pDC, CRect(PictureOrigin(), PictureSize()), nullptr);
}

// Returns 0 for Back, 1 for Next and -1 for neither. The right and bottom edges lie outside: Back
// takes x from 325 to 392 within the picture.
int CBrowserView::HitButton(CPoint point) const {
  const CPoint origin = PictureOrigin();
  const CPoint p(point.x - origin.x, point.y - origin.y);
  for (int i = 0; i < 2; ++i)
    if (p.x >= m_buttons[i].left && p.x < m_buttons[i].right && p.y >= m_buttons[i].top &&
        p.y < m_buttons[i].bottom)
      return i;
  return -1;
}

void CBrowserView::PaintButton(int button, CImageBitmap* pPicture) {
  if (!pPicture || !GetSafeHwnd()) return;
  CRect source(m_buttons[button]);
  // Source and target are the same patch, moved by the origin, so the lit picture must have the
  // same layout as the plain one.
  CRect dest = source;
  dest.OffsetRect(PictureOrigin());
  CClientDC dc(this);
  pPicture->PaintThumbnail(&dc, dest, source);
}

void CBrowserView::PaintWhole() {
  if (!m_pBase || !GetSafeHwnd()) return;
  CClientDC dc(this);
  m_pBase->Paint(&dc, CRect(PictureOrigin(), PictureSize()), nullptr);
}

void CBrowserView::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_pBase && m_pLit) {
    const int k = HitButton(point);
    if (k >= 0) {
      // With two buttons, 1 - k is the other one. It is put out here because the mouse can jump
      // from one to the other without a move in between.
      const int other = 1 - k;
      if (m_hover[other] == 1) {
        PaintButton(other, m_pBase.get());
        m_hover[other] = 0;
      }
      // The flag limits painting to the moment of entry; otherwise each mouse move over the button
      // would draw it again.
      if (m_hover[k] != 1) {
        PaintButton(k, m_pLit.get());
        m_hover[k] = 1;
      }
      SetCursor(LoadCursorResource(IDC_HAND_POINT));
    } else if (m_hover[0] || m_hover[1]) {
      m_hover[0] = m_hover[1] = 0;
      PaintWhole();
    }
  }
  CFormView::OnMouseMove(nFlags, point);
}

void CBrowserView::OnLButtonDown(UINT nFlags, CPoint point) {
  // A lit button counts first. The hit test covers a click that no hover preceded, as when the lit
  // picture is missing and nothing ever lights up.
  int choice = m_hover[0] == 1 ? 0 : m_hover[1] == 1 ? 1 : -1;
  if (choice < 0) choice = HitButton(point);
  if (choice < 0) {
    CFormView::OnLButtonDown(nFlags, point);
    return;
  }
  m_hover[choice] = 0;
  // SND_ASYNC returns at once, so the page change does not wait for the sound; SND_NODEFAULT keeps
  // silent if the file is missing.
  if (const CDrawApp* pApp = GetDrawApp())
    sndPlaySound((pApp->m_programFolder + "click.wav").c_str(), SND_ASYNC | SND_NODEFAULT);
  // Either way the page goes (the main frame closes it): nothing of it is touched after.
  if (choice == 0)
    OnBack();
  else
    OnNext();
}

void CBrowserView::OnBack() {
  ShowWindow(SW_HIDE);
  ClosePreview();
  // Comes last, because the page may no longer exist when SwitchMode returns.
  if (CMainFrame* pFrame = GetMainFrame()) pFrame->SwitchMode(0);
}

LRESULT CBrowserView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) {
    // The tips cover areas of the view, not windows of their own, and learn of the mouse only
    // through messages relayed to them.
    MSG msg{GetSafeHwnd(), message, wParam, lParam, 0, {0, 0}};
    if (m_tipBack.GetSafeHwnd()) m_tipBack.RelayEvent(&msg);
    if (m_tipNext.GetSafeHwnd()) m_tipNext.RelayEvent(&msg);
  }
  return CFormView::WindowProc(message, wParam, lParam);
}

// Draws the frame and the document's stored picture into a new bitmap that the caller owns.
// *pUnreadable is only ever set to true, so the caller must start it at false. A readable document
// without a picture does not set it and can still be previewed.
std::unique_ptr<CBitmap> CBrowserView::MakeThumbnail(const std::string& path, bool* pUnreadable) {
  CClientDC screen(this);
  auto thumbnail = std::make_unique<CBitmap>();
  thumbnail->CreateCompatibleBitmap(&screen, kThumbWidth, kThumbHeight);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap* pOld = dc.SelectObject(thumbnail.get());
  CBitmap frame;
  if (frame.LoadBitmap(IDB_THUMBNAIL_FRAME)) {
    CDC source;
    source.CreateCompatibleDC(&screen);
    CBitmap* pOldSource = source.SelectObject(&frame);
    dc.BitBlt(0, 0, kThumbWidth, kThumbHeight, &source, 0, 0, SRCCOPY);
    source.SelectObject(pOldSource);
  } else {
    dc.FillSolidRect(0, 0, kThumbWidth, kThumbHeight, RGB(255, 255, 255));
  }
  // Only the picture stored in the file is read. A document that cannot be read, holds no
  // picture, or one without a size, keeps the empty frame: the other thumbnails go on.
  std::unique_ptr<CImageBitmap> preview;
  try {
    preview = ReadDocThumbnail(path.c_str());
  } catch (const CException&) {
    preview.reset();
    if (pUnreadable) *pUnreadable = true;
  }
  CRect place;
  if (preview && FitThumbnail(preview->GetWidth(), preview->GetHeight(), &place))
    preview->Paint(&dc, place, nullptr);
  // The bitmap must leave the DC before it is handed on, as it cannot be selected elsewhere or
  // deleted while this one holds it.
  dc.SelectObject(pOld);
  return thumbnail;
}

void CBrowserView::FillThumbnails() {
  if (!m_thumbnails.GetSafeHwnd()) return;
  // Drawing stays off until the items are in place, so the list does not flicker through the
  // rebuild.
  m_thumbnails.SetRedraw(FALSE);
  m_images.Remove(-1);
  m_thumbnails.DeleteAllItems();
  m_unreadable.clear();
  const int n = m_fileList.GetSafeHwnd() ? m_fileList.GetCount() : 0;
  // Makes room for all pictures beforehand, because Replace only works on an index that exists.
  m_images.SetImageCount(static_cast<UINT>(std::max(0, n)));
  {
    CWaitCursor wait;
    for (int i = 0; i < n; ++i) {
      std::string name;
      m_fileList.GetText(i, name);
      // m_currentFile serves the loop here and ends on the last file; PreviewThumbnail sets it to
      // the chosen one.
      m_currentFile = m_currentFolder + name + ".vrd";
      bool unreadable = false;
      std::unique_ptr<CBitmap> thumbnail = MakeThumbnail(m_currentFile, &unreadable);
      if (unreadable) m_unreadable.insert(name);
      m_images.Replace(i, thumbnail.get(), nullptr);
      m_thumbnails.InsertItem(i, name.c_str(), i);
    }
  }
  m_names.assign(static_cast<size_t>(std::max(0, n)), std::string());
  for (int i = 0; i < n; ++i) {
    // Two columns, 155 apart, with rows 122 apart: item 3 goes to (160, 144).
    m_thumbnails.SetItemPosition(i, CPoint(5 + 155 * (i % 2), 22 + 122 * (i / 2)));
    // Read back from the list, so that m_names[k] is the text item k really shows.
    m_names[static_cast<size_t>(i)] = m_thumbnails.GetItemText(i, 0);
  }
  // No index equals -1, so the next click on any thumbnail previews it.
  m_nCurrentThumbnail = -1;
  m_thumbnails.SetRedraw(TRUE);
}

void CBrowserView::ShowFolder() {
  // The image list is created on the first call only; later folders refill it.
  if (!m_images.GetSafeHandle()) {
    m_images.Create(kThumbWidth, kThumbHeight, ILC_COLOR24, 0, 1);
    m_thumbnails.SetImageList(&m_images, LVSIL_NORMAL);
  }
  FillThumbnails();
  SelectThumbnail(0);
}

void CBrowserView::ClosePreview() {
  if (CDrawDoc* pDoc = m_pPreviewDoc) {
    // Cleared before the document closes, so that a second call, such as the destructor's, finds
    // nothing left to close.
    m_pPreviewDoc = nullptr;
    // When the program quits, the drawings (the previewed one among them) close before the page.
    if (IsOpenDrawing(pDoc)) pDoc->OnCloseDocument();
  }
  m_bPreviewOnly = FALSE;
}

void CBrowserView::PreviewThumbnail(int k) {
  if (k < 0 || k >= static_cast<int>(m_names.size())) return;
  // Set even if nothing can be opened, so that a further single click on the same thumbnail does
  // not try again.
  m_nCurrentThumbnail = k;
  ClosePreview();
  const std::string& name = m_names[static_cast<size_t>(k)];
  m_currentFile = m_currentFolder + name + ".vrd";
  // The file list follows the preview, so that its selection names the previewed document.
  if (m_fileList.GetSafeHwnd()) m_fileList.SetCurSel(m_fileList.FindStringExact(-1, name.c_str()));
  // A file that is no document at all (its thumbnail found so) is not opened: choosing it
  // previews nothing, without a message for what the empty frame already shows.
  if (m_unreadable.count(name)) return;
  m_pPreviewDoc = OpenDocumentPreview(m_currentFile.c_str());
  m_bPreviewOnly = m_pPreviewDoc != nullptr;
}

void CBrowserView::SelectThumbnail(int k) {
  if (!m_fileList.GetSafeHwnd() || m_fileList.GetCount() == 0 || k < 0 || k >= m_thumbnails.GetItemCount())
    return;
  m_thumbnails.SetFocus();
  m_thumbnails.SetItemState(k, LVIS_SELECTED, LVIS_SELECTED);
  PreviewThumbnail(k);
}

// Valid only for the click notifications, whose header begins an NMITEMACTIVATE. HitTest gives -1
// beside the thumbnails.
int CBrowserView::ThumbnailAt(const NMHDR* pHdr) const {
  if (!pHdr) return -1;
  const auto* pItem = reinterpret_cast<const NMITEMACTIVATE*>(pHdr);
  return m_thumbnails.HitTest(CPoint(pItem->ptAction));
}

void CBrowserView::OnClickThumbnail(NMHDR* pHdr, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  const int k = ThumbnailAt(pHdr);
  // A click on the current thumbnail is ignored, which spares closing and reopening the same
  // document.
  if (k >= 0 && k != m_nCurrentThumbnail) PreviewThumbnail(k);
}

void CBrowserView::OnDblclkThumbnail(NMHDR* pHdr, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  const int k = ThumbnailAt(pHdr);
  if (k >= 0) PreviewThumbnail(k);
  // Goes on even when the double click hit no thumbnail, with whatever preview is current.
  OnNext();
}

// Returns whether a fully read document is held. ClosePreview resets m_bPreviewOnly, so a second
// call returns TRUE without reading again; if opening fails, m_pPreviewDoc stays null and later
// calls return FALSE until another thumbnail is previewed.
BOOL CBrowserView::ReadPreviewInFull() {
  if (!m_pPreviewDoc) return FALSE;
  if (!m_bPreviewOnly) return TRUE;
  // Whatever the document holds (a document without a stored preview was read up to the missing
  // picture too), the pages are read now.
  ClosePreview();
  m_pPreviewDoc = OpenDocumentHidden(m_currentFile.c_str());
  return m_pPreviewDoc != nullptr;
}
