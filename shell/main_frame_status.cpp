// The status bar's clock and the autosave countdown it drives, and the palette files of the user
// colours.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "model/draw_doc.h"
#include "platform/archive/file_exception.h"
#include "platform/base/path.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/message_box.h"
#include "platform/framework/time.h"
#include "platform/gdi/dc.h"
#include "platform/system/atomic_file.h"
#include "platform/system/folders.h"
#include "platform/system/profile.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"

namespace {

constexpr char kUserColors[] = "User Color Section";
constexpr char kPaletteIndex[] = "Palette Index";
constexpr int kFirstUserColor = 16;
constexpr int kLastUserColor = 157;
constexpr int kUserColorCount = kLastUserColor - kFirstUserColor + 1;  // 142

std::string PaletteFolder() {
  const std::string folder = ::GetProfileString(kUserColors, kPaletteIndex, "");
  return folder.empty() ? GetProgramFolder() : folder;
}

}  // namespace

// ---- clock and autosave -------------------------------------------------------------------------

void CMainFrame::OnUpdateClock(CCmdUI* pCmdUI) {
  const std::string text = CTime::GetCurrentTime().Format(LoadResString(59517));
  if (m_wndStatusBar.GetSafeHwnd()) {
    const int index = m_wndStatusBar.CommandToIndex(CMainStatusBar::kClockPane);
    if (index >= 0) {
      // Measured on a memory context: a window context would put the bar on the screen again at
      // every update, and each of those would bring the next idle update.
      CDC dc;
      dc.CreateCompatibleDC(nullptr);
      CFont* pOld = dc.SelectObject(m_wndStatusBar.GetFont());
      const int cx = dc.GetTextExtent(text).cx;
      dc.SelectObject(pOld);
      UINT nID = 0, nStyle = 0;
      int width = 0;
      m_wndStatusBar.GetPaneInfo(index, nID, nStyle, width);
      if (width != cx + 20) m_wndStatusBar.SetPaneInfo(index, nID, nStyle, cx + 20);
      if (m_wndStatusBar.GetPaneText(index) != text) m_wndStatusBar.SetPaneText(index, text.c_str());
    }
  }
  (void)pCmdUI;
  // The countdown counts clock updates; it runs out below 3.
  if (m_nAutoSaveCount != 0 && --m_nAutoSaveCount < 3) {
    AutoSaveDocuments();
    m_nAutoSaveCount = static_cast<int>(::GetProfileInt("SetUp Setion", "AutoSave Interval(Sec)", 0));
  }
}

std::string CMainFrame::AutoSavePath(CDocument* pDoc) {
  if (!pDoc) return std::string();
  const std::string& path = pDoc->GetPathName();
  if (!path.empty()) {
    // The extension is replaced (a copy opened from its autosave writes back to it).
    const size_t dot = path.find_last_of('.');
    const size_t sep = LastPathSeparator(path);
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return path + ".vrs";
    return path.substr(0, dot + 1) + "vrs";
  }
  const CDrawApp* pApp = GetDrawApp();
  const std::string folder = pApp ? pApp->m_programFolder : GetProgramFolder() + "/";
  return folder + pDoc->GetTitle() + ".vrs";
}

void CMainFrame::AutoSaveDocuments() {
  CDrawApp* pApp = GetDrawApp();
  if (!pApp || !pApp->m_pDrawTemplate) return;
  const std::list<CDocument*> docs = pApp->m_pDrawTemplate->GetDocuments();
  for (CDocument* pDocument : docs) {
    auto* pDoc = dynamic_cast<CDrawDoc*>(pDocument);
    if (!pDoc || !pDoc->IsModified()) continue;
    const std::string path = AutoSavePath(pDoc);
    // The copy is the document's archive in a plain file; the document keeps its modified flag and
    // its path. A copy that cannot be written is reported once, not at every countdown.
    CFileException error;
    if (CDrawDoc::SaveToFile(path.c_str(), pDoc, nullptr, &error)) {
      m_autoSaveFailures.erase(path);
    } else if (m_autoSaveFailures.insert(path).second) {
      // The message names the copy's path and, as a failed save does, why it could not be written.
      char text[1024];
      std::snprintf(text, sizeof text, LoadResString(59904).c_str(), path.c_str());
      std::string message = text;
      if (const char* cause = FileFailureCause(error, TRUE)) message += std::string("\n") + cause;
      AfxMessageBox(message, MB_ICONEXCLAMATION | MB_OK);
    }
  }
}

// ---- palette files ------------------------------------------------------------------------------

BOOL CMainFrame::ReadPaletteFile(const std::string& path) {
  std::ifstream in(ResolvePath(path), std::ios::binary);
  if (!in) return FALSE;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Read as text: CR LF is one line feed, Ctrl-Z ends the file. The whole file is checked before
  // anything is stored, so that a damaged file changes no colour.
  std::vector<long> values;
  long value = 0;
  int digits = 0;
  bool bad = false;
  for (size_t i = 0; i < bytes.size() && !bad; ++i) {
    const char c = bytes[i];
    if (c == 0x1A) break;
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    if (c == '\0') continue;
    if (c == '\n') {
      if (static_cast<int>(values.size()) < kUserColorCount) values.push_back(value);
      value = 0;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      // A colour has at most eight digits and no value above white.
      bad = ++digits > 8 || value > 0xFFFFFF;
    } else {
      bad = true;
    }
  }
  if (bad) {
    AfxMessageBox(LoadResString(59519), MB_ICONSTOP | MB_OK);
    return FALSE;
  }
  // Digits after the last line feed are no record.
  for (size_t k = 0; k < values.size(); ++k)
    ::WriteProfileInt(kUserColors, CColorBar::UserColorKey(kFirstUserColor + static_cast<int>(k)).c_str(),
                      static_cast<int>(values[k]));
  return TRUE;
}

BOOL CMainFrame::WritePaletteFile(const std::string& path) {
  std::string bytes;
  for (int index = kFirstUserColor; index <= kLastUserColor; ++index) {
    UINT value = ::GetProfileInt(kUserColors, CColorBar::UserColorKey(index).c_str(), 17000000);
    // A colour the profile does not hold is the shipped one.
    if (value > 0xFFFFFF) value = CColorBar::GetColor(index);
    bytes += std::to_string(value);
    bytes += '\n';
    bytes += '\0';
  }
  return WriteFileAtomically(ResolvePath(path), bytes) ? TRUE : FALSE;
}

namespace {

// The palette file dialog; the chosen path, or empty when cancelled.
std::string ChoosePaletteFile(CWnd* pParent, BOOL bOpen, UINT nTitle) {
  const std::string filter = LoadResString(59906);
  CFileDialog dlg(bOpen, "VPL", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), pParent);
  const std::string title = LoadResString(nTitle);
  const std::string folder = PaletteFolder();
  dlg.m_ofn.lpstrTitle = title.c_str();
  dlg.m_ofn.lpstrInitialDir = folder.c_str();
  return dlg.DoModal() == IDOK ? dlg.GetPathName() : std::string();
}

}  // namespace

void CMainFrame::OnOpenPalette() {
  const std::string path = ChoosePaletteFile(this, TRUE, 59518);
  if (path.empty() || !ReadPaletteFile(path)) return;
  m_wndColorBar.LoadUserColors();
  ::WriteProfileString(kUserColors, kPaletteIndex, PathFolderPart(path).c_str());
}

void CMainFrame::OnSavePalette() {
  const std::string path = ChoosePaletteFile(this, FALSE, 59520);
  if (path.empty() || !WritePaletteFile(path)) return;
  ::WriteProfileString(kUserColors, kPaletteIndex, PathFolderPart(path).c_str());
}
