// The program's cursor pictures (res/cursors/, drawn for this program): registered with the
// framework at start-up (RegisterCursors) under their resource ids. The cross and the wait cursor
// are the program's own pictures too, registered under the standard cursors' ids.
#pragma once

#include "platform/base/types.h"

// The select tool: an open hand over a selected object, a grabbing hand while moving it.
constexpr UINT IDC_OPEN_HAND = 263;
constexpr UINT IDC_GRAB_HAND = 268;
// The freehand tool's pencil.
constexpr UINT IDC_FREEHAND_PENCIL = 299;
// The zoom tool's magnifier over the page, and crossed out beside it; the hand tool's flat hand and
// the colour pick's dropper.
constexpr UINT IDC_ZOOM = 271;
constexpr UINT IDC_ZOOM_OUTSIDE = 9627;
constexpr UINT IDC_HAND_SCROLL = 493;
constexpr UINT IDC_COLOR_DROPPER = 496;
// The split tool's knife, waiting and cutting.
constexpr UINT IDC_KNIFE = 306;
constexpr UINT IDC_KNIFE_CUTTING = 308;
// The select tool's handles: the frame with arrows left and right, up and down, to the top right
// and bottom left, to the top left and bottom right; the circular arrow of the rotate handle and
// the parallelogram of the slant handle.
constexpr UINT IDC_SIZE_WE = 9600;
constexpr UINT IDC_SIZE_NS = 9601;
constexpr UINT IDC_SIZE_NESW = 9625;
constexpr UINT IDC_SIZE_NWSE = 9626;
constexpr UINT IDC_ROTATE_HANDLE = 2634;
constexpr UINT IDC_SLANT_HANDLE = 2635;
// The hand over the start page's buttons and the About box's links.
constexpr UINT IDC_HAND_POINT = 310;
// The node edit tool's arrow with a node.
constexpr UINT IDC_NODE_EDIT = 269;
// The text tool's and the text-box tool's I-beams.
constexpr UINT IDC_TEXT_TOOL = 374;
constexpr UINT IDC_TEXT_BOX_TOOL = 375;
// The style tool's arrow with a paint brush.
constexpr UINT IDC_STYLE_COPY = 314;
// The label tool's cross with a label field beside it.
constexpr UINT IDC_LABEL_TOOL = 1821;

// The paint tool's sub-tools: the dropper, the spray can, the brush, the eraser, the pen and the
// paint bucket.
constexpr UINT IDC_PAINT_DROPPER = 348;
constexpr UINT IDC_PAINT_SPRAY = 351;
constexpr UINT IDC_PAINT_BRUSH = 352;
constexpr UINT IDC_PAINT_ERASER = 353;
constexpr UINT IDC_PAINT_PEN = 354;
constexpr UINT IDC_PAINT_FILL = 355;

void RegisterCursors();
