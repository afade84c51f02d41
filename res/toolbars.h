// The program's tool bar resources: the buttons of each bar (res/toolbars.cpp), registered with
// the framework at start-up.
#pragma once

#include "platform/base/types.h"

// The standard bar and its pictures (32 x 32; transparent colour 0xBFBFBF).
constexpr UINT IDR_STANDARD_BAR = 433;
constexpr UINT IDB_STANDARD_BAR = 497;
constexpr UINT IDB_STANDARD_BAR_DISABLED = 460;

// The tools' own bars and their pictures (24 x 24): basic shapes, figure shapes, painting (its
// own strip, which bears the bar's number), node editing and the other tools.
constexpr UINT IDR_BASIC_SHAPE_BAR = 347;
constexpr UINT IDB_BASIC_SHAPE_BAR = 436;
constexpr UINT IDB_BASIC_SHAPE_BAR_DISABLED = 437;
constexpr UINT IDR_FIGURE_SHAPE_BAR = 345;
constexpr UINT IDB_FIGURE_SHAPE_BAR = 438;
constexpr UINT IDB_FIGURE_SHAPE_BAR_DISABLED = 439;
constexpr UINT IDR_PAINT_BAR = 362;
constexpr UINT IDR_NODE_BAR = 363;
constexpr UINT IDB_NODE_BAR = 440;
constexpr UINT IDB_NODE_BAR_DISABLED = 441;
constexpr UINT IDR_OTHER_TOOLS_BAR = 465;
constexpr UINT IDB_OTHER_TOOLS_BAR = 469;
constexpr UINT IDB_OTHER_TOOLS_BAR_DISABLED = 468;

// The label bar and its pictures (25 x 25; transparent colour 0xC0C0C0): the field list's place,
// then the label menu's commands.
constexpr UINT IDR_LABEL_BAR = 414;
constexpr UINT IDB_LABEL_BAR = 442;
constexpr UINT IDB_LABEL_BAR_DISABLED = 443;
constexpr UINT IDC_LABEL_FIELD_COMBO = 1620;

void RegisterToolBars();
