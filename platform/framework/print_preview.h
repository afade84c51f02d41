// The print preview: runs the view's print protocol (with m_bPreview set) onto preview contexts,
// one image per page showing the whole sheet at screen size (96 dpi), and shows the pages in a
// window with page navigation and zoom.
//
// CView::DoPrintPreview shows one for a view through the framework's preview view (CPreviewView):
// the job's printer is the application's, and the protocol ends when the preview closes, with the
// view's OnEndPrintPreview (whose default runs OnEndPrinting).
#pragma once

#include <memory>

#include "platform/archive/object.h"
#include "platform/framework/print_info.h"

class CDC;
class CView;
class CWnd;

// The preview tool bar's resource id, which the framework's preview is shown with.
constexpr UINT AFX_IDD_PREVIEW_TOOLBAR = 30723;

class CPrintPreview {
 public:
  explicit CPrintPreview(CView* pView);
  ~CPrintPreview();
  CPrintPreview(const CPrintPreview&) = delete;
  CPrintPreview& operator=(const CPrintPreview&) = delete;

  // The job: its printer (the sheet and resolution the pages are laid out for) and range.
  CPrintInfo& GetPrintInfo() { return m_info; }
  // Runs the protocol; FALSE when OnPreparePrinting refused. With bEndAtClose the protocol stops
  // before OnEndPrinting, which the owner runs when the preview ends (through PreviewDC()).
  BOOL Run(bool bEndAtClose = false);
  int GetPageCount() const;
  CSize GetPageSize() const;  // the size of a page image
  // A pixel of a page image (CLR_INVALID when outside).
  COLORREF GetPixel(int nPage, int x, int y) const;
  // The context the pages were drawn on (null before Run).
  CDC* PreviewDC() const;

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
  // Told once when the window goes, by the user's closing or by Close.
  void SetClosedHandler(std::function<void()> onClosed);

 private:
  struct Impl;
  void Refresh();
  CView* m_pView;
  CPrintInfo m_info;
  int m_nCurrent = 0;
  double m_zoom = 1.0;
  std::unique_ptr<Impl> m_impl;
};

// What the framework keeps while a view is previewed.
struct CPrintPreviewState {
  UINT nIDMainPane = 0xE900;
  CView* pViewActiveOld = nullptr;
};

// The framework's preview view: the preview of one view's pages, from DoPrintPreview until it
// closes.
class CPreviewView : public CObject {
  VEL_DECLARE_DYNCREATE(CPreviewView)
 public:
  CPreviewView() = default;
  ~CPreviewView() override;
  CPreviewView(const CPreviewView&) = delete;
  CPreviewView& operator=(const CPreviewView&) = delete;

  CView* GetPrintView() const { return m_pPrintView; }
  CPrintPreview* GetPreview() const { return m_pPreview.get(); }
  CPrintPreviewState* GetState() const { return m_pState; }
  // Ends the preview as its close button does: the view's OnEndPrintPreview, then the preview goes.
  void ClosePreview();
  // The preview shown for the view (null when none is).
  static CPreviewView* ForView(const CView* pView);

 private:
  friend class CView;
  BOOL Start(CView* pPrintView, CPrintPreviewState* pState);
  void End();

  CView* m_pPrintView = nullptr;
  CPrintPreviewState* m_pState = nullptr;  // the preview's own once it started
  std::unique_ptr<CPrintPreview> m_pPreview;
  bool m_bEnded = false;
};
