/*
 * Keeps a file inside a document, either embedded as bytes or linked by path, draws it, and lets
 * the user open it in another program. The content lives in a compound file in memory, as a header
 * stream and, for an embedded item, a package stream. DoVerb opens the linked file, or a temporary
 * copy of the package, and puts the item on a process-wide watch list. CheckAllForChanges then
 * compares file stamps and takes edits back until Close ends the watch. The archive record holds
 * only the item's storage name, by which loading finds the content in the document's file.
 */
#include "platform/ole/client_item.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "platform/base/path.h"
#include "platform/framework/ole_document.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/text_const.h"
#include "platform/imaging/img_file.h"
#include "platform/imaging/img_paint.h"
#include "platform/storage/compound_file.h"
#include "platform/system/shell_open.h"

VEL_IMPLEMENT_DYNAMIC(COleClientItem, CObject)

namespace {

constexpr const char* kHeaderStream = "VelItem";
constexpr const char* kPackageStream = "Package";
constexpr const char* kPackageClass = "Package";
constexpr const char* kLinkClass = "Link";
constexpr DWORD kHeaderVersion = 1;
constexpr const char* kMemoryStorage = "Item";
// Files larger than this are not embedded or taken back.
constexpr uintmax_t kMaxFileBytes = uintmax_t{1} << 30;

// The whole file, or nothing when it cannot be read or is too large.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // The size is checked before the buffer is allocated, so an oversized file costs no memory.
  if (ec || size > kMaxFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // An empty file skips the read and gives an empty vector, which is distinct from nullopt for a
  // failure.
  if (size && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return std::nullopt;
  return bytes;
}

// The modification time and size that tell a changed file.
struct FileStamp {
  // No real file has a size of -1, so a watch whose file could not be examined at opening sees a
  // change as soon as the file can be.
  int64_t sec = -1;
  int64_t nsec = 0;
  int64_t size = -1;
  bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileStamp{st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_size};
}

// A file name for the temporary copy: the stored name's file part without characters that could
// make it a path, an option or a hidden file.
std::string CopyFileName(std::string_view stored) {
  std::string name = PathFilePart(stored);
  // The cast keeps bytes of 128 and above, which a signed char would make negative and thus drop,
  // so multi-byte names survive.
  name.erase(
      std::remove_if(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }),
      name.end());
  // "-.notes.txt" becomes "notes.txt"; a name of dots alone ends up empty and is replaced by
  // "item".
  while (!name.empty() && (name.front() == '.' || name.front() == '-' || name.front() == ' '))
    name.erase(name.begin());
  return name.empty() ? std::string("item") : name;
}

// Every item whose file is being watched.
std::vector<COleClientItem*>& WatchedItems() {
  // The pointers are not owned. DoVerb adds an item when it creates its watch and Close takes it
  // out; as the destructor calls Close, no destroyed item stays listed.
  static std::vector<COleClientItem*> items;
  return items;
}

void Unwatch(COleClientItem* pItem) {
  auto& items = WatchedItems();
  items.erase(std::remove(items.begin(), items.end(), pItem), items.end());
}

// A frame holding a page icon (a page with a folded corner, a third of the smaller side, in the
// upper part) with the name below it.
void DrawIconWithName(CDC* pDC, const CRect& bounds, const std::string& name) {
  CPen frame(PS_SOLID, 1, RGB(128, 128, 128));
  CPen outline(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush paper(RGB(255, 255, 255));
  // The pens and the brush are locals, so the state saved here must be restored before the
  // function returns and destroys them.
  const int saved = pDC->SaveDC();
  pDC->SelectObject(&frame);
  pDC->SelectObject(&paper);
  pDC->Rectangle(&bounds);
  // Bounds of 300 x 200 give a page 66 high and 49 wide with a fold of 16, its top 33 below the
  // upper edge. The minimum of 4 keeps the fold at one pixel or more.
  const int side = std::max(4, static_cast<int>(std::min(bounds.Width(), bounds.Height()) / 3));
  const int cx = bounds.left + bounds.Width() / 2;
  const int top = bounds.top + bounds.Height() / 6;
  const int w = side * 3 / 4, fold = side / 4;
  const POINT page[] = {{cx - w / 2, top},
                        {cx + w / 2 - fold, top},
                        {cx + w / 2, top + fold},
                        {cx + w / 2, top + side},
                        {cx - w / 2, top + side}};
  pDC->SelectObject(&outline);
  pDC->Polygon(page, 5);
  pDC->MoveTo(cx + w / 2 - fold, top);
  pDC->LineTo(cx + w / 2 - fold, top + fold);
  pDC->LineTo(cx + w / 2, top + fold);
  CRect label(bounds.left + 2, top + side + 2, bounds.right - 2, bounds.bottom - 2);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(RGB(0, 0, 0));
  pDC->DrawText(name, &label, DT_CENTER | DT_WORDBREAK);
  pDC->RestoreDC(saved);
}

}  // namespace

// Exists from the first DoVerb until Close. Close deletes folder when it is set, so it must never
// name anything but the item's own temporary folder.
struct COleClientItem::Watch {
  std::string folder;  // the temporary folder of an embedded item's copy; empty for a link
  std::string path;
  FileStamp stamp;
};

COleClientItem::COleClientItem(COleDocument* pContainerDoc) {
  if (pContainerDoc) AttachToDocument(pContainerDoc);
}

COleClientItem::~COleClientItem() {
  // Ends the watch, which takes this item off the watch list and deletes its temporary copy. In a
  // destructor OnChange resolves to this class, so a derived override is not told.
  Close(OLECLOSE_NOSAVE);
  if (m_pDocument) m_pDocument->RemoveItem(this);
}

bool COleClientItem::AttachToDocument(COleDocument* pDoc) {
  // Keeps the item from being added twice to the same document. A null pDoc simply detaches it.
  if (m_pDocument == pDoc) return true;
  if (m_pDocument) m_pDocument->RemoveItem(this);
  m_pDocument = pDoc;
  if (pDoc) pDoc->AddItem(this);
  return true;
}

void COleClientItem::Reset() {
  Close(OLECLOSE_NOSAVE);
  // m_pStorage points into m_pMemory, so the two are cleared together. The document and
  // m_storageName are kept, so an item filled again stays stored under its name.
  m_pMemory.reset();
  m_pStorage = nullptr;
  m_type = OT_UNKNOWN;
  m_nItemState = emptyState;
  m_className.clear();
  m_fileName.clear();
  m_pPicture.reset();
  m_bPictureTried = false;
}

void COleClientItem::TakeStorage(const CStorage& source) {
  auto memory = CCompoundFile::Create();
  // The copy is finished before the members change, so an exception here leaves the item as it
  // was. The reference stays good after the move, which passes on ownership and does not relocate
  // the compound file.
  CStorage& storage = memory->Root().CopyStorage(source, kMemoryStorage);
  m_pMemory = std::move(memory);
  m_pStorage = &storage;
}

void COleClientItem::StartNew(OLE_OBJTYPE type, const char* className, std::string fileName) {
  m_pMemory = CCompoundFile::Create();
  m_pStorage = &m_pMemory->Root().CreateStorage(kMemoryStorage);
  m_type = type;
  m_className = className;
  m_fileName = std::move(fileName);
}

void COleClientItem::Complete() {
  // Runs last in the creating methods, once the streams are in place. An existing name is kept;
  // without a document it stays empty, and Serialize then refuses to store the item.
  if (m_pDocument && m_storageName.empty()) m_storageName = m_pDocument->GetNewItemStorageName();
  m_nItemState = loadedState;
}

void COleClientItem::WriteHeader() {
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    // ReadHeader reads these fields in this order: version, type, class name, file name. A change
    // of layout needs a new kHeaderVersion, as ReadHeader rejects any other.
    ar << kHeaderVersion << static_cast<DWORD>(m_type);
    ar.WriteStringBytes(m_className);
    ar.WriteStringBytes(m_fileName);
    // Flushes what the archive still buffers, so that Detach gets the whole header.
    ar.Close();
  }
  auto bytes = mem.Detach();
  m_pStorage->WriteStream(kHeaderStream, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void COleClientItem::ReadHeader() {
  try {
    const std::vector<uint8_t> bytes = m_pStorage->ReadStream(kHeaderStream);
    CMemFile mem(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    CArchive ar(&mem, CArchive::load);
    DWORD version = 0, type = 0;
    ar >> version >> type;
    if (version != kHeaderVersion || (type != OT_LINK && type != OT_EMBEDDED))
      AfxThrowArchiveException(CArchiveException::genericException);
    m_type = static_cast<OLE_OBJTYPE>(type);
    m_className = ar.ReadStringBytes();
    m_fileName = ar.ReadStringBytes();
    if (m_type == OT_EMBEDDED) {
      // An embedded item without its package is rejected while loading and not later, when it is
      // drawn or opened.
      const auto package = m_pStorage->Find(kPackageStream);
      if (!package || package->isStorage) AfxThrowArchiveException(CArchiveException::genericException);
    }
  } catch (CArchiveException&) {
    // Archive exceptions pass unchanged; other framework exceptions, such as those from storage,
    // become archive exceptions, so the code loading the document has one kind to handle.
    throw;
  } catch (CException&) {
    AfxThrowArchiveException(CArchiveException::genericException);
  }
  m_nItemState = loadedState;
}

BOOL COleClientItem::CreateFromFile(const char* lpszFileName) {
  // The old content goes first, so a failed call leaves an empty item.
  Reset();
  if (!lpszFileName) return FALSE;
  const std::string path = ResolvePath(lpszFileName);
  auto bytes = ReadWholeFile(path);
  if (!bytes) return FALSE;
  StartNew(OT_EMBEDDED, kPackageClass, PathFilePart(path));
  m_pStorage->WriteStream(kPackageStream, std::move(*bytes));
  WriteHeader();
  Complete();
  return TRUE;
}

BOOL COleClientItem::CreateLinkFromFile(const char* lpszFileName) {
  Reset();
  if (!lpszFileName) return FALSE;
  std::error_code ec;
  // Made absolute because the path is stored in the header and must not depend on the working
  // directory of a later run.
  const std::filesystem::path path = std::filesystem::absolute(ResolvePath(lpszFileName), ec);
  if (ec || !std::filesystem::is_regular_file(path, ec)) return FALSE;
  StartNew(OT_LINK, kLinkClass, path.string());
  WriteHeader();
  Complete();
  return TRUE;
}

BOOL COleClientItem::CreateCloneFrom(const COleClientItem* pSrcItem) {
  Reset();
  if (!pSrcItem || !pSrcItem->m_pStorage) return FALSE;
  // The copied storage already holds the header, so WriteHeader is not needed. The source's
  // storage name is not taken over; Complete sees to this item's own.
  TakeStorage(*pSrcItem->m_pStorage);
  m_type = pSrcItem->m_type;
  m_className = pSrcItem->m_className;
  m_fileName = pSrcItem->m_fileName;
  Complete();
  return TRUE;
}

DWORD COleClientItem::GetMiscStatus(DWORD) const { return 0; }

std::vector<uint8_t> COleClientItem::GetPackageBytes() const {
  if (m_type != OT_EMBEDDED || !m_pStorage) return {};
  return m_pStorage->ReadStream(kPackageStream);
}

const ImgBitmap* COleClientItem::Picture() {
  if (!m_bPictureTried && m_pStorage) {
    // Set before loading, so a file that is no picture is not decoded again at every draw. Reset
    // and CheckForChanges clear it.
    m_bPictureTried = true;
    auto picture = std::make_unique<ImgBitmap>();
    int result = IMG_ERR_FAILURE;
    try {
      if (m_type == OT_EMBEDDED) {
        const std::vector<uint8_t> bytes = m_pStorage->ReadStream(kPackageStream);
        result = ImgLoadMemory(bytes.data(), bytes.size(), picture.get());
      } else if (m_type == OT_LINK) {
        result = ImgLoadFile(m_fileName, picture.get());
      }
    } catch (CException&) {
      result = IMG_ERR_FAILURE;
    }
    if (result == IMG_SUCCESS) m_pPicture = std::move(picture);
  }
  return m_pPicture.get();
}

BOOL COleClientItem::GetExtent(SIZE* lpSize, DWORD) {
  if (!lpSize || !m_pStorage) return FALSE;
  if (const ImgBitmap* picture = Picture()) {
    const int dpiX = picture->XResolution > 0 ? picture->XResolution : IMG_DEFAULT_DPI;
    const int dpiY = picture->YResolution > 0 ? picture->YResolution : IMG_DEFAULT_DPI;
    // Pixels over dots per inch are inches, and 2540 hundredths of a millimetre make an inch: 192
    // pixels at 96 dpi give 5080.
    lpSize->cx = MulDiv(picture->Width, 2540, dpiX);
    lpSize->cy = MulDiv(picture->Height, 2540, dpiY);
  } else {
    lpSize->cx = lpSize->cy = kIconExtent;
  }
  return TRUE;
}

BOOL COleClientItem::Draw(CDC* pDC, const RECT* lpBounds, DWORD) {
  if (!pDC || !lpBounds || !m_pStorage) return FALSE;
  CRect bounds(*lpBounds);
  // The icon drawing computes from left, top, width and height, so flipped bounds are put in order
  // first.
  bounds.NormalizeRect();
  if (const ImgBitmap* picture = Picture())
    return ImgPaintDC(pDC, *picture, nullptr, &bounds, nullptr, SRCCOPY) == IMG_SUCCESS;
  DrawIconWithName(pDC, bounds, PathFilePart(m_fileName));
  return TRUE;
}

BOOL COleClientItem::DoVerb(LONG nVerb, CView* pView) {
  // Hiding succeeds even on an empty item. All other verbs do the same thing: open the file.
  if (nVerb == OLEIVERB_HIDE) return TRUE;
  if (!m_pStorage) return FALSE;
  m_pView = pView;
  // While a watch exists its file is opened again as it is, so a second verb does not overwrite
  // edits in the temporary copy.
  if (!m_pWatch) {
    auto watch = std::make_unique<Watch>();
    if (m_type == OT_LINK) {
      watch->path = m_fileName;
    } else {
      const char* tmp = std::getenv("TMPDIR");
      std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/vellora-item-XXXXXX";
      // mkdtemp replaces the X's in the string itself and creates a new folder that only the
      // current user can enter.
      if (!mkdtemp(folder.data())) return FALSE;
      watch->folder = folder;
      watch->path = folder + "/" + CopyFileName(m_fileName);
      const std::vector<uint8_t> bytes = GetPackageBytes();
      std::ofstream out(watch->path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      out.close();
      // Tested after close(), because a failed write may show only when the buffer is flushed.
      if (!out) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        return FALSE;
      }
    }
    // Taken before the other program starts, so that its first save already differs from the
    // stamp.
    if (auto stamp = StampOf(watch->path)) watch->stamp = *stamp;
    m_pWatch = std::move(watch);
    WatchedItems().push_back(this);
  }
  // On failure the watch stays, and the next call tries again with the same file; Close clears it
  // away.
  if (ShellOpen(m_pWatch->path) <= kShellOpenFailed) return FALSE;
  if (m_nItemState != openState) {
    m_nItemState = openState;
    OnChange(OLE_CHANGED_STATE, openState);
  }
  return TRUE;
}

BOOL COleClientItem::CheckForChanges() {
  if (!m_pWatch) return FALSE;
  const auto stamp = StampOf(m_pWatch->path);
  // A file missing for the moment, as while a program replaces it, counts as unchanged. The old
  // stamp stays, so the new file is noticed at a later check.
  if (!stamp || *stamp == m_pWatch->stamp) return FALSE;
  m_pWatch->stamp = *stamp;
  if (m_type == OT_EMBEDDED) {
    auto bytes = ReadWholeFile(m_pWatch->path);
    // A file saved again with the same content gets a new stamp but causes no notification. For a
    // link the stamp alone decides.
    if (!bytes || *bytes == GetPackageBytes()) return FALSE;
    m_pStorage->WriteStream(kPackageStream, std::move(*bytes));
  }
  // Dropped before the notification, so that a handler that redraws decodes the new content.
  m_pPicture.reset();
  m_bPictureTried = false;
  OnChange(OLE_CHANGED, DVASPECT_CONTENT);
  return TRUE;
}

void COleClientItem::CheckAllForChanges() {
  // A copy, because notifications can add or remove entries of the real list during the loop.
  const std::vector<COleClientItem*> items = WatchedItems();
  for (COleClientItem* pItem : items) {
    const auto& now = WatchedItems();
    // A notification may have closed or destroyed an item further on.
    if (std::find(now.begin(), now.end(), pItem) != now.end()) pItem->CheckForChanges();
  }
}

void COleClientItem::Close(OLECLOSE dwCloseOption) {
  if (!m_pWatch) return;
  // Edits must be taken in before the folder with the copy is deleted below.
  if (dwCloseOption == OLECLOSE_SAVEIFDIRTY) CheckForChanges();
  // A link has no folder, so the user's own file is left alone.
  if (!m_pWatch->folder.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(m_pWatch->folder, ec);
  }
  m_pWatch.reset();
  Unwatch(this);
  if (m_nItemState == openState) {
    // Set before the notification, so that a handler sees the item as closed.
    m_nItemState = loadedState;
    OnChange(OLE_CHANGED_STATE, loadedState);
  }
}

void COleClientItem::Release(OLECLOSE dwCloseOption) { Close(dwCloseOption); }

void COleClientItem::Delete(BOOL bAutoDelete) {
  Release(OLECLOSE_NOSAVE);
  if (m_pDocument) m_pDocument->RemoveItem(this);
  // Cleared so that the destructor does not remove the item from the document a second time.
  m_pDocument = nullptr;
  Reset();
  // Needs an item made with new and must stay the last step; the caller's pointer is dead
  // afterwards.
  if (bAutoDelete) delete this;
}

void COleClientItem::OnChange(OLE_NOTIFICATION nCode, DWORD) {
  // Only changed content marks the document as modified; opening or closing the item reports
  // OLE_CHANGED_STATE and does not.
  if (nCode == OLE_CHANGED && m_pDocument) m_pDocument->SetModifiedFlag();
}

// Items are never active in place, so there are no in-place windows to move.
BOOL COleClientItem::OnChangeItemPosition(const CRect&) { return TRUE; }

void COleClientItem::OnGetItemPosition(CRect&) {}

void COleClientItem::OnActivate() {}

void COleClientItem::OnDeactivateUI(BOOL) {}

void COleClientItem::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Only the name goes into the archive, so an item without content or name could not be found
    // again when loading.
    if (!m_pStorage || m_storageName.empty()) AfxThrowArchiveException(CArchiveException::genericException);
    ar << kItemRecordMagic;
    ar.WriteStringBytes(m_storageName);
    m_bSavedInArchive = true;
    return;
  }
  DWORD magic = 0;
  ar >> magic;
  if (magic != kItemRecordMagic) AfxThrowArchiveException(CArchiveException::badSchema);
  const std::string name = ar.ReadStringBytes();
  auto* pDoc = dynamic_cast<COleDocument*>(ar.m_pDocument);
  if (!pDoc) AfxThrowArchiveException(CArchiveException::genericException);
  const CStorage* source = pDoc->FindItemStorageInFile(name, this);
  if (!source) AfxThrowArchiveException(CArchiveException::badIndex);
  // The record, the document and the storage are checked before this, so a bad record leaves the
  // item's old content in place.
  Reset();
  // Copies the storage into memory, so the item works on its own copy and not on the document's
  // file.
  TakeStorage(*source);
  ReadHeader();
  AttachToDocument(pDoc);
  m_storageName = name;
  pDoc->ClaimItemStorageName(name);
}
