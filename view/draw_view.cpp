// The drawing view's construction, settings, initial update, activation, update hints and end.
#include "view/draw_view.h"

#include <algorithm>
#include <functional>

#include "model/draw_doc.h"
#include "model/draw_ole_obj.h"
#include "model/image_bitmap.h"
#include "model/one_page.h"
#include "platform/framework/cursor.h"
#include "platform/framework/mdi_frame_wnd.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/print_preview.h"
#include "platform/gdi/gdi_const.h"
#include "platform/system/profile.h"
#include "shell/child_frame.h"
#include "shell/main_frame.h"

VEL_IMPLEMENT_DYNCREATE(CDrawView, CScrollView)

namespace {

constexpr char kSetUpSection[] = "SetUp Setion";
constexpr UINT kBasicShapeBar = CMainFrame::kIdBasicShapeBar;
constexpr UINT kFigureShapeBar = CMainFrame::kIdFigureShapeBar;
constexpr UINT ID_VIEW_WHOLE_PAGE = 32886;

BOOL ReadFlag(const char* section, const char* key, int def) { return GetProfileInt(section, key, def) != 0; }
int ReadInt(const char* section, const char* key, int def) {
  return static_cast<int>(GetProfileInt(section, key, def));
}

}  // namespace

CDrawView::CDrawView() {
  m_bPrintGuideline = ReadFlag("PrintPreview", "Print Guideline", 0);
  m_bPrintPageNo = ReadFlag("PrintPreview", "Print PageNo", 0);
  m_bPresentationAutoScroll = ReadFlag("Presentation", "Auto Scroll", 0);
  m_bPresentationGradient = ReadFlag("Presentation", "Gradation Effect", 1);
  m_nPresentationTimer = ReadInt("Presentation", "Timer", 1);
  m_bPageEffect = FALSE;
  m_gridColor = 0xC0C0C0;
  m_bActive = FALSE;
  m_toolMode = kToolSelect;

  // The screen's resolution: pixels per document unit of the screen mapper.
  CDC screen;
  screen.CreateCompatibleDC(nullptr);
  m_screenMapper.m_pixelsPerUnitX = screen.GetDeviceCaps(LOGPIXELSX) * kInchPerDocUnit;
  m_screenMapper.m_pixelsPerUnitY = screen.GetDeviceCaps(LOGPIXELSY) * kInchPerDocUnit;
  m_screenMapper.m_zoom = 1.0;

  m_posUndo = m_undoList.end();
}

CDrawView::~CDrawView() {
  ForgetColorBarView();
  ForgetStatusReadout();
  ClearUndo();
  if (CDrawDoc* pDoc = GetDocument(); pDoc && pDoc->m_pView == this) pDoc->SetView(nullptr);
}

bool CDrawView::IsPresenting() {
  const CMainFrame* pMain = GetMainFrame();
  return pMain && pMain->IsPresentationMode();
}

CDrawDoc* CDrawView::GetDocument() const { return dynamic_cast<CDrawDoc*>(m_pDocument); }

CChildFrame* CDrawView::GetChildFrame() const {
  return GetSafeHwnd() ? dynamic_cast<CChildFrame*>(GetParentFrame()) : nullptr;
}

// The window takes double clicks and has no background of its own: the view paints its whole
// client area itself (the framework's windows are made that way).
BOOL CDrawView::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

int CDrawView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CScrollView::OnCreate(lpCreateStruct) == -1) return -1;
  m_screenMapper.m_bOutline = FALSE;
  m_nUndoLimit = ReadInt(kSetUpSection, "UndoCount", 5);
  m_dropTarget.Register(this);
  return 0;
}

void CDrawView::OnInitialUpdate() {
  CMainFrame* pMain = GetMainFrame();
  CChildFrame* pFrame = GetChildFrame();
  if (pMain && pFrame)
    pMain->GetMDIClient()->SendMessage(WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pFrame->m_hWnd));
  if (pMain) pMain->CopyViewDefaults(this);

  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  CRect client;
  GetClientRect(&client);
  const CSize page = PageWithMargins();
  if (client.Width() < 1 || client.Height() < 1) return;

  if (pDoc->m_zoom > 0.0) {
    m_screenMapper.m_zoom = pDoc->m_zoom;
  } else if (page.cx > 0 && page.cy > 0) {
    const double clientRatio = static_cast<double>(client.Width()) / client.Height();
    const double pageRatio = static_cast<double>(page.cx) / page.cy;
    m_screenMapper.m_zoom = clientRatio >= pageRatio
                                ? client.Height() / (m_screenMapper.m_pixelsPerUnitY * page.cy)
                                : client.Width() / (m_screenMapper.m_pixelsPerUnitX * page.cx);
  }
  ResyncScrollSizes(pDoc->m_workSize.cx, pDoc->m_workSize.cy);
  SetCursor(LoadStandardCursor(IDC_ARROW));

  pDoc->SetView(this);
  CPoint origin;
  ComputePageOrigin(origin);
  m_screenMapper.m_originX = -origin.x;
  m_screenMapper.m_originY = -origin.y;

  if (COnePage* pPage = pDoc->GetCurrentPage()) {
    SetGuidelines(pPage->m_nVertGuides, pPage->m_vertGuides, 1);
    SetGuidelines(pPage->m_nHorzGuides, pPage->m_horzGuides, 0);
  }
  if (pFrame) {
    for (CRulerBar* pRuler : {&pFrame->m_wndRulerTop, &pFrame->m_wndRulerLeft}) {
      pRuler->m_pView = this;
      pRuler->m_pMapper = &m_screenMapper;
    }
    pFrame->m_wndPageTabs.m_pView = this;
    pFrame->m_wndPageTabs.m_nPageCount = pDoc->GetPageCount();
    pFrame->m_wndPageTabs.m_nCurrentPage = 0;
  }

  m_nMoveUnit = ReadInt(kSetUpSection, "MoveUnit", 0);
  m_bInPlaceTextEdit = FALSE;

  // Fitted now, and again once the frame's layout has settled.
  ZoomToFit(ID_VIEW_WHOLE_PAGE);
  PostMessage(WM_COMMAND, ID_VIEW_WHOLE_PAGE);
  UpdateStatusBar();
  if (pMain) {
    for (UINT bar : {kBasicShapeBar, kFigureShapeBar})
      if (CControlBar* pBar = pMain->GetControlBar(bar)) pMain->ShowControlBar(pBar, FALSE, FALSE);
  }
  // The label data source of the document's link (or the default one of a label window); the
  // new drawing that label creation asks for takes the page handed to it.
  OpenLabelDatabase();
  if (pMain && pMain->m_bPasteIntoNewDoc) PasteIntoNewDocument();
  m_bViewReady = TRUE;
  if (!pDoc->m_templatePath.empty()) BuildLabelCells();
  // Text boxes of old files waiting for conversion become text objects with the text subsystem.
}

void CDrawView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
  // The fit-frame dialog works on the active view only.
  if (!bActivate && pDeactiveView == this) EndFitFrameFor(-1);
  if ((bActivate != FALSE) != (m_bActive != FALSE)) {
    if (bActivate) m_bActive = TRUE;
    if (!m_selection.empty()) OnUpdate(nullptr, kHintSelection, nullptr);
    m_bActive = bActivate;
  }
  if (!m_bViewReady) return;
  CMainFrame* pMain = GetMainFrame();
  if (!pMain) return;
  // Activation by the frame (the window becomes the active one, whichever window's view it
  // follows): the label bar and the page tabs follow the view's label source.
  const bool bByFrame = pDeactiveView == this || pDeactiveView == nullptr ||
                        !CWnd::FromHandle(pDeactiveView) ||
                        pDeactiveView->GetParentFrame() != GetParentFrame();
  if (bActivate && pActivateView == this && bByFrame) {
    const CLabelToolBar& bar = pMain->m_wndLabelBar;
    if (!(bar.GetSafeHwnd() && bar.IsVisible() && bar.m_pView == this))
      pMain->UpdateLabelBar(m_bLabelMode && !m_bLabelPreview && !m_bHideLabels);
    if (auto* pFrame = dynamic_cast<CChildFrame*>(pMain->GetActiveFrame()))
      pFrame->ShowPageTabs(!m_bLabelMode);
  } else if (!bActivate && pActivateView == nullptr) {
    // Deactivated with no view taking over: the bar serves the active window's view, if any.
    auto* pFrame = dynamic_cast<CChildFrame*>(pMain->GetActiveFrame());
    auto* pView = pFrame ? dynamic_cast<CDrawView*>(pFrame->GetActiveView()) : nullptr;
    pMain->UpdateLabelBar(pView && pView->m_bLabelMode && !pView->m_bLabelPreview);
  }
}

void CDrawView::OnUpdate(CView*, LPARAM lHint, CObject* pHint) {
  if (!GetSafeHwnd()) return;
  // The selection hints take the handles down by XOR through a prepared DC, so that they land
  // where they were drawn; the other hints only invalidate (an object's hint comes once per object
  // a change touches, so it makes no DC).
  auto withPreparedDC = [&](const std::function<void(CDC&)>& f) {
    CClientDC dc(this);
    OnPrepareDC(&dc);
    f(dc);
  };
  auto invalidateSelection = [&](CDC& dc) {
    CRect rc = m_rectSelection;
    dc.LPtoDP(&rc);
    rc.InflateRect(50, 50);
    InvalidateRect(&rc, FALSE);
  };
  switch (lHint) {
    case kHintAll:
      Invalidate(TRUE);
      break;
    case kHintObject:
      if (auto* pObj = dynamic_cast<CDrawObj*>(pHint)) InvalObj(pObj);
      break;
    case kHintSelection:
      withPreparedDC([&](CDC& dc) {
        HideSelectTracker(&dc);
        invalidateSelection(dc);
      });
      break;
    case kHintRemoving: {
      auto* pList = dynamic_cast<CDrawObjListHint*>(pHint);
      if (!pList || !pList->m_pObjects || pList->m_pObjects == &m_selection) break;
      withPreparedDC([&](CDC& dc) {
        HideSelectTracker(&dc);
        for (CDrawObj* pObj : *pList->m_pObjects) Deselect(pObj);
        invalidateSelection(dc);
      });
      break;
    }
    case kHintOleObjects:
      if (CDrawDoc* pDoc = GetDocument())
        if (CDrawObjList* pObjects = pDoc->GetObjects())
          for (CDrawObj* pObj : *pObjects)
            if (pObj->IsKindOf(RUNTIME_CLASS(CDrawOleObj))) InvalObj(pObj);
      break;
    default:
      break;
  }
}

void CDrawView::OnSize(UINT nType, int cx, int cy) {
  CScrollView::OnSize(nType, cx, cy);
  UpdateActiveItem();
  // A new size moves the page (it is centred while it is smaller than the window) and may move
  // the scroll position: the rulers follow.
  UpdateRulers(0);
}

void CDrawView::ApplySettings(BOOL bWorkSizeChanged) {
  const BOOL bGrid = ReadFlag(kSetUpSection, "View Grid Check", 1);
  const LONG gridGap = ReadInt(kSetUpSection, "Gridsize", 5000);
  m_bSnapToGrid = ReadFlag(kSetUpSection, "OrderToGride", 1);
  m_nGridSnapGap = ReadInt(kSetUpSection, "OrderToGridGap", 10);
  m_bSnapToGuides = ReadFlag(kSetUpSection, "OrderToGrideLine", 0);
  m_nGuideSnapGap = ReadInt(kSetUpSection, "OrderToGrideLineGap", 10);
  if (bGrid != m_bGrid || gridGap != m_nGridGap) {
    m_bGrid = bGrid;
    m_nGridGap = gridGap;
    if (GetSafeHwnd()) Invalidate(TRUE);
  }
  if (CMainFrame* pMain = GetMainFrame()) {
    pMain->m_nAutoSaveCount = ReadInt(kSetUpSection, "AutoSave Interval(Sec)", 0);
    pMain->m_nKnifeWidth = ReadInt(kSetUpSection, "KnifeWidth (1/1000mm)", 10);
  }
  const int limit = ReadInt(kSetUpSection, "UndoCount", 5);
  if (limit > 0 && limit < m_nUndoLimit) {
    m_nUndoLimit = limit;
    TrimUndo();
  }
  m_nUndoLimit = limit;
  m_nMoveUnit = ReadInt(kSetUpSection, "MoveUnit", 0);
  if (bWorkSizeChanged) ZoomToFit(ID_VIEW_WHOLE_PAGE);
  if (CChildFrame* pFrame = GetChildFrame()) {
    pFrame->m_wndRulerTop.Invalidate();
    pFrame->m_wndRulerLeft.Invalidate();
  }
  // The text tool bar's size list follows "FontUnit" once the bar exists.
}

void CDrawView::OnDestroy() {
  // A preview of the view ends with it: the end of its job puts back what printing changed.
  if (CPreviewView* pPreview = CPreviewView::ForView(this)) pPreview->ClosePreview();
  CancelDrag();
  EndFitFrameFor(-1);
  ForgetColorBarView();
  ForgetStatusReadout();
  // Nor does the label bar: its list would change a view that is gone.
  if (CMainFrame* pMain = GetMainFrame(); pMain && pMain->m_wndLabelBar.m_pView == this) {
    pMain->UpdateLabelBar(FALSE);
    pMain->m_wndLabelBar.m_pView = nullptr;
  }
  CScrollView::OnDestroy();
  WriteProfileInt(kSetUpSection, "View Grid Check", m_bGrid ? 1 : 0);
  WriteProfileInt(kSetUpSection, "OrderToGride", m_bSnapToGrid ? 1 : 0);
  WriteProfileInt(kSetUpSection, "OrderToGrideLine", m_bSnapToGuides ? 1 : 0);
  m_selection.clear();
}

void CDrawView::ForgetColorBarView() {
  // The colour bar serves no view that is gone.
  if (CMainFrame* pMain = GetMainFrame(); pMain && pMain->m_wndColorBar.m_pView == this)
    pMain->SetColorBarView(nullptr);
}

CDrawView* GetActiveDrawView() {
  CMainFrame* pFrame = GetMainFrame();
  CFrameWnd* pChild = pFrame ? pFrame->GetActiveFrame() : nullptr;
  CView* pView = pChild ? pChild->GetActiveView() : nullptr;
  return pView && pView->IsKindOf(RUNTIME_CLASS(CDrawView)) ? static_cast<CDrawView*>(pView) : nullptr;
}
