// Message boxes, and the test seam that answers them.
//
// A test installs a script of answers; every box shown then takes the next answer and records its
// text, caption and style. A box shown while a script is installed but exhausted, or shown in a
// process that declared itself a test without a script, fails the test (the failure handler set
// by the test support runs) and answers IDCANCEL instead of blocking.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/messages.h"

int AfxMessageBox(const std::string& text, UINT nType = MB_OK, UINT nIDHelp = 0);

namespace vel {

struct ShownMessageBox {
  std::string text;
  std::string caption;
  UINT type = 0;
};

// Answers message boxes for the lifetime of the object (scripts do not nest).
class MessageBoxScript {
 public:
  explicit MessageBoxScript(std::vector<int> answers = {});
  ~MessageBoxScript();
  MessageBoxScript(const MessageBoxScript&) = delete;
  MessageBoxScript& operator=(const MessageBoxScript&) = delete;

  void Add(int answer) { answers_.push_back(answer); }
  const std::vector<ShownMessageBox>& Shown() const { return shown_; }
  size_t Remaining() const { return answers_.size(); }

 private:
  friend int ShowMessageBox(CWnd*, const std::string&, const std::string&, UINT);
  std::deque<int> answers_;
  std::vector<ShownMessageBox> shown_;
};

// Set by the test support: called with a description when a box appears that no script answers.
void SetUnscriptedMessageBoxHandler(std::function<void(const std::string&)> handler);

// Reports an interaction (a popup menu, a dialog) that a test left unanswered to the handler
// above; FALSE when no handler is set (a real program, which shows the interaction).
bool ReportUnscriptedInteraction(const std::string& what);

// Shows a box (through the script when one is installed) and returns the button pressed.
int ShowMessageBox(CWnd* pOwner, const std::string& text, const std::string& caption, UINT nType);

// The caption boxes get when the caller gives none (the application's title).
void SetDefaultMessageBoxCaption(const std::string& caption);

}  // namespace vel
