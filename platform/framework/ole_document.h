// A document kept in a compound file: its archive is the "Contents" stream, and the other streams
// and storages of the file it was read from are written back with it. The document's client items
// each keep a storage of their own: a save writes the storage of every item whose record went into
// the archive, and never again the storage an item took from the file once the item is gone.
// A file that is not a compound file opens with the whole file as its "Contents" stream; saving
// always writes a compound file, through a temporary file that replaces the old one only when
// complete.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/framework/document.h"

class CCompoundFile;
class COleClientItem;
class CStorage;

class COleDocument : public CDocument {
  VEL_DECLARE_DYNAMIC(COleDocument)
 public:
  COleDocument();
  ~COleDocument() override;

  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(const char* lpszPathName) override;
  BOOL OnSaveDocument(const char* lpszPathName) override;
  void OnCloseDocument() override;
  // Takes back what other programs changed in the items' files first, so that it counts.
  BOOL SaveModified() override;

  // The compound file the document was read from or last saved to (null for a new document).
  CCompoundFile* GetRootStorage() const { return m_pRootStg.get(); }

  // ---- client items
  // The items of the document, in the order they joined it (not owned).
  const std::vector<COleClientItem*>& GetItems() const { return m_items; }

 protected:
  std::unique_ptr<CCompoundFile> m_pRootStg;

 private:
  friend class COleClientItem;
  void AddItem(COleClientItem* pItem);
  void RemoveItem(COleClientItem* pItem);
  // A storage name that no item of the document holds or held and the file does not use.
  std::string GetNewItemStorageName();
  // The storage of that name in the file being read, for an item record; null when the file has
  // none or another item of the document holds the name already.
  const CStorage* FindItemStorageInFile(const std::string& name, const COleClientItem* pReader) const;
  // Marks the file's storage of that name as an item's, so that a save never copies it over.
  void ClaimItemStorageName(const std::string& name);
  void ForgetItemStorageNames();
  void TakeBackItemChanges();

  std::vector<COleClientItem*> m_items;
  std::set<std::string> m_itemStorageNames;  // folded names an item holds or held
  unsigned m_nNextItemNumber = 1;
};
