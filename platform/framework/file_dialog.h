// The file open and save dialogs: filters in the framework's form "text|pattern;pattern|...||",
// the initial folder (m_ofn.lpstrInitialDir), the filter chosen (m_ofn.nFilterIndex, from 1), the
// title, the default extension added to a typed name without one, and the OFN_ flags. A derived
// dialog may show a preview pane (m_sizePreview) drawn by OnPreview for the file under the cursor.
//
// Test seam: while a FileDialogChooser is installed, DoModal asks it instead of showing a dialog;
// in a test without one, the dialog fails the test and answers IDCANCEL.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/messages.h"

class CDC;
class CWnd;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

struct OPENFILENAME {
  DWORD Flags = 0;
  const char* lpstrInitialDir = nullptr;
  DWORD nFilterIndex = 1;  // from 1
  const char* lpstrTitle = nullptr;
  const char* lpstrDefExt = nullptr;
};

class CFileDialog {
 public:
  CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr);
  virtual ~CFileDialog() = default;

  virtual INT_PTR DoModal();
  std::string GetPathName() const { return m_strPath; }
  std::string GetFileName() const;   // the name with its extension
  std::string GetFileExt() const;    // the extension without the dot
  std::string GetFileTitle() const;  // the name without the extension
  // The filters as (text, patterns) pairs.
  const std::vector<std::pair<std::string, std::vector<std::string>>>& GetFilters() const {
    return m_filters;
  }
  BOOL IsOpenDialog() const { return m_bOpen; }

  // The preview pane: shown when m_sizePreview is not empty; OnPreview draws the file (an empty
  // path when none is under the cursor) into rc.
  virtual void OnPreview(CDC* pDC, const RECT& rc, const std::string& path);
  CSize m_sizePreview{0, 0};

  OPENFILENAME m_ofn;

 protected:
  BOOL m_bOpen;
  std::string m_strDefExt;
  std::string m_strFileName;  // the name proposed
  std::string m_strPath;      // the path chosen
  std::vector<std::pair<std::string, std::vector<std::string>>> m_filters;
  CWnd* m_pParentWnd;

 private:
  void Accept(std::string path);
};

namespace vel {

struct FileDialogRequest {
  CFileDialog* dialog = nullptr;
  bool open = true;
  std::string title;
  std::string initialDir;
  std::string fileName;
  DWORD filterIndex = 1;
  DWORD flags = 0;
};

struct FileDialogAnswer {
  int result = IDCANCEL;
  std::string path;
  DWORD filterIndex = 0;  // 0 keeps the index the dialog had
};

class FileDialogChooser {
 public:
  explicit FileDialogChooser(std::function<FileDialogAnswer(const FileDialogRequest&)> choose);
  ~FileDialogChooser();
  FileDialogChooser(const FileDialogChooser&) = delete;
  FileDialogChooser& operator=(const FileDialogChooser&) = delete;
  int Calls() const { return calls_; }

 private:
  friend class ::CFileDialog;
  std::function<FileDialogAnswer(const FileDialogRequest&)> choose_;
  int calls_ = 0;
};

}  // namespace vel
