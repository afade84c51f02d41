/*
 * Lets the user choose a calendar design, a year and a month, and passes them on to main frame
 * mode 3. OnInitialUpdate fills a hidden list box with the design names; FillThumbnails turns
 * these into pictures and into m_names, whose indices match the thumbnails. Choosing a thumbnail
 * sets m_nCurrent and opens the design preview-only as m_pPreviewDoc, which OnNext replaces by the
 * fully read document. The Back and Next buttons are areas of the background picture, located by
 * the m_origin that OnDraw computes and lit through m_hover.
 */
#include "shell/form_view_calendar.h"

#include <algorithm>

#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "platform/archive/exception.h"
#include "platform/framework/clock.h"
#include "platform/framework/cursor.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/list_box.h"
#include "platform/framework/list_ctrl.h"
#include "platform/framework/notify.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/system/profile.h"
#include "platform/system/sound.h"
#include "res/cursors.h"
#include "shell/browser_view.h"
#include "shell/doc_file_utils.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"

VEL_IMPLEMENT_DYNCREATE(CFormViewCalendar, CFormView)

VEL_BEGIN_COMMAND_TABLE(CFormViewCalendar, CFormView)
VEL_ON_NOTIFY(NM_CLICK, CFormViewCalendar::IDC_THUMBNAILS, OnClickThumbnail)
VEL_ON_NOTIFY(NM_DBLCLK, CFormViewCalendar::IDC_THUMBNAILS, OnDblclkThumbnail)
VEL_END_COMMAND_TABLE()

namespace {

constexpr const char* kSample = "Sample Section";
constexpr const char* kCalendar = "Calendar Section";
// These rectangles are in the background picture's own pixels and must be moved by the picture's
// origin before they are used in the window.
constexpr RECT kBackRect{325, 364, 393, 388};
constexpr RECT kNextRect{416, 364, 476, 388};
constexpr RECT kYearRect{15, 85, 126, 110};
constexpr RECT kMonthRect{15, 120, 126, 145};
constexpr RECT kFilesRect{15, 85, 126, 324};
constexpr RECT kThumbsRect{142, 85, 485, 324};
// The size the layout assumes when the background picture could not be loaded, so that controls
// and buttons still get their places.
constexpr int kNoPictureWidth = 483, kNoPictureHeight = 387;
constexpr UINT kThumbFrameBitmap = 471;

// The layout is centred in the main frame's client area, not in the view's. Without a main frame
// the rectangle is empty.
CRect FrameClient() {
  CRect client;
  if (CMainFrame* pFrame = GetMainFrame()) pFrame->GetClientRect(&client);
  return client;
}

void PlayClick() {
  // The sound plays in the background, and a missing file stays silent instead of giving the
  // system's default sound.
  if (CDrawApp* pApp = GetDrawApp())
    sndPlaySound((pApp->m_programFolder + "click.wav").c_str(), SND_ASYNC | SND_NODEFAULT);
}

// The thumbnail of a design: its stored preview fitted into the 150 x 100 frame; the empty frame
// when the file holds no preview that can be shown.
void MakeThumbnail(const std::string& path, CBitmap* pOut) {
  CDC mem;
  mem.CreateCompatibleDC(nullptr);
  CBitmap frame;
  const bool framed = frame.LoadBitmap(kThumbFrameBitmap);
  pOut->CreateBitmap(CFormViewCalendar::kThumbWidth, CFormViewCalendar::kThumbHeight, 1, 24, nullptr);
  CBitmap* pOld = mem.SelectObject(pOut);
  const CRect whole(0, 0, CFormViewCalendar::kThumbWidth, CFormViewCalendar::kThumbHeight);
  if (framed) {
    CDC src;
    src.CreateCompatibleDC(nullptr);
    CBitmap* pOldSrc = src.SelectObject(&frame);
    mem.BitBlt(0, 0, whole.Width(), whole.Height(), &src, 0, 0, SRCCOPY);
    src.SelectObject(pOldSrc);
  } else {
    // The drawn substitute is a grey border 2 pixels wide around a white field of 146 x 96.
    mem.FillSolidRect(&whole, RGB(128, 128, 128));
    mem.FillSolidRect(2, 2, whole.Width() - 4, whole.Height() - 4, RGB(255, 255, 255));
  }
  std::unique_ptr<CImageBitmap> pPreview;
  // A design that cannot be read costs only its own picture: the exception ends here and the other
  // thumbnails are still made.
  try {
    pPreview = ReadDocThumbnail(path.c_str());
  } catch (const CException&) {
    pPreview.reset();
  }
  CRect dest;
  if (pPreview && FitThumbnail(pPreview->GetWidth(), pPreview->GetHeight(), &dest))
    pPreview->Paint(&mem, dest, nullptr);
  // The bitmap must leave the DC before the caller adds it to the image list.
  mem.SelectObject(pOld);
}

}  // namespace

CFormViewCalendar::CFormViewCalendar() : CFormView(IDD) {
  if (CMainFrame* pFrame = GetMainFrame()) pFrame->m_nAutoSaveCount = 0;
  m_buttons[0] = kBackRect;
  m_buttons[1] = kNextRect;
  const CDrawApp* pApp = GetDrawApp();
  const std::string images = pApp ? pApp->m_imageFolder : std::string();
  m_pBase = std::make_unique<CImageBitmap>();
  if (!m_pBase->LoadFile(images + "\\vellora_6_D.png")) {
    // Without the base picture the lit one is not loaded either; both pointers stay null and
    // OnMouseMove then lights nothing.
    m_pBase.reset();
    return;
  }
  m_pLit = std::make_unique<CImageBitmap>();
  if (!m_pLit->LoadFile(images + "\\vellora_6_U.png")) m_pLit.reset();
}

CFormViewCalendar::~CFormViewCalendar() {
  // When the program closes, the previewed document may have gone with every other document first.
  const CDrawApp* pApp = GetDrawApp();
  // The pointer is only compared with the template's documents, not followed, since the object may
  // already be gone. If it is not among them it is dropped, and ClosePreview has nothing to close.
  if (m_pPreviewDoc && pApp && pApp->m_pDrawTemplate) {
    const auto& docs = pApp->m_pDrawTemplate->GetDocuments();
    if (std::find(docs.begin(), docs.end(), m_pPreviewDoc) == docs.end()) m_pPreviewDoc = nullptr;
  }
  ClosePreview();
}

// Both lookups give null when the control is missing or of another class, so callers test the
// result.
CListCtrl* CFormViewCalendar::Thumbnails() { return dynamic_cast<CListCtrl*>(GetDlgItem(IDC_THUMBNAILS)); }
CListBox* CFormViewCalendar::Files() { return dynamic_cast<CListBox*>(GetDlgItem(IDC_FILES)); }

void CFormViewCalendar::DoDataExchange(CDataExchange* pDX) {
  CFormView::DoDataExchange(pDX);
  DDX_Text(pDX, static_cast<int>(IDC_YEAR), m_nYear);
  // Each range check directly follows the exchange of its own field, so a refused value is
  // reported at that edit.
  DDV_MinMaxInt(pDX, m_nYear, 1, kMaxYear);
  DDX_Text(pDX, static_cast<int>(IDC_MONTH), m_nMonth);
  DDV_MinMaxInt(pDX, m_nMonth, 1, 12);
}

void CFormViewCalendar::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  // OnSize places controls only once this is set; earlier size messages may come before the
  // controls exist.
  m_bInitialised = TRUE;
  // The frame and the name list only hold places and names.
  for (UINT id : {IDC_FRAME, IDC_FILES})
    if (CWnd* pWnd = GetDlgItem(static_cast<int>(id))) pWnd->ShowWindow(SW_HIDE);
  SYSTEMTIME now;
  GetLocalTime(&now);
  m_nYear = std::clamp<int>(now.wYear, 1, kMaxYear);
  m_nMonth = std::clamp<int>(now.wMonth, 1, 12);
  if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN_YEAR))) {
    pSpin->SetRange32(1, kMaxYear);
    pSpin->SetPos(m_nYear);
  }
  if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN_MONTH))) {
    pSpin->SetRange32(1, 12);
    pSpin->SetPos(m_nMonth);
  }
  m_editMonth.Attach(IDC_MONTH, this, CUnitEdit::kDigits | CUnitEdit::kNoUnit);
  m_editMonth.SetRange(1, 12);
  m_editYear.Attach(IDC_YEAR, this, CUnitEdit::kDigits | CUnitEdit::kNoUnit);
  m_editYear.SetRange(1, kMaxYear);
  const int w = m_pBase ? m_pBase->GetWidth() : kNoPictureWidth;
  const int h = m_pBase ? m_pBase->GetHeight() : kNoPictureHeight;
  const CSize total(std::max(1, w - 200), std::max(1, h - 200));
  SetScrollSizes(MM_TEXT, total, CSize(total.cx / 2, total.cy / 2),
                 CSize(std::max(1, total.cx / 100), std::max(1, total.cy / 100)));
  for (int i = 0; i < 2; ++i) {
    // The tips start with empty areas; PlaceControls, called after this loop, gives them the
    // button rectangles.
    const CRect none(0, 0, 0, 0);
    m_tips[i].Create(this);
    m_tips[i].AddTool(this, LoadResString(i == 0 ? 59504 : 59505).c_str(), &none, IDD);
  }
  PlaceControls();
  const CDrawApp* pApp = GetDrawApp();
  // The folder ends in a separator, so a full path is m_folder, a name from the list and ".vrd".
  m_folder = (pApp ? pApp->m_sampleFolder : std::string()) + "\\CALENDAR\\PREVIEW\\";
  std::string pattern;
  BuildDataPath(pattern, "CALENDAR", "PREVIEW", "*", "vrd");
  if (CListBox* pFiles = Files()) FillListWithFiles(pattern.c_str(), pFiles, TRUE);
  UpdateData(FALSE);
  m_nSavedIndex = static_cast<int>(GetProfileInt(kSample, "CalendarFile", 0));
  // This restores the selection of the hidden name list only; the thumbnails start at the first
  // design whatever was stored.
  if (CListBox* pFiles = Files()) pFiles->SetCurSel(m_nSavedIndex);
  // The image list must exist and be attached before FillThumbnails adds pictures and refers to
  // them by index.
  m_images.Create(kThumbWidth, kThumbHeight, ILC_COLOR24, 0, 1);
  if (CListCtrl* pList = Thumbnails()) pList->SetImageList(&m_images, LVSIL_NORMAL);
  FillThumbnails();
  SelectThumbnail(0);
}

void CFormViewCalendar::PlaceControls() {
  const CRect client = FrameClient();
  if (CWnd* pFrame = GetDlgItem(IDC_FRAME)) {
    CRect rc;
    pFrame->GetWindowRect(&rc);
    // The frame is centred and then raised by 13 pixels, but not beyond the top or left edge.
    pFrame->MoveWindow(std::max(0, static_cast<int>(client.Width() - rc.Width()) / 2),
                       std::max(0, static_cast<int>(client.Height() - rc.Height()) / 2 - 13), rc.Width(),
                       rc.Height());
  }
  const int w = m_pBase ? m_pBase->GetWidth() : kNoPictureWidth;
  const int h = m_pBase ? m_pBase->GetHeight() : kNoPictureHeight;
  const CPoint origin((client.Width() - w) / 2, (client.Height() - h) / 2);
  const std::pair<UINT, RECT> places[] = {
      {IDC_YEAR, kYearRect}, {IDC_MONTH, kMonthRect}, {IDC_FILES, kFilesRect}, {IDC_THUMBNAILS, kThumbsRect}};
  for (const auto& [id, rect] : places)
    if (CWnd* pWnd = GetDlgItem(static_cast<int>(id))) {
      CRect rc(rect);
      rc.OffsetRect(origin);
      pWnd->MoveWindow(&rc);
    }
  for (int i = 0; i < 2; ++i) {
    if (!m_tips[i].GetSafeHwnd()) continue;
    CRect rc(m_buttons[i]);
    rc.OffsetRect(origin.x, origin.y - 13);
    m_tips[i].SetToolRect(this, IDD, &rc);
    m_tips[i].Activate(TRUE);
  }
  // Each spin goes back beside its edit: at the right end of the edit's place, the edit narrowed by
  // the spin's width.
  constexpr int kSpinWidth = 16;
  const std::pair<UINT, UINT> buddies[] = {{IDC_SPIN_MONTH, IDC_MONTH}, {IDC_SPIN_YEAR, IDC_YEAR}};
  for (const auto& [spin, edit] : buddies) {
    auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(static_cast<int>(spin)));
    CWnd* pEdit = GetDlgItem(static_cast<int>(edit));
    if (!pSpin || !pEdit) continue;
    // The place is taken from the constant, not from the edit's present size, so repeated calls do
    // not narrow it further. The year's place is 111 wide: the edit gets 95 and the spin the last
    // 16.
    CRect rc(edit == IDC_YEAR ? kYearRect : kMonthRect);
    rc.OffsetRect(origin);
    pEdit->MoveWindow(rc.left, rc.top, rc.Width() - kSpinWidth, rc.Height());
    pSpin->MoveWindow(rc.right - kSpinWidth, rc.top, kSpinWidth, rc.Height());
    pSpin->SetBuddy(pEdit);
  }
}

void CFormViewCalendar::OnSize(UINT nType, int cx, int cy) {
  CFormView::OnSize(nType, cx, cy);
  if (m_bInitialised) PlaceControls();
}

void CFormViewCalendar::FillThumbnails() {
  CListCtrl* pList = Thumbnails();
  CListBox* pFiles = Files();
  if (!pList || !pFiles) return;
  // Drawing is off while the items are rebuilt, and on again only after they all have their
  // positions.
  pList->SetRedraw(FALSE);
  pList->DeleteAllItems();
  // Emptying the image list together with the items makes the picture indices start again at 0.
  m_images.SetImageCount(0);
  const int n = pFiles->GetCount();
  {
    CWaitCursor wait;
    for (int i = 0; i < n; ++i) {
      std::string name;
      pFiles->GetText(i, name);
      CBitmap thumb;
      MakeThumbnail(m_folder + name + ".vrd", &thumb);
      const int image = m_images.Add(&thumb, static_cast<CBitmap*>(nullptr));
      pList->InsertItem(i, name.c_str(), image);
    }
  }
  // The names are read back from the control, so m_names[i] belongs to thumbnail i whatever order
  // the control keeps.
  m_names.clear();
  for (int i = 0; i < pList->GetItemCount(); ++i) {
    // Two columns, 155 apart, with rows 122 apart: item 3 goes to x = 5 + 155 = 160 and y = 22 +
    // 122 = 144.
    pList->SetItemPosition(i, CPoint(5 + 155 * (i % 2), 22 + 122 * (i / 2)));
    m_names.push_back(pList->GetItemText(i, 0));
  }
  pList->SetRedraw(TRUE);
}

void CFormViewCalendar::ClosePreview() {
  if (m_pPreviewDoc) m_pPreviewDoc->OnCloseDocument();
  // Closing ends the document's life, so the pointer is cleared at once; a second call then does
  // nothing.
  m_pPreviewDoc = nullptr;
}

void CFormViewCalendar::Preview(int index) {
  // The old document is closed even when the new index is out of range, so at most one preview is
  // held at a time.
  ClosePreview();
  if (index < 0 || index >= static_cast<int>(m_names.size())) return;
  m_nCurrent = index;
  m_pPreviewDoc = OpenDocumentPreview((m_folder + m_names[static_cast<size_t>(index)] + ".vrd").c_str());
}

void CFormViewCalendar::SelectThumbnail(int index) {
  CListCtrl* pList = Thumbnails();
  if (!pList || m_names.empty() || index < 0 || index >= static_cast<int>(m_names.size())) return;
  pList->SetFocus();
  pList->SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Setting the item's state does not load the design, because only clicks are handled as
  // notifications; the preview is therefore opened here.
  Preview(index);
}

void CFormViewCalendar::OnClickThumbnail(NMHDR* pHdr, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  CListCtrl* pList = Thumbnails();
  if (!pList || !pHdr) return;
  const auto* pItem = reinterpret_cast<const NMITEMACTIVATE*>(pHdr);
  const int hit = pList->HitTest(pItem->ptAction);
  // A click on empty ground gives a negative hit and keeps the choice; a click on the current
  // design does not read its file again.
  if (hit >= 0 && hit != m_nCurrent) Preview(hit);
}

void CFormViewCalendar::OnDblclkThumbnail(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  // The first click of the pair has already chosen the design, so the double click only has to go
  // on.
  OnNext();
}

void CFormViewCalendar::SaveCalendarSettings() {
  WriteProfileInt(kCalendar, "Year", m_nYear);
  WriteProfileInt(kCalendar, "Month", m_nMonth);
  if (CListBox* pFiles = Files()) WriteProfileInt(kSample, "CalendarFile", pFiles->GetCurSel());
  // The stored name is the full path without ".vrd". The check covers an empty design list, which
  // has no name to store.
  if (m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_names.size()))
    WriteProfileString(kCalendar, "Filename", (m_folder + m_names[static_cast<size_t>(m_nCurrent)]).c_str());
}

void CFormViewCalendar::OnNext() {
  if (!m_pPreviewDoc) return;
  // A year or month the edits refuse keeps the maker open with the message.
  if (!UpdateData(TRUE)) return;
  SaveCalendarSettings();
  // A preview image marks a document read only up to its preview, without pages. It is closed and
  // the same file is read in full; if that fails, the view stays visible.
  if (m_pPreviewDoc->m_pPreview) {
    const std::string path = m_folder + m_names[static_cast<size_t>(m_nCurrent)] + ".vrd";
    ClosePreview();
    m_pPreviewDoc = OpenDocumentHidden(path.c_str());
    if (!m_pPreviewDoc) return;
  }
  // The document is left open and still held in m_pPreviewDoc when the mode changes, unlike in
  // OnBack.
  ShowWindow(SW_HIDE);
  if (CMainFrame* pFrame = GetMainFrame()) pFrame->SwitchMode(3);
}

void CFormViewCalendar::OnBack() {
  ShowWindow(SW_HIDE);
  ClosePreview();
  if (CMainFrame* pFrame = GetMainFrame()) pFrame->SwitchMode(0);
}

void CFormViewCalendar::OnDraw(CDC* pDC) {
  const CRect client = FrameClient();
  CBrush white(RGB(255, 255, 255));
  pDC->FillRect(&client, &white);
  const int w = m_pBase ? m_pBase->GetWidth() : kNoPictureWidth;
  const int h = m_pBase ? m_pBase->GetHeight() : kNoPictureHeight;
  // Mouse handling and button painting use this origin too, so it must match the picture as last
  // drawn. For a client area of 1000 x 700 and the fallback size it is x = 517 / 2 = 258 and y =
  // 313 / 2 - 13 = 143.
  m_origin.x = std::max(0, static_cast<int>(client.Width() - w) / 2);
  m_origin.y = std::max(0, static_cast<int>(client.Height() - h) / 2 - 13);
  if (m_pBase) m_pBase->Paint(pDC, CRect(m_origin, CSize(w, h)), nullptr);
}

int CFormViewCalendar::HitButton(CPoint p) const {
  // The point is relative to the picture. Right and bottom edges are outside: x = 392 can hit
  // Back, x = 393 cannot.
  for (int i = 0; i < 2; ++i)
    if (p.x >= m_buttons[i].left && p.x < m_buttons[i].right && p.y >= m_buttons[i].top &&
        p.y < m_buttons[i].bottom)
      return i;
  return -1;
}

void CFormViewCalendar::PaintButton(int button, CImageBitmap* pPicture) {
  if (!pPicture || !GetSafeHwnd()) return;
  // The source is the button's place within the picture and the destination the same area moved to
  // the window. Both pictures must share one layout, so that either can cover the other exactly.
  CRect source(m_buttons[button]);
  CRect dest = source;
  dest.OffsetRect(m_origin);
  CClientDC dc(this);
  pPicture->PaintThumbnail(&dc, dest, source);
}

void CFormViewCalendar::OnMouseMove(UINT nFlags, CPoint point) {
  // Without both pictures nothing lights up.
  if (m_pBase && m_pLit) {
    const int k = HitButton(CPoint(point.x - m_origin.x, point.y - m_origin.y));
    if (k >= 0) {
      // With two buttons, 1 - k is the other one. It is put out first, as the mouse can jump from
      // one to the other without an event in between.
      const int other = 1 - k;
      if (m_hover[other]) {
        PaintButton(other, m_pBase.get());
        m_hover[other] = 0;
      }
      // The button is painted only when its state changes, not at every mouse move over it.
      if (!m_hover[k]) {
        PaintButton(k, m_pLit.get());
        m_hover[k] = 1;
      }
      SetCursor(LoadCursorResource(IDC_HAND_POINT));
    } else {
      for (int i = 0; i < 2; ++i)
        if (m_hover[i]) {
          PaintButton(i, m_pBase.get());
          m_hover[i] = 0;
        }
    }
  }
  CFormView::OnMouseMove(nFlags, point);
}

BOOL CFormViewCalendar::PreTranslateMessage(MSG* pMsg) {
  // The tips see mouse moves only through this relay, since their areas are parts of the view and
  // not windows of their own.
  if (pMsg->message == WM_MOUSEMOVE)
    for (CToolTipCtrl& tip : m_tips)
      if (tip.GetSafeHwnd()) tip.RelayEvent(pMsg);
  return CFormView::PreTranslateMessage(pMsg);
}

void CFormViewCalendar::OnLButtonDown(UINT, CPoint point) {
  // A lit button counts first. The point itself is tested when none is lit, as when the pictures
  // are missing or no mouse move came before the click.
  int choice = m_hover[0] ? 0 : m_hover[1] ? 1 : -1;
  if (choice < 0) choice = HitButton(CPoint(point.x - m_origin.x, point.y - m_origin.y));
  if (choice < 0) return;
  // The marks are cleared before the action, which may hide the view; if it stays, the next mouse
  // move lights the button anew.
  m_hover[0] = m_hover[1] = 0;
  PlayClick();
  if (choice == 0)
    OnBack();
  else
    OnNext();
}
