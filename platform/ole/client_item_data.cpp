// Client items and the clipboard: items made from what was copied or dropped, and an item offered
// for copying.
#include <cstring>

#include "platform/archive/archive.h"
#include "platform/archive/archive_exception.h"
#include "platform/archive/mem_file.h"
#include "platform/base/path.h"
#include "platform/framework/ole_data.h"
#include "platform/ole/client_item.h"
#include "platform/storage/storage.h"

namespace {

// The program's own record of a copied item: the magic, a version, the item's kind, class and
// file name, and for an embedded item the file's bytes.
constexpr DWORD kClipMagic = COleClientItem::kItemRecordMagic;
// ReadClipItem accepts this version only, so raise it whenever the order or the types of the
// fields written by GetClipboardData change.
constexpr DWORD kClipVersion = 1;
constexpr uint64_t kMaxClipBytes = uint64_t{1} << 30;

CLIPFORMAT ItemFormat() { return RegisterClipboardFormat("Vellora Embedded Object"); }

struct ClipItem {
  DWORD type = 0;
  std::string className, fileName;
  std::vector<uint8_t> bytes;
};

// Reads the fields in the order GetClipboardData writes them. After a false return the item may be
// partly filled and must not be used.
bool ReadClipItem(const std::vector<BYTE>& data, ClipItem& item) {
  try {
    CMemFile mem(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    CArchive ar(&mem, CArchive::load);
    DWORD magic = 0, version = 0, size = 0;
    ar >> magic >> version >> item.type;
    if (magic != kClipMagic || version != kClipVersion || (item.type != OT_EMBEDDED && item.type != OT_LINK))
      return false;
    item.className = ar.ReadStringBytes();
    item.fileName = ar.ReadStringBytes();
    ar >> size;
    // The size comes from the data itself, so it is checked before the resize: a record of 100
    // bytes that claims 5000 is refused before that much is allocated.
    if (size > kMaxClipBytes || size > data.size()) return false;
    item.bytes.resize(size);
    if (size && ar.Read(item.bytes.data(), size) != size) return false;
    return true;
  } catch (CException&) {
    // Data that ends early or is damaged counts as no item, which lets CreateFromData go on to the
    // files.
    return false;
  }
}

}  // namespace

// StartNew must run before the stream is written, since it makes the storage that m_pStorage
// points to.
BOOL COleClientItem::CreatePackage(const std::string& fileName, std::vector<uint8_t> bytes) {
  Reset();
  StartNew(OT_EMBEDDED, "Package", fileName);
  m_pStorage->WriteStream("Package", std::move(bytes));
  WriteHeader();
  Complete();
  return TRUE;
}

// Looks at the formats offered and decodes no item or picture, so TRUE does not promise that
// creation succeeds. Data with only a picture needs CreateStaticFromData; CreateFromData does not
// look at CF_DIB.
BOOL COleClientItem::CanCreateFromData(const COleDataObject* pDataObject) {
  if (pDataObject == nullptr) return FALSE;
  if (pDataObject->IsDataAvailable(ItemFormat()) || pDataObject->IsDataAvailable(CF_DIB)) return TRUE;
  return pDataObject->IsDataAvailable(CF_HDROP) &&
         !vel::FileListPaths(pDataObject->GetData(CF_HDROP)).empty();
}

BOOL COleClientItem::CreateFromData(COleDataObject* pDataObject) {
  if (pDataObject == nullptr) return FALSE;
  ClipItem clip;
  if (pDataObject->IsDataAvailable(ItemFormat()) && ReadClipItem(pDataObject->GetData(ItemFormat()), clip)) {
    // A link carries no bytes, so its whole path is used again. The result is final: the files are
    // not tried after a failed link.
    if (clip.type == OT_LINK) return CreateLinkFromFile(clip.fileName.c_str());
    return CreatePackage(PathFilePart(clip.fileName), std::move(clip.bytes));
  }
  // The files in the order given; the first that reads becomes the package.
  for (const std::string& path : vel::FileListPaths(pDataObject->GetData(CF_HDROP)))
    if (CreateFromFile(path.c_str())) return TRUE;
  // With an empty file list no creation call has run, so this is what empties an item that held
  // something before.
  Reset();
  return FALSE;
}

BOOL COleClientItem::CreateStaticFromData(COleDataObject* pDataObject) {
  if (pDataObject == nullptr || !pDataObject->IsDataAvailable(CF_DIB)) return FALSE;
  std::vector<BYTE> png = pDataObject->GetData(CF_DIB);
  // The picture is taken only as PNG data, recognised by its first four bytes. On refusal the item
  // keeps its content, unlike in CreateFromData.
  if (png.size() < 8 || std::memcmp(png.data(), "\x89PNG", 4) != 0) return FALSE;
  return CreatePackage("Picture.png", std::vector<uint8_t>(png.begin(), png.end()));
}

void COleClientItem::GetClipboardData(COleDataSource* pDataSource, BOOL, POINT* lpOffset, SIZE* lpSize) {
  if (pDataSource == nullptr || m_type == OT_UNKNOWN || m_pStorage == nullptr) return;
  CMemFile mem;
  {
    // The archive is closed and gone before Detach takes the bytes, so that none remain in its
    // buffer.
    CArchive ar(&mem, CArchive::store);
    ar << kClipMagic << kClipVersion << static_cast<DWORD>(m_type);
    ar.WriteStringBytes(m_className);
    ar.WriteStringBytes(m_fileName);
    const std::vector<uint8_t> bytes = GetPackageBytes();
    ar << static_cast<DWORD>(bytes.size());
    if (!bytes.empty()) ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    ar.Close();
  }
  pDataSource->CacheGlobalData(ItemFormat(), mem.Detach());
  SIZE size{0, 0};
  if (lpSize)
    size = *lpSize;
  else
    GetExtent(&size);
  const POINT offset = lpOffset ? *lpOffset : POINT{0, 0};
  pDataSource->CacheGlobalData(vel::ObjectDescriptorFormat(),
                               vel::MakeObjectDescriptor(m_className, size, offset));
}
