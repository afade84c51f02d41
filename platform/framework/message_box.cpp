/*
 * Answers message boxes from one of three sources, tried in order: the installed script, the
 * handler for unscripted boxes, and a real Qt dialog. AfxMessageBox and CWnd::MessageBox both end
 * in ShowMessageBox, which returns a Win32 button id whichever source answered. The script, the
 * handler and the default caption are process-wide, so they have to be set before the box they are
 * meant for.
 */
#include "platform/framework/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/framework/frame_wnd.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd_impl.h"

namespace vel {
namespace {
MessageBoxScript* g_script = nullptr;
std::function<void(const std::string&)> g_unscripted;
std::string g_caption = "veldraw";

// The buttons of a box type, in the order they appear, with the answer each gives.
std::vector<std::pair<int, const char*>> ButtonsOf(UINT nType) {
  // Only the type bits count here; an unknown type gets a single OK button.
  switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{IDOK, "OK"}, {IDCANCEL, "キャンセル"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "中止(&A)"}, {IDRETRY, "再試行(&R)"}, {IDIGNORE, "無視(&I)"}};
    case MB_YESNOCANCEL:
      return {{IDYES, "はい(&Y)"}, {IDNO, "いいえ(&N)"}, {IDCANCEL, "キャンセル"}};
    case MB_YESNO:
      return {{IDYES, "はい(&Y)"}, {IDNO, "いいえ(&N)"}};
    case MB_RETRYCANCEL:
      return {{IDRETRY, "再試行(&R)"}, {IDCANCEL, "キャンセル"}};
    default:
      return {{IDOK, "OK"}};
  }
}

// The answer a box gives when it is closed without a button: Cancel where there is one.
int CloseAnswer(UINT nType) {
  // Yes/No and Abort/Retry/Ignore have no Cancel button, so they answer No and Abort.
  switch (nType & MB_TYPEMASK) {
    case MB_OK:
      return IDOK;
    case MB_YESNO:
      return IDNO;
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    default:
      return IDCANCEL;
  }
}
}  // namespace

MessageBoxScript::MessageBoxScript(std::vector<int> answers) : answers_(answers.begin(), answers.end()) {
  g_script = this;
}

MessageBoxScript::~MessageBoxScript() {
  // Leaves a script installed later in place; an earlier one is not brought back.
  if (g_script == this) g_script = nullptr;
}

void SetUnscriptedMessageBoxHandler(std::function<void(const std::string&)> handler) {
  g_unscripted = std::move(handler);
}

void SetDefaultMessageBoxCaption(const std::string& caption) { g_caption = caption; }

bool ReportUnscriptedInteraction(const std::string& what) {
  // False tells the caller to show the real thing, as TrackPopup does.
  if (!g_unscripted) return false;
  g_unscripted(what);
  return true;
}

// A box without a caption of its own carries the program's title: its main window's (not the
// program file's name), else the default.
std::string ProgramTitle() {
  // The cast gives null both without a main window and when that window is no frame; either way
  // the default caption is used.
  if (const auto* frame = dynamic_cast<const CFrameWnd*>(AfxGetMainWnd());
      frame && !frame->GetTitle().empty())
    return frame->GetTitle();
  return g_caption;
}

int ShowMessageBox(CWnd* pOwner, const std::string& text, const std::string& caption, UINT nType) {
  const std::string title = caption.empty() ? ProgramTitle() : caption;
  if (g_script != nullptr) {
    // Recorded before an answer is sought, so a box beyond the script's answers is listed in
    // Shown() too.
    g_script->shown_.push_back({text, title, nType});
    if (!g_script->answers_.empty()) {
      // Handed back as given, without a check that the box has such a button.
      const int answer = g_script->answers_.front();
      g_script->answers_.pop_front();
      return answer;
    }
    if (g_unscripted) g_unscripted("message box beyond the script: " + text);
    return CloseAnswer(nType);
  }
  if (g_unscripted) {
    g_unscripted("unscripted message box: " + text);
    return CloseAnswer(nType);
  }
  // Qt needs its application object before a widget is made.
  EnsureQtApplication();
  // The parent is the top-level window around the owner's widget; without a live owner or widget
  // the box has none.
  QMessageBox box(CWnd::FromHandle(pOwner) && pOwner->Impl()->widget ? pOwner->Impl()->widget->window()
                                                                     : nullptr);
  box.setWindowTitle(QString::fromStdString(title));
  box.setText(QString::fromStdString(text));
  switch (nType & MB_ICONMASK) {
    case MB_ICONHAND:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONEXCLAMATION:
      box.setIcon(QMessageBox::Warning);
      break;
    case MB_ICONASTERISK:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      break;
  }
  const auto buttons = ButtonsOf(nType);
  // All buttons share one role, so the pressed one is told apart by its pointer.
  std::vector<std::pair<QPushButton*, int>> made;
  for (const auto& [answer, label] : buttons)
    made.emplace_back(box.addButton(QString::fromUtf8(label), QMessageBox::AcceptRole), answer);
  // The default button is a zero-based index above the low byte: 0x100 gives 1, which is No in a
  // Yes/No box. An index past the last button sets no default.
  const size_t def = ((nType & MB_DEFMASK) >> 8);
  if (def < made.size()) box.setDefaultButton(made[def].first);
  box.exec();
  for (const auto& [button, answer] : made)
    if (box.clickedButton() == button) return answer;
  return CloseAnswer(nType);
}

}  // namespace vel

int AfxMessageBox(const std::string& text, UINT nType, UINT) {
  // The empty caption makes the box take the program's title.
  return vel::ShowMessageBox(nullptr, text, std::string(), nType);
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, UINT nType) {
  return vel::ShowMessageBox(this, text, caption, nType);
}
