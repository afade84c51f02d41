// The print preview: runs the view's print protocol (with m_bPreview set) onto preview contexts,
// one image per page showing the whole sheet at screen size (96 dpi), and shows the pages in a
// window with page navigation and zoom.
#pragma once

#include <memory>

#include "platform/framework/print_info.h"

class CView;
class CWnd;

class CPrintPreview {
 public:
  explicit CPrintPreview(CView* pView);
  ~CPrintPreview();
  CPrintPreview(const CPrintPreview&) = delete;
  CPrintPreview& operator=(const CPrintPreview&) = delete;

  // The job: its printer (the sheet and resolution the pages are laid out for) and range.
  CPrintInfo& GetPrintInfo() { return m_info; }
  // Runs the protocol; FALSE when OnPreparePrinting refused.
  BOOL Run();
  int GetPageCount() const;
  CSize GetPageSize() const;  // the size of a page image
  // A pixel of a page image (CLR_INVALID when outside).
  COLORREF GetPixel(int nPage, int x, int y) const;

  // The window: the current page (0-based) at the zoom (1 = screen size).
  BOOL Show(CWnd* pParent = nullptr);
  void SetCurrentPage(int nPage);
  int GetCurrentPage() const { return m_nCurrent; }
  void NextPage() { SetCurrentPage(m_nCurrent + 1); }
  void PrevPage() { SetCurrentPage(m_nCurrent - 1); }
  void SetZoom(double zoom);
  double GetZoom() const { return m_zoom; }
  BOOL IsShown() const;
  // The size the current page is shown at in the window.
  CSize GetShownPageSize() const;
  void Close();

 private:
  struct Impl;
  void Refresh();
  CView* m_pView;
  CPrintInfo m_info;
  int m_nCurrent = 0;
  double m_zoom = 1.0;
  std::unique_ptr<Impl> m_impl;
};
