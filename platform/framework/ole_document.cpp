#include "platform/framework/ole_document.h"

#include <algorithm>

#include "platform/archive/archive.h"
#include "platform/archive/exception.h"
#include "platform/ole/client_item.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage_name.h"
#include "platform/storage/stream_file.h"

VEL_IMPLEMENT_DYNAMIC(COleDocument, CDocument)

namespace {
// Bytes the archive gathers before each write to the stream's file.
constexpr int kArchiveBufferSize = 1 << 16;
}  // namespace

COleDocument::COleDocument() = default;

COleDocument::~COleDocument() {
  // Items outliving the document (their owners go later) no longer belong to it.
  for (COleClientItem* pItem : m_items) pItem->m_pDocument = nullptr;
}

BOOL COleDocument::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  m_pRootStg.reset();
  ForgetItemStorageNames();
  return TRUE;
}

void COleDocument::AddItem(COleClientItem* pItem) {
  if (std::find(m_items.begin(), m_items.end(), pItem) == m_items.end()) m_items.push_back(pItem);
}

void COleDocument::RemoveItem(COleClientItem* pItem) {
  m_items.erase(std::remove(m_items.begin(), m_items.end(), pItem), m_items.end());
}

void COleDocument::ForgetItemStorageNames() {
  m_itemStorageNames.clear();
  m_nNextItemNumber = 1;
}

std::string COleDocument::GetNewItemStorageName() {
  const CStorage* root = m_pRootStg && !m_pRootStg->IsFlatFile() ? &m_pRootStg->Root() : nullptr;
  for (;; ++m_nNextItemNumber) {
    std::string name = "Embedding " + std::to_string(m_nNextItemNumber);
    const std::string folded = FoldStorageName(name);
    if (m_itemStorageNames.count(folded) || (root && root->Find(name))) continue;
    m_itemStorageNames.insert(folded);
    ++m_nNextItemNumber;
    return name;
  }
}

const CStorage* COleDocument::FindItemStorageInFile(const std::string& name,
                                                    const COleClientItem* pReader) const {
  if (!m_pRootStg || m_pRootStg->IsFlatFile() || !IsUsableStorageName(name)) return nullptr;
  const std::string folded = FoldStorageName(name);
  for (const COleClientItem* pItem : m_items)
    if (pItem != pReader && FoldStorageName(pItem->GetStorageName()) == folded) return nullptr;
  return m_pRootStg->Root().OpenStorage(name);
}

void COleDocument::ClaimItemStorageName(const std::string& name) {
  m_itemStorageNames.insert(FoldStorageName(name));
}

BOOL COleDocument::OnOpenDocument(const char* lpszPathName) {
  if (lpszPathName == nullptr) return FALSE;
  std::unique_ptr<CCompoundFile> file;
  // The archive reads the stream where it lies, in the file: holding a copy of it while the
  // drawing is built would need memory of the file's size besides the drawing.
  std::unique_ptr<CFile> contents;
  try {
    file = CCompoundFile::Open(lpszPathName, CCompoundFile::OpenMode::readOnly);
    contents = file->Root().OpenStreamForReading(CCompoundFile::kContentsStream);
  } catch (CException&) {
    ReportSaveLoadException(lpszPathName, FALSE);
    return FALSE;
  }
  DeleteContents();
  SetModifiedFlag(TRUE);
  ForgetItemStorageNames();
  // The items read take their storages from the file while the archive is read.
  std::swap(m_pRootStg, file);
  try {
    CArchive ar(contents.get(), CArchive::load, kArchiveBufferSize);
    ar.m_pDocument = this;
    Serialize(ar);
    ar.Close();
  } catch (CException&) {
    DeleteContents();
    ForgetItemStorageNames();
    std::swap(m_pRootStg, file);
    ReportSaveLoadException(lpszPathName, FALSE);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

void COleDocument::TakeBackItemChanges() {
  const std::vector<COleClientItem*> items = m_items;
  for (COleClientItem* pItem : items)
    if (std::find(m_items.begin(), m_items.end(), pItem) != m_items.end()) pItem->CheckForChanges();
}

BOOL COleDocument::SaveModified() {
  TakeBackItemChanges();
  return CDocument::SaveModified();
}

BOOL COleDocument::OnSaveDocument(const char* lpszPathName) {
  if (lpszPathName == nullptr) return FALSE;
  TakeBackItemChanges();
  try {
    for (COleClientItem* pItem : m_items) pItem->m_bSavedInArchive = false;
    // The archive goes into a temporary file beside the target, not into memory: the stream is
    // copied from there into the new compound file a part at a time.
    CStreamFile contents(lpszPathName);
    {
      CArchive ar(&contents, CArchive::store, kArchiveBufferSize);
      ar.m_pDocument = this;
      Serialize(ar);
      ar.Close();
    }
    // A new file in memory, carrying over what the old one held besides the archive and the
    // items' storages, then the storages of the items the archive holds.
    std::unique_ptr<CCompoundFile> next = CCompoundFile::Create();
    if (m_pRootStg && !m_pRootStg->IsFlatFile()) {
      for (const CStorage::Entry& e : m_pRootStg->Root().List()) {
        const std::string folded = FoldStorageName(e.name);
        if (e.isStorage) {
          if (!m_itemStorageNames.count(folded))
            next->Root().CopyStorage(*m_pRootStg->Root().OpenStorage(e.name), e.name);
        } else if (folded != FoldStorageName(CCompoundFile::kContentsStream)) {
          next->Root().WriteStream(e.name, m_pRootStg->Root().ReadStream(e.name));
        }
      }
    }
    for (COleClientItem* pItem : m_items)
      if (pItem->m_bSavedInArchive && pItem->m_pStorage)
        next->Root().CopyStorage(*pItem->m_pStorage, pItem->m_storageName);
    next->Root().WriteStream(CCompoundFile::kContentsStream, contents.Source());
    next->SaveAs(lpszPathName);
    m_pRootStg = std::move(next);
  } catch (CException& e) {
    ReportSaveException(lpszPathName, e);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

void COleDocument::OnCloseDocument() {
  m_pRootStg.reset();
  ForgetItemStorageNames();
  CDocument::OnCloseDocument();
}
