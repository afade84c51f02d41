// The program as the label source tests need it: fresh program folders (the shipped data copied
// in, its address book included), the main frame and the drawing template with the program's
// resources, so that drawings open in real windows and their views take their first update.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/list_ctrl.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "tests/common/running_app.h"
#include "view/draw_view.h"

namespace ltest {

struct LabelProgram {
  LabelProgram();
  ~LabelProgram();
  LabelProgram(const LabelProgram&) = delete;
  LabelProgram& operator=(const LabelProgram&) = delete;

  // A new drawing, or the document of a file, in a window; its posted messages delivered.
  CDrawDoc* NewDrawing();
  CDrawDoc* OpenDrawing(const std::filesystem::path& path);
  static CDrawView* ViewOf(CDrawDoc* pDoc);
  // A copy of a database of the test data in the test's own folder.
  std::filesystem::path CopyDatabase(const std::string& name, const std::string& as) const;
  std::filesystem::path Root() const { return folders.Root(); }
  // The view's source becomes that table of the database, opened; the view's label mode.
  static BOOL OpenDatabaseSource(CDrawView* pView, const std::string& path, const std::string& table);

  stest::ProgramFolders folders;
  CDrawApp app;
  CMainFrame* main = nullptr;
  CMultiDocTemplate* drawTemplate = nullptr;
};

// The registry's default label database: a value as it is stored ("<missing>" when it is not),
// and both values set.
std::string DefaultLabelValue(const char* name);
void SetDefaultLabelDatabase(const std::string& path, const std::string& table);
// The headings of a list view's columns, in order.
std::vector<std::string> ColumnHeadings(const CListCtrl& list);

}  // namespace ltest
