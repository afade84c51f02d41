// Placeable Windows metafiles brought in as path objects. The records are read here, not played:
// the pens and brushes a metafile creates and selects are kept in a small table, and every
// polygon, polyline, rectangle, ellipse and line becomes a CObjPoly with the selected pen and
// brush. An enhanced metafile is recognised by its header but gives no objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/draw_obj.h"
#include "platform/archive/object.h"

class CDrawView;
class CObjGroup;

class CMetafileReader : public CObject {
 public:
  // Objects go into the list when one is given (it is emptied first; its earlier objects are not
  // freed); otherwise they are gathered into one group that the caller takes.
  explicit CMetafileReader(CDrawObjList* pList);
  ~CMetafileReader() override;
  CMetafileReader(const CMetafileReader&) = delete;
  CMetafileReader& operator=(const CMetafileReader&) = delete;

  // 1 when the file was read (".WMF" with the placeable key, or ".EMF" with its header), else 0
  // with nothing made.
  int Convert(const std::string& path);
  int LoadWmf(const std::string& path);
  int LoadEmf(const std::string& path);
  // The conversion of a placeable metafile held in memory (the bytes of a whole file).
  int ConvertWmfBytes(std::string_view bytes);
  static BOOL IsPlaceableMetafile(const std::string& path);
  void Release();

  // The group of the last conversion without a list, or none; not freed by the reader.
  CObjGroup* m_pGroup = nullptr;
  // The enhanced metafile's header record, when one was recognised.
  std::string m_enhHeader;
  std::unique_ptr<char[]> m_pPlaceableHeader;  // the first 22 bytes of the file
  double m_scale = 0.0;                        // 1/1000 mm per metafile unit
  LONG m_unitsPerInch = 0;                     // the scale's divisor, never 0 while converting
  LONG m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
  LONG m_flip = 0;  // 1 while the window extent has a negative height
  CDrawObjList* m_pList = nullptr;
};

// Reads the metafile into the view's document (the objects as one group, fitted into the
// selection's bounds or to a third of the work area, and selected) or, with a list, appends the
// objects to the list for the caller to draw and free. 1 when the file was read, 0 when it was
// refused (nothing changed) or there is neither a view nor a list. A file without anything
// drawable adds nothing and leaves the selection as it was.
int ImportMetafile(const std::string& path, CDrawView* pView, CDrawObjList* pList);
