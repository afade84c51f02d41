// Print templates: documents whose current page holds one frame per label of a sheet, opened
// without a window for as long as a drawing or a numbering needs them.
#pragma once

#include <memory>
#include <string>

class CDrawDoc;
class CDrawObj;

// Closes a document opened without a window when it goes out of scope.
struct HiddenDocCloser {
  void operator()(CDrawDoc* pDoc) const;
};
using HiddenDocPtr = std::unique_ptr<CDrawDoc, HiddenDocCloser>;

// The template document of the path, opened without a window; null, without a word, when the file
// cannot even be read (a paint or a print would otherwise report it again for every page).
HiddenDocPtr OpenTemplateHidden(const std::string& path);

// Whether an object of a template page is a label cell: a path object neither hidden nor grouped.
bool IsTemplateCell(const CDrawObj* pObj);
