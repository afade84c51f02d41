// The clipboard and drag and drop: registered formats, data sources that cache bytes per
// format, data objects that read them from the clipboard or a drop, and drop targets.
//
// A registered format is carried as the MIME type made from its name: "application/x-" and the
// name in lower case with spaces as hyphens ("Vellora vrd Format" is
// application/x-vellora-vrd-format); CF_TEXT and CF_UNICODETEXT are the clipboard's plain text
// (UTF-8 bytes). Files the desktop puts on the clipboard or drags in arrive as CF_HDROP (the
// text/uri-list of their paths), a picture as CF_DIB (PNG bytes, image/png).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/framework/messages.h"

class CFile;
class CWnd;

using CLIPFORMAT = WORD;
using DROPEFFECT = DWORD;
constexpr CLIPFORMAT CF_TEXT = 1;
constexpr CLIPFORMAT CF_DIB = 8;
constexpr CLIPFORMAT CF_UNICODETEXT = 13;
constexpr CLIPFORMAT CF_HDROP = 15;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;

// The same name gives the same format (0 for an empty name); formats count from 0xC000.
CLIPFORMAT RegisterClipboardFormat(const char* lpszFormat);

namespace vel {
// The MIME type of a format; empty for an unknown one.
std::string ClipboardMimeType(CLIPFORMAT cf);
// The effect a drop gets from the keys held (MK_CONTROL, MK_SHIFT): Ctrl and Shift link, Ctrl
// copies, Shift moves, no key moves; an effect the source does not allow falls back to another it
// allows (copy, then move), else none.
DROPEFFECT DropEffectFromKeyState(DWORD dwKeyState, DROPEFFECT dwAllowed);
// How many times the system's clipboard has been asked which formats it holds: once after each
// change of the clipboard, however often the program attaches to it in between.
long ClipboardFormatQueries();
}  // namespace vel

// What a dragged or copied object is: its class, its size and the point of it the mouse held, in
// HIMETRIC. The record of the "Object Descriptor" format is this structure (52 bytes, little-endian)
// followed by two NUL-terminated UTF-16 strings, the full type name and the source, which the
// two offsets point at.
struct OBJECTDESCRIPTOR {
  ULONG cbSize = 0;
  BYTE clsid[16] = {};
  DWORD dwDrawAspect = 0;
  SIZE sizel{0, 0};
  POINT pointl{0, 0};
  DWORD dwStatus = 0;
  DWORD dwFullUserTypeName = 0;
  DWORD dwSrcOfCopy = 0;
};
static_assert(sizeof(OBJECTDESCRIPTOR) == 52);

namespace vel {
// The "Object Descriptor" format (registered under that name).
CLIPFORMAT ObjectDescriptorFormat();
// The record's bytes for an object of the type name (UTF-8) with the size and held point.
std::vector<BYTE> MakeObjectDescriptor(const std::string& typeName, SIZE sizeHimetric, POINT pointHimetric);
// Reads a record; FALSE when the bytes are shorter than the structure or its size field says.
BOOL ReadObjectDescriptor(const std::vector<BYTE>& bytes, OBJECTDESCRIPTOR* pDescriptor);
// The local files of CF_HDROP bytes, and the bytes of a list of files.
std::vector<std::string> FileListPaths(const std::vector<BYTE>& bytes);
std::vector<BYTE> FileListBytes(const std::vector<std::string>& paths);
}  // namespace vel

// Bytes per format, put on the clipboard or dragged.
class COleDataSource {
 public:
  COleDataSource() = default;
  virtual ~COleDataSource() = default;
  void CacheGlobalData(CLIPFORMAT cfFormat, std::vector<BYTE> data);
  void CacheData(CLIPFORMAT cfFormat, const std::string& data);
  void Empty() { m_data.clear(); }
  // Copies the cached data onto the clipboard (replacing what it held).
  void SetClipboard();
  // Drags the data; the effect the drop target chose (DROPEFFECT_NONE when none took it).
  DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
  const std::map<CLIPFORMAT, std::vector<BYTE>>& CachedData() const { return m_data; }

 private:
  std::map<CLIPFORMAT, std::vector<BYTE>> m_data;
};

// Data to read: the clipboard's, or a drop's. Attached to the clipboard, the object knows the
// formats the clipboard held then and reads a format's bytes when they are first asked for.
class COleDataObject {
 public:
  COleDataObject() = default;
  BOOL AttachClipboard();
  void Attach(const COleDataSource& source);  // a drop's data
  void Release();
  BOOL IsDataAvailable(CLIPFORMAT cfFormat) const;
  // The bytes of the format (empty when it is not there).
  std::vector<BYTE> GetData(CLIPFORMAT cfFormat) const;
  // The bytes of the format as a file positioned at their start (a CMemFile the caller deletes),
  // for a loading archive; null when the format is not there.
  CFile* GetFileData(CLIPFORMAT cfFormat) const;

 private:
  const std::vector<BYTE>* Bytes(CLIPFORMAT cfFormat) const;
  mutable std::map<CLIPFORMAT, std::vector<BYTE>> m_data;
  std::set<CLIPFORMAT> m_formats;
  bool m_bClipboard = false;
  bool m_attached = false;
};

// Receives drops on a window it is registered for. The handlers get the key state (MK_*) and
// the point in the window's client coordinates and return the effect the drop would have.
class COleDropTarget {
 public:
  COleDropTarget();
  virtual ~COleDropTarget();
  COleDropTarget(const COleDropTarget&) = delete;
  COleDropTarget& operator=(const COleDropTarget&) = delete;
  BOOL Register(CWnd* pWnd);
  void Revoke();
  CWnd* GetWindow() const { return m_pWnd; }

  virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual void OnDragLeave(CWnd* pWnd);
  virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

  // The registered target of a window, or null.
  static COleDropTarget* FromWindow(CWnd* pWnd);

 private:
  CWnd* m_pWnd = nullptr;
  void* m_pFilter = nullptr;
};

namespace vel {

// Test seam: drags the source's data onto the window as the user would, with the modifier keys
// (kShift, kControl of window_seams.h) held: enter and over at the point, then the drop (or leave
// when the target refused). Returns the effect of the drop, DROPEFFECT_NONE when there was none.
DROPEFFECT SimulateOleDrop(CWnd* pTarget, const COleDataSource& source, CPoint clientPoint, UINT modifiers,
                           DROPEFFECT allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);

}  // namespace vel
