// Document templates: which document, frame and view classes make up one kind of document, and
// the document strings of the kind ('\n'-separated, read through the resource-string loader).
#pragma once

#include <list>
#include <memory>
#include <string>

#include "platform/framework/cmd_target.h"

class CDocument;
class CFrameWnd;
class CMenu;
using POSITION = struct POSITION__*;

class CDocTemplate : public CCmdTarget {
  VEL_DECLARE_DYNAMIC(CDocTemplate)
 public:
  enum DocStringIndex {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName,
  };

  CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
               const CRuntimeClass* pViewClass);
  ~CDocTemplate() override;

  // The part of the document strings at the index; FALSE when it is missing or empty.
  virtual BOOL GetDocString(std::string& rString, DocStringIndex index) const;
  // Replaces the document strings (otherwise they are read from the resource id).
  void SetDocStrings(const std::string& strings) { m_strDocStrings = strings; }
  UINT GetResourceId() const { return m_nIDResource; }
  // The menu of the template's resource id, which the main frame shows while one of the
  // template's child frames is active; null when no menu of that id is registered. Loaded once.
  CMenu* GetSharedMenu();

  virtual CDocument* CreateNewDocument();
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  // Opens the file, or a new document for a null path. Without bMakeVisible the document is
  // opened hidden: no frame or view is made and the file does not enter the recent-file list.
  virtual CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);
  virtual void SetDefaultTitle(CDocument* pDocument);
  // Closes every document of the template.
  virtual void CloseAllDocuments(BOOL bEndSession);
  // Each modified document's question about saving; FALSE when one is cancelled.
  virtual BOOL SaveAllModified();
  const std::list<CDocument*>& GetDocuments() const { return m_docList; }
  POSITION GetFirstDocPosition() const;
  CDocument* GetNextDoc(POSITION& rPos) const;
  // TRUE when the path's extension is the template's filter extension (ignoring case).
  BOOL MatchesExtension(const std::string& path) const;

 protected:
  UINT m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  mutable std::string m_strDocStrings;
  mutable bool m_bStringsLoaded = false;
  std::list<CDocument*> m_docList;
  std::unique_ptr<CMenu> m_pSharedMenu;
  bool m_bMenuLoaded = false;
};

class CMultiDocTemplate : public CDocTemplate {
  VEL_DECLARE_DYNAMIC(CMultiDocTemplate)
 public:
  using CDocTemplate::CDocTemplate;
  CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) override;
  void SetDefaultTitle(CDocument* pDocument) override;

 private:
  UINT m_nUntitledCount = 0;
};
