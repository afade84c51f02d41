// The file open and save dialogs: filters in the framework's form "text|pattern;pattern|...||",
// the initial folder (m_ofn.lpstrInitialDir), the filter chosen (m_ofn.nFilterIndex, from 1), the
// title, the default extension added to a typed name without one, and the OFN_ flags. A derived
// dialog may show a preview pane (m_sizePreview) drawn by OnPreview for the file under the cursor.
//
// A derived dialog hears of the selection changing (OnFileNameChange, with GetPathName the file
// now selected) and may refuse the name chosen when OK is pressed (OnFileNameOK). With
// OFN_ENABLETEMPLATE and m_ofn.lpTemplateName, the dialog is that child template's window: its
// controls are children of this object (data exchange, commands and notifications reach it as in
// any dialog) and the standard controls take the place of its static 1119 (stc32), the template's
// controls to the right of it and below it moving aside; without the static they go below.
//
// Test seams: while a FileDialogChooser is installed, DoModal asks it instead of showing a dialog;
// a dialog with a child template runs its template's dialog hook (dialog_hook.h), in which
// SimulateFileSelection and SimulateFileDialogOK act on the standard controls. In a test without
// either, the dialog fails the test and answers IDCANCEL.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/dialog.h"
#include "platform/framework/messages.h"

class CDC;
class CFileDialog;
class CWnd;

namespace vel {
struct FileDialogRequest;
void SimulateFileSelection(CFileDialog* pDialog, const std::string& path);
void SimulateFileDialogOK(CFileDialog* pDialog);
void SimulateFileDialogCancel(CFileDialog* pDialog);
}  // namespace vel

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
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
  const char* lpTemplateName = nullptr;  // the child template, by number (MAKEINTRESOURCE)
};

// The static of a child template where the standard controls go.
constexpr UINT stc32 = 0x045F;

class CFileDialog : public CDialog {
 public:
  CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr);
  ~CFileDialog() override;

  INT_PTR DoModal() override;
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
  // The selection changed; GetPathName is the file now selected.
  virtual void OnFileNameChange();
  // OK was pressed with GetPathName the file chosen: TRUE refuses it and the dialog stays open.
  virtual BOOL OnFileNameOK();
  CSize m_sizePreview{0, 0};

  OPENFILENAME m_ofn;

 protected:
  // With a child template: the standard controls are placed into the template's window.
  BOOL OnInitDialog() override;
  // With a child template, Enter and the template's OK act as the standard controls' OK: a typed
  // folder is opened, and a file goes through OnFileNameOK before the dialog ends.
  void OnOK() override;

  BOOL m_bOpen;
  std::string m_strDefExt;
  std::string m_strFileName;  // the name proposed
  std::string m_strPath;      // the path chosen
  std::vector<std::pair<std::string, std::vector<std::string>>> m_filters;
  CWnd* m_pParentWnd;

 private:
  friend void vel::SimulateFileSelection(CFileDialog*, const std::string&);
  friend void vel::SimulateFileDialogOK(CFileDialog*);
  friend void vel::SimulateFileDialogCancel(CFileDialog*);
  struct Widgets;
  void Accept(std::string path);
  // What the dialog is asked for, from m_ofn and the constructor's arguments.
  vel::FileDialogRequest Request();
  // The standard controls' selection and their OK, as they reach this object.
  void SelectionChanged(const std::string& path);
  bool Accepted(const std::string& path, int filterIndex);
  std::unique_ptr<Widgets> m_pWidgets;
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

// What the user does with the standard controls of a dialog with a child template (during its
// dialog hook): selects a file, presses OK (the dialog ends unless OnFileNameOK refuses), or
// Cancel.
void SimulateFileSelection(CFileDialog* pDialog, const std::string& path);
void SimulateFileDialogOK(CFileDialog* pDialog);
void SimulateFileDialogCancel(CFileDialog* pDialog);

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
