// The standard print dialog that DoPreparePrinting shows: it chooses the printer (here a PDF file),
// the copies and the page range in the job's CPrintInfo.
//
// Test seam: while a PrintDialogChooser is installed it answers instead (it may change the
// CPrintInfo and returns whether the user pressed OK); in a test without one, the dialog fails the
// test and is cancelled.
#pragma once

#include <functional>

#include "platform/base/types.h"

class CPrintInfo;
class CView;
class CDC;

namespace vel {

class PrintDialogChooser {
 public:
  explicit PrintDialogChooser(std::function<bool(CPrintInfo*)> choose);
  ~PrintDialogChooser();
  PrintDialogChooser(const PrintDialogChooser&) = delete;
  PrintDialogChooser& operator=(const PrintDialogChooser&) = delete;

 private:
  friend BOOL RunPrintDialog(CPrintInfo*, CView*);
  std::function<bool(CPrintInfo*)> choose_;
};

BOOL RunPrintDialog(CPrintInfo* pInfo, CView* pView);

// Runs the protocol from OnBeginPrinting to OnEndPrinting onto dc; pageStart and pageEnd begin
// and finish each page. FALSE when one of them failed.
BOOL RunPrintProtocol(CView* pView, CDC& dc, CPrintInfo& info, const std::function<bool(CDC&)>& pageStart,
                      const std::function<bool(CDC&)>& pageEnd);

}  // namespace vel
