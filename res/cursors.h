// The program's cursor pictures (res/cursors/, drawn for this program): registered with the
// framework at start-up (RegisterCursors) under their resource ids.
#pragma once

#include "platform/base/types.h"

// The freehand tool's pencil.
constexpr UINT IDC_FREEHAND_PENCIL = 299;
// The node edit tool's arrow with a node.
constexpr UINT IDC_NODE_EDIT = 269;

void RegisterCursors();
