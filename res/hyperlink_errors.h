// The texts a hyperlink shows when the desktop cannot open its target, by the shell's result code.
#pragma once

// "Unable to open hyperlink:\n\n" followed by the code's text, or by "Unknown Error (N) occurred."
// for a code without one of its own.
extern const char kHyperlinkErrorPrefix[];
// The code's own text, or nullptr.
const char* HyperlinkErrorText(int code);
// The "Unknown Error (%d) occurred." format.
extern const char kHyperlinkUnknownError[];
