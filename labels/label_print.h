// How many pages a label merge prints, as the view's print preparation counts them.
#pragma once

#include "platform/base/types.h"

class CDrawView;

// The pages of the view's label merge: one per record, or one per sheet of records when the
// document is laid into the cells of a print template (none when the template has no printed
// cell). The records are the text file's lines, the chosen records, or all records of the
// database counted from the first to the end. FALSE, after saying why where there is something to
// say, when printing must not start: the database is not open, it has no records, or reading it
// failed.
BOOL CountLabelPages(CDrawView& view, long& pages);
