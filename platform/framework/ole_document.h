// A document kept in a compound file: its archive is the "Contents" stream, and the other streams
// and storages of the file it was read from (the items' storages) are written back with it.
// A file that is not a compound file opens with the whole file as its "Contents" stream; saving
// always writes a compound file, through a temporary file that replaces the old one only when
// complete.
#pragma once

#include <memory>

#include "platform/framework/document.h"

class CCompoundFile;

class COleDocument : public CDocument {
  VEL_DECLARE_DYNAMIC(COleDocument)
 public:
  COleDocument();
  ~COleDocument() override;

  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(const char* lpszPathName) override;
  BOOL OnSaveDocument(const char* lpszPathName) override;
  void OnCloseDocument() override;

  // The compound file the document was read from or last saved to (null for a new document).
  CCompoundFile* GetRootStorage() const { return m_pRootStg.get(); }

 protected:
  std::unique_ptr<CCompoundFile> m_pRootStg;
};
