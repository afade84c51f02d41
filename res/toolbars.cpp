#include "res/toolbars.h"

#include "platform/framework/tool_bar.h"

void RegisterToolBars() {
  // The standard bar: files, the clipboard, undo, zoom, grouping and the effects it offers (the
  // pictures of res/bitmaps/497 in this order).
  RegisterToolBarResource(
      IDR_STANDARD_BAR,
      {IDB_STANDARD_BAR, 32, 32, {57600, 57601, 57603,        ID_SEPARATOR, 57607, ID_SEPARATOR, 57635,
                                  57634, 57637, ID_SEPARATOR, 57643,        57644, ID_SEPARATOR, 32834,
                                  32811, 32886, ID_SEPARATOR, 32841,        32842, ID_SEPARATOR, 32852,
                                  32853, 32851, ID_SEPARATOR, 32850,        33335, 33087,        33088}});
  // The tools' bars, shown while their tool is current: the sub-tools of each family.
  RegisterToolBarResource(IDR_BASIC_SHAPE_BAR, {IDB_BASIC_SHAPE_BAR,
                                                24,
                                                24,
                                                {33247, 33248, 33249, 33250, 33251, 33252, 33253, 33254,
                                                 33255, ID_SEPARATOR, 33256}});
  RegisterToolBarResource(IDR_FIGURE_SHAPE_BAR, {IDB_FIGURE_SHAPE_BAR,
                                                 24,
                                                 24,
                                                 {33257, 33258, 33259, 33260, 33261, 33262, 33263, 33264,
                                                  33265, 33266, 33267, 33268}});
  // Eraser, pen, brush, spray, fill and dropper.
  RegisterToolBarResource(IDR_PAINT_BAR, {IDR_PAINT_BAR, 24, 24, {33285, 33286, 33287, 33288, 33289, 33290}});
  RegisterToolBarResource(
      IDR_NODE_BAR, {IDB_NODE_BAR,
                     24,
                     24,
                     {33174, 33179, 33178, 33177, ID_SEPARATOR, 33181, 33180, ID_SEPARATOR, 33059, 33058,
                      ID_SEPARATOR, 32941, 32942, 32943, 32984}});
  RegisterToolBarResource(IDR_OTHER_TOOLS_BAR, {IDB_OTHER_TOOLS_BAR, 24, 24, {33339, 33340}});
  // The label bar: the place of its field list (which the bar makes a separator), then template
  // edit, query, query result, preview | database selection | objects fixed, labels hidden.
  RegisterToolBarResource(IDR_LABEL_BAR, {IDB_LABEL_BAR,
                                          25,
                                          25,
                                          {IDC_LABEL_FIELD_COMBO, ID_SEPARATOR, 33313, 33314, 33315, 33317,
                                           ID_SEPARATOR, 33316, ID_SEPARATOR, 33326, 33328}});
}
