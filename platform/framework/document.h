// A document: its data, path name, title, modified flag and the views that show it.
//
// Open reads the file through Serialize on a loading archive; save writes through Serialize into
// memory and then replaces the file atomically, so a failed save leaves the previous file whole.
#pragma once

#include <list>
#include <string>

#include "platform/framework/cmd_target.h"

class CArchive;
class CException;
class CDocTemplate;
class CFrameWnd;
class CView;

using POSITION = struct POSITION__*;

class CDocument : public CCmdTarget {
  VEL_DECLARE_DYNAMIC(CDocument)
 public:
  CDocument();
  ~CDocument() override;

  const std::string& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const std::string& title);
  const std::string& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(const std::string& path, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  // Views.
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  POSITION GetFirstViewPosition() const;
  CView* GetNextView(POSITION& rPosition) const;
  const std::list<CView*>& GetViews() const { return m_viewList; }
  // Calls OnUpdate of every view except the sender with the hint.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

  // Life cycle.
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(const char* lpszPathName);
  virtual BOOL OnSaveDocument(const char* lpszPathName);
  // Closes the frames of the views and deletes the document when it deletes itself.
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}
  // Asks whether to save a modified document; FALSE when the user cancels.
  virtual BOOL SaveModified();
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  virtual void OnChangedViewList();
  // Reports a failed open or save to the user.
  virtual void ReportSaveLoadException(const char* lpszPathName, BOOL bSaving);
  // Reports a save that failed with the exception: a file failure with its cause (a full disk,
  // access denied, ...), other failures through ReportSaveLoadException, and nothing for a
  // CUserException, whose message was shown already.
  void ReportSaveException(const char* lpszPathName, const CException& e);
  // Reports an open that failed with the exception: a file failure with its cause (the file is
  // missing, access denied, ...), other failures through ReportSaveLoadException.
  void ReportLoadException(const char* lpszPathName, const CException& e);

  BOOL m_bAutoDelete = TRUE;
  CDocTemplate* m_pDocTemplate = nullptr;

  VEL_DECLARE_COMMAND_TABLE()

 protected:
  void OnFileClose();
  void OnFileSave();
  // Saves under the document's name; a document without one asks for a name where the
  // document knows how (the framework alone cannot, and saves nothing).
  virtual BOOL DoFileSave();

  std::string m_strTitle;
  std::string m_strPathName;
  BOOL m_bModified = FALSE;
  std::list<CView*> m_viewList;
};

// What the user is told of why a file could not be written (bSaving) or read, by the exception's
// cause and system error: one sentence, or null where the cause says nothing more than that the
// file operation failed. Every report of a failed save, open or copy names its cause with it.
const char* FileFailureCause(const CException& e, BOOL bSaving);
