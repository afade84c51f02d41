#include "res/cursors.h"

#include <iterator>
#include <string>

#include "platform/framework/cursor.h"

namespace {

#include "res/cursors/freehand_299.xpm"
#include "res/cursors/text_374.xpm"
#include "res/cursors/text_box_375.xpm"

// The picture's lines as the text of an XPM file, which the framework reads like any picture.
template <size_t N>
std::string XpmText(const char* const (&lines)[N]) {
  std::string text = "/* XPM */\nstatic const char* const c[] = {\n";
  for (size_t i = 0; i < N; ++i) text += std::string("\"") + lines[i] + (i + 1 < N ? "\",\n" : "\"\n");
  return text + "};\n";
}

void Register(UINT nID, const std::string& xpm, int xHot, int yHot) {
  RegisterCursorResource(nID, xpm.data(), xpm.size(), xHot, yHot);
}

}  // namespace

void RegisterCursors() {
  Register(IDC_FREEHAND_PENCIL, XpmText(freehand_299_xpm), 1, 30);
  Register(IDC_TEXT_TOOL, XpmText(text_374_xpm), 8, 14);
  Register(IDC_TEXT_BOX_TOOL, XpmText(text_box_375_xpm), 8, 14);
}
