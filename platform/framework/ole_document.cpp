#include "platform/framework/ole_document.h"

#include "platform/archive/archive.h"
#include "platform/archive/exception.h"
#include "platform/archive/mem_file.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage_name.h"

VEL_IMPLEMENT_DYNAMIC(COleDocument, CDocument)

COleDocument::COleDocument() = default;
COleDocument::~COleDocument() = default;

BOOL COleDocument::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  m_pRootStg.reset();
  return TRUE;
}

BOOL COleDocument::OnOpenDocument(const char* lpszPathName) {
  if (lpszPathName == nullptr) return FALSE;
  std::unique_ptr<CCompoundFile> file;
  std::vector<uint8_t> contents;
  try {
    file = CCompoundFile::Open(lpszPathName, CCompoundFile::OpenMode::readOnly);
    contents = file->Root().ReadStream(CCompoundFile::kContentsStream);
  } catch (CException&) {
    ReportSaveLoadException(lpszPathName, FALSE);
    return FALSE;
  }
  DeleteContents();
  SetModifiedFlag(TRUE);
  try {
    CMemFile mem(std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()));
    CArchive ar(&mem, CArchive::load);
    ar.m_pDocument = this;
    Serialize(ar);
    ar.Close();
  } catch (CException&) {
    DeleteContents();
    ReportSaveLoadException(lpszPathName, FALSE);
    return FALSE;
  }
  m_pRootStg = std::move(file);
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL COleDocument::OnSaveDocument(const char* lpszPathName) {
  if (lpszPathName == nullptr) return FALSE;
  try {
    std::vector<BYTE> bytes;
    {
      CMemFile mem;
      CArchive ar(&mem, CArchive::store);
      ar.m_pDocument = this;
      Serialize(ar);
      ar.Close();
      bytes = mem.Detach();
    }
    // A new file in memory, carrying over what the old one held besides the archive.
    std::unique_ptr<CCompoundFile> next = CCompoundFile::Create();
    if (m_pRootStg && !m_pRootStg->IsFlatFile()) {
      for (const CStorage::Entry& e : m_pRootStg->Root().List()) {
        if (e.isStorage)
          next->Root().CopyStorage(*m_pRootStg->Root().OpenStorage(e.name), e.name);
        else if (FoldStorageName(e.name) == FoldStorageName(CCompoundFile::kContentsStream))
          continue;
        else
          next->Root().WriteStream(e.name, m_pRootStg->Root().ReadStream(e.name));
      }
    }
    next->Root().WriteStream(CCompoundFile::kContentsStream,
                             std::vector<uint8_t>(bytes.begin(), bytes.end()));
    next->SaveAs(lpszPathName);
    m_pRootStg = std::move(next);
  } catch (CException&) {
    ReportSaveLoadException(lpszPathName, TRUE);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

void COleDocument::OnCloseDocument() {
  m_pRootStg.reset();
  CDocument::OnCloseDocument();
}
