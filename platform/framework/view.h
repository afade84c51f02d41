// A view: the window that shows a document inside a frame. Commands reach the view first and go
// on to its document.
#pragma once

#include "platform/framework/wnd.h"

class CDC;
class CDocument;
class CPreviewView;
class CPrintInfo;
struct CPrintPreviewState;

class CView : public CWnd {
  VEL_DECLARE_DYNAMIC(CView)
  VEL_DECLARE_COMMAND_TABLE()
 public:
  CView();
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }

  virtual void OnDraw(CDC* pDC) = 0;
  // Called once the document is loaded and the frame is built; the default updates the view.
  virtual void OnInitialUpdate();
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  // Printing: with a page count still unknown (0xFFFF) only the first page prints unless an
  // override of OnPrepareDC keeps m_bContinuePrinting.
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
  // The print protocol: OnPreparePrinting (which calls DoPreparePrinting, the print dialog, or puts
  // the program's own dialog in its place), OnBeginPrinting, then per page OnPrepareDC and OnPrint
  // (which draws through OnDraw by default), and OnEndPrinting.
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
  // The standard print dialog (the preview takes the printer as it is): FALSE when cancelled.
  BOOL DoPreparePrinting(CPrintInfo* pInfo);
  // Prints the document through the protocol; FALSE when cancelled or the printer failed.
  BOOL PrintDocument(CPrintInfo* pInfo);
  // The print command (view_print.cpp): the print dialog, then the protocol onto the printer. As
  // ID_FILE_PRINT_DIRECT (the command line's printing) it prints without the dialog to the
  // application's printer, or to the printer the command line named.
  void OnFilePrint();
  // The preview command: DoPrintPreview with the framework's preview view.
  void OnFilePrintPreview();
  // Shows the preview of pPrintView's pages (nIDResource: the preview's tool bar); the preview takes
  // pState and frees it when it ends. FALSE, with pState still the caller's, when the preview
  // cannot start (OnPreparePrinting refused, or the class is not the framework's preview view).
  BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, const CRuntimeClass* pPreviewViewClass,
                      CPrintPreviewState* pState);
  // The preview is ending: the default ends the print job (OnEndPrinting).
  virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);

 private:
  void OnFilePrintDirect();

 public:
  // bActivate: whether this view becomes active; the other two say which view becomes active and
  // which one stops being so (the same view when only its frame changes activation).
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
  virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CmdHandlerProbe* pProbe) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void PostNcDestroy() override;
  void OnPaint() override;
  void OnSetFocus(CWnd* pOldWnd) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  CDocument* m_pDocument = nullptr;
  friend class CDocument;
};
