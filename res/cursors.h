// The program's cursor pictures (res/cursors/, drawn for this program): registered with the
// framework at start-up (RegisterCursors) under their resource ids.
#pragma once

#include "platform/base/types.h"

// The freehand tool's pencil.
constexpr UINT IDC_FREEHAND_PENCIL = 299;
// The hand over the start page's buttons and the About box's links.
constexpr UINT IDC_HAND_POINT = 310;

void RegisterCursors();
