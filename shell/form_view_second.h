// The sample browser: the form view of application mode 1. It lists the sub-folders of the sample
// folder of the kind that the start page's button chose, shows the documents of the chosen one as
// thumbnails and previews one of them; Next (or a double click) turns the previewed document into
// a new untitled drawing, Back returns to the start page. The chosen folder and file are kept per
// kind in the profile ("Sample Section").
#pragma once

#include "shell/browser_view.h"

// The sample folder's sub-folder of each start-page button.
extern const char* const SampleKindFolders[10];

class CFormViewSecond : public CBrowserView {
  VEL_DECLARE_DYNCREATE(CFormViewSecond)
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 131;
  static constexpr UINT IDC_FOLDERS = 1392;
  static constexpr UINT IDC_FILES = 1002;
  static constexpr UINT IDC_SPIN = 1046;

  CFormViewSecond();
  ~CFormViewSecond() override;

  void OnInitialUpdate() override;
  // Painted under the wait cursor.
  void OnDraw(CDC* pDC) override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnNext() override;
  void OnSelchangeFolder();
  void FillFolderList();
  // Writes the folder and file indexes under the kind's keys of "Sample Section".
  void SaveSelection();
  // The kind's two keys of "Sample Section"; false for a button without samples of its own.
  static bool KindKeys(int kind, const char** pFolderKey, const char** pFileKey);

  CListBox m_folderList;
  std::string m_kindFolder;  // ends in a separator
  int m_nKind = 0;           // the start-page button that chose this browser
  int m_nFolderIndex = 0, m_nFileIndex = 0;
  int m_nLastFolder = -1;          // the folder whose documents are shown
  BOOL m_bThumbnailsMade = FALSE;  // the first folder's thumbnails have been made

 protected:
  UINT FileListId() const override { return IDC_FILES; }
  std::vector<ControlPlace> ControlPlaces() const override;
  std::vector<UINT> HiddenControls() const override { return {IDC_FRAME, IDC_FILES, IDC_SPIN}; }
};
