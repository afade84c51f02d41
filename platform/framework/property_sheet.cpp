/*
 * Runs a modal sheet of pages from its creation to its result. DoModal sizes and builds the
 * window, buttons and tabs, activates the first page and waits until EndDialog has recorded a
 * result. Moves between pages, by tab or by call, go through SetActivePage, which makes a page's
 * window on its first visit. Having a window is therefore how the other methods tell a visited
 * page from one never shown.
 */
#include "platform/framework/property_sheet.h"

#include <QEventLoop>
#include <algorithm>

#include "platform/framework/dialog_hook.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/message_box.h"
#include "platform/framework/resource_strings.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd_frame_rect.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/sys_color.h"

// The 12320 here has to stay equal to kTabsId below, or tab changes reach no handler.
VEL_BEGIN_COMMAND_TABLE(CPropertySheet, CWnd)
VEL_ON_COMMAND(IDOK, OnSheetOK)
VEL_ON_COMMAND(IDCANCEL, OnSheetCancel)
VEL_ON_NOTIFY(TCN_SELCHANGE, 12320, OnTabChanged)
VEL_END_COMMAND_TABLE()

namespace {
constexpr UINT kTabsId = 12320;
constexpr int kTabHeight = 24;
constexpr int kButtonRow = 36;
}  // namespace

// The caption is read at once, so the string loader must be installed before a sheet is
// constructed.
CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(vel::LoadFrameworkString(nIDCaption)),
      m_nIDCaption(nIDCaption),
      m_pParentWnd(pParentWnd),
      m_nStartPage(iSelectPage) {}

CPropertySheet::CPropertySheet(const char* pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption ? pszCaption : ""), m_pParentWnd(pParentWnd), m_nStartPage(iSelectPage) {}

CPropertySheet::~CPropertySheet() {
  if (m_hWnd != nullptr) DestroyWindow();
}

// Null and repeated pages are ignored. The sheet stores the bare pointer, so a page must stay
// alive while it is listed.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (pPage && std::find(m_pages.begin(), m_pages.end(), pPage) == m_pages.end()) m_pages.push_back(pPage);
}

void CPropertySheet::RemovePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return;
  CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
  if (page->GetSafeHwnd()) page->DestroyWindow();
  m_pages.erase(m_pages.begin() + nPage);
  if (m_nActive >= GetPageCount()) m_nActive = std::max(0, GetPageCount() - 1);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
  return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

BOOL CPropertySheet::SetActivePage(int nPage) {
  CPropertyPage* next = GetPage(nPage);
  if (next == nullptr) return FALSE;
  if (m_hWnd == nullptr) {  // before the sheet is shown: the page it starts with
    m_nActive = nPage;
    return TRUE;
  }
  CPropertyPage* cur = GetActivePage();
  if (cur == next && cur->GetSafeHwnd()) return TRUE;
  // The old page is asked before anything changes, so a refusal leaves it shown and active.
  if (cur && cur->GetSafeHwnd() && !cur->OnKillActive()) return FALSE;
  if (next->GetSafeHwnd() == nullptr && !next->CreatePage(this)) return FALSE;
  if (!next->OnSetActive()) {
    // The old page has already been told it is being left, so it is told again that it is active.
    if (cur && cur->GetSafeHwnd()) cur->OnSetActive();
    return FALSE;
  }
  if (cur && cur != next && cur->GetSafeHwnd()) cur->ShowWindow(SW_HIDE);
  CRect rc;
  next->GetWindowRect(&rc);
  next->MoveWindow(0, kTabHeight, rc.Width(), rc.Height());
  next->ShowWindow(SW_SHOW);
  m_nActive = nPage;
  if (m_tabs.GetSafeHwnd()) m_tabs.SetCurSel(nPage);
  return TRUE;
}

void CPropertySheet::OnTabChanged(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  // The tab control has already moved its selection, while m_nActive still names the old page
  // after a refusal.
  if (!SetActivePage(m_tabs.GetCurSel())) m_tabs.SetCurSel(m_nActive);
}

INT_PTR CPropertySheet::DoModal() {
  if (m_hWnd != nullptr || m_pages.empty()) return -1;
  // The sheet is as large as its largest page, with the buttons below.
  CSize size(200, 100);
  for (CPropertyPage* p : m_pages)
    if (const DialogTemplate* t = FindDialogTemplate(p->GetTemplateID())) {
      const CRect r = vel::DialogUnitsToPixels(CRect(0, 0, t->cx, t->cy));
      size.cx = std::max(size.cx, r.Width());
      size.cy = std::max(size.cy, r.Height());
    }
  if (!CreateEx(0, nullptr, m_strCaption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
                CRect(0, 0, size.cx, size.cy + kTabHeight + kButtonRow), CWnd::FromHandle(m_pParentWnd), 0))
    return -1;
  // Its size is that of the client area; the whole window opens centred over the owner (the main
  // window when it names none).
  {
    QWidget* w = m_pImpl->widget;
    vel::PlaceWindowClient(w, QPoint(0, 0), QSize(size.cx, size.cy + kTabHeight + kButtonRow));
    CWnd* owner = CWnd::FromHandle(m_pParentWnd) ? m_pParentWnd : AfxGetMainWnd();
    vel::CenterWindowOver(w, owner && owner != this ? owner->Impl()->widget.data() : nullptr);
  }
  SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
  // For a largest page of 300 x 200 the client area is 300 x 260 (200 + 24 + 36). The buttons then
  // run from y 230 to 254, OK from x 130 to 210 and Cancel from 215 to 295.
  const int y = size.cy + kTabHeight + 6;
  m_ok.Create("OK", BS_DEFPUSHBUTTON | WS_VISIBLE, CRect(size.cx - 170, y, size.cx - 90, y + 24), this, IDOK);
  m_cancel.Create("キャンセル", BS_PUSHBUTTON | WS_VISIBLE, CRect(size.cx - 85, y, size.cx - 5, y + 24), this,
                  IDCANCEL);
  m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, size.cx, kTabHeight), this, kTabsId);
  // Tab i stands for page i: OnTabChanged takes the tab's index as the page's.
  for (int i = 0; i < GetPageCount(); ++i)
    m_tabs.InsertItem(i, m_pages[static_cast<size_t>(i)]->GetTitle().c_str());
  // Cleared before the first page is activated, so an EndDialog called while that page starts up
  // still counts.
  m_bEnded = false;
  m_nResult = IDCANCEL;
  const int start =
      static_cast<int>(m_nStartPage) < GetPageCount() ? static_cast<int>(m_nStartPage) : m_nActive;
  m_nActive = -1;
  if (!SetActivePage(start)) SetActivePage(0);
  // With a hook the sheet is neither shown here nor given an event loop; the hook's calls must end
  // it.
  if (vel::HasDialogHook(m_nIDCaption)) {
    vel::RunDialogHook(m_nIDCaption, this);
    if (!m_bEnded) {
      vel::ReportUnscriptedInteraction("property sheet " + std::to_string(m_nIDCaption) +
                                       " left open by its hook");
      EndDialog(IDCANCEL);
    }
  } else if (vel::ReportUnscriptedInteraction("unanswered property sheet " + m_strCaption)) {
    EndDialog(IDCANCEL);
  } else {
    m_pImpl->widget->setWindowModality(Qt::ApplicationModal);
    ShowWindow(SW_SHOW);
    QEventLoop loop;
    m_pLoop = &loop;
    // EndDialog may have come before the loop existed; exec would then wait for a quit that was
    // already missed.
    if (!m_bEnded) loop.exec();
    m_pLoop = nullptr;
  }
  // Pages lose their windows but stay listed, so a later DoModal builds them afresh.
  for (CPropertyPage* p : m_pages)
    if (p->GetSafeHwnd()) p->DestroyWindow();
  DestroyWindow();
  return m_nResult;
}

// Records the result and ends the wait; the windows are destroyed by DoModal afterwards.
void CPropertySheet::EndDialog(int nResult) {
  m_nResult = nResult;
  m_bEnded = true;
  if (m_pLoop) static_cast<QEventLoop*>(m_pLoop)->quit();
}

void CPropertySheet::OnSheetOK() {
  // The active page must accept what it holds before any page is told.
  CPropertyPage* cur = GetActivePage();
  if (cur && cur->GetSafeHwnd() && !cur->OnKillActive()) return;
  for (CPropertyPage* p : m_pages)
    if (p->GetSafeHwnd()) p->OnApply();
  EndDialog(IDOK);
}

// No page is asked through OnKillActive, so input that fails its check cannot hold up a cancel.
void CPropertySheet::OnSheetCancel() {
  for (CPropertyPage* p : m_pages)
    if (p->GetSafeHwnd()) p->OnCancel();
  EndDialog(IDCANCEL);
}

void CPropertySheet::OnClose() { OnSheetCancel(); }
