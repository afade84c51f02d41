// The program's cursor pictures (res/cursors/, drawn for this program): registered with the
// framework at start-up (RegisterCursors) under their resource ids.
#pragma once

#include "platform/base/types.h"

// The freehand tool's pencil.
constexpr UINT IDC_FREEHAND_PENCIL = 299;
// The text tool's and the text-box tool's I-beams.
constexpr UINT IDC_TEXT_TOOL = 374;
constexpr UINT IDC_TEXT_BOX_TOOL = 375;

void RegisterCursors();
