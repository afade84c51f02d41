/*
 * Gives the framework a picture and a hot spot for each of the program's cursor ids. The pictures
 * come from two sources: XPM arrays compiled in by the includes inside the namespace, which are
 * turned back into XPM file text first, and embedded image files looked up by name, whose bytes
 * are passed on as they are. An embedded file that is not found is skipped without a report, and
 * the remaining cursors are still registered.
 */
#include "res/cursors.h"

#include <iterator>
#include <string>

#include "platform/framework/cursor.h"
#include "platform/framework/messages.h"
#include "res/embedded.h"

namespace {

#include "res/cursors/cross.xpm"
#include "res/cursors/dropper_496.xpm"
#include "res/cursors/freehand_299.xpm"
#include "res/cursors/hand_grab_268.xpm"
#include "res/cursors/hand_open_263.xpm"
#include "res/cursors/hand_scroll_493.xpm"
#include "res/cursors/knife_306.xpm"
#include "res/cursors/knife_cutting_308.xpm"
#include "res/cursors/node_edit_269.xpm"
#include "res/cursors/rotate_2634.xpm"
#include "res/cursors/size_nesw_9625.xpm"
#include "res/cursors/size_ns_9601.xpm"
#include "res/cursors/size_nwse_9626.xpm"
#include "res/cursors/size_we_9600.xpm"
#include "res/cursors/slant_2635.xpm"
#include "res/cursors/text_374.xpm"
#include "res/cursors/text_box_375.xpm"
#include "res/cursors/wait.xpm"
#include "res/cursors/zoom_271.xpm"
#include "res/cursors/zoom_outside_9627.xpm"

// The picture's lines as the text of an XPM file, which the framework reads like any picture.
template <size_t N>
std::string XpmText(const char* const (&lines)[N]) {
  std::string text = "/* XPM */\nstatic const char* const c[] = {\n";
  // Lines go in without escaping, so a picture must not use a quote or a backslash as a pixel
  // character. The last line gets no comma: two lines a and b become "a", and then "b" before the
  // closing brace.
  for (size_t i = 0; i < N; ++i) text += std::string("\"") + lines[i] + (i + 1 < N ? "\",\n" : "\"\n");
  return text + "};\n";
}

// The hot spot is the pixel that counts as the pointer's position, measured from the picture's top
// left corner with y growing downwards. It belongs to the drawing, so a redrawn picture may need
// new numbers here.
void Register(UINT nID, const std::string& xpm, int xHot, int yHot) {
  RegisterCursorResource(nID, xpm.data(), xpm.size(), xHot, yHot);
}

}  // namespace

void RegisterCursors() {
  // The pencil, the knives and the dropper work at their lower left tip, hence 1, 30. Both knives
  // share it, so the working point stays put when the cutting picture takes over.
  Register(IDC_FREEHAND_PENCIL, XpmText(freehand_299_xpm), 1, 30);
  Register(IDC_KNIFE, XpmText(knife_306_xpm), 1, 30);
  Register(IDC_KNIFE_CUTTING, XpmText(knife_cutting_308_xpm), 1, 30);
  // The open and the grabbing hand need the same hot spot, or the picture would jump against the
  // pointer when a drag begins.
  Register(IDC_OPEN_HAND, XpmText(hand_open_263_xpm), 15, 15);
  Register(IDC_GRAB_HAND, XpmText(hand_grab_268_xpm), 15, 15);
  Register(IDC_SIZE_WE, XpmText(size_we_9600_xpm), 15, 15);
  Register(IDC_SIZE_NS, XpmText(size_ns_9601_xpm), 15, 15);
  Register(IDC_SIZE_NESW, XpmText(size_nesw_9625_xpm), 15, 15);
  Register(IDC_SIZE_NWSE, XpmText(size_nwse_9626_xpm), 15, 15);
  Register(IDC_ROTATE_HANDLE, XpmText(rotate_2634_xpm), 15, 16);
  Register(IDC_SLANT_HANDLE, XpmText(slant_2635_xpm), 15, 16);
  // Both magnifiers use one point, so crossing the page's edge changes the picture but not the
  // place pointed at.
  Register(IDC_ZOOM, XpmText(zoom_271_xpm), 12, 12);
  Register(IDC_ZOOM_OUTSIDE, XpmText(zoom_outside_9627_xpm), 12, 12);
  Register(IDC_HAND_SCROLL, XpmText(hand_scroll_493_xpm), 15, 15);
  Register(IDC_COLOR_DROPPER, XpmText(dropper_496_xpm), 1, 30);
  // The standard cross and wait cursors show the program's own pictures.
  Register(IDC_CROSS, XpmText(cross_xpm), 15, 15);
  Register(IDC_WAIT, XpmText(wait_xpm), 15, 15);
  // The hand points with the tip of its finger.
  if (const EmbeddedFile* f = FindEmbeddedFile("cursors/310_hand.png"))
    RegisterCursorResource(IDC_HAND_POINT, f->bytes, f->size, 7, 0);
  // The arrow's tip points.
  if (const EmbeddedFile* f = FindEmbeddedFile("cursors/314_style.png"))
    RegisterCursorResource(IDC_STYLE_COPY, f->bytes, f->size, 0, 0);
  // The cross's centre is where a label's rectangle begins.
  if (const EmbeddedFile* f = FindEmbeddedFile("cursors/1821_label.png"))
    RegisterCursorResource(IDC_LABEL_TOOL, f->bytes, f->size, 7, 7);
  // The paint tool's cursors work at the tip, the nozzle's cloud, the rubbing edge or the drip.
  struct PaintCursor {
    UINT id;
    const char* file;
    // Hot spot in the picture, passed on as xHot and yHot.
    int x, y;
  };
  // Each entry ties an id to its file and hot spot, so a new sub-tool needs one more line here and
  // its file among the embedded ones. The lookup is by exact name.
  for (const PaintCursor& c : {PaintCursor{IDC_PAINT_DROPPER, "cursors/348_paint_dropper.png", 1, 30},
                               PaintCursor{IDC_PAINT_SPRAY, "cursors/351_paint_spray.png", 3, 3},
                               PaintCursor{IDC_PAINT_BRUSH, "cursors/352_paint_brush.png", 1, 30},
                               PaintCursor{IDC_PAINT_ERASER, "cursors/353_paint_eraser.png", 5, 25},
                               PaintCursor{IDC_PAINT_PEN, "cursors/354_paint_pen.png", 0, 31},
                               PaintCursor{IDC_PAINT_FILL, "cursors/355_paint_fill.png", 28, 27}})
    if (const EmbeddedFile* f = FindEmbeddedFile(c.file))
      RegisterCursorResource(c.id, f->bytes, f->size, c.x, c.y);
  Register(IDC_NODE_EDIT, XpmText(node_edit_269_xpm), 1, 1);
  // The two I-beams share a hot spot, so changing between the text tools does not shift the point
  // where a click lands.
  Register(IDC_TEXT_TOOL, XpmText(text_374_xpm), 8, 14);
  Register(IDC_TEXT_BOX_TOOL, XpmText(text_box_375_xpm), 8, 14);
}
