// The application: its folders, the drawing's document template and the preview-only reading.
#pragma once

#include <string>

#include "platform/framework/win_app.h"

class CDocTemplate;
class CDrawDoc;

class CDrawApp : public CWinApp {
  VEL_DECLARE_DYNAMIC(CDrawApp)
 public:
  CDrawApp();
  ~CDrawApp() override;

  // Folders from the profile section "System Path"; each defaults to a subfolder of the
  // program folder.
  std::string m_templateFolder;
  std::string m_userDataFolder;
  std::string m_pictureFolder;  // empty: no search for moved pictures
  std::string m_fontFolder;
  std::string m_sampleFolder;
  CDocTemplate* m_pDrawTemplate = nullptr;  // owned by the application's template list
  BOOL m_bPreviewOnly = FALSE;              // reading stops after the preview block
};

// The running application, or null when there is none (documents read without the editor).
CDrawApp* GetDrawApp();

// While set, drawing documents read only up to their preview image. The application's flag
// when there is one, else a flag of the process.
BOOL IsPreviewOnly();
void SetPreviewOnly(BOOL bPreviewOnly);

// Opens a drawing file without a window (through the drawing's document template when the
// application has one, and without leaving the path in the recent-file list); null when it
// cannot be opened. The caller closes the document with OnCloseDocument.
CDrawDoc* OpenDocumentHidden(const char* lpszPath);
// The same with the preview-only reading: the document holds the preview image and no pages.
CDrawDoc* OpenDocumentPreview(const char* lpszPath);
