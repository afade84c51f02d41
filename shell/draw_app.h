// The application: the start of the program (the profile, the program folders, the start sound,
// the five document templates, the main frame, the desktop registration and the command line),
// the commands that work without a document (File New, File Open, the recent files), and the
// preview-only reading of documents.
//
// The object is the program's one CWinApp: main() defines it (shell/main.cpp); tests make their
// own. Every other part reads the folders, the templates and the preview-only flag through it.
#pragma once

#include <string>

#include "platform/framework/win_app.h"

class CCmdUI;
class CDocTemplate;
class CDrawDoc;

class CDrawApp : public CWinApp {
  VEL_DECLARE_DYNAMIC(CDrawApp)
  VEL_DECLARE_COMMAND_TABLE()
 public:
  CDrawApp();
  ~CDrawApp() override;

  // The whole start (shell/draw_app.cpp); FALSE ends the program before the message loop.
  BOOL InitInstance() override;

  // ---- folders, from the profile section "System Path", each defaulting to its subfolder of
  // the program folder; none ends in a separator except the program folder itself.
  std::string m_commonFilesFolder;  // the user's common-files folder (GradStyle.cfg lives below it)
  // One-shot: while set, the next drawing frame starts without its page tabs and clears it.
  BOOL m_bHidePageTabs = FALSE;
  std::string m_fontFolder;      // "Font Path", default "font"
  std::string m_userDataFolder;  // "Data Path", default "user": where Save As of a new drawing starts
  std::string m_sampleFolder;    // "Sample Path", default "Sample"
  std::string m_pictureFolder;   // "Picture Path", default "Picture"; empty: no search for moved pictures
  std::string m_programFolder;   // the program folder, ending in a separator
  std::string m_imageFolder;     // "Image Path", default "Image": the start page's pictures
  std::string m_templateFolder;  // "Template Path", default "Template"
  std::string m_combineFolder;   // "Combine Path", default "Combine"
  std::string m_tutorialFolder;  // "Tutorial Path", default "Tutorial"
  BOOL m_bPreviewOnly = FALSE;   // reading stops after the preview block
  // The five templates, owned by the application's template list.
  CDocTemplate* m_pDrawTemplate = nullptr;
  CDocTemplate* m_pStartTemplate = nullptr;
  CDocTemplate* m_pSampleTemplate = nullptr;
  CDocTemplate* m_pCalendarTemplate = nullptr;
  CDocTemplate* m_pUserDataTemplate = nullptr;

  // Reads the eight folders of "System Path" and sets the program and common-files folders.
  void ReadFolders();
  // Creates and registers the five document templates in their order.
  void AddTemplates();
  // Removes the first recent-file entry that equals the path byte for byte; TRUE.
  BOOL RemoveRecentFile(const char* lpszPath);

  // ---- commands (shell/draw_app_commands.cpp)
  void OnFileNew();
  void OnFileOpen();
  void OnUpdateFileNewOpen(CCmdUI* pCmdUI);
  void OnOpenRecentFile(UINT nID);
  void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
  // Help > About: the About box, modal; always enabled.
  void OnAppAbout();
  void OnUpdateAppAbout(CCmdUI* pCmdUI);

 private:
  // Closes the start page or the browser page that is the active window, if one is.
  void CloseFormWindow();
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

// The upper-cased text after the path's last point, at most three characters (the command line's
// and File Open's test); empty without a point.
std::string ShortExtension(const std::string& path);
