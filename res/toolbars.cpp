#include "res/toolbars.h"

#include "platform/framework/tool_bar.h"

void RegisterToolBars() {
  // The standard bar: files, the clipboard, undo, zoom and the effects it offers (the pictures of
  // res/bitmaps/497 in this order).
  RegisterToolBarResource(
      IDR_STANDARD_BAR,
      {IDB_STANDARD_BAR, 32, 32, {57600, 57601, 57603,        ID_SEPARATOR, 57607, ID_SEPARATOR, 57635,
                                  57634, 57637, ID_SEPARATOR, 57643,        57644, ID_SEPARATOR, 32834,
                                  32811, 32886, ID_SEPARATOR, 32850,        33335, 33087,        33088}});
}
