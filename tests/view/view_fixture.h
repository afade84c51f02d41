// The program as the view tests build it: the application, the main frame with a status bar of
// the view's panes, and the drawing template (document, child frame with rulers and page tabs,
// view), with the program's menus, accelerators and cursors registered. Drawings open in real
// windows on Qt's offscreen platform.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/status_bar.h"
#include "shell/child_frame.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace vtest {

constexpr UINT IDR_MAINFRAME = 110;
constexpr UINT IDR_DRAWTYPE = 129;

struct DrawingProgram {
  DrawingProgram();
  ~DrawingProgram();
  DrawingProgram(const DrawingProgram&) = delete;
  DrawingProgram& operator=(const DrawingProgram&) = delete;

  // A new drawing in a window, laid out and painted, its posted commands delivered.
  CDrawDoc* NewDrawing();
  static CDrawView* ViewOf(CDrawDoc* pDoc);
  // Runs a command as a menu or accelerator does: through the main frame's route and gate.
  void Command(UINT nID);
  // Whether the command's update handlers leave it enabled (a menu item as it would show).
  bool IsEnabled(UINT nID);
  // The check mark of a command's item (-1 when no handler sets one).
  int CheckOf(UINT nID);
  // The radio mark of a command's item (-1 when no handler sets one).
  int RadioOf(UINT nID);

  CDrawApp app;
  CMainFrame* main = nullptr;
  CMultiDocTemplate* drawTemplate = nullptr;
};

// A filled rectangle path (document units).
CObjPoly* MakeRect(int l, int t, int r, int b, COLORREF fill = RGB(255, 0, 0));
// Adds the object to the document's current page.
CDrawObj* AddObject(CDrawDoc* pDoc, CDrawObj* pObj);
// A text "Ab" in the text bar's 8-point mincho face on the current page, its position rectangle
// starting as the empty one at (x, y) (the layout places the characters).
CObjText* AddText(DrawingProgram& program, CDrawDoc* pDoc, CDrawView* pView, int x, int y);
// The stored form of the document's current page (its visible objects), without guides.
std::string PageBytes(CDrawDoc* pDoc);
// Paints what is invalid in the view now; Repaint invalidates everything first.
void Paint(CDrawView* pView);
void Repaint(CDrawView* pView);
// A document point in the view's device pixels (the window as it shows).
CPoint ToDevice(CDrawView* pView, POINT docPoint);
// A device point of the view in document units.
CPoint DeviceToDoc(CDrawView* pView, POINT devicePoint);
// The back image's pixel at a device point of the view.
COLORREF PixelAt(CDrawView* pView, POINT devicePoint);
// How far apart the nodes of a path lie from the nodes given, in document units: the largest
// difference in x or y; -1 when the counts or the node flags differ.
LONG NodeDistance(const CObjPoly* pPath, const std::vector<PolyNode>& nodes);
// Undoes and redoes the newest step three times over, each step giving the page's stored form and
// (where given) the selection it should.
void WalkUndoRedo(CDrawView* pView, CDrawDoc* pDoc, const std::string& before, const CDrawObjList* pSelBefore,
                  const std::string& after, const CDrawObjList* pSelAfter);
// Every pixel of the view's back image, row by row.
std::vector<COLORREF> BackImage(CDrawView* pView);
// The text of a status pane of the main frame.
std::string PaneText(DrawingProgram& program, UINT nID);

// A test fixture holding a program with one new drawing in a window.
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<DrawingProgram> program;
  CDrawDoc* doc = nullptr;
  CDrawView* view = nullptr;
};

}  // namespace vtest
