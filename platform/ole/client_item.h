// OLE client items of a container document: embedded files (package items) and links to files.
//
// An item belongs to a COleDocument and owns an in-memory storage of its own, which the document
// writes into its compound file under the item's storage name ("Embedding 1", "Embedding 2", ...)
// each time it saves a record of the item; the storage comes back unchanged when the file is
// opened again. The item's archive record is the DWORD kItemRecordMagic ("VOLE") followed by the
// storage name; any other record is another program's item serialization and is refused.
//
// The storage holds the stream "VelItem" (the kind of item, its class name, the original file name
// and, for a link, the linked path) and, for an embedded item, the stream "Package" with the
// file's bytes. An item whose file is a picture the imaging toolkit reads is drawn as that picture,
// at its own size and resolution; any other package is drawn as a page icon with the file's name.
//
// Opening an embedded item writes a temporary copy of the file and hands it to the desktop
// (ShellOpen); the copy is watched, and when it changes its bytes become the item's (see
// CheckForChanges). Opening a link opens the linked file itself. Objects of other running programs
// are never embedded or activated in place: IsInPlaceActive is always false, and the activation
// notifications run only when the program itself sends them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/archive/object.h"
#include "platform/base/types.h"

class CArchive;
class CCompoundFile;
class CDC;
class COleDataObject;
class COleDataSource;
class COleDocument;
class CStorage;
class CView;
struct ImgBitmap;

enum OLE_OBJTYPE { OT_UNKNOWN = 0, OT_LINK = 1, OT_EMBEDDED = 2 };

enum OLE_NOTIFICATION {
  OLE_CHANGED = 0,         // the item's content changed
  OLE_SAVED = 1,           // the item's content was saved
  OLE_CLOSED = 2,          // the item's server window closed
  OLE_RENAMED = 3,         // the linked file was renamed
  OLE_CHANGED_STATE = 4,   // the item's state changed
  OLE_CHANGED_ASPECT = 5,  // the item's drawing aspect changed
};

enum OLECLOSE { OLECLOSE_SAVEIFDIRTY = 0, OLECLOSE_NOSAVE = 1, OLECLOSE_PROMPTSAVE = 2 };

// Verbs: the primary verb and the open verb both open the item's file in the desktop's program.
constexpr LONG OLEIVERB_PRIMARY = 0;
constexpr LONG OLEIVERB_OPEN = -2;
constexpr LONG OLEIVERB_HIDE = -3;

constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD OLEMISC_INSIDEOUT = 0x80;

class COleClientItem : public CObject {
  VEL_DECLARE_DYNAMIC(COleClientItem)
 public:
  enum ItemState { emptyState = 0, loadedState = 1, openState = 2, activeState = 3, activeUIState = 4 };

  // The first DWORD of every item record this program writes: the bytes "VOLE".
  static constexpr DWORD kItemRecordMagic = 0x454C4F56;
  // The extent (HIMETRIC) of an item drawn as an icon.
  static constexpr LONG kIconExtent = 2540;

  // An empty item of the document (none: the item joins the document its record is read with).
  explicit COleClientItem(COleDocument* pContainerDoc = nullptr);
  ~COleClientItem() override;
  COleClientItem(const COleClientItem&) = delete;
  COleClientItem& operator=(const COleClientItem&) = delete;

  COleDocument* GetDocument() const { return m_pDocument; }

  // ---- creation (each FALSE, leaving the item empty, when the file cannot be read)
  // Embeds the file's bytes with its name (a package item).
  BOOL CreateFromFile(const char* lpszFileName);
  // Links the item to the file, which must exist.
  BOOL CreateLinkFromFile(const char* lpszFileName);
  // A copy of another item's storage, in a storage of this item's own.
  BOOL CreateCloneFrom(const COleClientItem* pSrcItem);

  // ---- the clipboard and drops (client_item_data.cpp). Data an item can be made from: an item
  // this program copied (its own format, "Vellora Embedded Object"), files (CF_HDROP: the first
  // one that reads becomes a package item), or a picture (CF_DIB, a static item: a package of a
  // PNG file).
  static BOOL CanCreateFromData(const COleDataObject* pDataObject);
  // From a copied item, else from the files; FALSE (the item stays empty) when neither works.
  BOOL CreateFromData(COleDataObject* pDataObject);
  // From a picture; FALSE when there is none.
  BOOL CreateStaticFromData(COleDataObject* pDataObject);
  // Offers the item in the program's own format and its "Object Descriptor" (class name, extent
  // or lpSize, and the held point lpOffset, all HIMETRIC). Links are not offered.
  void GetClipboardData(COleDataSource* pDataSource, BOOL bIncludeLink = FALSE, POINT* lpOffset = nullptr,
                        SIZE* lpSize = nullptr);

  // ---- state
  OLE_OBJTYPE GetType() const { return m_type; }
  UINT GetItemState() const { return m_nItemState; }
  BOOL IsInPlaceActive() const { return FALSE; }
  // "Package" for an embedded file, "Link" for a link; another program's class name as stored.
  const std::string& GetClassName() const { return m_className; }
  // The name of the embedded file, or the linked path.
  const std::string& GetFileName() const { return m_fileName; }
  DWORD GetDrawAspect() const { return DVASPECT_CONTENT; }
  // The item's miscellaneous status bits for an aspect (none for the items made here).
  DWORD GetMiscStatus(DWORD nDrawAspect) const;
  // The storage name in the document's file, and the item's storage (null while empty).
  const std::string& GetStorageName() const { return m_storageName; }
  const CStorage* GetStorage() const { return m_pStorage; }
  // The embedded file's bytes (empty for a link).
  std::vector<uint8_t> GetPackageBytes() const;
  // The view of the last verb performed (null when none).
  CView* GetActiveView() const { return m_pView; }

  // ---- presentation
  // The natural size in HIMETRIC: a picture's pixels at its resolution, else the icon's size.
  // FALSE for an empty item.
  BOOL GetExtent(SIZE* lpSize, DWORD nDrawAspect = DVASPECT_CONTENT);
  // Draws the item into the rectangle (logical units of pDC). FALSE for an empty item.
  BOOL Draw(CDC* pDC, const RECT* lpBounds, DWORD nDrawAspect = DVASPECT_CONTENT);

  // ---- verbs
  // Open and primary verbs: opens the file with the desktop's program (an embedded item through a
  // watched temporary copy); the hide verb does nothing. FALSE when the file cannot be handed on.
  BOOL DoVerb(LONG nVerb, CView* pView);
  // Takes back the watched copy when it changed since it was written or last taken back (a link:
  // notices the linked file's change); then OnChange(OLE_CHANGED). TRUE when something changed.
  BOOL CheckForChanges();
  // CheckForChanges for every item whose file is watched (the application's idle time).
  static void CheckAllForChanges();

  // ---- closing
  // Stops watching the temporary copy and removes it; with OLECLOSE_SAVEIFDIRTY a last change is
  // taken back first.
  void Close(OLECLOSE dwCloseOption = OLECLOSE_SAVEIFDIRTY);
  // Close, keeping the item's storage.
  void Release(OLECLOSE dwCloseOption = OLECLOSE_NOSAVE);
  // Removes the item from its document (its storage is not written again) and, with the flag,
  // destroys it.
  void Delete(BOOL bAutoDelete = TRUE);

  // ---- notifications (the base marks the document modified for changes)
  virtual void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam);
  virtual BOOL OnChangeItemPosition(const CRect& rectPos);
  virtual void OnGetItemPosition(CRect& rPosition);
  virtual void OnActivate();
  virtual void OnDeactivateUI(BOOL bUndoable);

  // The record: kItemRecordMagic and the storage name. Loading takes the named storage from the
  // file the document is being read from; a record with another first DWORD raises
  // CArchiveException::badSchema, a storage name that the file lacks, or that another item of the
  // document already holds, CArchiveException::badIndex, a damaged item storage genericException.
  void Serialize(CArchive& ar) override;

 private:
  friend class COleDocument;

  struct Watch;

  bool AttachToDocument(COleDocument* pDoc);
  // A new embedded package of the bytes under the name (no file is read).
  BOOL CreatePackage(const std::string& fileName, std::vector<uint8_t> bytes);
  // A new storage holding nothing yet, for an item of the kind.
  void StartNew(OLE_OBJTYPE type, const char* className, std::string fileName);
  // Names a new item's storage in its document; the item is loaded.
  void Complete();
  void TakeStorage(const CStorage& source);
  void ReadHeader();
  void WriteHeader();
  void Reset();
  const ImgBitmap* Picture();

  COleDocument* m_pDocument = nullptr;
  std::string m_storageName;
  std::unique_ptr<CCompoundFile> m_pMemory;  // holds the item's storage
  CStorage* m_pStorage = nullptr;
  OLE_OBJTYPE m_type = OT_UNKNOWN;
  UINT m_nItemState = emptyState;
  std::string m_className;
  std::string m_fileName;
  CView* m_pView = nullptr;
  // The decoded picture; a failed decoding is remembered so that it is not tried again.
  std::unique_ptr<ImgBitmap> m_pPicture;
  bool m_bPictureTried = false;
  std::unique_ptr<Watch> m_pWatch;
  bool m_bSavedInArchive = false;  // a record of the item went into the archive being saved
};
