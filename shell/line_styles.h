// The fifteen entries of the line-width list: index 0 a width of the user's own, 1 to 10 solid
// widths from 0.001 to 5 mm, 11 to 14 the dotted and dashed styles; each with its pen (style and
// width in 1/1000 mm), the pen its sample is drawn with (style and pixels) and its label.
#pragma once

#include "platform/base/types.h"

constexpr int kLineEntryCount = 15;

// Solid and invisible pens of a listed width give 1 to 10; the dotted and dashed styles give 11 to
// 14 whatever the width. FALSE (index left) for any other pen.
BOOL LineStyleToIndex(int style, int width, int* index);
// The pen of entries 1 to 14; FALSE otherwise.
BOOL IndexToLineStyle(int index, int* style, int* width);
// The sample pen of entries 1 to 14; FALSE otherwise.
BOOL IndexToLineSample(int index, int* style, int* pixels);
// The label of entries 0 to 10 (with its blanks), null for the styles.
const char* LineEntryLabel(int index);
