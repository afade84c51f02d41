/*
 * Builds the drawing program inside a test and gives tests the means to command it, put objects on
 * its page and read its state back. ViewTest clears stored settings, makes a DrawingProgram and
 * opens one drawing, whose document and view the free helpers take as arguments. Results are
 * compared in two forms: the serialized bytes of the current page, and the pixels of the view's
 * back image. ToDevice and DeviceToDoc link the document units of the first with the window pixels
 * of the second.
 */
#include "tests/view/view_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "model/geometry/shape_makers.h"
#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/resource_strings.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/system/profile.h"
#include "res/resources.h"
#include "shell/res_string.h"

namespace vtest {

DrawingProgram::DrawingProgram() {
  // Registered first, because the template and the main frame below are made from resource IDs.
  RegisterProgramResources();
  app.SetRegistryKey("Korvanthel\\Vellora30");
  // The text bar writes its face and height into the profile when it goes: each program starts
  // from the bar's defaults, whatever the tests before it chose.
  WriteProfileString("CharInfo Section", nullptr, nullptr);
  drawTemplate = new CMultiDocTemplate(IDR_DRAWTYPE, RUNTIME_CLASS(CDrawDoc), RUNTIME_CLASS(CChildFrame),
                                       RUNTIME_CLASS(CDrawView));
  app.AddDocTemplate(drawTemplate);
  app.m_pDrawTemplate = drawTemplate;
  main = new CMainFrame;
  if (main->LoadFrame(IDR_MAINFRAME)) {
    app.m_pMainWnd = main;
    // A fixed size keeps the device points that tests click on comparable from one test to the
    // next.
    main->MoveWindow(0, 0, 1200, 900);
    main->ShowWindow(SW_SHOW);
    main->RecalcLayout();
    main->SwitchMode(3);
  }
}

DrawingProgram::~DrawingProgram() {
  // The window may already have been closed by the test, so it is destroyed only if the framework
  // still knows it.
  if (CWnd::FromHandle(main)) main->DestroyWindow();
  vel::SetResourceStringLoader(nullptr);
}

CDrawDoc* DrawingProgram::NewDrawing() {
  auto* pDoc = dynamic_cast<CDrawDoc*>(drawTemplate->OpenDocumentFile(nullptr, TRUE));
  // Posted messages are delivered before the paint, so the painted view already reflects them.
  vel::ProcessPendingMessages();
  // When no drawing opened, ViewOf gives null, the paint is skipped and the caller gets the null
  // document.
  if (CDrawView* pView = ViewOf(pDoc)) vel::PresentNow(pView);
  return pDoc;
}

CDrawView* DrawingProgram::ViewOf(CDrawDoc* pDoc) {
  return pDoc && !pDoc->GetViews().empty() ? dynamic_cast<CDrawView*>(pDoc->GetViews().front()) : nullptr;
}

// SendMessage returns after the command has been handled, so a caller can check its effect on the
// next line.
void DrawingProgram::Command(UINT nID) { main->SendMessage(WM_COMMAND, nID, 0); }

bool DrawingProgram::IsEnabled(UINT nID) {
  CCmdUI ui;
  ui.m_nID = nID;
  // The update has to run first: the state read below is the one recorded for this ID.
  main->RunCmdUIUpdate(ui, TRUE);
  return main->GetLastCommandState(nID);
}

int DrawingProgram::CheckOf(UINT nID) {
  CCmdUI ui;
  ui.m_nID = nID;
  main->RunCmdUIUpdate(ui, TRUE);
  // The fresh CCmdUI holds no mark until a handler sets one, which keeps "not set" (-1) apart from
  // "unchecked" (0).
  return ui.m_check ? *ui.m_check : -1;
}

int DrawingProgram::RadioOf(UINT nID) {
  CCmdUI ui;
  ui.m_nID = nID;
  main->RunCmdUIUpdate(ui, TRUE);
  return ui.m_radio ? (*ui.m_radio ? 1 : 0) : -1;
}

CObjPoly* MakeRect(int l, int t, int r, int b, COLORREF fill) {
  PolyNode nodes[5];
  MakeRectPath(nodes, l, t, r, b);
  auto* p = new CObjPoly(nodes, 5);
  p->m_bBrush = TRUE;
  p->m_logbrush = {BS_SOLID, fill, 0};
  p->m_logpen = {PS_SOLID, {1, 0}, 0};
  // A 20 mm text frame measures 20000 document units, so this line is 0.05 mm wide.
  p->m_lineWidth = 50;
  return p;
}

CDrawObj* AddObject(CDrawDoc* pDoc, CDrawObj* pObj) {
  pDoc->Add(pObj);
  return pObj;
}

CObjText* AddText(DrawingProgram& program, CDrawDoc* pDoc, CDrawView* pView, int x, int y) {
  // The bar is filled in before SetText, because the new characters take their face and height
  // from it.
  program.main->m_wndTextBar.m_faceName = "ＭＳ 明朝";
  program.main->m_wndTextBar.m_heightText = "8";
  auto* t = new CObjText;
  t->m_position = CRect(x, y, x, y);
  AddObject(pDoc, t);
  EXPECT_TRUE(t->SetText("Ab", pView));
  return t;
}

std::string PageBytes(CDrawDoc* pDoc) {
  COnePage* pPage = pDoc->GetCurrentPage();
  CDrawView* pView = pPage->m_pView;
  // The page must get its view back below, so nothing between here and there may return early.
  pPage->m_pView = nullptr;  // the page's own guides, which the tests leave alone
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = pDoc;
    pPage->Serialize(ar);
    // Closing flushes what the archive still buffers into the file; the bytes detached below would
    // otherwise be incomplete.
    ar.Close();
  }
  pPage->m_pView = pView;
  const auto v = file.Detach();
  // Built from a range, the string keeps zero bytes, which stored data may contain.
  return std::string(v.begin(), v.end());
}

void WalkUndoRedo(CDrawView* pView, CDrawDoc* pDoc, const std::string& before, const CDrawObjList* pSelBefore,
                  const std::string& after, const CDrawObjList* pSelAfter) {
  // Going round three times also shows that a redo leaves the step ready to be undone again.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(pView->Undo());
    EXPECT_EQ(PageBytes(pDoc), before) << "undo " << i;
    // A null selection means the caller does not compare it.
    if (pSelBefore) {
      EXPECT_EQ(pView->m_selection, *pSelBefore) << "undo " << i;
    }
    ASSERT_TRUE(pView->Redo());
    EXPECT_EQ(PageBytes(pDoc), after) << "redo " << i;
    if (pSelAfter) {
      EXPECT_EQ(pView->m_selection, *pSelAfter) << "redo " << i;
    }
  }
}

void Paint(CDrawView* pView) { vel::PresentNow(pView); }

void Repaint(CDrawView* pView) {
  pView->Invalidate(FALSE);
  vel::PresentNow(pView);
}

CPoint ToDevice(CDrawView* pView, POINT docPoint) {
  CPoint p(docPoint);
  pView->DocToClient(p);
  // The conversion does not account for scrolling: with the view scrolled by (100, 50), a
  // converted point (400, 300) shows at (300, 250).
  p.Offset(-pView->GetScrollPosition().x, -pView->GetScrollPosition().y);
  return p;
}

CPoint DeviceToDoc(CDrawView* pView, POINT devicePoint) {
  CPoint p(devicePoint);
  // The steps of ToDevice in reverse: (300, 250) first becomes (400, 300) again and is then
  // converted.
  p.Offset(pView->GetScrollPosition());
  pView->ClientToDoc(p);
  return p;
}

COLORREF PixelAt(CDrawView* pView, POINT devicePoint) {
  return vel::GetBackImagePixel(pView, devicePoint.x, devicePoint.y);
}

LONG NodeDistance(const CObjPoly* pPath, const std::vector<PolyNode>& nodes) {
  if (!pPath || pPath->m_nodes.size() != nodes.size()) return -1;
  LONG d = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const PolyNode& a = pPath->m_nodes[i];
    if (a.flags != nodes[i].flags) return -1;
    // This is the largest difference in a single coordinate, not the straight distance: a node off
    // by 3 in x and 4 in y counts as 4, not 5.
    d = std::max<LONG>({d, std::abs(a.x - nodes[i].x), std::abs(a.y - nodes[i].y)});
  }
  return d;
}

std::vector<COLORREF> BackImage(CDrawView* pView) {
  // Copied in one block through a memory DC: the back image as its bitmap bits, one DWORD a pixel.
  CRect client;
  pView->GetClientRect(&client);
  CClientDC screen(pView);
  CDC mem;
  CBitmap bitmap;
  // Full size and filled with zeros from the start, so a failed GDI call below still returns one
  // value for each pixel.
  std::vector<COLORREF> pixels(static_cast<size_t>(client.Width()) * client.Height());
  if (!mem.CreateCompatibleDC(&screen) ||
      !bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()))
    return pixels;
  CBitmap* pOld = mem.SelectObject(&bitmap);
  mem.BitBlt(0, 0, client.Width(), client.Height(), &screen, 0, 0, SRCCOPY);
  // The bitmap is taken out of the DC before its bits are read and before both are destroyed.
  mem.SelectObject(pOld);
  bitmap.GetBitmapBits(static_cast<DWORD>(pixels.size() * sizeof(COLORREF)), pixels.data());
  return pixels;
}

std::string PaneText(DrawingProgram& program, UINT nID) {
  const CStatusBar& bar = program.main->m_wndStatusBar;
  const int index = bar.CommandToIndex(nID);
  return index < 0 ? std::string("<none>") : bar.GetPaneText(index);
}

void ViewTest::SetUp() {
  // Every test starts from the built-in settings (closing windows writes some of them, the colour
  // bar its colours).
  WriteProfileString("SetUp Setion", nullptr, nullptr);
  WriteProfileString("User Color Section", nullptr, nullptr);
  // Made after the sections are cleared, so the program does not start from an earlier test's
  // values.
  program = std::make_unique<DrawingProgram>();
  ASSERT_NE(program->main, nullptr);
  doc = program->NewDrawing();
  ASSERT_NE(doc, nullptr);
  view = DrawingProgram::ViewOf(doc);
  ASSERT_NE(view, nullptr);
}

void ViewTest::TearDown() {
  // These point into the program, so they are dropped before its reset closes the windows.
  view = nullptr;
  doc = nullptr;
  program.reset();
}

}  // namespace vtest
