// The drawing objects (pens, brushes, fonts, bitmaps, regions, palettes) and their handles.
//
// A handle names the object's data in a process-wide table, so a stale handle is refused instead of
// followed. The data is shared: a device context that has an object selected keeps the object's data
// alive, so destroying a CPen while it is still selected leaves the context drawing with that pen
// (as the system refuses to delete a selected object) instead of with freed memory.
#pragma once

#include <memory>

#include "platform/base/types.h"
#include "platform/gdi/gdi_const.h"

struct GdiHandle__;
using HGDIOBJ = GdiHandle__*;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HRGN = HGDIOBJ;
using HPALETTE = HGDIOBJ;
struct HDC__;
using HDC = HDC__*;

// Object kinds as GetObjectType reports them.
constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_DC = 3;
constexpr UINT OBJ_PAL = 5;
constexpr UINT OBJ_FONT = 6;
constexpr UINT OBJ_BITMAP = 7;
constexpr UINT OBJ_REGION = 8;
constexpr UINT OBJ_MEMDC = 10;

namespace vel::gdi {
class GdiData;
}

class CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }
  // Releases this object's hold on the data; the data itself lives on while a device context still
  // has it selected. Stock objects are never deleted.
  BOOL DeleteObject();
  UINT GetObjectType() const;
  // Copies the object's record (LOGPEN, LOGBRUSH, LOGFONT, BITMAP, or the entry count of a palette as a
  // WORD) into buffer when size is large enough; returns the bytes written, 0 on failure. A null buffer
  // asks for the size.
  int GetObject(int size, void* buffer) const;
  BOOL CreateStockObject(int index);
  // Brush origins and palettes are never realised per device here: nothing to undo.
  BOOL UnrealizeObject() { return data_ != nullptr; }
  BOOL Attach(HGDIOBJ handle);
  HGDIOBJ Detach();

  // The object that owns the handle's data, or a temporary stand-in owned by the data when the owner
  // is gone; nullptr for a handle that is not (or no longer) valid.
  static CGdiObject* FromHandle(HGDIOBJ handle);

  // Platform-internal: the shared data behind this object.
  vel::gdi::GdiData* data() const { return data_.get(); }
  void SetData(std::shared_ptr<vel::gdi::GdiData> data);

  HGDIOBJ m_hObject = nullptr;

 private:
  std::shared_ptr<vel::gdi::GdiData> data_;
  bool temporary_ = false;
  friend class vel::gdi::GdiData;
};

// The handle of a stock object (never deleted).
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ handle);
